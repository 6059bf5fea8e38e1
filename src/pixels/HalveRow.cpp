// halveRow: dw pixels, each the rounded mean (a + b + c + d + 2) >> 2 of the 2 x 2 block
// below it in rows r0 and r1, every channel. The step of the smooth resize that reads the
// whole picture, so it is compiled once per instruction set and dispatched at run time;
// every path computes the same integers.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/HalveRow.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/Resample.h"
#include "pixels/Simd.h"
#include "pixels/SimdWide-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {

void halvePixels(const uint8_t* r0, const uint8_t* r1, uint8_t* out, int dw)
{
    int x = 0;
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    // Sixteen source pixels of each row give eight results. After the two rows are added,
    // 128-bit lane k holds pixels 2k, 2k + 1 and 8 + 2k, 9 + 2k: the pairs are summed
    // there and the results put back in order.
    const __m512i order = _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7);
    const __m512i two = _mm512_set1_epi16(2);
    for (; x + 8 <= dw; x += 8) {
        const __m512i a = _mm512_loadu_si512(r0 + 8 * x);
        const __m512i b = _mm512_loadu_si512(r1 + 8 * x);
        const __m512i lo = _mm512_add_epi16(_mm512_cvtepu8_epi16(_mm512_castsi512_si256(a)),
                                            _mm512_cvtepu8_epi16(_mm512_castsi512_si256(b)));
        const __m512i hi = _mm512_add_epi16(_mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(a, 1)),
                                            _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(b, 1)));
        __m512i sum = _mm512_add_epi16(_mm512_unpacklo_epi64(lo, hi), _mm512_unpackhi_epi64(lo, hi));
        sum = _mm512_srli_epi16(_mm512_add_epi16(_mm512_permutexvar_epi64(order, sum), two), 2);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), _mm512_cvtepi16_epi8(sum));
    }
#elif HWY_TARGET == HWY_AVX2
    // Eight source pixels of each row give four results, the same way in two 128-bit lanes.
    const __m256i two = _mm256_set1_epi16(2);
    for (; x + 4 <= dw; x += 4) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + 8 * x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + 8 * x));
        const __m256i lo = _mm256_add_epi16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(a)),
                                            _mm256_cvtepu8_epi16(_mm256_castsi256_si128(b)));
        const __m256i hi = _mm256_add_epi16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(a, 1)),
                                            _mm256_cvtepu8_epi16(_mm256_extracti128_si256(b, 1)));
        __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(lo, hi), _mm256_unpackhi_epi64(lo, hi));
        sum = _mm256_srli_epi16(_mm256_add_epi16(_mm256_permute4x64_epi64(sum, _MM_SHUFFLE(3, 1, 2, 0)), two), 2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x),
                         _mm_packus_epi16(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1)));
    }
#endif
#if defined(__SSE2__)
    // Four source pixels of each row give two results.
    const __m128i z = _mm_setzero_si128();
    const __m128i two16 = _mm_set1_epi16(2);
    for (; x + 2 <= dw; x += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 8 * x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 8 * x));
        const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(a, z), _mm_unpacklo_epi8(b, z));
        const __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(a, z), _mm_unpackhi_epi8(b, z));
        __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi));
        sum = _mm_srli_epi16(_mm_add_epi16(sum, two16), 2);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * x), _mm_packus_epi16(sum, sum));
    }
#endif
    for (; x < dw; ++x) {
        const v4si s = loadPixel(r0 + 8 * x) + loadPixel(r0 + 8 * x + 4) + loadPixel(r1 + 8 * x) +
                       loadPixel(r1 + 8 * x + 4);
        storePixel(out + 4 * x, (s + 2) >> 2);
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(halvePixels);

void halveRow(const uint8_t* r0, const uint8_t* r1, uint8_t* out, int dw)
{
    HWY_DYNAMIC_DISPATCH(halvePixels)(r0, r1, out, dw);
}

}  // namespace kv::pixels
#endif
