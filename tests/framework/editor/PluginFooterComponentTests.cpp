/*
 * Tests the plug-in footer's MIDI controls: the channel and preset entries of its MIDI menu, the
 * learn, toggle and stop buttons, the confirm dialog's save, and how rebuilt icon buttons keep
 * their enablement. A second fixture opens two editors side by side on their own X server and
 * checks that each footer's tooltip display shows only tips from its own editor and its own
 * desktop windows. Most tests follow the same order: create preset files, then call openEditor so
 * the footer reads them. Changes posted to the message thread are checked only after
 * settleMessages.
 */
#include "tests/framework/editor/EditorTestSupport.h"
#include "tests/framework/editor/ShellTestSupport.h"
#include "support/DesktopInput.h"

#include <thread>

using namespace fendle;
using namespace fendle::test;

class PluginFooterTest : public EditorShellFixture
{
protected:
    // Gives each test its own empty user and factory MIDI preset folders inside the fixture's
    // temporary directory, so presets saved by one test never show up in another.
    void SetUp() override
    {
        EditorShellFixture::SetUp();
        midiUser = temp.get().getChildFile ("midiuser");
        midiFactory = temp.get().getChildFile ("midifactory");
        midiUser.createDirectory();
        midiFactory.createDirectory();
        // These folders must be set before openEditor, because the footer builds its MIDI menu
        // from them when the editor opens.
        midi().setUserFolder (midiUser);
        midi().setFactoryFolder (midiFactory);
    }

    PresetFileManager& midi() { return *processor->getMidiPresetsManager(); }
    PluginFooterComponent& footer() { return *editor->footer; }

    juce::File saveMidiPreset (const juce::String& name)
    {
        // The file goes in the user folder under the manager's own extension. EXPECT_TRUE records
        // a failed save but lets the test continue.
        const auto file = midiUser.getChildFile (name + midi().getExtension());
        EXPECT_TRUE (midi().savePresetFile (file));
        return file;
    }

    juce::File midiUser, midiFactory;
};

TEST_F (PluginFooterTest, ChannelItemsSetTheProcessorsChannelAndTickIt)
{
    openEditor();

    // Menu ids 1000 to 1016 stand for channels 0 to 16, as the check below shows. For example, id
    // 1016 sets channel 16 and id 1003 sets channel 3. The ids are visited out of order so that
    // each pass must untick the entry ticked by the pass before.
    for (int id : { 1016, 1000, 1003 })
    {
        footer().midiMenuCallback (id);
        EXPECT_EQ (processor->getCcMidiChannel(), id - 1000);

        const auto entries = walkMenu (footer().getMidiMenu());

        // Exactly one channel entry may be ticked: the one just chosen.
        for (int other = 1000; other <= 1016; ++other)
            EXPECT_EQ (findEntry (entries, other)->ticked, other == id) << id << " " << other;
    }
}

TEST_F (PluginFooterTest, ChannelFromAHostThreadReachesTheMenuOnTheMessageThread)
{
    openEditor();
    // The channel is set from a thread other than the message thread, as a host might set it.
    std::thread host ([this] { processor->setCcMidiChannel (7); });
    host.join();
    // Just after the host thread has finished, the footer still shows channel 0. The new value
    // only reaches it once the message thread runs.
    EXPECT_EQ (footer().getMidiChannel(), 0);
    settleMessages();
    EXPECT_EQ (footer().getMidiChannel(), 7);
    // 1007 is the menu id for channel 7.
    EXPECT_TRUE (findEntry (walkMenu (footer().getMidiMenu()), 1007)->ticked);
}

TEST_F (PluginFooterTest, MidiPresetIdsNeverMeetTheChannelIds)
{
    // Preset ids are the index plus 5 up to index 994 (id 999). From index 995 they are the index
    // plus 22, so 995 maps to 1017, just past the channel ids. The index 2000 maps to 2022 on the
    // same rule.
    const struct { int index, id; } cases[] = { { 0, 5 }, { 994, 999 }, { 995, 1017 }, { 2000, 2022 } };

    for (auto& c : cases)
    {
        EXPECT_EQ (PluginFooterComponent::getMidiPresetItemId (c.index), c.id);
        EXPECT_EQ (PluginFooterComponent::getMidiPresetIndexForId (c.id), c.index);
    }

    // No channel id may decode to a preset index, and neither may ids below 5.
    for (int id = 1000; id <= 1016; ++id)
        EXPECT_EQ (PluginFooterComponent::getMidiPresetIndexForId (id), -1);

    EXPECT_EQ (PluginFooterComponent::getMidiPresetIndexForId (4), -1);
}

TEST_F (PluginFooterTest, MidiPresetEntriesStartAtFiveAndLoad)
{
    const auto first = saveMidiPreset ("first");
    const auto second = saveMidiPreset ("second");
    openEditor();
    const auto entries = walkMenu (footer().getMidiMenu());

    // ASSERT stops the test here, so the dereference on the next line never runs on a null entry.
    ASSERT_NE (findEntry (entries, 5), nullptr);
    EXPECT_EQ (findEntry (entries, 5)->text, "first");
    // The user bank's heading is found by its text and not by an id.
    EXPECT_NE (findEntry (entries, "USER Presets:"), nullptr);

    // Id 6 is preset index 1. Presets are listed in name order, so that is "second".
    footer().midiMenuCallback (6);
    EXPECT_EQ (midi().getCurrentPresetFile(), second.getFullPathName());
    EXPECT_EQ (footer().getMidiMenuButton()->getButtonText(), "MIDI : second");
    juce::ignoreUnused (first);
}

TEST_F (PluginFooterTest, MidiButtonMarksAModifiedPresetAndSaveIsOnlyForUserPresets)
{
    const auto mine = saveMidiPreset ("mine");
    const auto theirs = midiFactory.getChildFile ("theirs" + midi().getExtension());
    ASSERT_TRUE (mine.copyFileTo (theirs));
    openEditor();

    auto& button = *footer().getMidiMenuButton();
    // Id 2 is the menu's save entry. Its enabled flag is read from a freshly built menu on each
    // call.
    auto saveEnabled = [this] { return findEntry (walkMenu (footer().getMidiMenu()), 2)->enabled; };
    auto dirtyChanged = [this] (const juce::File& file, bool dirty)
    {
        footer().currentPresetDirtyChanged (&midi(), file, dirty);
        settleMessages();
        return footer().getMidiMenuButton()->getButtonText();
    };

    EXPECT_EQ (button.getButtonText(), "MIDI : mine");
    EXPECT_TRUE (saveEnabled());
    EXPECT_EQ (dirtyChanged (mine, true), "MIDI : mine *");
    // Reporting dirty a second time keeps a single trailing asterisk.
    EXPECT_EQ (dirtyChanged (mine, true), "MIDI : mine *");
    // A change for a file that is not the current preset leaves the button as it is.
    EXPECT_EQ (dirtyChanged (theirs, false), "MIDI : mine *");   // not the current preset
    EXPECT_EQ (dirtyChanged (mine, false), "MIDI : mine");

    // Loading the factory copy makes it the current preset. Saving is then disabled, because only
    // presets in the user folder can be saved.
    midi().loadPresetFile (theirs, nullptr);
    settleMessages();
    EXPECT_EQ (button.getButtonText(), "MIDI : theirs");
    EXPECT_FALSE (saveEnabled());
}

TEST_F (PluginFooterTest, LearnThenMidiOffEndsLearningAndHidesBothButtons)
{
    processor->setMidiEnabled (true);
    openEditor();
    EXPECT_TRUE (footer().getMidiMenuButton()->isVisible());
    EXPECT_EQ (footer().getMidiToggleButton()->getTooltip(), TRANS ("Disable MIDI"));

    // Id 1 starts MIDI learn. While learning, the menu button gives way to the stop button and the
    // freeze button is disabled.
    footer().midiMenuCallback (1);
    EXPECT_TRUE (footer().isMidiLearnActive());
    EXPECT_TRUE (footer().getStopMidiLearnButton()->isVisible());
    EXPECT_FALSE (footer().getMidiMenuButton()->isVisible());
    EXPECT_FALSE (footer().getFreezeButton()->isEnabled());

    // Turning MIDI off on the processor ends learning at once, without settleMessages. The footer
    // then restores freeze and changes the toggle's tooltip.
    processor->setMidiEnabled (false);
    EXPECT_FALSE (footer().isMidiLearnActive());
    EXPECT_FALSE (footer().getStopMidiLearnButton()->isVisible());
    EXPECT_FALSE (footer().getMidiMenuButton()->isVisible());
    EXPECT_TRUE (footer().getFreezeButton()->isEnabled());
    EXPECT_EQ (footer().getMidiToggleButton()->getTooltip(), TRANS ("Enable MIDI"));
}

TEST_F (PluginFooterTest, TheToggleSwitchesBothMidiSwitches)
{
    openEditor();
    // One click from the default state turns on both MIDI and program change, and shows the menu
    // button.
    footer().getMidiToggleButton()->triggerClick();
    settleMessages();
    EXPECT_TRUE (processor->isMidiEnabled());
    EXPECT_TRUE (processor->isMidiProgramChangeEnabled());
    EXPECT_TRUE (footer().getMidiMenuButton()->isVisible());
}

TEST_F (PluginFooterTest, StopButtonBlinksOnEveryTick)
{
    processor->setMidiEnabled (true);
    openEditor();
    footer().setMidiLearnActive (true);

    auto& stop = *footer().getStopMidiLearnButton();
    // The test needs the two theme colours to differ. Otherwise the blinking could not be
    // observed.
    const auto normal = footer().findColour (PluginFooterComponent::buttonTextColourId);
    const auto active = footer().findColour (PluginFooterComponent::activeButtonTextColourId);
    ASSERT_NE (normal, active);

    // Each timer tick flips the stop button's text colour, starting with the active colour after
    // the first tick.
    const juce::Colour expected[] = { active, normal, active, normal };

    for (auto& colour : expected)
    {
        footer().timerCallback();
        EXPECT_EQ (stop.findColour (juce::TextButton::textColourOffId), colour);
    }

    // Clicking stop ends learning and leaves the text in the normal colour, whatever colour the
    // last tick set.
    footer().getStopMidiLearnButton()->triggerClick();
    settleMessages();
    EXPECT_FALSE (footer().isMidiLearnActive());
    EXPECT_EQ (stop.findColour (juce::TextButton::textColourOffId), normal);
}

TEST_F (PluginFooterTest, ConfirmCancelWritesNothingAndOkWritesTheCurrentMidiPreset)
{
    const auto other = saveMidiPreset ("other");
    const auto current = saveMidiPreset ("current");
    openEditor();
    ASSERT_EQ (footer().getCurrentMidiPresetPath(), current.getFullPathName());

    // The current preset's content is overwritten so that a later save can be detected.
    current.replaceWithText ("old");
    const auto otherText = other.loadFileAsString();

    // A true second argument is the cancel path: the file keeps the text "old".
    footer().confirmDialogClosed (&footer().getConfirmDialog(), true);
    EXPECT_EQ (current.loadFileAsString(), "old");

    // A false argument saves: the current file becomes a valid preset again, the other preset
    // keeps its bytes, and no failed save is reported.
    footer().confirmDialogClosed (&footer().getConfirmDialog(), false);
    EXPECT_TRUE (midi().isValidPresetFile (current));
    EXPECT_EQ (other.loadFileAsString(), otherText);
    EXPECT_EQ (editor->getNumFailedSavesReported(), 0);
}

TEST_F (PluginFooterTest, ConfirmOkOutsideTheMidiUserBankWritesNothingAndTellsTheUser)
{
    // Reporting the failure opens a message window, which needs a display.
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "the message window needs an X server";

    const auto current = saveMidiPreset ("current");
    openEditor();
    // The user bank moves away: the current preset is no longer inside it.
    midi().setUserFolder (temp.get().getChildFile ("elsewhere"));
    current.replaceWithText ("old");

    // The save is refused because the current file lies outside the user folder. The editor counts
    // one failed save and leaves the file untouched.
    footer().confirmDialogClosed (&footer().getConfirmDialog(), false);
    EXPECT_EQ (current.loadFileAsString(), "old");
    EXPECT_EQ (editor->getNumFailedSavesReported(), 1);
    // Closes the message window the failure opened, so no modal window outlives the test.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    settleMessages();
}

TEST_F (PluginFooterTest, WithoutFrameworkParametersNoMidiControls)
{
    // The processor is rebuilt with a parameter-set callback that adds nothing. The footer then
    // shows no MIDI controls, and the editor reports no control parameter index.
    processor.reset();
    processor = ombrel::test::makeTestProcessor (juce::AudioProcessor::wrapperType_VST3, [] (fendle::ParamSet&) {});
    openEditor();
    EXPECT_FALSE (footer().getMidiToggleButton()->isVisible());
    EXPECT_FALSE (footer().getMidiMenuButton()->isVisible());
    EXPECT_FALSE (footer().getStopMidiLearnButton()->isVisible());
    EXPECT_EQ (editor->getControlParameterIndex (*editor), -1);
}

// A theme change rebuilds the icon buttons. While a blocking window has the footer disabled they
// must still come back enabled; while MIDI learn runs they stay disabled by the learn rule.
TEST_F (PluginFooterTest, RebuiltIconButtonsKeepTheirOwnEnablementNotTheFooters)
{
    openEditor();
    // The icon buttons that a theme change rebuilds.
    const auto buttons = [this]
    {
        return std::vector<juce::Button*> { footer().getMidiToggleButton(), footer().getFreezeButton(),
                                            footer().getPreferencesButton() };
    };

    const auto recolourWhile = [this] (bool footerDisabled)
    {
        // Disables the footer, rebuilds its buttons through a look-and-feel change, then enables
        // the footer again. The check that follows then sees each button's own enabled flag.
        footer().setEnabled (! footerDisabled);
        footer().sendLookAndFeelChange();
        footer().setEnabled (true);
    };

    recolourWhile (true);

    for (auto* b : buttons())
        EXPECT_TRUE (b->isEnabled());

    const bool midiWasOn = processor->isMidiEnabled();
    // The second click restores the MIDI state the test started with.
    click (*footer().getMidiToggleButton());
    EXPECT_NE (processor->isMidiEnabled(), midiWasOn) << "the rebuilt toggle answers a click";
    click (*footer().getMidiToggleButton());

    footer().setMidiLearnActive (true);

    // While learning, the rebuilt buttons stay disabled, whether or not the footer was disabled
    // during the rebuild.
    for (bool footerDisabled : { false, true })
    {
        recolourWhile (footerDisabled);

        for (auto* b : buttons())
            EXPECT_FALSE (b->isEnabled()) << "learning, footer disabled: " << footerDisabled;
    }

    footer().setMidiLearnActive (false);

    for (auto* b : buttons())
        EXPECT_TRUE (b->isEnabled());
}

// As in the presets menu: a folder link back up made the MIDI menu follow it again and again.
TEST_F (PluginFooterTest, AFolderLinkBackUpListsEachMidiPresetOnceInMenuOrder)
{
    saveMidiPreset ("a");
    // The preset is moved into the factory folder, and its text is reused for every preset the
    // bank builder writes.
    ASSERT_TRUE (midiUser.getChildFile ("a" + midi().getExtension()).moveFileTo (midiFactory.getChildFile ("f" + midi().getExtension())));
    const auto text = midiFactory.getChildFile ("f" + midi().getExtension()).loadFileAsString();
    int index = 0;

    for (const auto& c : folderLinkCases)
    {
        SCOPED_TRACE (c.what);
        const auto folder = temp.get().getChildFile ("case " + juce::String (index++));
        const auto bank = folder.getChildFile ("midi");
        // The bank builder calls this to create each folder and write a named preset into it.
        makeBankWithALinkElsewhere (bank, folder.getChildFile ("elsewhere"), [this, &text] (const juce::File& f, const juce::String& name)
        {
            f.createDirectory();
            EXPECT_TRUE (f.getChildFile (name + midi().getExtension()).replaceWithText (text));
        });
        // POSIX symlink returns 0 on success. Each case links from inside the bank to its own
        // target.
        ASSERT_EQ (::symlink (c.target, bank.getChildFile (c.link).getFullPathName().toRawUTF8()), 0);
        midi().setUserFolder (bank);

        openEditor();
        // Only the part from the user heading onwards is compared, so the channel and learn
        // entries above it do not matter.
        const auto bankMenu = describeMenu (footer().getMidiMenu()).fromFirstOccurrenceOf ("#USER", true, false);
        EXPECT_EQ (bankMenu, "#USER Presets: " + juce::String (linkedBankMenu) + " #FACTORY Presets: f:10");

        // Six paths in all: each preset appears once, even though the link leads back up the tree.
        ASSERT_EQ (footer().getMidiPresetPaths().size(), 6);
        // Id 6 is preset index 1, which resolves to the preset inside "Bank 1/Sub".
        footer().midiMenuCallback (6);
        EXPECT_EQ (midi().getCurrentPresetFile(), bank.getChildFile ("Bank 1/Sub/c" + midi().getExtension()).getFullPathName());
        EXPECT_EQ (footer().getMidiMenuButton()->getButtonText(), "MIDI : c");
        // The editor is destroyed so that the next case opens a new one, which reads that case's
        // bank.
        editor.reset();
    }
}

//==============================================================================
// One plug-in library serves every instance of its format in a host, and they share one mouse
// source: each footer used to show the tooltip of the control under the mouse in whichever editor
// it was. These tests move the X pointer, so they run on an X server of their own.
class FooterTooltipPointerTest : public EditorShellFixture
{
protected:
    void SetUp() override
    {
        EditorShellFixture::SetUp();

        // The tests move the shared pointer, so they run only when the environment provides a
        // separate X server.
        if (! ombrel::test::hasAnXServerOfItsOwn())
            GTEST_SKIP() << "runs on an X server of its own (OMBREL_OWN_X_SERVER)";

        otherProcessor = ombrel::test::makeTestProcessor();
        // Both editors are created here rather than with openEditor, because each must sit inside
        // its own desktop window.
        editor = std::make_unique<ShellEditor> (*processor);
        otherEditor = std::make_unique<ShellEditor> (*otherProcessor);

        // Side by side, each inside a window of its own as a host's plug-in wrapper holds it.
        const std::pair<ShellEditor*, juce::Component*> pairs[] = { { editor.get(), &window }, { otherEditor.get(), &otherWindow } };
        int x = 20;

        for (auto [e, w] : pairs)
        {
            e->initialise();
            e->setBounds (0, 0, 600, 400);
            w->addAndMakeVisible (e);
            w->setBounds (x, 20, 600, 400);
            w->addToDesktop (0);
            w->setVisible (true);
            // The windows are 600 wide with a 40-pixel gap: the first at x 20, the second at x
            // 660.
            x += 640;
        }

        // Lets the new windows appear and deliver their first events before any test moves the
        // pointer.
        ombrel::test::runMessageLoop (50);
        ombrel::test::deliverQueuedWindowEvents();
    }

    void TearDown() override
    {
        // The extra window goes first, since its owner is the first editor's header.
        ownWindow.reset();

        // Each editor is taken out of its window before it is destroyed. The second editor is
        // destroyed, and its pending messages handled, before its processor is released.
        if (otherEditor != nullptr)
            otherWindow.removeChildComponent (otherEditor.get());

        if (editor != nullptr)
            window.removeChildComponent (editor.get());

        otherEditor.reset();
        settleMessages();
        otherProcessor.reset();
        EditorShellFixture::TearDown();
    }

    /** Moves the X pointer to the middle of the component and waits until its events arrived. */
    static ::testing::AssertionResult movePointerOver (juce::Component& target)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        source.setScreenPosition (target.getScreenBounds().getCentre().toFloat());

        // Polls up to 100 times, pumping messages and X events each time, until the pointer source
        // reports the target under it.
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            ombrel::test::runMessageLoop (20);
            ombrel::test::deliverQueuedWindowEvents();

            if (source.getComponentUnderMouse() == &target)
                return ::testing::AssertionSuccess();
        }

        return ::testing::AssertionFailure() << "the pointer's events did not reach " << target.getName();
    }

    juce::Component window, otherWindow;
    std::unique_ptr<ombrel::test::TestProcessor> otherProcessor;
    std::unique_ptr<ShellEditor> otherEditor;
    juce::TextButton windowButton;
    std::unique_ptr<NonModalTopWindow> ownWindow;
};

TEST_F (FooterTooltipPointerTest, EachFooterShowsOnlyTheTipsOfItsOwnEditorAndItsOwnDesktopWindows)
{
    // A desktop window of the first editor's (as a product's save window may be), centred on its header.
    windowButton.setTooltip ("Tip of a window of the first editor");
    windowButton.setSize (200, 100);
    ownWindow = std::make_unique<NonModalTopWindow> ("own", juce::Colours::grey);
    ownWindow->setContentNonOwned (&windowButton, true);
    // The window is owned by the first editor's header. Its tip must therefore appear in the first
    // footer only.
    ownWindow->setOwnerComponent (editor->header.get());
    ownWindow->setWindowVisible (true);
    ASSERT_TRUE (ownWindow->isOnDesktop());

    auto& first = editor->footer->getTooltipDisplay();
    auto& second = otherEditor->footer->getTooltipDisplay();

    const struct
    {
        const char* what;
        juce::Component* target;
        juce::String firstShows, secondShows;
    } cases[] = {
        { "the first editor's freezer button", editor->footer->getFreezeButton(), TRANS ("Freeze Parameters") + "...", {} },
        { "the second editor's preferences button", otherEditor->footer->getPreferencesButton(), {}, TRANS ("Preferences") + "..." },
        { "the button in the first editor's desktop window", &windowButton, "Tip of a window of the first editor", {} },
        { "the second editor's freezer button", otherEditor->footer->getFreezeButton(), {}, TRANS ("Freeze Parameters") + "..." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.target->setName (c.what);
        ASSERT_TRUE (movePointerOver (*c.target));

        // A tick of each display once the pointer is there, whatever their timers did meanwhile.
        first.timerCallback();
        second.timerCallback();
        EXPECT_EQ (first.getShownText(), c.firstShows);
        EXPECT_EQ (second.getShownText(), c.secondShows);
    }

    // Hides the extra window before TearDown destroys it.
    ownWindow->setWindowVisible (false);
}
