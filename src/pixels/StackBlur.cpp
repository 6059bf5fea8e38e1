// StackBlur: each channel (alpha included) becomes the triangular average
// sum((r + 1 - |i|) p(x + i), i = -r..r) / (r + 1)^2, first along rows, then along columns,
// each pass rounded to a byte with halves up. Pixels beyond an edge repeat the edge pixel.
// O(pixels) at any radius: the weighted sum moves by the difference of two running window
// sums. Radius below 1: nothing; above kMaxStackBlurRadius: that radius (the sums then
// still fit 32 bits and the rounding stays exact).
#include "pixels/BlurMasks.h"
#include "pixels/PixelLoops.h"
#include "pixels/Simd.h"

#include <vector>

namespace {

// Columns per strip of the column pass: its running sums stay in the first-level cache.
constexpr int kStripWidth = 1024;

// One row: `in` is the row padded with r + 2 repeated edge pixels on each side (in[0] is
// pixel 0); the result goes to `out`.
template <class Divisor>
void blurRow(const uint8_t* in, uint8_t* out, int width, int r, const Divisor div)
{
    auto p = [in](int i) { return loadPixel(in + 4 * i); };
    v4si s = {0, 0, 0, 0}, l = {0, 0, 0, 0}, rr = {0, 0, 0, 0};
    for (int i = -r; i <= r; ++i)
        s += (r + 1 - std::abs(i)) * p(i);
    for (int i = -r; i <= 0; ++i)
        l += p(i);
    for (int i = 1; i <= r + 1; ++i)
        rr += p(i);
    for (int x = 0; x < width; ++x) {
        storePixel(out + 4 * x, div(s));
        const v4si next = p(x + 1);
        s += rr - l;
        rr += p(x + r + 2) - next;
        l += next - p(x - r);
    }
}

template <class Divisor>
void blurRows(uint8_t* bits, qsizetype stride, int width, int height, int r, const Divisor div,
              PixelThreads threads)
{
    const int pad = r + 2;
    forEachBand(height, threads, qint64(width) * 4 * 3, [&](int first, int end) {
        std::vector<uint8_t> padded(size_t(width + 2 * pad) * 4);
        uint8_t* centre = padded.data() + 4 * pad;
        for (int y = first; y < end; ++y) {
            uint8_t* row = bits + stride * y;
            std::memcpy(centre, row, size_t(width) * 4);
            for (int i = 1; i <= pad; ++i) {
                std::memcpy(centre - 4 * i, row, 4);
                std::memcpy(centre + 4 * (width - 1 + i), row + 4 * (width - 1), 4);
            }
            blurRow(centre, row, width, r, div);
        }
    });
}

// The column pass over columns [x0, x0 + cw), in place: each original row is kept in a
// ring until the window has passed it.
template <class Divisor>
void blurColumns(uint8_t* bits, qsizetype stride, int height, int x0, int cw, int r, const Divisor div)
{
    const size_t bytes = size_t(cw) * 4;
    auto row = [&](int y) { return bits + stride * std::clamp(y, 0, height - 1) + 4 * x0; };
    const size_t columns = static_cast<size_t>(cw);
    std::vector<v4si> s(columns), l(columns), rr(columns);
    for (int x = 0; x < cw; ++x) {
        v4si ss = {0, 0, 0, 0}, ll = {0, 0, 0, 0}, rs = {0, 0, 0, 0};
        for (int i = -r; i <= r; ++i)
            ss += (r + 1 - std::abs(i)) * loadPixel(row(i) + 4 * x);
        for (int i = -r; i <= 0; ++i)
            ll += loadPixel(row(i) + 4 * x);
        for (int i = 1; i <= r + 1; ++i)
            rs += loadPixel(row(i) + 4 * x);
        s[size_t(x)] = ss;
        l[size_t(x)] = ll;
        rr[size_t(x)] = rs;
    }
    const int ringRows = std::min(r + 1, height);
    std::vector<uint8_t> ring(size_t(ringRows) * bytes);
    const int whole = cw & ~3;  // four pixels at a time, then the rest one by one
    for (int y = 0; y < height; ++y) {
        uint8_t* out = row(y);
        std::memcpy(ring.data() + size_t(y % ringRows) * bytes, out, bytes);
        for (int x = 0; x < whole; x += 4)
            storePixels4(out + 4 * x, div(s[size_t(x)]), div(s[size_t(x) + 1]), div(s[size_t(x) + 2]),
                         div(s[size_t(x) + 3]));
        for (int x = whole; x < cw; ++x)
            storePixel(out + 4 * x, div(s[size_t(x)]));
        if (y == height - 1)
            break;
        const uint8_t* enter = row(y + r + 2);
#if defined(__SSE2__)
        // The row after this one's entering row is far from anything in the cache.
        const uint8_t* next = row(y + r + 3);
        for (size_t i = 0; i < bytes; i += 64)
            _mm_prefetch(reinterpret_cast<const char*>(next + i), _MM_HINT_T0);
#endif
        const uint8_t* middle = row(y + 1);
        const uint8_t* leave = ring.data() + size_t(std::max(y - r, 0) % ringRows) * bytes;
        v4si* ps = s.data();
        v4si* pl = l.data();
        v4si* pr = rr.data();
        int x = 0;
        for (; x < whole; x += 4) {
            v4si e[4], m[4], o[4];
            loadPixels4(enter + 4 * x, e[0], e[1], e[2], e[3]);
            loadPixels4(middle + 4 * x, m[0], m[1], m[2], m[3]);
            loadPixels4(leave + 4 * x, o[0], o[1], o[2], o[3]);
            for (int k = 0; k < 4; ++k) {
                ps[x + k] += pr[x + k] - pl[x + k];
                pr[x + k] += e[k] - m[k];
                pl[x + k] += m[k] - o[k];
            }
        }
        for (; x < cw; ++x) {
            const v4si m = loadPixel(middle + 4 * x);
            ps[x] += pr[x] - pl[x];
            pr[x] += loadPixel(enter + 4 * x) - m;
            pl[x] += m - loadPixel(leave + 4 * x);
        }
    }
}

template <class Divisor>
void blur(uint8_t* bits, qsizetype stride, int w, int h, int r, const Divisor div, PixelThreads threads)
{
    blurRows(bits, stride, w, h, r, div, threads);
    const int strips = (w + kStripWidth - 1) / kStripWidth;
    forEachBand(strips, threads, qint64(h) * kStripWidth * 4 * 3, [&](int first, int end) {
        for (int strip = first; strip < end; ++strip) {
            const int x0 = strip * kStripWidth;
            blurColumns(bits, stride, h, x0, std::min(kStripWidth, w - x0), r, div);
        }
    });
}

}  // namespace

void StackBlur(Bitmap& bitmap, int radius, PixelThreads threads)
{
    if (bitmap.isEmpty() || radius < 1)
        return;
    const int r = std::min(radius, kMaxStackBlurRadius);
    const int w = bitmap.width();
    const int h = bitmap.height();
    uint8_t* bits = bitmap.scanLine(0);
    const qsizetype stride = bitmap.bytesPerLine();
    const int32_t d = (r + 1) * (r + 1);
    if (d < kSingleDivisorLimit)
        blur(bits, stride, w, h, r, SingleDivisor(d), threads);
    else
        blur(bits, stride, w, h, r, DoubleDivisor(d), threads);
}
