// The button library: labelled buttons in two forms (a lit pill on a clear background as
// PNG, a flat tab as JPEG), round icon buttons, and the eraser's soft brush.
#include "Gen.h"

#include <QLinearGradient>

#include <cmath>

namespace gen {

namespace {

// The name serves both as the text on the button and as part of its file name, so changing it
// renames the output.
struct Label
{
    const char* name;
    Glyph glyph;
};

constexpr Label kLabels[] = {
    {"Home", Glyph::Home},      {"Back", Glyph::ArrowLeft},    {"Next", Glyph::ArrowRight},
    {"Top", Glyph::ArrowUp},    {"Contact", Glyph::Envelope},  {"About", Glyph::Info},
    {"Gallery", Glyph::Camera}, {"Menu", Glyph::Menu},         {"Play", Glyph::Play},
    {"Music", Glyph::Music},    {"Video", Glyph::VideoCamera}, {"Family", Glyph::Tree},
};

QImage pillButton(const Label& label, QColor base)
{
    const int w = 360, h = 112;
    QImage image = transparent(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF body(6, 6, w - 12, h - 18);
    // The body is 348 by 94, and a corner radius of half its height, 47, turns the ends into half
    // circles.
    drawGlossyBody(p, body, base, body.height() / 2);
    // Glyph and text are placed in fractions of the body's height, so they scale with it: here the
    // glyph is about 60 pixels square.
    const double g = body.height() * 0.64;
    drawGlyph(p, label.glyph,
              QRectF(body.x() + body.height() * 0.34, body.center().y() - g / 2, g, g), Qt::white);
    drawFittedText(p,
                   QRectF(body.x() + body.height() * 0.9, body.y(),
                          body.width() - body.height() * 1.1, body.height()),
                   label.name, Qt::white);
    return image;
}

QImage tabButton(const Label& label, QColor base)
{
    const int w = 360, h = 100;
    // This one is saved as JPEG, which has no transparency, so it starts from a filled background
    // where the pill starts from a clear one.
    QImage image = opaque(w, h, base);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(1, base.darker(125));
    p.fillRect(image.rect(), g);
    // A bevelled edge: light above and left, dark below and right.
    p.setPen(QPen(base.lighter(160), 4));
    // The pen is 4 wide and the line runs 2 inside the edge, so it covers exactly the outer 4
    // pixels.
    p.drawLine(QPointF(2, h - 2), QPointF(2, 2));
    p.drawLine(QPointF(2, 2), QPointF(w - 2, 2));
    // Painted after the light sides, so the dark colour wins at the two corners where they meet.
    p.setPen(QPen(base.darker(170), 4));
    p.drawLine(QPointF(w - 2, 2), QPointF(w - 2, h - 2));
    p.drawLine(QPointF(w - 2, h - 2), QPointF(2, h - 2));
    // The glyph is 56 pixels square from x 30 to 86, and the text has the space from 95 to 340.
    const double gs = h * 0.56;
    drawGlyph(p, label.glyph, QRectF(h * 0.3, (h - gs) / 2, gs, gs), QColor(250, 250, 245));
    drawFittedText(p, QRectF(h * 0.95, 0, w - h * 1.15, h), label.name, QColor(250, 250, 245));
    return image;
}

QImage roundButton(Glyph glyph, QColor base)
{
    const int s = 128;
    QImage image = transparent(s, s);
    QPainter p(&image);
    // 116 by 114, so the radius of 57 gives very nearly a circle.
    const QRectF body(6, 5, s - 12, s - 14);
    drawGlossyBody(p, body, base, body.height() / 2);
    const double g = body.height() * 0.6;
    drawGlyph(p, glyph, QRectF(body.center().x() - g / 2, body.center().y() - g / 2, g, g),
              Qt::white);
    return image;
}

// The eraser's brush: its red channel is the strength left, 0 in the middle (erased
// completely) rising smoothly to 255 at the rim (untouched).
QImage softBrush()
{
    const int s = 128;
    Field f(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // The half pixel measures from pixel centres, which keeps the brush symmetrical. The
            // distance is 1 at the middle of each side and about 1.4 in the corners.
            const double r = std::hypot(x + 0.5 - s / 2.0, y + 0.5 - s / 2.0) / (s / 2.0);
            // Everything within a quarter of the radius, 16 pixels, is 0, and everything beyond
            // 0.97 is 1. The limit also catches the corners, so the edge of the square never shows
            // in a stroke.
            const double t = std::clamp((r - 0.25) / 0.72, 0.0, 1.0);
            // The curve is level at both ends, so no ring is seen where it meets the flat parts: t
            // of 0.25 gives about 40 and 0.5 gives 127.5.
            f.at(x, y) = float(255 * t * t * (3 - 2 * t));
        }
    return f.toImage();
}

}  // namespace

// Queues one job per picture, and the jobs draw later. They refer to out, which must outlive them;
// the rest they copy.
void makeButtons(Output& out, Jobs& jobs)
{
    const QColor pill(38, 110, 190);
    const QColor tab(60, 72, 86);
    // Two files per label, the pill as PNG and the tab as JPEG. The loop variable is a reference,
    // but the capture copies the Label itself.
    for (const Label& label : kLabels) {
        jobs.push_back([=, &out] {
            out.save(QString("Buttons/Button-%1.png").arg(label.name), pillButton(label, pill));
        });
        jobs.push_back([=, &out] {
            out.save(QString("Buttons/Button-%1.jpg").arg(label.name), tabButton(label, tab));
        });
    }
    // This table is local and gone before the jobs run, so each job keeps a copy of its entry. The
    // name pointers stay good because they point to string literals.
    const struct
    {
        const char* name;
        Glyph glyph;
    } round[] = {
        {"Left", Glyph::ArrowLeft}, {"Right", Glyph::ArrowRight}, {"Up", Glyph::ArrowUp},
        {"Down", Glyph::ArrowDown}, {"Home", Glyph::Home},        {"Close", Glyph::Close},
        {"Play", Glyph::Play},      {"Pause", Glyph::Pause},      {"Info", Glyph::Info},
        {"Music", Glyph::Music},    {"Star", Glyph::Star},        {"Email", Glyph::Envelope},
    };
    for (const auto& r : round)
        jobs.push_back([=, &out] {
            out.save(QString("Buttons/Round-%1.png").arg(r.name),
                     roundButton(r.glyph, QColor(0, 128, 128)));
        });
    jobs.push_back([=, &out] { out.save("Buttons/SoftBrush.jpg", softBrush()); });
}

}  // namespace gen
