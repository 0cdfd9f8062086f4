#pragma once

#include "framework/dsp/FendleHxDelayFilter12dB.h"

namespace fendle
{

class HxDelayLowPassFilter12dB : public HxDelayFilter12dB
{
public:
    HxDelayLowPassFilter12dB() = default;

    void process (float* samples, int numSamples) override;
    float processSample (float x) override;

    /** One sample, inline so that callers can interleave independent filters. */
    float tick (float x) noexcept
    {
        const float k = feedback;
        const float u = x * inputGain;
        // Output of the second stage fed by the first stage's output s1 + u * G.
        const float y = ((s1 + u * G) * G + s2) * norm;
        const float v = (u - y * k) * G;
        const float a = s1 + v;
        s1 = v - c * a;
        const float b = G * a;
        s2 = b - (s2 + b) * c;
        return y;
    }

private:
    void updateCoefficients() noexcept override;

    float G2 = 0.0f;
    float norm = 1.0f;
};

} // namespace fendle
