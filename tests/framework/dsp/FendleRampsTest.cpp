/*
 * Checks three per-block gain helpers. GainRamp moves a buffer's gain toward a target over a fixed
 * number of samples. LinearSmoother glides a value in equal steps with a minimum step size.
 * SafetyLimiter pulls the gain down on peaks, holds it, then releases it. The tests trace exact
 * samples and gains, including short blocks, settled gains, buffers flagged as cleared and the
 * absence of allocations.
 */
#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

#include "framework/dsp/FendleGainRamp.h"
#include "framework/dsp/FendleLinearSmoother.h"
#include "framework/dsp/FendleSafetyLimiter.h"
#include "support/AllocationCounter.h"

using namespace fendle;

namespace
{
    // Every channel is filled with 1, so each output sample reads back the gain applied to it.
    juce::AudioBuffer<float> ones (int channels, int n)
    {
        juce::AudioBuffer<float> b (channels, n);

        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (b.getWritePointer (ch), 1.0f, n);

        return b;
    }
}

//==============================================================================
TEST (FendleGainRamp, FullBlockRampsThenHoldsTarget)
{
    // A new ramp starts at gain 1; going to 0 over 256 samples it steps 1/256 per sample and then
    // holds the target. The true return means the target was reached within this call.
    GainRamp ramp (256);
    auto b = ones (2, 512);
    EXPECT_TRUE (ramp.applyTo (b, 512, 0.0f));
    EXPECT_EQ (ramp.getCurrentGain(), 0.0f);

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int j = 0; j < 256; ++j)
            ASSERT_EQ (b.getSample (ch, j), 1.0f - (float) j / 256.0f) << j;

        for (int j = 256; j < 512; ++j)
            ASSERT_EQ (b.getSample (ch, j), 0.0f);
    }

    auto next = ones (2, 512);
    EXPECT_TRUE (ramp.applyTo (next, 512, 0.0f));
    EXPECT_EQ (next.getMagnitude (0, 512), 0.0f);

    // Back up to 0.5: ramp over the first 256 samples, the rest scaled by the target.
    auto up = ones (1, 300);
    // From 0 to 0.5 over 256 samples, sample 128 is 0.5 × 128/256 = 0.25, and every sample after
    // 256 is scaled by 0.5.
    EXPECT_TRUE (ramp.applyTo (up, 300, 0.5f));
    EXPECT_EQ (up.getSample (0, 128), 0.25f);
    EXPECT_EQ (up.getSample (0, 299), 0.5f);
}

TEST (FendleGainRamp, ShortBlocksCoverTheirShareOfTheDistanceUntilTheySnap)
{
    GainRamp ramp (256);
    float expected = 1.0f;
    int blocks = 0;

    for (;;)
    {
        auto b = ones (1, 64);
        const float start = ramp.getCurrentGain();
        const bool reached = ramp.applyTo (b, 64, 0.0f);
        ++blocks;

        // The first sample of each block uses the gain at the block's start.
        EXPECT_EQ (b.getSample (0, 0), start);

        if (reached)
        {
            // Once the start gain is within 1e-5 of the target, the ramp snaps to it and reports
            // that it was reached.
            EXPECT_LE (std::abs (start), 1.0e-5f);
            EXPECT_EQ (ramp.getCurrentGain(), 0.0f);
            break;
        }

        // Each 64-sample block covers 64/256 of the remaining distance, so the gain shrinks by a
        // factor of 0.75 per block.
        expected *= 0.75f;
        ASSERT_FLOAT_EQ (ramp.getCurrentGain(), expected);
        // Accumulated steps: the last sample falls short of the block's end gain.
        EXPECT_NEAR (b.getSample (0, 63), start + 63.0f * (ramp.getCurrentGain() - start) / 64.0f, 1.0e-6f);
        ASSERT_LT (blocks, 100);
    }

    EXPECT_EQ (blocks, 42); // 0.75^41 is the first power within 1e-5 of 0
}

TEST (FendleGainRamp, SettledGainsTouchNothingOrClear)
{
    GainRamp unity (256);
    auto b = ones (2, 100);
    EXPECT_TRUE (unity.applyTo (b, 100, 1.0f));
    EXPECT_EQ (b.getSample (1, 99), 1.0f);

    GainRamp half (256);
    auto h = ones (1, 100);
    // Going from 1 to 0.5 over 256 samples is 1/512 per sample, so 100 samples leave the gain at 1
    // - 100/512 with the ramp unfinished.
    EXPECT_FALSE (half.applyTo (h, 1000, 0.5f)); // n beyond the buffer is capped to its length
    EXPECT_EQ (half.getCurrentGain(), 1.0f - 100.0f / 512.0f);
    EXPECT_EQ (h.getSample (0, 0), 1.0f);
    EXPECT_NEAR (h.getSample (0, 99), 1.0f - 99.0f / 512.0f, 1.0e-6f);

    GainRamp zero (256);
    auto z = ones (1, 256);
    // The first call takes the ramp all the way to 0; a second call at a settled 0 clears the
    // buffer and reports reached.
    zero.applyTo (z, 256, 0.0f);
    z = ones (1, 100);
    EXPECT_TRUE (zero.applyTo (z, 100, 0.0f));
    EXPECT_EQ (z.getMagnitude (0, 100), 0.0f);
}

TEST (FendleGainRamp, BufferMarkedClearIsSkippedButTheRampMovesOn)
{
    GainRamp ramp (256);
    juce::AudioBuffer<float> b (2, 512);
    b.clear();
    ASSERT_TRUE (b.hasBeenCleared());

    {
        ombrel::test::ScopedAllocationCounter counter;
        // A cleared buffer is not scaled, yet the ramp still advances: 128 of 256 samples from 1
        // toward 0 leaves 0.5, and the buffer keeps its cleared flag.
        EXPECT_FALSE (ramp.applyTo (b, 128, 0.0f));
        EXPECT_EQ (counter.getCount(), 0u);
    }

    EXPECT_TRUE (b.hasBeenCleared());
    EXPECT_FLOAT_EQ (ramp.getCurrentGain(), 0.5f);

    // 512 samples cover the whole 256-sample ramp, so the gain lands on 0.25 while the buffer
    // stays flagged as cleared.
    EXPECT_TRUE (ramp.applyTo (b, 512, 0.25f));
    EXPECT_TRUE (b.hasBeenCleared());
    EXPECT_EQ (ramp.getCurrentGain(), 0.25f);
}

//==============================================================================
namespace
{
    // Runs the smoother to its target so each test starts from a settled value; the cap of 100000
    // only ends the loop if the smoother never finishes.
    LinearSmoother settledAt (float value, int steps, float minimumStep)
    {
        LinearSmoother s (steps, minimumStep);
        s.setTarget (value);

        for (int i = 0; i < 100000 && ! s.isDone(); ++i)
            s.advance();

        return s;
    }
}

TEST (FendleLinearSmoother, CutoffGlideTakesEqualStepsAndLandsOnTarget)
{
    auto s = settledAt (1000.0f, 128, 1.0f);
    ASSERT_EQ (s.getCurrent(), 1000.0f);

    s.setTarget (5000.0f);
    // 4000 over 128 steps gives 31.25 per step, which is larger than the minimum step of 1.
    EXPECT_EQ (s.getStep(), 31.25f);

    for (int i = 1; i <= 126; ++i)
        ASSERT_EQ (s.advance(), 1000.0f + 31.25f * (float) i) << i;

    EXPECT_FALSE (s.isDone());
    EXPECT_EQ (s.advance(), 5000.0f); // the 127th: the remaining distance equals one step
    EXPECT_TRUE (s.isDone());
    EXPECT_EQ (s.advance(), 5000.0f);

    // A target within the minimum step of the current value is taken at once, with no glide.
    auto t = settledAt (1000.0f, 128, 1.0f);
    t.setTarget (1000.5f);
    EXPECT_TRUE (t.isDone());
    EXPECT_EQ (t.getCurrent(), 1000.5f);
    EXPECT_EQ (t.advance(), 1000.5f);
}

TEST (FendleLinearSmoother, MinimumStepAppliesWhenTheEqualStepIsSmaller)
{
    LinearSmoother s (128, 1.0f);
    s.setTarget (100.0f);
    // 100 over 128 steps would be 0.78125, below the minimum of 1, so the step becomes 1 and the
    // glide ends after 99 advances instead of 128.
    EXPECT_EQ (s.getStep(), 1.0f);

    for (int i = 1; i <= 98; ++i)
        ASSERT_EQ (s.advance(), (float) i);

    EXPECT_EQ (s.advance(), 100.0f); // the 99th
    EXPECT_TRUE (s.isDone());

    // Gliding down uses a negative minimum step.
    s.setTarget (50.0f);
    EXPECT_EQ (s.getStep(), -1.0f);
    EXPECT_EQ (s.advance(), 99.0f);
}

TEST (FendleLinearSmoother, ParameterSmootherSequence)
{
    LinearSmoother s (1024, 0.0001f);
    // updateStep with no target set leaves the smoother done at its starting value of 0.
    s.updateStep();
    EXPECT_TRUE (s.isDone());
    EXPECT_EQ (s.advance(), 0.0f);

    s.setTarget (1.0f);
    EXPECT_FLOAT_EQ (s.getStep(), 1.0f / 1024.0f);
    float v = 0.0f;
    int n = 0;

    while (! s.isDone())
    {
        const float next = s.advance();
        ASSERT_GT (next, v);
        v = next;
        ++n;
    }

    EXPECT_EQ (v, 1.0f);
    // At 1/1024 per step the value must reach 1 in either 1023 or 1024 advances, and each advance
    // must be strictly larger than the one before.
    EXPECT_GE (n, 1023);
    EXPECT_LE (n, 1024);

    // A new target within the minimum step of the old one is taken at once; the same target does nothing.
    s.setTarget (1.00005f);
    EXPECT_EQ (s.getCurrent(), 1.00005f);
    s.setTarget (1.00005f);
    EXPECT_TRUE (s.isDone());
}

//==============================================================================
TEST (FendleSafetyLimiter, QuietSignalPassesUntouched)
{
    SafetyLimiter limiter;
    std::vector<float> s (1000);

    // Peaks of 3.999 stay under 4 and pass bit for bit. A zero count, and a negative count with a
    // null pointer, change nothing.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 3.999f * std::sin ((float) i * 0.1f);

    auto copy = s;
    limiter.process (s.data(), (int) s.size());
    EXPECT_EQ (s, copy);
    limiter.process (s.data(), 0);
    limiter.process (nullptr, -5);
    EXPECT_EQ (limiter.getGain(), 1.0f);
}

TEST (FendleSafetyLimiter, AttackHoldAndRelease)
{
    SafetyLimiter limiter;
    float x = 8.0f;
    limiter.process (&x, 1);

    // For a peak of 8 the target gain is 0.12375, which is 0.99 / 8. The gain moves 1/64 of the
    // way there on each sample, so the very first sample already uses about 0.9863.
    EXPECT_FLOAT_EQ (limiter.getTargetGain(), 0.12375f);
    const float firstGain = 1.0f + (0.12375f - 1.0f) / 64.0f;
    EXPECT_FLOAT_EQ (limiter.getGain(), firstGain);
    EXPECT_FLOAT_EQ (x, 8.0f * firstGain);
    EXPECT_NEAR (firstGain, 0.9863f, 1.0e-4f);

    // Loud samples keep moving 1/64 of the remaining way.
    float gain = limiter.getGain();

    for (int i = 0; i < 10; ++i)
    {
        float y = -6.0f; // quieter than the peak: the target stays
        limiter.process (&y, 1);
        gain += (0.12375f - gain) / 64.0f;
        ASSERT_FLOAT_EQ (limiter.getGain(), gain);
        ASSERT_FLOAT_EQ (y, -6.0f * gain);
    }

    // Quiet: the gain holds for 4095 samples and changes at the 4096th.
    const float held = limiter.getGain();

    // Quieter samples hold the gain for 4095 samples. On the 4096th it moves 1/256 of the way back
    // toward 1, the target resets to 1 and the stored peak reads 4.
    for (int i = 1; i < 4096; ++i)
    {
        float q = 0.5f;
        limiter.process (&q, 1);
        ASSERT_EQ (limiter.getGain(), held) << i;
        ASSERT_EQ (q, 0.5f * held);
    }

    float q = 0.5f;
    limiter.process (&q, 1);
    const float released = held + (1.0f - held) / 256.0f;
    EXPECT_FLOAT_EQ (limiter.getGain(), released);
    EXPECT_FLOAT_EQ (q, 0.5f * released);
    EXPECT_EQ (limiter.getTargetGain(), 1.0f);
    EXPECT_EQ (limiter.getPeak(), 4.0f);

    // And the next release step comes 4096 quiet samples later.
    std::vector<float> quiet (4096, 0.1f);
    limiter.process (quiet.data(), 4095);
    EXPECT_EQ (limiter.getGain(), released);
    limiter.process (quiet.data() + 4095, 1);
    EXPECT_FLOAT_EQ (limiter.getGain(), released + (1.0f - released) / 256.0f);
}

TEST (FendleSafetyLimiter, LouderPeakLowersTheTargetAndSustainedPeakConverges)
{
    SafetyLimiter limiter;
    std::vector<float> loud (2000, 10.0f);

    {
        ombrel::test::ScopedAllocationCounter counter;
        limiter.process (loud.data(), (int) loud.size());
        EXPECT_EQ (counter.getCount(), 0u);
    }

    // A peak of 10 gives a target of 0.99 / 10 = 0.099. Over 2000 samples the 1/64 approach comes
    // within 1e-4 and snaps, so the last output is 10 × 0.099 = 0.99.
    EXPECT_FLOAT_EQ (limiter.getTargetGain(), 0.099f);
    EXPECT_EQ (limiter.getGain(), 0.099f); // snapped once within 1e-4
    EXPECT_FLOAT_EQ (loud.back(), 0.99f);
}
