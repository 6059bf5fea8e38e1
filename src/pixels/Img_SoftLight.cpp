// Img_SoftLight: with a = A.c / 255 and b = S.c / 255, colour trunc(255 (2ab + a^2 (1 - 2b))),
// alpha trunc(A.a S.a / 255). Over the common area. Compiled once per instruction set and
// dispatched at run time: with AVX2 and AVX-512 in whole numbers (below), the SSE2 baseline
// by a table of the formula evaluated in doubles; both give the table's bytes.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/Img_SoftLight.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/BlendLoop.h"
#include "pixels/BlendWide-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {

#if KOLVANE_BLEND_WIDE
// table[index] on the lanes of `doubtful`, `colour` on the others. Each lane reads the four
// bytes that end at its entry (S is never 0 on a doubtful lane, so none reads before the
// table, and none past it).
inline WideI32 tableBytes(WideI32 colour, WideI32 doubtful, WideI32 index, const uint8_t* table)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    const __mmask16 m = _mm512_test_epi32_mask((__m512i)doubtful, (__m512i)doubtful);
    const __m512i words = _mm512_mask_i32gather_epi32((__m512i)colour, m, (__m512i)(index - 3), table, 1);
    return (WideI32)_mm512_mask_mov_epi32((__m512i)colour, m, _mm512_srli_epi32(words, 24));
#else
    const __m256i words = _mm256_mask_i32gather_epi32((__m256i)colour, reinterpret_cast<const int*>(table),
                                                      (__m256i)(index - 3), (__m256i)doubtful, 1);
    return (WideI32)_mm256_blendv_epi8((__m256i)colour, _mm256_srli_epi32(words, 24), (__m256i)doubtful);
#endif
}
#endif

void softLightRows(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    const uint8_t* table = blendTable(BlendChannel::SoftLightColour).data();
#if KOLVANE_BLEND_WIDE
    // In whole numbers the formula is floor(N / 65025) with N = A (255 A + 2 S (255 - A)),
    // which is below 2^24. The doubles give that byte for every pair except where the
    // fraction is a whole number and their rounding falls just short of it, for some A
    // other than 0 and 255: such lanes (a few in a thousand) take the table's byte instead.
    const WideI32 colourLanes = colourLanesWide();
    blendIntsWide(a, s, threads, [&](WideI32 a32, WideI32 s32) {
        const WideI32 n = a32 * (255 * a32 + 2 * s32 * (255 - a32));
        // The single-precision quotient is within one of the whole quotient; the remainder
        // puts it right.
        WideI32 q = __builtin_convertvector(__builtin_convertvector(n, WideF32) * (1.0f / 65025.0f), WideI32);
        WideI32 r = n - q * 65025;
        q += (r >= 65025) ? WideI32{} + 1 : (r < 0 ? WideI32{} - 1 : WideI32{});
        r = n - q * 65025;
        WideI32 colour = q;
        const WideI32 doubtful = (r == 0) & (a32 > 0) & (a32 < 255) & colourLanes;
        if (anyLane(doubtful))
            colour = tableBytes(colour, doubtful, s32 << 8 | a32, table);
        return withAlphaLanes(colour, div255Trunc(a32 * s32));
    });
#else
    (void)table;
    blendWithTables(a, s, blendTable(BlendChannel::SoftLightColour),
                    &blendTable(BlendChannel::ProductTruncated), threads);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(softLightRows);

void Img_SoftLight(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    HWY_DYNAMIC_DISPATCH(softLightRows)(a, s, threads);
}

}  // namespace kv::pixels
#endif
