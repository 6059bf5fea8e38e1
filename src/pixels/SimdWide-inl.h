// Vectors as wide as the instruction set a kernel is being compiled for: 16 bytes for the
// SSE2 baseline, 32 for AVX2, 64 for AVX-512. Included by the kernels that Highway compiles
// once per instruction set (hwy/foreach_target.h) and dispatches at run time; hence no
// plain include guard: the toggle below lets it be included again for every target.
//
// Everything here is exact integer work or single IEEE operations, so every width gives
// the same bytes as the 16-byte forms of Simd.h.

#if defined(KOLVANE_PIXELS_SIMD_WIDE_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef KOLVANE_PIXELS_SIMD_WIDE_INL_H
#undef KOLVANE_PIXELS_SIMD_WIDE_INL_H
#else
#define KOLVANE_PIXELS_SIMD_WIDE_INL_H
#endif

#include "pixels/Simd.h"

#include <hwy/highway.h>

// The wide forms below use x86 intrinsics only on the x86 targets; elsewhere every
// function takes the 16-byte form of Simd.h.
#if HWY_ARCH_X86
#include <immintrin.h>
#endif

#include <cstdint>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {

#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
inline constexpr int kWideBytes = 64;
#elif HWY_TARGET == HWY_AVX2
inline constexpr int kWideBytes = 32;
#else
inline constexpr int kWideBytes = 16;
#endif

// Pixels per wide vector of 32-bit lanes (one lane per channel).
inline constexpr int kWidePixels = kWideBytes / 16;

typedef int32_t WideI32 __attribute__((vector_size(kWideBytes)));
typedef float WideF32 __attribute__((vector_size(kWideBytes)));
typedef int16_t WideI16 __attribute__((vector_size(kWideBytes)));

inline WideI32 loadWide(const int32_t* p)
{
    WideI32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void storeWide(int32_t* p, WideI32 v)
{
    std::memcpy(p, &v, sizeof v);
}

inline WideI16 loadShortsWide(const int16_t* p)
{
    WideI16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void storeShortsWide(int16_t* p, WideI16 v)
{
    std::memcpy(p, &v, sizeof v);
}

// kWidePixels pixels (4 kWidePixels bytes) as one 32-bit lane per byte.
inline WideI32 loadPixelsWide(const uint8_t* p)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    return (WideI32)_mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
#elif HWY_TARGET == HWY_AVX2
    return (WideI32)_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
#else
    return loadPixel(p);
#endif
}

// The lanes stored as bytes, each limited to 0..255.
inline void storePixelsWide(uint8_t* p, WideI32 v)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    // Unsigned saturation after the negative lanes are raised to 0.
    const __m512i x = _mm512_max_epi32((__m512i)v, _mm512_setzero_si512());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm512_cvtusepi32_epi8(x));
#elif HWY_TARGET == HWY_AVX2
    // The packs work within each 128-bit half: the low four bytes of each half are the
    // half's four lanes.
    __m256i x = _mm256_packs_epi32((__m256i)v, (__m256i)v);
    x = _mm256_packus_epi16(x, x);
    const int32_t lo = _mm_cvtsi128_si32(_mm256_castsi256_si128(x));
    const int32_t hi = _mm_cvtsi128_si32(_mm256_extracti128_si256(x, 1));
    std::memcpy(p, &lo, 4);
    std::memcpy(p + 4, &hi, 4);
#else
    storePixel(p, v);
#endif
}

// kWideBytes / 2 bytes as as many 16-bit lanes.
inline WideI16 loadBytesAsShortsWide(const uint8_t* p)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    return (WideI16)_mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
#elif HWY_TARGET == HWY_AVX2
    return (WideI16)_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
#else
    return loadBytesAsShorts(p);
#endif
}

// Signed 16-bit lanes as two vectors of 32-bit lanes, the first half of the lanes first.
inline void widenShortsWide(WideI16 v, WideI32& lo, WideI32& hi)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    lo = (WideI32)_mm512_cvtepi16_epi32(_mm512_castsi512_si256((__m512i)v));
    hi = (WideI32)_mm512_cvtepi16_epi32(_mm512_extracti64x4_epi64((__m512i)v, 1));
#elif HWY_TARGET == HWY_AVX2
    lo = (WideI32)_mm256_cvtepi16_epi32(_mm256_castsi256_si128((__m256i)v));
    hi = (WideI32)_mm256_cvtepi16_epi32(_mm256_extracti128_si256((__m256i)v, 1));
#else
    widenShorts(v, lo, hi);
#endif
}

// -1 on the blue, green and red lanes, 0 on the alpha lanes.
inline WideI32 colourLanesWide()
{
    WideI32 m;
    for (int i = 0; i < kWideBytes / 4; ++i)
        m[i] = i % 4 == 3 ? 0 : -1;
    return m;
}

// The rounding division of SingleDivisor, on every lane.
inline WideI32 divideWide(WideI32 s, const SingleDivisor& div)
{
    return __builtin_convertvector((__builtin_convertvector(s + div.half, WideF32) + 0.5f) * div.reciprocal,
                                   WideI32);
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#endif
