#include "HostEditorWindow.h"
#include "HostTestSupport.h"
#include "HostXDisplay.h"

#include "support/TestEnvironment.h"

#include <vector>

using namespace ombrel::test;

namespace
{
    // Where a user clicks in the editor at its default 640 x 670: the header is 40/460 of the
    // height, the preset name button is centred, 0.4 of the header high at 0.35 of its height,
    // and its menu opens under it (1-pixel border, rows 0.8 of the button, separators half a row):
    // "Save", "Save as...", separator, "Browse...", "Freezer..." (no "Init": the test's banks are empty).
    constexpr int headerHeight = 670 * 40 / 460;
    const int nameTop = juce::roundToInt (0.35 * headerHeight), nameHeight = juce::roundToInt (0.4 * headerHeight);
    const int menuRow = juce::jmax (10, (int) (0.8 * nameHeight)), menuTop = nameTop + nameHeight + 1;
    const juce::Point<int> presetName (320, nameTop + nameHeight / 2);
    const juce::Point<int> saveAsItem (320, menuTop + menuRow + menuRow / 2);
    const juce::Point<int> browseItem (320, menuTop + 2 * menuRow + menuRow / 2 /* separator */ + menuRow / 2);
    // The footer's gear, bottom right; the preferences window opens centred at 0.6 x 0.4 of the
    // editor, its language box on the first row of the page.
    const juce::Point<int> preferencesButton (603, 654);
    const juce::Point<int> languageBox (355, 291);

    double differingShare (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return 1.0;

        int differing = 0, total = 0;

        for (int y = 0; y < a.getHeight(); y += 2)
            for (int x = 0; x < a.getWidth(); x += 2, ++total)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

        return total > 0 ? (double) differing / total : 1.0;
    }

    bool isBlank (const juce::Image& image)
    {
        return ! image.isValid() || differingShare (image, juce::Image (image.getFormat(), image.getWidth(),
                                                                        image.getHeight(), true)) < 0.01;
    }

    /** The editor as the X server shows it once the plug-in has stopped drawing. */
    juce::Image settledPicture (juce::Component& editor)
    {
        juce::Image previous;

        for (int attempt = 0; attempt < 50; ++attempt)
        {
            pump (200);
            auto picture = captureFromXServer (editor);

            if (! isBlank (picture) && differingShare (picture, previous) == 0.0)
                return picture;

            previous = picture;
        }

        return previous;
    }
}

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
            // waits until this one shows.
            const auto before = settledPicture (*window.editor);
            ASSERT_TRUE (clickThroughXServer (*window.editor, click, [] { pump (300); }));

            for (int attempt = 0; attempt < 50 && differingShare (captureFromXServer (*window.editor), before) < 0.001; ++attempt)
                pump (200);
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
