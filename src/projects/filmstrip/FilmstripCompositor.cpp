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
        Bitmap copy = item.picture;
        if (!item.caption.lower.isEmpty()) {
            CaptionSettings caption;
            caption.lower = item.caption.lower;
            caption.textSize = item.caption.textSize;
            caption.colorScheme = item.caption.colorScheme;
            AddCaptionsToImage(copy, caption, CaptionScale{});
        }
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
