#pragma once

// Small fixed-width vectors (GCC and Clang vector extensions) for the hot pixel loops,
// with element-wise semantics everywhere. Widening bytes to integers and narrowing back
// are written with SSE2 on x86-64, where the compiler would otherwise go through scalar
// code; elsewhere they are plain element loops. Loads and stores go through memcpy or
// unaligned intrinsics, so rows need no alignment.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::pixels {

typedef int32_t v4si __attribute__((vector_size(16)));
typedef float v4sf __attribute__((vector_size(16)));
typedef double v2df __attribute__((vector_size(16)));
typedef int16_t v8hi __attribute__((vector_size(16)));
typedef uint16_t v8hu __attribute__((vector_size(16)));

// The four bytes of one pixel (blue, green, red, alpha) as four integers.
inline v4si loadPixel(const uint8_t* p)
{
#if defined(__SSE2__)
    int32_t w;
    std::memcpy(&w, p, 4);
    const __m128i z = _mm_setzero_si128();
    return (v4si)_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(w), z), z);
#else
    return v4si{p[0], p[1], p[2], p[3]};
#endif
}

// Four pixels (16 bytes) as four vectors of four integers.
inline void loadPixels4(const uint8_t* p, v4si& a, v4si& b, v4si& c, v4si& d)
{
#if defined(__SSE2__)
    const __m128i z = _mm_setzero_si128();
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i lo = _mm_unpacklo_epi8(x, z);
    const __m128i hi = _mm_unpackhi_epi8(x, z);
    a = (v4si)_mm_unpacklo_epi16(lo, z);
    b = (v4si)_mm_unpackhi_epi16(lo, z);
    c = (v4si)_mm_unpacklo_epi16(hi, z);
    d = (v4si)_mm_unpackhi_epi16(hi, z);
#else
    a = loadPixel(p);
    b = loadPixel(p + 4);
    c = loadPixel(p + 8);
    d = loadPixel(p + 12);
#endif
}

// Four integers stored as one pixel's bytes, each limited to 0..255.
inline void storePixel(uint8_t* p, v4si v)
{
#if defined(__SSE2__)
    __m128i x = _mm_packs_epi32((__m128i)v, (__m128i)v);
    x = _mm_packus_epi16(x, x);
    const int32_t w = _mm_cvtsi128_si32(x);
    std::memcpy(p, &w, 4);
#else
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v[i] < 0 ? 0 : v[i] > 255 ? 255 : v[i]);
#endif
}

// Four pixels' integers stored as 16 bytes, each limited to 0..255.
inline void storePixels4(uint8_t* p, v4si a, v4si b, v4si c, v4si d)
{
#if defined(__SSE2__)
    const __m128i ab = _mm_packs_epi32((__m128i)a, (__m128i)b);
    const __m128i cd = _mm_packs_epi32((__m128i)c, (__m128i)d);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(ab, cd));
#else
    storePixel(p, a);
    storePixel(p + 4, b);
    storePixel(p + 8, c);
    storePixel(p + 12, d);
#endif
}

// Eight bytes as eight 16-bit integers.
inline v8hi loadBytesAsShorts(const uint8_t* p)
{
#if defined(__SSE2__)
    return (v8hi)_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
#else
    return v8hi{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]};
#endif
}

// Sixteen bytes as two vectors of eight 16-bit integers.
inline void loadBytes16AsShorts(const uint8_t* p, v8hi& lo, v8hi& hi)
{
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    lo = (v8hi)_mm_unpacklo_epi8(x, _mm_setzero_si128());
    hi = (v8hi)_mm_unpackhi_epi8(x, _mm_setzero_si128());
#else
    lo = loadBytesAsShorts(p);
    hi = loadBytesAsShorts(p + 8);
#endif
}

// Eight signed 16-bit integers as two vectors of four integers.
inline void widenShorts(v8hi v, v4si& lo, v4si& hi)
{
#if defined(__SSE2__)
    lo = (v4si)_mm_srai_epi32(_mm_unpacklo_epi16((__m128i)v, (__m128i)v), 16);
    hi = (v4si)_mm_srai_epi32(_mm_unpackhi_epi16((__m128i)v, (__m128i)v), 16);
#else
    lo = v4si{v[0], v[1], v[2], v[3]};
    hi = v4si{v[4], v[5], v[6], v[7]};
#endif
}

// Eight 16-bit integers stored as eight bytes, each limited to 0..255.
inline void storeShortsAsBytes(uint8_t* p, v8hi v)
{
#if defined(__SSE2__)
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16((__m128i)v, (__m128i)v));
#else
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v[i] < 0 ? 0 : v[i] > 255 ? 255 : v[i]);
#endif
}

// Four 16-bit values (0..32767) as four integers, and back.
inline v4si loadShortsAsInts(const uint16_t* p)
{
#if defined(__SSE2__)
    return (v4si)_mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
#else
    return v4si{p[0], p[1], p[2], p[3]};
#endif
}

inline void storeIntsAsShorts(uint16_t* p, v4si v)
{
#if defined(__SSE2__)
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packs_epi32((__m128i)v, (__m128i)v));
#else
    for (int i = 0; i < 4; ++i)
        p[i] = uint16_t(v[i]);
#endif
}

// x * w for x and w within 0..32767 (bytes, fixed-point weights): one multiply-add of
// 16-bit halves on SSE2, which has no 32-bit multiply.
inline v4si mulSmall(v4si x, int32_t w)
{
#if defined(__SSE2__)
    return (v4si)_mm_madd_epi16((__m128i)x, _mm_set1_epi32(w));
#else
    return x * w;
#endif
}

// floor((s + half) / d) with half = d div 2, that is s / d rounded with halves up, for
// 0 <= s + half < 256 d, exactly, by a reciprocal: the quotient (n + 0.5) / d lies at
// least 0.5 / d from every integer. In single precision two roundings (relative error below
// 2^-23, so below 2^-15 on a quotient under 256) stay inside that margin for every d below
// 2^14; double precision keeps it for every d below 2^23.
struct SingleDivisor
{
    explicit SingleDivisor(int32_t d)
        : half(d / 2), reciprocal(1.0f / float(d))
    {
    }
    v4si operator()(v4si s) const
    {
        return __builtin_convertvector((__builtin_convertvector(s + half, v4sf) + 0.5f) * reciprocal, v4si);
    }
    int32_t half;
    float reciprocal;
};

struct DoubleDivisor
{
    explicit DoubleDivisor(int32_t d)
        : half(d / 2), reciprocal(1.0 / double(d))
    {
    }
    v4si operator()(v4si s) const
    {
        const v4si n = s + half;
        const v2df lo = {double(n[0]) + 0.5, double(n[1]) + 0.5};
        const v2df hi = {double(n[2]) + 0.5, double(n[3]) + 0.5};
        const v2df qlo = lo * reciprocal;
        const v2df qhi = hi * reciprocal;
        return v4si{int32_t(qlo[0]), int32_t(qlo[1]), int32_t(qhi[0]), int32_t(qhi[1])};
    }
    int32_t half;
    double reciprocal;
};

inline constexpr int32_t kSingleDivisorLimit = 1 << 14;

}  // namespace kv::pixels
