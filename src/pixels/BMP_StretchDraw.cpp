// BMP_StretchDraw: dest keeps its size and becomes source scaled over all of it, each axis
// on its own: area averaging when the axis shrinks, bilinear (pixel centres aligned,
// edges clamped) when it grows, a copy when it keeps its length. Any sizes; an empty
// dest is left alone, an empty source leaves dest transparent black.
//
// Weights are 14-bit fixed point that sum to exactly 1, so a uniform picture stays
// uniform; the horizontal pass keeps 7 fraction bits, the vertical pass rounds halves up.
// Exactly half the size on both axes (the usual step of the smooth resize) takes a direct
// 2 x 2 average, (a + b + c + d + 2) >> 2, which is what the general path computes too.
#include "pixels/Primitives.h"
#include "pixels/Resample.h"
#include "pixels/Simd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace kv::pixels {

namespace {

constexpr int kWeightBits = kResampleWeightBits;

}  // namespace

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
    // The same, as the row kernels take them (after every output has maxCount taps).
    std::vector<int> first;
    std::vector<int32_t> pairs;
    std::vector<int32_t> pairsByEight;
    std::vector<int8_t> byteQuads;  // empty where the weights do not fit the byte form
    bool halvesExactly = false;
    int sourceLength = 0;

    AxisTaps rowTaps() const
    {
        return {first.data(),
                weights.data(),
                pairs.data(),
                pairsByEight.data(),
                byteQuads.empty() ? nullptr : byteQuads.data(),
                halvesExactly,
                int(taps.size()),
                maxCount,
                sourceLength};
    }
};

struct StretchPlan
{
    QSize source, size;
    bool halving = false;  // exactly half on both axes: the direct 2 x 2 mean
    AxisPlan px, py;
};

namespace {

// The byte forms of Resample.h where every output's weights allow them. Three taps a, b, c
// summing to 2^14 give S = a p0 + b p1 + c p2 = 64 H + L, with H the sum over the weights'
// high parts (w >> 6) and L over their low parts (w & 63). pmaddubsw adds two products of
// an unsigned and a signed byte into a signed 16-bit lane: p0 and p2 go together, so the
// high parts of a and c may sum to at most 128 (255 x 128 < 2^15), and each part must be a
// signed byte. H (at most 255 x 256) and L (at most 3 x 63 x 255) fit unsigned 16-bit
// lanes, and the rounded (S + 64) >> 7 is (H + 1 + (L >> 6)) >> 1 exactly.
// Both forms are for outputs that start two source pixels apart (a reduction to half or a
// little less), as the kernels take them without looking.
void planByteForms(AxisPlan& plan)
{
    const size_t outputs = plan.taps.size();
    for (size_t o = 0; o < outputs / 4 * 4; ++o)
        if (plan.first[o] != plan.first[0] + 2 * int(o))
            return;
    if (plan.maxCount == 2) {
        plan.halvesExactly = std::all_of(plan.weights.begin(), plan.weights.end(),
                                         [](int32_t w) { return w == 1 << (kWeightBits - 1); });
        return;
    }
    if (plan.maxCount != 3)
        return;
    const int32_t* w = plan.weights.data();
    for (size_t o = 0; o < outputs; ++o, w += 3) {
        if ((w[0] >> 6) > 127 || (w[1] >> 6) > 127 || (w[2] >> 6) > 127 || (w[0] >> 6) + (w[2] >> 6) > 128)
            return;
    }
    plan.byteQuads.assign(outputs / 4 * 128, 0);
    for (size_t o = 0; o < outputs / 4 * 4; ++o) {
        const int32_t* t = plan.weights.data() + 3 * o;
        int8_t* q = plan.byteQuads.data() + o / 4 * 128 + 8 * (o % 4);
        for (int c = 0; c < 4; ++c) {
            q[2 * c] = int8_t(t[0] >> 6);
            q[2 * c + 1] = int8_t(t[2] >> 6);
            q[32 + 2 * c] = int8_t(t[1] >> 6);
            q[64 + 2 * c] = int8_t(t[0] & 63);
            q[64 + 2 * c + 1] = int8_t(t[2] & 63);
            q[96 + 2 * c] = int8_t(t[1] & 63);
        }
    }
}

AxisPlan planAxis(int src, int dst)
{
    AxisPlan plan;
    plan.taps.resize(size_t(dst));
    std::vector<double> w;
    std::vector<int32_t> q;  // kept from output to output: a plan has thousands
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
        q.assign(w.size(), 0);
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
    // Every output gets the same number of taps (zero weights added, the window moved left
    // at the far edge), so the inner loops run a fixed count.
    AxisPlan even;
    even.maxCount = plan.maxCount;
    even.taps.resize(plan.taps.size());
    even.weights.assign(plan.taps.size() * size_t(plan.maxCount), 0);
    for (size_t o = 0; o < plan.taps.size(); ++o) {
        const Taps& t = plan.taps[o];
        Taps& e = even.taps[o];
        e.first = std::min(t.first, src - plan.maxCount);
        e.count = plan.maxCount;
        e.offset = int(o) * plan.maxCount;
        for (int k = 0; k < t.count; ++k)
            even.weights[size_t(e.offset + t.first - e.first + k)] = plan.weights[size_t(t.offset + k)];
    }
    const size_t outputs = even.taps.size();
    const size_t planes = size_t(even.maxCount + 1) / 2;
    even.sourceLength = src;
    even.first.resize(outputs);
    even.pairs.assign(planes * outputs, 0);
    for (size_t o = 0; o < outputs; ++o) {
        even.first[o] = even.taps[o].first;
        const int32_t* w = even.weights.data() + o * size_t(even.maxCount);
        for (size_t p = 0; p < planes; ++p) {
            const int k = int(2 * p);
            const int32_t high = k + 1 < even.maxCount ? w[k + 1] : 0;
            even.pairs[p * outputs + o] = int32_t((uint32_t(w[k]) & 0xFFFFu) | (uint32_t(high) << 16));
        }
    }
    // Four values an output in every plane, the eight of a group in the order said in
    // Resample.h; the outputs past the last multiple of eight take no wide form.
    even.pairsByEight.assign(planes * outputs * 4, 0);
    for (size_t p = 0; p < planes; ++p)
        for (size_t g = 0; g + 8 <= outputs; g += 8)
            for (size_t j = 0; j < 8; ++j) {
                const size_t slot = (j % 2) * 4 + j / 2;  // outputs 0, 2, 4, 6, then 1, 3, 5, 7
                const int32_t pair = even.pairs[p * outputs + g + j];
                for (size_t c = 0; c < 4; ++c)
                    even.pairsByEight[(p * outputs + g) * 4 + slot * 4 + c] = pair;
            }
    planByteForms(even);
    return even;
}

// One scaling of a picture given row by row, as stretchGeneral computes each row (or as
// halve does, for exactly half the size on both axes).
class StretchedRows
{
public:
    StretchedRows(std::shared_ptr<const StretchPlan> plan, RowSource sourceRows, bool rowsStay)
        : mPlan(std::move(plan)), mSource(std::move(sourceRows)), mTaps(mPlan->px.rowTaps()), mRowsStay(rowsStay)
    {
        const int width = mPlan->size.width();
        if (mPlan->halving) {
            mUpper.resize(size_t(mPlan->source.width()) * 4);
            return;
        }
        const auto slots = size_t(mPlan->py.maxCount);
        mCache.assign(slots, std::vector<uint16_t>(size_t(width) * 4));
        mTag.assign(slots, -1);
        mRows.resize(slots);
    }

    // Row y into `out` (a row of the scaled width).
    void row(int y, uint8_t* out)
    {
        const int width = mPlan->size.width();
        if (mPlan->halving) {
            // The first row is kept: the source's pointer lasts only until its next row.
            const uint8_t* r0 = mSource(2 * y);
            std::copy(r0, r0 + mUpper.size(), mUpper.begin());
            halveRow(mUpper.data(), mSource(2 * y + 1), out, width);
            return;
        }
        const AxisPlan& py = mPlan->py;
        const Taps& t = py.taps[size_t(y)];
        const int slots = py.maxCount;
        for (int k = 0; k < t.count; ++k) {
            const int sy = t.first + k;
            const size_t slot = size_t(sy % slots);
            if (mTag[slot] != sy) {
                // Two rows still to make are made together where both source rows can be
                // held at once (the wide forms then read the weights once for both).
                const size_t next = size_t((sy + 1) % slots);
                if (mRowsStay && k + 1 < t.count && mTag[next] != sy + 1) {
                    const uint8_t* first = mSource(sy);
                    resampleRows(first, mSource(sy + 1), mTaps, mCache[slot].data(), mCache[next].data());
                    mTag[next] = sy + 1;
                } else {
                    resampleRow(mSource(sy), mTaps, mCache[slot].data());
                }
                mTag[slot] = sy;
            }
            mRows[size_t(k)] = mCache[slot].data();
        }
        combineRows(mRows.data(), py.weights.data() + t.offset, t.count, width * 4, out);
    }

private:
    std::shared_ptr<const StretchPlan> mPlan;
    RowSource mSource;
    AxisTaps mTaps;
    bool mRowsStay;  // a source row's pointer lasts past the next row's
    std::vector<std::vector<uint16_t>> mCache;
    std::vector<int> mTag;
    std::vector<const uint16_t*> mRows;
    std::vector<uint8_t> mUpper;
};

void stretchGeneral(QSize sourceSize, const RowSourceFactory& makeRows, bool rowsStay, uint8_t* destBits,
                    qsizetype destStride, int dw, int dh, PixelThreads threads)
{
    // Planned once for every band: a plan is a few allocations per output pixel.
    const auto plan = PlanStretch(sourceSize, QSize(dw, dh), false);
    forEachBand(dh, threads, qint64(dw) * 4 * plan->py.maxCount, [&](int first, int end) {
        StretchedRows rows(plan, makeRows(), rowsStay);
        for (int y = first; y < end; ++y)
            rows.row(y, destBits + destStride * y);
    });
}

void halve(const Bitmap& source, uint8_t* destBits, qsizetype destStride, int dw, int dh,
           PixelThreads threads)
{
    forEachBand(dh, threads, qint64(dw) * 16, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            halveRow(source.constScanLine(2 * y), source.constScanLine(2 * y + 1), destBits + destStride * y, dw);
    });
}

}  // namespace

namespace {

std::shared_ptr<const StretchPlan> makePlan(QSize sourceSize, QSize size, bool halving)
{
    auto plan = std::make_shared<StretchPlan>();
    plan->source = sourceSize;
    plan->size = size;
    plan->halving = halving && sourceSize.width() == 2 * size.width() && sourceSize.height() == 2 * size.height();
    if (!plan->halving) {
        plan->px = planAxis(sourceSize.width(), size.width());
        plan->py = planAxis(sourceSize.height(), size.height());
    }
    return plan;
}

}  // namespace

std::shared_ptr<const StretchPlan> PlanStretch(QSize sourceSize, QSize size, bool halving)
{
    // Photographs come in a few sizes (a camera's), and the plans of a smooth resize from
    // an odd size cost about as much as one of its steps' rows: the last few are kept.
    // A plan never changes once made, so the bands and callers share it.
    struct Kept
    {
        QSize source, size;
        bool halving;
        std::shared_ptr<const StretchPlan> plan;
    };
    constexpr size_t kKept = 8;
    static std::mutex mutex;
    static std::vector<Kept> kept;  // the most recent last
    {
        const std::lock_guard lock(mutex);
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->source == sourceSize && it->size == size && it->halving == halving) {
                std::rotate(it, it + 1, kept.end());
                return kept.back().plan;
            }
    }
    auto plan = makePlan(sourceSize, size, halving);
    const std::lock_guard lock(mutex);
    if (kept.size() == kKept)
        kept.erase(kept.begin());
    kept.push_back({sourceSize, size, halving, plan});
    return plan;
}

RowSource stretchedRows(const std::shared_ptr<const StretchPlan>& plan, RowSource sourceRows, bool rowsStay)
{
    auto rows = std::make_shared<StretchedRows>(plan, std::move(sourceRows), rowsStay);
    auto out = std::make_shared<std::vector<uint8_t>>(size_t(plan->size.width()) * 4);
    return [rows, out](int y) {
        rows->row(y, out->data());
        return static_cast<const uint8_t*>(out->data());
    };
}

void stretchFromRowsInto(Bitmap& dest, QSize sourceSize, const RowSourceFactory& makeRows,
                         PixelThreads threads, bool rowsStay)
{
    if (dest.isEmpty() || sourceSize.isEmpty())
        return;
    stretchGeneral(sourceSize, makeRows, rowsStay, dest.scanLine(0), dest.bytesPerLine(), dest.width(), dest.height(),
                   threads);
}

namespace {

// dest (sized, not sharing its pixels with source, source not empty) becomes source
// stretched over it.
void stretchInto(Bitmap& dest, const Bitmap& source, PixelThreads threads)
{
    const int dw = dest.width();
    const int dh = dest.height();
    if (source.width() == 2 * dw && source.height() == 2 * dh) {
        halve(source, dest.scanLine(0), dest.bytesPerLine(), dw, dh, threads);
        return;
    }
    stretchFromRowsInto(dest, source.size(), [&source] {
        return RowSource([&source](int y) { return source.constScanLine(y); });
    }, threads, true);
}

}  // namespace

Bitmap stretchedBitmap(const Bitmap& source, QSize size, PixelThreads threads)
{
    if (size.width() < 1 || size.height() < 1)
        return Bitmap();
    if (source.isEmpty())
        return Bitmap(size.width(), size.height());
    if (source.size() == size)
        return source;
    Bitmap out = Bitmap::forOverwrite(size.width(), size.height());
    if (!out.isEmpty())
        stretchInto(out, source, threads);
    return out;
}

void BMP_StretchDraw(Bitmap& dest, const Bitmap& source, PixelThreads threads)
{
    if (dest.isEmpty())
        return;
    if (source.isEmpty()) {
        dest.fill(0);
        return;
    }
    if (source.size() == dest.size()) {
        dest = source;
        return;
    }
    // Pixels of different sizes are never shared, so dest is written where it is.
    stretchInto(dest, source, threads);
}

}  // namespace kv::pixels
