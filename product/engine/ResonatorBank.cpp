#include "product/engine/ResonatorBank.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <new>

#if defined(__x86_64__) || defined(_M_X64)
 #define OMBREL_BANK_X86 1
 #include <immintrin.h>
#else
 #define OMBREL_BANK_X86 0
#endif

// Wider instruction sets are compiled per function and only chosen after a CPU check; GCC and
// clang can do that, other compilers get the SSE2 path.
#if OMBREL_BANK_X86 && (defined(__GNUC__) || defined(__clang__))
 #define OMBREL_BANK_WIDE 1
#else
 #define OMBREL_BANK_WIDE 0
#endif

/** What the per-sample loop needs of one call of processModes; every array starts at the first
    mode of the call. */
struct ResonatorBank::ModeBlock
{
    const float* in;
    float* out;
    int numSamples;
    float* y1;
    float* y2;
    const float* a1;
    const float* a2;
    const float* b0; // input taps times the signed output gain
    const float* b1;
    float* scratch;
    int count;
    float previousInput;
    bool inputIsSilent;
};

namespace
{
namespace genericPath
{
struct ScalarOps;
using Ops = ScalarOps;

#include "product/engine/ResonatorBankKernel.inl"
} // namespace genericPath

#if OMBREL_BANK_X86
namespace sse2Path
{
struct ScalarOps;
#define OMBREL_BANK_OPS_WIDTH 4
#include "product/engine/ResonatorBankOps.inl"
using Ops = Ops128;

#include "product/engine/ResonatorBankKernel.inl"
} // namespace sse2Path
#endif

// Multiply-adds must stay unfused here (the project builds with -ffp-contract=off) or the wide
// paths would round differently from the others; no fma is enabled in these regions.
#if OMBREL_BANK_WIDE
 #if defined(__clang__)
  #pragma clang attribute push (__attribute__ ((target ("avx"))), apply_to = function)
 #else
  #pragma GCC push_options
  #pragma GCC target ("avx")
  #pragma GCC optimize ("fp-contract=off")
 #endif

namespace avxPath
{
struct ScalarOps;
#define OMBREL_BANK_OPS_WIDTH 8
#include "product/engine/ResonatorBankOps.inl"
using Ops = Ops256;

#include "product/engine/ResonatorBankKernel.inl"
} // namespace avxPath

 #if defined(__clang__)
  #pragma clang attribute pop
  #pragma clang attribute push (__attribute__ ((target ("avx512f"))), apply_to = function)
 #else
  #pragma GCC pop_options
  #pragma GCC push_options
  #pragma GCC target ("avx512f")
  #pragma GCC optimize ("fp-contract=off")
 #endif

namespace avx512Path
{
struct ScalarOps;
#define OMBREL_BANK_OPS_WIDTH 16
#include "product/engine/ResonatorBankOps.inl"
using Ops = Ops512;

#include "product/engine/ResonatorBankKernel.inl"
} // namespace avx512Path

 #if defined(__clang__)
  #pragma clang attribute pop
 #else
  #pragma GCC pop_options
 #endif
#endif

ResonatorBank::RenderFunction renderFunctionFor (ResonatorBank::Kernel k) noexcept
{
    switch (k)
    {
#if OMBREL_BANK_X86
        case ResonatorBank::Kernel::sse2:   return sse2Path::renderModes;
#endif
#if OMBREL_BANK_WIDE
        case ResonatorBank::Kernel::avx:    return avxPath::renderModes;
        case ResonatorBank::Kernel::avx512: return avx512Path::renderModes;
#endif
        case ResonatorBank::Kernel::generic:
        default:                            return genericPath::renderModes;
    }
}

constexpr int numArrays = 19;
constexpr float restLevel = 1.0e-20f; // -400 dB
constexpr std::align_val_t storageAlignment { 64 };

// juce::Random::nextFloat already keeps below 1; kept explicit because the tables depend on it.
float belowOne (float x) noexcept
{
    return x == 1.0f ? 0.99999988f : x;
}
} // namespace

//==============================================================================
ResonatorBank::ResonatorBank (int maxModes)
{
    const int wanted = juce::jlimit (1, 1 << 20, maxModes);

    while (capacity < wanted)
        capacity *= 2;

    targetModes = capacity;

    // Each array starts on a 64-byte boundary.
    const int stride = (capacity + 15) & ~15;
    const auto bytes = sizeof (float) * (size_t) stride * (size_t) numArrays;
    storage = static_cast<float*> (::operator new (bytes, storageAlignment));
    std::fill (storage, storage + (size_t) stride * numArrays, 0.0f);

    float** arrays[numArrays] = { &frequency, &decayRate, &gain, &polarityRandomA, &polarityRandomB,
                                  &cosPhase, &sinPhase, &radius, &cosOmega, &sinOmega, &y1, &y2,
                                  &b0, &b1, &a1, &a2, &scaledB0, &scaledB1, &scratch };

    for (int i = 0; i < numArrays; ++i)
        *arrays[i] = storage + (size_t) stride * (size_t) i;

    std::fill (frequency, frequency + capacity, 200.0f);
    std::fill (decayRate, decayRate + capacity, 2.0f);

    juce::Random randomA (875238);
    juce::Random randomB (34567890);
    juce::Random randomPhase (187892539723LL);

    for (int i = 0; i < capacity; ++i)
    {
        polarityRandomA[i] = belowOne (randomA.nextFloat());
        polarityRandomB[i] = belowOne (randomB.nextFloat());
        const float phase = 6.2831855f * belowOne (randomPhase.nextFloat());
        cosPhase[i] = std::cos (phase);
        sinPhase[i] = std::sin (phase);
    }

    setKernel (getFastestKernel());
}

ResonatorBank::~ResonatorBank()
{
    ::operator delete (storage, storageAlignment);
}

//==============================================================================
void ResonatorBank::setSampleRate (float fs) noexcept
{
    // A rate that is not a positive finite number would turn every coefficient into NaN.
    if (fs != sampleRate && fs > 0.0f && std::isfinite (fs))
    {
        sampleRate = fs;
        radiansPerHz = 6.2831855f / fs;

        for (int i = 0; i < capacity; ++i)
        {
            const float omega = frequency[i] * radiansPerHz;
            cosOmega[i] = std::cos (omega);
            sinOmega[i] = std::sin (omega);
            radius[i] = std::min (1.0f, std::exp (-decayRate[i] / fs));
            updateCoefficients (i);
        }
    }

    reset();
}

void ResonatorBank::setFrequency (int i, float hz) noexcept
{
    if (! isValidMode (i) || hz == frequency[i])
        return;

    frequency[i] = hz;
    const float omega = hz * radiansPerHz;
    cosOmega[i] = std::cos (omega);
    sinOmega[i] = std::sin (omega);
    updateCoefficients (i);
}

void ResonatorBank::setDecayRate (int i, float rate, bool force) noexcept
{
    if (! isValidMode (i) || (rate == decayRate[i] && ! force))
        return;

    decayRate[i] = rate;
    radius[i] = std::min (1.0f, std::exp (-rate / sampleRate));
    updateCoefficients (i);
}

void ResonatorBank::setGain (int i, float g) noexcept
{
    if (! isValidMode (i) || g == gain[i])
        return;

    gain[i] = g;
    updateGain (i);
}

void ResonatorBank::setWidth (float w) noexcept
{
    if (w == width)
        return;

    width = w;

    for (int i = 0; i < capacity; ++i)
        updateCoefficients (i);
}

void ResonatorBank::setTargetModes (int n) noexcept
{
    targetModes = juce::jlimit (1, capacity, n);
}

void ResonatorBank::reset() noexcept
{
    previousInput = 0.0f;
    std::fill (y1, y1 + capacity, 0.0f);
    std::fill (y2, y2 + capacity, 0.0f);
}

float ResonatorBank::getFrequency (int i) const noexcept { return isValidMode (i) ? frequency[i] : 0.0f; }
float ResonatorBank::getDecayRate (int i) const noexcept { return isValidMode (i) ? decayRate[i] : 0.0f; }
float ResonatorBank::getGain (int i) const noexcept { return isValidMode (i) ? gain[i] : 0.0f; }

//==============================================================================
void ResonatorBank::updateCoefficients (int i) noexcept
{
    if (! isValidMode (i))
        return;

    const float r = radius[i];
    a1[i] = (r + r) * cosOmega[i];
    a2[i] = (r * -1.0f) * r;
    b0[i] = sinPhase[i];
    b1[i] = cosPhase[i] * r * sinOmega[i] - sinPhase[i] * r * cosOmega[i]; // r sin (w - phi)
    updateGain (i);
}

void ResonatorBank::updateGain (int i) noexcept
{
    if (! isValidMode (i))
        return;

    float g = std::sqrt ((a2[i] + 1.0f) * 0.5f) * gain[i]; // sqrt ((1 - r^2) / 2) * gain

    // Modes 2 and 3 of every four are inverted; the other two take a random sign, from a second
    // table in a bank that is given some width, so that the two channels decorrelate.
    const int inFour = i % 4;

    if (inFour == 2 || inFour == 3)
        g = -g;
    else if ((width > 0.0f && polarityRandomA[i] > 0.5f) || (width == 0.0f && polarityRandomB[i] > 0.5f))
        g = -g;

    scaledB0[i] = g * b0[i];
    scaledB1[i] = g * b1[i];
}

//==============================================================================
void ResonatorBank::processModes (const float* in, float* out, int n, int first, int count, bool inputIsSilent) noexcept
{
    if (n <= 0 || first < 0 || first >= capacity)
        return;

    count = std::min (count, capacity - first);

    if (count <= 0)
        return;

    const ModeBlock block { in, out, n, y1 + first, y2 + first, a1 + first, a2 + first,
                            scaledB0 + first, scaledB1 + first, scratch, count, previousInput, inputIsSilent };

    previousInput = render (block);

    // The state arrays trade places every sample; after an odd count, trade back their contents.
    if ((n & 1) != 0)
        std::swap_ranges (y1 + first, y1 + first + count, y2 + first);

    // Flushing denormals is not enough for a decay to end: near the smallest normal numbers the
    // flushed roundings keep a mode ringing for ever at about 1e-36. A mode this far below
    // hearing is put to rest.
    for (int i = first; i < first + count; ++i)
    {
        const bool atRest = std::abs (y1[i]) < restLevel && std::abs (y2[i]) < restLevel;
        y1[i] = atRest ? 0.0f : y1[i];
        y2[i] = atRest ? 0.0f : y2[i];
    }
}

void ResonatorBank::process (const float* in, float* out, int n, bool inputIsSilent) noexcept
{
    if (n <= 0)
        return;

    jassert (inputIsSilent || in != out);

    juce::FloatVectorOperations::clear (out, n);

    const int cur = currentModes;
    const int tgt = targetModes;
    const int d = tgt - cur;
    const float gCur = 1.0f / std::sqrt ((float) (2 * cur));
    const float gNew = 1.0f / std::sqrt ((float) (2 * tgt));

    // Arriving modes start at rest.
    if (d > 0)
    {
        std::fill (y1 + cur, y1 + tgt, 0.0f);
        std::fill (y2 + cur, y2 + tgt, 0.0f);
    }

    // Up to three arriving modes wait for the next block: a fade is not worth it.
    if ((unsigned int) d < 4u)
    {
        processModes (in, out, n, 0, cur, inputIsSilent);
        juce::FloatVectorOperations::multiply (out, gNew, n);
    }
    else
    {
        const float kept = previousInput;
        float fade, fadeStep;
        int remaining;

        if (d > 0)
        {
            previousInput = 0.0f;
            processModes (in, out, n, cur, d, inputIsSilent);
            fade = 0.0f;
            fadeStep = 1.0f / (float) n;
            remaining = cur;
        }
        else
        {
            processModes (in, out, n, tgt, -d, inputIsSilent);
            fade = 1.0f;
            fadeStep = -1.0f / (float) n;
            remaining = tgt;
        }

        for (int j = 0; j < n; ++j)
        {
            out[j] = out[j] * fade;
            fade = fade + fadeStep;
        }

        previousInput = kept;
        processModes (in, out, n, 0, remaining, inputIsSilent);

        float scale = gCur;
        const float scaleStep = (gNew - gCur) / (float) n;

        for (int j = 0; j < n; ++j)
        {
            out[j] = out[j] * scale;
            scale = scale + scaleStep;
        }
    }

    currentModes = targetModes;
}

//==============================================================================
bool ResonatorBank::isKernelSupported (Kernel k) noexcept
{
    switch (k)
    {
        case Kernel::generic:
            return true;
        case Kernel::sse2:
            return OMBREL_BANK_X86 != 0;
        case Kernel::avx:
#if OMBREL_BANK_WIDE
            __builtin_cpu_init();
            return __builtin_cpu_supports ("avx");
#else
            return false;
#endif
        case Kernel::avx512:
#if OMBREL_BANK_WIDE
            __builtin_cpu_init();
            return __builtin_cpu_supports ("avx512f");
#else
            return false;
#endif
    }

    return false;
}

ResonatorBank::Kernel ResonatorBank::getFastestKernel() noexcept
{
    for (auto k : { Kernel::avx512, Kernel::avx, Kernel::sse2 })
        if (isKernelSupported (k))
            return k;

    return Kernel::generic;
}

bool ResonatorBank::setKernel (Kernel k) noexcept
{
    if (! isKernelSupported (k))
        return false;

    kernel = k;
    render = renderFunctionFor (k);
    return true;
}
