// MaskFromAlpha: the mask becomes opaque and of the picture's size, its red, green and
// blue equal to the picture's alpha (255, white, where the picture is opaque). The mask may
// be the picture itself.
#include "pixels/BlurMasks.h"
#include "pixels/PixelLoops.h"

namespace kv::pixels {

void MaskFromAlpha(Bitmap& mask, const Bitmap& picture, PixelThreads threads)
{
    if (picture.isEmpty()) {
        mask = Bitmap();
        return;
    }
    // A mask that already has the picture's size is written where it is (each call of a
    // brush or an edit would otherwise allocate and fault in a fresh picture); it may then
    // be the picture itself.
    if (mask.size() != picture.size())
        mask = Bitmap::forOverwrite(picture.width(), picture.height());
    forEachRowPair(mask, picture, threads, [](uint8_t* m, const uint8_t* p, int width) {
        for (int x = 0; x < width; ++x, m += 4, p += 4) {
            const uint8_t a = p[3];
            m[0] = m[1] = m[2] = a;
            m[3] = 255;
        }
    });
}

}  // namespace kv::pixels
