// Img_Posterize: from the red byte v a grey level L; red, green and blue become L and alpha
// 255. Set 1: 16 x (v div 16). Set 2: 32 x (v div 32). Set 3: 0 below 32, 32 for 32..47,
// then 48, 96, 144, 192, 240 from v = 48, 96, 144, 192, 240 up. Set 4: 0 below 32, 32 for
// 32..63, then 64, 128, 192 from 64, 128, 192 up. Any other set changes nothing.
#include "pixels/Blends.h"
#include "pixels/PixelLoops.h"

namespace kv::pixels {

namespace {

uint8_t level(int set, int v)
{
    switch (set) {
    case 1:
        return uint8_t(16 * (v / 16));
    case 2:
        return uint8_t(32 * (v / 32));
    case 3:
        if (v < 32)
            return 0;
        if (v < 48)
            return 32;
        return uint8_t(v >= 240 ? 240 : 48 * (v / 48));
    default:
        if (v < 32)
            return 0;
        if (v < 64)
            return 32;
        return uint8_t(64 * (v / 64));
    }
}

}  // namespace

void Img_Posterize(Bitmap& a, int set, PixelThreads threads)
{
    if (set < 1 || set > 4)
        return;
    std::array<uint8_t, 256> table;
    for (int v = 0; v < 256; ++v)
        table[size_t(v)] = level(set, v);
    forEachRow(a, threads, [&](uint8_t* p, int width) {
        for (int x = 0; x < width; ++x, p += 4) {
            const uint8_t l = table[p[2]];
            p[0] = p[1] = p[2] = l;
            p[3] = 255;
        }
    });
}

}  // namespace kv::pixels
