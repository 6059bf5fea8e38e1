// Media buttons: one round button per kind of media link, each with a simple glyph of
// its own (a video camera for videos, a globe for a web site, ...), and the link tag.
#include "Gen.h"

#include <QRadialGradient>

namespace gen {

namespace {

// Paints the media buttons and the link tag on transparent pictures and queues a job to save each
// as PNG. A button is a glossy body with a white glyph on top, and the pin button adds a label.
// The round ones come from one table, so a new one needs only a row there. The output is held by
// reference and must outlive the jobs.
QImage disc(Glyph glyph, QColor base)
{
    const int s = 128;
    QImage image = transparent(s, s);
    QPainter p(&image);
    const QRectF body(5, 4, s - 10, s - 12);
    drawGlossyBody(p, body, base, body.height() / 2);
    // For the 116-pixel body this is about 74; the box's diagonal, 105, still fits inside the
    // disc.
    const double g = body.height() * 0.64;
    drawGlyph(p, glyph, QRectF(body.center().x() - g / 2, body.center().y() - g / 2, g, g),
              Qt::white);
    return image;
}

QImage pinItButton()
{
    const int w = 220, h = 80;
    QImage image = transparent(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF body(4, 4, w - 8, h - 12);
    const QColor base(176, 30, 58);
    drawGlossyBody(p, body, base, 12);
    const double g = body.height() * 0.7;
    drawGlyph(p, Glyph::Pin, QRectF(body.x() + 10, body.center().y() - g / 2, g, g), Qt::white);
    // The text box starts where the glyph's box ends, at x 61.6, and stops 8 pixels short of the
    // body's right edge.
    drawFittedText(p, QRectF(body.x() + g + 10, body.y(), body.width() - g - 18, body.height()),
                   "Pin It", Qt::white);
    return image;
}

// The picture of a new link tag: a see-through panel with a dashed edge.
QImage linkTag()
{
    const int w = 400, h = 300;
    QImage image = transparent(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(255, 215, 0, 80));
    QPen dash(QColor(200, 120, 0, 230), 6, Qt::DashLine);
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    // The pen is 6 wide and centred on the line, so an inset of 3 puts its outer side exactly on
    // the picture's edge.
    p.drawRect(QRectF(3, 3, w - 6, h - 6));
    drawGlyph(p, Glyph::Link, QRectF(w / 2.0 - 50, h / 2.0 - 50, 100, 100),
              QColor(200, 120, 0, 200));
    return image;
}

}  // namespace

void makeMediaButtons(Output& out, Jobs& jobs)
{
    const struct
    {
        const char* name;
        Glyph glyph;
        QColor base;
    } buttons[] = {
        {"FBBtn.png", Glyph::People, QColor(63, 81, 181)},
        {"YTBtn.png", Glyph::VideoCamera, QColor(198, 40, 40)},
        {"TwitterBtn.png", Glyph::Speech, QColor(2, 136, 209)},
        {"LinkedInBtn.png", Glyph::Briefcase, QColor(0, 121, 107)},
        {"PinterestBtn.png", Glyph::Pin, QColor(173, 20, 87)},
        {"InstagramBtn.png", Glyph::Camera, QColor(123, 31, 162)},
        {"WWWBtn.png", Glyph::Globe, QColor(46, 125, 50)},
        {"EmailBtn.png", Glyph::Envelope, QColor(239, 108, 0)},
        {"MyBtn.png", Glyph::Star, QColor(69, 90, 100)},
    };
    // Capturing by value copies the whole row into the job, so the job doesn't depend on this
    // local table after the function returns. The name stays valid because it points to a string
    // literal.
    for (const auto& b : buttons)
        jobs.push_back(
            [=, &out] { out.save(QString("MediaButtons/") + b.name, disc(b.glyph, b.base)); });
    jobs.push_back([=, &out] { out.save("MediaButtons/PinItBtn.png", pinItButton()); });
    jobs.push_back([=, &out] { out.save("MediaButtons/TagRectImage.png", linkTag()); });
}

}  // namespace gen
