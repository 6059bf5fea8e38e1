#pragma once

#include "pixels/Bitmap.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <QString>

namespace kv::pixels {

// Drawing on a bitmap with QPainter: what the renderers ask of a canvas. Colours are
// alpha-red-green-blue words, not premultiplied (a colour chooser's value); opacity is
// 0..1. Drawing is antialiased and scaled drawing is smooth.
//
// Qt's drawing assumes valid premultiplied pixels, so the canvas first clamps every colour
// byte of the target to its alpha, and draws sources clamped the same way. Painting ends
// when the canvas is destroyed; the target must not be used in between.
class Canvas
{
public:
    explicit Canvas(Bitmap& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // False for an empty target: every call then does nothing.
    bool isActive() const { return mPainter.isActive(); }
    // For anything beyond the calls below.
    QPainter& painter() { return mPainter; }

    // Every pixel becomes the colour, replacing what was there.
    void clear(QRgb colour);

    // Draws sourceRect of `source` into destRect with the opacity.
    void drawBitmap(const Bitmap& source, const QRectF& sourceRect, const QRectF& destRect,
                    double opacity = 1.0);
    // Draws the whole of `source` into destRect.
    void drawBitmap(const Bitmap& source, const QRectF& destRect, double opacity = 1.0);
    // Draws `source` unscaled with its top-left corner at `topLeft`.
    void drawBitmap(const Bitmap& source, const QPointF& topLeft, double opacity = 1.0);

    void fillRect(const QRectF& rect, QRgb colour, double opacity = 1.0, double cornerRadius = 0);
    void fillEllipse(const QRectF& rect, QRgb colour, double opacity = 1.0);
    void fillPolygon(const QPolygonF& polygon, QRgb colour, double opacity = 1.0);

    void strokeRect(const QRectF& rect, QRgb colour, double thickness,
                    Qt::PenStyle dash = Qt::SolidLine, double opacity = 1.0);
    void strokePolygon(const QPolygonF& polygon, QRgb colour, double thickness,
                       Qt::PenStyle dash = Qt::SolidLine, double opacity = 1.0);
    void drawLine(const QPointF& from, const QPointF& to, QRgb colour, double thickness,
                  Qt::PenStyle dash = Qt::SolidLine, double opacity = 1.0);

    // Fills the text into the rectangle with the alignment (horizontal and vertical flags),
    // wrapping at word boundaries when asked.
    void fillText(const QString& text, const QRectF& rect, const QFont& font, QRgb colour,
                  Qt::Alignment alignment, bool wordWrap = true, double opacity = 1.0);
    // The rectangle that fillText would cover inside `rect`.
    QRectF textBounds(const QString& text, const QRectF& rect, const QFont& font,
                      Qt::Alignment alignment, bool wordWrap = true);

private:
    QPen pen(QRgb colour, double thickness, Qt::PenStyle dash) const;

    Bitmap& mTarget;
    QPainter mPainter;
};

// `source` rotated by `degrees` (clockwise on screen) about its centre, smoothly, in a new
// bitmap grown to the rotated bounds; the corners outside the picture are transparent.
Bitmap rotatedBitmap(const Bitmap& source, double degrees);

// `source` turned by a multiple of 90 degrees (clockwise for positive turns), pixel for
// pixel, with the stored bytes unchanged.
Bitmap rotatedQuarterTurns(const Bitmap& source, int quarterTurns);

}  // namespace kv::pixels
