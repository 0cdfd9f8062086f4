/*
 * Two 12 dB-per-octave filters, high-pass and low-pass, each made of two one-pole stages in a loop
 * whose output is fed back, scaled by feedback. The stages use the same pre-warped coefficients G
 * and c. Each sample solves the feedback loop first for its output and then updates the two states
 * s1 and s2. Coefficients change only when prepare sees a new sample rate or setCutoff a new
 * cutoff, and the cutoff in use is held at or below Nyquist. The series class runs the high-pass
 * and then the low-pass over the same buffer.
 */
#include "framework/dsp/FendleFilters.h"

#include <algorithm>
#include <cmath>

namespace fendle
{

namespace
{
    /** The bilinear pre-warp shared by both filters. */
    void computeWarpedCoefficients (float inverseSampleRate, float cutoff, float& G, float& c) noexcept
    {
        // At the Nyquist frequency the single-precision angle lands just past pi/2 on some sample
        // rates, flipping the tangent's sign and putting the pole outside the unit circle; the
        // magnitude is the tangent just below pi/2, which keeps the filter stable.
        const float t = std::abs (std::tan (inverseSampleRate * 3.1415927f * cutoff));
        // With d = 2t, G equals t / (1 + t) and c equals (t - 1) / (t + 1). For a cutoff at a
        // quarter of the sample rate, t = 1, so G = 0.5 and c = 0.
        const float d = 2.0f * t;
        G = d / (d + 2.0f);
        c = (d - 2.0f) / (d + 2.0f);
    }
}

//==============================================================================
void HxDelayHiPassFilter12dB::prepare (float fs, int)
{
    // Coefficients are recomputed only when the rate changes; a repeated prepare at the same rate
    // only clears the state.
    if (fs != sampleRate)
    {
        nyquist = fs * 0.5f;
        // Clamps the requested cutoff rather than the last clamped one. For example, a 30000 Hz
        // request runs at 22050 Hz with a 44100 Hz rate and at the full 30000 Hz after a later
        // prepare at 96000 Hz.
        effectiveCutoff = std::min (nyquist, cutoff);
        inverseSampleRate = 1.0f / fs;
        sampleRate = fs;
        updateCoefficients();
        prepared = true;
    }

    reset();
}

void HxDelayHiPassFilter12dB::setCutoff (float hz)
{
    if (hz != effectiveCutoff)
    {
        // The unclamped request is kept for later sample-rate changes.
        cutoff = hz;
        effectiveCutoff = std::min (nyquist, hz);
        updateCoefficients();
    }
}

void HxDelayHiPassFilter12dB::updateCoefficients() noexcept
{
    computeWarpedCoefficients (inverseSampleRate, effectiveCutoff, G, c);
}

void HxDelayHiPassFilter12dB::reset()
{
    s1 = 0.0f;
    s2 = 0.0f;
}

void HxDelayHiPassFilter12dB::process (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

float HxDelayHiPassFilter12dB::processSample (float x)
{
    const float k = feedback;
    const float u = x * inputGain;
    const float h = 1.0f - G;
    // The output depends on itself through the feedback k, so it is solved in closed form before
    // any state changes, with h = 1 - G.
    const float y = ((h * u - s1) * h - s2) / (h * h * k + 1.0f);
    const float v = u - k * y;
    const float w = G * v + s1;
    // The states advance only after the output is known, from the feedback-corrected input v.
    s1 = G * v - c * w;
    const float z = (v - w) * G;
    s2 = z - (z + s2) * c;
    return y;
}

//==============================================================================
void HxDelayLowPassFilter12dB::prepare (float fs, int)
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

void HxDelayLowPassFilter12dB::setCutoff (float hz)
{
    if (hz != effectiveCutoff)
    {
        cutoff = hz;
        effectiveCutoff = std::min (nyquist, hz);
        updateCoefficients();
    }
}

void HxDelayLowPassFilter12dB::updateCoefficients() noexcept
{
    computeWarpedCoefficients (inverseSampleRate, effectiveCutoff, G, c);
    G2 = G * G;
    // norm folds in feedback as well as G, so it is current only as of the last coefficient
    // update.
    norm = 1.0f / (G2 * feedback + 1.0f);
}

void HxDelayLowPassFilter12dB::reset()
{
    s1 = 0.0f;
    s2 = 0.0f;
}

void HxDelayLowPassFilter12dB::process (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

float HxDelayLowPassFilter12dB::processSample (float x)
{
    const float k = feedback;
    const float u = x * inputGain;
    // Output of the second stage fed by the first stage's output s1 + u * G.
    const float y = ((s1 + u * G) * G + s2) * norm;
    // The first stage is driven by the input minus the fed-back output.
    const float v = (u - y * k) * G;
    const float a = s1 + v;
    s1 = v - c * a;
    const float b = G * a;
    s2 = b - (s2 + b) * c;
    return y;
}

//==============================================================================
void HxDelayHPLPFiltersSerie12dB::prepare (float fs, int blockSize)
{
    // Both filters share the sample rate and block size.
    highPass.prepare (fs, blockSize);
    lowPass.prepare (fs, blockSize);
}

void HxDelayHPLPFiltersSerie12dB::reset()
{
    highPass.reset();
    lowPass.reset();
}

void HxDelayHPLPFiltersSerie12dB::process (float* samples, int numSamples)
{
    // Processing block by block gives the same result as the per-sample chain below, because each
    // filter keeps its own state.
    highPass.process (samples, numSamples);
    lowPass.process (samples, numSamples);
}

float HxDelayHPLPFiltersSerie12dB::processSample (float x)
{
    return lowPass.processSample (highPass.processSample (x));
}

} // namespace fendle
