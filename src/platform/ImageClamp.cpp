#include "platform/ImageClamp.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::platform {

namespace {

// Whether no colour byte of the row's n pixels exceeds its alpha; four pixels at a time
// where the processor allows (every picture handed to Qt's drawing is scanned so).
bool rowValid(const uchar* p, int n)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4, p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i a = _mm_srli_epi32(v, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, a), a)) != 0xFFFF)
            return false;
    }
#endif
    for (; x < n; ++x, p += 4) {
        const uchar a = p[3];
        if (p[0] > a || p[1] > a || p[2] > a)
            return false;
    }
    return true;
}

}  // namespace

QImage clampedForDrawing(const QImage& image)
{
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return image;
    // Scan first: most bitmaps are valid and need no copy.
    const int w = image.width();
    bool valid = true;
    for (int y = 0; y < image.height() && valid; ++y)
        valid = rowValid(image.constScanLine(y), w);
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
