// Img_Overlay: per colour channel, round(255 - 2 (255 - S.c)(255 - A.c) / 255) where
// A.c >= 128, else round(2 A.c S.c / 255); A's alpha is kept. The amount is accepted for
// its callers but, by design, changes nothing. Over the common area. Compiled once per
// instruction set and dispatched at run time; every path gives the same bytes.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/Img_Overlay.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/BlendLoop.h"
#include "pixels/BlendSimd.h"
#include "pixels/BlendWide-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {

void overlayRows(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
#if KOLVANE_BLEND_WIDE
    // Each branch stays within 16 bits where it is the one selected (2 x 255 x 127).
    blendShortsWide(a, s, threads, [](WideU16 a16, WideU16 s16) {
        const WideU16 screen = 255 - div255Round(((255 - s16) * (255 - a16)) << 1);
        const WideU16 multiply = div255Round((a16 * s16) << 1);
        return withAlphaLanes(a16 > 127 ? screen : multiply, a16);
    });
#elif defined(__SSE2__)
    blendPixels(a, s, threads, [](__m128i a16, __m128i s16) {
        const __m128i full = _mm_set1_epi16(255);
        const __m128i light = _mm_cmpgt_epi16(a16, _mm_set1_epi16(127));
        const __m128i screen = _mm_slli_epi16(_mm_mullo_epi16(_mm_sub_epi16(full, s16), _mm_sub_epi16(full, a16)), 1);
        const __m128i multiply = _mm_slli_epi16(_mm_mullo_epi16(a16, s16), 1);
        const __m128i colour =
            select16(light, _mm_sub_epi16(full, div255Round16(screen)), div255Round16(multiply));
        return withAlpha16(colour, a16);
    });
#else
    blendWithTables(a, s, blendTable(BlendChannel::OverlayColour), nullptr, threads);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(overlayRows);

void Img_Overlay(Bitmap& a, const Bitmap& s, double /*amount*/, PixelThreads threads)
{
    HWY_DYNAMIC_DISPATCH(overlayRows)(a, s, threads);
}

}  // namespace kv::pixels
#endif
