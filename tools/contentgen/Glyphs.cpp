// Icon shapes for buttons, drawn from plain geometry on a 100 x 100 design grid.
#include "Gen.h"

#include <QLinearGradient>

#include <cmath>

namespace gen {

namespace {

QPainterPath rect(double x, double y, double w, double h, double r = 0)
{
    QPainterPath p;
    if (r > 0)
        p.addRoundedRect(QRectF(x, y, w, h), r, r);
    else
        p.addRect(QRectF(x, y, w, h));
    return p;
}

QPainterPath circle(double cx, double cy, double r)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

// Joins the points in the given order with straight edges; the last one is connected back to the
// first.
QPainterPath poly(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            p.moveTo(pt);
        else
            p.lineTo(pt);
        first = false;
    }
    p.closeSubpath();
    return p;
}

// Turns a centre line into the outline of a band, because drawGlyph fills paths without a pen.
// Half the width falls on each side: a circle of radius 34 stroked at 6 covers radii 31 to 37.
QPainterPath stroked(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// The round caps add half the width beyond both end points, so a line must start that much inside
// the place it should reach.
QPainterPath line(double x1, double y1, double x2, double y2, double width)
{
    QPainterPath p(QPointF(x1, y1));
    p.lineTo(x2, y2);
    return stroked(p, width);
}

// Symmetric about y = 50, with the tip at x = 16. The other three arrows are turned copies, so a
// change here alters all four.
QPainterPath arrowLeft()
{
    return poly({{16, 50}, {50, 18}, {50, 37}, {84, 37}, {84, 63}, {50, 63}, {50, 82}});
}

// Turns about the grid centre: the last call applies first, moving (50, 50) to the origin before
// the rotation. Positive angles run clockwise on screen, so 90 degrees takes the arrow tip from
// (16, 50) to (50, 16), pointing up.
QPainterPath rotated(const QPainterPath& p, double degrees)
{
    QTransform t;
    t.translate(50, 50);
    t.rotate(degrees);
    t.translate(-50, -50);
    return t.map(p);
}

// Builds the area to be filled as a single path on the design grid. Holes are made with
// subtracted, so the order matters: a part united after a cut covers it again. Curves and strokes
// must be outlines by the time they are returned.
QPainterPath glyphPath(Glyph g)
{
    switch (g) {
    case Glyph::ArrowLeft:
        return arrowLeft();
    case Glyph::ArrowRight:
        return rotated(arrowLeft(), 180);
    case Glyph::ArrowUp:
        return rotated(arrowLeft(), 90);
    case Glyph::ArrowDown:
        return rotated(arrowLeft(), -90);
    case Glyph::Home: {
        QPainterPath p =
            poly({{50, 12}, {90, 48}, {80, 48}, {80, 86}, {20, 86}, {20, 48}, {10, 48}});
        // The door ends at y = 86, level with the bottom of the walls.
        return p.subtracted(rect(42, 60, 16, 26, 2));
    }
    case Glyph::Close:
        // A true union is needed: under the default odd-even rule, two overlapping subpaths would
        // leave a hole where the bars cross.
        return line(28, 28, 72, 72, 14).united(line(72, 28, 28, 72, 14));
    case Glyph::Play:
        return poly({{34, 20}, {80, 50}, {34, 80}});
    case Glyph::Pause:
        return rect(28, 22, 16, 56, 3).united(rect(56, 22, 16, 56, 3));
    case Glyph::Info:
        return circle(50, 25, 8).united(rect(42, 40, 16, 42, 4));
    case Glyph::Music: {
        QTransform t;
        // The ellipse is built around the origin so that it tilts about its own centre before it
        // is moved into place.
        t.translate(38, 72);
        t.rotate(-20);
        QPainterPath head;
        head.addEllipse(QPointF(0, 0), 14, 10);
        QPainterPath p = t.map(head);
        p = p.united(rect(46, 18, 6, 56));
        p = p.united(poly({{46, 18}, {52, 16}, {76, 30}, {74, 42}, {52, 30}}));
        return p;
    }
    case Glyph::People: {
        QPainterPath back = circle(66, 34, 10);
        QPainterPath backBody;
        backBody.addRoundedRect(QRectF(50, 48, 36, 40), 16, 16);
        QPainterPath front = circle(40, 36, 13);
        QPainterPath frontBody;
        frontBody.addRoundedRect(QRectF(16, 54, 48, 40), 20, 20);
        QPainterPath p = back.united(backBody);
        // Cuts a margin of 4 units around the front figure out of the back one: the head is 13 in
        // radius and the cut 17. This has to come before the front is united, or it would cut the
        // front away too.
        p = p.subtracted(circle(40, 36, 17)).subtracted(rect(12, 50, 56, 46, 22));
        // The bodies reach down to y = 88 and 94; clipping at 86 gives both the same flat base.
        return p.united(front).united(frontBody).intersected(rect(0, 0, 100, 86));
    }
    case Glyph::VideoCamera:
        return rect(12, 30, 54, 40, 8).united(poly({{62, 50}, {88, 32}, {88, 68}}));
    case Glyph::Speech: {
        // The top of the tail lies inside the bubble, whose lower edge is at y = 68, so the two
        // merge without a seam.
        QPainterPath p = rect(12, 18, 76, 50, 14).united(poly({{28, 62}, {22, 86}, {48, 64}}));
        return p.subtracted(circle(32, 43, 5))
            .subtracted(circle(50, 43, 5))
            .subtracted(circle(68, 43, 5));
    }
    case Glyph::Briefcase: {
        QPainterPath p = rect(12, 34, 76, 48, 7);
        // The handle is a whole rounded ring; its lower part disappears into the body, which
        // begins at y = 34.
        p = p.united(stroked(rect(37, 22, 26, 18, 5), 6));
        // The groove is cut first and the clasp added afterwards, so that the clasp bridges the
        // groove.
        return p.subtracted(rect(12, 52, 76, 4)).united(rect(44, 48, 12, 12, 2));
    }
    case Glyph::Pin: {
        QPainterPath p = circle(50, 30, 18);
        p = p.united(poly({{38, 44}, {62, 44}, {58, 60}, {42, 60}}));
        return p.united(poly({{47, 60}, {53, 60}, {50, 90}}));
    }
    case Glyph::Camera: {
        QPainterPath p = rect(12, 32, 76, 50, 9).united(rect(34, 22, 26, 14, 4));
        // Removing radius 17 and putting back radius 10 leaves a clear ring 7 units wide around
        // the lens.
        p = p.subtracted(circle(50, 57, 17)).united(circle(50, 57, 10));
        return p.subtracted(circle(76, 42, 4));
    }
    case Glyph::Globe: {
        QPainterPath p = stroked(circle(50, 50, 34), 6);
        QPainterPath meridian;
        meridian.addEllipse(QPointF(50, 50), 15, 34);
        p = p.united(stroked(meridian, 5)).united(line(16, 50, 84, 50, 5));
        QPainterPath inside = circle(50, 50, 34);
        // At y = 34 the circle spans x = 20 to 80, so the line from 18 to 82 overshoots and is
        // clipped. The same holds at y = 66.
        p = p.united(line(18, 34, 82, 34, 4).intersected(inside));
        return p.united(line(18, 66, 82, 66, 4).intersected(inside));
    }
    case Glyph::Envelope: {
        QPainterPath p = rect(12, 26, 76, 50, 5);
        QPainterPath flap(QPointF(12, 28));
        flap.lineTo(50, 56);
        flap.lineTo(88, 28);
        // The flap is a groove 6 units wide, cut through the body as a V.
        return p.subtracted(stroked(flap, 6));
    }
    case Glyph::Link: {
        QPainterPath a = stroked(rect(14, 38, 44, 24, 12), 8);
        QPainterPath b = stroked(rect(42, 38, 44, 24, 12), 8);
        // The links overlap between x = 42 and 58 while level, and are tilted together once
        // joined.
        return rotated(a.united(b), -35);
    }
    case Glyph::Star:
        return starPath(QRectF(10, 12, 80, 80), 5, 0.45);
    case Glyph::Tree: {
        QPainterPath p = circle(50, 34, 22).united(circle(32, 50, 17)).united(circle(68, 50, 17));
        return p.united(rect(45, 56, 10, 32, 2)).united(rect(30, 84, 40, 6, 3));
    }
    case Glyph::Descendants: {
        QPainterPath p = circle(50, 20, 11);
        p = p.united(line(50, 30, 50, 50, 5)).united(line(20, 50, 80, 50, 5));
        // Each drop ends at y = 68, exactly where the circle of radius 10 around y = 78 begins.
        for (double x : {20.0, 50.0, 80.0})
            p = p.united(line(x, 50, x, 68, 5)).united(circle(x, 78, 10));
        return p;
    }
    case Glyph::Page: {
        QPainterPath p = poly({{22, 10}, {62, 10}, {80, 28}, {80, 90}, {22, 90}});
        // The outline already slopes across this corner; taking away the triangle below the slope
        // leaves a square notch of 18 units.
        p = p.subtracted(poly({{62, 10}, {62, 28}, {80, 28}}));
        for (double y : {42.0, 54.0, 66.0, 78.0})
            p = p.subtracted(rect(32, y, 38, 5, 2));
        return p;
    }
    case Glyph::Speaker: {
        QPainterPath p =
            rect(14, 38, 16, 24, 2).united(poly({{28, 38}, {52, 18}, {52, 82}, {28, 62}}));
        QPainterPath wave1;
        // Without arcMoveTo, arcTo would first draw a line from the origin to the start of the
        // arc. Angles count anticlockwise from the right, so -50 with a sweep of 100 is symmetric
        // about the horizontal.
        wave1.arcMoveTo(QRectF(44, 34, 24, 32), -50);
        wave1.arcTo(QRectF(44, 34, 24, 32), -50, 100);
        QPainterPath wave2;
        wave2.arcMoveTo(QRectF(40, 20, 44, 60), -50);
        wave2.arcTo(QRectF(40, 20, 44, 60), -50, 100);
        return p.united(stroked(wave1, 6)).united(stroked(wave2, 6));
    }
    case Glyph::Menu:
        return rect(16, 22, 68, 11, 5)
            .united(rect(16, 44, 68, 11, 5))
            .united(rect(16, 66, 68, 11, 5));
    case Glyph::Book: {
        QPainterPath left = poly({{10, 24}, {46, 20}, {48, 84}, {10, 80}});
        QPainterPath right = poly({{54, 20}, {90, 24}, {90, 80}, {52, 84}});
        return left.united(right);
    }
    }
    // Reached only by a value without a case above; drawGlyph then paints nothing.
    return {};
}

}  // namespace

// Stretches the grid to the box, so a box that is not square distorts the shape. The pen is
// switched off because an outline would thicken the glyph and narrow its holes. Painter state is
// restored for the caller.
void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, QColor color)
{
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width() / 100.0, box.height() / 100.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(t.map(glyphPath(glyph)));
    painter.restore();
}

// Paints from back to front: shadow, body, then gloss. The shadow and half the border fall outside
// the box, so the caller has to leave room around it.
void drawGlossyBody(QPainter& painter, const QRectF& box, QColor base, double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Soft shadow below.
    for (int i = 3; i >= 1; --i) {
        // Three faint layers add up to the darkest tone where they overlap. The largest, at i = 3,
        // is moved down 3.6 and grown by 1.2, so it reaches 4.8 below the box.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 22));
        painter.drawRoundedRect(box.translated(0, i * 1.2).adjusted(-i * 0.4, 0, i * 0.4, i * 0.4),
                                radius, radius);
    }
    QLinearGradient body(box.topLeft(), box.bottomLeft());
    body.setColorAt(0, base.lighter(135));
    body.setColorAt(0.5, base);
    body.setColorAt(1, base.darker(135));
    painter.setBrush(body);
    // The border scales with the button but never gets thinner than 1: a height of 120 gives 2.
    painter.setPen(QPen(base.darker(165), std::max(1.0, box.height() / 60)));
    painter.drawRoundedRect(box, radius, radius);
    // A gloss over the upper half.
    const QRectF gloss = QRectF(box.x() + box.height() * 0.12, box.y() + box.height() * 0.06,
                                box.width() - box.height() * 0.24, box.height() * 0.44);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 120));
    shine.setColorAt(1, QColor(255, 255, 255, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    // Limits the corner to half the gloss height. A pill 100 high has radius 50, so 42.5 is cut to
    // 22 and the gloss is a pill as well.
    const double gr = std::min(radius * 0.85, gloss.height() / 2);
    painter.drawRoundedRect(gloss, gr, gr);
    painter.restore();
}

}  // namespace gen
