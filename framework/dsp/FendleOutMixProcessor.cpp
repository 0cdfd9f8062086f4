/*
 * Listens to the output gain and mix parameters, and turns each change into atomics that the audio
 * thread reads.
 */
#include "framework/dsp/FendleOutMixProcessor.h"

#include <cmath>

namespace fendle
{

OutMixProcessor::OutMixProcessor (double minimumDbIn, Param& outputGainDb, Param& mix)
    : minimumDb (minimumDbIn), outputGainParam (outputGainDb), mixParam (mix)
{
    outputGainParam.addListener (this);
    mixParam.addListener (this);
}

OutMixProcessor::~OutMixProcessor()
{
    mixParam.removeListener (this);
    outputGainParam.removeListener (this);
}

void OutMixProcessor::paramValueChanged (Param* param, double value, double normalised, int)
{
    if (param == &outputGainParam)
    {
        // The dB value becomes linear as 10^(dB/20), so -6 dB gives about 0.501. Values at or
        // below minimumDb become 0.
        outputGain.store (value > minimumDb ? std::pow (10.0, value * 0.05) : 0.0, std::memory_order_relaxed);
    }
    else if (param == &mixParam)
    {
        // This is an equal-power mix with wet² + dry² = 1, so n = 0.5 gives about 0.707 for both.
        const double n = juce::jlimit (0.0, 1.0, normalised);
        wetMix.store ((float) std::sqrt (n), std::memory_order_relaxed);
        dryMix.store ((float) std::sqrt (1.0 - n), std::memory_order_relaxed);
    }
}

} // namespace fendle
