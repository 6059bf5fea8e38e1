// GetImagePixel: the colour picker's reader, the stored word 0xAARRGGBB at (x, y);
// 0xFF000000 off the bitmap. It only reads, so the caller's bitmap is never made a copy of
// nor changed.
#include "pixels/Primitives.h"

namespace kv::pixels {

QRgb GetImagePixel(const Bitmap& bitmap, int x, int y)
{
    return GetBitmapPixelColor(bitmap, x, y);
}

}  // namespace kv::pixels
