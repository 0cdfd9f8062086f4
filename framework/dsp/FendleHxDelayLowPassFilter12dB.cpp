/*
 * Adds the low-pass normalisation to the shared coefficient update, and filters blocks or samples
 * through tick.
 */
#include "framework/dsp/FendleHxDelayLowPassFilter12dB.h"

#include <algorithm>
#include <cmath>

namespace fendle
{

void HxDelayLowPassFilter12dB::updateCoefficients() noexcept
{
    computeWarpedCoefficients (inverseSampleRate, effectiveCutoff, G, c);
    G2 = G * G;
    // The factor is 1 / (G² · feedback + 1). With feedback at 0 it stays at 1.
    norm = 1.0f / (G2 * feedback + 1.0f);
}

void HxDelayLowPassFilter12dB::process (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = tick (samples[i]);
}

float HxDelayLowPassFilter12dB::processSample (float x)
{
    return tick (x);
}

//==============================================================================

} // namespace fendle
