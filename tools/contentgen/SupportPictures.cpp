// Support pictures of the program-data folder and the slideshow folder: buttons of
// generated pages and flip books, the family-tree buttons, the binding overlays of flip
// books, the transparent hot-spot picture and the line thumbnail.
#include "Gen.h"

#include <QLinearGradient>

#include <cmath>

namespace gen {

namespace {

// A 1 x 1 transparent GIF: header, a two-colour table, a graphic control extension
// marking colour 0 transparent, and one LZW-coded pixel of colour 0.
QByteArray blankGif()
{
    static const unsigned char bytes[] = {
        'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
        0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // The length is passed because the data contains zero bytes, where a plain C string would end.
    // QByteArray makes its own copy.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Glyph and text are placed in fractions of the body's height, so they keep their proportions at
// other sizes. For 240 x 90 the body is 232 x 78, the ends are rounded by 39 and the glyph is
// about 50 wide. The text stops 0.2 of the height before the right end.
QImage labelledPill(int w, int h, QColor base, Glyph glyph, const QString& text)
{
    QImage image = transparent(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF body(4, 4, w - 8, h - 12);
    drawGlossyBody(p, body, base, body.height() / 2);
    const double g = body.height() * 0.64;
    drawGlyph(p, glyph, QRectF(body.x() + body.height() * 0.3, body.center().y() - g / 2, g, g),
              Qt::white);
    drawFittedText(p,
                   QRectF(body.x() + body.height() * 0.85, body.y(),
                          body.width() - body.height() * 1.05, body.height()),
                   text, Qt::white);
    return image;
}

// The radius is a fraction of the body's height: 0.5 gives a disc, while a small one gives a
// square with rounded corners. At size 96 the body is 88 x 86 and the glyph about 55.
QImage roundIcon(int size, QColor base, Glyph glyph, double radiusFraction = 0.5)
{
    QImage image = transparent(size, size);
    QPainter p(&image);
    const QRectF body(4, 3, size - 8, size - 10);
    drawGlossyBody(p, body, base, body.height() * radiusFraction);
    const double g = body.height() * 0.64;
    drawGlyph(p, glyph, QRectF(body.center().x() - g / 2, body.center().y() - g / 2, g, g),
              Qt::white);
    return image;
}

QImage closePopupButton()
{
    const int s = 64;
    // Saved as JPEG, which has no transparency, so the background must be opaque.
    QImage image = opaque(s, s, QColor(45, 45, 48));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 230, 230), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(6, 6, s - 12, s - 12));
    drawGlyph(p, Glyph::Close, QRectF(14, 14, s - 28, s - 28), Qt::white);
    return image;
}

QImage eventsButton()
{
    const int w = 280, h = 64;
    QImage image = opaque(w, h, QColor(92, 64, 40));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(132, 96, 62));
    g.setColorAt(1, QColor(80, 54, 32));
    // Covers the whole picture, so the frame, book and text have to be drawn after it.
    p.fillRect(image.rect(), g);
    p.setPen(QPen(QColor(220, 196, 150), 2));
    p.drawRect(QRectF(3, 3, w - 6, h - 6));
    drawGlyph(p, Glyph::Book, QRectF(12, 12, h - 24, h - 24), QColor(245, 232, 205));
    // Starts at x 60, clear of the book, which ends at 52, and stops 8 pixels before the right
    // side.
    drawFittedText(p, QRectF(h - 4, 0, w - h - 4, h), "Events in History", QColor(245, 232, 205));
    return image;
}

QImage lineThumbnail()
{
    const int w = 120, h = 90;
    QImage image = opaque(w, h, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, h - 16), QPointF(w - 16, 16));
    return image;
}

// The page overlays share this size, and their shadows and coil spacing are fractions of it. The
// hole radius, wire width and loop offsets are in pixels and would not follow a change here.
constexpr int kPageW = 600;
constexpr int kPageH = 800;

// The shadow of a bound page: strongest at the spine (the right edge here), fading over
// `reach` of the width; a faint darkening along the outer edge.
QImage bindingShadow(double reach, int strength, int crease)
{
    QImage image = transparent(kPageW, kPageH);
    QPainter p(&image);
    // Covers only the last part of the width: a reach of 0.22 runs from x 468 to 600.
    QLinearGradient g(kPageW * (1 - reach), 0, kPageW, 0);
    // A Qt gradient is linear between its stops, so eleven of them trace the power curve. With
    // strength 200 the alpha is 43 halfway and 200 at the spine. Strength is used as an alpha and
    // must stay within 0 to 255.
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        g.setColorAt(t, QColor(0, 0, 0, int(strength * std::pow(t, 2.2))));
    }
    p.fillRect(QRectF(kPageW * (1 - reach), 0, kPageW * reach, kPageH), g);
    QLinearGradient edge(0, 0, kPageW * 0.025, 0);
    edge.setColorAt(0, QColor(0, 0, 0, 40));
    edge.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, kPageW * 0.025, kPageH), edge);
    // A crease of zero means no fold line; otherwise its value is the alpha of a two-pixel strip
    // on the spine.
    if (crease > 0)
        p.fillRect(QRectF(kPageW - 2, 0, 2, kPageH), QColor(0, 0, 0, crease));
    return image;
}

// Wire coils along the left edge of a page: a punched hole per coil and a loop of wire
// that comes round the edge.
QImage spiralCoils(bool cover)
{
    QImage image = transparent(kPageW, kPageH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the cover gets this soft shade, 24 pixels wide, beside the wire. It is painted first so
    // that the coils lie on top.
    if (cover) {
        QLinearGradient g(0, 0, kPageW * 0.04, 0);
        g.setColorAt(0, QColor(0, 0, 0, 70));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(0, 0, kPageW * 0.04, kPageH), g);
    }
    const double step = kPageH * 0.045;
    const double holeX = kPageW * 0.055;
    // The step is 36 pixels, so the coils sit at y 27, 63 and so on to 783, 22 in all. The upper
    // limit of about 789 keeps the next one, at 819, off the page.
    for (double y = step * 0.75; y < kPageH - step * 0.3; y += step) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20, 230));
        p.drawEllipse(QPointF(holeX, y), 7.5, 7.5);
        // The gradient uses page coordinates, so it is made anew around each coil's y; a single
        // one would light only the coils near it. Pale above and dark below, it makes the wire
        // look round.
        QLinearGradient wire(0, y - 10, 0, y + 10);
        wire.setColorAt(0, QColor(235, 235, 240));
        wire.setColorAt(0.5, QColor(150, 150, 160));
        wire.setColorAt(1, QColor(70, 70, 80));
        QPainterPath loop(QPointF(holeX, y));
        // The loop ends at x -2, outside the picture, so the wire is cut off at the edge and seems
        // to go on behind the page.
        loop.cubicTo(QPointF(holeX - 10, y - 16), QPointF(-8, y - 14), QPointF(-2, y + 2));
        // The hole was drawn with no pen and a dark brush. Both must be changed here, or the wire
        // would be invisible and the open loop filled.
        p.setPen(QPen(QBrush(wire), 5.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(loop);
    }
    return image;
}

}  // namespace

// Queues a job for each picture. The jobs copy the colours and ready-made images they use but hold
// the output by reference, so it must stay alive until they have run.
void makeSupportPictures(Output& out, Jobs& jobs)
{
    // A GIF is stored as finished bytes, so it goes through saveBytes instead of the picture path
    // used for the rest.
    jobs.push_back([=, &out] { out.saveBytes("ProgramData/blank.gif", blankGif()); });
    jobs.push_back([=, &out] { out.saveBytes("Slick/blank.gif", blankGif()); });
    jobs.push_back([=, &out] { out.save("ProgramData/LineTN.jpg", lineThumbnail()); });
    jobs.push_back([=, &out] { out.save("Slick/LineTN.jpg", lineThumbnail()); });
    jobs.push_back([=, &out] { out.save("ProgramData/ClosePopupBtn.jpg", closePopupButton()); });
    jobs.push_back([=, &out] { out.save("ProgramData/EventsInHistoryBtn.jpg", eventsButton()); });

    const QColor family(46, 110, 60);
    jobs.push_back([=, &out] {
        out.save("ProgramData/Back-KFT.png",
                 labelledPill(240, 90, family, Glyph::ArrowLeft, "Back"));
    });
    jobs.push_back([=, &out] {
        out.save("ProgramData/Home-KFT.png", labelledPill(240, 90, family, Glyph::Home, "Home"));
    });
    jobs.push_back([=, &out] {
        // At 128 the body is 118 high, so 0.18 rounds the corners by about 21 pixels and the menu
        // button comes out nearly square, unlike the discs below.
        out.save("ProgramData/Menu-KFT.png", roundIcon(128, family, Glyph::Menu, 0.18));
    });
    jobs.push_back([=, &out] {
        out.save("ProgramData/TreeLink-KFT.png", roundIcon(96, family, Glyph::Tree));
    });
    jobs.push_back([=, &out] {
        out.save("ProgramData/DescendantsLink-KFT.png", roundIcon(96, family, Glyph::Descendants));
    });
    jobs.push_back([=, &out] {
        out.save("ProgramData/GraphicPageLink-KFT.png", roundIcon(96, family, Glyph::Page));
    });
    jobs.push_back([=, &out] {
        out.save("ProgramData/Camera-KFT.png", roundIcon(96, family, Glyph::Camera));
    });

    const QColor book(70, 70, 78);
    jobs.push_back([=, &out] {
        out.save("ProgramData/BookAudioButton.png",
                 labelledPill(260, 80, book, Glyph::Speaker, "Listen"));
    });
    jobs.push_back([=, &out] {
        out.save("ProgramData/BookCloseButton.png",
                 labelledPill(260, 80, book, Glyph::Close, "Close Book"));
    });

    // Drawn once here, before any job runs, and shared by the two jobs. The spine is on the right,
    // which suits a left page; the right page takes a mirrored copy and leaves the shared image
    // unchanged.
    const QImage pageShadow = bindingShadow(0.22, 200, 0);
    jobs.push_back([=, &out] { out.save("ProgramData/LeftPageOverlay.png", pageShadow); });
    jobs.push_back([=, &out] {
        out.save("ProgramData/RightPageOverlay.png", pageShadow.mirrored(true, false));
    });
    // A flatter binding: the shadow covers just 54 pixels and peaks at 120 instead of 200, but a
    // dark fold line marks the spine.
    const QImage flatShadow = bindingShadow(0.09, 120, 150);
    jobs.push_back([=, &out] { out.save("ProgramData/LeftFlatOverlay.png", flatShadow); });
    jobs.push_back([=, &out] {
        out.save("ProgramData/RightFlatOverlay.png", flatShadow.mirrored(true, false));
    });
    jobs.push_back(
        [=, &out] { out.save("ProgramData/FrontSpiralOverlay.png", spiralCoils(true)); });
    // The coils are drawn on the left edge, so here the right page uses the image as it is and the
    // left page the mirrored one, the reverse of the shadows above.
    const QImage coils = spiralCoils(false);
    jobs.push_back([=, &out] { out.save("ProgramData/RightSpiralOverlay.png", coils); });
    jobs.push_back(
        [=, &out] { out.save("ProgramData/LeftSpiralOverlay.png", coils.mirrored(true, false)); });
}

}  // namespace gen
