// Img_Screen: colour round(255 - (255 - S.c)(255 - A.c) / 255), alpha round(A.a S.a / 255):
// a black S leaves A's colours, a white S makes them white. Over the common area. Compiled
// once per instruction set and dispatched at run time; every path gives the same bytes.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/Img_Screen.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/BlendLoop.h"
#include "pixels/BlendSimd.h"
#include "pixels/BlendWide-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {

void screenRows(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
#if KOLVANE_BLEND_WIDE
    blendShortsWide(a, s, threads, [](WideU16 a16, WideU16 s16) {
        const WideU16 colour = 255 - div255Round((255 - s16) * (255 - a16));
        return withAlphaLanes(colour, div255Round(a16 * s16));
    });
#elif defined(__SSE2__)
    blendPixels(a, s, threads, [](__m128i a16, __m128i s16) {
        const __m128i full = _mm_set1_epi16(255);
        const __m128i inverse = _mm_mullo_epi16(_mm_sub_epi16(full, s16), _mm_sub_epi16(full, a16));
        const __m128i colour = _mm_sub_epi16(full, div255Round16(inverse));
        return withAlpha16(colour, div255Round16(_mm_mullo_epi16(a16, s16)));
    });
#else
    blendWithTables(a, s, blendTable(BlendChannel::ScreenColour),
                    &blendTable(BlendChannel::MultiplyRounded), threads);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(screenRows);

void Img_Screen(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    HWY_DYNAMIC_DISPATCH(screenRows)(a, s, threads);
}

}  // namespace kv::pixels
#endif
