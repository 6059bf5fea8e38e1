#pragma once

// SSE2 forms of the blends: the same bytes as their formulas (and as the tables of
// BlendTables.cpp, which serve where SSE2 is missing), two pixels per 16-bit vector. The
// exhaustive blend tests hold both to the formulas over every pair of bytes.
//
// Integer identities used, exact for the ranges noted:
//   round(x / 255) = (t + (t >> 8)) >> 8 with t = x + 128, for 0 <= x <= 65152;
//   trunc(x / 255) = (t + (t >> 8)) >> 8 with t = x + 1, for 0 <= x <= 65280.
// The floating-point forms evaluate the formulas in the tables' order and precision.

#if defined(__SSE2__)
#include "pixels/PixelLoops.h"

#include <emmintrin.h>

#include <cstring>

namespace kv::pixels {

inline __m128i div255Round16(__m128i x)
{
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline __m128i div255Trunc16(__m128i x)
{
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(1));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Lanes 3 and 7 (the alphas of the two pixels) from `alpha`, the rest from `colour`.
inline __m128i withAlpha16(__m128i colour, __m128i alpha)
{
    const __m128i m = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_andnot_si128(m, colour), _mm_and_si128(m, alpha));
}

inline __m128i select16(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// f(a, s) on the six colour lanes of the two pixels as doubles, each result truncated
// toward zero (0..255); the two alpha lanes come out undefined (the caller sets them). Three
// pairs of doubles per operand instead of four: blue and green of each pixel, then the two
// reds together.
template <class F>
inline __m128i mapColourDoubles16(__m128i a16, __m128i s16, const F& f)
{
    const __m128i z = _mm_setzero_si128();
    const __m128i a0 = _mm_unpacklo_epi16(a16, z), a1 = _mm_unpackhi_epi16(a16, z);
    const __m128i s0 = _mm_unpacklo_epi16(s16, z), s1 = _mm_unpackhi_epi16(s16, z);
    auto apply = [&](__m128i a32, __m128i s32) {
        return _mm_cvttpd_epi32(f(_mm_cvtepi32_pd(a32), _mm_cvtepi32_pd(s32)));
    };
    const __m128i bg0 = apply(a0, s0);
    const __m128i bg1 = apply(a1, s1);
    const __m128i reds = apply(_mm_unpackhi_epi32(a0, a1), _mm_unpackhi_epi32(s0, s1));  // r0 r1 (a0 a1)
    const __m128i p0 = _mm_unpacklo_epi64(bg0, reds);                     // b0 g0 r0 r1
    const __m128i p1 = _mm_unpacklo_epi64(bg1, _mm_srli_si128(reds, 4));  // b1 g1 r1 0
    return _mm_packs_epi32(p0, p1);
}

// Runs kernel(a16, s16) -> 16-bit results over the common area, two pixels per call; the
// last pixels of a row go through a padded copy, so every pixel takes the same path.
template <class Kernel>
void blendPixels(Bitmap& a, const Bitmap& s, PixelThreads threads, const Kernel& kernel)
{
    forEachRowPair(a, s, threads, [&](uint8_t* pa, const uint8_t* ps, int width) {
        const __m128i z = _mm_setzero_si128();
        auto run = [&](uint8_t* da, const uint8_t* ds) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(da));
            const __m128i vs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ds));
            const __m128i lo = kernel(_mm_unpacklo_epi8(va, z), _mm_unpacklo_epi8(vs, z));
            const __m128i hi = kernel(_mm_unpackhi_epi8(va, z), _mm_unpackhi_epi8(vs, z));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(da), _mm_packus_epi16(lo, hi));
        };
        int x = 0;
        for (; x + 4 <= width; x += 4)
            run(pa + 4 * x, ps + 4 * x);
        if (x < width) {
            uint8_t ta[16] = {}, ts[16] = {};
            const size_t n = size_t(width - x) * 4;
            std::memcpy(ta, pa + 4 * x, n);
            std::memcpy(ts, ps + 4 * x, n);
            run(ta, ts);
            std::memcpy(pa + 4 * x, ta, n);
        }
    });
}

}  // namespace kv::pixels
#endif
