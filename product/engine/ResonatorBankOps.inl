// The kernel's vector operations, included inside each instruction-set namespace (after that
// namespace declares ScalarOps), so that every path compiles them under its own target.
// OMBREL_BANK_OPS_WIDTH says how wide the widest set may be: 4, 8 or 16 floats.

struct Ops128
{
    using V = __m128;
    static constexpr int width = 4;
    using Narrow = ScalarOps;
    static V load (const float* p) noexcept { return _mm_loadu_ps (p); }
    static void store (float* p, V v) noexcept { _mm_storeu_ps (p, v); }
    static V set1 (float x) noexcept { return _mm_set1_ps (x); }
    static V add (V a, V b) noexcept { return _mm_add_ps (a, b); }
    static V mul (V a, V b) noexcept { return _mm_mul_ps (a, b); }
};

#if OMBREL_BANK_OPS_WIDTH >= 8
struct Ops256
{
    using V = __m256;
    static constexpr int width = 8;
    using Narrow = Ops128;
    static V load (const float* p) noexcept { return _mm256_loadu_ps (p); }
    static void store (float* p, V v) noexcept { _mm256_storeu_ps (p, v); }
    static V set1 (float x) noexcept { return _mm256_set1_ps (x); }
    static V add (V a, V b) noexcept { return _mm256_add_ps (a, b); }
    static V mul (V a, V b) noexcept { return _mm256_mul_ps (a, b); }
};
#endif

#if OMBREL_BANK_OPS_WIDTH >= 16
struct Ops512
{
    using V = __m512;
    static constexpr int width = 16;
    using Narrow = Ops256;
    static V load (const float* p) noexcept { return _mm512_loadu_ps (p); }
    static void store (float* p, V v) noexcept { _mm512_storeu_ps (p, v); }
    static V set1 (float x) noexcept { return _mm512_set1_ps (x); }
    static V add (V a, V b) noexcept { return _mm512_add_ps (a, b); }
    static V mul (V a, V b) noexcept { return _mm512_mul_ps (a, b); }
};
#endif

#undef OMBREL_BANK_OPS_WIDTH
