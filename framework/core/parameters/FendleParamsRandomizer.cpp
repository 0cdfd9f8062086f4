/*
 * Assigns random values to the processor's parameters that have an identifier, meta parameters in
 * one pass and then the rest, skipping excluded identifiers and mapping each draw through a range
 * set per identifier.
 */
#include "framework/core/parameters/FendleParamsRandomizer.h"

namespace fendle
{

ParamsRandomizer::ParamsRandomizer (juce::AudioProcessor& processorToRandomize)
    : processor (&processorToRandomize)
{
}

juce::NormalisableRange<float> ParamsRandomizer::getRange (const juce::String& id) const
{
    const auto found = ranges.find (id);
    return found != ranges.end() ? found->second : juce::NormalisableRange<float> (0.0f, 1.0f);
}

void ParamsRandomizer::randomizeParameter (juce::AudioProcessorParameterWithID* parameter)
{
    auto r = random.nextFloat();

    // A draw of exactly 1 is moved just below it, so every draw lies in [0, 1).
    if (r == 1.0f)
        r = 0.99999988f;

    // The draw is mapped into this identifier's normalised range before the host is told: with a
    // range of 0.2 to 0.6, a draw of 0.5 gives 0.4.
    parameter->setValueNotifyingHost (getRange (parameter->getParameterID()).convertFrom0to1 (r));
}

void ParamsRandomizer::randomizeWhere (bool meta)
{
    for (auto* parameter : processor->getParameters())
        if (parameter->isMetaParameter() == meta)
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                if (! excludedIds.contains (withId->getParameterID()))
                    randomizeParameter (withId);
}

void ParamsRandomizer::randomize()
{
    // Meta parameters first: they may change the others.
    randomizeWhere (true);
    randomizeWhere (false);
}

} // namespace fendle
