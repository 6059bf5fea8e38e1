#include "platform/ImageClamp.h"

#include <algorithm>

namespace kv::platform {

QImage clampedForDrawing(const QImage& image)
{
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return image;
    // Scan first: most bitmaps are valid and need no copy.
    const int w = image.width();
    bool valid = true;
    for (int y = 0; y < image.height() && valid; ++y) {
        const uchar* p = image.constScanLine(y);
        for (int x = 0; x < w; ++x, p += 4) {
            const uchar a = p[3];
            if (p[0] > a || p[1] > a || p[2] > a) {
                valid = false;
                break;
            }
        }
    }
    if (valid)
        return image;
    QImage out = image.copy();
    for (int y = 0; y < out.height(); ++y) {
        uchar* p = out.scanLine(y);
        for (int x = 0; x < w; ++x, p += 4) {
            const uchar a = p[3];
            p[0] = std::min(p[0], a);
            p[1] = std::min(p[1], a);
            p[2] = std::min(p[2], a);
        }
    }
    return out;
}

}  // namespace kv::platform
