#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace fendle
{

/** Applies a gain to every channel of a buffer, moving linearly from the previous block's gain
    to the new target so that gain changes never click. */
class GainRamp
{
public:
    explicit GainRamp (int rampLengthSamples = 256) noexcept
        : rampLength (rampLengthSamples > 0 ? rampLengthSamples : 1)
    {
    }

    /** Applies the ramp to the first numSamples samples of every channel; a buffer flagged as
        cleared is left untouched. Returns true when the target has been reached with this block. */
    bool applyTo (juce::AudioBuffer<float>& buffer, int numSamples, float targetGain) noexcept;

    float getCurrentGain() const noexcept   { return currentGain; }
    int getRampLength() const noexcept      { return rampLength; }

private:
    int rampLength;
    float currentGain = 1.0f;
};

} // namespace fendle
