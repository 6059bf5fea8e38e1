// ApplyEraserBrush: the brush's top-left corner goes to x0 = trunc(x - Kw / 2),
// y0 = trunc(y - Kh / 2); every picture pixel (c, r) under the brush has its four bytes
// multiplied by trunc(byte x m / 255), m the brush's red byte at (c - x0, r - y0). A brush
// hanging over an edge is clipped there and stays centred; one wholly outside, or a point
// that is not a number, changes nothing. Stamps multiply: 128 twice leaves about a quarter.
#include "pixels/BlurMasks.h"
#include "pixels/Blends.h"

#include <algorithm>
#include <cmath>

namespace kv::pixels {

void ApplyEraserBrush(Bitmap& picture, const Bitmap& brush, float x, float y)
{
    if (picture.isEmpty() || brush.isEmpty() || !std::isfinite(x) || !std::isfinite(y))
        return;
    // Far outside is outside: keep the corner within a range where it cannot overflow.
    const double limit = 4.0e9;
    const qint64 x0 = qint64(std::trunc(std::clamp(double(x) - brush.width() / 2.0, -limit, limit)));
    const qint64 y0 = qint64(std::trunc(std::clamp(double(y) - brush.height() / 2.0, -limit, limit)));
    const qint64 colFirst = std::max<qint64>(x0, 0);
    const qint64 colLast = std::min<qint64>(x0 + brush.width() - 1, picture.width() - 1);
    const qint64 rowFirst = std::max<qint64>(y0, 0);
    const qint64 rowLast = std::min<qint64>(y0 + brush.height() - 1, picture.height() - 1);
    if (colFirst > colLast || rowFirst > rowLast)
        return;
    const uint8_t* product = blendTable(BlendChannel::ProductTruncated).data();
    for (qint64 r = rowFirst; r <= rowLast; ++r) {
        uint8_t* p = picture.scanLine(int(r));
        const uint8_t* k = brush.constScanLine(int(r - y0));
        for (qint64 c = colFirst; c <= colLast; ++c) {
            const uint8_t* row = product + (k[4 * (c - x0) + 2] << 8);
            uint8_t* q = p + 4 * c;
            q[0] = row[q[0]];
            q[1] = row[q[1]];
            q[2] = row[q[2]];
            q[3] = row[q[3]];
        }
    }
}

}  // namespace kv::pixels
