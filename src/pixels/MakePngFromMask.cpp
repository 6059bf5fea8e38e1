// MakePngFromMask: over the area both cover (the smaller width and height), each of the
// picture's blue, green, red and alpha bytes becomes trunc(byte x m / 255), m the mask's
// red byte at the same pixel: white keeps, black clears, grey fades. Outside the mask the
// picture is left as it is.
#include "pixels/BlendSimd.h"
#include "pixels/Blends.h"
#include "pixels/BlurMasks.h"
#include "pixels/PixelLoops.h"

namespace kv::pixels {

void MakePngFromMask(Bitmap& picture, const Bitmap& mask, PixelThreads threads)
{
#if defined(__SSE2__)
    blendPixels(picture, mask, threads, [](__m128i p16, __m128i m16) {
        // Each pixel's red (lane 2 of its four) in all its lanes.
        const __m128i red = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m16, 0xAA), 0xAA);
        return div255Trunc16(_mm_mullo_epi16(p16, red));
    });
#else
    const uint8_t* product = blendTable(BlendChannel::ProductTruncated).data();
    forEachRowPair(picture, mask, threads, [&](uint8_t* p, const uint8_t* m, int width) {
        for (int x = 0; x < width; ++x, p += 4, m += 4) {
            const uint8_t* row = product + (m[2] << 8);
            p[0] = row[p[0]];
            p[1] = row[p[1]];
            p[2] = row[p[2]];
            p[3] = row[p[3]];
        }
    });
#endif
}

}  // namespace kv::pixels
