// ApplyKernelFilter: each pixel's red, green and blue become
// clamp(trunc(sum of weight x neighbour / divisor)) over the kernel's neighbours (radius 2
// when a weight of the outer ring is non-zero, else 1), from the bitmap as it was; alpha
// is kept and takes no part. Edge rule: a neighbour off the bitmap counts as the centre
// pixel itself (not the nearest edge pixel), so a kernel whose weights sum to its divisor
// leaves a 1 x 1 picture unchanged. A divisor of 0 runs, and stays, as 1. Any size,
// including thin pictures narrower or shorter than the kernel.
#include "render/pixels/Kernels.h"
#include "render/pixels/PixelLoops.h"
#include "render/pixels/Simd.h"

#include <cstdlib>
#include <vector>

namespace {

struct Tap
{
    int dy;
    int dx;
    int weight;
};

// Sum limit for the fast path: every partial sum fits in 16 bits.
constexpr int kFastLimit = 32767;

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
    const bool fast = reach <= kFastLimit;
    // sum -> result byte for every sum the kernel can reach.
    std::vector<uint8_t> table;
    if (fast) {
        table.resize(size_t(2 * reach + 1));
        for (int64_t s = -reach; s <= reach; ++s)
            table[size_t(s + reach)] = uint8_t(std::clamp<int64_t>(s / divisor, 0, 255));
    }

    const Bitmap src = bitmap;  // the picture as it was, shared, only read
    const int w = src.width();
    const int h = src.height();
    Bitmap out = Bitmap::forOverwrite(w, h);
    if (out.isEmpty())
        return;
    uint8_t* outBits = out.scanLine(0);
    const qsizetype outStride = out.bytesPerLine();
    const int offset = int(reach);

    forEachBand(h, threads, qint64(w) * 4 * qint64(taps.size()), [&](int first, int end) {
        std::vector<const uint8_t*> rows(taps.size());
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
            for (size_t k = 0; k < taps.size(); ++k)
                rows[k] = src.constScanLine(y + taps[k].dy) + 4 * taps[k].dx;
            const uint8_t* centre = src.constScanLine(y);
            // Two pixels at a time: all eight bytes are summed, the alpha lanes ignored.
            int x = r;
            for (; x + 2 <= w - r; x += 2) {
                v8hi acc = {0, 0, 0, 0, 0, 0, 0, 0};
                for (size_t k = 0; k < taps.size(); ++k)
                    acc += int16_t(taps[k].weight) * loadBytesAsShorts(rows[k] + 4 * x);
                uint8_t* p = o + 4 * x;
                p[0] = table[size_t(acc[0] + offset)];
                p[1] = table[size_t(acc[1] + offset)];
                p[2] = table[size_t(acc[2] + offset)];
                p[3] = centre[4 * x + 3];
                p[4] = table[size_t(acc[4] + offset)];
                p[5] = table[size_t(acc[5] + offset)];
                p[6] = table[size_t(acc[6] + offset)];
                p[7] = centre[4 * x + 7];
            }
            for (; x < w - r; ++x)
                filterPixelExact(src, x, y, taps, divisor, o + 4 * x);
        }
    });
    bitmap = out;
}
