// Flip-book themes: a front cover, a second page, a back cover and a paper for the
// pages between. Mostly neutral tones, because the book editor tints them with the
// user's colour through an overlay blend.
#include "Gen.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace gen {

namespace {

// Every page is this size in pixels. Positions are mostly given as fractions of it, so 0.08 * kW
// is 51.2, but noise scales, insets and pen widths are plain pixels and would not follow a change.
constexpr int kW = 640;
constexpr int kH = 800;

using Shader = std::function<double(double x, double y)>;

// Asks f for one value per pixel, at whole coordinates starting from 0. Nothing is clamped or
// scaled here, so a shader must bring its result to the 0..255 scale itself, which is why the
// callers multiply by 255.
Field shade(const Shader& f)
{
    Field field(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            field.at(x, y) = float(f(x, y));
    return field;
}

// Grain from cells about 9 pixels wide. cellDistances fills in the distances to the nearest and
// second nearest cell point; they are equal on the border between two cells, and that is where the
// crease lies.
double leather(double x, double y, uint32_t seed)
{
    double f1 = 0;
    double f2 = 0;
    cellDistances(x / 9.0, y / 9.0, seed, f1, f2);
    // Limiting the value keeps the square root valid and flattens the cell tops. A difference of 0
    // gives 0.55, 0.1 gives about 0.74, and from one third on it stays at 0.9, before the slow
    // noise is added.
    const double crease = std::clamp((f2 - f1) * 3.0, 0.0, 1.0);
    return 0.55 + 0.35 * std::sqrt(crease) + 0.2 * (fbm(x / 90, y / 90, seed + 1, 4) - 0.5);
}

// A plain weave of squares 3 pixels wide, where the sum of the two cell numbers decides which
// thread lies on top.
double cloth(double x, double y, uint32_t seed)
{
    const double u = x / 3.0;
    const double v = y / 3.0;
    const bool over = (int(std::floor(u)) + int(std::floor(v))) % 2 == 0;
    // The sine rounds the upper thread across its width. At whole pixels the fraction is 0, 1/3 or
    // 2/3, so t is 0, 0.87 and 0.87: one dark pixel, then two light ones.
    const double t =
        over ? std::sin((v - std::floor(v)) * M_PI) : std::sin((u - std::floor(u)) * M_PI);
    return 0.7 + 0.22 * t + 0.12 * (fbm(x / 70, y / 70, seed, 3) - 0.5);
}

// Gives a small offset around zero, not a brightness, so callers add it to a level of their own,
// as in 0.9 + paperTooth. Slow blotches and fine grain use different seeds so that they do not
// line up.
double paperTooth(double x, double y, uint32_t seed)
{
    return 0.08 * (fbm(x / 120, y / 120, seed, 4) - 0.5) +
           0.04 * (valueNoise(x * 0.7, y * 0.7, seed + 9) - 0.5);
}

QImage paper(uint32_t seed, QColor tone, bool ruled = false, bool holes = false)
{
    Field f = shade([seed](double x, double y) { return 255 * (0.9 + paperTooth(x, y, seed)); });
    // The two colours are the dark and light ends of the tint; darker(200) halves the brightness
    // of the tone.
    QImage image = f.toTinted(tone.darker(200), tone);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (ruled) {
        p.setPen(QPen(QColor(140, 170, 205), 1.6));
        // With 800 rows the lines run from 128 in steps of 32, and the limit of 780 makes 768 the
        // last of 21.
        for (double y = 0.16 * kH; y < kH - 20; y += 0.04 * kH)
            p.drawLine(QPointF(0, y), QPointF(kW, y));
        p.setPen(QPen(QColor(214, 110, 110), 2));
        p.drawLine(QPointF(0.14 * kW, 0), QPointF(0.14 * kW, kH));
    }
    if (holes) {
        p.setPen(Qt::NoPen);
        // The holes are centred at 38.4 across with a radius of 11, so they stay left of the
        // margin line at 89.6. The darker disc is smaller and sits 1.5 lower, leaving a lighter
        // rim that is 3.5 wide at the top and 0.5 at the bottom.
        for (double y : {0.18 * kH, 0.5 * kH, 0.82 * kH}) {
            p.setBrush(QColor(70, 70, 70));
            p.drawEllipse(QPointF(0.06 * kW, y), 11, 11);
            p.setBrush(QColor(40, 40, 40));
            p.drawEllipse(QPointF(0.06 * kW, y + 1.5), 9, 9);
        }
    }
    return image;
}

// The second line is half as thick and lies three line widths further in: an inset of 26 and a
// width of 4 put it at 38 with a width of 2.
void borderLines(QPainter& p, double inset, QColor color, double width, bool doubled)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, width));
    p.drawRect(QRectF(inset, inset, kW - 2 * inset, kH - 2 * inset));
    if (doubled) {
        p.setPen(QPen(color, width / 2));
        const double i2 = inset + width * 3;
        p.drawRect(QRectF(i2, i2, kW - 2 * i2, kH - 2 * i2));
    }
}

void stitching(QPainter& p, double inset, QColor color)
{
    QPen pen(color, 2.6, Qt::CustomDashLine, Qt::RoundCap);
    // Dash lengths count in pen widths, so 3 and 2.5 mean 7.8 and 6.5 pixels. The round caps add
    // 1.3 at each end, which makes a stitch look 10.4 long with gaps of 3.9.
    pen.setDashPattern({3, 2.5});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(inset, inset, kW - 2 * inset, kH - 2 * inset), 10, 10);
}

// Painted after the cover's border, on an open painter whose pen and brush it leaves changed. The
// inner line follows 7 pixels inside the edge.
void titlePanel(QPainter& p, QColor fill, QColor edge)
{
    const QRectF r(0.22 * kW, 0.2 * kH, 0.56 * kW, 0.16 * kH);
    p.setPen(QPen(edge, 3));
    p.setBrush(fill);
    p.drawRoundedRect(r, 8, 8);
    p.setPen(QPen(edge, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(7, 7, -7, -7), 5, 5);
}

// Darkens the edges a little, as a bound cover wears.
void vignette(QImage& image, int strength)
{
    QPainter p(&image);
    // The radius is 600, so nothing darkens within 330 pixels of the centre and the middles of the
    // long sides, 320 away, stay clear. The corners, 512 away, get about two thirds of strength:
    // roughly 61 for 90.
    QRadialGradient g(QPointF(kW / 2.0, kH / 2.0), kH * 0.75);
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, strength));
    p.fillRect(image.rect(), g);
}

// Left edge band of a cover where the spine joins it.
void spineBand(QImage& image, QColor color)
{
    QPainter p(&image);
    QLinearGradient g(0, 0, 0.08 * kW, 0);
    // Dark at the outer edge, the plain colour at four fifths of the band, then a light ridge
    // where it meets the cover board.
    g.setColorAt(0, color.darker(150));
    g.setColorAt(0.8, color);
    g.setColorAt(1, color.lighter(130));
    p.fillRect(QRectF(0, 0, 0.08 * kW, kH), g);
}

// The functions below fill this by position, so the order of the members matters: front cover,
// second page, back cover, paper. They are saved as Page1, Page2, Page3 and Paper.
struct Theme
{
    QImage page1, page2, page3, paper;
};

// Both covers use the same seed and so have the same grain; only the title panel sets the front
// apart.
Theme albumClassic()
{
    const auto cover = [](bool front) {
        Field f = shade([](double x, double y) { return 255 * leather(x, y, 401) * 0.5; });
        QImage image = f.toTinted(QColor(20, 22, 30), QColor(150, 150, 165));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        borderLines(p, 26, QColor(205, 190, 140), 4, true);
        if (front)
            titlePanel(p, QColor(40, 42, 52), QColor(205, 190, 140));
        // An image can have only one active painter, and vignette opens its own, so this one must
        // be finished first.
        p.end();
        vignette(image, 90);
        return image;
    };
    QImage inside = paper(402, QColor(238, 234, 222));
    {
        // The braces end the painter before the page is copied into the theme.
        QPainter p(&inside);
        borderLines(p, 30, QColor(150, 140, 120), 1.5, false);
    }
    return {cover(true), inside, cover(false), paper(403, QColor(242, 238, 228))};
}

// Two variants of one design. The grain, end paper and paper take their seeds from one base, so
// the variants differ in pattern as well as in colour.
Theme albumLeather(bool vintage)
{
    const uint32_t seed = vintage ? 420 : 410;
    const QColor dark = vintage ? QColor(45, 28, 16) : QColor(40, 40, 42);
    const QColor light = vintage ? QColor(170, 120, 78) : QColor(168, 168, 168);
    const auto cover = [&](bool front) {
        Field f = shade([seed](double x, double y) {
            double v = leather(x, y, seed);
            return 255 * (v * 0.72);
        });
        QImage image = f.toTinted(dark, light);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        stitching(p, 22, vintage ? QColor(230, 200, 150) : QColor(220, 220, 220));
        if (front) {
            // An embossed plate for the title.
            const QRectF r(0.2 * kW, 0.22 * kH, 0.6 * kW, 0.13 * kH);
            // The faint dark plate is drawn 2 pixels down and right, then a light outline goes on
            // in the true place, and the offset between them makes the plate look raised.
            p.setPen(QPen(QColor(0, 0, 0, 90), 3));
            p.setBrush(QColor(0, 0, 0, 35));
            p.drawRoundedRect(r.translated(2, 2), 10, 10);
            p.setPen(QPen(QColor(255, 255, 255, 60), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, 10, 10);
        }
        if (vintage) {
            // Worn corners and scuffs.
            Rng rng(seed + 5);
            p.setPen(Qt::NoPen);
            // Each mark is very faint, and they build up where they overlap. The generator starts
            // from the same seed on every call, so both covers carry the same marks and a new run
            // repeats them.
            for (int i = 0; i < 160; ++i) {
                p.setBrush(QColor(255, 230, 200, rng.below(20) + 6));
                p.drawEllipse(QPointF(rng.range(0, kW), rng.range(0, kH)), rng.range(2, 14),
                              rng.range(1, 4));
            }
        }
        p.end();
        vignette(image, vintage ? 130 : 80);
        return image;
    };
    // End paper: a quiet diamond pattern.
    Field end = shade([seed](double x, double y) {
        // u falls from 1 to 0 and rises again every 48 pixels along one diagonal, v along the
        // other. Near 0 in either, within about 2 of the middle, the tone drops by 0.06: at x 10,
        // y 14 the sum is 24, u is 0 and a line is drawn.
        const double u = std::abs(std::fmod(x + y, 48.0) - 24) / 24;
        // x - y goes down to -799 and fmod keeps the sign, which would break the pattern. Adding
        // 4800, a hundred whole periods, keeps the value positive without shifting it.
        const double v = std::abs(std::fmod(x - y + 4800, 48.0) - 24) / 24;
        return 255 * (0.78 + 0.06 * (std::min(u, v) < 0.08 ? -1 : 0) + paperTooth(x, y, seed + 2));
    });
    const QColor endTone = vintage ? QColor(228, 214, 188) : QColor(226, 226, 226);
    return {cover(true), end.toTinted(endTone.darker(220), endTone), cover(false),
            paper(seed + 3, vintage ? QColor(240, 230, 210) : QColor(238, 238, 236))};
}

Theme bookPlain()
{
    const auto cover = [](bool front) {
        Field f = shade([](double x, double y) { return 255 * (0.72 + paperTooth(x, y, 431)); });
        QImage image = f.toImage();
        // Comes before the painter below is opened, because spineBand uses a painter of its own on
        // the same image.
        spineBand(image, QColor(165, 165, 165));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        if (front) {
            p.setPen(QPen(QColor(90, 90, 90), 3));
            p.drawLine(QPointF(0.2 * kW, 0.24 * kH), QPointF(0.8 * kW, 0.24 * kH));
            p.drawLine(QPointF(0.2 * kW, 0.38 * kH), QPointF(0.8 * kW, 0.38 * kH));
        }
        p.end();
        // The band is painted on the left for both covers, so the back only needs turning over.
        return front ? image : image.mirrored(true, false);  // the back's spine is on its right
    };
    return {cover(true), paper(432, QColor(244, 244, 242)), cover(false),
            paper(433, QColor(248, 248, 246))};
}

Theme bookCloth()
{
    const auto cover = [](bool front) {
        // The factor darkens the weave as a whole, so the pale label on the front stands out
        // against it.
        Field f = shade([](double x, double y) { return 255 * cloth(x, y, 441) * 0.62; });
        QImage image = f.toTinted(QColor(30, 30, 30), QColor(200, 200, 200));
        spineBand(image, QColor(85, 85, 85));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        if (front) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(235, 232, 222));
            p.drawRect(QRectF(0.26 * kW, 0.2 * kH, 0.52 * kW, 0.2 * kH));
            p.setPen(QPen(QColor(120, 120, 120), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(0.26 * kW + 8, 0.2 * kH + 8, 0.52 * kW - 16, 0.2 * kH - 16));
        }
        p.end();
        vignette(image, 60);
        // Mirroring moves the spine band to the right. The vignette is the same on both sides, so
        // it does not matter that it is applied before.
        return front ? image : image.mirrored(true, false);
    };
    return {cover(true), paper(442, QColor(240, 238, 232)), cover(false),
            paper(443, QColor(244, 242, 236))};
}

// The one theme drawn without noise, so it needs no seeds. The frame is the same distance from
// every side, and the back cover needs no mirroring.
Theme bookFlat()
{
    const auto cover = [](bool front) {
        QImage image = opaque(kW, kH, QColor(150, 150, 150));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(235, 235, 235), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(34, 34, kW - 68, kH - 68));
        if (front) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(235, 235, 235));
            p.drawRect(QRectF(0.3 * kW, 0.3 * kH, 0.4 * kW, 4));
        }
        return image;
    };
    return {cover(true), opaque(kW, kH, QColor(246, 246, 246)), cover(false),
            opaque(kW, kH, QColor(250, 250, 250))};
}

Theme bookFullBleed()
{
    const auto gradient = [](int top, int bottom, double angle) {
        QImage image = opaque(kW, kH, Qt::black);
        QPainter p(&image);
        const QPointF c(kW / 2.0, kH / 2.0);
        // The angle is measured from straight up. At 0 the gradient runs from the top edge to the
        // bottom one; at 0.3 d is about (118, -382), so it starts right of the middle at the top
        // and ends left of it at the bottom.
        const QPointF d(std::sin(angle) * kH / 2, -std::cos(angle) * kH / 2);
        QLinearGradient g(c + d, c - d);
        g.setColorAt(0, QColor(top, top, top));
        g.setColorAt(1, QColor(bottom, bottom, bottom));
        p.fillRect(image.rect(), g);
        return image;
    };
    return {gradient(190, 80, 0.3), gradient(236, 214, 0.0), gradient(80, 170, -0.3),
            gradient(248, 236, 0.0)};
}

Theme bookContemporary()
{
    // The seed alone decides the layout, so the two covers come out different from each other but
    // the same on every run.
    const auto cover = [](uint64_t seed) {
        QImage image = opaque(kW, kH, QColor(205, 205, 205));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        Rng rng(seed);
        for (int i = 0; i < 7; ++i) {
            const int g = 60 + rng.below(150);
            p.setBrush(QColor(g, g, g, 110));
            // Origins may be negative, as far as 128 pixels left of the page, so that shapes run
            // off the edge and are cut by the image. Being half transparent, they mix where they
            // overlap.
            const QRectF r(rng.range(-0.2, 0.8) * kW, rng.range(-0.1, 0.9) * kH,
                           rng.range(0.2, 0.6) * kW, rng.range(0.1, 0.4) * kH);
            // Shapes 0, 3 and 6 are ellipses, the other four rectangles.
            if (i % 3 == 0)
                p.drawEllipse(r);
            else
                p.drawRect(r);
        }
        return image;
    };
    QImage inside = opaque(kW, kH, QColor(244, 244, 244));
    {
        // Puts a grey strip 40 pixels high at 688, near the foot of the page.
        QPainter p(&inside);
        p.fillRect(QRectF(0, 0.86 * kH, kW, 0.05 * kH), QColor(170, 170, 170));
    }
    return {cover(451), inside, cover(452), paper(453, QColor(248, 248, 248))};
}

Theme bookTextured()
{
    const auto textured = [](uint32_t seed, double level) {
        // The height map has to be complete before the second pass, which looks at a neighbour of
        // each pixel.
        Field h = shade([seed](double x, double y) { return 255 * fbm(x / 10, y / 10, seed, 3); });
        Field f(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                f.at(x, y) = float(255 * level + 1.2 * (h.at(x, y) - h.at(std::max(x - 2, 0),
                                                                          std::max(y - 2, 0))));
        return f.toImage();
    };
    return {textured(461, 0.55), textured(462, 0.86), textured(463, 0.55), textured(464, 0.9)};
}

Theme bookGrunge()
{
    const auto grunge = [](uint32_t seed, double level, double contrast) {
        // A mean stain of 0.5 leaves the level unchanged, and contrast sets how far the blotches
        // swing. The covers use 0.34 with 0.5, the inner pages a lighter level with less contrast,
        // so that they stay readable.
        Field f = shade([seed, level, contrast](double x, double y) {
            const double stain = fbm(x / 140, y / 140, seed, 5, 0.6);
            return 255 * (level + contrast * (stain - 0.5) + paperTooth(x, y, seed + 1));
        });
        QImage image = f.toImage();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        Rng rng(seed + 2);
        for (int i = 0; i < 90; ++i) {  // scratches
            const QPointF a(rng.range(0, kW), rng.range(0, kH));
            // Half a turn covers every slant, since a line looks the same from either end.
            const double ang = rng.range(0, M_PI);
            const double len = rng.range(20, 140);
            p.setPen(QPen(QColor(255, 255, 255, rng.below(50) + 10), rng.range(0.5, 1.6)));
            p.drawLine(a, a + QPointF(std::cos(ang) * len, std::sin(ang) * len));
        }
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 140; ++i) {  // splatter
            p.setBrush(QColor(0, 0, 0, rng.below(70) + 20));
            p.drawEllipse(QPointF(rng.range(0, kW), rng.range(0, kH)), rng.range(0.8, 4),
                          rng.range(0.8, 4));
        }
        p.end();
        vignette(image, 120);
        return image;
    };
    return {grunge(471, 0.34, 0.5), grunge(472, 0.78, 0.25), grunge(473, 0.34, 0.5),
            grunge(474, 0.85, 0.2)};
}

// The holes choose a different base seed too, so the two notebooks do not share their fibres.
Theme spiralNotebook(bool holes)
{
    const uint32_t seed = holes ? 490 : 480;
    const auto cover = [&](bool front) {
        // Pressboard: fibres in a mid-grey board.
        Field f = shade([seed](double x, double y) {
            return 255 * (0.56 + 0.1 * (fbm(x / 3, y / 3, seed, 2) - 0.5) +
                          0.08 * (fbm(x / 80, y / 80, seed + 1, 3) - 0.5));
        });
        QImage image = f.toImage();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        if (front) {
            const QRectF label(0.3 * kW, 0.12 * kH, 0.56 * kW, 0.14 * kH);
            p.setPen(QPen(QColor(60, 60, 60), 2));
            p.setBrush(QColor(245, 245, 240));
            p.drawRoundedRect(label, 6, 6);
            p.setPen(QPen(QColor(150, 170, 200), 1.2));
            // Three writing lines divide the label into four equal parts: its height is 112, so
            // they lie 28, 56 and 84 below its top and stop 12 short of each side.
            for (int i = 1; i <= 3; ++i)
                p.drawLine(QPointF(label.left() + 12, label.top() + i * label.height() / 4),
                           QPointF(label.right() - 12, label.top() + i * label.height() / 4));
        }
        if (holes) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(25, 25, 25));
            // A row of small holes for the spiral, from 32 in steps of 36, makes 22 with the last
            // at 788. The paper has its own three larger holes, drawn by paper().
            for (double y = 0.04 * kH; y < kH; y += 0.045 * kH)
                p.drawEllipse(QPointF(0.05 * kW, y), 7, 7);
        }
        return image;
    };
    // The true asks for ruled lines; holes passes straight through, so covers and pages agree.
    QImage inside = paper(seed + 2, QColor(252, 252, 250), true, holes);
    return {cover(true), inside, cover(false), paper(seed + 3, QColor(252, 252, 250), true, holes)};
}

}  // namespace

// Only queues work: one job per theme, each drawing and saving its four images. Nothing is drawn
// until the jobs are run, and Output must still exist then, because the jobs hold a reference to
// it.
void makeBookThemes(Output& out, Jobs& jobs)
{
    const std::pair<const char*, std::function<Theme()>> themes[] = {
        {"Album-Classic", albumClassic},
        {"Album-Leather-Gray", [] { return albumLeather(false); }},
        {"Album-Leather-Vintage", [] { return albumLeather(true); }},
        {"Book-Plain", bookPlain},
        {"Book-Cloth", bookCloth},
        {"Book-Flat", bookFlat},
        {"Book-FullBleed", bookFullBleed},
        {"Book-Contemporary", bookContemporary},
        {"Book-Textured", bookTextured},
        {"Book-Grunge", bookGrunge},
        {"Spiral-Notebook", [] { return spiralNotebook(false); }},
        {"Spiral-Notebook-Holes", [] { return spiralNotebook(true); }},
    };
    for (const auto& [name, make] : themes) {
        const QString base = QString("BookThemes/%1-").arg(name);
        // base and make are captured by copy, since the table of themes is gone once this function
        // returns.
        jobs.push_back([=, &out] {
            // Drawing inside the job lets the themes be made independently, and the four images
            // are released as soon as the job ends.
            const Theme t = make();
            out.save(base + "Page1.jpg", t.page1);
            out.save(base + "Page2.jpg", t.page2);
            out.save(base + "Page3.jpg", t.page3);
            out.save(base + "Paper.jpg", t.paper);
        });
    }
}

}  // namespace gen
