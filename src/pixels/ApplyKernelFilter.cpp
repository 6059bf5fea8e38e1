// ApplyKernelFilter: each pixel's red, green and blue become
// clamp(trunc(sum of weight x neighbour / divisor)) over the kernel's neighbours (radius 2
// when a weight of the outer ring is non-zero, else 1), from the bitmap as it was; alpha
// is kept and takes no part. Edge rule: a neighbour off the bitmap counts as the centre
// pixel itself (not the nearest edge pixel), so a kernel whose weights sum to its divisor
// leaves a 1 x 1 picture unchanged. A divisor of 0 runs, and stays, as 1. Any size,
// including thin pictures narrower or shorter than the kernel.
#include "pixels/Kernels.h"
#include "pixels/PixelLoops.h"
#include "pixels/Simd.h"

#include <cstdlib>
#include <vector>

namespace {

struct Tap
{
    int dy;
    int dx;
    int weight;
};

// The fast path holds every partial sum in 16 bits and divides in single precision: exact
// while |sum| <= 32767 and |divisor| < 2^14 (see below), which every built-in kernel meets.
constexpr int64_t kFastSumLimit = 32767;
constexpr int kFastDivisorLimit = 1 << 14;

void filterPixelExact(const Bitmap& src, int x, int y, const std::vector<Tap>& taps, int divisor,
                      uint8_t* out)
{
    const int w = src.width();
    const int h = src.height();
    int64_t sum[3] = {0, 0, 0};
    for (const Tap& t : taps) {
        int ny = y + t.dy;
        int nx = x + t.dx;
        if (ny < 0 || ny >= h || nx < 0 || nx >= w) {
            ny = y;
            nx = x;
        }
        const uint8_t* p = src.constScanLine(ny) + 4 * nx;
        for (int c = 0; c < 3; ++c)
            sum[c] += int64_t(t.weight) * p[c];
    }
    for (int c = 0; c < 3; ++c)
        out[c] = uint8_t(std::clamp<int64_t>(sum[c] / divisor, 0, 255));
    out[3] = src.constScanLine(y)[4 * x + 3];
}

}  // namespace

void ApplyKernelFilter(Bitmap& bitmap, FilterKernel& kernel, PixelThreads threads)
{
    if (kernel.filterDivisor == 0)
        kernel.filterDivisor = 1;
    if (bitmap.isEmpty())
        return;
    const int divisor = kernel.filterDivisor;
    bool ring = false;
    for (size_t i = 0; i < 25; ++i)
        ring = ring || (kernelRingMask[i] != 0 && kernel.filterKernel[i] != 0);
    const int r = ring ? 2 : 1;

    std::vector<Tap> taps;
    int64_t reach = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int weight = kernel.filterKernel[size_t((dy + 2) * 5 + dx + 2)];
            if (weight != 0) {
                taps.push_back({dy, dx, weight});
                reach += 255 * int64_t(std::abs(weight));
            }
        }
    const bool fast = reach <= kFastSumLimit && std::abs(int64_t(divisor)) < kFastDivisorLimit;
    // trunc(sum / divisor) clamped to 0..255 is floor(sign x sum / |divisor|) for a
    // positive quotient and 0 otherwise; floor((n + 0.5) / d) in single precision is exact
    // for n / d below 256 when d < 2^14, and anything at or above 256 saturates.
    const float sign = divisor < 0 ? -1.0f : 1.0f;
    const float reciprocal = 1.0f / float(std::abs(int64_t(divisor)));
    std::vector<v8hi> weights;
    for (const Tap& t : taps)
        weights.push_back(v8hi{} + int16_t(t.weight));

    const Bitmap src = bitmap;  // the picture as it was, shared, only read
    const int w = src.width();
    const int h = src.height();
    Bitmap out = Bitmap::forOverwrite(w, h);
    if (out.isEmpty())
        return;
    uint8_t* outBits = out.scanLine(0);
    const qsizetype outStride = out.bytesPerLine();
    const v4si colourLanes = {-1, -1, -1, 0};

    forEachBand(h, threads, qint64(w) * 4 * qint64(taps.size()), [&](int first, int end) {
        std::vector<const uint8_t*> rows(taps.size());
        const size_t n = taps.size();
        const v8hi* wv = weights.data();
        for (int y = first; y < end; ++y) {
            uint8_t* o = outBits + outStride * y;
            const bool innerRow = fast && y >= r && y < h - r && w > 2 * r;
            if (!innerRow) {
                for (int x = 0; x < w; ++x)
                    filterPixelExact(src, x, y, taps, divisor, o + 4 * x);
                continue;
            }
            for (int x = 0; x < r; ++x) {
                filterPixelExact(src, x, y, taps, divisor, o + 4 * x);
                filterPixelExact(src, w - 1 - x, y, taps, divisor, o + 4 * (w - 1 - x));
            }
            for (size_t k = 0; k < n; ++k)
                rows[k] = src.constScanLine(y + taps[k].dy) + 4 * taps[k].dx;
            const uint8_t* centre = src.constScanLine(y);
            // Four pixels at a time: all sixteen bytes are summed, alpha then taken back
            // from the centre pixel.
            int x = r;
            for (; x + 4 <= w - r; x += 4) {
                v8hi acc0 = {}, acc1 = {};
                for (size_t k = 0; k < n; ++k) {
                    v8hi lo, hi;
                    loadBytes16AsShorts(rows[k] + 4 * x, lo, hi);
                    acc0 += wv[k] * lo;
                    acc1 += wv[k] * hi;
                }
                v4si q[4], c[4];
                widenShorts(acc0, q[0], q[1]);
                widenShorts(acc1, q[2], q[3]);
                loadPixels4(centre + 4 * x, c[0], c[1], c[2], c[3]);
                for (int i = 0; i < 4; ++i) {
                    const v4si v = __builtin_convertvector(
                        (__builtin_convertvector(q[i], v4sf) * sign + 0.5f) * reciprocal, v4si);
                    q[i] = (v & colourLanes) | (c[i] & ~colourLanes);
                }
                storePixels4(o + 4 * x, q[0], q[1], q[2], q[3]);
            }
            for (; x < w - r; ++x)
                filterPixelExact(src, x, y, taps, divisor, o + 4 * x);
        }
    });
    bitmap = out;
}
