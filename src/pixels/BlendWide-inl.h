// The two-bitmap blends on vectors as wide as the instruction set a blend is being compiled
// for (AVX2, AVX-512): the same integer identities as BlendSimd.h, and the same double or
// single operations in the same order per lane as the blends' formulas, so every width gives
// the bytes of the SSE2 forms and of the tables. Included by the blends that Highway
// compiles once per instruction set; hence no plain include guard.
//
// Two shapes of step: 16-bit lanes, one per byte (integer blends), and 32-bit lanes, one
// per byte (products beyond 16 bits, and the blends that mix by a fraction, whose lanes
// are widened to doubles half a vector at a time).
// KOLVANE_BLEND_WIDE is 1 where these forms are compiled; the baseline keeps its SSE2 forms.

#if defined(KOLVANE_PIXELS_BLEND_WIDE_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef KOLVANE_PIXELS_BLEND_WIDE_INL_H
#undef KOLVANE_PIXELS_BLEND_WIDE_INL_H
#else
#define KOLVANE_PIXELS_BLEND_WIDE_INL_H
#endif

#include "pixels/PixelLoops.h"
#include "pixels/SimdWide-inl.h"

// Only the x86 targets have the wide forms below.
#if HWY_ARCH_X86
#include <immintrin.h>
#endif

#include <cstdint>
#include <cstring>

#undef KOLVANE_BLEND_WIDE
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL || HWY_TARGET == HWY_AVX2
#define KOLVANE_BLEND_WIDE 1
#else
#define KOLVANE_BLEND_WIDE 0
#endif

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {

#if KOLVANE_BLEND_WIDE

typedef uint16_t WideU16 __attribute__((vector_size(kWideBytes)));
typedef double WideF64 __attribute__((vector_size(kWideBytes)));

// Bytes per step: one 16-bit lane per byte, or one 32-bit lane per byte.
inline constexpr int kShortStep = kWideBytes / 2;
inline constexpr int kIntStep = kWideBytes / 4;

// kShortStep bytes stored from 16-bit lanes that hold 0..255.
inline void storeShortsWide(uint8_t* p, WideU16 v)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm512_cvtepi16_epi8((__m512i)v));
#else
    const __m256i x = (__m256i)v;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_packus_epi16(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1)));
#endif
}

// The 32-bit lanes as doubles, the first half of the lanes in `lo`.
inline void toDoubles(WideI32 v, WideF64& lo, WideF64& hi)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    lo = (WideF64)_mm512_cvtepi32_pd(_mm512_castsi512_si256((__m512i)v));
    hi = (WideF64)_mm512_cvtepi32_pd(_mm512_extracti64x4_epi64((__m512i)v, 1));
#else
    lo = (WideF64)_mm256_cvtepi32_pd(_mm256_castsi256_si128((__m256i)v));
    hi = (WideF64)_mm256_cvtepi32_pd(_mm256_extracti128_si256((__m256i)v, 1));
#endif
}

// Each double truncated toward zero (the values fit 32 bits), back into one vector.
inline WideI32 truncatedInts(WideF64 lo, WideF64 hi)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    return (WideI32)_mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvttpd_epi32((__m512d)lo)),
                                       _mm512_cvttpd_epi32((__m512d)hi), 1);
#else
    return (WideI32)_mm256_set_m128i(_mm256_cvttpd_epi32((__m256d)hi), _mm256_cvttpd_epi32((__m256d)lo));
#endif
}

// round(x / 255) for 0 <= x <= 65152 and trunc(x / 255) for 0 <= x <= 65280, as BlendSimd.h.
template <class V>
inline V div255Round(V x)
{
    const V t = x + 128;
    return (t + (t >> 8)) >> 8;
}

template <class V>
inline V div255Trunc(V x)
{
    const V t = x + 1;
    return (t + (t >> 8)) >> 8;
}

// Every fourth lane (the pixels' alphas) from `alpha`, the rest from `colour`.
inline WideU16 withAlphaLanes(WideU16 colour, WideU16 alpha)
{
    WideU16 m;
    for (int i = 0; i < kWideBytes / 2; ++i)
        m[i] = i % 4 == 3 ? 0xFFFF : 0;
    return (colour & ~m) | (alpha & m);
}

inline WideI32 withAlphaLanes(WideI32 colour, WideI32 alpha)
{
    const WideI32 m = colourLanesWide();
    return (colour & m) | (alpha & ~m);
}

// Whether any lane is not zero.
inline bool anyLane(WideI32 v)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    return _mm512_test_epi32_mask((__m512i)v, (__m512i)v) != 0;
#else
    return !_mm256_testz_si256((__m256i)v, (__m256i)v);
#endif
}

// Runs step(rowA, rowS) over every kStep bytes of the common area of `a` and `s`; the last
// bytes of a row go through a padded copy, so every pixel takes the same path.
template <int kStep, class Step>
void blendRowsWide(Bitmap& a, const Bitmap& s, PixelThreads threads, const Step& step)
{
    forEachRowPair(a, s, threads, [&](uint8_t* pa, const uint8_t* ps, int width) {
        const size_t bytes = size_t(width) * 4;
        size_t x = 0;
        for (; x + kStep <= bytes; x += kStep)
            step(pa + x, ps + x);
        if (x < bytes) {
            alignas(64) uint8_t ta[kStep] = {};
            alignas(64) uint8_t ts[kStep] = {};
            std::memcpy(ta, pa + x, bytes - x);
            std::memcpy(ts, ps + x, bytes - x);
            step(ta, ts);
            std::memcpy(pa + x, ta, bytes - x);
        }
    });
}

// f(a, s) on 16-bit lanes (one per byte) -> 16-bit results 0..255.
template <class F>
void blendShortsWide(Bitmap& a, const Bitmap& s, PixelThreads threads, const F& f)
{
    blendRowsWide<kShortStep>(a, s, threads, [&](uint8_t* da, const uint8_t* ds) {
        storeShortsWide(da, f((WideU16)loadBytesAsShortsWide(da), (WideU16)loadBytesAsShortsWide(ds)));
    });
}

// f(a, s) on 32-bit lanes (one per byte) -> 32-bit results, stored limited to 0..255.
template <class F>
void blendIntsWide(Bitmap& a, const Bitmap& s, PixelThreads threads, const F& f)
{
    blendRowsWide<kIntStep>(a, s, threads, [&](uint8_t* da, const uint8_t* ds) {
        storePixelsWide(da, f(loadPixelsWide(da), loadPixelsWide(ds)));
    });
}

// g(a, s) on doubles for every lane, truncated; the alpha lanes are the caller's.
template <class G>
inline WideI32 mapDoubles(WideI32 a, WideI32 s, const G& g)
{
    WideF64 alo, ahi, slo, shi;
    toDoubles(a, alo, ahi);
    toDoubles(s, slo, shi);
    return truncatedInts(g(alo, slo), g(ahi, shi));
}

#endif  // KOLVANE_BLEND_WIDE

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#endif
