/*
 * Shared support for the preset-browser tests. BrowserTest makes factory, designers and user bank
 * folders in a temporary folder, a gain-only test processor and, through make, a PresetFileManager
 * over those folders. It clears the "PARAMS" settings value before and after each test and
 * installs its look-and-feel as the default for its lifetime. Free helpers write preset XML, make
 * paths relative to a root, and pump the message loop until a condition holds.
 */
#pragma once

#include <gtest/gtest.h>

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "support/TestEnvironment.h"
#include "support/TestProcessorFixture.h"
#include "tests/framework/gui/GuiTestSupport.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace fendle::test
{

// The root tag is the plugin name with spaces, underscores, hyphens and colons removed; author and
// description are written only when they are not empty, and a PARAMS child holds the gain.
inline juce::String presetText (double gain, const juce::String& author = {}, const juce::String& description = {})
{
    const auto tag = juce::String (JucePlugin_Name).removeCharacters (" _-:");
    juce::String attributes;

    if (author.isNotEmpty())
        attributes << " author=\"" << author << "\"";

    if (description.isNotEmpty())
        attributes << " description=\"" << description << "\"";

    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + tag + " version=\"1.0\"" + attributes
           + "><PARAMS gain=\"" + juce::String (gain) + "\"/></" + tag + ">\n";
}

/** Real banks in a temporary folder, a manager over them and the framework look-and-feel as the
    process default. */
class BrowserTest : public ombrel::test::TestProcessorFixture
{
protected:
    void SetUp() override
    {
        ombrel::test::TestProcessorFixture::SetUp();
        factory = temp.get().getChildFile ("factory");
        designers = temp.get().getChildFile ("designers");
        user = temp.get().getChildFile ("user");

        for (auto& f : { factory, designers, user })
            f.createDirectory();

        processor = std::make_unique<ombrel::test::TestProcessor> (ombrel::test::TestProcessor::addGainOnly);
        clearSettings();
    }

    // The undo history is cleared and the manager destroyed while the processor still exists,
    // since the manager was built on a reference to it.
    void TearDown() override
    {
        processor->getUndoManager().clearUndoHistory();
        manager.reset();
        clearSettings();
        processor.reset();
        ombrel::test::TestProcessorFixture::TearDown();
    }

    void clearSettings()
    {
        auto& props = processor->getSettingsFile()->getPropertiesFile();
        props.removeValue ("PARAMS");
    }

    // Replaces any earlier manager; the reference stays valid until the next make or TearDown.
    PresetFileManager& make()
    {
        manager = std::make_unique<PresetFileManager> (*processor, &processor->getParams(), factory, designers, user,
                                                       "hxpreset", *processor->getSettingsFile());
        return *manager;
    }

    // Creates the parent folders and writes with "\n" line ends; a failed write fails the test,
    // but the file is still returned.
    juce::File preset (const juce::File& root, const juce::String& relative, double gain = 0.0,
                       const juce::String& author = {}, const juce::String& description = {})
    {
        const auto file = root.getChildFile (relative);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (presetText (gain, author, description), false, false, "\n"));
        return file;
    }

    double gain() { return processor->getParam ("gain")->getValue(); }

    ombrel::test::ScopedTempFolder temp;
    juce::File factory, designers, user;
    std::unique_ptr<ombrel::test::TestProcessor> processor;
    std::unique_ptr<PresetFileManager> manager;
    FendleLookAndFeel lookAndFeel;
    // Declared after lookAndFeel, so it is built after it and destroyed before it.
    ScopedDefaultLookAndFeel defaultLookAndFeel { lookAndFeel };
};

inline juce::StringArray relativePaths (const juce::StringArray& paths, const juce::File& root)
{
    juce::StringArray result;

    for (auto& p : paths)
        result.add (juce::File (p).getRelativePathFrom (root));

    return result;
}

/** Runs the message loop until the condition holds or the time is up. */
template <typename Condition>
bool dispatchUntil (Condition&& condition, int timeoutMs = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    // The condition is checked before any message is dispatched, so one that already holds returns
    // true at once.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        // With true, the call returns false when no message is waiting; the short sleep then keeps
        // the wait from spinning.
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
    }

    return true;
}

} // namespace fendle::test
