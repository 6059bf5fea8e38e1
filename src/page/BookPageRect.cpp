/*
 * Turns the frame fractions that a book page stores as text into rectangles for a given page size;
 * both rectangle functions parse through fractionsOf and return nothing if one of the four is
 * unusable.
 */
#include "page/BookPageRect.h"

#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/Page.h"

#include <cmath>

using namespace kv::base;

namespace kv::page {

std::optional<double> BookFraction(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    try {
        const double v = StrToFloatEitherSeparator(t);
        // Infinity and NaN count as no number, so neither can reach the rectangle arithmetic.
        if (!std::isfinite(v))
            return std::nullopt;
        return v;
    } catch (const kv::platform::ConversionError&) {
        return std::nullopt;
    }
}

namespace {

struct Fractions
{
    double x1, y1, x2, y2;
};

std::optional<Fractions> fractionsOf(const TBookPageRec& page)
{
    const auto x1 = BookFraction(page.ImageX1Str);
    const auto y1 = BookFraction(page.ImageY1Str);
    const auto x2 = BookFraction(page.ImageX2Str);
    const auto y2 = BookFraction(page.ImageY2Str);
    if (!x1 || !y1 || !x2 || !y2)
        return std::nullopt;
    return Fractions{*x1, *y1, *x2, *y2};
}

}  // namespace

std::optional<BookPagePixelRect> ComputeBookPagePixelRect(const TBookPageRec& page, int width,
                                                          int height)
{
    // Tested before the fractions are parsed, so a page without a picture gives zeros even if its
    // fractions are blank.
    if (page.BKimageFileSpec.isEmpty())
        return BookPagePixelRect{};
    const std::optional<Fractions> f = fractionsOf(page);
    if (!f)
        return std::nullopt;
    // Each edge is rounded by itself: 0.25 and 0.75 of 10 become 2 and 8, a width of 6.
    return BookPagePixelRect{NearestInt(f->x1 * width), NearestInt(f->y1 * height),
                             NearestInt(f->x2 * width), NearestInt(f->y2 * height)};
}

std::optional<QRectF> BookFrameInArea(const TBookPageRec& page, QSizeF area)
{
    const std::optional<Fractions> f = fractionsOf(page);
    if (!f)
        return std::nullopt;
    const double w = area.width();
    const double h = area.height();
    // Here the position stays unrounded and the size is rounded once: the same fractions give left
    // 2.5 and width 5.
    return QRectF(f->x1 * w, f->y1 * h, NearestInt(f->x2 * w - f->x1 * w),
                  NearestInt(f->y2 * h - f->y1 * h));
}

}  // namespace kv::page
