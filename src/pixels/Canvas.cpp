/*
 * Draws on a bitmap through one QPainter that opens in the constructor and closes in the
 * destructor, and turns whole bitmaps by any angle or by quarter turns. Each drawing call returns
 * early when the painter is inactive, then sets its state between save and restore, so calls don't
 * affect one another and a transform set through painter() carries over to the next shape. Filled
 * and outlined shapes share one helper, and the shorter drawBitmap forms end in the longest. The
 * free-angle rotation draws through a Canvas, while quarter turns copy pixels directly and never
 * open a painter.
 */
#include "pixels/Canvas.h"

#include "platform/ImageClamp.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace kv::platform;

namespace kv::pixels {

Canvas::Canvas(Bitmap& target)
    : mTarget(target)
{
    // The painter is never begun for an empty target, which is what makes isActive() false.
    if (mTarget.isEmpty())
        return;
    // Qt's drawing keeps colours within their alpha, so a bitmap checked once stays fit
    // for drawing until pixel code writes it again.
    if (!mTarget.mDrawable)
        mTarget.mImage = clampedForDrawing(mTarget.mImage);
    // Set on the bitmap, not the canvas, so the next canvas on the same bitmap skips the clamp.
    mTarget.mDrawable = true;
    mPainter.begin(&mTarget.mImage);
    mPainter.setRenderHint(QPainter::Antialiasing, true);
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    mPainter.setRenderHint(QPainter::TextAntialiasing, true);
}

Canvas::~Canvas()
{
    // An empty target leaves the painter inactive, and Qt warns when end() is called on one.
    if (mPainter.isActive())
        mPainter.end();
}

void Canvas::clear(QRgb colour)
{
    if (!isActive())
        return;
    mPainter.save();
    // Source mode overwrites the pixels, so a translucent or fully transparent colour replaces
    // them instead of blending.
    mPainter.setCompositionMode(QPainter::CompositionMode_Source);
    // Without this, a transform set through painter() would move the rectangle off part of the
    // bitmap.
    mPainter.resetTransform();
    mPainter.fillRect(QRect(QPoint(0, 0), mTarget.size()), QColor::fromRgba(colour));
    mPainter.restore();
}

void Canvas::drawBitmap(const Bitmap& source, const QRectF& sourceRect, const QRectF& destRect,
                        double opacity)
{
    if (!isActive() || source.isEmpty())
        return;
    mPainter.save();
    // Replaces the painter's opacity rather than multiplying it; restore() brings the former value
    // back.
    mPainter.setOpacity(opacity);
    mPainter.drawImage(destRect, source.toImage(), sourceRect);
    mPainter.restore();
}

void Canvas::drawBitmap(const Bitmap& source, const QRectF& destRect, double opacity)
{
    drawBitmap(source, QRectF(QPointF(0, 0), QSizeF(source.size())), destRect, opacity);
}

void Canvas::drawBitmap(const Bitmap& source, const QPointF& topLeft, double opacity)
{
    // The destination has the source's own size, so the scale is 1 unless the painter carries a
    // transform.
    drawBitmap(source, QRectF(topLeft, QSizeF(source.size())), opacity);
}

namespace {

// Runs `draw` with the pen, brush and opacity, leaving the painter's state as it was.
template <typename Draw>
void paintShape(QPainter& painter, const QPen& pen, const QBrush& brush, double opacity, Draw draw)
{
    painter.save();
    painter.setOpacity(opacity);
    painter.setPen(pen);
    painter.setBrush(brush);
    draw(painter);
    painter.restore();
}

// Fills whatever `draw` outlines in one colour.
template <typename Draw>
void fillShape(QPainter& painter, QRgb colour, double opacity, Draw draw)
{
    // Without a pen no border is added, so the colour covers just the outline's inside.
    paintShape(painter, Qt::NoPen, QColor::fromRgba(colour), opacity, draw);
}

}  // namespace

void Canvas::fillRect(const QRectF& rect, QRgb colour, double opacity, double cornerRadius)
{
    if (!isActive())
        return;
    fillShape(mPainter, colour, opacity, [&](QPainter& p) {
        // The radius is in pixels; zero or a negative value gives square corners.
        if (cornerRadius > 0)
            p.drawRoundedRect(rect, cornerRadius, cornerRadius);
        else
            p.drawRect(rect);
    });
}

void Canvas::fillEllipse(const QRectF& rect, QRgb colour, double opacity)
{
    if (!isActive())
        return;
    fillShape(mPainter, colour, opacity, [&](QPainter& p) { p.drawEllipse(rect); });
}

void Canvas::fillPolygon(const QPolygonF& polygon, QRgb colour, double opacity)
{
    if (!isActive())
        return;
    // Qt's default odd-even rule applies: where a polygon overlaps itself twice, that part stays
    // unfilled.
    fillShape(mPainter, colour, opacity, [&](QPainter& p) { p.drawPolygon(polygon); });
}

QPen Canvas::pen(QRgb colour, double thickness, Qt::PenStyle dash) const
{
    QPen p(QColor::fromRgba(colour));
    p.setWidthF(thickness);
    p.setStyle(dash);
    // Flat caps end a line exactly at its end points; Qt's default square cap would add half the
    // thickness at each end.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

void Canvas::strokeRect(const QRectF& rect, QRgb colour, double thickness, Qt::PenStyle dash,
                        double opacity)
{
    if (!isActive())
        return;
    // The stroke is centred on the rectangle's edge: a thickness of 4 reaches 2 pixels outside it
    // and 2 inside.
    paintShape(mPainter, pen(colour, thickness, dash), Qt::NoBrush, opacity,
               [&](QPainter& p) { p.drawRect(rect); });
}

void Canvas::strokePolygon(const QPolygonF& polygon, QRgb colour, double thickness,
                           Qt::PenStyle dash, double opacity)
{
    if (!isActive())
        return;
    // drawPolygon joins the last point to the first, so the outline is closed even if the caller
    // doesn't repeat the first point.
    paintShape(mPainter, pen(colour, thickness, dash), Qt::NoBrush, opacity,
               [&](QPainter& p) { p.drawPolygon(polygon); });
}

void Canvas::drawLine(const QPointF& from, const QPointF& to, QRgb colour, double thickness,
                      Qt::PenStyle dash, double opacity)
{
    if (!isActive())
        return;
    mPainter.save();
    mPainter.setOpacity(opacity);
    mPainter.setPen(pen(colour, thickness, dash));
    mPainter.drawLine(from, to);
    mPainter.restore();
}

void Canvas::fillText(const QString& text, const QRectF& rect, const QFont& font, QRgb colour,
                      Qt::Alignment alignment, bool wordWrap, double opacity)
{
    if (!isActive())
        return;
    mPainter.save();
    mPainter.setOpacity(opacity);
    mPainter.setFont(font);
    mPainter.setPen(QColor::fromRgba(colour));
    // textBounds builds the same flags; change both together or measured and drawn text will
    // differ.
    mPainter.drawText(rect, int(alignment) | (wordWrap ? Qt::TextWordWrap : 0), text);
    mPainter.restore();
}

QRectF Canvas::textBounds(const QString& text, const QRectF& rect, const QFont& font,
                          Qt::Alignment alignment, bool wordWrap)
{
    if (!isActive())
        return QRectF();
    mPainter.save();
    mPainter.setFont(font);
    const QRectF bounds =
        mPainter.boundingRect(rect, int(alignment) | (wordWrap ? Qt::TextWordWrap : 0), text);
    mPainter.restore();
    return bounds;
}

Bitmap rotatedBitmap(const Bitmap& source, double degrees)
{
    // An infinite or NaN angle has no usable bounds, so the picture comes back unturned.
    if (source.isEmpty() || !std::isfinite(degrees))
        return source;
    // The rectangle turns about its corner, not its centre, but only the size is used: 100 x 50 at
    // 45 degrees measures about 106.07 each way, giving 107 x 107.
    const QRectF bounds = QTransform().rotate(degrees).mapRect(QRectF(QPointF(0, 0), QSizeF(source.size())));
    // A hair is taken off before rounding up, so that 90 degrees does not gain a pixel
    // from floating-point noise.
    const int w = std::max(1, int(std::ceil(bounds.width() - 1e-6)));
    const int h = std::max(1, int(std::ceil(bounds.height() - 1e-6)));
    Bitmap out(w, h);
    {
        // The inner block destroys the canvas, ending the painter before `out` is returned.
        Canvas canvas(out);
        QPainter& p = canvas.painter();
        // Qt applies the later call to the coordinates first: the source, centred on the origin,
        // is rotated there and then moved to the middle of `out`.
        p.translate(w / 2.0, h / 2.0);
        p.rotate(degrees);
        canvas.drawBitmap(source, QPointF(-source.width() / 2.0, -source.height() / 2.0));
    }
    return out;
}

Bitmap rotatedQuarterTurns(const Bitmap& source, int quarterTurns)
{
    // The remainder keeps its sign in C++, so 4 is added: -1 gives -1, then 3, one turn
    // counter-clockwise.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (source.isEmpty() || turns == 0)
        return source;
    const int w = source.width();
    const int h = source.height();
    // The loops below write every pixel, so nothing needs clearing first.
    Bitmap out = turns == 2 ? Bitmap::forOverwrite(w, h) : Bitmap::forOverwrite(h, w);
    if (out.isEmpty())
        return out;
    // A quarter turn reads the source down its columns. Square tiles keep the rows a tile
    // reads (kTile rows of kTile pixels) in the cache while it is written, instead of
    // touching a new row of the picture for every pixel.
    constexpr int kTile = 64;
    uchar* outBits = out.scanLine(0);
    const qsizetype outStride = out.bytesPerLine();
    const uchar* srcBits = source.constScanLine(0);
    const qsizetype srcStride = source.bytesPerLine();
    for (int ty = 0; ty < out.height(); ty += kTile) {
        const int yEnd = std::min(out.height(), ty + kTile);
        for (int tx = 0; tx < out.width(); tx += kTile) {
            const int xEnd = std::min(out.width(), tx + kTile);
            for (int y = ty; y < yEnd; ++y) {
                uchar* row = outBits + outStride * y;
                for (int x = tx; x < xEnd; ++x) {
                    // The source pixel that lands on (x, y).
                    int sx, sy;
                    // In a 3 x 2 source, pixel (0, 0) lands on (1, 0), the top right: x = 1 gives
                    // sy = 2 - 1 - 1 = 0.
                    if (turns == 1) {  // clockwise: (sx, sy) -> (h - 1 - sy, sx)
                        sx = y;
                        sy = h - 1 - x;
                    } else if (turns == 2) {
                        sx = w - 1 - x;
                        sy = h - 1 - y;
                    } else {  // counter-clockwise: (sx, sy) -> (sy, w - 1 - sx)
                        // In the same 3 x 2 source, (0, 0) lands on (0, 2), the bottom left: y = 2
                        // gives sx = 0.
                        sx = w - 1 - y;
                        sy = x;
                    }
                    // Copying all four bytes as they are avoids the clamping and smoothing that
                    // drawing would bring.
                    std::memcpy(row + 4 * x, srcBits + srcStride * sy + 4 * sx, 4);
                }
            }
        }
    }
    return out;
}

}  // namespace kv::pixels
