// Img_ColorBlend: each pixel takes the hue and saturation of A and the lightness of S
// (RGBToHSL of both, HSLToRGB(hA, sA, lS)), each channel rounded and stored as its low
// byte; a grey pixel of A becomes the grey round(255 lS). Alpha trunc(A.a S.a / 255). Over
// the common area. No table: the result depends on all three channels of A. The channels'
// fractions come from a table and S's lightness from its largest and smallest byte alone,
// which are the very doubles RGBToHSL computes. The conversions are inline and the rounding
// is done without a library call, with the same results as std::nearbyint.
#include "pixels/BlendLoop.h"
#include "pixels/ColorModelCore.h"
#include "pixels/ColorModels.h"


void Img_ColorBlend(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    const uint8_t* alpha = blendTable(BlendChannel::ProductTruncated).data();
    const double* f = byteFractions().data();
    forEachRowPair(a, s, threads, [&](uint8_t* pa, const uint8_t* ps, int width) {
        for (int x = 0; x < width; ++x, pa += 4, ps += 4) {
            double hA, sA, lA;
            hslFromFractions(f[pa[2]], f[pa[1]], f[pa[0]], hA, sA, lA);
            const uint8_t mx = std::max(ps[0], std::max(ps[1], ps[2]));
            const uint8_t mn = std::min(ps[0], std::min(ps[1], ps[2]));
            const double lS = (f[mx] + f[mn]) / 2.0;
            double r, g, b;
            rgbFromHsl(hA, sA, lS, r, g, b);
            pa[2] = uint8_t(int(nearestHalfEven(r)) & 0xFF);
            pa[1] = uint8_t(int(nearestHalfEven(g)) & 0xFF);
            pa[0] = uint8_t(int(nearestHalfEven(b)) & 0xFF);
            pa[3] = alpha[ps[3] << 8 | pa[3]];
        }
    });
}
