#pragma once

#include <gtest/gtest.h>

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "support/TestEnvironment.h"
#include "tests/framework/gui/GuiTestSupport.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace juce
{
    // The dependency's own step of its message loop (Linux).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace fendle::test
{

class BrowserTestProcessor : public PluginProcessor
{
public:
    BrowserTestProcessor()
    {
        new ParamFloat ("gain", "Gain", &getParams(), 0.0, -60.0, 12.0, 0.1, "dB");
    }

    ~BrowserTestProcessor() override { getUndoManager().clearUndoHistory(); }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    void processAudioBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    int getProductConstant() override { return 0; }
    PluginEditor* createPluginEditor() override { return nullptr; }
    void parameterChanged (Param*, double, double, int) override {}
};

inline juce::String presetText (double gain, const juce::String& author = {}, const juce::String& description = {})
{
    juce::String attributes;

    if (author.isNotEmpty())
        attributes << " author=\"" << author << "\"";

    if (description.isNotEmpty())
        attributes << " description=\"" << description << "\"";

    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Ombrel company=\"Halvex\" version=\"1.2.1\"" + attributes
           + "><PARAMS gain=\"" + juce::String (gain) + "\"/></Ombrel>\n";
}

/** Real banks in a temporary folder, a manager over them and the framework look-and-feel as the
    process default. */
class BrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        factory = temp.get().getChildFile ("factory");
        designers = temp.get().getChildFile ("designers");
        user = temp.get().getChildFile ("user");

        for (auto& f : { factory, designers, user })
            f.createDirectory();

        processor = std::make_unique<BrowserTestProcessor>();
        clearSettings();
    }

    void TearDown() override
    {
        processor->getUndoManager().clearUndoHistory();
        manager.reset();
        clearSettings();
        processor.reset();
    }

    void clearSettings()
    {
        auto& props = processor->getSettingsFile()->getPropertiesFile();
        props.removeValue ("PARAMS");
    }

    PresetFileManager& make()
    {
        manager = std::make_unique<PresetFileManager> (*processor, &processor->getParams(), factory, designers, user,
                                                       "hxpreset", *processor->getSettingsFile());
        return *manager;
    }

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
    std::unique_ptr<BrowserTestProcessor> processor;
    std::unique_ptr<PresetFileManager> manager;
    FendleLookAndFeel lookAndFeel;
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

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
    }

    return true;
}

} // namespace fendle::test
