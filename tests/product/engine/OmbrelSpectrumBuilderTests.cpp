/*
 * Checks the spectrum builder that turns three editable curves into per-mode values: the density
 * curve sets frequencies, the decay curve sets decay times and the amplitude curve sets gains.
 * Each test drives it through setters and curve edits, then reads the values back by mode index or
 * compares the listener callbacks with an expected order. Positions are compared on the 20 Hz to
 * 20 kHz log axis through logPosition, so a mode's frequency can be matched against its quantile.
 * Small helpers record callbacks, log which mode ranges get recomputed, flatten a curve and
 * snapshot frequencies. The last test reads modes on a second thread while the main thread edits.
 */
#include <gtest/gtest.h>

#include "product/engine/OmbrelSpectrumBuilder.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace
{
    using Builder = OmbrelSpectrumBuilder;

    // Maps a frequency onto the 0..1 log axis that the quantiles live on. 20 Hz gives 0, 20 kHz
    // gives 1, and 20 * sqrt (1000) ≈ 632 Hz gives 0.5, so a position times numCells is a cell
    // index.
    float logPosition (float hz)
    {
        return std::log (hz / 20.0f) / std::log (1000.0f);
    }

    /** Records every callback with the builder's mode count at that moment. */
    struct Recorder : public Builder::Listener
    {
        // Keeps a reference to a log owned by the test, which must outlive the recorder. Two
        // recorders that share one log show how their callbacks interleave.
        Recorder (std::vector<std::string>& logIn, std::string nameIn) : log (logIn), name (std::move (nameIn)) {}

        void frequenciesChanged (Builder*) override { log.push_back (name + " frequencies"); }
        void decaysChanged (Builder*, bool fromMaster) override { log.push_back (name + (fromMaster ? " decays master" : " decays")); }
        void gainsChanged (Builder*) override { log.push_back (name + " gains"); }
        // Logs the count at the moment of the callback, so a test can check that the new count is
        // already in place when listeners hear of it.
        void numModesChanged (Builder* b) override { log.push_back (name + " numModes " + std::to_string (b->getNumModes())); }
        void spectrumChanged (Builder*) override { log.push_back (name + " spectrum"); }

        std::vector<std::string>& log;
        std::string name;
    };

    /** Notes which modes are computed, in the order of the other callbacks. */
    struct CountingBuilder : public Builder
    {
        // Logs before delegating, so the log shows exactly which range was recomputed. For
        // example, "compute 200 1" means one mode starting at index 200.
        void computeModes (int first, int count) override
        {
            log.push_back ("compute " + std::to_string (first) + " " + std::to_string (count));
            Builder::computeModes (first, count);
        }

        std::vector<std::string> log;
    };

    // Changes only the y values and leaves the point count alone, which matters because a density
    // curve with three or fewer points counts as flat.
    void setFlat (fendle::FendleFunction& curve, float y)
    {
        for (int i = 0; i < curve.getNumPoints(); ++i)
            curve.setPointY (i, y, nullptr);
    }

    std::vector<float> frequenciesOf (const Builder& b, int n)
    {
        std::vector<float> result;

        for (int k = 0; k < n; ++k)
            result.push_back (b.getFrequency (k));

        return result;
    }
}

//==============================================================================
TEST (OmbrelSpectrumBuilder, NewBuilderOwnsThreeFlatCurvesAndNoModes)
{
    Builder b;
    EXPECT_EQ (b.getNumModes(), 0);
    EXPECT_EQ (b.getDensityCurve().getName(), "DENSITYFUNCTION");
    EXPECT_EQ (b.getDecayCurve().getName(), "DECAYFUNCTION");
    EXPECT_EQ (b.getAmplitudeCurve().getName(), "AMPLITUDEFUNCTION");
    // The decay curve's y range is the 10 % to 200 % scale that the decay-time test checks.
    EXPECT_EQ (b.getDecayCurve().getYRange(), juce::Range<float> (10.0f, 200.0f));
    EXPECT_EQ (b.getDensityCurve().getXRange(), juce::Range<float> (20.0f, 20000.0f));
    EXPECT_EQ (b.getCumulativeTable().getSize(), Builder::numCells);
    // Modes can be read before any exist: with zero modes, mode 0 still reads 100 Hz and mode 999
    // reads 1 s.
    EXPECT_EQ (b.getFrequency (0), 100.0f);
    EXPECT_EQ (b.getDecayTime (999), 1.0f);
}

TEST (OmbrelSpectrumBuilder, FlatCurvesPutEveryRunOfTenModesInAllTenTenths)
{
    Builder b;
    b.setNumModes (1000);

    // Mode k's quantile lies in the tenth that starts at bases[k % 10]. For example, mode 13 lies
    // in [0.6, 0.7), so consecutive modes alternate between the lower and upper half of the axis.
    const float bases[10] = { 0.0f, 0.5f, 0.1f, 0.6f, 0.2f, 0.7f, 0.3f, 0.8f, 0.4f, 0.9f };

    for (int k = 0; k < 1000; ++k)
    {
        const float u = b.getQuantile (k);
        EXPECT_GE (u, bases[k % 10]) << k;
        EXPECT_LT (u, bases[k % 10] + 0.1f) << k;

        // The mode sits in the cell that holds its quantile (one cell = 1/5000 of the axis).
        const float pos = logPosition (b.getFrequency (k));
        // 3e-4 is one and a half cells of 1/5000 (2e-4 each), which allows for rounding to a cell
        // centre.
        EXPECT_NEAR (pos, u, 3.0e-4) << k;
    }

    for (int run = 0; run < 100; ++run)
    {
        std::set<int> tenths;

        for (int k = run * 10; k < run * 10 + 10; ++k)
            tenths.insert ((int) std::floor (b.getQuantile (k) * 10.0f));

        EXPECT_EQ (tenths.size(), 10u) << "run " << run;
    }

    // The quantiles are fixed: a second builder tunes the same way.
    Builder again;
    again.setNumModes (1000);
    // The vectors must match exactly, with no tolerance, because quantiles depend on nothing but
    // the mode index and the curves.
    EXPECT_EQ (frequenciesOf (again, 1000), frequenciesOf (b, 1000));
}

TEST (OmbrelSpectrumBuilder, RaisingModesFrom200To201ComputesOnlyMode200)
{
    CountingBuilder b;
    b.setNumModes (200);
    const auto before = frequenciesOf (b, 200);

    std::vector<std::string> log;
    Recorder r (log, "r");
    b.addListener (&r);
    b.log.clear();

    // Growing by one mode recomputes only the new index, and the existing 200 frequencies stay
    // bit-identical.
    b.setNumModes (201);

    EXPECT_EQ (b.log, (std::vector<std::string> { "compute 200 1" }));
    // The order is values first (gains, decays, frequencies, then spectrum), and then the count
    // change with a second spectrum. The numModes callback already sees 201.
    EXPECT_EQ (log, (std::vector<std::string> { "r gains", "r decays", "r frequencies", "r spectrum", "r numModes 201", "r spectrum" }));
    EXPECT_EQ (frequenciesOf (b, 200), before);

    // Fewer modes compute nothing; the dropped modes keep their values.
    const float mode200 = b.getFrequency (200);
    b.log.clear();
    log.clear();
    // Shrinking recomputes nothing and announces only the count. The dropped mode 200 keeps its
    // stored frequency.
    b.setNumModes (150);
    EXPECT_TRUE (b.log.empty());
    EXPECT_EQ (log, (std::vector<std::string> { "r numModes 150", "r spectrum" }));
    EXPECT_EQ (b.getFrequency (200), mode200);

    log.clear();
    // Setting the count it already has raises no callback at all.
    b.setNumModes (150);
    EXPECT_TRUE (log.empty());
    b.removeListener (&r);
}

TEST (OmbrelSpectrumBuilder, BaseFrequency1000FindsNineteenPartialsAndOpensNineteenCells)
{
    Builder b;
    b.setNumModes (1000);
    // With the constraint on and no inharmonicity or relaxation, the partials are exact multiples
    // of the base, and each opens only its own cell.
    b.setConstraintBypassed (false);
    b.setInharmonicity (0.0f);
    b.setRelaxation (0.0f);
    b.setBaseFrequency (1000.0f, true);

    // The multiples 1000 to 19000 Hz give 19 partials; 20000 Hz is not among them.
    ASSERT_EQ (b.getNumPartials(), 19);

    std::set<int> expectedCells;

    for (int k = 0; k < 19; ++k)
    {
        EXPECT_FLOAT_EQ (b.getPartial (k), 1000.0f * (float) (k + 1));
        expectedCells.insert (Builder::cellOf (1000.0f * (float) (k + 1)));
    }

    std::set<int> open;

    for (int c = 0; c < Builder::numCells; ++c)
        if (b.getConstraintMask()[c] != 0.0f)
            open.insert (c);

    EXPECT_EQ (open, expectedCells);

    // Every mode is tuned to one of the open cells.
    for (int k = 0; k < 1000; ++k)
        EXPECT_EQ (open.count ((int) std::lround (logPosition (b.getFrequency (k)) * Builder::numCells)), 1u) << k;

    // Bypassing the constraint spreads the modes again.
    b.setConstraintBypassed (true);
    // Once bypassed, mode 0 goes back to its quantile position instead of an open cell.
    EXPECT_NEAR (logPosition (b.getFrequency (0)), b.getQuantile (0), 3.0e-4);
}

TEST (OmbrelSpectrumBuilder, RelaxationOpensTheGapTowardTheNextPartial)
{
    Builder b;
    b.setBaseFrequency (1000.0f, false);
    b.setRelaxation (0.5f);

    // Relaxation 0.5 opens every cell from the partial at 1000 Hz up to 1500 Hz, halfway in Hz to
    // the next partial at 2000 Hz. The cells just below and just above stay closed.
    const int from = Builder::cellOf (1000.0f), to = Builder::cellOf (1500.0f);

    for (int c = from; c <= to; ++c)
        EXPECT_EQ (b.getConstraintMask()[c], 1.0f) << c;

    EXPECT_EQ (b.getConstraintMask()[to + 1], 0.0f);
    EXPECT_EQ (b.getConstraintMask()[from - 1], 0.0f);
}

TEST (OmbrelSpectrumBuilder, EmptyDensityOrEmptyMaskFallsBackToAnEvenSpread)
{
    struct Case
    {
        const char* what;
        std::function<void (Builder&)> setUp;
    };

    // Both cases leave nothing to place modes into, and in each the modes must sit at their plain
    // quantile positions as with flat curves.
    const Case cases[] = {
        { "density zero everywhere", [] (Builder& b)
          {
              auto& d = b.getDensityCurve();
              // The two extra points make four, because a density of three points counts as flat
              // and would not test an empty density.
              d.addPoint (0.3f, 0.0f, nullptr);
              d.addPoint (0.6f, 0.0f, nullptr);
              setFlat (d, 0.0f);
          } },
        { "base frequency above the partial limit", [] (Builder& b)
          {
              // A partial limit of 500 Hz is below the 1000 Hz base, so no partial exists and the
              // mask has no open cell.
              b.setMaxPartialFrequency (500.0f);
              b.setBaseFrequency (1000.0f, true);
              EXPECT_EQ (b.getNumPartials(), 0);
          } },
    };

    for (auto& c : cases)
    {
        Builder b;
        b.setNumModes (100);
        c.setUp (b);

        for (int k = 0; k < 100; ++k)
            EXPECT_NEAR (logPosition (b.getFrequency (k)), b.getQuantile (k), 3.0e-4) << c.what << " mode " << k;
    }
}

TEST (OmbrelSpectrumBuilder, ThreePointDensityIsFlatAndFourPointsShapeIt)
{
    Builder b;
    b.setNumModes (1000);
    auto& d = b.getDensityCurve();
    d.addPoint (0.5f, 0.0f, nullptr);
    setFlat (d, 0.0f);
    d.setPointY (0, 1.0f, nullptr);
    // A new curve starts with two points; adding one makes three, which the builder still treats
    // as flat despite the uneven y values.
    EXPECT_EQ (d.getNumPoints(), 3);
    EXPECT_NEAR (logPosition (b.getFrequency (1)), b.getQuantile (1), 3.0e-4) << "treated as flat";

    // With a fourth point the density falls to zero above the middle: no mode up there.
    d.addPoint (0.75f, 0.0f, nullptr);

    // The 1e-3 slack is five cells, which allows for cell rounding at the edge where the density
    // reaches zero.
    for (int k = 0; k < 1000; ++k)
        EXPECT_LT (logPosition (b.getFrequency (k)), 0.5f + 1.0e-3f) << k;
}

TEST (OmbrelSpectrumBuilder, NoModeReachesTwentyKilohertz)
{
    Builder b;
    b.setNumModes (1000);
    b.setRelaxation (1.0f); // adds each quantile to its frequency
    b.setConstraintBypassed (true);

    // All density in the very last cells.
    auto& d = b.getDensityCurve();
    // After two additions there are four points, and only the top one is raised, which puts all
    // the density in the last stretch of the axis.
    d.addPoint (0.5f, 0.0f, nullptr);
    d.addPoint (0.99f, 0.0f, nullptr);
    d.setPointY (0, 0.0f, nullptr);
    d.setPointY (3, 1.0f, nullptr);

    // This is the lower edge of the last cell plus 1 Hz, about 19973.4 Hz. Even with relaxation
    // adding each quantile, no mode may pass it.
    const float ceiling = 20.0f * std::pow (1000.0f, 4999.0f / 5000.0f) + 1.0f;

    for (int k = 0; k < 1000; ++k)
    {
        const float f = b.getFrequency (k);
        EXPECT_LT (f, 20000.0f) << k;
        EXPECT_LE (f, ceiling) << k;
        EXPECT_LT (Builder::tableIndexOf (f), 500) << k;
    }

    EXPECT_GT (b.getFrequency (0), 18000.0f);
    // tableIndexOf maps onto a 500-entry table and clamps, so 20 kHz lands on 499.
    EXPECT_EQ (Builder::tableIndexOf (20000.0f), 499) << "the index never reaches 500";
}

TEST (OmbrelSpectrumBuilder, DecayCurveMapsToTenToTwoHundredPercentOfMasterDecay)
{
    struct Case
    {
        float curveValue;
        float masterDecay;
        float expectedSeconds;
    };

    // The seconds follow master decay × (10 + 190 × curve value) %. For example, 0.5 gives 105 %
    // of 1 s, which is 1.05 s, and 0 gives 10 % of 2 s, which is 0.2 s.
    const Case cases[] = { { 1.0f, 2.0f, 4.0f }, { 0.0f, 2.0f, 0.2f }, { 0.5f, 1.0f, 1.05f } };

    for (auto& c : cases)
    {
        Builder b;
        b.setNumModes (300);
        b.setMasterDecay (c.masterDecay);
        setFlat (b.getDecayCurve(), c.curveValue);

        for (int k = 0; k < 300; ++k)
            ASSERT_NEAR (b.getDecayTime (k), c.expectedSeconds, 1.0e-5) << c.curveValue << " mode " << k;
    }
}

TEST (OmbrelSpectrumBuilder, GainsFollowTheAmplitudeCurveByFrequency)
{
    Builder b;
    b.setNumModes (200);
    auto& a = b.getAmplitudeCurve();
    // Setting the two end points to 0 and 1 makes a straight ramp, so a mode's gain is its table
    // index / 500.
    a.setPointY (0, 0.0f, nullptr);
    a.setPointY (1, 1.0f, nullptr);

    for (int k = 0; k < 200; ++k)
    {
        // A straight ramp: the gain is the table position of the mode's frequency.
        const float f = b.getFrequency (k);
        EXPECT_NEAR (b.getGain (k), Builder::tableIndexOf (f) / 500.0f, 1.0e-4) << k;
    }
}

TEST (OmbrelSpectrumBuilder, ListenerCallbacksComeInOrderLastListenerFirst)
{
    struct Case
    {
        const char* what;
        std::function<void (Builder&)> change;
        std::vector<std::string> expected;
    };

    // Listeners are called last-added first, so b precedes a. A density edit also re-announces
    // gains and decays. Repeating the current master decay or base frequency stays silent, and
    // passing true to setBaseFrequency forces the full update anyway.
    const Case cases[] = {
        { "density edit", [] (Builder& b) { b.getDensityCurve().setPointY (0, 0.2f, nullptr); },
          { "b gains", "a gains", "b decays", "a decays", "b frequencies", "a frequencies", "b spectrum", "a spectrum" } },
        { "decay edit", [] (Builder& b) { b.getDecayCurve().setPointY (0, 0.2f, nullptr); },
          { "b decays", "a decays", "b spectrum", "a spectrum" } },
        { "amplitude edit", [] (Builder& b) { b.getAmplitudeCurve().setPointY (0, 0.2f, nullptr); },
          { "b gains", "a gains", "b spectrum", "a spectrum" } },
        { "master decay", [] (Builder& b) { b.setMasterDecay (3.0f); },
          { "b decays master", "a decays master", "b spectrum", "a spectrum" } },
        { "same master decay", [] (Builder& b) { b.setMasterDecay (1.0f); }, {} },
        { "more modes", [] (Builder& b) { b.setNumModes (20); },
          { "b gains", "a gains", "b decays", "a decays", "b frequencies", "a frequencies", "b spectrum", "a spectrum",
            "b numModes 20", "a numModes 20", "b spectrum", "a spectrum" } },
        { "base frequency", [] (Builder& b) { b.setBaseFrequency (100.0f, false); },
          { "b gains", "a gains", "b decays", "a decays", "b frequencies", "a frequencies", "b spectrum", "a spectrum" } },
        { "same base frequency", [] (Builder& b) { b.setBaseFrequency (50.0f, false); }, {} },
        { "same base frequency, forced", [] (Builder& b) { b.setBaseFrequency (50.0f, true); },
          { "b gains", "a gains", "b decays", "a decays", "b frequencies", "a frequencies", "b spectrum", "a spectrum" } },
    };

    for (auto& c : cases)
    {
        Builder b;
        // Setup happens before the listeners are attached, so only the change under test reaches
        // the log. The "same" cases repeat exactly these values.
        b.setNumModes (10);
        b.setMasterDecay (1.0f);
        b.setBaseFrequency (50.0f, false);

        std::vector<std::string> log;
        Recorder ra (log, "a"), rb (log, "b");
        b.addListener (&ra);
        b.addListener (&rb);

        c.change (b);
        EXPECT_EQ (log, c.expected) << c.what;

        b.removeListener (&ra);
        b.removeListener (&rb);
    }
}

TEST (OmbrelSpectrumBuilder, EveryCurveEditRaisesTheCounterAndWrapsAt100)
{
    struct SourceRecorder : public fendle::Param::Listener
    {
        void paramValueChanged (fendle::Param*, double v, double, int source) override
        {
            values.push_back (v);
            sources.push_back (source);
        }

        std::vector<double> values;
        std::vector<int> sources;
    };

    fendle::ParamFloat counter ("internal", "--", nullptr, 0, 0, 100, 0, {});
    Builder b;
    b.setCounterParameter (&counter);

    SourceRecorder r;
    counter.addListener (&r);
    // Clearing here means only the edits below are counted.
    r.values.clear();
    r.sources.clear();

    b.getDensityCurve().setPointY (0, 0.1f, nullptr);
    b.getDecayCurve().setPointY (0, 0.1f, nullptr);
    b.getAmplitudeCurve().setPointY (0, 0.1f, nullptr);
    EXPECT_EQ (r.values, (std::vector<double> { 1, 2, 3 }));
    // Each curve edit raises the counter by exactly one, and every notification carries source 4.
    EXPECT_EQ (r.sources, (std::vector<int> { 4, 4, 4 }));

    // A settings change is not a curve edit.
    b.setMasterDecay (5.0f);
    EXPECT_EQ (counter.getValue(), 3.0);

    counter.setValue (99.0, fendle::ChangeSource::stateLoad, nullptr);
    b.getDensityCurve().setPointY (0, 0.2f, nullptr);
    // From 99 the next edit gives 0, not 100: the counter wraps before reaching its maximum.
    EXPECT_EQ (counter.getValue(), 0.0);

    // A whole-curve load is one edit.
    juce::XmlElement state ("STATE");
    b.getDecayCurve().saveToXml (state);
    // Loading a whole curve from XML raises the counter once, not once per point.
    b.getDecayCurve().loadFromXml (state);
    EXPECT_EQ (counter.getValue(), 1.0);

    counter.removeListener (&r);
}

TEST (OmbrelSpectrumBuilder, CumulativeTableFallsBackToEqualWeights)
{
    Builder::CumulativeTable table;
    float weights[4] = { 0, 0, 0, 0 };
    // When every weight is zero, the table writes ones into the caller's array and builds from
    // those.
    table.setWeights (weights, 4);
    EXPECT_EQ (std::vector<float> (weights, weights + 4), (std::vector<float> { 1, 1, 1, 1 })) << "the caller's weights are overwritten";
    EXPECT_EQ (std::vector<float> (table.getData(), table.getData() + 4), (std::vector<float> { 0.25f, 0.5f, 0.75f, 1.0f }));

    float uneven[4] = { 1, 0, 3, 0 };
    // The running totals are 0.25, 0.25, 1, 1. search returns the first index whose total reaches
    // the value, so the zero-weight cells 1 and 3 are reached only by 0.25 landing on cell 0 first
    // or by a value past the end.
    table.setWeights (uneven, 4);
    EXPECT_EQ (table.search (0.0f), 0);
    EXPECT_EQ (table.search (0.25f), 0);
    EXPECT_EQ (table.search (0.3f), 2);
    EXPECT_EQ (table.search (1.0f), 2);
    EXPECT_EQ (table.search (2.0f), 3) << "past every entry: the last cell";
}

//==============================================================================
TEST (OmbrelSpectrumBuilder, AudioThreadReadsTheModesWhileCurvesChange)
{
    Builder b;
    b.setNumModes (500);
    b.setMasterDecay (2.0f);

    std::atomic<bool> done { false };
    std::thread audio ([&]
    {
        // What the processor's audio routine does with the builder between blocks.
        float sum = 0.0f;

        while (! done.load())
        {
            // The count is read once per pass and used as the loop bound, while the main thread
            // keeps switching it between 300 and 1000.
            const int n = b.getNumModes();

            for (int k = 0; k < n; ++k)
            {
                const float f = b.getFrequency (k), g = b.getGain (k), d = b.getDecayTime (k);
                EXPECT_TRUE (f >= 20.0f && f < 20000.0f);
                EXPECT_TRUE (g >= 0.0f && g <= 1.0f);
                // 4.001 is master decay 2 s × the 200 % maximum, plus slack.
                EXPECT_TRUE (d > 0.0f && d <= 4.001f);
                sum += f * g + d;
            }
        }

        // Every value read is folded into the sum, so a non-finite read fails here.
        EXPECT_TRUE (std::isfinite (sum));
    });

    for (int i = 0; i < 200; ++i)
    {
        b.getDensityCurve().setPointY (0, (float) (i % 10) / 10.0f, nullptr);
        b.getDecayCurve().setPointY (1, (float) (i % 7) / 7.0f, nullptr);
        b.getAmplitudeCurve().setPointY (1, (float) (i % 5) / 5.0f, nullptr);
        // The count alternates each pass, so each switch both grows and shrinks the mode range.
        b.setNumModes (i % 2 ? 1000 : 300);
    }

    done = true;
    audio.join();
}
