/*
 * Gives pictures a raised look by turning grey pictures into transparency and flattening the
 * result on black to darken or on white to lighten. Both bevels save the picture's own
 * transparency as a mask first, because the shading steps flatten the picture to opaque, and put
 * that mask back last. The rectangular bevel draws its own bands, while the oval one stretches
 * factory pictures to the picture's size. The work is done on copies, so the caller's picture is
 * not touched.
 */
#include "effects/Bevels.h"

#include "pixels/Blends.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

using namespace kv::pixels;

namespace kv::effects {

namespace {

// `top` drawn over an opaque `colour` background of its size.
Bitmap overOpaque(const Bitmap& top, QRgb colour)
{
    Bitmap result(top.width(), top.height(), colour);
    Canvas canvas(result);
    canvas.drawBitmap(top, QPointF(0, 0));
    return result;
}

}  // namespace

int BevelBandWidth(QSize size, double percent)
{
    if (size.isEmpty())
        return 0;
    const int d = std::min(size.width(), size.height());
    // Halves round to the even number in the default rounding mode: 2.5 percent of 300 is 7.5 and
    // gives 8, but 2.5 percent of 100 is 2.5 and gives 2. For a side of 10 the 0.25 rounds to 0,
    // and the lower limit makes it 1.
    return std::max(1, int(std::nearbyint(percent * d / 100.0)));
}

double BevelPercent(BevelSize size)
{
    switch (size) {
    case BevelSize::Small: return 2.5;
    case BevelSize::Medium: return 5;
    case BevelSize::Large: return 9;
    }
    return 0;
}

QString BevelSizeWord(BevelSize size)
{
    switch (size) {
    case BevelSize::Small: return QStringLiteral("Small");
    case BevelSize::Medium: return QStringLiteral("Medium");
    case BevelSize::Large: return QStringLiteral("Large");
    }
    return QString();
}

void DrawBevelEdges(Bitmap& bitmap, double percent)
{
    if (bitmap.isEmpty())
        return;
    const double W = bitmap.width();
    const double H = bitmap.height();
    const double b = BevelBandWidth(bitmap.size(), percent);
    // Black in the middle becomes white once RectangularBevel inverts the picture, so the masks
    // leave the middle of the picture unchanged.
    bitmap.fill(0xFF000000);
    Canvas canvas(bitmap);
    // Each band is a trapezoid mitred at the corners. For 200 x 100 at 5 percent b is 5, and the
    // left one runs through (0,0), (5,5), (5,95) and (0,100).
    canvas.fillPolygon(QPolygonF({{0, 0}, {b, b}, {b, H - b}, {0, H}, {0, 0}}), 0xFFA8A8A8);
    canvas.fillPolygon(QPolygonF({{0, 0}, {b, b}, {W - b, b}, {W, 0}, {0, 0}}), 0xFF5A5A5A);
    canvas.fillPolygon(QPolygonF({{W, 0}, {W - b, b}, {W - b, H - b}, {W, H}, {W, 0}}),
                       0xFF1A1A1A);
    canvas.fillPolygon(QPolygonF({{0, H}, {b, H - b}, {W - b, H - b}, {W, H}, {0, H}}),
                       0xFF3A3A3A);
}

Bitmap RectangularBevel(const Bitmap& picture, double percent)
{
    if (picture.isEmpty())
        return picture;
    const int w = picture.width();
    const int h = picture.height();
    Bitmap undo(w, h);
    MakeEraserUndoMask(undo, picture);

    // The inverted bands: white inside, 87 left, 165 top, 229 right, 197 bottom.
    Bitmap edges(w, h);
    DrawBevelEdges(edges, percent);
    Img_Invert(edges);

    // Darken by the bands, then lighten by the bands mirrored, so the left side ends
    // darkest and the right side lightest.
    Bitmap p = picture;
    MakePngFromMask(p, edges);
    // Flattening on black is what darkens: on the left band an opaque value of 200 keeps 87/255 of
    // itself, about 68, and on the right 229/255, about 180.
    p = overOpaque(p, 0xFF000000);
    Bitmap light(w, h, 0xFFFFFFFF);
    MakePngFromMask(light, edges);
    FlipBitmapHorizontal(light);
    MakePngFromMask(p, light);
    // The mirrored bands now fade toward white: the left 68 keeps 229/255 and ends near 87, while
    // the right 180 keeps only 87/255 and ends near 229.
    p = overOpaque(p, 0xFFFFFFFF);

    // This has to follow both flattenings, which would fill any transparency restored earlier.
    MakePngFromMask(p, undo);
    return p;
}

OvalInnerPlace OvalBevelInnerPlace(QSize picture)
{
    OvalInnerPlace place;
    if (picture.isEmpty())
        return place;
    const int w = picture.width();
    const int h = picture.height();
    if (w > h) {
        const float r = float(w) / float(h);
        // For 800 x 400 the ratio is 2, so the height shrinks by 2/40 to 380 and dy is 10, which
        // leaves an area of 800 x 380. Beyond a ratio of 40 the shrunken height turns negative, so
        // the size is held at 1 or more.
        place.dy = int(std::nearbyint((h - (1.0f - r / 40.0f) * h) / 2.0f));
        place.size = QSize(w, std::max(1, h - 2 * place.dy));
    } else {
        // A square picture comes here too: 800 x 800 gives dx 10 and an area of 780 x 800.
        const float r = float(h) / float(w);
        place.dx = int(std::nearbyint((w - (1.0f - r / 40.0f) * w) / 2.0f));
        place.size = QSize(std::max(1, w - 2 * place.dx), h);
    }
    return place;
}

Bitmap OvalBevel(const Bitmap& picture, const OvalBevelPictures& factory)
{
    if (picture.isEmpty() || factory.gradient.isEmpty() || factory.circle.isEmpty() ||
        factory.inner.isEmpty() || factory.diagonal.isEmpty())
        return picture;
    const int w = picture.width();
    const int h = picture.height();
    const QRectF full(0, 0, w, h);
    // The target is passed by value and returned, so a bitmap can be drawn on and assigned back to
    // itself.
    const auto drawn = [&](Bitmap target, const Bitmap& source, const QRectF& into) {
        Canvas canvas(target);
        canvas.drawBitmap(source, into);
        return target;
    };
    Bitmap undo(w, h);
    MakeEraserUndoMask(undo, picture);

    const OvalInnerPlace place = OvalBevelInnerPlace(picture.size());
    Bitmap shading = drawn(Bitmap(w, h, 0xFFFFFFFF), factory.gradient, full);
    Bitmap inner = drawn(Bitmap(w, h), factory.inner, QRectF(QPointF(0, 0), QSizeF(place.size)));
    // The mask was drawn at the top left in its reduced size; shifting that whole layer by the
    // offset over white centres it and leaves white margins.
    inner = drawn(Bitmap(w, h, 0xFFFFFFFF), inner, QRectF(QPointF(place.dx, place.dy), QSizeF(w, h)));
    Img_Invert(inner);

    // The shading outside the inner area fades the picture toward its edge.
    Bitmap black(w, h, 0xFF000000);
    // Black covers the shading where the inverted inner mask is light. Inverting the shading
    // afterwards makes those places white, so the picture stays whole there.
    MakePngFromMask(black, inner);
    shading = drawn(shading, black, full);
    Img_Invert(shading);
    Bitmap p = picture;
    MakePngFromMask(p, shading);

    Bitmap face = p;
    // Inverting a second time brings the inner mask back, so the face keeps the parts that the
    // first use left to the shading.
    Img_Invert(inner);
    MakePngFromMask(face, inner);

    // The light across the bevel under the faded picture, then the face multiplied in.
    p = drawn(drawn(Bitmap(w, h), factory.diagonal, full), p, full);
    // The faded parts of the face must become white, because multiplying by white changes nothing;
    // only the remaining parts darken the picture.
    face = drawn(Bitmap(w, h, 0xFFFFFFFF), face, full);
    Img_Multiply(p, face, 0.6);
    p = drawn(Bitmap(w, h, 0xFFFFFFFF), p, full);

    Bitmap oval = drawn(Bitmap(w, h), factory.circle, full);
    // After the inversion the dark parts of the circle picture are the ones where the picture
    // stays visible.
    Img_Invert(oval);
    MakePngFromMask(p, oval);
    MakePngFromMask(p, undo);
    return p;
}

}  // namespace kv::effects
