#pragma once

#include "framework/dsp/FendleFilter.h"

namespace fendle
{

/** What the 12 dB/octave high-pass and low-pass share: two cascaded trapezoidal one-pole
    stages with the cutoff pre-warped by a tangent. The resonance feedback stays at 0 in this
    product. */
class HxDelayFilter12dB : public FendleFilter
{
public:
    void prepare (float sampleRate, int blockSize) override;
    void reset() override;

    void setCutoff (float hz);

    float getCutoff() const noexcept            { return cutoff; }
    float getEffectiveCutoff() const noexcept   { return effectiveCutoff; }
    float getG() const noexcept                 { return G; }
    float getC() const noexcept                 { return c; }
    float getSampleRate() const noexcept        { return sampleRate; }
    bool isPrepared() const noexcept            { return prepared; }

protected:
    virtual void updateCoefficients() noexcept;

    /** The bilinear pre-warp shared by both filters. */
    static void computeWarpedCoefficients (float inverseSampleRate, float cutoff, float& G, float& c) noexcept;

    float cutoff = 0.0f;
    float effectiveCutoff = 0.0f;
    float feedback = 0.0f;
    float inputGain = 1.0f;
    float G = 0.0f;
    float c = -1.0f;
    float inverseSampleRate = 1.0f;
    float s1 = 0.0f, s2 = 0.0f;
    float sampleRate = 0.0f;
    float nyquist = 0.0f;
    bool prepared = false;
};

} // namespace fendle
