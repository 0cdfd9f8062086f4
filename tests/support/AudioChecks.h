/*
 * Checks a whole buffer, stopping at the first sample that is infinite, NaN, or nonzero yet
 * smaller in magnitude than the least normal float.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <limits>

namespace ombrel::test
{

/** Every sample finite and none denormal. */
inline bool isSane (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            const float x = b.getSample (ch, i);

            if (! std::isfinite (x) || (x != 0.0f && std::abs (x) < std::numeric_limits<float>::min()))
                return false;
        }

    return true;
}

} // namespace ombrel::test
