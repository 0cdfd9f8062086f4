/*
 * Filters a block or a single sample through the inline tick, which updates the two stage states
 * s1 and s2.
 */
#include "framework/dsp/FendleHxDelayHiPassFilter12dB.h"

#include <algorithm>
#include <cmath>

namespace fendle
{

void HxDelayHiPassFilter12dB::process (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = tick (samples[i]);
}

float HxDelayHiPassFilter12dB::processSample (float x)
{
    return tick (x);
}

//==============================================================================

} // namespace fendle
