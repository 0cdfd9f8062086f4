// The per-sample loop of ResonatorBank, included once per instruction set inside its own
// namespace, after a struct `Ops` that gives the vector type V, its `width`, the next narrower
// operations `Narrow` (ScalarOps at the end) and load/store/set1/add/mul. Every path performs the same single-precision operations in the same
// order (the tails use scalar operations that round identically), so all paths agree to the bit.

struct ScalarOps
{
    using V = float;
    static constexpr int width = 1;
    using Narrow = ScalarOps;
    static V load (const float* p) noexcept { return *p; }
    static void store (float* p, V v) noexcept { *p = v; }
    static V set1 (float x) noexcept { return x; }
    static V add (V a, V b) noexcept { return a + b; }
    static V mul (V a, V b) noexcept { return a * b; }
};

// The taps of the modes of one call, as local unaliased pointers so that the loops need not
// reload them after every store.
struct Taps
{
    const float* __restrict a1;
    const float* __restrict a2;
    const float* __restrict b0;
    const float* __restrict b1;
};

// Terms: 2 = input and previous input, 1 = previous input only, 0 = neither (silent input).
template <typename O, int Terms>
inline typename O::V recur (const Taps& t, const float* yOld, const float* yNew, int k,
                            typename O::V x, typename O::V xp) noexcept
{
    auto v = O::add (O::mul (O::load (t.a2 + k), O::load (yNew + k)),
                     O::mul (O::load (t.a1 + k), O::load (yOld + k)));

    if (Terms == 2)
        v = O::add (v, O::mul (O::load (t.b0 + k), x));

    if (Terms >= 1)
        v = O::add (v, O::mul (O::load (t.b1 + k), xp));

    return v;
}

// Modes k and half + k for k up to end; s[k] = v[k] + v[half + k] is the first level of the
// pairwise sum. Narrower operations take the rest, down to one mode at a time.
template <typename O, int Terms>
inline int renderPairs (const Taps& t, const float* yOld, float* yNew, float* s, int k, int end, int half,
                        float x, float xp) noexcept
{
    const auto xv = O::set1 (x);
    const auto xpv = O::set1 (xp);

    for (; k + O::width <= end; k += O::width)
    {
        const auto lo = recur<O, Terms> (t, yOld, yNew, k, xv, xpv);
        const auto hi = recur<O, Terms> (t, yOld, yNew, half + k, xv, xpv);
        O::store (yNew + k, lo);
        O::store (yNew + half + k, hi);
        O::store (s + k, O::add (lo, hi));
    }

    if constexpr (O::width > 1)
        return renderPairs<typename O::Narrow, Terms> (t, yOld, yNew, s, k, end, half, x, xp);
    else
        return k;
}

// Modes k up to end without a partner: s[k] = v[k].
template <typename O, int Terms>
inline int renderSingles (const Taps& t, const float* yOld, float* yNew, float* s, int k, int end,
                          float x, float xp) noexcept
{
    const auto xv = O::set1 (x);
    const auto xpv = O::set1 (xp);

    for (; k + O::width <= end; k += O::width)
    {
        const auto v = recur<O, Terms> (t, yOld, yNew, k, xv, xpv);
        O::store (yNew + k, v);
        O::store (s + k, v);
    }

    if constexpr (O::width > 1)
        return renderSingles<typename O::Narrow, Terms> (t, yOld, yNew, s, k, end, x, xp);
    else
        return k;
}

// s[i] += s[length + i] for i below length.
template <typename O>
inline void addUpperHalf (float* s, int i, int length) noexcept
{
    for (; i + O::width <= length; i += O::width)
        O::store (s + i, O::add (O::load (s + i), O::load (s + length + i)));

    if constexpr (O::width > 1)
        addUpperHalf<typename O::Narrow> (s, i, length);
}

// One sample of every mode: the new values go into yNew (the array that held y2) and their sum
// is added to out. half is half the smallest power of two >= count.
template <int Terms>
inline void renderSample (const Taps& t, const float* yOld, float* yNew, float* s, int count, int half,
                          float x, float xp, float& out) noexcept
{
    if (count <= 4)
    {
        float sum = 0.0f;

        for (int k = 0; k < count; ++k)
        {
            const float v = recur<ScalarOps, Terms> (t, yOld, yNew, k, x, xp);
            yNew[k] = v;
            sum = (k == 0) ? v : sum + v;
        }

        out += sum;
        return;
    }

    const int k = renderPairs<Ops, Terms> (t, yOld, yNew, s, 0, count - half, half, x, xp);
    renderSingles<Ops, Terms> (t, yOld, yNew, s, k, half, x, xp);

    for (int length = half; length > 4;)
    {
        length /= 2;
        addUpperHalf<Ops> (s, 0, length);
    }

    out = (((out + s[0]) + s[1]) + s[2]) + s[3];
}

inline void swapPointers (float*& a, float*& b) noexcept
{
    float* t = a;
    a = b;
    b = t;
}

inline int halfOfPowerOfTwoAbove (int count) noexcept
{
    int p = 1;

    while (p < count)
        p *= 2;

    return p / 2;
}

// Renders b.numSamples samples, swapping the roles of the two state arrays after each sample.
// Returns the previous input to keep for the next block.
float renderModes (const ResonatorBank::ModeBlock& b) noexcept
{
    const Taps t { b.a1, b.a2, b.b0, b.b1 };
    const int count = b.count;
    const int half = halfOfPowerOfTwoAbove (count);
    const int numSamples = b.numSamples;
    const float* in = b.in;
    float* const out = b.out;
    float* const s = b.scratch;
    float* yOld = b.y1;
    float* yNew = b.y2;
    float previous = b.previousInput;
    int j = 0;

    if (b.inputIsSilent)
    {
        if (numSamples > 0)
        {
            renderSample<1> (t, yOld, yNew, s, count, half, 0.0f, previous, out[0]);
            swapPointers (yOld, yNew);
            previous = 0.0f;
            j = 1;
        }

        for (; j < numSamples; ++j)
        {
            renderSample<0> (t, yOld, yNew, s, count, half, 0.0f, 0.0f, out[j]);
            swapPointers (yOld, yNew);
        }

        return previous;
    }

    for (; j < numSamples; ++j)
    {
        const float x = in[j];
        renderSample<2> (t, yOld, yNew, s, count, half, x, previous, out[j]);
        swapPointers (yOld, yNew);
        previous = x;
    }

    return previous;
}
