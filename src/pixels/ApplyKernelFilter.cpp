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
#include <memory>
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
// and whether the 16-bit fast path is exact for it. A kernel whose weights mirror across
// both axes (the Gaussian, the box, the sharpens) also carries them folded: `mirrored[a][e]`
// is the weight a rows and e columns from the centre, on any side.
struct KernelPlan
{
    std::vector<KernelTap> taps;
    int r = 1;
    int divisor = 1;
    bool fast = false;
    bool symmetric = false;
    int mirrored[3][3] = {};
    // floor(n / |divisor|) for 0 <= n < 2^15 is (n x shortMultiplier) >> (16 + shortShift);
    // a multiplier of 0 stands for a divisor of 1.
    int shortMultiplier = 0;
    int shortShift = 0;
    // The divisor's sign and 1 / |divisor|, for the single-precision division.
    float sign = 1.0f;
    float reciprocal = 1.0f;
};

// Pixels of a row that the mirrored fast path takes at a time: its column sums for them stay
// in the first-level cache. A multiple of every instruction set's step.
constexpr int kMirroredBlock = 256;
// The mirrored path's sums of one column distance: a block's pixels and the 2 r (at most 4)
// on either side of it, four channels each.
constexpr size_t kMirroredColumn = size_t(kMirroredBlock + 4) * 4;

// The fewest rows in a chunk of the in-place filter: a chunk saves 2 r rows of its
// neighbours, so smaller chunks would copy more than they balance.
constexpr int kMinChunkRows = 32;
// Chunks per thread: enough that the threads that start late take fewer of them, and as many
// as the bands forEachBand deals out, so that none is left for one thread at the end.
constexpr int kChunksPerThread = 4;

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

// The step of the fast path: 16-bit sums, the division and alpha taken back from the
// centre pixel, for the 4 kWidePixels pixels at x.
void storeFastSums(WideI16 acc0, WideI16 acc1, const uint8_t* centre, int x, const KernelPlan& plan,
                   uint8_t* out)
{
#if HWY_ARCH_X86 && (HWY_TARGET == HWY_AVX2 || (HWY_TARGET == HWY_EMU128 && defined(__SSE2__)))
    // In 16-bit lanes: the sum made non-negative (a negative quotient clamps to 0), divided
    // by multiplying high (exact, see ApplyKernelFilter), and packed with saturation at 255.
#if HWY_TARGET == HWY_AVX2
    using V = __m256i;
    const V zero = _mm256_setzero_si256();
    auto divide = [&](V s) {
        if (plan.divisor < 0)
            s = _mm256_sub_epi16(zero, s);
        s = _mm256_max_epi16(s, zero);
        if (plan.shortMultiplier != 0)
            s = _mm256_srl_epi16(_mm256_mulhi_epu16(s, _mm256_set1_epi16(int16_t(plan.shortMultiplier))),
                                 _mm_cvtsi32_si128(plan.shortShift));
        return s;
    };
    // The pack works within each 128-bit half; the quarters come back in order 0, 2, 1, 3.
    const V bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(divide(V(acc0)), divide(V(acc1))),
                                             _MM_SHUFFLE(3, 1, 2, 0));
    const V alpha = _mm256_set1_epi32(int32_t(0xFF000000u));
    const V kept = _mm256_loadu_si256(reinterpret_cast<const V*>(centre + 4 * x));
    _mm256_storeu_si256(reinterpret_cast<V*>(out + 4 * x),
                        _mm256_or_si256(_mm256_andnot_si256(alpha, bytes), _mm256_and_si256(alpha, kept)));
#else
    using V = __m128i;
    const V zero = _mm_setzero_si128();
    auto divide = [&](V s) {
        if (plan.divisor < 0)
            s = _mm_sub_epi16(zero, s);
        s = _mm_max_epi16(s, zero);
        if (plan.shortMultiplier != 0)
            s = _mm_srl_epi16(_mm_mulhi_epu16(s, _mm_set1_epi16(int16_t(plan.shortMultiplier))),
                              _mm_cvtsi32_si128(plan.shortShift));
        return s;
    };
    const V bytes = _mm_packus_epi16(divide(V(acc0)), divide(V(acc1)));
    const V alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    const V kept = _mm_loadu_si128(reinterpret_cast<const V*>(centre + 4 * x));
    _mm_storeu_si128(reinterpret_cast<V*>(out + 4 * x),
                     _mm_or_si128(_mm_andnot_si128(alpha, bytes), _mm_and_si128(alpha, kept)));
#endif
#else
    // trunc(sum / divisor) clamped to 0..255 is floor(sign x sum / |divisor|) for a
    // positive quotient and 0 otherwise; floor((n + 0.5) / d) in single precision is exact
    // for n / d below 256 when d < 2^14, and anything at or above 256 saturates.
    const WideI32 colourLanes = colourLanesWide();
    WideI32 q[4];
    widenShortsWide(acc0, q[0], q[1]);
    widenShortsWide(acc1, q[2], q[3]);
    for (int i = 0; i < 4; ++i) {
        const uint8_t* c = centre + 4 * (x + i * kWidePixels);
        const WideI32 v = __builtin_convertvector(
            (__builtin_convertvector(q[i], WideF32) * plan.sign + 0.5f) * plan.reciprocal, WideI32);
        storePixelsWide(out + 4 * (x + i * kWidePixels), (v & colourLanes) | (loadPixelsWide(c) & ~colourLanes));
    }
#endif
}

// Pixels x to end of an inner row (end - x a multiple of the step, at most kMirroredBlock)
// under a mirrored kernel. A tap and its mirror images carry one weight, so the rows a and
// -a from the centre are added first, and each column e of the folded weights gives one sum
// per pixel: T_e = sum over a of mirrored[a][e] x (row a + row -a). A pixel's result is then
// T_0 at it plus T_e at the pixels e to its left and right: 2 r + 1 loads a row and 2 r + 1
// from the sums, where the plain step takes (2 r + 1)^2. All in 16-bit lanes that wrap: every
// partial sum is a part of the exact one, which fits.
// `sums` holds kMirroredColumn values for each of the r + 1 column distances.
void filterMirroredBlock(const uint8_t* const* rows, int x, int end, const KernelPlan& plan, int16_t* sums,
                         uint8_t* out)
{
    constexpr int kHalf = kWideBytes / 8;
    constexpr int kStep = 2 * kHalf;
    const int r = plan.r;
    WideI16 weights[3][3];
    for (int a = 0; a <= r; ++a)
        for (int e = 0; e <= r; ++e)
            weights[a][e] = WideI16{} + int16_t(plan.mirrored[a][e]);
    // The column sums for pixels x - r to end + r - 1, the last few one at a time so that no
    // load reads past the row.
    const int first = x - r;
    const int count = end - x + 2 * r;
    int i = 0;
    for (; i + kHalf <= count; i += kHalf) {
        const int px = 4 * (first + i);
        WideI16 v[3];
        v[0] = loadBytesAsShortsWide(rows[r] + px);
        for (int a = 1; a <= r; ++a)
            v[a] = loadBytesAsShortsWide(rows[r - a] + px) + loadBytesAsShortsWide(rows[r + a] + px);
        for (int e = 0; e <= r; ++e) {
            WideI16 s = weights[0][e] * v[0];
            for (int a = 1; a <= r; ++a)
                s += weights[a][e] * v[a];
            storeShortsWide(sums + size_t(e) * kMirroredColumn + size_t(4 * i), s);
        }
    }
    for (; i < count; ++i)
        for (int c = 0; c < 4; ++c) {
            const size_t px = size_t(4 * (first + i) + c);
            int v[3] = {rows[r][px], 0, 0};
            for (int a = 1; a <= r; ++a)
                v[a] = rows[r - a][px] + rows[r + a][px];
            for (int e = 0; e <= r; ++e) {
                int s = 0;
                for (int a = 0; a <= r; ++a)
                    s += plan.mirrored[a][e] * v[a];
                sums[size_t(e) * kMirroredColumn + size_t(4 * i + c)] = int16_t(s);
            }
        }
    for (int j = 0; j < end - x; j += kStep) {
        WideI16 acc[2];
        for (int half = 0; half < 2; ++half) {
            const size_t at = size_t(4 * (r + j + half * kHalf));
            acc[half] = loadShortsWide(sums + at);
            for (int e = 1; e <= r; ++e) {
                const int16_t* column = sums + size_t(e) * kMirroredColumn;
                acc[half] += loadShortsWide(column + at - size_t(4 * e)) + loadShortsWide(column + at + size_t(4 * e));
            }
        }
        storeFastSums(acc[0], acc[1], rows[r], x + j, plan, out);
    }
}

// Row y of the result into `out` from the original rows around it. Pixels whose
// neighbours all lie on the bitmap take the fast path when the kernel allows it.
// `sums` is the mirrored path's scratch (see filterMirroredBlock).
void filterRow(const uint8_t* const* rows, int y, int w, int h, const KernelPlan& plan, int16_t* sums,
               uint8_t* out)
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
    // Two vectors of 16-bit lanes per step: all bytes are summed, alpha then taken back
    // from the centre pixel.
    constexpr int kHalf = kWideBytes / 8;  // pixels per vector of 16-bit lanes
    constexpr int kStep = 2 * kHalf;
    if (plan.symmetric) {
        const int end = r + (w - 2 * r) / kStep * kStep;
        for (int x = r; x < end; x += kMirroredBlock)
            filterMirroredBlock(rows, x, std::min(end, x + kMirroredBlock), plan, sums, out);
        for (int x = end; x < w - r; ++x)
            filterPixelExact(rows, r, w, x, plan, out + 4 * x);
        return;
    }
    const size_t n = plan.taps.size();
    const uint8_t* tapRows[25];
    WideI16 weights[25];
    for (size_t k = 0; k < n; ++k) {
        tapRows[k] = rows[r + plan.taps[k].dy] + 4 * plan.taps[k].dx;
        weights[k] = WideI16{} + int16_t(plan.taps[k].weight);
    }
    const uint8_t* centre = rows[r];
    int x = r;
    for (; x + kStep <= w - r; x += kStep) {
        WideI16 acc0 = {}, acc1 = {};
        for (size_t k = 0; k < n; ++k) {
            acc0 += weights[k] * loadBytesAsShortsWide(tapRows[k] + 4 * x);
            acc1 += weights[k] * loadBytesAsShortsWide(tapRows[k] + 4 * (x + kHalf));
        }
        storeFastSums(acc0, acc1, centre, x, plan, out);
    }
    for (; x < w - r; ++x)
        filterPixelExact(rows, r, w, x, plan, out + 4 * x);
}

}  // namespace

void filterInPlace(uint8_t* bits, qsizetype stride, int w, int h, const KernelPlan& plan, PixelThreads threads)
{
    const int r = plan.r;
    const size_t rowBytes = size_t(w) * 4;
    const int wanted = kChunksPerThread * resolvedThreadCount(threads);
    const int chunkRows = std::max(kMinChunkRows, (h + wanted - 1) / wanted);
    const int chunks = (h + chunkRows - 1) / chunkRows;
    auto chunkStart = [h, chunkRows](int c) { return std::min(h, c * chunkRows); };
    // For chunk c: the r original rows above its first row, then the r below its last. Saved
    // on all threads before any chunk starts (on one they took a fifth of the whole filter);
    // not cleared first, as every row that is read is saved.
    const std::unique_ptr<uint8_t[]> saved(new uint8_t[size_t(chunks) * 2 * size_t(r) * rowBytes]);
    auto savedRow = [&](int c, int k) { return saved.get() + (size_t(c) * 2 * size_t(r) + size_t(k)) * rowBytes; };
    forEachBand(chunks, threads, qint64(rowBytes) * 4 * r, [&](int first, int end) {
        for (int c = first; c < end; ++c)
            for (int k = 0; k < r; ++k) {
                const int above = chunkStart(c) - r + k;
                const int below = chunkStart(c + 1) + k;
                if (above >= 0)
                    std::memcpy(savedRow(c, k), bits + stride * above, rowBytes);
                if (below < h)
                    std::memcpy(savedRow(c, r + k), bits + stride * below, rowBytes);
            }
    });
    forEachBand(chunks, threads, qint64(w) * 4 * qint64(plan.taps.size()) * chunkRows, [&](int first, int end) {
        std::vector<uint8_t> ring(size_t(r + 1) * rowBytes);
        std::vector<int16_t> sums(plan.symmetric ? size_t(r + 1) * kMirroredColumn : 0);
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
                filterRow(rows, y, w, h, plan, sums.data(), bits + stride * y);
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
    auto weightAt = [&](int dy, int dx) { return kernel.filterKernel[size_t((dy + 2) * 5 + dx + 2)]; };
    int64_t reach = 0;
    for (int dy = -plan.r; dy <= plan.r; ++dy)
        for (int dx = -plan.r; dx <= plan.r; ++dx) {
            const int weight = weightAt(dy, dx);
            if (weight != 0) {
                plan.taps.push_back({dy, dx, weight});
                reach += 255 * int64_t(std::abs(weight));
            }
        }
    constexpr int64_t kFastSumLimit = 32767;
    constexpr int kFastDivisorLimit = 1 << 14;
    plan.fast = reach <= kFastSumLimit && std::abs(int64_t(plan.divisor)) < kFastDivisorLimit;
    // The multiplier m = ceil(2^(15 + l) / d) with 2^(l - 1) < d <= 2^l is below 2^16, and
    // m d - 2^(15 + l) < d <= 2^l, which makes floor(n m / 2^(15 + l)) = floor(n / d) for every
    // n below 2^15 (Granlund and Montgomery, 1994, theorem 4.2): every sum of the fast path.
    plan.sign = plan.divisor < 0 ? -1.0f : 1.0f;
    plan.reciprocal = 1.0f / float(std::abs(int64_t(plan.divisor)));
    if (const int64_t d = std::abs(int64_t(plan.divisor)); plan.fast && d > 1) {
        int l = 0;
        while ((int64_t(1) << l) < d)
            ++l;
        plan.shortMultiplier = int(((int64_t(1) << (15 + l)) + d - 1) / d);
        plan.shortShift = l - 1;
    }
    plan.symmetric = plan.fast;
    for (int dy = 0; dy <= plan.r; ++dy)
        for (int dx = 0; dx <= plan.r; ++dx) {
            const int weight = weightAt(dy, dx);
            plan.symmetric = plan.symmetric && weightAt(-dy, dx) == weight && weightAt(dy, -dx) == weight &&
                             weightAt(-dy, -dx) == weight;
            plan.mirrored[dy][dx] = weight;
        }
    uint8_t* bits = bitmap.scanLine(0);
    HWY_DYNAMIC_DISPATCH(filterInPlace)(bits, bitmap.bytesPerLine(), bitmap.width(), bitmap.height(),
                                        plan, threads);
}

}  // namespace kv::pixels
#endif
