// Img_Multiply: amount >= 1: all four bytes become round(A S / 255). amount < 1: each
// colour is first multiplied, M = round(A.c S.c / 255), then mixed with the picture as it
// was, trunc(amount M + (1 - amount) A.c), and alpha becomes trunc(A.a A.a / 255) (the mix
// with a copy of A that keeps A's alpha), all in one pass with no copy. S may be A itself
// (each channel squared over 255). An amount that is not a number changes nothing. Over
// the common area.
#include "pixels/BlendLoop.h"
#include "pixels/BlendSimd.h"

#include <cmath>
#include <memory>

void Img_Multiply(Bitmap& a, const Bitmap& s, double amount, PixelThreads threads)
{
    if (a.isEmpty() || s.isEmpty() || std::isnan(amount))
        return;
#if defined(__SSE2__)
    if (amount >= 1.0) {
        blendPixels(a, s, threads, [](__m128i a16, __m128i s16) {
            return div255Round16(_mm_mullo_epi16(a16, s16));
        });
        return;
    }
    if (amount >= 0.0) {
        const __m128d tt = _mm_set1_pd(amount);
        const __m128d rest = _mm_set1_pd(1.0 - amount);
        blendPixels(a, s, threads, [&](__m128i a16, __m128i s16) {
            const __m128i m = div255Round16(_mm_mullo_epi16(a16, s16));
            const __m128i colour = mapColourDoubles16(a16, m, [&](__m128d ad, __m128d md) {
                return _mm_add_pd(_mm_mul_pd(tt, md), _mm_mul_pd(rest, ad));
            });
            return withAlpha16(colour, div255Trunc16(_mm_mullo_epi16(a16, a16)));
        });
        return;
    }
#endif
    const BlendTable& multiply = blendTable(BlendChannel::MultiplyRounded);
    if (amount >= 1.0) {
        blendWithTables(a, s, multiply, &multiply, threads);
        return;
    }
    const auto mix = mixTable(amount);
    const uint8_t* mul = multiply.data();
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
