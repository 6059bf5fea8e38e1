// Img_Mix: colour trunc(t S.c + (1 - t) A.c), alpha trunc(A.a S.a / 255). t is meant to be
// 0..1; outside it a colour is stored as its low byte (by table); a t that is not a number
// changes nothing. Over the common area. Compiled once per instruction set and dispatched at
// run time: every path evaluates the same two products and sum in doubles per channel.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/Img_Mix.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/BlendLoop.h"
#include "pixels/BlendSimd.h"
#include "pixels/BlendWide-inl.h"

#include <cmath>
#include <memory>

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {

// t within 0..1.
void mixRows(Bitmap& a, const Bitmap& s, double t, PixelThreads threads)
{
#if KOLVANE_BLEND_WIDE
    const WideF64 tt = WideF64{} + t;
    const WideF64 rest = WideF64{} + (1.0 - t);
    blendIntsWide(a, s, threads, [&](WideI32 a32, WideI32 s32) {
        const WideI32 colour = mapDoubles(a32, s32, [&](WideF64 ad, WideF64 sd) { return tt * sd + rest * ad; });
        return withAlphaLanes(colour, div255Trunc(a32 * s32));
    });
#elif defined(__SSE2__)
    const __m128d tt = _mm_set1_pd(t);
    const __m128d rest = _mm_set1_pd(1.0 - t);
    blendPixels(a, s, threads, [&](__m128i a16, __m128i s16) {
        const __m128i colour = mapColourDoubles16(a16, s16, [&](__m128d ad, __m128d sd) {
            return _mm_add_pd(_mm_mul_pd(tt, sd), _mm_mul_pd(rest, ad));
        });
        return withAlpha16(colour, div255Trunc16(_mm_mullo_epi16(a16, s16)));
    });
#else
    const auto colour = mixTable(t);
    blendWithTables(a, s, *colour, &blendTable(BlendChannel::ProductTruncated), threads);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(mixRows);

std::unique_ptr<BlendTable> mixTable(double t)
{
    auto table = std::make_unique<BlendTable>();
    for (int s = 0; s < 256; ++s)
        for (int a = 0; a < 256; ++a) {
            const double v = std::clamp(t * s + (1.0 - t) * a, -4.0e18, 4.0e18);
            (*table)[size_t(s * 256 + a)] = uint8_t(int64_t(v) & 0xFF);
        }
    return table;
}

void Img_Mix(Bitmap& a, const Bitmap& s, double t, PixelThreads threads)
{
    if (a.isEmpty() || s.isEmpty() || !std::isfinite(t))
        return;
    if (t >= 0.0 && t <= 1.0) {
        HWY_DYNAMIC_DISPATCH(mixRows)(a, s, t, threads);
        return;
    }
    const auto colour = mixTable(t);
    blendWithTables(a, s, *colour, &blendTable(BlendChannel::ProductTruncated), threads);
}

}  // namespace kv::pixels
#endif
