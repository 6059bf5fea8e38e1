// Img_Multiply: amount >= 1: all four bytes become round(A S / 255). amount < 1: each
// colour is first multiplied, M = round(A.c S.c / 255), then mixed with the picture as it
// was, trunc(amount M + (1 - amount) A.c), and alpha becomes trunc(A.a A.a / 255) (the mix
// with a copy of A that keeps A's alpha), all in one pass with no copy. S may be A itself
// (each channel squared over 255). An amount that is not a number changes nothing. Over
// the common area.
#include "render/pixels/BlendLoop.h"

#include <cmath>
#include <memory>

void Img_Multiply(Bitmap& a, const Bitmap& s, double amount, PixelThreads threads)
{
    if (a.isEmpty() || s.isEmpty() || std::isnan(amount))
        return;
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
