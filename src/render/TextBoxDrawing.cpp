/*
 * Draws a text box as a picture, building it up in stages: stepped copies of the text for depth,
 * the face over them, an optional texture with its mask, and an optional outline behind
 * everything. DrawTextPicture runs the stages, and their order matters because each one works on
 * what the earlier ones left. GlyphLayer lays the text out once and stamps shifted, coloured
 * copies of it, so many copies cost one layout. The other functions supply the font, the depth
 * step, the fitted texture and the outline offsets.
 */
#include "render/TextBoxDrawing.h"

#include "page/CollageGraphic.h"
#include "pixels/JpegFiles.h"
#include "render/Paste.h"
#include "pixels/Blends.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"
#include "pixels/TextFaces.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

using namespace kv::pixels;
using namespace kv::page;

namespace kv::render {

// Pixel steps "x,y" with y pointing down, going clockwise on screen from the lower right.
// Direction3DStep looks them up by an angle number that starts at 1.
const std::array<const char*, 16> kDirections3D = {
    "2,1", "2,2", "1,2", "0,2", "-1,2", "-2,2", "-2,1", "-2,0",
    "-2,-1", "-2,-2", "-1,-2", "0,-2", "1,-2", "2,-2", "2,-1", "2,0",
};

QPoint ParseDirectionPair(const QString& text)
{
    // Text without a comma gives the table's first step. A part that is not a number reads as 0,
    // as toInt does.
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {2, 1};
    return {text.left(comma).trimmed().toInt(), text.mid(comma + 1, 8).trimmed().toInt()};
}

QPoint Direction3DStep(int obj3DAngle)
{
    // Angle 5 reads entry 4, "-1,2", giving the step (-1, 2); numbers outside 1..16 take the first
    // entry's step.
    if (obj3DAngle < 1 || obj3DAngle > 16)
        return {2, 1};
    return ParseDirectionPair(QString::fromLatin1(kDirections3D[size_t(obj3DAngle - 1)]));
}

bool ClipTextureToTextSize(Bitmap& dest, const Bitmap& texture)
{
    if (dest.isEmpty() || texture.isEmpty())
        return false;
    const int dw = dest.width(), dh = dest.height();
    const int tw = texture.width(), th = texture.height();
    // A texture is only ever enlarged, keeping its proportions; a larger one is cropped from its
    // top-left corner. For a 200 x 100 target, a 100 x 80 texture grows to 200 x 160 and its top
    // 100 rows are used, while a 300 x 50 one grows to 600 x 100 and its left 200 columns are
    // used.
    Bitmap fitted = texture;
    if (tw < dw)
        fitted = stretchedBitmap(texture, QSize(dw, SideLength(double(dw) * th / tw)));
    else if (th < dh)
        fitted = stretchedBitmap(texture, QSize(SideLength(double(dh) * tw / th), dh));
    Canvas canvas(dest);
    // The same rectangle serves as source and target, so the texture is drawn unscaled.
    const QRectF part(0, 0, std::min(dw, fitted.width()), std::min(dh, fitted.height()));
    canvas.drawBitmap(fitted, part, part);
    return true;
}

QFont TextBoxFont(const TCollageGraphic& graphic, double pixelSize)
{
    QFont font = TextFace(graphic.textStyle.fontFamily);
    font.setBold(graphic.textStyle.bold);
    font.setItalic(graphic.textStyle.italic);
    font.setUnderline(graphic.textStyle.underline);
    // Point sizes are relative to the target's resolution; the caller converts.
    font.setPixelSize(std::max(1, RoundHalfEven(pixelSize)));
    return font;
}

std::array<QPointF, 8> OutlineOffsets(double f)
{
    // The four diagonals must stay first: DrawTextPicture takes only the first four when
    // fullOutline is off.
    return {{{f, -f}, {-f, f}, {-f, -f}, {f, f}, {f, 0}, {-f, 0}, {0, -f}, {0, f}}};
}

namespace {

// The text laid out once in opaque white: its glyphs' coverage in the alpha.
class GlyphLayer
{
public:
    GlyphLayer(const TCollageGraphic& graphic, const TextPictureRules& rules, bool centred)
        : mGraphic(graphic), mRules(rules), mCentred(centred)
    {
        mCoverage = Bitmap(rules.size.width(), rules.size.height());
        drawText(mCoverage, QPointF(0, 0), 0xFFFFFFFF);
        // Whole-pixel stamps copy just this rectangle instead of the full picture.
        mInk = InkBounds(mCoverage);
    }

    // The text in `colour` at `offset` over what `target` holds.
    void stamp(Bitmap& target, QPointF offset, QRgb colour)
    {
        const double ox = offset.x(), oy = offset.y();
        // Only whole-pixel shifts can reuse the stored glyphs. An outline width of 2 stamps them,
        // while 1.5 lays the text out again for each copy.
        if (ox != std::floor(ox) || oy != std::floor(oy)) {
            drawText(target, offset, colour);  // a fraction of a pixel: lay it out there
            return;
        }
        if (mInk.isEmpty())
            return;
        // tint has to run before mInkCache is read, because it empties that cache when the colour
        // changes.
        Bitmap& tinted = tint(colour);
        Bitmap ink = mInkCache;
        if (ink.isEmpty()) {
            ink = Bitmap(tinted.image().copy(mInk));
            mInkCache = ink;
        }
        BlendBitmapOnto(target, ink, mInk.x() + int(ox), mInk.y() + int(oy));
    }

private:
    Bitmap& tint(QRgb colour)
    {
        // Only the last colour is kept, which suits runs of stamps in one colour. The empty test
        // covers the first call, where a colour of 0 would match the starting value.
        if (mTintColour != colour || mTinted.isEmpty()) {
            mTinted = TintedCoverage(mCoverage, colour);
            mTintColour = colour;
            mInkCache = Bitmap();
        }
        return mTinted;
    }

    void drawText(Bitmap& target, QPointF offset, QRgb colour)
    {
        Canvas canvas(target);
        if (!canvas.isActive())
            return;
        const double px = std::max(0.5, mRules.scale * double(mGraphic.textStyle.fontSize));
        QFont font = TextBoxFont(mGraphic, px);
        // Fractional sizes: through the point size at the target's resolution.
        const double dpi = canvas.painter().device()->logicalDpiY();
        // At 96 dots per inch, 20 pixels become 15 points; setting the point size overrides the
        // rounded pixel size and keeps the fraction.
        font.setPointSizeF(std::max(0.1, px * 72.0 / dpi));
        const Qt::Alignment horizontal = mGraphic.textStyle.justify == 0 ? Qt::AlignHCenter : Qt::AlignLeft;
        const Qt::Alignment vertical = mCentred ? Qt::AlignVCenter : Qt::AlignTop;
        const double W = mRules.size.width(), H = mRules.size.height();
        // Leaves 4 pixels free at the left and right. Both corners move by the offset, so the
        // rectangle keeps its size and only its place changes.
        const QRectF rect(QPointF(4 + offset.x(), offset.y()), QPointF(W - 4 + offset.x(), H + offset.y()));
        canvas.fillText(mGraphic.text, rect, font, colour, horizontal | vertical);
    }

    // Both are references, so the graphic and the rules must outlive the layer.
    const TCollageGraphic& mGraphic;
    const TextPictureRules& mRules;
    bool mCentred;
    Bitmap mCoverage;
    QRect mInk;
    Bitmap mTinted;
    QRgb mTintColour = 0;
    Bitmap mInkCache;
};

}  // namespace

Bitmap DrawTextPicture(const TCollageGraphic& g, const TextPictureRules& rules)
{
    const int W = std::max(1, rules.size.width());
    const int H = std::max(1, rules.size.height());
    // The layers refer to this copy, whose size is at least 1 x 1, rather than to the caller's
    // rules.
    TextPictureRules r = rules;
    r.size = QSize(W, H);
    Bitmap picture(W, H);
    GlyphLayer top(g, r, false);
    const QPoint step = r.step;
    const bool textured = !r.texture.isEmpty();

    Bitmap mask;
    if (textured) {
        // White marks the text on opaque black: step 0 is the face, and the later steps follow the
        // depth copies.
        mask = Bitmap(W, H, 0xFF000000);
        for (int k = 0; k <= r.maskLastStep; ++k)
            top.stamp(mask, QPointF(k * step.x(), k * step.y()), 0xFFFFFFFF);
        // Stamping white again hardens soft edges: with maskLastStep 0, an edge pixel of coverage
        // 128 goes from 128 to 192.
        if (r.maskExtraFace)
            top.stamp(mask, QPointF(0, 0), 0xFFFFFFFF);
    }

    // Half the depth, scaled, is the number of copies: depth 10 at scale 1 gives 5, and depth 5
    // gives 2, as 2.5 rounds to even.
    const int n = RoundHalfEven(double(g.threeD.depth) / 2.0 * r.scale);
    if (n > 0) {
        for (int k = 1; k <= n; ++k)
            top.stamp(picture, QPointF(k * step.x(), k * step.y()), g.threeD.color);
        const char* gradient = g.threeD.gradient == 2   ? "GradientStrong.jpg"
                               : g.threeD.gradient == 1 ? "GradientRegular.jpg"
                                                      : nullptr;
        if (gradient && !r.masksDir.isEmpty()) {
            QString dir = r.masksDir;
            if (!dir.endsWith(QLatin1Char('/')))
                dir += QLatin1Char('/');
            const Bitmap shade = ReadPictureFile(dir + QLatin1String(gradient));
            // A gradient picture that comes back empty leaves the depth in its flat colour.
            if (!shade.isEmpty()) {
                Bitmap fitted(W, H);
                BMP_SmoothResize(fitted, shade, r.threads);
                // The shading is multiplied in before the face is drawn, so it darkens the depth
                // copies and not the face.
                Img_Multiply(picture, fitted, 1.0, r.threads);
            }
        }
    }

    if (r.centreFace) {
        // The vertical alignment is fixed when a layer is laid out, so a centred face needs a
        // layer of its own.
        GlyphLayer centred(g, r, true);
        centred.stamp(picture, QPointF(0, 0), g.textStyle.color);
    } else {
        top.stamp(picture, QPointF(0, 0), g.textStyle.color);
    }

    if (textured) {
        Bitmap fittedTexture(W, H);
        ClipTextureToTextSize(fittedTexture, r.texture);
        // By now the picture holds both depth and face, so the overlay reaches both.
        Img_Overlay(picture, fittedTexture, 1.0, r.threads);
        MakePngFromMask(picture, mask, r.threads);
    }

    if (r.outlineWidth > 0) {
        Bitmap outlined(W, H);
        const auto offsets = OutlineOffsets(r.outlineWidth);
        const int count = r.fullOutline ? 8 : 4;
        for (int k = 0; k < count; ++k)
            top.stamp(outlined, offsets[size_t(k)], g.textStyle.outlineColor);
        // The outline goes on a separate bitmap first, so that the finished text lies over it.
        // This paste leaves out the picture's last column and row.
        PasteBitmapAt(outlined, 0, 0, picture, 1.0f);
        picture = outlined;
    }
    return picture;
}

}  // namespace kv::render
