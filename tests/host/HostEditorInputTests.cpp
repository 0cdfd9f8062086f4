#include "HostEditorLayout.h"
#include "HostEditorWindow.h"
#include "HostPictures.h"
#include "HostTestSupport.h"
#include "HostWindowManager.h"
#include "HostXDisplay.h"

#include "support/TestEnvironment.h"

using namespace ombrel::test;
using namespace ombrel::test::editorPoints;

// Typing into the built plug-ins' editors as a user does: clicks and keys through the X server. They
// move the X pointer and the keyboard focus, so CTest runs them on an X server of their own
// (OMBREL_OWN_X_SERVER); elsewhere they skip.
namespace
{
    class HostEditorInput : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (juce::SystemStats::getEnvironmentVariable ("OMBREL_OWN_X_SERVER", {}).isEmpty())
                GTEST_SKIP() << "runs on an X server of its own (OMBREL_OWN_X_SERVER)";

            if (! isDisplayAvailable())
                GTEST_SKIP() << "needs an X server";

            bank().deleteRecursively();
            ASSERT_TRUE (bank().createDirectory());
        }

        static juce::File bank()
        {
            return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
                       .getChildFile ("Halvex/Ombrel/presets/Bank");
        }

        static juce::File writePreset (const juce::String& name)
        {
            const auto file = bank().getChildFile (name + ".hxpreset");
            EXPECT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<Ombrel company=\"Halvex\" version=\"1.2.1\"><PARAMS dry=\"-6.0\"/></Ombrel>\n"));
            return file;
        }

        /** The settings file as the plug-in keeps it, naming a default preset. */
        static void writeDefaultPreset (const juce::File& preset)
        {
            juce::PropertiesFile::Options options;
            options.storageFormat = juce::PropertiesFile::storeAsXML;
            options.millisecondsBeforeSaving = -1;
            juce::PropertiesFile settings (bank().getParentDirectory().getSiblingFile ("Ombrel.settings"), options);
            settings.setValue ("PARAMS", "<PARAMS><DEFAULT defaultPreset=\"" + preset.getFullPathName() + "\"/></PARAMS>");
            ASSERT_TRUE (settings.save());
        }

        static juce::StringArray presetNames()
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (bank(), false, "*.hxpreset"))
                names.add (entry.getFile().getFileNameWithoutExtension());

            names.sort (true);
            return names;
        }

        /** The built VST3 with its editor open in a host window at its default size, in vst3Window. */
        void openVst3Editor()
        {
            vst3Plugin = loadPlugin (PluginFormat::vst3);
            ASSERT_NE (vst3Plugin, nullptr);
            vst3Plugin->prepareToPlay (48000.0, 512);
            vst3Window = std::make_unique<EditorWindow> (*vst3Plugin);
            ASSERT_NE (vst3Window->editor, nullptr);
            ASSERT_EQ (vst3Window->editor->getWidth(), 640);
            ASSERT_NO_FATAL_FAILURE (waitUntilShown (*vst3Window));
        }

        void TearDown() override
        {
            vst3Window.reset();
            vst3Plugin.reset();
        }

        /** Two instances of the built VST3, their editors open side by side at the default size; the
            second window at the screen's right edge (it overlaps the first by a few pixels), so that
            the X server can show all of it. */
        static void openTwoVst3Editors (std::unique_ptr<juce::AudioPluginInstance> (&plugins)[2],
                                        std::unique_ptr<EditorWindow> (&windows)[2])
        {
            for (int i = 0; i < 2; ++i)
            {
                plugins[i] = loadPlugin (PluginFormat::vst3);
                ASSERT_NE (plugins[i], nullptr);
                plugins[i]->prepareToPlay (48000.0, 512);
                windows[i] = std::make_unique<EditorWindow> (*plugins[i]);
                ASSERT_NE (windows[i]->editor, nullptr);
            }

            auto& second = *windows[1]->window;
            const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
            second.setTopLeftPosition (juce::jmin (windows[0]->window->getRight(), screen.getRight() - second.getWidth()), 0);

            for (auto& window : windows)
                ASSERT_NO_FATAL_FAILURE (waitUntilShown (*window));
        }

        std::unique_ptr<juce::AudioPluginInstance> vst3Plugin;
        std::unique_ptr<EditorWindow> vst3Window;

        /** The bank's files and folders. */
        static juce::StringArray bankEntries()
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (bank(), false, "*", juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getFileName());

            names.sort (true);
            return names;
        }

        /** A short pause between the steps of one gesture; what follows waits for what it needs. */
        static void step()
        {
            pump (30);
        }

        /** The editor shown by the X server, drawn and still; the pointer away from it. A VST2
            editor's window is found where the plug-in put it. */
        static void waitUntilShown (EditorWindow& window)
        {
            ASSERT_TRUE (movePointerAwayThroughXServer (step));
            ASSERT_TRUE (waitUntil ([&window]
            {
                return findEmbeddedWindow (*window.editor).has_value()
                    && ! isBlank (settledArea (*window.editor, window.editor->getLocalBounds(), 2000));
            })) << "the editor shows";
        }

        /** The few pixels around a point, where a click there (or one before) shows its result. */
        static juce::Rectangle<int> around (juce::Point<int> where)
        {
            return juce::Rectangle<int> (60, 16).withCentre (where);
        }

        /** A click, then nothing to wait for: the plug-in takes the events of one window in order. */
        static void click (EditorWindow& window, juce::Point<int> where, int button = 1)
        {
            ASSERT_TRUE (clickThroughXServer (*window.editor, where, step, button));
        }

        /** Whether a click shows something in this area of the editor (a menu, a window, a list, a
            theme: more than this share of its pixels) within a generous time. The pointer is away
            before and after the click, so that neither its hover nor a tooltip counts. */
        static bool clickShows (EditorWindow& window, juce::Point<int> where, juce::Rectangle<int> area,
                                int button = 1, double minimumShare = 0.0)
        {
            if (! movePointerAwayThroughXServer (step))
                return false;

            const auto before = settledArea (*window.editor, area);
            return before.isValid() && clickThroughXServer (*window.editor, where, step, button)
                && waitForChange (*window.editor, area, before, 10000, minimumShare);
        }

        static void clickShowing (EditorWindow& window, juce::Point<int> where, juce::Rectangle<int> area, int button = 1)
        {
            ASSERT_TRUE (clickShows (window, where, area, button))
                << "a click at " << where.toString() << " shows something in " << area.toString();
        }

        /** Waits until a component of the plug-in holds the X keyboard focus: keys typed then reach it. */
        static void waitForKeyboard (EditorWindow& window)
        {
            ASSERT_TRUE (waitUntil ([&window] { return holdsKeyboardFocusInside (*window.editor); }))
                << "the plug-in takes the keyboard";
        }

        /** A click (or a double click) that opens a text field at this point, then waits until the
            field shows and has the keyboard. The pointer rests there before the click, so that its
            hover does not count as the field. A gesture that opened nothing is made once more, as a
            user does: under a window manager on a loaded machine, the first click into a window
            that the manager is still framing may be lost. */
        static void openField (EditorWindow& window, juce::Point<int> where, bool doubleClick = false)
        {
            ASSERT_TRUE (moveThroughXServer (window.editor->localPointToGlobal (where), step));
            const auto before = settledArea (*window.editor, around (where));
            ASSERT_TRUE (before.isValid()) << "the editor settles";

            const auto opens = [&] (int timeoutMs)
            {
                const auto sent = doubleClick ? doubleClickThroughXServer (*window.editor, where, step)
                                              : clickThroughXServer (*window.editor, where, step, 1, true);
                return sent && waitForChange (*window.editor, around (where), before, timeoutMs);
            };

            ASSERT_TRUE (opens (5000) || opens (10000)) << "the field at " << where.toString() << " opens";
            ASSERT_NO_FATAL_FAILURE (waitForKeyboard (window));
        }

        /** A point of the VST2 editor, in the host's editor component: JUCE's VST2 host on Linux
            may leave the plug-in's window over its own window's title bar. */
        static juce::Point<int> inVst2 (EditorWindow& window, juce::Point<int> where)
        {
            const auto origin = findEmbeddedWindow (*window.editor);
            EXPECT_TRUE (origin.has_value());
            return where + origin.value_or (juce::Point<int>());
        }

        static void type (const juce::String& text, const juce::StringArray& keys = {})
        {
            ASSERT_TRUE (typeThroughXServer (text, keys, step));
        }

        /** A preset in the "MIDI Programs" folder beside the bank, with these parameter values. */
        static void writeMidiProgram (const juce::String& name, const juce::String& params)
        {
            const auto programs = bank().getSiblingFile ("MIDI Programs");
            ASSERT_TRUE (programs.createDirectory());
            ASSERT_TRUE (programs.getChildFile (name + ".hxpreset")
                             .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<Ombrel company=\"Halvex\" version=\"1.2.1\"><PARAMS " + params
                                               + "/></Ombrel>\n"));
        }

        /** MIDI on, and MIDI program changes with it, as the state carries them. */
        static void enableMidiProgramChanges (juce::AudioPluginInstance& plugin, PluginFormat format)
        {
            auto xml = getPluginXml (plugin);
            ASSERT_NE (xml, nullptr);
            xml->setAttribute ("isMidiEnabled", 1);
            xml->setAttribute ("isMidiProgramChangeEnabled", 1);
            ASSERT_TRUE (setPluginXml (plugin, format, *xml));
        }

        /** A MIDI program change on channel 1, in one processed block. */
        static void sendProgramChange (juce::AudioPluginInstance& plugin, int program)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            buffer.clear();
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
            plugin.processBlock (buffer, midi);
        }

        /** Waits a generous time until the bank holds these presets. */
        static void waitForPresetNames (const juce::String& expected)
        {
            juce::String names;
            EXPECT_TRUE (waitUntil ([&] { return (names = presetNames().joinIntoString (", ")) == expected; }))
                << "the bank holds " << names << " instead of " << expected;
        }

        /** Waits until the parameter reads this value (within a millionth), as the state reports it. */
        static void waitForParameter (juce::AudioPluginInstance& plugin, const char* id, double expected,
                                      int timeoutMs = 10000)
        {
            double last = 0.0;
            EXPECT_TRUE (waitUntil ([&] { return std::abs ((last = paramValue (plugin, id)) - expected) < 1.0e-6; }, timeoutMs))
                << id << " is " << last << " instead of " << expected;
        }
    };
}

TEST_F (HostEditorInput, ANameTypedRightAfterSaveAsLandsInTheNameField)
{
    ASSERT_NO_FATAL_FAILURE (openVst3Editor());
    auto& window = *vst3Window;

    clickShowing (window, presetName, around (saveAsItem));
    clickShowing (window, saveAsItem, around (saveWindowNameField));
    waitForKeyboard (window);
    type ("Typed");

    // Saved into the bank: the file carries the name that was typed.
    click (window, saveWindowFirstBank);
    click (window, saveWindowSaveButton);
    waitForPresetNames ("Typed");
}

TEST_F (HostEditorInput, APresetIsRenamedByDoubleClickAndByTheMenusRename)
{
    // Alpha is the default preset.
    writeDefaultPreset (writePreset ("Alpha"));
    writePreset ("Beta");

    ASSERT_NO_FATAL_FAILURE (openVst3Editor());
    auto& window = *vst3Window;

    clickShowing (window, presetName, around (browseItem));
    clickShowing (window, browseItem, around (browserFirstBank));

    // The browser opens on the default preset's bank: the click may change nothing.
    click (window, browserFirstBank);

    // A double click edits the first name in place; the typed name replaces it.
    openField (window, browserNameRow0, true);
    type ("Gamma", { "Return" });
    waitForPresetNames ("Beta, Gamma");

    // The list now reads Beta, Gamma. A quick right click on the second row opens the menu at the
    // pointer, its first item "Rename" under it (a button held longer picks that item on
    // release); a click on that item, then the name. The menu hands the item over after it
    // closes: the field opens once the table has settled without the menu.
    const auto renameItem = browserNameRow1 + juce::Point<int> (20, 8);
    clickShowing (window, browserNameRow1, around (renameItem), 3);
    const auto withMenu = settledArea (*window.editor, around (browserNameRow1));
    click (window, renameItem);
    ASSERT_TRUE (waitForChange (*window.editor, around (browserNameRow1), withMenu)) << "the menu closes";
    waitForKeyboard (window);
    type ("Delta", { "Return" });
    waitForPresetNames ("Beta, Delta");

    // The default followed both renames: a new instance starts with it.
    auto next = loadPlugin (PluginFormat::vst3);
    ASSERT_NE (next, nullptr);
    EXPECT_EQ (lastPresetAttribute (*next, "path"), "Bank/Delta.hxpreset");
}

TEST_F (HostEditorInput, AfterAThemeChangeInThePreferencesTheIconButtonsAnswerAgain)
{
    ASSERT_NO_FATAL_FAILURE (openVst3Editor());
    auto& window = *vst3Window;

    // Light from the preferences, closed with the cross: the theme change rebuilt the icon
    // buttons while the window had the header and the footer disabled.
    clickShowing (window, preferencesButton, around (currentThemeBox));
    clickShowing (window, currentThemeBox, around (lightThemeItem));
    // Each answer changes more than a twentieth of the area it shows in.
    constexpr double answer = 0.05;
    ASSERT_TRUE (clickShows (window, lightThemeItem, window.editor->getLocalBounds(), 1, answer)) << "the editor turns light";
    clickShowing (window, preferencesCloseButton, preferencesWindowArea);

    EXPECT_TRUE (clickShows (window, stateBButton, stateButtonsArea, 1, answer)) << "B switches the slot";
    EXPECT_TRUE (clickShows (window, midiButton, footerButtonsArea, 1, answer)) << "the MIDI icon switches MIDI";
    EXPECT_TRUE (clickShows (window, preferencesButton, preferencesWindowArea, 1, answer)) << "the gear opens the preferences again";
    clickShowing (window, preferencesCloseButton, preferencesWindowArea);
    EXPECT_TRUE (clickShows (window, freezeButton, preferencesWindowArea, 1, answer)) << "the snowflake opens the freezer";
}

TEST_F (HostEditorInput, KeysOnTheReplacePageAnswerItAndCreateNothing)
{
    const auto existing = writePreset ("Alpha");
    const auto original = existing.loadFileAsString();

    ASSERT_NO_FATAL_FAILURE (openVst3Editor());
    auto& window = *vst3Window;

    // "Save as...", the bank, the name of the preset already in it, Return: the replace page,
    // whose buttons take the place of the save button.
    const auto buttons = around (saveWindowSaveButton);
    clickShowing (window, presetName, around (saveAsItem));
    clickShowing (window, saveAsItem, around (saveWindowNameField));
    click (window, saveWindowFirstBank);
    click (window, saveWindowNameField);
    waitForKeyboard (window);
    const auto namePage = settledArea (*window.editor, buttons);
    type ("Alpha", { "Return" });
    ASSERT_TRUE (waitForChange (*window.editor, buttons, namePage)) << "the replace page shows";
    const auto replacePage = settledArea (*window.editor, buttons);

    // Answered as a question: "y" and Return land on "cancel", and nothing is made or written.
    type ("y", { "Return" });
    ASSERT_TRUE (waitForChange (*window.editor, buttons, replacePage)) << "the name page shows again";
    EXPECT_EQ (bankEntries().joinIntoString (", "), "Alpha.hxpreset");
    EXPECT_EQ (existing.loadFileAsString(), original);

    // Back in the name field: Return asks again, Tab reaches "replace", Return overwrites.
    type ({}, { "Return" });
    ASSERT_TRUE (waitForChange (*window.editor, buttons, namePage)) << "the replace page shows again";
    type ({}, { "Tab", "Return" });
    EXPECT_TRUE (waitUntil ([&] { return existing.loadFileAsString() != original; })) << "the preset is overwritten";
    EXPECT_EQ (bankEntries().joinIntoString (", "), "Alpha.hxpreset");
    EXPECT_NE (juce::parseXML (existing), nullptr);
}

// With the marker file "forceWindows1.txt" the curve panels' save window is a desktop window of
// its own. It used to ask for the keys before the X server had mapped and focused it; the request
// was dropped, and a name typed right after "save as..." was lost, as it was again after "save
// as..." while the window was open.
TEST_F (HostEditorInput, TheDesktopSaveCurveWindowTakesTheKeysWhenItOpensAndOnEverySaveAs)
{
    const auto config = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}));
    const auto marker = config.getChildFile ("halvex/forceWindows1.txt");
    const auto curves = config.getChildFile ("Halvex/Ombrel/curves");
    ASSERT_TRUE (marker.getParentDirectory().createDirectory());
    ASSERT_TRUE (marker.create());

    // The other tests of this process keep the embedded window.
    const struct RemoveMarker { juce::File file; ~RemoveMarker() { file.deleteFile(); } } removeMarker { marker };
    curves.deleteRecursively();

    ASSERT_NO_FATAL_FAILURE (openVst3Editor());
    auto& window = *vst3Window;

    // The window once shown; the keys on a window of the plug-in's other than the editor's.
    const auto curveWindow = juce::Rectangle<int> (450, 300).withCentre ({ 320, 350 });
    const auto saveAs = [&window, curveWindow] (bool windowOpen)
    {
        clickShowing (window, densityCurveButton, around (saveCurveItem));

        if (windowOpen)
        {
            // The menu hands its item over once it has closed; the window then settles.
            const auto withMenu = settledArea (*window.editor, around (saveCurveItem));
            click (window, saveCurveItem);
            ASSERT_TRUE (waitForChange (*window.editor, around (saveCurveItem), withMenu)) << "the menu closes";
            ASSERT_TRUE (settledArea (*window.editor, curveWindow).isValid()) << "the save window settles";
        }
        else
        {
            clickShowing (window, saveCurveItem, curveWindow);
        }

        ASSERT_TRUE (waitUntil ([&window] { return keyboardFocusIsOutside (*window.editor); }))
            << "the save window takes the keyboard";
    };

    const auto curveFiles = [&curves]
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (curves, false, "*"))
            names.add (entry.getFile().getFileName());

        return names.joinIntoString (", ");
    };

    saveAs (false);
    type ("Low");

    // The keys left for the author field, then for the editor: "save as..." brings them back.
    click (window, curveWindowAuthorField);
    type ("Ann");
    saveAs (true);
    type ("Pad");

    click (window, curveWindowBank);
    click (window, curveWindowSaveButton);
    ASSERT_TRUE (waitUntil ([&] { return curveFiles() == "LowPad.curv"; })) << curveFiles();

    // Shown again with the name kept: Return asks whether to replace the file, and the keys are
    // on that page's own button ("cancel"), from which Tab reaches "replace".
    const auto saved = curves.getChildFile ("LowPad.curv");
    ASSERT_TRUE (saved.replaceWithText ("old"));
    saveAs (false);
    const auto buttons = around (curveWindowSaveButton);
    const auto namePage = settledArea (*window.editor, buttons);
    type ({}, { "Return" });
    ASSERT_TRUE (waitForChange (*window.editor, buttons, namePage)) << "the replace page shows";
    type ({}, { "Tab", "Return" });
    EXPECT_TRUE (waitUntil ([&] { return juce::parseXML (saved) != nullptr; })) << "the curve was written over the old file";
    EXPECT_EQ (curveFiles(), "LowPad.curv");
}

//==============================================================================
// VST2 on Linux: the dependency's wrapper put off deleting an editor that the host closed while
// one of its components was modal (a field being edited), and the plug-in's messages stopped
// until the plug-in was unloaded. The editor's window was then freed on the host's thread after
// the plug-in's own message thread had started again, while that thread repainted it: hosts
// crashed, and AddressSanitizer and ThreadSanitizer report it in the first round. After a close
// in any state a program change loads at once.
TEST_F (HostEditorInput, Vst2EditorClosedInEveryStateLoadsProgramChangesThenUnloads)
{
    struct Case
    {
        const char* state;
        int rounds;
        std::function<void (EditorWindow&)> enter;
    };

    const Case cases[] = {
        { "a value box edited", 2, [] (EditorWindow& window)
          {
              openField (window, inVst2 (window, masterDecayValueBox));
              type ("3");
          } },
        { "a preset name edited in the browser", 1, [] (EditorWindow& window)
          {
              clickShowing (window, inVst2 (window, presetName), around (inVst2 (window, browseItem)));
              clickShowing (window, inVst2 (window, browseItem), around (inVst2 (window, browserFirstBank)));
              clickShowing (window, inVst2 (window, browserFirstBank), around (inVst2 (window, browserNameRow0)));
              openField (window, inVst2 (window, browserNameRow0), true);
              type ("Ga");
          } },
        // The wrapper dismisses menus before it looks for a modal component: closed at once.
        { "the presets menu open", 1, [] (EditorWindow& window)
          {
              clickShowing (window, inVst2 (window, presetName), around (inVst2 (window, browseItem)));
          } },
    };

    writePreset ("Alpha");
    writePreset ("Beta");
    ASSERT_NO_FATAL_FAILURE (writeMidiProgram ("Wide", "width=\"80.0\""));

    for (auto& c : cases)
    {
        for (int round = 0; round < c.rounds; ++round)
        {
            SCOPED_TRACE (juce::String (c.state) + ", round " + juce::String (round));
            auto plugin = loadPlugin (PluginFormat::vst2);
            ASSERT_NE (plugin, nullptr);
            plugin->prepareToPlay (48000.0, 512);
            ASSERT_NO_FATAL_FAILURE (enableMidiProgramChanges (*plugin, PluginFormat::vst2));

            {
                EditorWindow window (*plugin);
                ASSERT_NE (window.editor, nullptr);
                ASSERT_NO_FATAL_FAILURE (waitUntilShown (window));
                ASSERT_NO_FATAL_FAILURE (c.enter (window));
            }

            sendProgramChange (*plugin, 0);
            waitForParameter (*plugin, "width", 80.0, 5000);
            plugin.reset();

            // A name being typed is kept or dropped, as when its field loses the keyboard.
            const auto names = presetNames().joinIntoString (", ");
            EXPECT_TRUE (names == "Alpha, Beta" || names == "Beta, Ga") << names;
        }
    }
}

TEST_F (HostEditorInput, Vst2EditorReopenedAfterClosingWhileAValueBoxIsEdited)
{
    auto plugin = loadPlugin (PluginFormat::vst2);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    const auto before = paramValue (*plugin, "masterDecay");

    {
        EditorWindow window (*plugin);
        ASSERT_NE (window.editor, nullptr);
        ASSERT_NO_FATAL_FAILURE (waitUntilShown (window));
        ASSERT_NO_FATAL_FAILURE (openField (window, inVst2 (window, masterDecayValueBox)));
        type ("3");
    }

    {
        EditorWindow window (*plugin);
        ASSERT_NE (window.editor, nullptr);
        ASSERT_NO_FATAL_FAILURE (waitUntilShown (window));

        // What was typed is kept or dropped, as when the field loses the keyboard.
        const auto decay = paramValue (*plugin, "masterDecay");
        EXPECT_TRUE (decay == before || decay == 3.0) << decay;

        // The new editor takes a value, and is closed with its field open once more.
        ASSERT_NO_FATAL_FAILURE (openField (window, inVst2 (window, masterDecayValueBox)));
        type ("4", { "Return" });
        waitForParameter (*plugin, "masterDecay", 4.0);
        ASSERT_NO_FATAL_FAILURE (openField (window, inVst2 (window, masterDecayValueBox)));
    }

    plugin.reset();
}

// Closing the editor while a field is edited left the VST2 wrapper's editor alive and the plug-in's
// own message thread stopped, as though the editor were still open: the plug-in loaded a program
// change only once the editor opened again.
TEST_F (HostEditorInput, Vst2ProgramChangeLoadsAfterTheEditorIsClosedWhileAValueBoxIsEdited)
{
    ASSERT_NO_FATAL_FAILURE (writeMidiProgram ("Wide", "width=\"80.0\""));

    struct Case
    {
        const char* state;
        bool fieldOpen;
    };

    const Case cases[] = { { "closed with no field open", false },
                           { "closed with the value box's field open", true } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.state);
        auto plugin = loadPlugin (PluginFormat::vst2);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, 512);
        ASSERT_NO_FATAL_FAILURE (enableMidiProgramChanges (*plugin, PluginFormat::vst2));
        ASSERT_EQ (paramValue (*plugin, "width"), 0.0);

        {
            EditorWindow window (*plugin);
            ASSERT_NE (window.editor, nullptr);
            ASSERT_NO_FATAL_FAILURE (waitUntilShown (window));

            if (c.fieldOpen)
                ASSERT_NO_FATAL_FAILURE (openField (window, inVst2 (window, masterDecayValueBox)));
        }

        // The program change is loaded on the plug-in's message thread, after the block.
        sendProgramChange (*plugin, 0);
        waitForParameter (*plugin, "width", 80.0, 5000);
    }
}

//==============================================================================
// Several instances of the VST3 in one host share its run loop. JUCE 7.0.5's wrapper forgot that
// loop for all of them when one editor closed: from then on the other editors took no input and
// the plug-in's messages (program changes among them) waited until an editor opened again.
TEST_F (HostEditorInput, Vst3EditorsBesideAClosedOneAnswerClicksAndProgramChanges)
{
    ASSERT_NO_FATAL_FAILURE (writeMidiProgram ("Wide", "width=\"80.0\""));

    for (const int closed : { 0, 1 })
    {
        SCOPED_TRACE ("editor " + juce::String (closed + 1) + " of 2 closed");
        std::unique_ptr<juce::AudioPluginInstance> plugins[2];
        std::unique_ptr<EditorWindow> windows[2];
        ASSERT_NO_FATAL_FAILURE (openTwoVst3Editors (plugins, windows));

        for (auto& plugin : plugins)
            ASSERT_NO_FATAL_FAILURE (enableMidiProgramChanges (*plugin, PluginFormat::vst3));

        windows[closed].reset();

        const int open = 1 - closed;
        auto& plugin = *plugins[open];
        const auto wet = paramValue (plugin, "wet");
        ASSERT_TRUE (movePointerAwayThroughXServer (step));
        click (*windows[open], wetFaderTop);
        EXPECT_TRUE (waitUntil ([&] { return paramValue (plugin, "wet") > wet + 1.0; })) << "the click moves Wet";

        // The program change is loaded on the plug-in's message thread, after the block.
        sendProgramChange (plugin, 0);
        waitForParameter (plugin, "width", 80.0);
    }
}

// The X11 windowing of JUCE 7.0.5 kept one parent position for all embedded windows, so to the
// plug-in its open editors lay on top of each other: after a click in one of them, the pointer
// over another one hovered the first one instead. Drags in the other one must reach it alone.
TEST_F (HostEditorInput, AfterAComboChoiceInOneVst3EditorTheOtherTakesThePointer)
{
    std::unique_ptr<juce::AudioPluginInstance> plugins[2];
    std::unique_ptr<EditorWindow> windows[2];
    ASSERT_NO_FATAL_FAILURE (openTwoVst3Editors (plugins, windows));
    auto& first = *windows[0]->editor;
    auto& second = *windows[1]->editor;

    // "Light" chosen in the first editor's preferences, which stay open.
    clickShowing (*windows[0], preferencesButton, around (currentThemeBox));
    clickShowing (*windows[0], currentThemeBox, around (lightThemeItem));
    ASSERT_TRUE (moveThroughXServer (first.localPointToGlobal (lightThemeItem), step));
    const auto dark = settledArea (first, first.getLocalBounds());
    ASSERT_TRUE (clickThroughXServer (first, lightThemeItem, step, 1, true));
    ASSERT_TRUE (waitForChange (first, first.getLocalBounds(), dark)) << "the first editor turns light";

    // The hand goes over to the second editor's header: its preset arrows show.
    const auto headerArea = juce::Rectangle<int> (0, 0, 640, headerHeight);
    const auto before = settledArea (second, headerArea);
    const auto start = first.localPointToGlobal (lightThemeItem), end = second.localPointToGlobal (headerHover);

    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE (moveThroughXServer (start + (end - start) * i / 8, step));

    EXPECT_TRUE (waitForChange (second, headerArea, before)) << "the second editor's header answers the hover";

    // Drags there move the second editor's fader and resize the second editor only.
    const auto firstWet = paramValue (*plugins[0], "wet"), secondWet = paramValue (*plugins[1], "wet");
    ASSERT_TRUE (dragThroughXServer (second, wetFaderTop + juce::Point<int> (0, 60), wetFaderTop, step));
    EXPECT_TRUE (waitUntil ([&] { return paramValue (*plugins[1], "wet") > secondWet + 1.0; })) << "the drag moves the second Wet";
    EXPECT_EQ (paramValue (*plugins[0], "wet"), firstWet);

    ASSERT_TRUE (dragThroughXServer (second, cornerGrip, cornerGrip - juce::Point<int> (100, 60), step));
    EXPECT_TRUE (waitUntil ([&] { return second.getWidth() < 600; })) << "the grip shrinks the second editor";
    EXPECT_EQ (first.getWidth(), 640);
}

//==============================================================================
// JUCE 7.0.5 handed the keyboard, when an editor's window got it back, to the component that had it
// when the window lost it, even when a component had taken it since. Under a window manager each
// click sends the X focus to the host's window and back, and once a component held the keyboard at
// such a loss (the first button, after a click on the corner grip) the value box opened by a quick
// click had its keys taken away: its text showed selected and no key reached it.
TEST_F (HostEditorInput, UnderAWindowManagerAValueTypedAfterAGripResizeReachesTheParameter)
{
    if (! ScopedWindowManager::isAvailable())
        GTEST_SKIP() << "needs openbox as the window manager (Debian: openbox)";

    ScopedWindowManager windowManager;
    ASSERT_TRUE (windowManager.isRunning()) << "openbox manages the windows";

   #if defined (__SANITIZE_THREAD__)
    // When a VST2 plug-in resizes its own editor, the test host's JUCE (its VST2 hosting, not the
    // plug-in) takes its dispatch lock and its editor lock in the order opposite to the one of
    // opening the editor, all on the message thread: ThreadSanitizer reports that as a possible
    // deadlock of the test host. The VST2 runs in the other builds.
    const PluginFormat formats[] = { PluginFormat::vst3 };
   #else
    const PluginFormat formats[] = { PluginFormat::vst3, PluginFormat::vst2 };
   #endif

    for (const auto format : formats)
    {
        SCOPED_TRACE (formatName (format));

        // The editor opens at the default size, for which the points are: a resize by the grip
        // (here or in a test before) stores the size it leaves as the default.
        const auto settings = bank().getParentDirectory().getSiblingFile ("Ombrel.settings");
        ASSERT_TRUE (! settings.exists() || settings.deleteFile());

        auto plugin = loadPlugin (format);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, 512);

        EditorWindow window (*plugin);
        ASSERT_NE (window.editor, nullptr);
        ASSERT_EQ (window.editor->getWidth(), 640);
        ASSERT_NO_FATAL_FAILURE (waitUntilShown (window));

        const auto at = [&window, format] (juce::Point<int> where)
        {
            return format == PluginFormat::vst2 ? inVst2 (window, where) : where;
        };

        // As a user does: a double click on the value box, ctrl+a, the value, Return.
        const auto typeValue = [&] (const juce::String& value)
        {
            ASSERT_NO_FATAL_FAILURE (openField (window, at (masterDecayValueBox), true));
            type ({}, { "ctrl+a" });
            type (value, { "Return" });
            waitForParameter (*plugin, "masterDecay", value.getDoubleValue());
        };

        {
            SCOPED_TRACE ("typing before the resize");
            ASSERT_NO_FATAL_FAILURE (typeValue ("2.5"));
            ASSERT_FALSE (HasFailure());
        }

        // Out and back in by the grip, to about the size the points above are for (the editor
        // keeps its aspect ratio, which rounds).
        const auto size = [&window] { return juce::Point<int> (window.editor->getWidth(), window.editor->getHeight()); };
        const auto startSize = size();
        const auto grip = [&] { return at (cornerGrip + size() - startSize); };
        ASSERT_TRUE (dragThroughXServer (*window.editor, grip(), grip() + juce::Point<int> (200, 150), [] { pump (15); }));
        ASSERT_TRUE (waitUntil ([&] { return size().x > startSize.x + 100; })) << "the grip enlarges the editor";
        ASSERT_TRUE (dragThroughXServer (*window.editor, grip(), grip() - (size() - startSize), [] { pump (15); }));
        ASSERT_TRUE (waitUntil ([&] { return size().getDistanceFrom (startSize) <= 2.0f; })) << "the grip brings it back";
        ASSERT_TRUE (movePointerAwayThroughXServer (step));
        ASSERT_TRUE (settledArea (*window.editor, window.editor->getLocalBounds()).isValid()) << "the editor settles";

        SCOPED_TRACE ("typing after the resize");
        typeValue ("3.5");
    }
}
