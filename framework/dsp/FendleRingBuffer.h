#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace fendle
{

/** A one-channel circular buffer with a write position. */
class RingBuffer
{
public:
    explicit RingBuffer (int size);
    virtual ~RingBuffer() = default;

    /** Clears the buffer and rewinds the write position. */
    void reset() noexcept;

    int getSize() const noexcept                            { return buffer.getNumSamples(); }
    int getWritePosition() const noexcept                   { return writePosition; }
    const juce::AudioBuffer<float>& getBuffer() const noexcept { return buffer; }

protected:
    juce::AudioBuffer<float> buffer;
    int writePosition = 0;
};

/** The first-in first-out flavour of the ring buffer; built the same way. */
class Fifo : public RingBuffer
{
public:
    explicit Fifo (int size) : RingBuffer (size) {}
};

} // namespace fendle
