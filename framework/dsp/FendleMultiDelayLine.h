#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "framework/dsp/FendleRingBuffer.h"

namespace fendle
{

/** Storage for a multi-tap delay of up to maximumDelaySamples samples. */
class MultiDelayLine
{
public:
    static constexpr int maximumDelaySamples = 764000;
    static constexpr int workBufferSamples = 256;
    static constexpr int maximumNumTaps = 16;

    MultiDelayLine();

    /** Clears the delay, work and FIFO buffers and removes every tap. */
    void reset() noexcept;

    int getNumTaps() const noexcept                             { return numTaps; }
    const juce::AudioBuffer<float>& getDelayBuffer() const noexcept { return delayBuffer; }
    const juce::AudioBuffer<float>& getWorkBuffer() const noexcept  { return workBuffer; }
    const Fifo& getFifo() const noexcept                        { return fifo; }

private:
    juce::AudioBuffer<float> delayBuffer;
    juce::AudioBuffer<float> workBuffer;
    Fifo fifo;
    int numTaps = 0;

    // One entry per tap.
    juce::HeapBlock<int> tapDelays;
    juce::HeapBlock<float> tapGains, tapPans, tapFeedbacks, tapStates;

    JUCE_DECLARE_NON_COPYABLE (MultiDelayLine)
};

} // namespace fendle
