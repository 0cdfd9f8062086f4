/*
 * Turns a density curve, a harmonic constraint mask and fixed per-mode quantiles into mode
 * frequencies by inverse-CDF sampling over 5000 log-spaced cells. It then looks up each mode's
 * gain and decay from 500-step amplitude and decay tables at that frequency. Setting changes flow
 * down a chain: updateConstraint rebuilds the mask and calls updateDensity, which rebuilds the
 * cumulative table and calls computeModes. Decay and amplitude curve edits refresh only their own
 * per-mode values. Per-mode results are stored in atomics, and the mode count is published with
 * release order after its modes are written.
 */
#include "product/engine/OmbrelSpectrumBuilder.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Natural log of the 1000:1 frequency range, shared by the cell mapping and by its inverse in
    // computeModes.
    const float logFrequencySpan = std::log (OmbrelSpectrumBuilder::maxFrequency / OmbrelSpectrumBuilder::minFrequency);

    // Maps 20 Hz to 0 and 20 kHz to 1 on a log scale, clamped; e.g. 632.5 Hz, the geometric middle
    // of the range, gives 0.5.
    float normalisedLogPosition (float hz) noexcept
    {
        return juce::jlimit (0.0f, 1.0f, std::log (hz / OmbrelSpectrumBuilder::minFrequency) / logFrequencySpan);
    }

    constexpr auto relaxed = std::memory_order_relaxed;
}

//==============================================================================
OmbrelSpectrumBuilder::CumulativeTable::CumulativeTable()
    : data (1)
{
    data[0] = 1.0f;
}

void OmbrelSpectrumBuilder::CumulativeTable::setWeights (float* weights, int n)
{
    if (n <= 0)
        return;

    if (n != size)
    {
        size = n;
        data.realloc ((size_t) n);
    }

    float total = 0.0f;

    for (int i = 0; i < n; ++i)
        total += weights[i];

    // Equal weights replace a zero total so the division below is defined; a single weight also
    // becomes 1, giving data {1}.
    if (size <= 1 || total == 0.0f)
    {
        std::fill (weights, weights + n, 1.0f);
        total = (float) n;
    }

    // Running sum divided by the total, so the last entry is about 1; e.g. weights {1, 1, 2} give
    // {0.25, 0.5, 1.0}.
    data[0] = weights[0] / total;

    for (int i = 1; i < size; ++i)
        data[i] = weights[i] / total + data[i - 1];
}

int OmbrelSpectrumBuilder::CumulativeTable::search (float u) const noexcept
{
    const float* begin = data.get();
    // The last entry is left out of the search, so a u above every earlier sum lands on the last
    // index even if rounding left the final sum just under 1; with {0.25, 0.5, 1.0}, u = 0.3 gives
    // 1 and u = 0.6 gives 2.
    return (int) (std::lower_bound (begin, begin + (size - 1), u) - begin);
}

//==============================================================================
OmbrelSpectrumBuilder::OmbrelSpectrumBuilder()
    : densityCurve ("densityFunction", { minFrequency, maxFrequency }, { 0.0f, 1.0f }),
      decayCurve ("decayFunction", { minFrequency, maxFrequency }, { 10.0f, 200.0f }),
      amplitudeCurve ("amplitudeFunction", { minFrequency, maxFrequency }, { 0.0f, 1.0f })
{
    for (int i = 0; i < maxModes; ++i)
    {
        frequencies[(size_t) i].store (100.0f, relaxed);
        gains[(size_t) i].store (0.0f, relaxed);
        decayTimes[(size_t) i].store (1.0f, relaxed);
    }

    constraintMask.fill (1.0f);

    densityCurve.addListener (this);
    decayCurve.addListener (this);
    amplitudeCurve.addListener (this);

    // The tables are rendered before initialiseQuantiles so that its computeModes call reads
    // filled density, decay and amplitude tables.
    updateDensity();
    decayCurve.renderValues (decayTable.data(), numCurveSteps);
    updateDecays (false);
    amplitudeCurve.renderValues (amplitudeTable.data(), numCurveSteps);
    updateGains();
    initialiseQuantiles();
}

OmbrelSpectrumBuilder::~OmbrelSpectrumBuilder()
{
    densityCurve.removeListener (this);
    decayCurve.removeListener (this);
    amplitudeCurve.removeListener (this);
}

void OmbrelSpectrumBuilder::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void OmbrelSpectrumBuilder::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
int OmbrelSpectrumBuilder::tableIndexOf (float hz) noexcept
{
    // computeModes never goes above cell 4999, so this stays below 500; the bound is a safety net.
    return juce::jmin (numCurveSteps - 1, (int) std::floor (normalisedLogPosition (hz) * (float) numCurveSteps));
}

int OmbrelSpectrumBuilder::cellOf (float hz) noexcept
{
    // e.g. 632.5 Hz falls in cell 2500; exactly 20 kHz would give 5000 and is held to 4999.
    return juce::jmin (numCells - 1, (int) std::floor (normalisedLogPosition (hz) * (float) numCells));
}

float OmbrelSpectrumBuilder::decayFor (int index) const noexcept
{
    // The decay curve's 0..1 spans 10 % to 200 % of the master decay.
    return (decayTable[(size_t) index] * 1.9f + 0.1f) * masterDecay;
}

//==============================================================================
void OmbrelSpectrumBuilder::setNumModes (int n)
{
    n = juce::jlimit (0, maxModes, n);
    const int current = numModes.load (relaxed);

    if (n == current)
        return;

    // Only the new modes are computed; modes dropped by a smaller count keep their values.
    if (n > current)
        computeModes (current, n - current);

    // Stored with release order after computeModes, so a reader that loads the count with acquire
    // order (getNumModes) also sees the new modes' values.
    numModes.store (n, std::memory_order_release);

    callListeners ([this] (Listener& l) { l.numModesChanged (this); });
    callListeners ([this] (Listener& l) { l.spectrumChanged (this); });
}

void OmbrelSpectrumBuilder::setConstraintBypassed (bool bypassed)
{
    if (bypassed == constraintBypassed)
        return;

    constraintBypassed = bypassed;
    updateDensity();
}

void OmbrelSpectrumBuilder::setRelaxation (float newRelaxation)
{
    if (newRelaxation == relaxation)
        return;

    relaxation = newRelaxation;
    updateConstraint();
}

void OmbrelSpectrumBuilder::setInharmonicity (float newInharmonicity)
{
    if (newInharmonicity == inharmonicity)
        return;

    inharmonicity = newInharmonicity;
    updateConstraint();
}

void OmbrelSpectrumBuilder::setBaseFrequency (float hz, bool force)
{
    hz = juce::jlimit (minFrequency, maxFrequency, hz);

    // force reruns the constraint even when the clamped value has not changed.
    if (hz == baseFrequency && ! force)
        return;

    baseFrequency = hz;
    updateConstraint();
}

void OmbrelSpectrumBuilder::setMasterDecay (float seconds)
{
    if (seconds == masterDecay)
        return;

    masterDecay = seconds;
    updateDecays (true);
}

void OmbrelSpectrumBuilder::setMaxPartialFrequency (float hz)
{
    if (hz == maxPartialFrequency)
        return;

    maxPartialFrequency = hz;
    // Clamping also lifts an unset base frequency of 0 to 20 Hz, so updateConstraint no longer
    // yields zero partials.
    baseFrequency = juce::jlimit (minFrequency, maxFrequency, baseFrequency);
    updateConstraint();
}

//==============================================================================
void OmbrelSpectrumBuilder::functionChanged (fendle::FendleFunction* function)
{
    if (function == &densityCurve)
    {
        updateDensity();
    }
    else if (function == &decayCurve)
    {
        decayCurve.renderValues (decayTable.data(), numCurveSteps);
        updateDecays (false);
    }
    else if (function == &amplitudeCurve)
    {
        amplitudeCurve.renderValues (amplitudeTable.data(), numCurveSteps);
        updateGains();
    }
    else
    {
        return;
    }

    // Every curve edit moves the counter so that the host sees the state as modified.
    if (counterParam != nullptr)
    {
        double v = counterParam->getValue() + 1.0;

        // The counter cycles through 0 to 99; e.g. 99 becomes 0.
        if (v >= 100.0)
            v = 0.0;

        counterParam->setValue (v, fendle::ChangeSource::stateLoad, nullptr);
    }
}

void OmbrelSpectrumBuilder::initialiseQuantiles()
{
    // Fixed seed: every run and every instance tunes its modes the same way. Each run of ten
    // consecutive modes covers all ten tenths, so adding modes never moves the others.
    juce::Random random (4180);

    for (int s = 0; s < 10; ++s)
    {
        for (int k = s; k < maxModes; k += 10)
        {
            float r = random.nextFloat();

            if (r == 1.0f)
                r = 0.99999988f;

            // Even s draw from the lower half and odd s from the upper half: s = 0 gives [0, 0.1),
            // s = 1 gives [0.5, 0.6), s = 3 gives [0.6, 0.7) and s = 9 gives [0.9, 1). Draws
            // follow s, then k, over all maxModes slots, so a mode's quantile does not depend on
            // numModes.
            quantiles[(size_t) k] = (r * 0.1f + (float) (s / 2) * 0.1f) + (float) (s % 2) * 0.5f;
        }
    }

    computeModes (0, numModes.load (relaxed));
}

void OmbrelSpectrumBuilder::computeModes (int first, int count)
{
    const int end = juce::jmin (maxModes, first + count);

    for (int k = juce::jmax (0, first); k < end; ++k)
    {
        const float u = quantiles[(size_t) k];
        const int q = cumulative.search (u);

        // Inverse-CDF step: q is the cell whose cumulative weight first reaches u, and f is that
        // cell's lower edge; e.g. q = 2500 gives 20 * sqrt (1000), about 632.5 Hz.
        float f = minFrequency * std::exp (logFrequencySpan * (float) q / (float) numCells);
        f = juce::jlimit (minFrequency, maxFrequency, f);

        if (relaxation != 0.0f)
            f += u; // a sub-hertz offset keeps modes that share a cell apart

        // Gain and decay are looked up at the offset frequency, the same one that updateGains and
        // updateDecays later read back.
        const int idx = tableIndexOf (f);
        frequencies[(size_t) k].store (f, relaxed);
        gains[(size_t) k].store (amplitudeTable[(size_t) idx], relaxed);
        decayTimes[(size_t) k].store (decayFor (idx), relaxed);
    }

    callListeners ([this] (Listener& l) { l.gainsChanged (this); });
    callListeners ([this] (Listener& l) { l.decaysChanged (this, false); });
    callListeners ([this] (Listener& l) { l.frequenciesChanged (this); });
    callListeners ([this] (Listener& l) { l.spectrumChanged (this); });
}

void OmbrelSpectrumBuilder::updateDensity()
{
    // Two or three points cannot describe anything but a flat density.
    if (densityCurve.getNumPoints() > 3)
        densityCurve.renderValues (densityTable.data(), numCells);
    else
        densityTable.fill (1.0f);

    // Cells outside the mask get zero weight, so no mode lands there; if every cell ends at zero,
    // setWeights falls back to uniform weights.
    if (! constraintBypassed)
        for (int c = 0; c < numCells; ++c)
            densityTable[(size_t) c] *= constraintMask[(size_t) c];

    cumulative.setWeights (densityTable.data(), numCells);
    computeModes (0, numModes.load (relaxed));
}

void OmbrelSpectrumBuilder::updateConstraint()
{
    constraintMask.fill (0.0f);

    // No base frequency yet (before the first parameter arrives): no partial rather than a division by zero.
    numPartials = baseFrequency > 0.0f
                    ? (int) juce::jmin ((float) maxModes, std::floor (maxPartialFrequency / baseFrequency))
                    : 0;

    const float b = inharmonicity;

    for (int k = 0; k < numPartials; ++k)
    {
        const float kf = (float) k;
        // Partial k is (k + 1) times the base, stretched by sqrt (b^3 k^2 + 1); with b = 0 and a
        // 100 Hz base the partials are 100, 200, ... Hz, and partial 199 at 20 kHz cuts the list
        // to 199 entries.
        const float p = std::sqrt (b * b * b * kf * kf + 1.0f) * ((kf + 1.0f) * baseFrequency);

        if (p >= maxFrequency)
        {
            numPartials = k;
            break;
        }

        partials[(size_t) k] = p;
    }

    for (int i = 0; i < numPartials; ++i)
    {
        const float lo = partials[(size_t) i];
        const float hi = i + 1 < numPartials ? partials[(size_t) i + 1] : maxFrequency;
        // Each partial opens cells from its own up to a fraction, equal to relaxation, of the way
        // to the next partial (or to 20 kHz after the last); relaxation 0 opens only the partial's
        // own cell, and 1 opens the whole gap.
        const float top = (hi - lo) * relaxation + lo;

        for (int c = cellOf (lo), last = cellOf (top); c <= last; ++c)
            constraintMask[(size_t) c] = 1.0f;
    }

    updateDensity();
}

void OmbrelSpectrumBuilder::updateDecays (bool fromMasterDecay)
{
    // Only the active modes are refreshed; when the count is raised later, setNumModes computes
    // the new modes through computeModes.
    const int n = numModes.load (relaxed);

    for (int k = 0; k < n; ++k)
        decayTimes[(size_t) k].store (decayFor (tableIndexOf (frequencies[(size_t) k].load (relaxed))), relaxed);

    callListeners ([this, fromMasterDecay] (Listener& l) { l.decaysChanged (this, fromMasterDecay); });
    callListeners ([this] (Listener& l) { l.spectrumChanged (this); });
}

void OmbrelSpectrumBuilder::updateGains()
{
    const int n = numModes.load (relaxed);

    for (int k = 0; k < n; ++k)
        gains[(size_t) k].store (amplitudeTable[(size_t) tableIndexOf (frequencies[(size_t) k].load (relaxed))], relaxed);

    callListeners ([this] (Listener& l) { l.gainsChanged (this); });
    callListeners ([this] (Listener& l) { l.spectrumChanged (this); });
}
