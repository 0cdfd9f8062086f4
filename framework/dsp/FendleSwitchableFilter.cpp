/*
 * Runs the first of its owned filters and crossfades between that filter's output and the
 * untouched input over fadeLength samples whenever setEnabled() switches it. prepare() must come
 * before audio: it picks the active filter, prepares every filter and sizes the dry copy.
 * process() and processSample() both advance the shared fade state. Once a switch-off fade ends,
 * process() returns at once until the filter is switched on again.
 */
#include "framework/dsp/FendleSwitchableFilter.h"

#include <algorithm>
#include <cmath>

namespace fendle
{

SwitchableFilter::SwitchableFilter()
    : dryBuffer ((size_t) bufferSize, 0.0f)
{
}

void SwitchableFilter::addFilter (FendleFilter* filter)
{
    filters.add (filter);
}

void SwitchableFilter::setEnabled (bool shouldBeOn) noexcept
{
    // Repeating the current state starts no fade. A switch while a fade runs restarts the count
    // but keeps fadeGain, so the mix goes on from where it is.
    if (shouldBeOn == enabled)
        return;

    if (shouldBeOn)
        fullyBypassed = false;

    enabled = shouldBeOn;
    fadeCount = 0;
    fading = true;
}

void SwitchableFilter::ensureBufferSize (int numSamples)
{
    if (bufferSize < numSamples)
    {
        // Grows to twice the request and never shrinks, e.g. a 600-sample block gives 1200; the
        // old contents go, and the dry copy is rewritten before each use.
        bufferSize = 2 * numSamples;
        dryBuffer.assign ((size_t) bufferSize, 0.0f);
    }
}

void SwitchableFilter::prepare (float sampleRate, int blockSize)
{
    // getFirst() gives null when no filter was added, which both processing paths treat as
    // pass-through.
    activeFilter = filters.getFirst();

    for (auto* f : filters)
        f->prepare (sampleRate, blockSize);

    ensureBufferSize (blockSize);
    reset();
}

void SwitchableFilter::reset()
{
    for (auto* f : filters)
        f->reset();
}

void SwitchableFilter::process (float* p, int n)
{
    // Before prepare there is no active filter yet: pass the signal untouched.
    if (fullyBypassed || filters.isEmpty() || activeFilter == nullptr || n <= 0)
        return;

    ensureBufferSize (n);

    if (fading)
        std::copy (p, p + n, dryBuffer.data());

    activeFilter->process (p, n);

    if (! fading)
        return;

    const float target = enabled ? 1.0f : 0.0f;
    const float* dry = dryBuffer.data();

    if (fadeGain != target)
    {
        // The step spreads what is left over a whole fade length from the current gain, e.g.
        // switching off from 1 gives -1/256 per sample.
        const float step = (target - fadeGain) / (float) fadeLength;
        const int rampEnd = std::min (n, fadeLength);

        for (int i = 0; i < rampEnd; ++i)
        {
            p[i] = fadeGain * p[i] + (1.0f - fadeGain) * dry[i];
            fadeGain += step;
        }

        // A block at least one fade long finishes the ramp early: with n = 512 switching off,
        // samples 0 to 255 ramp and 256 to 511 are fully dry.
        if (n >= fadeLength)
        {
            fadeGain = target;

            for (int i = fadeLength; i < n; ++i)
                p[i] = target * p[i] + (1.0f - target) * dry[i];
        }
        else if (std::abs (fadeGain - target) <= 1.0e-5f)
        {
            // A shorter block leaves the gain part-way for the next block; it snaps only once
            // within 1e-5 of the target.
            fadeGain = target;
        }
    }
    else
    {
        for (int i = 0; i < n; ++i)
            p[i] = target * p[i] + (1.0f - target) * dry[i];
    }

    fadeCount += n;

    if (fadeCount >= fadeLength)
    {
        fadeCount = 0;
        fading = false;

        if (! enabled)
            fullyBypassed = true;
    }
}

float SwitchableFilter::processSample (float x)
{
    if (filters.isEmpty() || activeFilter == nullptr)
        return x;

    const float y = activeFilter->processSample (x);

    if (fading)
    {
        // Linear toward the target over what is left of the fade, so the gain lands on it exactly
        // at the fade's last sample and a fade that started part-way keeps its gain.
        const float target = enabled ? 1.0f : 0.0f;
        const int remaining = fadeLength - fadeCount;
        // E.g. from 1 toward 0 at fadeCount 0 the gain becomes 1 - 1/256; at fadeCount 255 one
        // sample remains and the gain is set to 0.
        fadeGain = remaining <= 1 ? target : fadeGain + (target - fadeGain) / (float) remaining;

        if (++fadeCount >= fadeLength)
        {
            fadeCount = 0;
            fading = false;

            if (! enabled)
                fullyBypassed = true;
        }
    }

    if (fadeGain == 1.0f)
        return y;

    return x + (y - x) * fadeGain;
}

} // namespace fendle
