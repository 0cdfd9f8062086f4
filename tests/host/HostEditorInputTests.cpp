#include "HostEditorLayout.h"
#include "HostEditorWindow.h"
#include "HostPictures.h"
#include "HostTestSupport.h"
#include "HostXDisplay.h"

#include "support/TestEnvironment.h"

using namespace ombrel::test;
using namespace ombrel::test::editorPoints;

// Typing into the built VST3's editor as a user does: clicks and keys through the X server. They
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

        /** The bank's files and folders. */
        static juce::StringArray bankEntries()
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (bank(), false, "*", juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getFileName());

            names.sort (true);
            return names;
        }

        static void click (EditorWindow& window, juce::Point<int> where, int button = 1, int settleMs = 300)
        {
            // A slow (sanitizer) build takes its time to open a menu or a window.
            ASSERT_TRUE (clickThroughXServer (*window.editor, where, [settleMs] { pump (settleMs); }, button));
            pump (300);
        }

        static void type (const juce::String& text, const juce::StringArray& keys = {})
        {
            ASSERT_TRUE (typeThroughXServer (text, keys, [] { pump (100); }));
            pump (300);
        }
    };
}

TEST_F (HostEditorInput, ANameTypedRightAfterSaveAsLandsInTheNameField)
{
    auto plugin = loadPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    EditorWindow window (*plugin);
    ASSERT_NE (window.editor, nullptr);
    ASSERT_EQ (window.editor->getWidth(), 640);
    pump (500);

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

    auto plugin = loadPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    EditorWindow window (*plugin);
    ASSERT_NE (window.editor, nullptr);
    pump (500);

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
    auto xml = getPluginXml (*next);
    ASSERT_NE (xml, nullptr);
    auto* record = xml->getChildByName ("lastPreset");
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->getStringAttribute ("path"), "Bank/Delta.hxpreset");
}

TEST_F (HostEditorInput, AfterAThemeChangeInThePreferencesTheIconButtonsAnswerAgain)
{
    auto plugin = loadPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    EditorWindow window (*plugin);
    ASSERT_NE (window.editor, nullptr);
    ASSERT_EQ (window.editor->getWidth(), 640);
    pump (500);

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

    auto plugin = loadPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    EditorWindow window (*plugin);
    ASSERT_NE (window.editor, nullptr);
    ASSERT_EQ (window.editor->getWidth(), 640);
    pump (500);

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
