/*
 * Tests small audio building blocks: a dry/wet processor and an output/mix processor that follow
 * their parameters through listeners, a ring buffer and FIFO, a multi-tap delay line, and a
 * rotating resonator checked against a closed-form impulse response. The processors are built in
 * an inner scope so the tests can check that destruction removes every listener they added. The
 * delay line and resonator tests also count heap allocations with a scoped counter, so resetting
 * the delay line and processing the resonator are shown to allocate nothing.
 */
#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

#include "framework/core/parameters/FendleParam.h"
#include "framework/dsp/FendleDryWetProcessor.h"
#include "framework/dsp/FendleMultiDelayLine.h"
#include "framework/dsp/FendleOutMixProcessor.h"
#include "framework/dsp/FendleRingBuffer.h"
#include "framework/dsp/FendleRotatingResonator.h"
#include "support/AllocationCounter.h"

using namespace fendle;

namespace
{
    // Start values the dry/wet test relies on: dry at 0 dB and wet at -6 dB, dry switched on, wet
    // off and link off.
    struct DryWetParams
    {
        ParamFloat dry { "dry", "Dry", nullptr, 0.0, -80.0, 12.0, 0.01, "dB" };
        ParamFloat wet { "wet", "Wet", nullptr, -6.0, -80.0, 12.0, 0.01, "dB" };
        ParamBool dryOn { "dryOn", "Dry On", nullptr, 1.0, "" };
        ParamBool wetOn { "wetOn", "Wet On", nullptr, 0.0, "" };
        ParamBool link { "link", "Link", nullptr, 0.0, "" };
    };
}

TEST (FendleDryWetProcessor, FollowsLevelsSwitchesAndLink)
{
    DryWetParams p;

    {
        // The -80 passed here is the floor: a level at it gives a gain of exactly 0, not 10^(-4).
        DryWetProcessor dw (-80.0, p.dry, p.wet, p.dryOn, p.wetOn, p.link);
        EXPECT_EQ (p.dry.getNumListeners(), 1);

        // Registration reports the current values.
        EXPECT_FLOAT_EQ (dw.getDryGain(), 1.0f);
        // Expected wet gain for -6 dB: 10^(-6/20) = 0.501187.
        EXPECT_NEAR (dw.getWetGain(), 0.501187f, 1.0e-5f);
        EXPECT_TRUE (dw.isDryOn());
        EXPECT_FALSE (dw.isWetOn());

        p.dry.setValue (-80.0, ChangeSource::host);
        EXPECT_EQ (dw.getDryGain(), 0.0f); // at the minimum the gain is 0
        p.dry.setValue (-20.0, ChangeSource::host);
        // -20 dB gives 10^(-20/20) = 0.1.
        EXPECT_FLOAT_EQ (dw.getDryGain(), 0.1f);

        // Unlinked: the other level stays.
        EXPECT_EQ (p.wet.getValue(), -6.0);

        p.link.setValue (1.0, ChangeSource::host);
        EXPECT_TRUE (dw.isLinked());
        // The offset is captured when link turns on: wet -6 minus dry -20 gives -14.
        EXPECT_DOUBLE_EQ (dw.getLinkOffset(), -14.0);

        // While linked, moving dry to -10 drags wet to -10 - (-14) = 4 dB, a gain of 10^(4/20) =
        // 10^0.2.
        p.dry.setValue (-10.0, ChangeSource::userInterface);
        EXPECT_DOUBLE_EQ (p.wet.getValue(), 4.0);
        EXPECT_NEAR (dw.getWetGain(), std::pow (10.0f, 0.2f), 1.0e-5f);

        p.wet.setValue (-16.0, ChangeSource::host);
        // The link works both ways: wet at -16 sets dry to -16 + 14 = -30.
        EXPECT_DOUBLE_EQ (p.dry.getValue(), -30.0);

        // A linked follow-up change does not bounce back.
        p.wet.setValue (-20.0, ChangeSource::linkedGain);
        // A change marked as linkedGain is not passed on, so dry stays at -30 although wet now
        // sits 10 dB above it.
        EXPECT_DOUBLE_EQ (p.dry.getValue(), -30.0);

        p.wetOn.setValue (1.0, ChangeSource::host);
        EXPECT_TRUE (dw.isWetOn());
    }

    // The destructor stops listening to all five.
    EXPECT_EQ (p.dry.getNumListeners(), 0);
    EXPECT_EQ (p.wet.getNumListeners(), 0);
    EXPECT_EQ (p.dryOn.getNumListeners(), 0);
    EXPECT_EQ (p.wetOn.getNumListeners(), 0);
    EXPECT_EQ (p.link.getNumListeners(), 0);
}

// The mix is equal-power: the sum of the squared dry and wet gains is always 1.
TEST (FendleOutMixProcessor, GainAndEqualPowerMix)
{
    ParamFloat gain { "out", "Output", nullptr, 0.0, -60.0, 12.0, 0.01, "dB" };
    ParamFloat mix { "mix", "Mix", nullptr, 0.5, 0.0, 1.0, 0.001, "" };

    {
        OutMixProcessor om (-60.0, gain, mix);
        EXPECT_DOUBLE_EQ (om.getOutputGain(), 1.0);
        // At mix 0.5 both sides get sqrt(0.5), about 0.7071.
        EXPECT_FLOAT_EQ (om.getDryMix(), std::sqrt (0.5f));
        EXPECT_FLOAT_EQ (om.getWetMix(), std::sqrt (0.5f));

        gain.setValue (6.0, ChangeSource::host);
        // +6 dB gives 10^(6/20), about 1.99526.
        EXPECT_NEAR (om.getOutputGain(), 1.99526, 1.0e-5);
        gain.setValue (-60.0, ChangeSource::host);
        // The floor passed to the constructor, -60, gives a gain of exactly 0.
        EXPECT_EQ (om.getOutputGain(), 0.0);

        mix.setValue (1.0, ChangeSource::host);
        EXPECT_EQ (om.getWetMix(), 1.0f);
        EXPECT_EQ (om.getDryMix(), 0.0f);
        mix.setValue (0.25, ChangeSource::host);
        // At mix 0.25 wet is sqrt(0.25) = 0.5 and dry is sqrt(0.75).
        EXPECT_FLOAT_EQ (om.getWetMix(), 0.5f);
        EXPECT_FLOAT_EQ (om.getDryMix() * om.getDryMix() + om.getWetMix() * om.getWetMix(), 1.0f);
    }

    EXPECT_EQ (gain.getNumListeners(), 0);
    EXPECT_EQ (mix.getNumListeners(), 0);
}

TEST (FendleRingBuffer, ConstructsClearedAndResets)
{
    // A new ring buffer has a single channel, starts writing at 0 and is zeroed, and reset returns
    // it to that state.
    RingBuffer ring (1000);
    Fifo fifo (64);
    EXPECT_EQ (ring.getSize(), 1000);
    EXPECT_EQ (fifo.getSize(), 64);
    EXPECT_EQ (ring.getWritePosition(), 0);
    EXPECT_EQ (ring.getBuffer().getNumChannels(), 1);
    EXPECT_EQ (ring.getBuffer().getMagnitude (0, 0, 1000), 0.0f);

    ring.reset();
    EXPECT_EQ (ring.getWritePosition(), 0);
    EXPECT_EQ (ring.getBuffer().getMagnitude (0, 0, 1000), 0.0f);
}

TEST (FendleMultiDelayLine, BuildsItsBuffersAndResets)
{
    MultiDelayLine line;
    // The delay line sizes its buffers when it is built: 764000 delay samples, a 256-sample work
    // block and a FIFO twice the delay length.
    EXPECT_EQ (line.getDelayBuffer().getNumSamples(), 764000);
    EXPECT_EQ (line.getWorkBuffer().getNumSamples(), 256);
    EXPECT_EQ (line.getFifo().getSize(), 2 * 764000);
    EXPECT_EQ (line.getNumTaps(), 0);
    EXPECT_EQ (line.getDelayBuffer().getMagnitude (0, 0, 764000), 0.0f);

    // The counter covers reset only, so reset must reuse the buffers built by the constructor.
    ombrel::test::ScopedAllocationCounter counter;
    line.reset();
    EXPECT_EQ (counter.getCount(), 0u);
    EXPECT_EQ (line.getNumTaps(), 0);
    EXPECT_EQ (line.getFifo().getWritePosition(), 0);
}

TEST (FendleRotatingResonator, ImpulseFollowsTheClosedForm)
{
    RotatingResonator res (1000.0f, 0.5f);

    // Nothing happens until the sample rate is known.
    std::vector<float> untouched { 1.0f, 2.0f };
    // Before a sample rate is set, process leaves the samples as they were.
    res.process (untouched.data(), 2);
    EXPECT_EQ (untouched[1], 2.0f);

    res.setDecay (20.0f);
    res.setSampleRate (48000.0f);
    ASSERT_TRUE (res.isPrepared());

    // With decay 20 at 48 kHz the radius is exp(-20/48000), about 0.999583, and the angle per
    // sample is 2π·1000/48000, about 0.1309 rad.
    const double r = std::exp (-20.0 / 48000.0);
    const double w = 2.0 * 3.14159265358979 * 1000.0 / 48000.0;
    EXPECT_NEAR (res.getRadius(), r, 1.0e-7);
    EXPECT_NEAR (res.getOutputGain(), (1.0 - r * r) / r * 0.5, 1.0e-7);

    std::vector<float> s (2000, 0.0f);
    s[0] = 1.0f;

    {
        ombrel::test::ScopedAllocationCounter counter;
        res.process (s.data(), (int) s.size());
        EXPECT_EQ (counter.getCount(), 0u);
    }

    // Traced closed form: y[n] = g·r^(n-1)·sin((n-1)·w). Both s[0] and s[1] come out as 0, since
    // sin(0) = 0 at n = 1.
    const double g = res.getOutputGain() * 0.5;
    EXPECT_EQ (s[0], 0.0f);

    for (int n = 1; n < 2000; ++n)
        ASSERT_NEAR (s[(size_t) n], g * std::pow (r, n - 1) * std::sin ((n - 1) * w), 2.0e-7) << n;
}

TEST (FendleRotatingResonator, FrequencyClampsToNyquistAndHeavyDecayIsSilent)
{
    // 30 kHz is above the 22.05 kHz Nyquist limit at 44.1 kHz, so the resonator runs at 22050 Hz.
    RotatingResonator high (30000.0f);
    high.setDecay (1.0f);
    high.setSampleRate (44100.0f);
    EXPECT_EQ (high.getEffectiveFrequency(), 22050.0f);

    RotatingResonator dead (440.0f);
    // exp(-1e9/48000) underflows to 0 in float, so the radius is 0 and the test expects an output
    // gain of 0.
    dead.setDecay (1.0e9f);
    dead.setSampleRate (48000.0f);
    EXPECT_EQ (dead.getRadius(), 0.0f);
    EXPECT_EQ (dead.getOutputGain(), 0.0f);

    // A rate of 0 gives a radius of exp(0) = 1, and (1 - 1²)/1 = 0 gives no gain.
    dead.setDecay (-5.0f); // negative rates count as 0: no decay, no output gain
    EXPECT_EQ (dead.getRadius(), 1.0f);
    EXPECT_EQ (dead.getOutputGain(), 0.0f);
}

TEST (FendleRotatingResonator, LongDecayEndsInTrueZeros)
{
    // Flushing denormals lets the tail hit exact zero. With decay 5 at 48 kHz, 20 s of decay
    // scales the response by exp(-100), about 3.7e-44, which is below float's smallest normal
    // value of about 1.18e-38.
    juce::ScopedNoDenormals noDenormals;
    RotatingResonator res (200.0f);
    res.setDecay (5.0f);
    res.setSampleRate (48000.0f);

    std::vector<float> block (512, 0.0f);
    block[0] = 1.0f;
    res.process (block.data(), 512);

    // 20·48000/512 = 1875 silent blocks after the impulse block.
    for (int b = 0; b < 20 * 48000 / 512; ++b)
    {
        std::fill (block.begin(), block.end(), 0.0f);
        res.process (block.data(), 512);
    }

    for (float y : block)
        ASSERT_EQ (y, 0.0f);
}
