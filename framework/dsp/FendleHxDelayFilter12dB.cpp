#include "framework/dsp/FendleHxDelayFilter12dB.h"

#include <algorithm>
#include <cmath>

namespace fendle
{

void HxDelayFilter12dB::computeWarpedCoefficients (float inverseSampleRate, float cutoff, float& G, float& c) noexcept
{
    // At the Nyquist frequency the single-precision angle lands just past pi/2 on some sample
    // rates, flipping the tangent's sign and putting the pole outside the unit circle; the
    // magnitude is the tangent just below pi/2, which keeps the filter stable.
    const float t = std::abs (std::tan (inverseSampleRate * 3.1415927f * cutoff));
    const float d = 2.0f * t;
    G = d / (d + 2.0f);
    c = (d - 2.0f) / (d + 2.0f);
}

void HxDelayFilter12dB::prepare (float fs, int)
{
    if (fs != sampleRate)
    {
        nyquist = fs * 0.5f;
        effectiveCutoff = std::min (nyquist, cutoff);
        inverseSampleRate = 1.0f / fs;
        sampleRate = fs;
        updateCoefficients();
        prepared = true;
    }

    reset();
}

void HxDelayFilter12dB::setCutoff (float hz)
{
    if (hz != effectiveCutoff)
    {
        cutoff = hz;
        effectiveCutoff = std::min (nyquist, hz);
        updateCoefficients();
    }
}

void HxDelayFilter12dB::updateCoefficients() noexcept
{
    computeWarpedCoefficients (inverseSampleRate, effectiveCutoff, G, c);
}

void HxDelayFilter12dB::reset()
{
    s1 = 0.0f;
    s2 = 0.0f;
}

} // namespace fendle
