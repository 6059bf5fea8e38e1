// Img_SoftLight: with a = A.c / 255 and b = S.c / 255, colour trunc(255 (2ab + a^2 (1 - 2b))),
// alpha trunc(A.a S.a / 255). Over the common area. Compiled once per instruction set and
// dispatched at run time: with AVX2 and AVX-512 the doubles are evaluated on every lane in
// the formula's order (a / 255 by a corrected product, which gives the quotient's bits
// without a division); the SSE2 baseline looks the bytes up in a table, where evaluating
// the doubles two at a time costs more.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/Img_SoftLight.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/BlendLoop.h"
#include "pixels/BlendWide-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kv_pixels {
namespace HWY_NAMESPACE {

void softLightRows(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
#if KOLVANE_BLEND_WIDE
    blendIntsWide(a, s, threads, [](WideI32 a32, WideI32 s32) {
        const WideI32 colour = mapDoubles(a32, s32, [](WideF64 ad, WideF64 sd) {
            const WideF64 x = byteFraction(ad);
            const WideF64 y = byteFraction(sd);
            return 255.0 * (2.0 * x * y + x * x * (1.0 - 2.0 * y));
        });
        return withAlphaLanes(colour, div255Trunc(a32 * s32));
    });
#else
    blendWithTables(a, s, blendTable(BlendChannel::SoftLightColour),
                    &blendTable(BlendChannel::ProductTruncated), threads);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace kv_pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv_pixels {
HWY_EXPORT(softLightRows);
}  // namespace kv_pixels

void Img_SoftLight(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    HWY_DYNAMIC_DISPATCH(kv_pixels::softLightRows)(a, s, threads);
}
#endif
