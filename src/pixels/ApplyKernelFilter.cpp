// ApplyKernelFilter: each pixel's red, green and blue become
// clamp(trunc(sum of weight x neighbour / divisor)) over the kernel's neighbours (radius 2
// when a weight of the outer ring is non-zero, else 1), from the bitmap as it was; alpha
// is kept and takes no part. Edge rule: a neighbour off the bitmap counts as the centre
// pixel itself (not the nearest edge pixel), so a kernel whose weights sum to its divisor
// leaves a 1 x 1 picture unchanged. A divisor of 0 runs, and stays, as 1. Any size,
// including thin pictures narrower or shorter than the kernel.
//
// The result is written over the bitmap itself, not into a fresh picture: the rows are cut
// into chunks, the few original rows a chunk needs from its neighbours are saved before any
// chunk starts, and inside a chunk each original row is kept in a small ring until the
// kernel has passed it. Compiled once per instruction set and dispatched at run time; the
// sums are exact integers on every path.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/ApplyKernelFilter.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/Kernels.h"
#include "pixels/PixelLoops.h"
#include "pixels/Simd.h"
#include "pixels/SimdWide-inl.h"

#include <cstdlib>
#include <vector>

// Defined once, in the first of the passes that foreach_target makes over this file.
#ifndef KOLVANE_PIXELS_KERNEL_PLAN
#define KOLVANE_PIXELS_KERNEL_PLAN
namespace kv::pixels {

struct KernelTap
{
    int dy;
    int dx;
    int weight;
};

// What every instruction set's filter is given: the kernel's taps, its radius and divisor,
// and whether the 16-bit fast path is exact for it.
struct KernelPlan
{
    std::vector<KernelTap> taps;
    int r = 1;
    int divisor = 1;
    bool fast = false;
};

// Rows per chunk of the in-place filter. A chunk saves 2 r rows of its neighbours, so
// larger chunks copy less; 64 rows still give every core several chunks of a photograph.
constexpr int kChunkRows = 64;

}  // namespace kv::pixels
#endif

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {
namespace {

// The fast path holds every partial sum in 16 bits and divides in single precision: exact
// while |sum| <= 32767 and |divisor| < 2^14 (see below), which every built-in kernel meets.

// `rows[r + dy]` is the original row y + dy, or null off the bitmap.
void filterPixelExact(const uint8_t* const* rows, int r, int w, int x, const KernelPlan& plan, uint8_t* out)
{
    const uint8_t* centre = rows[r] + 4 * x;
    int64_t sum[3] = {0, 0, 0};
    for (const KernelTap& t : plan.taps) {
        const uint8_t* row = rows[r + t.dy];
        const int nx = x + t.dx;
        const uint8_t* p = row == nullptr || nx < 0 || nx >= w ? centre : row + 4 * nx;
        for (int c = 0; c < 3; ++c)
            sum[c] += int64_t(t.weight) * p[c];
    }
    for (int c = 0; c < 3; ++c)
        out[c] = uint8_t(std::clamp<int64_t>(sum[c] / plan.divisor, 0, 255));
    out[3] = centre[3];
}

// Row y of the result into `out` from the original rows around it. Pixels whose
// neighbours all lie on the bitmap take the fast path when the kernel allows it.
void filterRow(const uint8_t* const* rows, int y, int w, int h, const KernelPlan& plan, uint8_t* out)
{
    const int r = plan.r;
    const bool innerRow = plan.fast && y >= r && y < h - r && w > 2 * r;
    if (!innerRow) {
        for (int x = 0; x < w; ++x)
            filterPixelExact(rows, r, w, x, plan, out + 4 * x);
        return;
    }
    for (int x = 0; x < r; ++x) {
        filterPixelExact(rows, r, w, x, plan, out + 4 * x);
        filterPixelExact(rows, r, w, w - 1 - x, plan, out + 4 * (w - 1 - x));
    }
    // trunc(sum / divisor) clamped to 0..255 is floor(sign x sum / |divisor|) for a
    // positive quotient and 0 otherwise; floor((n + 0.5) / d) in single precision is exact
    // for n / d below 256 when d < 2^14, and anything at or above 256 saturates.
    const float sign = plan.divisor < 0 ? -1.0f : 1.0f;
    const float reciprocal = 1.0f / float(std::abs(int64_t(plan.divisor)));
    const WideI32 colourLanes = colourLanesWide();
    const size_t n = plan.taps.size();
    const uint8_t* tapRows[25];
    WideI16 weights[25];
    for (size_t k = 0; k < n; ++k) {
        tapRows[k] = rows[r + plan.taps[k].dy] + 4 * plan.taps[k].dx;
        weights[k] = WideI16{} + int16_t(plan.taps[k].weight);
    }
    const uint8_t* centre = rows[r];
    // Two vectors of 16-bit lanes per step: all bytes are summed, alpha then taken back
    // from the centre pixel.
    constexpr int kHalf = kWideBytes / 8;  // pixels per vector of 16-bit lanes
    constexpr int kStep = 2 * kHalf;
    int x = r;
    for (; x + kStep <= w - r; x += kStep) {
        WideI16 acc0 = {}, acc1 = {};
        for (size_t k = 0; k < n; ++k) {
            acc0 += weights[k] * loadBytesAsShortsWide(tapRows[k] + 4 * x);
            acc1 += weights[k] * loadBytesAsShortsWide(tapRows[k] + 4 * (x + kHalf));
        }
        WideI32 q[4];
        widenShortsWide(acc0, q[0], q[1]);
        widenShortsWide(acc1, q[2], q[3]);
        for (int i = 0; i < 4; ++i) {
            const uint8_t* c = centre + 4 * (x + i * kWidePixels);
            const WideI32 v = __builtin_convertvector(
                (__builtin_convertvector(q[i], WideF32) * sign + 0.5f) * reciprocal, WideI32);
            storePixelsWide(out + 4 * (x + i * kWidePixels),
                            (v & colourLanes) | (loadPixelsWide(c) & ~colourLanes));
        }
    }
    for (; x < w - r; ++x)
        filterPixelExact(rows, r, w, x, plan, out + 4 * x);
}

}  // namespace

void filterInPlace(uint8_t* bits, qsizetype stride, int w, int h, const KernelPlan& plan, PixelThreads threads)
{
    const int r = plan.r;
    const size_t rowBytes = size_t(w) * 4;
    const int chunks = (h + kChunkRows - 1) / kChunkRows;
    auto chunkStart = [h](int c) { return std::min(h, c * kChunkRows); };
    // For chunk c: the r original rows above its first row, then the r below its last.
    std::vector<uint8_t> saved(size_t(chunks) * 2 * size_t(r) * rowBytes);
    auto savedRow = [&](int c, int k) { return saved.data() + (size_t(c) * 2 * size_t(r) + size_t(k)) * rowBytes; };
    for (int c = 0; c < chunks; ++c)
        for (int k = 0; k < r; ++k) {
            const int above = chunkStart(c) - r + k;
            const int below = chunkStart(c + 1) + k;
            if (above >= 0)
                std::memcpy(savedRow(c, k), bits + stride * above, rowBytes);
            if (below < h)
                std::memcpy(savedRow(c, r + k), bits + stride * below, rowBytes);
        }
    forEachBand(chunks, threads, qint64(w) * 4 * qint64(plan.taps.size()) * kChunkRows, [&](int first, int end) {
        std::vector<uint8_t> ring(size_t(r + 1) * rowBytes);
        for (int c = first; c < end; ++c) {
            const int start = chunkStart(c);
            const int stop = chunkStart(c + 1);
            for (int y = start; y < stop; ++y) {
                std::memcpy(ring.data() + size_t(y % (r + 1)) * rowBytes, bits + stride * y, rowBytes);
                const uint8_t* rows[5];
                for (int dy = -r; dy <= r; ++dy) {
                    const int yy = y + dy;
                    const uint8_t* row = nullptr;
                    if (yy < 0 || yy >= h)
                        row = nullptr;
                    else if (yy < start)
                        row = savedRow(c, yy - (start - r));
                    else if (yy >= stop)
                        row = savedRow(c, r + yy - stop);
                    else if (yy <= y)
                        row = ring.data() + size_t(yy % (r + 1)) * rowBytes;
                    else
                        row = bits + stride * yy;
                    rows[r + dy] = row;
                }
                filterRow(rows, y, w, h, plan, bits + stride * y);
            }
        }
    });
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(filterInPlace);

void ApplyKernelFilter(Bitmap& bitmap, FilterKernel& kernel, PixelThreads threads)
{
    if (kernel.filterDivisor == 0)
        kernel.filterDivisor = 1;
    if (bitmap.isEmpty())
        return;
    KernelPlan plan;
    plan.divisor = kernel.filterDivisor;
    bool ring = false;
    for (size_t i = 0; i < 25; ++i)
        ring = ring || (kernelRingMask[i] != 0 && kernel.filterKernel[i] != 0);
    plan.r = ring ? 2 : 1;
    int64_t reach = 0;
    for (int dy = -plan.r; dy <= plan.r; ++dy)
        for (int dx = -plan.r; dx <= plan.r; ++dx) {
            const int weight = kernel.filterKernel[size_t((dy + 2) * 5 + dx + 2)];
            if (weight != 0) {
                plan.taps.push_back({dy, dx, weight});
                reach += 255 * int64_t(std::abs(weight));
            }
        }
    constexpr int64_t kFastSumLimit = 32767;
    constexpr int kFastDivisorLimit = 1 << 14;
    plan.fast = reach <= kFastSumLimit && std::abs(int64_t(plan.divisor)) < kFastDivisorLimit;
    uint8_t* bits = bitmap.scanLine(0);
    HWY_DYNAMIC_DISPATCH(filterInPlace)(bits, bitmap.bytesPerLine(), bitmap.width(), bitmap.height(),
                                        plan, threads);
}

}  // namespace kv::pixels
#endif
