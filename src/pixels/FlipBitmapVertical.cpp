// FlipBitmapVertical: mirrored top to bottom, row y moves to row H - 1 - y unchanged. In
// place: the rows of the top half swap with their mirror rows.
#include "pixels/PixelLoops.h"
#include "pixels/Primitives.h"

#include <algorithm>

namespace kv::pixels {

void FlipBitmapVertical(Bitmap& bitmap, PixelThreads threads)
{
    if (bitmap.height() < 2)
        return;
    uint8_t* bits = bitmap.scanLine(0);
    const qsizetype stride = bitmap.bytesPerLine();
    const int h = bitmap.height();
    const size_t rowBytes = size_t(bitmap.width()) * 4;
    forEachBand(h / 2, threads, qint64(rowBytes) * 2, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            std::swap_ranges(bits + stride * y, bits + stride * y + rowBytes, bits + stride * (h - 1 - y));
    });
}

}  // namespace kv::pixels
