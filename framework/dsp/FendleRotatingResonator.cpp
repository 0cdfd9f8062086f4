/*
 * Runs a damped rotation of a complex state. The sample rate fixes the angle per sample and the
 * decay rate fixes the radius. Each sample, process rotates the state by r·e^(iω), adds the
 * previous input to the real part and outputs the scaled imaginary part.
 */
#include "framework/dsp/FendleRotatingResonator.h"

#include <algorithm>
#include <cmath>

namespace fendle
{

RotatingResonator::RotatingResonator (float frequencyHz, float inputGainIn) noexcept
    : requestedFrequency (std::max (0.0f, frequencyHz)), inputGain (inputGainIn)
{
}

void RotatingResonator::setSampleRate (float fs) noexcept
{
    // A repeated rate, or one that is not positive (NaN included), is ignored, so the state and
    // prepared stay as they were.
    if (fs == sampleRate || ! (fs > 0.0f))
        return;

    sampleRate = fs;
    radiansPerSample = 6.2831855f / fs;
    setDecay (decayRate);
    // Frequencies above Nyquist are clamped: 30 kHz at a 48 kHz rate becomes 24 kHz, which gives ω
    // = π.
    effectiveFrequency = std::min (fs * 0.5f, requestedFrequency);
    omega = effectiveFrequency * radiansPerSample;
    updateRotation();
    reset();
    prepared = true;
}

void RotatingResonator::setDecay (float rate) noexcept
{
    decayRate = std::max (rate, 0.0f);

    // Without a sample rate the radius is unknown; setSampleRate applies the rate again.
    if (! (sampleRate > 0.0f))
        return;

    r = std::exp (-decayRate / sampleRate);

    if (r <= 1.0e-6f)
    {
        r = 0.0f;
        radiusFactor = 0.0f;
        outputGain = 0.0f;
    }
    else
    {
        // A decay rate of 0 gives r = 1 and a factor of 0, so the output gain is 0.
        radiusFactor = (1.0f - r * r) / r;
        outputGain = radiusFactor * inputGain;
    }

    updateRotation();
}

void RotatingResonator::updateRotation() noexcept
{
    rCos = r * std::cos (omega);
    rSin = r * std::sin (omega);
}

void RotatingResonator::reset() noexcept
{
    re = im = 0.0f;
    previousRe = previousIm = 0.0f;
    previousInput = 0.0f;
}

void RotatingResonator::process (float* samples, int n) noexcept
{
    if (! prepared)
        return;

    for (int i = 0; i < n; ++i)
    {
        const float x = samples[i];
        const float newIm = rSin * re + rCos * im;
        const float newRe = rCos * re - rSin * im + previousInput;
        samples[i] = newIm * outputGain;
        previousRe = re;
        previousIm = im;
        re = newRe;
        im = newIm;
        // The input only enters the state on the next sample, so the output lags the input by one
        // extra sample.
        previousInput = x * inputGain;
    }
}

} // namespace fendle
