/*
 * Checks the 12 dB high- and low-pass filters and the switchable wrapper that crossfades them in
 * and out. Response is measured by feeding an impulse and taking one discrete Fourier bin of the
 * output, then compared with the closed form for two cascaded bilinear one-pole stages. Other
 * tests cover cutoffs requested before prepare, clamping at the Nyquist frequency, re-prepare at
 * the same rate and decay to true zeros. The SwitchableFilter tests follow the fade gain through
 * block and per-sample calls and check that processing after prepare does not allocate.
 */
#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <complex>
#include <vector>

#include "framework/dsp/FendleHxDelayHPLPFiltersSerie12dB.h"
#include "framework/dsp/FendleSwitchableFilter.h"
#include "support/AllocationCounter.h"

using namespace fendle;

namespace
{
    constexpr double pi = 3.14159265358979323846;

    /** Magnitude in dB at frequency f, from the impulse response (long enough to have died out). */
    template <typename Filter>
    double magnitudeDb (Filter& filter, double f, double fs, int length = 1 << 16)
    {
        // The reset makes each measurement start from zero state. A unit impulse and then zeros go
        // in, and each output is weighted by e^(-j2πfn/fs) and summed, which gives the transfer
        // function at f.
        filter.reset();
        std::complex<double> sum;

        for (int n = 0; n < length; ++n)
        {
            const double h = filter.processSample (n == 0 ? 1.0f : 0.0f);
            sum += h * std::polar (1.0, -2.0 * pi * f * n / fs);
        }

        // The magnitude of that sum is the gain at f; 20 log10 turns it into dB, so a gain of 0.5
        // reads -6.02.
        return 20.0 * std::log10 (std::abs (sum));
    }

    /** Two cascaded bilinear one-pole stages with a pre-warped cutoff. */
    double expectedLowPassDb (double f, double fc, double fs)
    {
        // ratio is the pre-warped frequency over the pre-warped cutoff. One stage has power gain 1
        // / (1 + ratio²), and two stages in series double the dB. At f = fc the ratio is 1, giving
        // 2 × -3.01 = -6.02 dB.
        const double ratio = std::tan (pi * f / fs) / std::tan (pi * fc / fs);
        return -10.0 * std::log10 (1.0 + ratio * ratio) * 2.0;
    }

    double expectedHighPassDb (double f, double fc, double fs)
    {
        const double ratio = std::tan (pi * f / fs) / std::tan (pi * fc / fs);
        // Each high-pass stage has magnitude ratio / sqrt(1 + ratio²), so two stages give ratio² /
        // (1 + ratio²). At f = fc that is 0.5, again -6.02 dB, and it tends to 0 dB as f rises.
        return 20.0 * std::log10 (ratio * ratio / (1.0 + ratio * ratio));
    }

    std::vector<float> noise (int n, int seed)
    {
        // A fixed seed makes the noise the same on every run, so filters compared sample by sample
        // see identical input.
        juce::Random random (seed);
        std::vector<float> v ((size_t) n);

        for (auto& x : v)
            x = random.nextFloat() * 2.0f - 1.0f;

        return v;
    }

    void setUpSwitchable (SwitchableFilter& s, float fs, float hp, float lp, int blockSize = 512)
    {
        // The cutoffs are set after prepare, in the same order the tests use for their reference
        // pairs, so both end up with matching coefficients.
        auto* pair = new HxDelayHPLPFiltersSerie12dB();
        s.addFilter (pair);
        s.prepare (fs, blockSize);
        pair->getHighPass().setCutoff (hp);
        pair->getLowPass().setCutoff (lp);
    }
}

//==============================================================================
// Taken literally, the low-pass output was ((s1 + u) * G + s2) * norm: the low end lifted and the
// top flattened out instead of rolling off.
TEST (FendleFilters, LowPassOutputFormulaFaultGivesTwelveDbRollOff)
{
    struct Case { float fs, fc; };

    // The cases span low, mid and high cutoffs at three sample rates; 20 kHz at 48 kHz lies close
    // to Nyquist, where pre-warping matters most.
    for (auto c : { Case { 48000.0f, 1000.0f }, Case { 48000.0f, 20000.0f }, Case { 44100.0f, 100.0f }, Case { 96000.0f, 5000.0f } })
    {
        SCOPED_TRACE (juce::String (c.fc) + " Hz at " + juce::String (c.fs));
        HxDelayLowPassFilter12dB lp;
        lp.prepare (c.fs, 512);
        lp.setCutoff (c.fc);

        // 0 Hz must pass at unity, and the cutoff itself at -6.02 dB, which is -3.01 dB for each
        // of the two stages.
        EXPECT_NEAR (magnitudeDb (lp, 0.0, c.fs), 0.0, 0.01);
        EXPECT_NEAR (magnitudeDb (lp, c.fc, c.fs), -6.02, 0.05);

        // The top test point is capped at 0.45 × fs to keep it below Nyquist: for 20 kHz at 48 kHz
        // it becomes 21.6 kHz instead of 40 kHz.
        for (double f : { c.fc * 0.25, c.fc * 0.5, c.fc * 1.5, std::min (c.fc * 2.0, c.fs * 0.45) })
            EXPECT_NEAR (magnitudeDb (lp, f, c.fs), expectedLowPassDb (f, c.fc, c.fs), 0.05) << f;
    }

    // Well below the Nyquist frequency each octave above the cutoff takes 12 dB away.
    HxDelayLowPassFilter12dB lp;
    lp.prepare (48000.0f, 512);
    lp.setCutoff (100.0f);
    // With a 100 Hz cutoff the ratio is about 8 at 800 Hz and about 16 at 1600 Hz. The closed form
    // then gives about -36.3 dB and -48.2 dB, a gap close to 12 dB.
    const double at800 = magnitudeDb (lp, 800.0, 48000.0);
    const double at1600 = magnitudeDb (lp, 1600.0, 48000.0);
    EXPECT_NEAR (at800 - at1600, 12.0, 0.2);
    EXPECT_LT (at1600, -47.0);
}

TEST (FendleFilters, HighPassResponse)
{
    HxDelayHiPassFilter12dB hp;
    hp.prepare (48000.0f, 512);
    hp.setCutoff (200.0f);

    EXPECT_NEAR (magnitudeDb (hp, 200.0, 48000.0), -6.02, 0.05);
    // 12 kHz is a quarter of the sample rate and far above the 200 Hz cutoff, so the high-pass
    // must be flat there.
    EXPECT_NEAR (magnitudeDb (hp, 12000.0, 48000.0), 0.0, 0.01);

    for (double f : { 25.0, 50.0, 100.0, 400.0, 1600.0 })
        EXPECT_NEAR (magnitudeDb (hp, f, 48000.0), expectedHighPassDb (f, 200.0, 48000.0), 0.05) << f;
}

TEST (FendleFilters, CutoffZeroSilencesLowPassAndPassesHighPass)
{
    HxDelayHiPassFilter12dB hp;
    HxDelayLowPassFilter12dB lp;
    hp.prepare (48000.0f, 512);
    lp.prepare (48000.0f, 512);
    hp.setCutoff (0.0f);
    lp.setCutoff (0.0f);

    // A zero cutoff pins the coefficients at exactly 0 and -1. The loop then needs a low-pass
    // output of exactly zero and a high-pass output exactly equal to its input, not merely small
    // or close.
    EXPECT_EQ (lp.getG(), 0.0f);
    EXPECT_EQ (lp.getC(), -1.0f);

    for (float x : noise (1000, 3))
    {
        EXPECT_EQ (lp.processSample (x), 0.0f);
        EXPECT_EQ (hp.processSample (x), x);
    }
}

TEST (FendleFilters, CutoffAboveNyquistClampsWithoutPushingThePoleOutsideTheUnitCircle)
{
    // On these rates the single-precision angle of the Nyquist frequency lands on either side of pi/2.
    for (float fs : { 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (fs);
        HxDelayHiPassFilter12dB hp;
        HxDelayLowPassFilter12dB lp;
        // The cutoffs are requested before prepare, so the clamp to fs / 2 has to be applied once
        // prepare supplies the rate.
        hp.setCutoff (60000.0f);
        lp.setCutoff (60000.0f);
        hp.prepare (fs, 512);
        lp.prepare (fs, 512);

        // The request is kept as it was asked; only the effective cutoff is clamped, and it equals
        // fs / 2 exactly.
        EXPECT_EQ (lp.getCutoff(), 60000.0f);
        EXPECT_EQ (lp.getEffectiveCutoff(), fs * 0.5f);
        EXPECT_EQ (hp.getEffectiveCutoff(), fs * 0.5f);

        // Asking again recomputes (the request never equals the effective cutoff) and changes nothing.
        const float g = lp.getG(), c = lp.getC();
        lp.setCutoff (60000.0f);
        EXPECT_EQ (lp.getG(), g);
        EXPECT_EQ (lp.getC(), c);

        // The pole at -c must not leave the unit circle.
        EXPECT_LE (std::abs (lp.getC()), 1.0f);
        EXPECT_LE (std::abs (hp.getC()), 1.0f);
        EXPECT_LE (lp.getG(), 1.0f);

        // At the Nyquist frequency the low-pass is transparent below it.
        EXPECT_NEAR (magnitudeDb (lp, 1000.0, fs, 1 << 12), 0.0, 0.01);
    }
}

TEST (FendleFilters, SettingCutoffBeforePrepareTakesEffectOnPrepare)
{
    HxDelayLowPassFilter12dB early, late;
    early.setCutoff (1000.0f);
    // Before prepare no rate is known, so the effective cutoff reads 0 even though 1000 Hz was
    // requested.
    EXPECT_EQ (early.getEffectiveCutoff(), 0.0f);
    early.prepare (48000.0f, 512);
    late.prepare (48000.0f, 512);
    late.setCutoff (1000.0f);

    EXPECT_TRUE (early.isPrepared());
    EXPECT_EQ (early.getEffectiveCutoff(), 1000.0f);
    // Setting the cutoff before or after prepare must give identical coefficients, compared
    // exactly.
    EXPECT_EQ (early.getG(), late.getG());
    EXPECT_EQ (early.getC(), late.getC());
}

TEST (FendleFilters, PrepareAtTheSameRateOnlyResets)
{
    HxDelayLowPassFilter12dB lp, fresh;
    lp.prepare (48000.0f, 512);
    fresh.prepare (48000.0f, 512);
    lp.setCutoff (500.0f);
    fresh.setCutoff (500.0f);

    for (float x : noise (100, 1))
        lp.processSample (x);

    // Preparing at the same rate with a different block size only clears state. From then on the
    // used filter matches one that never saw input, sample for sample.
    lp.prepare (48000.0f, 1024);

    for (float x : noise (100, 2))
        EXPECT_EQ (lp.processSample (x), fresh.processSample (x));
}

TEST (FendleFilters, SerialPairIsHighPassThenLowPass)
{
    HxDelayHPLPFiltersSerie12dB pair, pairBlock;
    HxDelayHiPassFilter12dB hp;
    HxDelayLowPassFilter12dB lp;

    // All four filters are prepared through the FendleFilter base pointer, so the common interface
    // must reach each of them.
    for (FendleFilter* f : std::initializer_list<FendleFilter*> { &pair, &pairBlock, &hp, &lp })
        f->prepare (44100.0f, 256);

    for (auto* p : { &pair, &pairBlock })
    {
        p->getHighPass().setCutoff (80.0f);
        p->getLowPass().setCutoff (6000.0f);
    }

    hp.setCutoff (80.0f);
    lp.setCutoff (6000.0f);

    auto input = noise (777, 9);
    auto block = input;
    // pairBlock processes the whole buffer in one call while pair goes sample by sample. Both must
    // equal lp (hp (x)) exactly, which fixes the order as high-pass first.
    pairBlock.process (block.data(), (int) block.size());

    for (size_t i = 0; i < input.size(); ++i)
    {
        const float expected = lp.processSample (hp.processSample (input[i]));
        EXPECT_EQ (pair.processSample (input[i]), expected);
        EXPECT_EQ (block[i], expected);
    }
}

// 20 s of silence after an impulse must end in true zeros, not in a denormal tail.
TEST (FendleFilters, LongDecayEndsInTrueZeros)
{
    // ScopedNoDenormals turns on the processor's flush-to-zero mode for this scope, so subnormal
    // values left by the decay are flushed to zero.
    juce::ScopedNoDenormals noDenormals;
    HxDelayHPLPFiltersSerie12dB pair;
    pair.prepare (48000.0f, 512);
    pair.getHighPass().setCutoff (20.0f);
    pair.getLowPass().setCutoff (20000.0f);

    std::vector<float> block (512, 0.0f);
    block[0] = 1.0f;
    pair.process (block.data(), 512);

    // 20 × 48000 / 512 is exactly 1875 blocks, which is 20 seconds at 48 kHz.
    for (int b = 0; b < 20 * 48000 / 512; ++b)
    {
        std::fill (block.begin(), block.end(), 0.0f);
        pair.process (block.data(), 512);
    }

    // Every sample of the last block, and one more single sample, must be exactly zero rather than
    // just under a tolerance.
    for (float y : block)
        ASSERT_EQ (y, 0.0f);

    EXPECT_EQ (pair.processSample (0.0f), 0.0f);
}

//==============================================================================
TEST (FendleSwitchableFilter, SwitchOffFadesOverOneBlockThenLeavesBlocksUntouched)
{
    SwitchableFilter s;
    setUpSwitchable (s, 48000.0f, 200.0f, 2000.0f);
    HxDelayHPLPFiltersSerie12dB reference;
    reference.prepare (48000.0f, 512);
    reference.getHighPass().setCutoff (200.0f);
    reference.getLowPass().setCutoff (2000.0f);

    // The first block runs the initial on-to-on fade: no audible effect.
    auto input = noise (512, 4);
    auto block = input;
    s.process (block.data(), 512);
    auto filtered = input;
    reference.process (filtered.data(), 512);

    // The on-to-on fade leaves the output bit-identical to a reference pair run on the same input.
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (block[(size_t) i], filtered[(size_t) i]);

    EXPECT_FALSE (s.isFading());

    s.setEnabled (false);
    input = noise (512, 5);
    block = input;
    s.process (block.data(), 512);
    filtered = input;
    reference.process (filtered.data(), 512);

    // Switching off fades from filtered to dry over 256 samples. Sample i mixes g = 1 - i/256 of
    // the filtered signal with 1 - g of the input, so sample 128 is an even mix.
    for (int i = 0; i < 256; ++i)
    {
        const float g = 1.0f - (float) i / 256.0f;
        ASSERT_NEAR (block[(size_t) i], g * filtered[(size_t) i] + (1.0f - g) * input[(size_t) i], 1.0e-6f) << i;
    }

    // After the fade the block is exactly the input, and the blocks that follow are left
    // untouched.
    for (int i = 256; i < 512; ++i)
        ASSERT_EQ (block[(size_t) i], input[(size_t) i]);

    EXPECT_TRUE (s.isFullyBypassed());
    EXPECT_EQ (s.getFadeGain(), 0.0f);

    for (int b = 0; b < 3; ++b)
    {
        input = noise (512, 10 + b);
        block = input;
        s.process (block.data(), 512);
        EXPECT_EQ (block, input);
    }
}

TEST (FendleSwitchableFilter, ShortBlocksFadeOutPiecewise)
{
    SwitchableFilter s;
    // With 128-sample blocks the initial 256-sample fade takes two blocks before isFading turns
    // false.
    setUpSwitchable (s, 48000.0f, 200.0f, 2000.0f, 128);
    std::vector<float> block (128, 0.0f);
    s.process (block.data(), 128);
    s.process (block.data(), 128);
    ASSERT_FALSE (s.isFading());

    s.setEnabled (false);
    s.process (block.data(), 128);
    // Each 128-sample block moves the gain part of the way, from 1 to 0.5 and then from 0.5 to
    // 0.25. After the second block the wrapper already reports itself fully bypassed.
    EXPECT_FLOAT_EQ (s.getFadeGain(), 0.5f);
    EXPECT_FALSE (s.isFullyBypassed());
    s.process (block.data(), 128);
    EXPECT_FLOAT_EQ (s.getFadeGain(), 0.25f);
    EXPECT_TRUE (s.isFullyBypassed());
}

// Switched on through processSample the output used to jump to the filtered signal at once.
TEST (FendleSwitchableFilter, SwitchOnThroughProcessSampleCrossfadesWithoutJumps)
{
    SwitchableFilter s;
    setUpSwitchable (s, 48000.0f, 300.0f, 1000.0f);
    HxDelayHPLPFiltersSerie12dB reference;
    reference.prepare (48000.0f, 512);
    reference.getHighPass().setCutoff (300.0f);
    reference.getLowPass().setCutoff (1000.0f);

    std::vector<float> block (512, 0.0f);
    s.process (block.data(), 512);
    s.setEnabled (false);
    s.process (block.data(), 512);
    ASSERT_TRUE (s.isFullyBypassed());
    // The bypassed filter kept its states (all zero here, as the reference's).

    s.setEnabled (true);
    EXPECT_FALSE (s.isFullyBypassed());
    auto input = noise (600, 6);

    // The per-sample gain rises before each output: sample i uses g = (i + 1)/256. So the first
    // output already carries 1/256 of the filtered signal, and sample 255 is fully filtered.
    for (int i = 0; i < 256; ++i)
    {
        const float x = input[(size_t) i];
        const float y = reference.processSample (x);
        const float g = (float) (i + 1) / 256.0f;
        ASSERT_NEAR (s.processSample (x), x + (y - x) * g, 1.0e-5f) << i;
    }

    EXPECT_EQ (s.getFadeGain(), 1.0f);
    EXPECT_FALSE (s.isFading());

    // After the fade, processSample must match the reference exactly, since both pairs start from
    // the same zero state.
    for (size_t i = 256; i < input.size(); ++i)
        ASSERT_EQ (s.processSample (input[i]), reference.processSample (input[i]));
}

TEST (FendleSwitchableFilter, SwitchOffDuringSampleFadeStartsFromTheGainReached)
{
    SwitchableFilter s;
    setUpSwitchable (s, 48000.0f, 300.0f, 1000.0f);
    HxDelayHPLPFiltersSerie12dB reference;
    reference.prepare (48000.0f, 512);
    reference.getHighPass().setCutoff (300.0f);
    reference.getLowPass().setCutoff (1000.0f);

    std::vector<float> block (512, 0.0f);
    s.process (block.data(), 512);
    s.setEnabled (false);
    s.process (block.data(), 512);

    s.setEnabled (true);
    auto input = noise (128 + 512, 7);

    // 128 per-sample steps take the gain halfway up, to 0.5. The reference is advanced alongside
    // so its state stays in step with the wrapped pair.
    for (size_t i = 0; i < 128; ++i)
        reference.processSample (input[i]), s.processSample (input[i]);

    EXPECT_FLOAT_EQ (s.getFadeGain(), 0.5f);

    s.setEnabled (false);
    std::vector<float> dry (input.begin() + 128, input.end());
    block = dry;
    s.process (block.data(), 512);
    auto filtered = dry;
    reference.process (filtered.data(), 512);

    for (int i = 0; i < 256; ++i)
    {
        // The switch-off fade starts from the 0.5 already reached, not from 1. g runs 0.5 - 0.5
        // i/256, so it still spans 256 samples and ends at 0.
        const float g = 0.5f - 0.5f * (float) i / 256.0f;
        ASSERT_NEAR (block[(size_t) i], g * filtered[(size_t) i] + (1.0f - g) * dry[(size_t) i], 1.0e-5f) << i;
    }

    EXPECT_TRUE (s.isFullyBypassed());
}

TEST (FendleSwitchableFilter, EmptyOrUnpreparedPassesSignalUntouched)
{
    SwitchableFilter empty;
    empty.prepare (48000.0f, 512);
    SwitchableFilter unprepared;
    // One wrapper has no filter; the other has a filter but was never prepared. Both must leave
    // blocks and single samples exactly as given.
    unprepared.addFilter (new HxDelayLowPassFilter12dB());

    auto input = noise (64, 8);

    for (auto* s : { &empty, &unprepared })
    {
        auto block = input;
        s->process (block.data(), 64);
        EXPECT_EQ (block, input);
        EXPECT_EQ (s->processSample (0.25f), 0.25f);
    }
}

TEST (FendleSwitchableFilter, NoAllocationAfterPrepareExceptForALongerBlock)
{
    SwitchableFilter s;
    setUpSwitchable (s, 48000.0f, 100.0f, 8000.0f);
    auto* pair = dynamic_cast<HxDelayHPLPFiltersSerie12dB*> (s.getFilter (0));
    ASSERT_NE (pair, nullptr);
    std::vector<float> block (2048, 0.1f);

    {
        // Allocations counted in this scope must stay at zero while the switch toggles, the
        // cutoffs change and blocks stay within the prepared 512 samples.
        ombrel::test::ScopedAllocationCounter counter;

        for (int b = 0; b < 4; ++b)
        {
            s.setEnabled (b % 2 == 0);
            pair->getHighPass().setCutoff (100.0f + (float) b);
            pair->getLowPass().setCutoff (8000.0f - (float) b);
            s.process (block.data(), 512);

            for (int i = 0; i < 300; ++i)
                block[(size_t) i] = s.processSample (block[(size_t) i]);
        }

        EXPECT_EQ (counter.getCount(), 0u);
    }

    s.setEnabled (true);
    {
        ombrel::test::ScopedAllocationCounter counter;
        // A 2048-sample block is longer than the size prepared for, so allocation is expected
        // here, and the buffer size then reads 4096.
        s.process (block.data(), 2048);
        EXPECT_GT (counter.getCount(), 0u);
    }

    EXPECT_EQ (s.getBufferSize(), 4096);
}
