// CopyAlphaChannel: destination pixel (col, row) takes the alpha of source pixel
// (col - x, row - y) wherever both exist, so a negative offset starts inside the source;
// red, green and blue are not touched (a colour may end above its alpha, as stored).
#include "pixels/BlurMasks.h"

#include <algorithm>

namespace kv::pixels {

void CopyAlphaChannel(Bitmap& dest, const Bitmap& source, int x, int y)
{
    if (dest.isEmpty() || source.isEmpty())
        return;
    const qint64 rowFirst = std::max<qint64>(y, 0);
    const qint64 rowEnd = std::min<qint64>(qint64(y) + source.height(), dest.height());
    const qint64 colFirst = std::max<qint64>(x, 0);
    const qint64 colEnd = std::min<qint64>(qint64(x) + source.width(), dest.width());
    if (rowFirst >= rowEnd || colFirst >= colEnd)
        return;
    for (qint64 row = rowFirst; row < rowEnd; ++row) {
        uint8_t* d = dest.scanLine(int(row));
        const uint8_t* s = source.constScanLine(int(row - y));
        for (qint64 col = colFirst; col < colEnd; ++col)
            d[4 * col + 3] = s[4 * (col - x) + 3];
    }
}

}  // namespace kv::pixels
