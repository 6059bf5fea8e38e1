// GetBitmapPixelColor: the stored word 0xAARRGGBB at (x, y) (premultiplied, as stored);
// 0xFF000000 (opaque black) for a point off the bitmap or an empty bitmap.
#include "pixels/Primitives.h"

namespace kv::pixels {

QRgb GetBitmapPixelColor(const Bitmap& bitmap, int x, int y)
{
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height())
        return 0xFF000000u;
    return bitmap.pixel(x, y);
}

}  // namespace kv::pixels
