// Img_Mix: colour trunc(t S.c + (1 - t) A.c), alpha trunc(A.a S.a / 255). t is meant to be
// 0..1; outside it a colour is stored as its low byte; a t that is not a number changes
// nothing. Over the common area.
#include "pixels/BlendLoop.h"
#include "pixels/BlendSimd.h"

#include <cmath>
#include <memory>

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
#if defined(__SSE2__)
    if (t >= 0.0 && t <= 1.0) {
        const __m128d tt = _mm_set1_pd(t);
        const __m128d rest = _mm_set1_pd(1.0 - t);
        blendPixels(a, s, threads, [&](__m128i a16, __m128i s16) {
            const __m128i colour = mapColourDoubles16(a16, s16, [&](__m128d ad, __m128d sd) {
                return _mm_add_pd(_mm_mul_pd(tt, sd), _mm_mul_pd(rest, ad));
            });
            return withAlpha16(colour, div255Trunc16(_mm_mullo_epi16(a16, s16)));
        });
        return;
    }
#endif
    const auto colour = mixTable(t);
    blendWithTables(a, s, *colour, &blendTable(BlendChannel::ProductTruncated), threads);
}
