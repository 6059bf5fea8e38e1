#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace kv::family {

// What keeps a tree readable: every label inside its box, and the holders and buttons of a
// tree page off the person boxes.

// Below this a tree's text is shrunk no further (pixels of the page picture); a text that
// still does not fit is cut instead, its whole text being in the person's popup.
inline constexpr double kMinTreeTextPixels = 12;

// Whether `text` at `pixelSize` (Arial, page pixels) fits a tree text object of `box` as the
// text box renderer lays it out: wrapped at words inside the box less 4 pixels each side,
// centred.
bool TreeTextFits(const QString& text, QSizeF box, double pixelSize);

struct FittedTreeText
{
    QString text;
    double pixelSize = 0;
};

// The largest size from `pixelSize` down to the legible minimum (or `pixelSize` itself when
// that is smaller) at which `text` fits `box`; when none does, the text at the minimum with
// each line cut to the box's width (ending in an ellipsis) and the lines that find no room
// below left out, the first always kept.
FittedTreeText FitTreeText(const QString& text, QSizeF box, double pixelSize);

// The rectangle of `size` nearest to `preferred` (its top-left corner) inside `area` that
// meets none of `taken` by less than `gap`. When no place holds the full size, the size
// shrinks (keeping its aspect) down to a tenth; an empty rectangle when even that finds no
// place.
QRectF PlaceClearOf(const QRectF& area, QSizeF size, QPointF preferred, const std::vector<QRectF>& taken,
                    double gap);

// The title's place on a tree page: `title` itself when it meets none of `boxes`; else the
// taller of its parts below and above the boxes it meets, when that keeps at least 40% of
// its height; else the nearest clear place of its size inside `page` (the title as it was
// when there is none).
QRectF ClearTitlePlace(const QRectF& title, const std::vector<QRectF>& boxes, const QRectF& page, double gap);

}  // namespace kv::family
