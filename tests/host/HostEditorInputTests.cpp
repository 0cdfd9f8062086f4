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
            pump (500);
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
            pump (500);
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

        static void click (EditorWindow& window, juce::Point<int> where, int button = 1, int settleMs = 300,
                           int afterMs = 300)
        {
            // A slow (sanitizer) build takes its time to open a menu or a window.
            ASSERT_TRUE (clickThroughXServer (*window.editor, where, [settleMs] { pump (settleMs); }, button));
            pump (afterMs);
        }

        /** A point of the VST2 editor, in the host's editor component: JUCE's VST2 host on Linux
            may leave the plug-in's window over its own window's title bar. */
        static juce::Point<int> inVst2 (EditorWindow& window, juce::Point<int> where)
        {
            const auto origin = findEmbeddedWindow (*window.editor);
            EXPECT_TRUE (origin.has_value());
            return where + origin.value_or (juce::Point<int>());
        }

        static void type (const juce::String& text, const juce::StringArray& keys = {}, int afterMs = 300)
        {
            ASSERT_TRUE (typeThroughXServer (text, keys, [] { pump (100); }));
            pump (afterMs);
        }

        /** A field of the VST2 editor: it opens and takes keys without a menu or a window to wait for. */
        static void clickVst2Field (EditorWindow& window, juce::Point<int> where)
        {
            click (window, inVst2 (window, where), 1, 50, 100);
        }
    };
}

TEST_F (HostEditorInput, ANameTypedRightAfterSaveAsLandsInTheNameField)
{
    ASSERT_NO_FATAL_FAILURE (openVst3Editor());
    auto& window = *vst3Window;

    click (window, presetName);
    click (window, saveAsItem);
    type ("Typed");

    // Saved into the bank: the file carries the name that was typed.
    click (window, saveWindowFirstBank);
    click (window, saveWindowSaveButton);
    EXPECT_EQ (presetNames().joinIntoString (", "), "Typed");
}

TEST_F (HostEditorInput, APresetIsRenamedByDoubleClickAndByTheMenusRename)
{
    // Alpha is the default preset.
    writeDefaultPreset (writePreset ("Alpha"));
    writePreset ("Beta");

    ASSERT_NO_FATAL_FAILURE (openVst3Editor());
    auto& window = *vst3Window;

    click (window, presetName);
    click (window, browseItem);
    click (window, browserFirstBank);

    // A double click edits the first name in place; the typed name replaces it.
    ASSERT_TRUE (doubleClickThroughXServer (*window.editor, browserNameRow0, [] { pump (300); }));
    type ("Gamma", { "Return" });
    EXPECT_EQ (presetNames().joinIntoString (", "), "Beta, Gamma");

    // The list now reads Beta, Gamma. A quick right click on the second row opens the menu at the
    // pointer, its first item "Rename" under it (a button held longer picks that item on
    // release); a click on that item, then the name.
    click (window, browserNameRow1, 3, 30);
    click (window, browserNameRow1 + juce::Point<int> (20, 8));
    type ("Delta", { "Return" });
    EXPECT_EQ (presetNames().joinIntoString (", "), "Beta, Delta");

    // The default followed both renames: a new instance starts with it.
    auto next = loadPlugin (PluginFormat::vst3);
    ASSERT_NE (next, nullptr);
    EXPECT_EQ (lastPresetAttribute (*next, "path"), "Bank/Delta.hxpreset");
}

TEST_F (HostEditorInput, AfterAThemeChangeInThePreferencesTheIconButtonsAnswerAgain)
{
    ASSERT_NO_FATAL_FAILURE (openVst3Editor());
    auto& window = *vst3Window;

    // Whether a click here changes what the X server shows in that part of the editor.
    const auto clickChanges = [&window] (juce::Point<int> where, juce::Rectangle<int> area)
    {
        const auto before = settledPicture (*window.editor).getClippedImage (area);
        click (window, where);
        return differingShare (before, settledPicture (*window.editor).getClippedImage (area)) > 0.05;
    };

    // Light from the preferences, closed with the cross: the theme change rebuilt the icon
    // buttons while the window had the header and the footer disabled.
    click (window, preferencesButton);
    click (window, currentThemeBox);
    ASSERT_TRUE (clickChanges (lightThemeItem, window.editor->getLocalBounds())) << "the editor turns light";
    click (window, preferencesCloseButton);

    EXPECT_TRUE (clickChanges (stateBButton, stateButtonsArea)) << "B switches the slot";
    EXPECT_TRUE (clickChanges (midiButton, footerButtonsArea)) << "the MIDI icon switches MIDI";
    EXPECT_TRUE (clickChanges (preferencesButton, preferencesWindowArea)) << "the gear opens the preferences again";
    click (window, preferencesCloseButton);
    EXPECT_TRUE (clickChanges (freezeButton, preferencesWindowArea)) << "the snowflake opens the freezer";
}

TEST_F (HostEditorInput, KeysOnTheReplacePageAnswerItAndCreateNothing)
{
    const auto existing = writePreset ("Alpha");
    const auto original = existing.loadFileAsString();

    ASSERT_NO_FATAL_FAILURE (openVst3Editor());
    auto& window = *vst3Window;

    // "Save as...", the bank, the name of the preset already in it, Return: the replace page.
    click (window, presetName);
    click (window, saveAsItem);
    click (window, saveWindowFirstBank);
    click (window, saveWindowNameField);
    type ("Alpha", { "Return" });

    // Answered as a question: "y" and Return land on "cancel", and nothing is made or written.
    type ("y", { "Return" });
    EXPECT_EQ (bankEntries().joinIntoString (", "), "Alpha.hxpreset");
    EXPECT_EQ (existing.loadFileAsString(), original);

    // Back in the name field: Return asks again, Tab reaches "replace", Return overwrites.
    type ({}, { "Return", "Tab", "Return" });
    EXPECT_EQ (bankEntries().joinIntoString (", "), "Alpha.hxpreset");
    EXPECT_NE (existing.loadFileAsString(), original);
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
    const auto saveAs = [&window]
    {
        click (window, densityCurveButton, 1, 150, 150);
        click (window, saveCurveItem, 1, 150, 150);
    };

    const auto curveFiles = [&curves]
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (curves, false, "*"))
            names.add (entry.getFile().getFileName());

        return names.joinIntoString (", ");
    };

    saveAs();
    type ("Low");

    // The keys left for the author field, then for the editor: "save as..." brings them back.
    click (window, curveWindowAuthorField, 1, 50, 100);
    type ("Ann");
    saveAs();
    type ("Pad");

    click (window, curveWindowBank, 1, 50, 100);
    click (window, curveWindowSaveButton, 1, 50, 100);
    ASSERT_EQ (curveFiles(), "LowPad.curv");

    // Shown again with the name kept: Return asks whether to replace the file, and the keys are
    // on that page's own button ("cancel"), from which Tab reaches "replace".
    const auto saved = curves.getChildFile ("LowPad.curv");
    ASSERT_TRUE (saved.replaceWithText ("old"));
    saveAs();
    type ({}, { "Return", "Tab", "Return" });
    EXPECT_EQ (curveFiles(), "LowPad.curv");
    EXPECT_NE (juce::parseXML (saved), nullptr) << "the curve was written over the old file";
}

//==============================================================================
// VST2 on Linux: the dependency's wrapper puts off deleting an editor that the host closes while
// one of its components is modal (a field being edited) until the plug-in is unloaded. The
// editor's window was then freed on the host's thread after the plug-in's own message thread had
// started again, while that thread repainted it: hosts crashed, and AddressSanitizer and
// ThreadSanitizer report it in the first round.
TEST_F (HostEditorInput, Vst2EditorClosedInEveryStateThenUnloaded)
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
              clickVst2Field (window, masterDecayValueBox);
              type ("3", {}, 100);
          } },
        { "a preset name edited in the browser", 1, [] (EditorWindow& window)
          {
              click (window, inVst2 (window, presetName), 1, 100);
              click (window, inVst2 (window, browseItem), 1, 100);
              click (window, inVst2 (window, browserFirstBank), 1, 100);
              ASSERT_TRUE (doubleClickThroughXServer (*window.editor, inVst2 (window, browserNameRow0), [] { pump (100); }));
              type ("Ga", {}, 100);
          } },
        // The wrapper dismisses menus before it looks for a modal component: closed at once.
        { "the presets menu open", 1, [] (EditorWindow& window)
          {
              click (window, inVst2 (window, presetName), 1, 100);
          } },
    };

    writePreset ("Alpha");
    writePreset ("Beta");

    for (auto& c : cases)
    {
        for (int round = 0; round < c.rounds; ++round)
        {
            SCOPED_TRACE (juce::String (c.state) + ", round " + juce::String (round));
            auto plugin = loadPlugin (PluginFormat::vst2);
            ASSERT_NE (plugin, nullptr);
            plugin->prepareToPlay (48000.0, 512);

            {
                EditorWindow window (*plugin);
                ASSERT_NE (window.editor, nullptr);
                pump (200);
                c.enter (window);
            }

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
        pump (200);
        clickVst2Field (window, masterDecayValueBox);
        type ("3", {}, 100);
    }

    {
        EditorWindow window (*plugin);
        ASSERT_NE (window.editor, nullptr);
        pump (200);

        // What was typed is kept or dropped, as when the field loses the keyboard.
        const auto decay = paramValue (*plugin, "masterDecay");
        EXPECT_TRUE (decay == before || decay == 3.0) << decay;

        // The new editor takes a value, and is closed with its field open once more.
        clickVst2Field (window, masterDecayValueBox);
        type ("4", { "Return" }, 100);
        EXPECT_NEAR (paramValue (*plugin, "masterDecay"), 4.0, 1.0e-6);
        clickVst2Field (window, masterDecayValueBox);
    }

    plugin.reset();
}

//==============================================================================
// Several instances of the VST3 in one host share its run loop. JUCE 7.0.5's wrapper forgot that
// loop for all of them when one editor closed: from then on the other editors took no input and
// the plug-in's messages (program changes among them) waited until an editor opened again.
TEST_F (HostEditorInput, Vst3EditorsBesideAClosedOneAnswerClicksAndProgramChanges)
{
    const auto programs = bank().getSiblingFile ("MIDI Programs");
    ASSERT_TRUE (programs.createDirectory());
    ASSERT_TRUE (programs.getChildFile ("Wide.hxpreset")
                     .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<Ombrel company=\"Halvex\" version=\"1.2.1\"><PARAMS width=\"80.0\"/></Ombrel>\n"));

    for (const int closed : { 0, 1 })
    {
        SCOPED_TRACE ("editor " + juce::String (closed + 1) + " of 2 closed");
        std::unique_ptr<juce::AudioPluginInstance> plugins[2];
        std::unique_ptr<EditorWindow> windows[2];
        ASSERT_NO_FATAL_FAILURE (openTwoVst3Editors (plugins, windows));

        for (auto& plugin : plugins)
        {
            auto xml = getPluginXml (*plugin);
            ASSERT_NE (xml, nullptr);
            xml->setAttribute ("isMidiEnabled", 1);
            xml->setAttribute ("isMidiProgramChangeEnabled", 1);
            ASSERT_TRUE (setPluginXml (*plugin, PluginFormat::vst3, *xml));
        }

        windows[closed].reset();
        pump (200);

        const int open = 1 - closed;
        auto& plugin = *plugins[open];
        const auto wet = paramValue (plugin, "wet");
        click (*windows[open], wetFaderTop);
        EXPECT_GT (paramValue (plugin, "wet"), wet + 1.0) << "the click moves Wet";

        // The program change is loaded on the plug-in's message thread, after the block.
        const int widthIndex = findParameter (plugin, "Width");
        ASSERT_GE (widthIndex, 0);
        auto* width = plugin.getParameters()[widthIndex];
        const auto before = width->getValue();
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::programChange (1, 0), 0);
        plugin.processBlock (buffer, midi);

        for (int i = 0; i < 100 && width->getValue() == before; ++i)
            pump (20);

        EXPECT_NEAR (paramValue (plugin, "width"), 80.0, 1e-6) << "the program change is loaded";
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
    click (*windows[0], preferencesButton);
    click (*windows[0], currentThemeBox);
    click (*windows[0], lightThemeItem);

    // The hand goes over to the second editor's header: its preset arrows show.
    const auto headerArea = juce::Rectangle<int> (0, 0, 640, headerHeight);
    const auto before = settledPicture (second).getClippedImage (headerArea);
    const auto start = first.localPointToGlobal (lightThemeItem), end = second.localPointToGlobal (headerHover);

    for (int step = 1; step <= 8; ++step)
        ASSERT_TRUE (moveThroughXServer (start + (end - start) * step / 8, [] { pump (50); }));

    EXPECT_GT (differingShare (before, settledPicture (second).getClippedImage (headerArea)), 0.0)
        << "the second editor's header answers the hover";

    // Drags there move the second editor's fader and resize the second editor only.
    const auto firstWet = paramValue (*plugins[0], "wet"), secondWet = paramValue (*plugins[1], "wet");
    ASSERT_TRUE (dragThroughXServer (second, wetFaderTop + juce::Point<int> (0, 60), wetFaderTop, [] { pump (50); }));
    pump (300);
    EXPECT_EQ (paramValue (*plugins[0], "wet"), firstWet);
    EXPECT_GT (paramValue (*plugins[1], "wet"), secondWet + 1.0);

    ASSERT_TRUE (dragThroughXServer (second, cornerGrip, cornerGrip - juce::Point<int> (100, 60), [] { pump (50); }));
    pump (300);
    EXPECT_EQ (first.getWidth(), 640);
    EXPECT_LT (second.getWidth(), 600);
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
        pump (200);

        const auto at = [&window, format] (juce::Point<int> where)
        {
            return format == PluginFormat::vst2 ? inVst2 (window, where) : where;
        };

        // As a user does: a double click on the value box, ctrl+a, the value, Return.
        const auto typeValue = [&] (const juce::String& value)
        {
            const auto settle = [] { pump (30); };
            ASSERT_TRUE (doubleClickThroughXServer (*window.editor, at (masterDecayValueBox), settle));
            ASSERT_TRUE (typeThroughXServer ({}, { "ctrl+a" }, settle));
            ASSERT_TRUE (typeThroughXServer (value, { "Return" }, settle));
            pump (100);
        };

        typeValue ("2.5");
        ASSERT_NEAR (paramValue (*plugin, "masterDecay"), 2.5, 1.0e-6) << "typing works before the resize";

        // Out and back in by the grip, to about the size the points above are for (the editor
        // keeps its aspect ratio, which rounds).
        const auto size = [&window] { return juce::Point<int> (window.editor->getWidth(), window.editor->getHeight()); };
        const auto startSize = size();
        const auto grip = [&] { return at (cornerGrip + size() - startSize); };
        ASSERT_TRUE (dragThroughXServer (*window.editor, grip(), grip() + juce::Point<int> (200, 150), [] { pump (15); }));
        pump (200);
        ASSERT_GT (size().x, startSize.x + 100);
        ASSERT_TRUE (dragThroughXServer (*window.editor, grip(), grip() - (size() - startSize), [] { pump (15); }));
        pump (200);
        ASSERT_LE (size().getDistanceFrom (startSize), 2.0f);

        typeValue ("3.5");
        EXPECT_NEAR (paramValue (*plugin, "masterDecay"), 3.5, 1.0e-6) << "typing works after the resize";
    }
}
