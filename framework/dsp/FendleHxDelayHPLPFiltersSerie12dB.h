/*
 * Declares a chain that holds a high-pass and a low-pass by value and runs them in that order. A
 * static loop filters the chains of two channels together.
 */
#pragma once

#include "framework/dsp/FendleHxDelayHiPassFilter12dB.h"
#include "framework/dsp/FendleHxDelayLowPassFilter12dB.h"

namespace fendle
{

/** A high-pass followed by a low-pass. */
class HxDelayHPLPFiltersSerie12dB : public FendleFilter
{
public:
    HxDelayHPLPFiltersSerie12dB() = default;

    void prepare (float sampleRate, int blockSize) override;
    void reset() override;
    void process (float* samples, int numSamples) override;
    float processSample (float x) override;

    /** Two channels' pairs at once: the four recursions overlap instead of waiting on each other. */
    static void processStereo (HxDelayHPLPFiltersSerie12dB& left, HxDelayHPLPFiltersSerie12dB& right,
                               float* leftSamples, float* rightSamples, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // Each channel's chain keeps its own state, so interleaving the left and right ticks
            // gives the same output as processing the channels one after the other.
            leftSamples[i] = left.lowPass.tick (left.highPass.tick (leftSamples[i]));
            rightSamples[i] = right.lowPass.tick (right.highPass.tick (rightSamples[i]));
        }
    }

    // The stages are returned by reference so that callers set each cutoff directly, because the
    // chain holds no cutoff of its own.
    HxDelayHiPassFilter12dB& getHighPass() noexcept     { return highPass; }
    HxDelayLowPassFilter12dB& getLowPass() noexcept     { return lowPass; }

private:
    HxDelayHiPassFilter12dB highPass;
    HxDelayLowPassFilter12dB lowPass;
};

} // namespace fendle
