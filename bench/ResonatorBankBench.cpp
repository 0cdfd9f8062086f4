/*
 * Compares the product's resonator bank against a plain loop of textbook two-pole filters, both
 * fed one fixed 512-sample noise block at 48 kHz for 10, 200 and 1000 modes, and times each
 * instruction-set kernel of the bank at 1000 modes. Both paths take their modes from the same
 * seeded generator and both report mode-samples per second, so their rates line up.
 */
#include <benchmark/benchmark.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "product/engine/ResonatorBank.h"

#include <cmath>
#include <vector>

namespace
{
constexpr int blockSize = 512;
constexpr float sampleRate = 48000.0f;

struct ModeSettings
{
    float hz, decayRate, gain;
};

// Log-spaced modes with decays between 0.2 s and 4 s, as the spectrum builder would give.
std::vector<ModeSettings> modeSettings (int count)
{
    juce::Random random (1234);
    std::vector<ModeSettings> modes;

    // Mode i of count sits at 30 · 600^(i/count) Hz: for 10 modes, i = 5 gives 30 · 24.5 ≈ 735 Hz,
    // and the top mode stays below 18 kHz. The decay divisor lies between 0.2 and 4, the gain
    // between 0.5 and 1.5.
    for (int i = 0; i < count; ++i)
        modes.push_back ({ 30.0f * std::pow (600.0f, (float) i / (float) count),
                           ResonatorBank::decayConstant / (0.2f + 3.8f * random.nextFloat()),
                           0.5f + random.nextFloat() });

    return modes;
}

std::vector<float> noiseBlock()
{
    juce::Random random (99);
    std::vector<float> x (blockSize);

    for (auto& s : x)
        s = 2.0f * random.nextFloat() - 1.0f;

    return x;
}

void runBank (benchmark::State& state, ResonatorBank::Kernel kernel, int modes)
{
    // Flushes denormals for this scope, so long decaying tails don't slow down the timed loop.
    const juce::ScopedNoDenormals noDenormals;

    if (! ResonatorBank::isKernelSupported (kernel))
    {
        state.SkipWithError ("instruction set not available on this CPU");
        // Google Benchmark needs a skipped run to return before it enters the state loop.
        return;
    }

    ResonatorBank bank (1000);
    bank.setKernel (kernel);
    bank.setSampleRate (sampleRate);
    const auto settings = modeSettings (modes);

    for (int i = 0; i < modes; ++i)
    {
        bank.setFrequency (i, settings[(size_t) i].hz);
        bank.setDecayRate (i, settings[(size_t) i].decayRate, false);
        bank.setGain (i, settings[(size_t) i].gain);
    }

    bank.setTargetModes (modes);
    const auto in = noiseBlock();
    std::vector<float> out (blockSize);
    bank.process (in.data(), out.data(), blockSize, false); // the fade to the mode count

    for (auto _ : state)
    {
        bank.process (in.data(), out.data(), blockSize, false);
        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize * modes);
}

/** The textbook resonator: one direct-form two-pole filter object per mode. */
class TwoPoleResonator
{
public:
    void setup (const ModeSettings& m, float phase) noexcept
    {
        // r is the pole radius per sample and w the angle in radians; with b0 and b1 below they
        // give an impulse response of g · r^n · sin(w·n + phase).
        const float r = std::exp (-m.decayRate / sampleRate);
        const float w = 6.2831855f * m.hz / sampleRate;
        // Since the squared decaying sine sums to about 1 / (2 (1 − r²)), this g gives each mode
        // an energy near gain².
        const float g = std::sqrt ((1.0f - r * r) * 0.5f) * m.gain;
        b0 = g * std::sin (phase);
        b1 = g * r * std::sin (w - phase);
        a1 = -2.0f * r * std::cos (w);
        a2 = r * r;
    }

    float processSample (float x) noexcept
    {
        const float y = b0 * x + b1 * x1 - a1 * y1 - a2 * y2;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    float b0 = 0, b1 = 0, a1 = 0, a2 = 0, x1 = 0, y1 = 0, y2 = 0;
};
} // namespace

static void BM_ResonatorBank (benchmark::State& state)
{
    runBank (state, ResonatorBank::getFastestKernel(), (int) state.range (0));
}
BENCHMARK (BM_ResonatorBank)->Arg (10)->Arg (200)->Arg (1000);

static void BM_ReferenceModes (benchmark::State& state)
{
    const juce::ScopedNoDenormals noDenormals;
    const int count = (int) state.range (0);
    const auto settings = modeSettings (count);
    std::vector<TwoPoleResonator> modes ((size_t) count);
    juce::Random random (187892539723LL);

    for (size_t i = 0; i < modes.size(); ++i)
        modes[i].setup (settings[i], 6.2831855f * random.nextFloat());

    const auto in = noiseBlock();
    std::vector<float> out (blockSize);
    // Modes of random phase add in power, so this scale holds the level steady: 200 modes give 1 /
    // √400 = 0.05.
    const float scale = 1.0f / std::sqrt (2.0f * (float) count);

    for (auto _ : state)
    {
        std::fill (out.begin(), out.end(), 0.0f);

        for (auto& mode : modes)
            for (int j = 0; j < blockSize; ++j)
                out[(size_t) j] += mode.processSample (in[(size_t) j]);

        for (auto& s : out)
            s *= scale;

        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize * count);
}
BENCHMARK (BM_ReferenceModes)->Arg (10)->Arg (200)->Arg (1000);

// Each instruction set of the bank at 1000 modes: 0 generic, 1 SSE2, 2 AVX, 3 AVX-512.
static void BM_ResonatorBankKernel (benchmark::State& state)
{
    runBank (state, static_cast<ResonatorBank::Kernel> (state.range (0)), (int) state.range (1));
}
BENCHMARK (BM_ResonatorBankKernel)->ArgsProduct ({ { 0, 1, 2, 3 }, { 1000 } });
