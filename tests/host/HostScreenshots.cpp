#include "HostEditorLayout.h"
#include "HostEditorWindow.h"
#include "HostPictures.h"
#include "HostTestSupport.h"
#include "HostXDisplay.h"

#include "support/TestEnvironment.h"

#include <vector>

using namespace ombrel::test;
using namespace ombrel::test::editorPoints;

// Writes the pictures of scripts/screenshots.sh from the built VST3 as a host shows it, and checks
// them: the theme switch from dark to light and back, the browser and the save window opened with
// the mouse, and the preferences window with its language list open. Skipped unless OMBREL_SCREENSHOT_DIR names a folder: it moves the X pointer, so CTest
// runs it on an X server of its own.
TEST (HostScreenshots, EditorDarkLightBrowserSaveWindowAndLanguageList)
{
    const auto folderName = juce::SystemStats::getEnvironmentVariable ("OMBREL_SCREENSHOT_DIR", {});

    if (folderName.isEmpty() || ! juce::File::isAbsolutePath (folderName))
        GTEST_SKIP() << "OMBREL_SCREENSHOT_DIR is not set";

    if (! isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    const juce::File folder (folderName);
    ASSERT_TRUE (folder.createDirectory());

    auto plugin = loadPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    struct Shot
    {
        const char* theme; // the instance preference: "0" dark, "1" light
        std::vector<juce::Point<int>> clicks;
        const char* fileName;
    };

    const Shot shots[] = { { "0", {}, "ombrel-dark.png" },
                           { "1", {}, "ombrel-light.png" },
                           { "0", { presetName, browseItem }, "ombrel-presets-browser.png" },
                           { "0", { presetName, saveAsItem }, "ombrel-save-window.png" },
                           { "0", { preferencesButton, languageBox }, "ombrel-preferences-language.png" } };
    std::vector<juce::Image> pictures;

    for (auto& shot : shots)
    {
        SCOPED_TRACE (shot.fileName);

        // A host restores its session's state before it opens the editor; the editor takes its
        // theme from it.
        auto xml = getPluginXml (*plugin);
        ASSERT_NE (xml, nullptr);
        auto* params = xml->getChildByName ("PARAMS");
        auto* prefs = xml->getChildByName ("INSTANCEPREFS");
        ASSERT_TRUE (params != nullptr && prefs != nullptr);
        params->setAttribute ("numModes", 600.0);
        prefs->setAttribute ("theme", shot.theme);
        ASSERT_TRUE (setPluginXml (*plugin, PluginFormat::vst3, *xml));
        processBlocks (*plugin, 1, 512);

        EditorWindow window (*plugin);
        ASSERT_NE (window.editor, nullptr);
        ASSERT_EQ (window.editor->getWidth(), 640);
        ASSERT_NEAR (window.editor->getHeight(), 670, 1);

        for (auto click : shot.clicks)
        {
            // A slow (sanitizer) build takes its time to open a menu or a window: the next click
            // waits until this one shows. The pointer is away before and after the click, so that
            // its hover does not count.
            const auto area = window.editor->getLocalBounds();
            ASSERT_TRUE (movePointerAwayThroughXServer ([] { pump (30); }));
            const auto before = settledPicture (*window.editor);
            ASSERT_TRUE (clickThroughXServer (*window.editor, click, [] { pump (30); }));
            ASSERT_TRUE (waitForChange (*window.editor, area, before)) << "the click at " << click.toString() << " shows";
        }

        pictures.push_back (settledPicture (*window.editor));
        ASSERT_FALSE (isBlank (pictures.back()));

        auto file = folder.getChildFile (shot.fileName);
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (pictures.back(), out));
    }

    // Light differs from dark nearly everywhere, and the editor comes back dark (its header, which
    // no window covers, as before); each window covers a good part of the editor.
    const auto header = [] (const juce::Image& picture) { return picture.getClippedImage ({ 0, 0, 640, 50 }); };
    EXPECT_GT (differingShare (pictures[0], pictures[1]), 0.5);
    EXPECT_GT (differingShare (header (pictures[0]), header (pictures[1])), 0.5);
    EXPECT_LT (differingShare (header (pictures[0]), header (pictures[2])), 0.02);
    EXPECT_LT (differingShare (header (pictures[0]), header (pictures[3])), 0.02);
    EXPECT_GT (differingShare (pictures[0], pictures[2]), 0.15);
    EXPECT_GT (differingShare (pictures[0], pictures[3]), 0.15);
    EXPECT_GT (differingShare (pictures[2], pictures[3]), 0.05);
    EXPECT_GT (differingShare (pictures[0], pictures[4]), 0.15);
    EXPECT_GT (differingShare (pictures[2], pictures[4]), 0.05);
}
