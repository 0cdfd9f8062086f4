// The per-sample loop of ResonatorBank, included once per instruction set inside its own
// namespace, after a struct `Ops` that gives the vector type V, its `width` and
// load/store/set1/add/mul. Every path performs the same single-precision operations in the same
// order (the tails use scalar operations that round identically), so all paths agree to the bit.

// Terms: 2 = input and previous input, 1 = previous input only, 0 = neither (silent input).
template <int Terms>
inline float recurScalar (float y1, float y2, float a1, float a2, float b0, float b1, float x, float xp) noexcept
{
    float v = a2 * y2 + a1 * y1;

    if (Terms == 2)
        v = v + b0 * x;

    if (Terms >= 1)
        v = v + b1 * xp;

    return v;
}

template <int Terms>
inline typename Ops::V recurVector (const ResonatorBank::ModeBlock& b, const float* y1, const float* y2, int k,
                                    typename Ops::V x, typename Ops::V xp) noexcept
{
    auto v = Ops::add (Ops::mul (Ops::load (b.a2 + k), Ops::load (y2 + k)),
                       Ops::mul (Ops::load (b.a1 + k), Ops::load (y1 + k)));

    if (Terms == 2)
        v = Ops::add (v, Ops::mul (Ops::load (b.b0 + k), x));

    if (Terms >= 1)
        v = Ops::add (v, Ops::mul (Ops::load (b.b1 + k), xp));

    return v;
}

// One sample of every mode: the new values go into yNew (the array that held y2) and their sum
// is added to out. half is half the smallest power of two >= count (count > 4).
template <int Terms>
inline void renderSample (const ResonatorBank::ModeBlock& b, const float* yOld, float* yNew, int half,
                          float x, float xp, float& out) noexcept
{
    constexpr int w = Ops::width;
    const int count = b.count;

    if (count <= 4)
    {
        float sum = 0.0f;

        for (int k = 0; k < count; ++k)
        {
            const float v = recurScalar<Terms> (yOld[k], yNew[k], b.a1[k], b.a2[k], b.b0[k], b.b1[k], x, xp);
            yNew[k] = v;
            sum = (k == 0) ? v : sum + v;
        }

        out += sum;
        return;
    }

    const auto xv = Ops::set1 (x);
    const auto xpv = Ops::set1 (xp);
    float* s = b.scratch;
    const int pairs = count - half;
    int k = 0;

    // First level of the pairwise sum, fused with the recursion: s[k] = v[k] + v[half + k].
    for (; k + w <= pairs; k += w)
    {
        const auto lo = recurVector<Terms> (b, yOld, yNew, k, xv, xpv);
        const auto hi = recurVector<Terms> (b, yOld, yNew, half + k, xv, xpv);
        Ops::store (yNew + k, lo);
        Ops::store (yNew + half + k, hi);
        Ops::store (s + k, Ops::add (lo, hi));
    }

    for (; k < pairs; ++k)
    {
        const int j = half + k;
        const float lo = recurScalar<Terms> (yOld[k], yNew[k], b.a1[k], b.a2[k], b.b0[k], b.b1[k], x, xp);
        const float hi = recurScalar<Terms> (yOld[j], yNew[j], b.a1[j], b.a2[j], b.b0[j], b.b1[j], x, xp);
        yNew[k] = lo;
        yNew[j] = hi;
        s[k] = lo + hi;
    }

    for (; k + w <= half; k += w)
    {
        const auto v = recurVector<Terms> (b, yOld, yNew, k, xv, xpv);
        Ops::store (yNew + k, v);
        Ops::store (s + k, v);
    }

    for (; k < half; ++k)
    {
        const float v = recurScalar<Terms> (yOld[k], yNew[k], b.a1[k], b.a2[k], b.b0[k], b.b1[k], x, xp);
        yNew[k] = v;
        s[k] = v;
    }

    for (int length = half; length > 4;)
    {
        length /= 2;
        int i = 0;

        for (; i + w <= length; i += w)
            Ops::store (s + i, Ops::add (Ops::load (s + i), Ops::load (s + length + i)));

        for (; i < length; ++i)
            s[i] = s[i] + s[length + i];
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
    const int half = halfOfPowerOfTwoAbove (b.count);
    float* yOld = b.y1;
    float* yNew = b.y2;
    float previous = b.previousInput;
    int j = 0;

    if (b.inputIsSilent)
    {
        if (b.numSamples > 0)
        {
            renderSample<1> (b, yOld, yNew, half, 0.0f, previous, b.out[0]);
            swapPointers (yOld, yNew);
            previous = 0.0f;
            j = 1;
        }

        for (; j < b.numSamples; ++j)
        {
            renderSample<0> (b, yOld, yNew, half, 0.0f, 0.0f, b.out[j]);
            swapPointers (yOld, yNew);
        }

        return previous;
    }

    for (; j < b.numSamples; ++j)
    {
        const float x = b.in[j];
        renderSample<2> (b, yOld, yNew, half, x, previous, b.out[j]);
        swapPointers (yOld, yNew);
        previous = x;
    }

    return previous;
}
