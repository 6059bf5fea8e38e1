// Img_Grayscale: red, green and blue become (min div 2) + (max div 2) of the three, each
// half truncated before adding ((10, 200, 101) gives 5 + 100 = 105); alpha kept.
#include "pixels/Blends.h"
#include "pixels/PixelLoops.h"

namespace kv::pixels {

void Img_Grayscale(Bitmap& a, PixelThreads threads)
{
    forEachRow(a, threads, [](uint8_t* p, int width) {
        for (int x = 0; x < width; ++x, p += 4) {
            const uint8_t mx = std::max(p[0], std::max(p[1], p[2]));
            const uint8_t mn = std::min(p[0], std::min(p[1], p[2]));
            const uint8_t g = uint8_t(mn / 2 + mx / 2);
            p[0] = p[1] = p[2] = g;
        }
    });
}

}  // namespace kv::pixels
