#include "render/Paste.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace kv::pixels;

namespace kv::render {

namespace {

// x / 255 rounded, for x in 0..65025.
inline uint32_t div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

void blendRect(Bitmap& dest, const Bitmap& source, int x, int y, int sw, int sh, double opacity)
{
    if (dest.isEmpty() || source.isEmpty() || sw < 1 || sh < 1 || !(opacity > 0))
        return;
    const uint32_t k = uint32_t(std::clamp(RoundHalfEven(opacity * 255.0), 0, 255));
    if (k == 0)
        return;
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(dest.width(), x + sw);
    const int y1 = std::min(dest.height(), y + sh);
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int dy = y0; dy < y1; ++dy) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(source.constScanLine(dy - y)) + (x0 - x);
        uint32_t* d = reinterpret_cast<uint32_t*>(dest.scanLine(dy)) + x0;
        for (int n = x1 - x0; n > 0; --n, ++s, ++d) {
            const uint32_t sp = *s;
            uint32_t sa = sp >> 24;
            if (sa == 0)
                continue;
            uint32_t sr = std::min((sp >> 16) & 0xFF, sa);
            uint32_t sg = std::min((sp >> 8) & 0xFF, sa);
            uint32_t sb = std::min(sp & 0xFF, sa);
            if (k != 255) {
                sa = div255(sa * k);
                sr = div255(sr * k);
                sg = div255(sg * k);
                sb = div255(sb * k);
            }
            if (sa == 255) {
                *d = (sa << 24) | (sr << 16) | (sg << 8) | sb;
                continue;
            }
            const uint32_t dp = *d;
            const uint32_t inv = 255 - sa;
            const uint32_t a = sa + div255((dp >> 24) * inv);
            const uint32_t r = sr + div255(((dp >> 16) & 0xFF) * inv);
            const uint32_t g = sg + div255(((dp >> 8) & 0xFF) * inv);
            const uint32_t b = sb + div255((dp & 0xFF) * inv);
            *d = (std::min(a, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8)
                 | std::min(b, 255u);
        }
    }
}

}  // namespace

int RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double r = std::nearbyint(value);
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

int SideLength(double value)
{
    return std::clamp(RoundHalfEven(value), 1, 32000);
}

void BlendBitmapOnto(Bitmap& dest, const Bitmap& source, int x, int y, double opacity)
{
    blendRect(dest, source, x, y, source.width(), source.height(), opacity);
}

void PasteBitmapAt(Bitmap& dest, int x, int y, const Bitmap& source, float opacity)
{
    if (source.width() < 2 || source.height() < 2)
        return;
    blendRect(dest, source, x, y, source.width() - 1, source.height() - 1, opacity);
}

QRect InkBounds(const Bitmap& bitmap)
{
    int left = bitmap.width(), right = -1, top = bitmap.height(), bottom = -1;
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(bitmap.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < bitmap.width(); ++x) {
            if (row[x] >> 24) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

Bitmap TintedCoverage(const Bitmap& coverage, QRgb colour)
{
    if (coverage.isEmpty())
        return Bitmap();
    Bitmap out = Bitmap::forOverwrite(coverage.width(), coverage.height());
    const uint32_t ca = qAlpha(colour);
    const uint32_t cr = div255(qRed(colour) * ca);
    const uint32_t cg = div255(qGreen(colour) * ca);
    const uint32_t cb = div255(qBlue(colour) * ca);
    for (int y = 0; y < coverage.height(); ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(coverage.constScanLine(y));
        uint32_t* d = reinterpret_cast<uint32_t*>(out.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x) {
            const uint32_t a = s[x] >> 24;
            d[x] = a == 0 ? 0u
                          : (div255(ca * a) << 24) | (div255(cr * a) << 16) | (div255(cg * a) << 8)
                                | div255(cb * a);
        }
    }
    return out;
}

}  // namespace kv::render
