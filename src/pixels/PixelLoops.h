#pragma once

// Row loops shared by the pixel operations. The bitmap being written is made its own once,
// on the calling thread (QImage::scanLine is not safe to call from several threads);
// the bands then reach their rows by offset from that first row.

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kv::pixels {

// Calls work(row, width) for every row of `bitmap`, read and write.
template <class Work>
void forEachRow(Bitmap& bitmap, PixelThreads threads, Work work)
{
    if (bitmap.isEmpty())
        return;
    uint8_t* bits = bitmap.scanLine(0);
    const qsizetype stride = bitmap.bytesPerLine();
    const int width = bitmap.width();
    forEachBand(bitmap.height(), threads, qint64(width) * 4, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            work(bits + stride * y, width);
    });
}

// Calls work(rowA, rowS, width) over the area that `a` (written) and `s` (read) have in
// common, from the top-left corner. `s` may be `a` itself.
template <class Work>
void forEachRowPair(Bitmap& a, const Bitmap& s, PixelThreads threads, Work work)
{
    if (a.isEmpty() || s.isEmpty())
        return;
    const int width = std::min(a.width(), s.width());
    const int height = std::min(a.height(), s.height());
    uint8_t* bits = a.scanLine(0);  // first, so that `s` is read after any copy of `a`
    const qsizetype stride = a.bytesPerLine();
    const uint8_t* sBits = s.constScanLine(0);
    const qsizetype sStride = s.bytesPerLine();
    forEachBand(height, threads, qint64(width) * 8, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            work(bits + stride * y, sBits + sStride * y, width);
    });
}

// Replaces blue, green and red through a 256-entry table; alpha is kept.
inline void mapColourBytes(uint8_t* row, int width, const std::array<uint8_t, 256>& table)
{
    for (int x = 0; x < width; ++x, row += 4) {
        row[0] = table[row[0]];
        row[1] = table[row[1]];
        row[2] = table[row[2]];
    }
}

inline uint8_t clampByte(int v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

}  // namespace kv::pixels
