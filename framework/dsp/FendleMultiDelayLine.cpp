/*
 * Allocates the delay, work and FIFO storage and the per-tap arrays, all zeroed. Reset clears the
 * buffers again.
 */
#include "framework/dsp/FendleMultiDelayLine.h"

#include <algorithm>

namespace fendle
{

MultiDelayLine::MultiDelayLine()
    : delayBuffer (1, maximumDelaySamples),
      workBuffer (1, workBufferSamples),
      fifo (2 * maximumDelaySamples)
{
    // Each per-tap array holds maximumNumTaps entries and starts zero-filled.
    tapDelays.calloc ((size_t) maximumNumTaps);
    tapGains.calloc ((size_t) maximumNumTaps);
    tapPans.calloc ((size_t) maximumNumTaps);
    tapFeedbacks.calloc ((size_t) maximumNumTaps);
    tapStates.calloc ((size_t) maximumNumTaps);
    delayBuffer.clear();
    workBuffer.clear();
}

void MultiDelayLine::reset() noexcept
{
    delayBuffer.clear();
    workBuffer.clear();
    fifo.reset();
    numTaps = 0;
    // Only the tap states are zeroed here. The delays, gains, pans and feedbacks keep their last
    // values.
    std::fill (tapStates.get(), tapStates.get() + maximumNumTaps, 0.0f);
}

} // namespace fendle
