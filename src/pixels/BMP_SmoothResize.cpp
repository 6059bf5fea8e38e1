// BMP_SmoothResize: dest (already sized) receives source scaled to dest's size. Equal
// sizes copy; growing on both axes is one stretch; otherwise the picture is halved (integer
// halves, at most ten times) while both halves stay strictly larger than the target, and
// the last one is stretched to the target, which is why the aspect is not kept: the
// caller chose the target. Empty dest: nothing; empty source: dest transparent black.
#include "pixels/PixelLoops.h"
#include "pixels/Primitives.h"
#include "pixels/Resample.h"

#include <memory>
#include <vector>

namespace kv::pixels {

namespace {

// Rows of `levels` exact halvings of `source` (each the 2 x 2 mean of the level above),
// made on demand from two rows of the level above, which come from two of the one above
// that, and so on: the same bytes as halving picture by picture, without writing and
// reading back the larger intermediate pictures.
class HalvingPyramid
{
public:
    HalvingPyramid(const Bitmap& source, int levels)
        : mSource(source), mLevels(levels), mUpper(size_t(levels) + 1), mLower(size_t(levels) + 1)
    {
        for (int k = 1; k <= levels; ++k) {
            mUpper[size_t(k)].resize(size_t(source.width() >> k) * 4);
            mLower[size_t(k)].resize(size_t(source.width() >> k) * 4);
        }
    }

    const uint8_t* row(int y) { return produce(mLevels, y, mUpper[size_t(mLevels)].data()); }

    // Row `row` of `level` into dst.
    const uint8_t* produce(int level, int row, uint8_t* dst)
    {
        if (level == 0)
            return mSource.constScanLine(row);
        const uint8_t* r0 = produce(level - 1, 2 * row, mUpper[size_t(level - 1)].data());
        const uint8_t* r1 = produce(level - 1, 2 * row + 1, mLower[size_t(level - 1)].data());
        halveRow(r0, r1, dst, mSource.width() >> level);
        return dst;
    }

private:
    const Bitmap& mSource;
    int mLevels;
    std::vector<std::vector<uint8_t>> mUpper;  // [k]: a row of level k
    std::vector<std::vector<uint8_t>> mLower;
};

RowSourceFactory pyramidRows(const Bitmap& source, int levels)
{
    return [&source, levels] {
        auto pyramid = std::make_shared<HalvingPyramid>(source, levels);
        return RowSource([pyramid](int y) { return pyramid->row(y); });
    };
}

// dest (sized to the last level) receives the levels row by row.
void halvedLevelsInto(Bitmap& dest, const Bitmap& source, int levels, PixelThreads threads)
{
    uint8_t* bits = dest.scanLine(0);
    const qsizetype stride = dest.bytesPerLine();
    forEachBand(dest.height(), threads, (qint64(source.width()) * 4) << levels, [&](int first, int end) {
        HalvingPyramid pyramid(source, levels);
        for (int y = first; y < end; ++y)
            pyramid.produce(levels, y, bits + stride * y);
    });
}

}  // namespace

QList<QSize> smoothResizeSteps(QSize source, QSize target)
{
    QList<QSize> steps;
    if (source == target || (target.width() > source.width() && target.height() > source.height()))
        return steps;
    int w = source.width();
    int h = source.height();
    // The halving goes on in every pass even when no step is taken, so the steps end at
    // the first pass whose halves are not both larger than the target.
    for (int pass = 0; pass < 10; ++pass) {
        w /= 2;
        h /= 2;
        if (w > target.width() && h > target.height())
            steps.append(QSize(w, h));
    }
    return steps;
}

void BMP_SmoothResize(Bitmap& dest, const Bitmap& source, PixelThreads threads)
{
    if (dest.isEmpty())
        return;
    if (source.size() == dest.size()) {
        dest = source;
        return;
    }
    const QList<QSize> steps = smoothResizeSteps(source.size(), dest.size());
    int levels = int(steps.size());
    // Exact halvings all the way (the usual case: even sizes) are made row by row, straight
    // into the final stretch; the bytes are those of the step-by-step cascade.
    if (levels > 0 && source.width() % (1 << levels) == 0 && source.height() % (1 << levels) == 0) {
        const QSize last(source.width() >> levels, source.height() >> levels);
        if (last == dest.size() * 2 && source.width() % (1 << (levels + 1)) == 0 &&
            source.height() % (1 << (levels + 1)) == 0)
            ++levels;  // the final stretch is one more halving
        // Different sizes: dest does not share its pixels with source and is written in place.
        if ((source.width() >> levels) == dest.width() && (source.height() >> levels) == dest.height())
            halvedLevelsInto(dest, source, levels, threads);
        else
            stretchFromRowsInto(dest, last, pyramidRows(source, levels), threads);
        return;
    }
    if (steps.isEmpty()) {
        BMP_StretchDraw(dest, source, threads);
        return;
    }
    // Any other sizes: the same steps, each a stretch to the step's size, chained row by row
    // so that no step's picture is made (and written, faulted in and read back) whole.
    std::vector<std::shared_ptr<const StretchPlan>> plans;
    QSize size = source.size();
    for (const QSize& step : steps) {
        plans.push_back(PlanStretch(size, step));
        size = step;
    }
    const RowSourceFactory cascade = [&source, &plans] {
        RowSource rows = [&source](int y) { return source.constScanLine(y); };
        bool fromSource = true;
        for (const auto& plan : plans) {
            rows = stretchedRows(plan, std::move(rows), fromSource);
            fromSource = false;
        }
        return rows;
    };
    // Every step is strictly larger than the target, so the last one is always stretched.
    stretchFromRowsInto(dest, steps.last(), cascade, threads);
}

namespace {

// Whether BMP_SmoothResize takes its chain of exact halvings from `source` to `target`.
bool halvesExactly(QSize source, QSize target)
{
    const qsizetype levels = smoothResizeSteps(source, target).size();
    return levels > 0 && source.width() % (1 << levels) == 0 && source.height() % (1 << levels) == 0;
}

}  // namespace

std::vector<Bitmap> SmoothResizedTo(const Bitmap& source, const std::vector<QSize>& sizes, PixelThreads threads,
                                    Bitmap* step)
{
    std::vector<Bitmap> out;
    out.reserve(sizes.size());
    // The reductions that pass through the first halving step by the general stretch: the
    // step's picture is what their chains of rows would make on the way, and each goes on
    // from it with the steps it has left, which are the same sizes (the halving of a size
    // taken twice is its quarter).
    std::vector<bool> shared(sizes.size(), false);
    int sharing = 0;
    QSize first;
    for (size_t k = 0; k < sizes.size(); ++k) {
        const QSize size = sizes[k];
        if (size.isEmpty() || source.isEmpty())
            continue;
        const QList<QSize> steps = smoothResizeSteps(source.size(), size);
        if (steps.isEmpty() || halvesExactly(source.size(), size))
            continue;
        shared[k] = true;
        first = steps.front();
        ++sharing;
    }
    Bitmap half;
    if (sharing > 1) {
        // The stretch writes every pixel of the step, so lent memory need not be cleared.
        if (step && step->size() == first && step->image().isDetached())
            half = std::move(*step);
        else
            half = Bitmap::forOverwrite(first.width(), first.height());
        BMP_StretchDraw(half, source, threads);
    }
    for (size_t k = 0; k < sizes.size(); ++k) {
        // Every path of the resize writes all of dest (an empty source fills it), so the
        // copies are not cleared first: 2 MB of stores for each opened photograph.
        Bitmap dest = Bitmap::forOverwrite(std::max(0, sizes[k].width()), std::max(0, sizes[k].height()));
        BMP_SmoothResize(dest, shared[k] && !half.isEmpty() ? half : source, threads);
        out.push_back(std::move(dest));
    }
    if (step && !half.isEmpty())
        *step = std::move(half);
    return out;
}

}  // namespace kv::pixels
