// Img_Multiply: amount >= 1: all four bytes become round(A S / 255). amount < 1: each
// colour is first multiplied, M = round(A.c S.c / 255), then mixed with the picture as it
// was, trunc(amount M + (1 - amount) A.c), and alpha becomes trunc(A.a A.a / 255) (the mix
// with a copy of A that keeps A's alpha), all in one pass with no copy. S may be A itself
// (each channel squared over 255). An amount that is not a number changes nothing. Over
// the common area. Compiled once per instruction set and dispatched at run time; every
// path gives the same bytes (the mix evaluates the same doubles in the same order).
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/Img_Multiply.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/BlendLoop.h"
#include "pixels/BlendSimd.h"
#include "pixels/BlendWide-inl.h"

#include <cmath>
#include <memory>

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {

// amount >= 1.
void multiplyRows(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
#if KOLVANE_BLEND_WIDE
    blendShortsWide(a, s, threads, [](WideU16 a16, WideU16 s16) { return div255Round(a16 * s16); });
#elif defined(__SSE2__)
    blendPixels(a, s, threads, [](__m128i a16, __m128i s16) {
        return div255Round16(_mm_mullo_epi16(a16, s16));
    });
#else
    const BlendTable& multiply = blendTable(BlendChannel::MultiplyRounded);
    blendWithTables(a, s, multiply, &multiply, threads);
#endif
}

// 0 <= amount < 1.
void multiplyMixRows(Bitmap& a, const Bitmap& s, double amount, PixelThreads threads)
{
#if KOLVANE_BLEND_WIDE
    const WideF64 tt = WideF64{} + amount;
    const WideF64 rest = WideF64{} + (1.0 - amount);
    blendIntsWide(a, s, threads, [&](WideI32 a32, WideI32 s32) {
        const WideI32 m = div255Round(a32 * s32);
        const WideI32 colour = mapDoubles(a32, m, [&](WideF64 ad, WideF64 md) { return tt * md + rest * ad; });
        return withAlphaLanes(colour, div255Trunc(a32 * a32));
    });
#elif defined(__SSE2__)
    const __m128d tt = _mm_set1_pd(amount);
    const __m128d rest = _mm_set1_pd(1.0 - amount);
    blendPixels(a, s, threads, [&](__m128i a16, __m128i s16) {
        const __m128i m = div255Round16(_mm_mullo_epi16(a16, s16));
        const __m128i colour = mapColourDoubles16(a16, m, [&](__m128d ad, __m128d md) {
            return _mm_add_pd(_mm_mul_pd(tt, md), _mm_mul_pd(rest, ad));
        });
        return withAlpha16(colour, div255Trunc16(_mm_mullo_epi16(a16, a16)));
    });
#else
    multiplyByTables(a, s, amount, threads);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(multiplyRows);
HWY_EXPORT(multiplyMixRows);

void multiplyByTables(Bitmap& a, const Bitmap& s, double amount, PixelThreads threads)
{
    const auto mix = mixTable(amount);
    const uint8_t* mul = blendTable(BlendChannel::MultiplyRounded).data();
    const uint8_t* mx = mix->data();
    const uint8_t* alpha = blendTable(BlendChannel::ProductTruncated).data();
    forEachRowPair(a, s, threads, [&](uint8_t* pa, const uint8_t* ps, int width) {
        for (int x = 0; x < width; ++x, pa += 4, ps += 4) {
            for (int c = 0; c < 3; ++c) {
                const uint8_t m = mul[ps[c] << 8 | pa[c]];
                pa[c] = mx[m << 8 | pa[c]];
            }
            pa[3] = alpha[pa[3] << 8 | pa[3]];
        }
    });
}

void Img_Multiply(Bitmap& a, const Bitmap& s, double amount, PixelThreads threads)
{
    if (a.isEmpty() || s.isEmpty() || std::isnan(amount))
        return;
    if (amount >= 1.0) {
        HWY_DYNAMIC_DISPATCH(multiplyRows)(a, s, threads);
        return;
    }
    if (amount >= 0.0) {
        HWY_DYNAMIC_DISPATCH(multiplyMixRows)(a, s, amount, threads);
        return;
    }
    multiplyByTables(a, s, amount, threads);
}

}  // namespace kv::pixels
#endif
