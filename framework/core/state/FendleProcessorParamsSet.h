/*
 * Declares the preset-state part that works on a processor's own parameter objects. It listens to
 * the processor for parameter changes. It can consult a frozen manager so that frozen parameters
 * keep their values on load.
 */
#pragma once

#include "framework/core/state/FendlePresetStateManager.h"

namespace fendle
{

class FrozenPresetStateManager;

/** The same element over the dependency's own parameter objects of a processor. */
class ProcessorParamsSet : public PresetStateManager,
                           public juce::AudioProcessorListener
{
public:
    ProcessorParamsSet (const juce::String& name, juce::AudioProcessor& processor,
                        juce::AudioProcessorValueTreeState* valueTreeState);
    ~ProcessorParamsSet() override;

    // Not owned. Null means that no parameter counts as frozen.
    void setFrozenManager (FrozenPresetStateManager* manager) noexcept { frozenManager = manager; }

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override;
    // Changes to the processor as a whole do not mark the state as changed.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

private:
    juce::AudioProcessor& processor;
    // May be null, in which case loadState does nothing.
    juce::AudioProcessorValueTreeState* valueTreeState;
    FrozenPresetStateManager* frozenManager = nullptr;
};

} // namespace fendle
