#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace fendle
{

class PluginProcessor;

/** The editor base of every product of the framework. */
class PluginEditor : public juce::AudioProcessorEditor
{
public:
    explicit PluginEditor (PluginProcessor& processor);
    ~PluginEditor() override;

    /** The second construction step, run by the processor once the product's editor exists. */
    virtual void initialise();

    PluginProcessor& getPluginProcessor() noexcept { return pluginProcessor; }

private:
    PluginProcessor& pluginProcessor;
};

} // namespace fendle
