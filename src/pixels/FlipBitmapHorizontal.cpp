// FlipBitmapHorizontal: mirrored left to right, pixel (x, y) moves to (W - 1 - x, y);
// all four bytes move unchanged, so two flips restore the bitmap. In place, row by row.
#include "pixels/PixelLoops.h"
#include "pixels/Primitives.h"

#include <cstring>

namespace kv::pixels {

void FlipBitmapHorizontal(Bitmap& bitmap, PixelThreads threads)
{
    forEachRow(bitmap, threads, [](uint8_t* row, int width) {
        uint32_t* p = reinterpret_cast<uint32_t*>(row);
        std::reverse(p, p + width);
    });
}

}  // namespace kv::pixels
