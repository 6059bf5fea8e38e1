#include "projects/filmstrip/FilmstripCompositor.h"

#include "pixels/JpegFiles.h"
#include "base/Numbers.h"
#include "pixels/Primitives.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::render;

namespace kv::projects {

namespace {

bool horizontal(const FilmstripOptions& options)
{
    return options.orientation == FilmstripOrientation::Horizontal;
}

// A picture's breadth and length in the strip: a horizontal strip lays each picture on its
// side, so its height runs across the strip.
QSize acrossAlong(QSize size, const FilmstripOptions& options)
{
    return horizontal(options) ? size.transposed() : size;
}

// The measuring rule: r = breadth / length in single precision, length = Round(w / r).
int measuredLength(QSize acrossAlongSize, int w)
{
    const float r = float(acrossAlongSize.width()) / float(acrossAlongSize.height());
    return NearestInt(float(w) / r);
}

// The drawing rule: Round((length / breadth, single precision) x w). It can differ by one
// from the measuring rule; the cell's rows past the strip's end are then dropped.
int drawnLength(QSize acrossAlongSize, int w)
{
    const float q = float(acrossAlongSize.height()) / float(acrossAlongSize.width());
    return NearestInt(q * float(w));
}

bool usable(QSize size)
{
    return size.width() >= 1 && size.height() >= 1;
}

// A rectangle given along and across the strip, in the finished strip's pixels.
QRect stripRect(bool turned, int along, int across, int alongSize, int acrossSize)
{
    return turned ? QRect(along, across, alongSize, acrossSize) : QRect(across, along, acrossSize, alongSize);
}

// Paints `r` into the strip, clipped to `clip` and the strip.
void fillStripRect(Bitmap& strip, QRect r, const QRect& clip, QRgb colour)
{
    r = r.intersected(clip).intersected(QRect(QPoint(0, 0), strip.size()));
    if (r.isEmpty())
        return;
    const QRgb word = qPremultiply(colour);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(strip.scanLine(y)) + r.left(), r.width(), word);
}

// Copies `picture` into the strip with its top-left corner at (x, y), clipped.
void copyInto(Bitmap& strip, const Bitmap& picture, int x, int y)
{
    const QRect r = QRect(x, y, picture.width(), picture.height()).intersected(QRect(QPoint(0, 0), strip.size()));
    for (int row = r.top(); row <= r.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb*>(strip.scanLine(row)) + r.left(),
                    reinterpret_cast<const QRgb*>(picture.constScanLine(row - y)) + (r.left() - x),
                    size_t(r.width()) * sizeof(QRgb));
}

// A copy of the picture with its caption drawn (lower text, its size and scheme, solid
// background, no banner, no outline), before any turn or scaling.
Bitmap captioned(const FilmstripItem& item)
{
    Bitmap copy = item.picture;
    if (!item.caption.lower.isEmpty()) {
        CaptionSettings caption;
        caption.lower = item.caption.lower;
        caption.textSize = item.caption.textSize;
        caption.colorScheme = item.caption.colorScheme;
        AddCaptionsToImage(copy, caption, CaptionScale{});
    }
    return copy;
}

// A picture's length along the older strip at the picture height `height`: its width at
// that height in proportion (r = width / height, single precision, nearest, halves to even).
int panoLength(QSize upright, int height)
{
    const float r = float(upright.width()) / float(upright.height());
    return std::max(1, NearestInt(r * float(height)));
}

}  // namespace

QSize FilmstripLayout::stripSize(FilmstripOrientation orientation) const
{
    const int along = std::max(0, length - 20);
    return orientation == FilmstripOrientation::Horizontal ? QSize(along, breadth) : QSize(breadth, along);
}

FilmstripLayout LayOutFilmstrip(const std::vector<QSize>& pictures, const FilmstripOptions& options)
{
    FilmstripLayout layout;
    layout.margin = NearestInt(0.02 * options.breadth);
    layout.gap = std::max(0, options.frame) + 10;
    // Narrowing stops where a picture would have no breadth left.
    for (int s = options.breadth; s > 2 * layout.margin; s -= kFilmstripNarrowStep) {
        layout.breadth = s;
        layout.pictureBreadth = s - 2 * layout.margin;
        qint64 length = NearestInt(0.04 * s);
        for (const QSize& size : pictures)
            if (usable(size))
                length += measuredLength(acrossAlong(size, options), layout.pictureBreadth) + 2 * layout.gap;
        length += -layout.gap + NearestInt(0.02 * s);
        layout.length = int(std::min<qint64>(length, std::numeric_limits<int>::max()));
        if (length * s <= kFilmstripPixelCap)
            break;
    }
    return layout;
}

Bitmap ComposeFilmstrip(const std::vector<FilmstripItem>& items, const FilmstripOptions& options)
{
    std::vector<QSize> sizes;
    sizes.reserve(items.size());
    for (const FilmstripItem& item : items)
        sizes.push_back(item.picture.size());
    if (std::none_of(sizes.begin(), sizes.end(), usable))
        return Bitmap();
    const FilmstripLayout layout = LayOutFilmstrip(sizes, options);
    const QSize size = layout.stripSize(options.orientation);
    if (size.isEmpty())
        return Bitmap();
    Bitmap strip(size.width(), size.height(), qPremultiply(options.background));
    // A horizontal strip is drawn in its final orientation: a picture turned clockwise
    // into a vertical strip that is then turned back anticlockwise lands upright, with the
    // strip's rows become columns and its columns kept at the same distance from the
    // strip's top. So each picture is drawn upright, its length across the columns.
    const bool turned = horizontal(options);
    const int f = std::max(0, options.frame);
    const int g = layout.gap;
    const int m = layout.margin;
    const int w = layout.pictureBreadth;
    int offset = 20;
    for (const FilmstripItem& item : items) {
        if (!usable(item.picture.size()))
            continue;
        const Bitmap copy = captioned(item);
        const int h = std::max(1, drawnLength(acrossAlong(copy.size(), options), w));
        Bitmap resized = turned ? Bitmap(h, w) : Bitmap(w, h);
        BMP_SmoothResize(resized, copy, kOneThread);
        // The cell: background of h + g along, then the frame and the picture inside it.
        const int cellLength = h + g;
        const int inside = g / 2;
        // A frame wider than g div 2 is cut at its cell's ends, as a cell drawn on its own
        // and copied into the strip would be.
        const QRect cell = stripRect(turned, offset, 0, cellLength, layout.breadth);
        if (f > 0)
            fillStripRect(strip, stripRect(turned, offset + inside - f, m - f, h + 2 * f, w + 2 * f), cell,
                          options.frameColor);
        if (offset + inside < (turned ? size.width() : size.height())) {
            if (turned)
                copyInto(strip, resized, offset + inside, m);
            else
                copyInto(strip, resized, m, offset + inside);
        }
        offset += cellLength + g;
    }
    return strip;
}

PanoLayout LayOutPanoImage(const std::vector<QSize>& pictures, const PanoOptions& options)
{
    const bool vertical = options.orientation == FilmstripOrientation::Vertical;
    const int p = std::max(0, options.separation);
    PanoLayout layout;
    for (int s = kPanoStartBreadth; s > 0; s -= kPanoNarrowStep) {
        layout.breadth = s;
        layout.margin = NearestInt(0.1 * s);
        layout.pictureBreadth = s - layout.margin;
        layout.placed.clear();
        if (layout.pictureBreadth < 1)
            break;
        qint64 length = p;
        for (const QSize& size : pictures) {
            if (!usable(size))
                continue;
            // Along a vertical strip the picture's height follows its width.
            const int along = panoLength(vertical ? size.transposed() : size, layout.pictureBreadth);
            layout.placed.push_back(vertical ? QSize(layout.pictureBreadth, along) : QSize(along, layout.pictureBreadth));
            length += along + p;
        }
        layout.length = int(std::min<qint64>(length, std::numeric_limits<int>::max()));
        if (length <= kPanoMaxLength)
            break;
    }
    return layout;
}

Bitmap ComposePanoImage(const std::vector<FilmstripItem>& items, const PanoOptions& options)
{
    const bool vertical = options.orientation == FilmstripOrientation::Vertical;
    std::vector<QSize> sizes;
    for (const FilmstripItem& item : items)
        sizes.push_back(item.picture.size());
    if (std::none_of(sizes.begin(), sizes.end(), usable))
        return Bitmap();
    const PanoLayout layout = LayOutPanoImage(sizes, options);
    if (layout.placed.empty())
        return Bitmap();
    const QSize size = vertical ? QSize(layout.breadth, layout.length) : QSize(layout.length, layout.breadth);
    Bitmap strip(size.width(), size.height(), qPremultiply(options.background));
    const QRect whole(QPoint(0, 0), size);
    const int f = options.framed ? std::max(0, options.frame) : 0;
    const int inset = NearestInt(layout.margin / 2.0);
    int along = std::max(0, options.separation);
    size_t k = 0;
    for (const FilmstripItem& item : items) {
        if (!usable(item.picture.size()))
            continue;
        const QSize placed = layout.placed[k++];
        Bitmap resized(placed.width(), placed.height());
        BMP_SmoothResize(resized, captioned(item), kOneThread);
        const QPoint at = vertical ? QPoint(inset, along) : QPoint(along, inset);
        if (options.framed)
            fillStripRect(strip, QRect(at - QPoint(f, f), placed + QSize(2 * f, 2 * f)), whole, options.frameColor);
        copyInto(strip, resized, at.x(), at.y());
        along += (vertical ? placed.height() : placed.width()) + std::max(0, options.separation);
    }
    return strip;
}

bool MakeFilmstripImage(const std::vector<FilmstripItem>& items, const FilmstripOptions& options,
                        const QString& path)
{
    const Bitmap strip = ComposeFilmstrip(items, options);
    if (strip.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QImage image = strip.toImage();
    if (!WritePicture(image, file, suffix == QLatin1String("png") ? "PNG" : "JPG"))
        return false;
    return file.commit();
}

}  // namespace kv::projects
