/*
 * Drives the header of a shell editor through its public calls and checks what a user would see.
 * It covers the presets menu built from the user and factory banks, the name button's text and
 * tooltip, the A/B slot buttons and their undo steps, the clipboard items and the preset arrows.
 * Each test writes preset files into the fixture's temporary banks, opens an editor, calls header
 * methods directly, and runs settleMessages before checking anything the header applies later on
 * the message thread. Menus are read through walkMenu, findEntry and describeMenu, so ids, ticks
 * and nesting compare as plain values.
 */
#include "framework/editor/windows/FendlePluginWindowsHolder.h"
#include "tests/framework/editor/EditorTestSupport.h"
#include "tests/framework/editor/ShellTestSupport.h"

#include <thread>

using namespace fendle;
using namespace fendle::test;

// Adds short accessors to the shell fixture; header() dereferences the editor, so it is only valid
// between openEditor and editor.reset.
class PluginHeaderTest : public EditorShellFixture
{
protected:
    PluginHeaderComponent& header() { return *editor->header; }
    // Every preset written here sets a distinct width, so this value tells which preset was
    // actually loaded, not just which name is shown.
    double width() const { return processor->getParam ("width")->getValue(); }
    void setWidth (double v) { processor->getParam ("width")->setValue (v, ChangeSource::userInterface); }

    /** One click on the header's next or previous arrow, and the preset it must show. */
    struct ArrowStep { bool next; const char* name; double width; };

    // Steps run in order, each starting from the preset the previous click left; after each click
    // the name button and the width must both match the step.
    void clickArrows (std::initializer_list<ArrowStep> steps)
    {
        for (auto s : steps)
        {
            auto& arrow = *(s.next ? header().getNextPresetButton() : header().getPreviousPresetButton());
            arrow.setVisible (true); // as while the mouse is over the header
            click (arrow);
            settleMessages();
            EXPECT_EQ (header().getPresetNameButton()->getButtonText(), s.name);
            EXPECT_DOUBLE_EQ (width(), s.width) << s.name;
        }
    }
};

// Without a factory "init" file the first preset takes id 5; with it, an "Init" entry takes id 5
// and alpha moves to 6.
TEST_F (PluginHeaderTest, PresetMenuIdsWithAndWithoutInit)
{
    const auto a = writePreset (userBank, "alpha", "width=\"11\"");
    writePreset (userBank, "beta", "width=\"12\"");
    writePreset (factoryBank, "fact", "width=\"13\"");
    presets().rescanUserPresets();

    // The init file is written only in the second pass, and the editor is opened again each pass
    // so its menu sees it.
    for (bool withInit : { false, true })
    {
        if (withInit)
            writePreset (factoryBank, "init", "width=\"0\"");

        openEditor();
        header().rebuildPresetsMenu();
        const auto entries = walkMenu (header().getPresetsMenu());

        const int first = withInit ? 6 : 5;
        EXPECT_EQ (header().getFirstPresetItemId(), first);
        EXPECT_EQ (findEntry (entries, "Init") != nullptr, withInit);
        ASSERT_NE (findEntry (entries, first), nullptr);
        EXPECT_EQ (findEntry (entries, first)->text, "alpha");
        EXPECT_EQ (findEntry (entries, "init"), nullptr);   // the Init file is not listed again
        EXPECT_NE (findEntry (entries, "USER Presets:"), nullptr);
        EXPECT_NE (findEntry (entries, "FACTORY Presets:"), nullptr);
        // The fixture sets only a user and a factory folder, so no designers section may appear.
        EXPECT_EQ (findEntry (entries, "DESIGNERS Presets:"), nullptr);

        // Moving away from 11 first means the width check below proves the menu callback really
        // loaded alpha.
        setWidth (50.0);
        header().presetsMenuCallback (first);
        EXPECT_DOUBLE_EQ (width(), 11.0);
        EXPECT_EQ (presets().getCurrentPresetFile(), a.getFullPathName());

        if (withInit)
        {
            // In this pass id 5 is Init: it loads width 0, and one undo returns to alpha's 11, so
            // loading Init is a single undo step.
            header().presetsMenuCallback (5);
            EXPECT_DOUBLE_EQ (width(), 0.0);
            processor->getUndoManager().undo();
            EXPECT_DOUBLE_EQ (width(), 11.0);
        }

        // Drops the editor so the next pass builds a fresh header and menu.
        editor.reset();
    }
}

// A backslash in a preset or folder name stays part of the name and is not taken as a path
// separator.
TEST_F (PluginHeaderTest, NamesComeFromTheFileNotFromBackslashes)
{
    writePreset (userBank, "a\\b c", "width=\"1\"");
    // On this platform "sub\folder" is a single folder whose name holds a backslash.
    writePreset (userBank.getChildFile ("sub\\folder"), "inner", "width=\"2\"");
    presets().rescanUserPresets();
    openEditor();
    header().rebuildPresetsMenu();
    const auto entries = walkMenu (header().getPresetsMenu());

    EXPECT_NE (findEntry (entries, "a\\b c"), nullptr);
    EXPECT_NE (findEntry (entries, "sub\\folder"), nullptr);
    EXPECT_NE (findEntry (entries, "inner"), nullptr);

    header().presetsMenuCallback (findEntry (entries, "a\\b c")->id);
    settleMessages();
    EXPECT_EQ (header().getPresetNameButton()->getButtonText(), "a\\b c");
}

// Save (item id 1) may be enabled only while the current preset is an existing file in the user
// bank.
TEST_F (PluginHeaderTest, SaveIsEnabledOnlyForUserPresets)
{
    const auto user = writePreset (userBank, "mine");
    const auto factory = writePreset (factoryBank, "theirs");
    presets().rescanUserPresets();
    openEditor();

    // Walks a fresh menu on each call, so the check sees the state after the last load or delete.
    auto saveEnabled = [this] { return findEntry (walkMenu (header().getPresetsMenu()), 1)->enabled; };

    EXPECT_FALSE (saveEnabled());
    presets().loadPresetFile (user, nullptr);
    EXPECT_TRUE (saveEnabled());
    presets().loadPresetFile (factory, nullptr);
    EXPECT_FALSE (saveEnabled());
    presets().loadPresetFile (user, nullptr);
    // Deleting the current preset disables Save again and, once messages settle, resets the name
    // button to the generic "Presets..." text.
    ASSERT_TRUE (presets().deletePresetFile (user));
    EXPECT_FALSE (saveEnabled());
    settleMessages();
    EXPECT_EQ (header().getPresetNameButton()->getButtonText(), TRANS ("Presets") + "...");
}

// The tooltip is the name in bold markup followed by the description; the CR and LF entities each
// turn into a space, so "line one&#13;&#10;line two" reads "line one  line two".
TEST_F (PluginHeaderTest, DirtyMarkerAndDescriptionTooltip)
{
    const auto file = ombrel::test::writeTestPreset (userBank.getChildFile ("described.tpreset"), "width=\"3\"");
    // The description attribute is spliced in by replacing the version attribute, so this relies
    // on the test preset holding version="1.0".
    file.replaceWithText (file.loadFileAsString().replace ("version=\"1.0\"", "version=\"1.0\" description=\"line one&#13;&#10;line two\""));
    openEditor();

    presets().loadPresetFile (file, nullptr);
    settleMessages();
    EXPECT_EQ (header().getPresetNameButton()->getButtonText(), "described");
    EXPECT_EQ (header().getPresetNameButton()->getTooltip(), "**described** : line one  line two");

    // Any parameter change after a load marks the preset dirty with " *"; loading the same file
    // again clears the marker.
    setWidth (70.0);
    settleMessages();
    EXPECT_EQ (header().getPresetNameButton()->getButtonText(), "described *");

    presets().loadPresetFile (file, nullptr);
    settleMessages();
    EXPECT_EQ (header().getPresetNameButton()->getButtonText(), "described");
}

// A load notification from another thread must not touch the header until the message thread runs.
TEST_F (PluginHeaderTest, NotificationsFromAHostThreadWaitForTheMessageThread)
{
    const auto file = writePreset (userBank, "hosted");
    openEditor();
    const auto nameBefore = header().getPresetNameButton()->getButtonText();

    std::thread host ([&] { header().presetFileLoaded (&presets(), file, "hosted"); });
    host.join();

    // Right after the thread ends, the path is still empty and the name unchanged; only
    // settleMessages applies them.
    EXPECT_EQ (header().getCurrentPresetPath(), juce::String());
    EXPECT_EQ (header().getPresetNameButton()->getButtonText(), nameBefore);
    settleMessages();
    EXPECT_EQ (header().getCurrentPresetPath(), file.getFullPathName());
    EXPECT_EQ (header().getPresetNameButton()->getButtonText(), "hosted");
}

//==============================================================================
TEST_F (PluginHeaderTest, ClickingBTwiceSwitchesThereAndBackOneUndoStepEach)
{
    openEditor();
    auto& um = processor->getUndoManager();
    setWidth (10.0);
    // Clearing the history makes the two undos below count exactly the two slot switches, with
    // nothing left afterwards.
    um.clearUndoHistory();

    header().getStateBButton()->triggerClick();
    settleMessages();
    ASSERT_FALSE (header().isStateAActive());
    EXPECT_TRUE (header().getStateBButton()->getToggleState());
    EXPECT_FALSE (header().getStateAButton()->getToggleState());
    EXPECT_DOUBLE_EQ (width(), 10.0);   // B never held a state: the current one stays

    setWidth (20.0);                    // B's state
    header().getStateBButton()->triggerClick();   // the active slot's button: switches back to A
    settleMessages();
    EXPECT_TRUE (header().isStateAActive());
    EXPECT_TRUE (header().getStateAButton()->getToggleState());
    // Going back to A restores A's stored 10, while B keeps the 20 it held when it was left.
    EXPECT_DOUBLE_EQ (width(), 10.0);

    // One undo step per switch.
    ASSERT_TRUE (um.undo());
    // The first undo reverts the switch back to A, so B is active again with its 20.
    EXPECT_FALSE (header().isStateAActive());
    EXPECT_TRUE (header().getStateBButton()->getToggleState());
    EXPECT_DOUBLE_EQ (width(), 20.0);
    ASSERT_TRUE (um.undo());
    EXPECT_TRUE (header().isStateAActive());
    EXPECT_FALSE (um.canUndo());
}

// A slot switch stays undoable through the processor after the editor that made it is closed.
TEST_F (PluginHeaderTest, UndoOfASwitchAfterTheEditorWasReopened)
{
    openEditor();
    setWidth (10.0);
    header().getStateBButton()->triggerClick();
    settleMessages();
    setWidth (30.0);
    editor.reset();
    settleMessages();

    // The switch lives on in the processor's undo history; the editor that made it is gone.
    auto& um = processor->getUndoManager();
    ASSERT_TRUE (um.canUndo());
    // Undoes both the width change and the switch until A is active; the exact number of steps is
    // not checked.
    while (um.canUndo() && processor->getABStateSlots().isStateAActive() == false)
        um.undo();

    EXPECT_TRUE (processor->getABStateSlots().isStateAActive());

    openEditor();
    EXPECT_TRUE (header().getStateAButton()->getToggleState());
    // Redo with a newly opened editor must move its buttons too, so the header follows the
    // processor's slot state.
    EXPECT_TRUE (um.redo());
    EXPECT_FALSE (header().isStateAActive());
    EXPECT_TRUE (header().getStateBButton()->getToggleState());
}

// Copy writes the active slot's stored state into B, not the current parameter values.
TEST_F (PluginHeaderTest, CopyTakesTheActiveSlotsStoredState)
{
    openEditor();
    auto& slots = processor->getABStateSlots();
    header().getCopyStateButton()->triggerClick();
    settleMessages();
    EXPECT_EQ (slots.getStateB().getNumChildElements(), 0);   // A was never left: nothing stored yet

    setWidth (10.0);
    header().getStateBButton()->triggerClick();    // A stores width 10
    settleMessages();
    setWidth (20.0);
    header().getStateAButton()->triggerClick();    // back to A; B stores 20
    settleMessages();
    EXPECT_DOUBLE_EQ (width(), 10.0);

    header().getCopyStateButton()->triggerClick(); // B becomes A's stored element
    settleMessages();
    EXPECT_EQ (slots.getStateB().getTagName(), "stateBxml");
    header().getStateBButton()->triggerClick();
    settleMessages();
    // After the copy B holds A's stored 10 rather than its own 20, so switching to B keeps width
    // at 10.
    EXPECT_DOUBLE_EQ (width(), 10.0);
}

//==============================================================================
TEST_F (PluginHeaderTest, ClipboardRoundTripAndHostileText)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "the clipboard needs an X server";

    const auto current = writePreset (userBank, "current", "width=\"5\"");
    openEditor();
    presets().loadPresetFile (current, nullptr);
    setWidth (33.0);

    // Clipboard item 1 copies and item 2 pastes; pasting after changing to 66 must bring back 33.
    header().clipboardMenuCallback (1);
    setWidth (66.0);
    header().clipboardMenuCallback (2);
    EXPECT_DOUBLE_EQ (width(), 33.0);

    // Text that is not XML, empty text and a truncated document each leave the parameters as they
    // were.
    for (const juce::String& hostile : { juce::String ("not xml at all"), juce::String(), juce::String ("<unclosed><PARAMS width=\"1\">") })
    {
        juce::SystemClipboard::copyTextToClipboard (hostile);
        header().clipboardMenuCallback (2);
        EXPECT_DOUBLE_EQ (width(), 33.0) << hostile;
    }

    // A reference record in the pasted text never changes the current preset.
    const auto other = writePreset (userBank, "other", "width=\"9\"");
    auto text = presets().createClipboardText();
    // Puts a lastPreset reference before each closing tag of the copied text.
    text = text.replace ("</", "<lastPreset root=\"USER\" path=\"other.tpreset\" dirty=\"0\"/></", false);
    juce::SystemClipboard::copyTextToClipboard (text);
    header().clipboardMenuCallback (2);
    EXPECT_EQ (presets().getCurrentPresetFile(), current.getFullPathName());
    // The other preset exists only so the pasted reference points at a real file.
    juce::ignoreUnused (other);
}

TEST_F (PluginHeaderTest, UndoAndRedoFollowTheUndoManager)
{
    openEditor();
    auto& um = processor->getUndoManager();
    um.clearUndoHistory();
    EXPECT_FALSE (header().getUndoButton()->isEnabled());

    // A new transaction plus passing the undo manager makes this change a single undoable step
    // that the header buttons must reflect.
    um.beginNewTransaction();
    processor->getParam ("width")->setValue (12.0, ChangeSource::userInterface, &um);
    settleMessages();
    EXPECT_TRUE (header().getUndoButton()->isEnabled());
    EXPECT_FALSE (header().getRedoButton()->isEnabled());

    header().getUndoButton()->triggerClick();
    settleMessages();
    EXPECT_TRUE (header().getRedoButton()->isEnabled());
    EXPECT_FALSE (header().getUndoButton()->isEnabled());
}

// With no mouse over the header, a timer tick must leave both arrows hidden.
TEST_F (PluginHeaderTest, ArrowsShowOnlyWhileTheMouseIsOverAnEnabledHeader)
{
    openEditor();
    header().timerCallback();
    EXPECT_FALSE (header().getNextPresetButton()->isVisible());
    EXPECT_FALSE (header().getPreviousPresetButton()->isVisible());
}

TEST_F (PluginHeaderTest, PresetMenuOpensItsWindowsAndSaveOverwritesOnlyAfterTheConfirmation)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "windows need an X server";

    const auto mine = writePreset (userBank, "mine", "width=\"10\"");
    presets().rescanUserPresets();
    openEditor();
    presets().loadPresetFile (mine, nullptr);
    settleMessages();

    auto& holder = *editor->windowsHolder;
    const auto entries = walkMenu (header().getPresetsMenu());

    struct Case { const char* text; juce::Component* window; };
    // Each of these menu items must show its own window from the editor's windows holder.
    for (auto c : { Case { "Save as...", holder.savePresetWindow.get() }, Case { "Browse...", holder.presetsBrowserWindow.get() },
                    Case { "Freezer...", holder.freezerWindow.get() } })
    {
        ASSERT_NE (findEntry (entries, c.text), nullptr) << c.text;
        header().presetsMenuCallback (findEntry (entries, c.text)->id);
        EXPECT_TRUE (c.window->isVisible()) << c.text;
    }

    // "Save" asks first: cancel keeps the file, ok writes the current values into it.
    setWidth (42.0);
    // Keeps the file's text so a cancelled Save can be shown to leave it byte for byte unchanged.
    const auto saved = mine.loadFileAsString();
    header().presetsMenuCallback (findEntry (entries, "Save")->id);
    ASSERT_TRUE (holder.confirmWindow->isVisible());
    click (holder.confirmDialog->getCancelButton());
    EXPECT_FALSE (holder.confirmWindow->isVisible());
    EXPECT_EQ (mine.loadFileAsString(), saved);

    header().presetsMenuCallback (findEntry (entries, "Save")->id);
    click (holder.confirmDialog->getOkButton());
    EXPECT_FALSE (holder.confirmWindow->isVisible());
    // Moving away before reloading proves the file now holds the confirmed 42.
    setWidth (5.0);
    presets().loadPresetFile (mine, nullptr);
    EXPECT_DOUBLE_EQ (width(), 42.0);
}

// Menu order is a, b, f: next from a goes to b, then across into the factory bank to f, then wraps
// to a; previous retraces f then b.
TEST_F (PluginHeaderTest, ArrowsStepThroughThePresetsInMenuOrderAndWrapIntoTheNextBank)
{
    const auto a = writePreset (userBank, "a", "width=\"1\"");
    writePreset (userBank, "b", "width=\"2\"");
    writePreset (factoryBank, "f", "width=\"3\"");
    presets().rescanUserPresets();
    presets().rescanFactoryPresets();
    openEditor();
    presets().loadPresetFile (a, nullptr);
    settleMessages();

    int nextClicks = 0;
    // Counts the hook calls, which must be one per next click (three in the steps below) and none
    // for previous.
    header().onNextPresetClick = [&] { ++nextClicks; };

    clickArrows ({ { true, "b", 2.0 }, { true, "f", 3.0 }, { true, "a", 1.0 }, { false, "f", 3.0 }, { false, "b", 2.0 } });

    EXPECT_EQ (nextClicks, 3);
}

// Presets deleted and added on disk while the editor is open: the arrows step past them or to
// them at the first click.
TEST_F (PluginHeaderTest, ArrowsFollowPresetsDeletedAndAddedOnDisk)
{
    // No rescan follows these disk changes, yet the first arrow click must already see them.
    const auto a = writePreset (userBank, "a", "width=\"1\"");
    const auto b = writePreset (userBank, "b", "width=\"2\"");
    writePreset (userBank, "c", "width=\"3\"");
    presets().rescanUserPresets();
    openEditor();
    presets().loadPresetFile (a, nullptr);
    settleMessages();

    b.deleteFile();
    writePreset (userBank, "a2", "width=\"4\"");

    // In name order the bank is now a, a2, c, so next from a gives a2, then c, and previous
    // returns to a2.
    clickArrows ({ { true, "a2", 4.0 }, { true, "c", 3.0 }, { false, "a2", 4.0 } });
}

// A blocking window disables the header; a theme change while it is shown rebuilds the icon
// buttons. Once the header is enabled again, every button works: the rebuild must not have copied
// the disabled header into the buttons' own state.
TEST_F (PluginHeaderTest, IconButtonsRebuiltWhileTheHeaderIsDisabledWorkOnceItIsEnabledAgain)
{
    openEditor();
    auto& um = processor->getUndoManager();
    um.clearUndoHistory();
    um.beginNewTransaction();
    setWidth (12.0);
    // setWidth passes no undo manager, so only the step from 12 to 13 is undoable and there is
    // nothing to redo.
    processor->getParam ("width")->setValue (13.0, ChangeSource::userInterface, &um);
    settleMessages();

    // Disables the header, sends a look-and-feel change that rebuilds the icon buttons, then
    // enables it again.
    header().setEnabled (false);
    header().sendLookAndFeelChange();
    header().setEnabled (true);

    for (auto* b : { header().getStateAButton(), header().getStateBButton(), header().getCopyStateButton(),
                     header().getUndoButton() })
        EXPECT_TRUE (b->isEnabled());

    EXPECT_FALSE (header().getRedoButton()->isEnabled()) << "nothing to redo";

    ASSERT_TRUE (header().getStateAButton()->getToggleState());
    click (*header().getStateBButton());
    EXPECT_TRUE (header().getStateBButton()->getToggleState()) << "B switches the slot";

    // The click on B added an undo step, so undo switches the slot back to A.
    click (*header().getUndoButton());
    EXPECT_TRUE (header().getStateAButton()->getToggleState()) << "undo answers the click";
}

// A folder link that leads back up made the menu follow it again and again, each level listing
// and parsing the whole bank again. Each folder is entered once; the banks' own folders stay where
// they are, and a folder elsewhere still shows through its link.
TEST_F (PluginHeaderTest, AFolderLinkBackUpListsEachPresetOnceInMenuOrder)
{
    // The factory bank's single preset must always come last, with id 10 after the five user
    // presets.
    writePreset (factoryBank, "f");
    int index = 0;

    for (const auto& c : folderLinkCases)
    {
        SCOPED_TRACE (c.what);
        // Each case in a folder of its own, away from the presets loaded before.
        const auto folder = temp.get().getChildFile ("case " + juce::String (index++));
        const auto bank = folder.getChildFile ("user");
        makeBankWithALinkElsewhere (bank, folder.getChildFile ("elsewhere"), [this] (const juce::File& f, const juce::String& name)
        {
            writePreset (f, name);
        });
        // The link target is relative to the folder the link sits in, as each case gives it.
        ASSERT_EQ (::symlink (c.target, bank.getChildFile (c.link).getFullPathName().toRawUTF8()), 0);
        presets().setUserFolder (bank);

        openEditor();
        const auto bankMenu = describeMenu (header().getPresetsMenu()).fromFirstOccurrenceOf ("#USER", true, false);
        // Every case must give the same menu, so a link back up adds no folder or preset twice.
        EXPECT_EQ (bankMenu, "#USER Presets: " + juce::String (linkedBankMenu) + " #FACTORY Presets: f:10");

        const auto& paths = header().getMenuPresetPaths();
        // Six paths: five user presets and one factory; the index is the item id minus 5, so c
        // with id 6 sits at index 1.
        EXPECT_EQ (paths.size(), 6);
        EXPECT_EQ (paths[1], bank.getChildFile (juce::String ("Bank 1/Sub/c") + ombrel::test::TestProcessor::presetExtension).getFullPathName());

        // The load rebuilds the menu, which ticks the preset and the folders that hold it.
        header().presetsMenuCallback (6);
        EXPECT_EQ (presets().getCurrentPresetFile(), paths[1]);
        // After loading c, the ticks mark c and both folders on its path, Bank 1 and Sub.
        EXPECT_EQ (describeMenu (header().getPresetsMenu()).fromFirstOccurrenceOf ("#USER", true, false),
                   "#USER Presets: Bank 1*{more{e:5} Sub*{c*:6} b:7} Bank 2{d:8} a:9 #FACTORY Presets: f:10");
        editor.reset();
    }
}

// The menu is rebuilt after every load without parsing unchanged files again, yet a file that
// changed, appeared or went away shows as it now is, even when its size and date stayed.
TEST_F (PluginHeaderTest, PresetsMenuFollowsFilesThatChangeBetweenRebuilds)
{
    // Every write is dated an hour back, so a change can never be seen from the file's date.
    const auto aWhileAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1.0);
    const auto valid = writePreset (userBank, "kept").loadFileAsString();
    // The same size, not a preset of this plug-in.
    const auto foreign = valid.replace (JucePlugin_Name, juce::String::repeatedString ("X", juce::String (JucePlugin_Name).length()));
    // The foreign text has the same length, so a changed file keeps its size too.
    ASSERT_EQ (foreign.length(), valid.length());

    // Written in place, so that the file stays the same file on the disk.
    const auto write = [&] (const juce::String& name, const juce::String& text)
    {
        const auto file = userBank.getChildFile (name + ombrel::test::TestProcessor::presetExtension);

        {
            // Opens, truncates and rewrites the existing file rather than replacing it with a new
            // one.
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            out.setPosition (0);
            out.truncate();
            out.writeText (text, false, false, nullptr);
        }

        file.setLastModificationTime (aWhileAgo);
    };

    for (auto* name : { "kept", "spoiled", "gone" })
        write (name, valid);

    // Mended starts out foreign, so the first menu must leave it out.
    write ("mended", foreign);
    // The folder's own date is reset too, so additions and deletions can't be seen from it either.
    userBank.setLastModificationTime (aWhileAgo);

    openEditor();
    const auto before = describeMenu (header().getPresetsMenu()).fromFirstOccurrenceOf ("#USER", true, false);
    EXPECT_EQ (before, "#USER Presets: gone:5 kept:6 spoiled:7");

    // Spoiled becomes foreign, mended becomes valid, new appears and gone is deleted, all with
    // unchanged dates and sizes.
    write ("spoiled", foreign);
    write ("mended", valid);
    write ("new", valid);
    userBank.getChildFile (juce::String ("gone") + ombrel::test::TestProcessor::presetExtension).deleteFile();
    userBank.setLastModificationTime (aWhileAgo);

    header().rebuildPresetsMenu();
    const auto after = describeMenu (header().getPresetsMenu()).fromFirstOccurrenceOf ("#USER", true, false);
    // Ids are given in name order, so the new set renumbers from 5.
    EXPECT_EQ (after, "#USER Presets: kept:5 mended:6 new:7");
}
