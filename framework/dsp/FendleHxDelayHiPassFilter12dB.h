/*
 * Declares the high-pass, with its per-sample recursion written inline.
 */
#pragma once

#include "framework/dsp/FendleHxDelayFilter12dB.h"

namespace fendle
{

class HxDelayHiPassFilter12dB : public HxDelayFilter12dB
{
public:
    HxDelayHiPassFilter12dB() = default;

    void process (float* samples, int numSamples) override;
    float processSample (float x) override;

    /** One sample, inline so that callers can interleave independent filters. */
    float tick (float x) noexcept
    {
        const float k = feedback;
        const float u = x * inputGain;
        const float h = 1.0f - G;
        // With k = 0 the denominator is 1, so y is the input less the two stage states scaled by h
        // = 1 - G. A cutoff of 0 gives G = 0, and then y = u - s1 - s2.
        const float y = ((h * u - s1) * h - s2) / (h * h * k + 1.0f);
        const float v = u - k * y;
        const float w = G * v + s1;
        s1 = G * v - c * w;
        const float z = (v - w) * G;
        s2 = z - (z + s2) * c;
        return y;
    }
};

} // namespace fendle
