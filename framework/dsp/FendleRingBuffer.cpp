/*
 * Allocates a zeroed one-channel buffer, turning negative sizes into zero; reset also rewinds the
 * write position.
 */
#include "framework/dsp/FendleRingBuffer.h"

namespace fendle
{

RingBuffer::RingBuffer (int size)
    : buffer (1, juce::jmax (0, size))
{
    buffer.clear();
}

void RingBuffer::reset() noexcept
{
    buffer.clear();
    writePosition = 0;
}

} // namespace fendle
