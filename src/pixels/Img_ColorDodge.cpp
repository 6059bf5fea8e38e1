// Img_ColorDodge: colour 0 where S.c is 0 or 255 (both extremes give black, on purpose),
// else round(A.c x 255 / (255 - S.c)) with anything above 254 giving 255; alpha
// trunc(A.a S.a / 255). Over the common area. Compiled once per instruction set and
// dispatched at run time; every path gives the same bytes.
//
// The quotient of two exact single-precision integers is within 2^-24 of the fraction
// A x 255 / (255 - S), whose distance to a half is a multiple of 1 / (2 (255 - S)), so
// rounding it (to even) lands where rounding the exact value does.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/Img_ColorDodge.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/BlendLoop.h"
#include "pixels/BlendSimd.h"
#include "pixels/BlendWide-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {

void colorDodgeRows(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
#if KOLVANE_BLEND_WIDE
    blendIntsWide(a, s, threads, [](WideI32 a32, WideI32 s32) {
        const WideI32 extreme = (s32 == 0) | (s32 == 255);
        const WideF32 num = __builtin_convertvector(a32, WideF32) * 255.0f;
        // A white S divides by 1 instead of 0; its lanes are cleared below.
        const WideF32 den = s32 == 255 ? WideF32{} + 1.0f : 255.0f - __builtin_convertvector(s32, WideF32);
        // Adding and taking away 1.5 x 2^23 rounds a quotient below 2^22 to an integer, to even.
        constexpr float kShift = 12582912.0f;
        const WideI32 q = __builtin_convertvector((num / den + kShift) - kShift, WideI32);
        const WideI32 colour = extreme ? WideI32{} : (q > 255 ? WideI32{} + 255 : q);
        return withAlphaLanes(colour, div255Trunc(a32 * s32));
    });
#elif defined(__SSE2__)
    blendPixels(a, s, threads, [](__m128i a16, __m128i s16) {
        const __m128i z = _mm_setzero_si128();
        auto four = [&](__m128i a32, __m128i s32) {
            const __m128 num = _mm_mul_ps(_mm_cvtepi32_ps(a32), _mm_set1_ps(255.0f));
            const __m128 den = _mm_sub_ps(_mm_set1_ps(255.0f), _mm_cvtepi32_ps(s32));
            return _mm_cvtps_epi32(_mm_div_ps(num, den));
        };
        __m128i colour = _mm_packs_epi32(four(_mm_unpacklo_epi16(a16, z), _mm_unpacklo_epi16(s16, z)),
                                         four(_mm_unpackhi_epi16(a16, z), _mm_unpackhi_epi16(s16, z)));
        colour = _mm_min_epi16(colour, _mm_set1_epi16(255));
        const __m128i extreme = _mm_or_si128(_mm_cmpeq_epi16(s16, z), _mm_cmpeq_epi16(s16, _mm_set1_epi16(255)));
        colour = _mm_andnot_si128(extreme, colour);
        return withAlpha16(colour, div255Trunc16(_mm_mullo_epi16(a16, s16)));
    });
#else
    blendWithTables(a, s, blendTable(BlendChannel::ColorDodgeColour),
                    &blendTable(BlendChannel::ProductTruncated), threads);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(colorDodgeRows);

void Img_ColorDodge(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    HWY_DYNAMIC_DISPATCH(colorDodgeRows)(a, s, threads);
}

}  // namespace kv::pixels
#endif
