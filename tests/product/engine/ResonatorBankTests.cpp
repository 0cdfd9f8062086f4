/*
 * Tests the resonator bank, a set of damped two-pole resonators whose outputs are summed into one
 * block. It is checked against PlainBank, a one-mode-at-a-time reference that every supported
 * kernel must match to the bit. runScript replays a fixed list of blocks on either bank type, with
 * mode-count changes, width changes, silent blocks and small parameter edits, and sameBits
 * compares the concatenated output. Other tests check closed forms or compare two banks: the
 * single-mode impulse response, polarity tables, fades when modes arrive or vanish, block
 * splitting, the silent path, decay to true zeros, allocation-free processing and out-of-range
 * setters.
 */
#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "product/engine/ResonatorBank.h"
#include "support/AllocationCounter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// The plain reading below must round exactly like the bank: no fused multiply-adds.
#if defined(__GNUC__) && ! defined(__clang__)
 #pragma GCC optimize ("fp-contract=off")
#endif

namespace
{
// This is 2π rounded to float. The reference and the closed-form test both use it so their angles
// round like each other.
constexpr float twoPi = 6.2831855f;

/** The bank written the simplest way: one mode at a time, state shifted rather than swapped,
    the pairwise sum with plain loops. The bank must agree with it to the bit on every kernel. */
class PlainBank
{
public:
    // Capacity doubles from 1 until it reaches maxModes: 1000 gives 1024, and 0 gives 1. The
    // target starts at full capacity while the current count starts at 1, so the first block fades
    // in every other mode. Each random table has its own generator, drawn in mode order, so table
    // values stay fixed per index.
    explicit PlainBank (int maxModes)
    {
        while (capacity < maxModes)
            capacity *= 2;

        targetModes = capacity;
        const auto size = (size_t) capacity;
        frequency.assign (size, 200.0f);
        decayRate.assign (size, 2.0f);
        for (auto* v : { &gain, &randomA, &randomB, &cosPhase, &sinPhase, &radius, &cosOmega, &sinOmega, &y1, &y2,
                         &b0, &b1, &a1, &a2, &scaledB0, &scaledB1 })
            v->assign (size, 0.0f);

        juce::Random ra (875238), rb (34567890), rp (187892539723LL);

        for (size_t i = 0; i < size; ++i)
        {
            randomA[i] = ra.nextFloat();
            randomB[i] = rb.nextFloat();
            const float phase = twoPi * rp.nextFloat();
            cosPhase[i] = std::cos (phase);
            sinPhase[i] = std::sin (phase);
        }
    }

    // Coefficients are recomputed from the stored frequencies and rates only when the rate
    // changes, but state is reset every time. The radius is clamped to 1, so a decay rate of 0
    // gives r = 1.
    void setSampleRate (float fs)
    {
        if (fs != sampleRate)
        {
            sampleRate = fs;
            radiansPerHz = twoPi / fs;

            for (int i = 0; i < capacity; ++i)
            {
                cosOmega[(size_t) i] = std::cos (frequency[(size_t) i] * radiansPerHz);
                sinOmega[(size_t) i] = std::sin (frequency[(size_t) i] * radiansPerHz);
                radius[(size_t) i] = std::min (1.0f, std::exp (-decayRate[(size_t) i] / fs));
                updateCoefficients (i);
            }
        }

        reset();
    }

    void setFrequency (int i, float hz)
    {
        if (hz == frequency[(size_t) i])
            return;

        frequency[(size_t) i] = hz;
        cosOmega[(size_t) i] = std::cos (hz * radiansPerHz);
        sinOmega[(size_t) i] = std::sin (hz * radiansPerHz);
        updateCoefficients (i);
    }

    // force recomputes the radius and coefficients even when the rate is unchanged; runScript
    // forces this every third block.
    void setDecayRate (int i, float rate, bool force = false)
    {
        if (rate == decayRate[(size_t) i] && ! force)
            return;

        decayRate[(size_t) i] = rate;
        radius[(size_t) i] = std::min (1.0f, std::exp (-rate / sampleRate));
        updateCoefficients (i);
    }

    void setGain (int i, float g)
    {
        if (g == gain[(size_t) i])
            return;

        gain[(size_t) i] = g;
        updateGain (i);
    }

    // A width change can flip the sign choice of modes 0 and 1 in every four, so every mode's
    // coefficients are rebuilt.
    void setWidth (float w)
    {
        if (w == width)
            return;

        width = w;

        for (int i = 0; i < capacity; ++i)
            updateCoefficients (i);
    }

    // Unlike the bank, no clamping happens here; the script keeps its targets within 1..capacity.
    void setTargetModes (int n) { targetModes = n; }

    void reset()
    {
        previousInput = 0.0f;
        std::fill (y1.begin(), y1.end(), 0.0f);
        std::fill (y2.begin(), y2.end(), 0.0f);
    }

    // With a1 = 2r cos w, a2 = -r², b0 = sin φ and b1 = r sin (w - φ), a unit impulse gives y0 =
    // sin φ, y1 = r sin (w + φ) and in general y_n = r^n sin (n w + φ). The grouping of b1 fixes
    // its rounding, and the output is compared bit for bit, so it must not be regrouped.
    void updateCoefficients (int index)
    {
        const auto i = (size_t) index;
        const float r = radius[i];
        a1[i] = (r + r) * cosOmega[i];
        a2[i] = (r * -1.0f) * r;
        b0[i] = sinPhase[i];
        b1[i] = cosPhase[i] * r * sinOmega[i] - sinPhase[i] * r * cosOmega[i];
        updateGain (index);
    }

    void updateGain (int index)
    {
        const auto i = (size_t) index;
        // This is sqrt ((1 - r²) / 2) × gain. At r = 1 it is exactly 0, which is why an undamped
        // mode stays silent.
        float g = std::sqrt ((a2[i] + 1.0f) * 0.5f) * gain[i];

        if (index % 4 == 2 || index % 4 == 3)
            g = -g;
        else if ((width > 0.0f && randomA[i] > 0.5f) || (width == 0.0f && randomB[i] > 0.5f))
            g = -g;

        scaledB0[i] = g * b0[i];
        scaledB1[i] = g * b1[i];
    }

    // Runs modes first..first+m-1 for n samples, adding into out, which the caller must already
    // hold. Each mode has a direct input tap and a previous-input tap. On a silent block the
    // direct tap is dropped and the previous-input tap is applied only at j == 0, since every
    // later previous input is zero.
    void processModes (const float* in, float* out, int n, int first, int m, bool silent)
    {
        std::vector<float> v ((size_t) m), s;

        for (int j = 0; j < n; ++j)
        {
            for (int k = 0; k < m; ++k)
            {
                const auto i = (size_t) (first + k);
                // The order of the additions sets the rounding: feedback first, then the input,
                // then the previous input.
                float t = a2[i] * y2[i] + a1[i] * y1[i];

                if (! silent)
                    t = t + scaledB0[i] * in[j];

                if (! silent || j == 0)
                    t = t + scaledB1[i] * previousInput;

                v[(size_t) k] = t;
                y2[i] = y1[i];
                y1[i] = t;
            }

            // The summation order depends on m. For m = 200: p = 256 and h = 128, so v[128..199]
            // are added onto s[0..71]; then the halves fold at 64, 32, 16, 8 and 4, and finally
            // out, s0, s1, s2 and s3 are added left to right.
            if (m == 1)
            {
                out[j] += v[0];
            }
            else if (m <= 4)
            {
                float t = v[0];

                for (int k = 1; k < m; ++k)
                    t = t + v[(size_t) k];

                out[j] += t;
            }
            else
            {
                int p = 1;

                while (p < m)
                    p *= 2;

                const int h = p / 2;
                s.assign (v.begin(), v.begin() + h);

                for (int k = 0; k < m - h; ++k)
                    s[(size_t) k] += v[(size_t) (h + k)];

                for (int length = h; length > 4;)
                {
                    length /= 2;

                    for (int k = 0; k < length; ++k)
                        s[(size_t) k] += s[(size_t) (length + k)];
                }

                out[j] = (((out[j] + s[0]) + s[1]) + s[2]) + s[3];
            }

            // Each sample updates this, so a caller running several passes must restore it between
            // them.
            previousInput = silent ? 0.0f : in[j];
        }

        // A mode whose state is below -400 dB at the end of a block is put to rest.
        for (int i = first; i < first + m; ++i)
            if (std::abs (y1[(size_t) i]) < 1.0e-20f && std::abs (y2[(size_t) i]) < 1.0e-20f)
                y1[(size_t) i] = y2[(size_t) i] = 0.0f;
    }

    // Clears out first (runScript pre-fills it with 123), then handles the mode-count change in
    // one block, normalising by 1 / sqrt (2 × modes). A growth of 0 to 3 modes waits. A growth of
    // 4 or more fades in, and any shrink fades out, while the scale glides from the old value to
    // the new one.
    void process (const float* in, float* out, int n, bool silent)
    {
        std::fill (out, out + n, 0.0f);
        const int cur = currentModes, tgt = targetModes, d = tgt - cur;
        const float gCur = 1.0f / std::sqrt ((float) (2 * cur));
        const float gNew = 1.0f / std::sqrt ((float) (2 * tgt));

        // Arriving modes start at rest, whatever they held when they last sounded.
        for (int i = cur; i < tgt; ++i)
            y1[(size_t) i] = y2[(size_t) i] = 0.0f;

        // One to three arriving modes are not rendered in this block. For example, 200 → 202
        // renders 200 modes scaled by 1 / sqrt (404).
        if (d >= 0 && d < 4)
        {
            processModes (in, out, n, 0, cur, silent);

            for (int j = 0; j < n; ++j)
                out[j] *= gNew;
        }
        else
        {
            // The first pass overwrites previousInput, so it is saved here and restored for the
            // second pass.
            const float kept = previousInput;

            if (d > 0)
            {
                // New modes do not hear the input from before they existed.
                previousInput = 0.0f;
                processModes (in, out, n, cur, d, silent);
                float ramp = 0.0f;

                // The ramp runs 0, 1/n, …, (n-1)/n. It is built by repeated addition rather than j
                // / n, and the bitwise comparison checks this choice.
                for (int j = 0; j < n; ++j, ramp += 1.0f / (float) n)
                    out[j] *= ramp;
            }
            else
            {
                // Vanishing modes tgt..cur-1 fade from 1 down to 1/n at the last sample.
                processModes (in, out, n, tgt, -d, silent);
                float ramp = 1.0f;

                for (int j = 0; j < n; ++j, ramp -= 1.0f / (float) n)
                    out[j] *= ramp;
            }

            previousInput = kept;
            // The staying modes are added on top, and then the whole block, including the faded
            // group, is scaled by the glide from gCur to gNew.
            processModes (in, out, n, 0, d > 0 ? cur : tgt, silent);
            float ramp = gCur;

            for (int j = 0; j < n; ++j, ramp += (gNew - gCur) / (float) n)
                out[j] *= ramp;
        }

        // A change always completes within a single block.
        currentModes = targetModes;
    }

private:
    int capacity = 1, currentModes = 1, targetModes = 1;
    float sampleRate = 0.0f, radiansPerHz = 0.0f, previousInput = 0.0f, width = 0.0f;
    std::vector<float> frequency, decayRate, gain, randomA, randomB, cosPhase, sinPhase, radius, cosOmega, sinOmega,
        y1, y2, b0, b1, a1, a2, scaledB0, scaledB1;
};

// Lists only the kernels the running processor supports, so every loop skips the others.
std::vector<ResonatorBank::Kernel> supportedKernels()
{
    std::vector<ResonatorBank::Kernel> kernels;

    for (auto k : { ResonatorBank::Kernel::generic, ResonatorBank::Kernel::sse2, ResonatorBank::Kernel::avx,
                    ResonatorBank::Kernel::avx512 })
        if (ResonatorBank::isKernelSupported (k))
            kernels.push_back (k);

    return kernels;
}

const char* kernelName (ResonatorBank::Kernel k)
{
    switch (k)
    {
        case ResonatorBank::Kernel::generic: return "generic";
        case ResonatorBank::Kernel::sse2:    return "sse2";
        case ResonatorBank::Kernel::avx:     return "avx";
        case ResonatorBank::Kernel::avx512:  return "avx512";
    }

    return "?";
}

/** Spread of modes as the spectrum builder makes them: log-spaced frequencies, varied decays
    (some with none, which must stay silent) and gains. */
template <typename Bank>
void configure (Bank& bank, int modes, juce::int64 seed, float shortestDecay = 0.05f, float longestDecay = 5.0f)
{
    juce::Random random (seed);

    for (int i = 0; i < modes; ++i)
    {
        // 30 × 600^u spreads the frequencies log-evenly from 30 Hz to 18 kHz.
        bank.setFrequency (i, 30.0f * std::pow (600.0f, random.nextFloat()));
        const float decayTime = shortestDecay + (longestDecay - shortestDecay) * random.nextFloat();
        // Modes 5, 42, 79, … get a rate of 0, hence r = 1 and a zero gain factor, so these must
        // contribute nothing.
        bank.setDecayRate (i, i % 37 == 5 ? 0.0f : ResonatorBank::decayConstant / decayTime, false);
        bank.setGain (i, 0.1f + 1.9f * random.nextFloat());
    }
}

// Produces uniform noise in [-level, level) from a fixed seed, so both banks get identical input.
std::vector<float> noise (int n, juce::int64 seed, float level = 0.5f)
{
    juce::Random random (seed);
    std::vector<float> x ((size_t) n);

    for (auto& s : x)
        s = level * (2.0f * random.nextFloat() - 1.0f);

    return x;
}

::testing::AssertionResult sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();

    // memcmp is stricter than ==: it tells +0 from -0 and compares NaNs by their bits.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp (&a[i], &b[i], sizeof (float)) != 0)
            return ::testing::AssertionFailure() << "sample " << i << ": " << a[i] << " vs " << b[i];

    return ::testing::AssertionSuccess();
}

// Holds one block of the script. The target is relative to the previous block: for example, 1000 →
// 996 is d = -4 and fades out, 996 → 1000 is d = 4 and fades in, and 200 → 202 is d = 2 and waits.
struct Block
{
    int length;
    int targetModes;
    bool silent;
    float width;
};

// Mode changes of every kind (none, up to three arriving, fades in and out, from and to a
// single mode), odd and even lengths, silent blocks after loud ones, width changes.
const std::vector<Block> script {
    { 512, 1024, false, 0.0f }, // a new bank starts at one mode and fades in the rest
    { 511, 200, false, 0.0f },  { 7, 200, false, 0.0f },   { 128, 202, false, 0.0f }, { 129, 202, false, 0.0f },
    { 64, 100, false, 0.0f },   { 3, 100, false, 0.0f },   { 1, 1000, false, 0.7f },  { 256, 1000, true, 0.7f },
    { 255, 1000, true, 0.7f },  { 99, 5, false, 0.7f },    { 100, 4, false, -0.3f },  { 33, 3, false, -0.3f },
    { 17, 1, true, -0.3f },     { 64, 2, false, 0.0f },    { 50, 9, false, 0.0f },    { 50, 6, false, 0.0f },
    { 77, 17, true, 0.0f },     { 300, 1000, false, 0.2f }, { 64, 996, false, 0.2f }, { 63, 1000, false, 0.2f },
};

// Sets the sample rate before configuring, so every coefficient is built at 48 kHz. Each block is
// then appended to one long output for a bitwise comparison.
template <typename Bank>
std::vector<float> runScript (Bank& bank)
{
    bank.setSampleRate (48000.0f);
    configure (bank, 1024, 42);
    std::vector<float> all, out;
    int block = 0;

    for (const auto& b : script)
    {
        // Parameter changes between blocks touch a few modes, as curve edits do.
        bank.setFrequency (block * 13 % 1024, 100.0f + 37.0f * (float) block);
        // Every fifth block sets a gain of 0, which covers muting a mode.
        bank.setGain (block * 29 % 1024, 0.25f * (float) (block % 5));
        bank.setDecayRate (block * 7 % 1024, 3.0f + (float) block, block % 3 == 0);

        bank.setWidth (b.width);
        bank.setTargetModes (b.targetModes);
        auto in = b.silent ? std::vector<float> ((size_t) b.length, 0.0f) : noise (b.length, 100 + block);
        // The pre-fill catches a kernel that accumulates into out without clearing it first.
        out.assign ((size_t) b.length, 123.0f);
        bank.process (in.data(), out.data(), b.length, b.silent);
        all.insert (all.end(), out.begin(), out.end());
        ++block;
    }

    return all;
}

// The first response sample of a mode alone is g sin φ, so comparing its sign with sin φ recovers
// the sign of g. A sin φ of exactly 0 reads as +1.
float polaritySign (float gain, float sinPhase) { return (gain * sinPhase) < 0.0f ? -1.0f : 1.0f; }
} // namespace

//==============================================================================
TEST (ResonatorBank, EveryKernelMatchesThePlainReadingToTheBit)
{
    // PlainBank (1000) rounds up to the same 1024 modes as ResonatorBank (1000).
    PlainBank plain (1000);
    const auto expected = runScript (plain);

    for (auto k : supportedKernels())
    {
        SCOPED_TRACE (kernelName (k));
        ResonatorBank bank (1000);
        // setKernel must accept every kernel that isKernelSupported reports.
        ASSERT_TRUE (bank.setKernel (k));
        EXPECT_TRUE (sameBits (runScript (bank), expected));
    }
}

TEST (ResonatorBank, SseIsAlwaysThereOnX86AndTheFastestKernelIsUsed)
{
#if defined(__x86_64__)
    // SSE2 is part of the x86-64 baseline instruction set.
    EXPECT_TRUE (ResonatorBank::isKernelSupported (ResonatorBank::Kernel::sse2));
#endif
    ResonatorBank bank (1000);
    EXPECT_EQ (bank.getKernel(), ResonatorBank::getFastestKernel());
    EXPECT_TRUE (ResonatorBank::isKernelSupported (bank.getKernel()));
}

TEST (ResonatorBank, CapacityIsThePowerOfTwoAtOrAboveTheMaximum)
{
    const struct { int maxModes, capacity; } cases[] = { { 1000, 1024 }, { 1024, 1024 }, { 1025, 2048 }, { 1, 1 },
                                                          { 5, 8 },       { 0, 1 } };

    for (auto c : cases)
    {
        auto bank = std::make_unique<ResonatorBank> (c.maxModes);
        EXPECT_EQ (bank->getCapacity(), c.capacity) << c.maxModes;
        EXPECT_EQ (bank->getTargetModes(), c.capacity);
        EXPECT_EQ (bank->getCurrentModes(), 1);
        // The bank object itself must start on a 16-byte boundary.
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (bank.get()) % 16, 0u);

        // Targets are clamped to 1..capacity, both above and below.
        bank->setTargetModes (c.capacity + 5);
        EXPECT_EQ (bank->getTargetModes(), c.capacity);
        bank->setTargetModes (0);
        EXPECT_EQ (bank->getTargetModes(), 1);
    }
}

// One mode fed a unit impulse at the last sample of a block, then silent blocks: the output is
// g sin (phi), g r sin (w + phi), g r^2 sin (2w + phi), ... with g = +-sqrt ((1 - r^2) / 2), scaled
// by the one-mode normalisation 1 / sqrt (2). The silent block carries the impulse through the
// previous-input tap.
TEST (ResonatorBank, SingleModeImpulseFollowsTheClosedForm)
{
    // These use the same seeds as the bank's phase and table-B draws. Mode 0 takes the first value
    // of each, and a new bank picks the sign from table B, as width 0 does.
    const float phase = twoPi * juce::Random (187892539723LL).nextFloat();
    const float sign = juce::Random (34567890).nextFloat() > 0.5f ? -1.0f : 1.0f;

    const struct { float hz, decayTime, sampleRate; } cases[] = {
        { 1000.0f, 4.0f, 48000.0f }, { 55.0f, 0.2f, 44100.0f }, { 15000.0f, 1.0f, 48000.0f },
        { 440.0f, 30.0f, 96000.0f }, { 20.0f, 0.01f, 48000.0f },
    };

    for (auto c : cases)
    {
        SCOPED_TRACE (c.hz);
        ResonatorBank bank (1);
        bank.setFrequency (0, c.hz);
        bank.setDecayRate (0, ResonatorBank::decayConstant / c.decayTime, false);
        bank.setGain (0, 1.0f);
        // The sample rate is set after the mode values, so the bank must rebuild the coefficients
        // from the stored frequency and rate.
        bank.setSampleRate (c.sampleRate);
        bank.setTargetModes (1);

        // The pole the bank really has: single-precision cos w and r, the rest in double.
        const double r = std::exp (-(ResonatorBank::decayConstant / c.decayTime) / c.sampleRate);
        const double g = sign * std::sqrt ((1.0 - r * r) / 2.0) / std::sqrt (2.0);
        // acos of the float cosine recovers the angle the bank really uses, not the exact one.
        const double w = std::acos ((double) std::cos (c.hz * (twoPi / c.sampleRate)));

        std::vector<float> in (8, 0.0f), out (8);
        in[7] = 1.0f;
        // The impulse arrives at the last sample, so out[7] is g sin φ scaled by 1/sqrt (2). The
        // next silent block's first sample then comes from the previous-input tap.
        bank.process (in.data(), out.data(), 8, false);

        for (int j = 0; j < 7; ++j)
            EXPECT_EQ (out[(size_t) j], 0.0f);

        std::vector<float> response { out[7] };

        for (int block = 0; block < 3; ++block)
        {
            std::vector<float> tail (101);
            // Silent blocks pass no input buffer.
            bank.process (nullptr, tail.data(), 101, true);
            response.insert (response.end(), tail.begin(), tail.end());
        }

        // Rounding of the recursion drifts the phase slowly; a wrong tap, phase or sign is off by
        // the order of g.
        double worst = 0.0;

        for (size_t n = 0; n < response.size(); ++n)
        {
            const double expected = g * std::pow (r, (double) n) * std::sin (w * (double) n + phase);
            worst = std::max (worst, std::abs (response[n] - expected) / std::abs (g));
        }

        // The drift limit is relative to g and covers 304 samples across three blocks.
        EXPECT_LT (worst, 1.0e-3);
    }
}

TEST (ResonatorBank, ModeWithoutDecayIsSilent)
{
    for (auto k : supportedKernels())
    {
        SCOPED_TRACE (kernelName (k));
        ResonatorBank bank (64);
        bank.setKernel (k);
        bank.setSampleRate (48000.0f);

        for (int i = 0; i < 64; ++i)
        {
            bank.setFrequency (i, 100.0f + 50.0f * (float) i);
            // A decay rate of 0 gives a normalised gain of 0, however loud the input.
            bank.setDecayRate (i, 0.0f, true); // r = 1
            bank.setGain (i, 1.0f);
        }

        const auto in = noise (1000, 7, 1.0f);
        std::vector<float> out (1000, 1.0f);

        // The first pass fades in 63 modes and the second fades out 57. The out buffer is
        // pre-filled with 1, so an all-zero result also proves it was cleared.
        for (int n : { 64, 7 })
        {
            bank.setTargetModes (n);
            bank.process (in.data(), out.data(), 1000, false);
            EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float s) { return s == 0.0f; }));
        }
    }
}

// Modes 2 and 3 of every four are inverted; 0 and 1 take their sign from table B in a bank
// without width, from table A in one with width above 0, and are never inverted at a negative
// width. Each mode is read alone through its first impulse-response sample, g * sin (phi).
TEST (ResonatorBank, PolarityPatternAndTables)
{
    // These are the same seeds and draw order as PlainBank, so the tables match the bank's entries
    // index by index.
    juce::Random randomA (875238), randomB (34567890), randomPhase (187892539723LL);
    std::vector<float> tableA, tableB, sinPhase;

    for (int i = 0; i < 1024; ++i)
    {
        tableA.push_back (randomA.nextFloat());
        tableB.push_back (randomB.nextFloat());
        sinPhase.push_back (std::sin (twoPi * randomPhase.nextFloat()));
    }

    const float widths[] = { 0.0f, 0.5f, -0.5f };
    int differFromLeft = 0;

    for (float width : widths)
    {
        ResonatorBank bank (1000);
        bank.setSampleRate (48000.0f);
        bank.setWidth (width);

        for (int i = 0; i < 1024; ++i)
        {
            bank.setFrequency (i, 1000.0f);
            // A rate of 1 keeps r below 1, so g is nonzero and the sign can be read.
            bank.setDecayRate (i, 1.0f, false);
            bank.setGain (i, 1.0f);
        }

        for (int i = 0; i < 1024; ++i)
        {
            // Reset zeroes the previous input, so the single output is the direct tap alone: g sin
            // φ.
            bank.reset();
            const float impulse = 1.0f;
            float out = 0.0f;
            bank.processModes (&impulse, &out, 1, i, 1, false);

            bool inverted = (i % 4 == 2 || i % 4 == 3);

            if (! inverted && width > 0.0f)
                inverted = tableA[(size_t) i] > 0.5f;
            else if (! inverted && width == 0.0f)
                inverted = tableB[(size_t) i] > 0.5f;

            ASSERT_NE (out, 0.0f);
            EXPECT_EQ (polaritySign (out, sinPhase[(size_t) i]), inverted ? -1.0f : 1.0f) << "mode " << i << " width " << width;

            // This counts, among modes 0 and 1 of each four (512 modes), those whose two tables
            // choose differently.
            if (width > 0.0f && (tableA[(size_t) i] > 0.5f) != (tableB[(size_t) i] > 0.5f) && i % 4 < 2)
                ++differFromLeft;
        }
    }

    EXPECT_GT (differFromLeft, 100); // the two tables really are different
}

TEST (ResonatorBank, LeftAndRightBanksAreIdenticalOnlyWithoutWidth)
{
    ResonatorBank left (1000), right (1000);

    for (auto* bank : { &left, &right })
    {
        bank->setSampleRate (48000.0f);
        configure (*bank, 1024, 3);
        // Both banks fade in from 1 to 1000 modes in the same way, so only width can separate
        // them.
        bank->setTargetModes (1000);
    }

    const auto in = noise (512, 11);
    std::vector<float> outLeft (512), outRight (512);
    left.process (in.data(), outLeft.data(), 512, false);
    right.process (in.data(), outRight.data(), 512, false);
    EXPECT_TRUE (sameBits (outLeft, outRight));

    // A positive width moves modes 0 and 1 of every four from table B to table A.
    right.setWidth (0.25f);
    left.process (in.data(), outLeft.data(), 512, false);
    right.process (in.data(), outRight.data(), 512, false);
    EXPECT_FALSE (sameBits (outLeft, outRight));
}

// 200 -> 202: the block of the change renders the 200 modes scaled by 1 / sqrt (404); the two
// new modes sound from the next block on, starting at rest.
TEST (ResonatorBank, TwoArrivingModesWaitForTheNextBlock)
{
    // steady: 200 modes throughout; grown: 200 then 202; newOnly: 200 then 202 with gain only on
    // the two arriving modes.
    ResonatorBank steady (1000), grown (1000), newOnly (1000);

    for (auto* bank : { &steady, &grown, &newOnly })
    {
        bank->setSampleRate (48000.0f);
        configure (*bank, 1024, 5);
        bank->setTargetModes (200);
    }

    // newOnly's first 200 modes are muted, so its output is only the two arriving modes.
    for (int i = 0; i < 200; ++i)
        newOnly.setGain (i, 0.0f);

    const auto warm = noise (512, 1);
    std::vector<float> a (512), b (512), c (512);
    steady.process (warm.data(), a.data(), 512, false);
    grown.process (warm.data(), b.data(), 512, false);
    newOnly.process (warm.data(), c.data(), 512, false);

    grown.setTargetModes (202);
    newOnly.setTargetModes (202);

    for (int block = 0; block < 2; ++block)
    {
        const auto in = noise (512, 2 + block);
        steady.process (in.data(), a.data(), 512, false);
        grown.process (in.data(), b.data(), 512, false);
        newOnly.process (in.data(), c.data(), 512, false);

        // In the change block, steady renders at 1/sqrt (400) and grown renders the same 200 modes
        // at 1/sqrt (404).
        const float ratio = std::sqrt (400.0f) / std::sqrt (404.0f);

        for (size_t j = 0; j < 512; ++j)
        {
            if (block == 0)
            {
                EXPECT_EQ (c[j], 0.0f);
                EXPECT_NEAR (b[j], a[j] * ratio, 1.0e-6f);
            }
            else
            {
                // From the next block, grown is steady rescaled plus the two new modes, which
                // newOnly renders alone at the same 1/sqrt (404).
                EXPECT_NEAR (b[j], a[j] * ratio + c[j], 1.0e-6f);
            }

        }

        if (block == 1)
        {
            // The new modes start at rest, but the previous-input tap still feeds them the last
            // sample of block 0.
            EXPECT_GT (std::abs (c[0]), 0.0f); // the new modes hear the last input of the block before
        }
    }

    EXPECT_EQ (grown.getCurrentModes(), 202);
}

// 200 -> 100: modes 100..199 fade from 1 to 1/n at the last sample while the scale glides from
// 1 / sqrt (400) towards 1 / sqrt (200); afterwards they are silent. When they come back they
// start at rest and fade in from 0.
TEST (ResonatorBank, VanishingModesFadeOutOverOneBlock)
{
    const int n = 256;
    ResonatorBank steady (1000), shrunk (1000);

    for (auto* bank : { &steady, &shrunk })
    {
        bank->setSampleRate (48000.0f);
        configure (*bank, 1024, 9);

        for (int i = 0; i < 100; ++i)
            bank->setGain (i, 0.0f); // only the vanishing modes sound

        bank->setTargetModes (200);
    }

    std::vector<float> a (n), b (n);
    const auto warm = noise (n, 1);
    steady.process (warm.data(), a.data(), n, false);
    shrunk.process (warm.data(), b.data(), n, false);
    // Both banks ran the same fade from 1 to 200 modes, so they must match before the shrink.
    ASSERT_TRUE (sameBits (a, b));

    shrunk.setTargetModes (100);
    const auto in = noise (n, 2);
    steady.process (in.data(), a.data(), n, false);
    shrunk.process (in.data(), b.data(), n, false);

    const float gCur = 1.0f / std::sqrt (400.0f), gNew = 1.0f / std::sqrt (200.0f);

    for (int j = 0; j < n; ++j)
    {
        // Dividing by gCur gives the unscaled sum of modes 100..199, which shrunk should reproduce
        // under its fade and glide.
        const float raw = a[(size_t) j] / gCur;
        const float fade = 1.0f - (float) j / (float) n;
        const float scale = gCur + (gNew - gCur) * (float) j / (float) n;
        EXPECT_NEAR (b[(size_t) j], raw * fade * scale, 1.0e-5f * (1.0f + std::abs (raw))) << j;
    }

    // At the last sample the fade is 1/256 and the scale is gCur + (gNew - gCur) × 255/256.
    EXPECT_NEAR (b[n - 1] / (a[n - 1] / gCur), (1.0f / n) * (gCur + (gNew - gCur) * (n - 1) / n), 1.0e-5f);

    shrunk.process (in.data(), b.data(), n, false);
    // Modes 100..199 are no longer rendered and modes 0..99 are muted, so the block is silent.
    EXPECT_TRUE (std::all_of (b.begin(), b.end(), [] (float s) { return s == 0.0f; }));

    // Back to 200: the returning modes start at rest and fade in.
    shrunk.setTargetModes (200);
    shrunk.process (in.data(), b.data(), n, false);
    // The fade-in ramp starts at exactly 0, and the muted staying modes add nothing.
    EXPECT_EQ (b[0], 0.0f);
    EXPECT_NE (b[1], 0.0f);
}

TEST (ResonatorBank, OddBlockLengthsMatchOneLongBlock)
{
    const int total = 2000;
    const auto in = noise (total, 17);

    for (auto k : supportedKernels())
    {
        for (int modes : { 1, 3, 7, 200, 1000 })
        {
            SCOPED_TRACE (::testing::Message() << kernelName (k) << " " << modes);
            ResonatorBank whole (1000), split (1000);
            std::vector<float> settle (16);

            for (auto* bank : { &whole, &split })
            {
                bank->setKernel (k);
                bank->setSampleRate (44100.0f);
                configure (*bank, 1000, 8);
                bank->setTargetModes (modes);
                // This block absorbs the fade from 1 to the target, so both banks start the
                // comparison with equal state.
                bank->process (in.data(), settle.data(), 16, false); // the fade of the mode change
            }

            std::vector<float> a ((size_t) total), b ((size_t) total);
            whole.process (in.data(), a.data(), total, false);

            int done = 0;

            // Block lengths run 1, 3, 5, …: 44 blocks cover 1936 samples, and the last is cut from
            // 89 to 64.
            for (int length = 1; done < total; length += 2)
            {
                const int n = std::min (length, total - done);
                split.process (in.data() + done, b.data() + done, n, false);
                done += n;
            }

            EXPECT_TRUE (sameBits (a, b));
        }
    }
}

// The silent path drops the input terms but still applies the last input of the loud block at
// its first sample: it must sound exactly like zeros fed through the general path.
TEST (ResonatorBank, SilentBlockAfterLoudBlockEqualsZeroInput)
{
    for (auto k : supportedKernels())
    {
        for (int modes : { 1, 4, 1000 })
        {
            SCOPED_TRACE (::testing::Message() << kernelName (k) << " " << modes);
            ResonatorBank silent (1000), zeros (1000);

            for (auto* bank : { &silent, &zeros })
            {
                bank->setKernel (k);
                bank->setSampleRate (48000.0f);
                configure (*bank, 1024, 21);
                bank->setTargetModes (modes);
            }

            auto loud = noise (301, 4, 1.0f);
            // A last sample of 1.0 makes the previous-input tap large in the next block.
            loud.back() = 1.0f; // a big last sample, so the previous-input tap matters
            std::vector<float> a (301), b (301);
            silent.process (loud.data(), a.data(), 301, false);
            zeros.process (loud.data(), b.data(), 301, false);

            const std::vector<float> nothing (301, 0.0f);

            for (int block = 0; block < 2; ++block)
            {
                silent.process (nothing.data(), a.data(), 301, true);
                zeros.process (nothing.data(), b.data(), 301, false);

                for (size_t j = 0; j < a.size(); ++j)
                    ASSERT_EQ (a[j], b[j]) << "block " << block << " sample " << j;
            }
        }
    }
}

// An impulse followed by 20 s of silence decays into exact zeros, and with denormals flushed
// no sample on the way is subnormal. Flushing alone leaves many modes in a limit cycle around
// 1e-36 for ever.
TEST (ResonatorBank, LongDecayEndsInTrueZerosNotInATinyLimitCycle)
{
    const juce::ScopedNoDenormals noDenormals;
    const int modes = 64, blockSize = 512;
    ResonatorBank bank (modes);
    bank.setSampleRate (48000.0f);
    configure (bank, modes, 77, 0.05f, 1.5f);

    for (int i = 0; i < modes; ++i)
        bank.setDecayRate (i, ResonatorBank::decayConstant / (0.05f + 1.45f * (float) i / modes), true);

    bank.setTargetModes (modes);

    std::vector<float> in ((size_t) blockSize, 0.0f), out ((size_t) blockSize);
    in[0] = 1.0f;
    bank.process (in.data(), out.data(), blockSize, false);
    ASSERT_NE (out[0], 0.0f);

    int subnormals = 0;
    // 20 × 48000 / 512 is exactly 1875 blocks, or 960000 samples.
    const int blocks = 20 * 48000 / blockSize;

    for (int b = 0; b < blocks; ++b)
    {
        bank.process (nullptr, out.data(), blockSize, true);

        for (float s : out)
            subnormals += std::fpclassify (s) == FP_SUBNORMAL ? 1 : 0;
    }

    EXPECT_EQ (subnormals, 0);
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float s) { return s == 0.0f; }));

    // The state itself is at rest: a further block of silence without the silent flag is zero too.
    bank.process (in.data() + 1, out.data(), blockSize - 1, false);
    EXPECT_TRUE (std::all_of (out.begin(), out.end() - 1, [] (float s) { return s == 0.0f; }));
}

TEST (ResonatorBank, NothingAllocatesAfterConstruction)
{
    ResonatorBank bank (1000);
    const auto in = noise (512, 3);
    std::vector<float> out (512);

    // Counting starts here, so setting the sample rate, configuring modes and changing width must
    // not allocate either.
    ombrel::test::ScopedAllocationCounter counter;
    bank.setSampleRate (48000.0f);
    configure (bank, 1000, 12);
    bank.setWidth (0.5f);

    // The sequence covers a fade-in, a fade-out, a two-mode wait, another shrink and a drop to one
    // mode.
    for (int target : { 1000, 200, 202, 100, 1 })
    {
        bank.setTargetModes (target);
        bank.process (in.data(), out.data(), 512, false);
        bank.process (nullptr, out.data(), 511, true);
    }

    bank.reset();
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (ResonatorBank, SettersIgnoreModesOutsideTheCapacityAndBadSampleRates)
{
    ResonatorBank bank (8);
    bank.setSampleRate (48000.0f);
    // Index 8 equals the capacity, and -1 and 100 are also outside it; all of these writes are
    // ignored.
    bank.setFrequency (8, 100.0f);
    bank.setFrequency (-1, 100.0f);
    bank.setGain (100, 1.0f);
    bank.setDecayRate (8, 1.0f, true);
    // Mode 7 is still at its 200 Hz default.
    EXPECT_EQ (bank.getFrequency (7), 200.0f);

    // A sample rate of 0 is ignored, and the previous rate stays.
    bank.setSampleRate (0.0f);
    EXPECT_EQ (bank.getSampleRate(), 48000.0f);

    configure (bank, 8, 1);
    bank.setTargetModes (8);
    const auto in = noise (64, 1);
    std::vector<float> out (64);
    bank.process (in.data(), out.data(), 64, false);
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float s) { return std::isfinite (s); }));
}
