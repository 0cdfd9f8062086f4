#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace fendle
{

/** Gives the processor's identified parameters random values, meta parameters first. */
class ParamsRandomizer
{
public:
    explicit ParamsRandomizer (juce::AudioProcessor& processorToRandomize);

    void randomize();
    void randomizeParameter (juce::AudioProcessorParameterWithID* parameter);

    /** The randomisation range (normalised units) for this identifier; 0..1 when none was set. */
    juce::NormalisableRange<float> getRange (const juce::String& id) const;

    void setRange (const juce::String& id, juce::NormalisableRange<float> range) { ranges[id] = range; }
    void excludeParameter (const juce::String& id)                               { excludedIds.addIfNotAlreadyThere (id); }
    juce::Random& getRandom() noexcept                                          { return random; }

private:
    void randomizeWhere (bool meta);

    juce::AudioProcessor* processor;
    juce::Random random;
    juce::StringArray excludedIds;
    std::map<juce::String, juce::NormalisableRange<float>> ranges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamsRandomizer)
};

} // namespace fendle
