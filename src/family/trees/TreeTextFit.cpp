/*
 * Fits labels into tree boxes and finds free places for other things on a tree page. Text is
 * measured on a tiny off-screen canvas; the fitting tries the wanted size, then the least size,
 * then searches between them, and cuts the text only when even the least size fails. Placing works
 * on plain rectangles: ClearTitlePlace first tries to keep part of the title where it is and hands
 * over to PlaceClearOf when that leaves too little. No state outlives a call.
 */
#include "family/trees/TreeTextFit.h"

#include "pixels/Bitmap.h"
#include "pixels/Canvas.h"
#include "pixels/TextFaces.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace kv::pixels;

namespace kv::family {

namespace {

// Measures as the text box renderer draws: Arial at a fractional size through the point size
// at the picture's resolution.
class TextMeasure
{
public:
    TextMeasure() : mBitmap(1, 1), mCanvas(mBitmap) {}

    QFont font(double pixelSize)
    {
        QFont f = TextFace(QStringLiteral("Arial"));
        // Pixel sizes are whole numbers in QFont, so the point size set afterwards replaces this
        // one and carries the fraction: 12 pixels at 96 dpi are 9 points.
        f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
        const double dpi = mCanvas.isActive() ? mCanvas.painter().device()->logicalDpiY() : 96.0;
        f.setPointSizeF(std::max(0.1, pixelSize * 72.0 / dpi));
        return f;
    }
    bool fits(const QString& text, QSizeF box, double pixelSize)
    {
        // The text area leaves 4 pixels free at each side, so a box 108 wide offers 100; half a
        // pixel of excess is tolerated in both directions.
        const QRectF area(4, 0, std::max(1.0, box.width() - 8), std::max(1.0, box.height()));
        const QRectF b = mCanvas.textBounds(text, area, font(pixelSize), Qt::AlignHCenter | Qt::AlignVCenter);
        return b.width() <= area.width() + 0.5 && b.height() <= area.height() + 0.5;
    }

private:
    // The canvas is built on the bitmap, so the bitmap must be declared first: members are
    // constructed in this order and destroyed in reverse.
    Bitmap mBitmap;
    Canvas mCanvas;
};

}  // namespace

bool TreeTextFits(const QString& text, QSizeF box, double pixelSize)
{
    TextMeasure measure;
    return measure.fits(text, box, pixelSize);
}

FittedTreeText FitTreeText(const QString& text, QSizeF box, double pixelSize)
{
    const double least = std::min(pixelSize, kMinTreeTextPixels);
    // A box too small for one line of the least size (a template's slot can be) keeps the
    // text as it is: cut to nothing it would lose the name that links the person's pages.
    if (text.isEmpty() || !(pixelSize > 0) || box.width() <= 8 + least || box.height() < least)
        return {text, pixelSize};
    TextMeasure measure;
    if (measure.fits(text, box, pixelSize))
        return {text, pixelSize};
    if (measure.fits(text, box, least)) {
        double lo = least;  // fits
        double hi = pixelSize;  // does not
        // Each halving keeps a fitting size in lo and a failing one in hi. From 12 and 20 the gap
        // goes 8, 4, 2, 1, 0.5, 0.25 and the search stops; returning lo guarantees a size that was
        // measured to fit.
        while (hi - lo > 0.25) {
            const double mid = (lo + hi) / 2;
            (measure.fits(text, box, mid) ? lo : hi) = mid;
        }
        return {text, lo};
    }
    const QFontMetricsF metrics(measure.font(least));
    const double width = std::max(1.0, box.width() - 8);
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString cut = metrics.elidedText(line, Qt::ElideRight, width);
        // When only the ellipsis is left, the line's first character is shown instead; an empty
        // line stays empty.
        lines << (cut.size() > 1 ? cut : line.left(1));
    }
    while (lines.size() > 1 && !measure.fits(lines.join(QLatin1Char('\n')), box, least))
        lines.removeLast();
    return {lines.join(QLatin1Char('\n')), least};
}

QRectF PlaceClearOf(const QRectF& area, QSizeF size, QPointF preferred, const std::vector<QRectF>& taken,
                    double gap)
{
    // Growing the taken rectangles by the gap reduces the distance rule to a plain overlap test.
    // Empty ones are skipped, since growing would turn them into obstacles.
    std::vector<QRectF> grown;
    grown.reserve(taken.size());
    for (const QRectF& r : taken)
        if (!r.isEmpty())
            grown.push_back(r.adjusted(-gap, -gap, gap, gap));
    auto clear = [&](const QRectF& r) {
        return std::none_of(grown.begin(), grown.end(), [&](const QRectF& t) { return t.intersects(r); });
    };
    // Every place at one size is tried before the next smaller size, so a large place far away
    // wins over a small one nearby. The tiny tolerance keeps rounding from dropping the last step,
    // a tenth.
    for (double scale = 1.0; scale >= 0.1 - 1e-9; scale -= 0.1) {
        const double w = size.width() * scale;
        const double h = size.height() * scale;
        if (w > area.width() || h > area.height())
            continue;
        // Where a free place can start: the preferred corner, the area's edges, beside each
        // taken rectangle, and a grid between.
        std::vector<double> xs = {preferred.x(), area.left(), area.right() - w};
        std::vector<double> ys = {preferred.y(), area.top(), area.bottom() - h};
        for (const QRectF& t : grown) {
            xs.insert(xs.end(), {t.right(), t.left() - w});
            ys.insert(ys.end(), {t.bottom(), t.top() - h});
        }
        // With ten taken rectangles an axis has at most 3 + 20 + 25 = 48 starts, so up to 2304
        // candidates per size.
        for (int i = 0; i <= 24; ++i) {
            xs.push_back(area.left() + (area.width() - w) * i / 24);
            ys.push_back(area.top() + (area.height() - h) * i / 24);
        }
        auto inside = [&](std::vector<double>& v, double lo, double hi) {
            v.erase(std::remove_if(v.begin(), v.end(), [&](double p) { return p < lo - 1e-9 || p > hi + 1e-9; }),
                    v.end());
            // Sorting must come first, because std::unique removes only neighbouring duplicates.
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        };
        inside(xs, area.left(), area.right() - w);
        inside(ys, area.top(), area.bottom() - h);
        struct Candidate
        {
            double distance;
            QRectF rect;
        };
        std::vector<Candidate> candidates;
        candidates.reserve(xs.size() * ys.size());
        for (double x : xs)
            for (double y : ys)
                candidates.push_back({std::hypot(x - preferred.x(), y - preferred.y()), QRectF(x, y, w, h)});
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
        for (const Candidate& c : candidates)
            if (clear(c.rect))
                return c.rect;
    }
    return {};
}

QRectF ClearTitlePlace(const QRectF& title, const std::vector<QRectF>& boxes, const QRectF& page, double gap)
{
    auto meets = [&](const QRectF& r) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& b) {
            const QRectF i = b.adjusted(-gap, -gap, gap, gap).intersected(r);
            return i.width() > 0 && i.height() > 0;
        });
    };
    if (!meets(title))
        return title;
    // These edges move past each box in the way. For a title from 0 to 100, a box from 70 to 200
    // and a gap of 10, lowest becomes 210 and highest 60: the part below has negative height, the
    // part above keeps 60 of 100 and is taken.
    double lowest = title.top();
    double highest = title.bottom();
    for (const QRectF& b : boxes) {
        if (!b.intersects(title.adjusted(-gap, -gap, gap, gap)))
            continue;
        lowest = std::max(lowest, b.bottom() + gap);
        highest = std::min(highest, b.top() - gap);
    }
    const QRectF below(QPointF(title.left(), lowest), title.bottomRight());
    const QRectF above(title.topLeft(), QPointF(title.right(), highest));
    const QRectF& part = below.height() >= above.height() ? below : above;
    if (part.height() >= 0.4 * title.height() && !meets(part))
        return part;
    const QRectF clear = PlaceClearOf(page, title.size(), title.topLeft(), boxes, gap);
    return clear.isEmpty() ? title : clear;
}

}  // namespace kv::family
