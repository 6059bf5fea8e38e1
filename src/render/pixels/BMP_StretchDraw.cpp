// BMP_StretchDraw: dest keeps its size and becomes source scaled over all of it, each axis
// on its own: area averaging when the axis shrinks, bilinear (pixel centres aligned,
// edges clamped) when it grows, a copy when it keeps its length. Any sizes; an empty
// dest is left alone, an empty source leaves dest transparent black.
//
// Weights are 14-bit fixed point that sum to exactly 1, so a uniform picture stays
// uniform; the horizontal pass keeps 7 fraction bits, the vertical pass rounds halves up.
// Exactly half the size on both axes (the usual step of the smooth resize) takes a direct
// 2 x 2 average, (a + b + c + d + 2) >> 2, which is what the general path computes too.
#include "render/pixels/Primitives.h"
#include "render/pixels/Simd.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWeightBits = 14;
constexpr int kMidBits = 7;  // fraction bits kept between the passes

typedef uint16_t v4hu __attribute__((vector_size(8)));

struct Taps
{
    int first = 0;
    int count = 0;
    int offset = 0;  // into AxisPlan::weights
};

struct AxisPlan
{
    std::vector<Taps> taps;
    std::vector<int32_t> weights;
    int maxCount = 1;
};

AxisPlan planAxis(int src, int dst)
{
    AxisPlan plan;
    plan.taps.resize(size_t(dst));
    std::vector<double> w;
    for (int o = 0; o < dst; ++o) {
        int first = 0;
        w.clear();
        if (dst == src) {
            first = o;
            w.push_back(1.0);
        } else if (dst > src) {
            const double u = (o + 0.5) * src / dst - 0.5;
            const int i0 = int(std::floor(u));
            if (i0 < 0) {
                first = 0;
                w.push_back(1.0);
            } else if (i0 >= src - 1) {
                first = src - 1;
                w.push_back(1.0);
            } else {
                first = i0;
                const double f = u - i0;
                w.push_back(1.0 - f);
                w.push_back(f);
            }
        } else {
            const double scale = double(src) / dst;
            const double left = o * scale;
            const double right = std::min(double(src), (o + 1) * scale);
            first = std::min(src - 1, int(std::floor(left)));
            const int last = std::clamp(int(std::ceil(right)) - 1, first, src - 1);
            for (int i = first; i <= last; ++i)
                w.push_back(std::max(0.0, std::min(right, i + 1.0) - std::max(left, double(i))));
        }
        // To fixed point, the rounding error given to the largest weight so that the
        // weights sum to exactly one.
        double sum = 0;
        for (double v : w)
            sum += v;
        std::vector<int32_t> q(w.size());
        int32_t total = 0;
        size_t largest = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            q[i] = int32_t(std::nearbyint(w[i] / sum * (1 << kWeightBits)));
            total += q[i];
            if (q[i] > q[largest])
                largest = i;
        }
        q[largest] += (1 << kWeightBits) - total;
        size_t begin = 0, end = q.size();
        while (begin + 1 < end && q[begin] == 0)
            ++begin;
        while (end - 1 > begin && q[end - 1] == 0)
            --end;
        Taps& t = plan.taps[size_t(o)];
        t.first = first + int(begin);
        t.count = int(end - begin);
        t.offset = int(plan.weights.size());
        plan.weights.insert(plan.weights.end(), q.begin() + qsizetype(begin), q.begin() + qsizetype(end));
        plan.maxCount = std::max(plan.maxCount, t.count);
    }
    return plan;
}

// One source row to dstWidth pixels of 16-bit channels with kMidBits fraction bits.
void resampleRow(const uint8_t* src, const AxisPlan& plan, uint16_t* out)
{
    const int n = int(plan.taps.size());
    const int32_t* weights = plan.weights.data();
    for (int o = 0; o < n; ++o) {
        const Taps& t = plan.taps[size_t(o)];
        const uint8_t* p = src + 4 * t.first;
        const int32_t* w = weights + t.offset;
        v4si acc = {0, 0, 0, 0};
        for (int k = 0; k < t.count; ++k)
            acc += w[k] * loadPixel(p + 4 * k);
        const v4si mid = (acc + (1 << (kWeightBits - kMidBits - 1))) >> (kWeightBits - kMidBits);
        const v4hu h = __builtin_convertvector(mid, v4hu);
        std::memcpy(out + 4 * o, &h, 8);
    }
}

void combineRows(const uint16_t* const* rows, const int32_t* w, int count, int channels,
                 uint8_t* out)
{
    constexpr int shift = kWeightBits + kMidBits;
    for (int i = 0; i < channels; i += 4) {
        v4si acc = {0, 0, 0, 0};
        for (int k = 0; k < count; ++k) {
            v4hu h;
            std::memcpy(&h, rows[k] + i, 8);
            acc += w[k] * __builtin_convertvector(h, v4si);
        }
        storePixel(out + i, (acc + (1 << (shift - 1))) >> shift);
    }
}

void stretchGeneral(const Bitmap& source, uint8_t* destBits, qsizetype destStride, int dw, int dh,
                    PixelThreads threads)
{
    const AxisPlan px = planAxis(source.width(), dw);
    const AxisPlan py = planAxis(source.height(), dh);
    const int channels = dw * 4;
    forEachBand(dh, threads, qint64(channels) * py.maxCount, [&](int first, int end) {
        // Horizontally resampled source rows, kept while the vertical taps still need them.
        const int slots = py.maxCount;
        std::vector<std::vector<uint16_t>> cache(static_cast<size_t>(slots),
                                                 std::vector<uint16_t>(static_cast<size_t>(channels)));
        std::vector<int> tag(static_cast<size_t>(slots), -1);
        std::vector<const uint16_t*> rows(static_cast<size_t>(slots));
        for (int y = first; y < end; ++y) {
            const Taps& t = py.taps[size_t(y)];
            for (int k = 0; k < t.count; ++k) {
                const int sy = t.first + k;
                const size_t slot = size_t(sy % slots);
                if (tag[slot] != sy) {
                    resampleRow(source.constScanLine(sy), px, cache[slot].data());
                    tag[slot] = sy;
                }
                rows[size_t(k)] = cache[slot].data();
            }
            combineRows(rows.data(), py.weights.data() + t.offset, t.count, channels,
                        destBits + destStride * y);
        }
    });
}

void halve(const Bitmap& source, uint8_t* destBits, qsizetype destStride, int dw, int dh,
           PixelThreads threads)
{
    forEachBand(dh, threads, qint64(dw) * 16, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const uint8_t* r0 = source.constScanLine(2 * y);
            const uint8_t* r1 = source.constScanLine(2 * y + 1);
            uint8_t* out = destBits + destStride * y;
            int x = 0;
            for (; x + 2 <= dw; x += 2) {
                v16qu a, b;
                std::memcpy(&a, r0 + 8 * x, 16);
                std::memcpy(&b, r1 + 8 * x, 16);
                const v8hu lo = __builtin_convertvector(__builtin_shufflevector(a, a, 0, 1, 2, 3, 4, 5, 6, 7), v8hu)
                              + __builtin_convertvector(__builtin_shufflevector(b, b, 0, 1, 2, 3, 4, 5, 6, 7), v8hu);
                const v8hu hi = __builtin_convertvector(__builtin_shufflevector(a, a, 8, 9, 10, 11, 12, 13, 14, 15), v8hu)
                              + __builtin_convertvector(__builtin_shufflevector(b, b, 8, 9, 10, 11, 12, 13, 14, 15), v8hu);
                const v8hu sum = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 8, 9, 10, 11)
                               + __builtin_shufflevector(lo, hi, 4, 5, 6, 7, 12, 13, 14, 15);
                const v8qu avg = __builtin_convertvector((sum + 2) >> 2, v8qu);
                std::memcpy(out + 4 * x, &avg, 8);
            }
            for (; x < dw; ++x) {
                const v4si s = loadPixel(r0 + 8 * x) + loadPixel(r0 + 8 * x + 4)
                             + loadPixel(r1 + 8 * x) + loadPixel(r1 + 8 * x + 4);
                storePixel(out + 4 * x, (s + 2) >> 2);
            }
        }
    });
}

}  // namespace

Bitmap stretchedBitmap(const Bitmap& source, QSize size, PixelThreads threads)
{
    const int dw = size.width();
    const int dh = size.height();
    if (dw < 1 || dh < 1)
        return Bitmap();
    if (source.isEmpty())
        return Bitmap(dw, dh);
    if (source.size() == size)
        return source;
    Bitmap out = Bitmap::forOverwrite(dw, dh);
    if (out.isEmpty())
        return out;
    uint8_t* bits = out.scanLine(0);
    const qsizetype stride = out.bytesPerLine();
    if (source.width() == 2 * dw && source.height() == 2 * dh)
        halve(source, bits, stride, dw, dh, threads);
    else
        stretchGeneral(source, bits, stride, dw, dh, threads);
    return out;
}

void BMP_StretchDraw(Bitmap& dest, const Bitmap& source, PixelThreads threads)
{
    if (dest.isEmpty())
        return;
    // New pixels: dest may share its pixels with source.
    dest = stretchedBitmap(source, dest.size(), threads);
}
