#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace kv::page {

struct TBookPageRec;

// Where a flip-book page's picture lies on the page, in pixels, for a page drawn at
// W x H. The book editor's preview and the Action Page build both place pictures by it,
// so the editor and the web book agree to the pixel.
struct BookPagePixelRect
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
    bool operator==(const BookPagePixelRect&) const = default;
};

// A frame fraction of a book page ("0.05", "0,5"): read with either decimal separator,
// since page files written under another locale carry the other one. Nothing when the
// text is no number.
std::optional<double> BookFraction(const QString& text);

// The picture rectangle of `page` drawn at width x height: each fraction times the side,
// to the nearest integer (halves to even). All zeros when the page has no picture;
// nothing when a fraction is no number.
std::optional<BookPagePixelRect> ComputeBookPagePixelRect(const TBookPageRec& page, int width,
                                                          int height);

// The page's picture frame inside a page area of `area`: left X1 x W, top Y1 x H, width
// and height the rounded differences. Nothing when a fraction is no number.
std::optional<QRectF> BookFrameInArea(const TBookPageRec& page, QSizeF area);

}  // namespace kv::page
