// Img_Overlay: per colour channel, round(255 - 2 (255 - S.c)(255 - A.c) / 255) where
// A.c >= 128, else round(2 A.c S.c / 255); A's alpha is kept. The amount is accepted for
// its callers but, by design, changes nothing. Over the common area.
#include "pixels/BlendLoop.h"
#include "pixels/BlendSimd.h"

void Img_Overlay(Bitmap& a, const Bitmap& s, double /*amount*/, PixelThreads threads)
{
#if defined(__SSE2__)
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
