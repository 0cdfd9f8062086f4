/*
 * Renders the editor in the dark and light themes, then the presets browser and the save window,
 * into PNG files in the folder named by the environment variable. Before rendering, it calls the
 * timer callbacks directly so the widgets show the parameters' values.
 */
#include <gtest/gtest.h>

#include "framework/editor/presets/FendleSavePresetWindow.h"
#include "framework/editor/windows/FendlePluginWindowsHolder.h"
#include "product/editor/OmbrelEditor.h"
#include "product/editor/OmbrelMainComponent.h"
#include "product/engine/OmbrelTestProcessor.h"

// Writes the pictures of scripts/screenshots.sh; skipped unless OMBREL_SCREENSHOT_DIR names a folder.
TEST (OmbrelScreenshots, EditorDarkLightBrowserAndSaveWindow)
{
    const auto folderName = juce::SystemStats::getEnvironmentVariable ("OMBREL_SCREENSHOT_DIR", {});

    // A relative path is refused as well as an empty one.
    if (folderName.isEmpty() || ! juce::File::isAbsolutePath (folderName))
        GTEST_SKIP() << "OMBREL_SCREENSHOT_DIR is not set";

    const juce::File folder (folderName);
    folder.createDirectory();

    auto processor = ombrel::test::makeProcessor();
    // The mode count is set before the editor exists, so the pictures show 600 modes.
    processor->getParam ("numModes")->setValue (600.0, 0);
    std::unique_ptr<OmbrelEditor> editor (dynamic_cast<OmbrelEditor*> (processor->createEditor()));
    ASSERT_NE (editor, nullptr);
    editor->setSize (640, 670);
    editor->timerCallback(); // the widgets take the parameters' values, as at the first tick
    editor->getMainComponent().timerCallback();
    editor->getMainComponent().getConstraintsPanel().timerCallback();

    auto save = [&] (juce::Component& c, const juce::String& name)
    {
        auto file = folder.getChildFile (name);
        // The old file is deleted first because a FileOutputStream opened on an existing file
        // appends to it rather than replacing it.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.writeImageToStream (c.createComponentSnapshot (c.getLocalBounds()), out));
    };

    editor->setTheme (true);
    save (*editor, "ombrel-dark.png");
    editor->setTheme (false);
    save (*editor, "ombrel-light.png");
    // Returns to dark so the window pictures use the dark theme.
    editor->setTheme (true);

    auto* holder = editor->getWindowsHolder();
    ASSERT_NE (holder, nullptr);
    holder->showPresetsBrowserWindow();
    // A window that was not created is skipped rather than failing the run.
    if (holder->presetsBrowserWindow != nullptr)
        save (*holder->presetsBrowserWindow, "ombrel-presets-browser.png");

    holder->showSavePresetWindow();
    if (holder->savePresetWindow != nullptr)
        save (*holder->savePresetWindow, "ombrel-save-window.png");
}
