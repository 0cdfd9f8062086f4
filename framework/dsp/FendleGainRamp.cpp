/*
 * Scales every channel of a buffer by a gain that moves linearly from the stored gain to a target
 * over rampLength samples. A block shorter than the ramp covers only its share of the ramp and
 * stores the gain it reached for the next block.
 */
#include "framework/dsp/FendleGainRamp.h"

#include <cmath>

namespace fendle
{

namespace
{
    // A unity gain or an empty range is skipped, and a zero gain clears the samples instead of
    // multiplying them.
    void applyConstant (float* s, int n, float gain) noexcept
    {
        if (n <= 0 || gain == 1.0f)
            return;

        if (gain == 0.0f)
            juce::FloatVectorOperations::clear (s, n);
        else
            juce::FloatVectorOperations::multiply (s, gain, n);
    }

    void applyLine (float* s, int n, float start, float increment) noexcept
    {
        float gain = start;

        for (int j = 0; j < n; ++j)
        {
            s[j] *= gain;
            gain += increment;
        }
    }
}

bool GainRamp::applyTo (juce::AudioBuffer<float>& buffer, int n, float target) noexcept
{
    n = juce::jmin (n, buffer.getNumSamples());
    const float g = currentGain;
    const int L = rampLength;
    // A buffer flagged clear holds silence already; asking for a write pointer would drop the flag.
    const bool skipChannels = buffer.hasBeenCleared();

    if (n < L)
    {
        // This is the gain the full ramp reaches after n samples: g = 0, target = 1, L = 256 and n
        // = 64 give b = 0.25, stepped by 1/256 per sample.
        const float b = ((float) juce::jmax (n, 0) / (float) L) * (target - g) + g;

        if (! skipChannels && n > 0)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            {
                float* s = buffer.getWritePointer (ch);

                if (b != g)
                    applyLine (s, n, g, (b - g) / (float) n);
                else
                    applyConstant (s, n, g);
            }
        }

        // The test uses the starting gain: while it differs from the target, b is kept so the next
        // block continues the ramp.
        if (std::abs (g - target) > 1.0e-5f)
        {
            currentGain = b;
            return false;
        }

        currentGain = target;
        return true;
    }

    if (! skipChannels)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            float* s = buffer.getWritePointer (ch);

            if (target != g)
                applyLine (s, L, g, (target - g) / (float) L);
            else
                applyConstant (s, L, g);

            // After the L-sample ramp, the rest of the block holds the target.
            applyConstant (s + L, n - L, target);
        }
    }

    currentGain = target;
    return true;
}

} // namespace fendle
