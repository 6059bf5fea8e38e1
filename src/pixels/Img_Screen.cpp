// Img_Screen: colour round(255 - (255 - S.c)(255 - A.c) / 255), alpha round(A.a S.a / 255):
// a black S leaves A's colours, a white S makes them white. Over the common area.
#include "pixels/BlendLoop.h"
#include "pixels/BlendSimd.h"

void Img_Screen(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
#if defined(__SSE2__)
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
