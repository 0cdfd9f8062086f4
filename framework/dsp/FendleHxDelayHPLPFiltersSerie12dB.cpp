/*
 * Runs a high-pass and then a low-pass on one channel, and forwards prepare and reset to both
 * filters.
 */
#include "framework/dsp/FendleHxDelayHPLPFiltersSerie12dB.h"

#include <algorithm>
#include <cmath>

namespace fendle
{

void HxDelayHPLPFiltersSerie12dB::prepare (float fs, int blockSize)
{
    highPass.prepare (fs, blockSize);
    lowPass.prepare (fs, blockSize);
}

void HxDelayHPLPFiltersSerie12dB::reset()
{
    highPass.reset();
    lowPass.reset();
}

// The inline ticks avoid a virtual call per stage, and each sample passes through both stages
// before the next one is read.
void HxDelayHPLPFiltersSerie12dB::process (float* samples, int numSamples)
{
    // Sample by sample, so the two recursions overlap.
    for (int i = 0; i < numSamples; ++i)
        samples[i] = lowPass.tick (highPass.tick (samples[i]));
}

// This goes through the virtual per-sample calls, and gives the same result as process does for
// one sample.
float HxDelayHPLPFiltersSerie12dB::processSample (float x)
{
    return lowPass.processSample (highPass.processSample (x));
}

} // namespace fendle
