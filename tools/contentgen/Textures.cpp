// Textures: grey pictures centred on mid-grey, which the overlay blend lays over a colour
// fill (mid-grey leaves the colour as it is; lighter and darker parts shade it).
#include "Gen.h"

#include <QPainter>

#include <cmath>
#include <functional>

namespace gen {

namespace {

// Builds each picture from seeded noise and queues one job per file. shade() turns a formula of
// the pixel position into a Field, and most formulas add zero-centred terms to a base grey. Some
// makers then work on the finished field: strokes() and the concrete pockets go through a QImage
// and back, and the relief textures compare a height field with its own neighbours. makeTextures()
// only fills the job list, so nothing is drawn until the caller runs it. Seeds and noise scales
// are fixed in the formulas, so changing one changes the shipped picture.
constexpr int kSize = 1024;

using Shader = std::function<double(double x, double y)>;

// Calls f once for each pixel with whole-number coordinates, row by row, and stores the result as
// it comes, without limiting it to 0 to 255 here.
Field shade(const Shader& f)
{
    Field field(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            field.at(x, y) = float(f(x, y));
    return field;
}

double grain(double x, double y, uint32_t seed, double amount)
{
    // Taking away 0.5 centres noise of 0 to 1 on zero, so an amount of 10 moves a pixel by at most
    // 5 either way and leaves the average grey alone.
    return (valueNoise(x * 0.9, y * 0.9, seed) - 0.5) * amount;
}

// Short light and dark strokes drawn over a field, for fibres and chalk.
void strokes(Field& field, uint32_t seed, int count, double minLen, double maxLen, double angle,
             double angleJitter, double width, int lightAlpha, int darkAlpha)
{
    QImage layer = field.toImage();
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    // All strokes draw from this one generator in a fixed order, so adding, removing or moving a
    // draw in the loop changes every stroke after it.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Starting points reach 40 pixels outside the picture so that strokes also enter across
        // the borders, which would otherwise look thinner.
        const double x = rng.range(-40, kSize + 40);
        const double y = rng.range(-40, kSize + 40);
        const double len = rng.range(minLen, maxLen);
        // The angle and its jitter are in degrees, and y grows downwards, so a negative angle
        // rises to the right.
        const double a = (angle + rng.range(-angleJitter, angleJitter)) * M_PI / 180.0;
        const bool light = rng.uniform() < 0.5;
        QColor c = light ? QColor(255, 255, 255, lightAlpha) : QColor(0, 0, 0, darkAlpha);
        // The width varies by 40 percent either way: a width of 3.0 gives pens from 1.8 to 4.2.
        p.setPen(QPen(c, width * rng.range(0.6, 1.4), Qt::SolidLine, Qt::RoundCap));
        QPainterPath path(QPointF(x, y));
        const double bend = rng.range(-0.15, 0.15) * len;
        // The control point is the middle of the stroke pushed sideways by bend. A quadratic curve
        // goes only half way to its control point, so a stroke of 100 with a bend of 15 bows out
        // by 7.5.
        path.quadTo(QPointF(x + std::cos(a) * len / 2 - std::sin(a) * bend,
                            y + std::sin(a) * len / 2 + std::cos(a) * bend),
                    QPointF(x + std::cos(a) * len, y + std::sin(a) * len));
        p.drawPath(path);
    }
    // Painting has to be finished before the image is read back into the field.
    p.end();
    field = Field::fromImage(layer);
}

Field paper()
{
    Field f = shade([](double x, double y) {
        return 132 + 26 * (fbm(x / 160, y / 160, 11, 4) - 0.5) +
               10 * (fbm(x / 9, y / 9, 12, 2) - 0.5) + grain(x, y, 13, 10);
    });
    // A jitter of 180 degrees around 0 lets the fibres lie in any direction.
    strokes(f, 14, 2200, 8, 34, 0, 180, 0.9, 45, 30);
    return f;
}

Field canvas()
{
    return shade([](double x, double y) {
        const double period = 9.0;
        // Slow noise shifts the weave by up to a pixel each way, so the threads are not
        // ruler-straight.
        const double jx = 2.0 * (fbm(x / 60, y / 60, 21, 3) - 0.5);
        const double jy = 2.0 * (fbm(x / 60, y / 60, 22, 3) - 0.5);
        const double u = (x + jx) / period;
        const double v = (y + jy) / period;
        // Cells alternate like a chessboard. Just left of or above the picture the sum can be -1,
        // whose remainder is -1 and not 0, so the pattern carries on correctly there.
        const bool over = (int(std::floor(u)) + int(std::floor(v))) % 2 == 0;
        // Each cell shows one thread across it, rounded like a cylinder.
        const double across = over ? (v - std::floor(v)) : (u - std::floor(u));
        // Without jitter, x 10 and y 4 give u 1.11 and v 0.44, an odd cell: across is 0.11 and
        // along 0.44, so round is 0.34, dip nearly 1, and the grey about 120 before noise.
        const double along = over ? (u - std::floor(u)) : (v - std::floor(v));
        const double round = std::sin(across * M_PI);
        const double dip = 0.75 + 0.25 * std::sin(along * M_PI);
        return 96 + 70 * round * dip + 16 * (fbm(x / 30, y / 30, 23, 3) - 0.5) +
               grain(x, y, 24, 14);
    });
}

Field linen()
{
    return shade([](double x, double y) {
        // Rows and columns of thin threads whose thickness wanders (slubs).
        const double row = valueNoise(x / 90, y / 2.2, 31);
        const double col = valueNoise(x / 2.2, y / 90, 32);
        return 128 + 34 * (row - 0.5) + 34 * (col - 0.5) +
               10 * (fbm(x / 200, y / 200, 33, 3) - 0.5) + grain(x, y, 34, 12);
    });
}

Field filmGrain()
{
    Field f = shade([](double x, double y) {
        return 128 + 70 * (valueNoise(x * 0.8, y * 0.8, 41) - 0.5) +
               40 * (valueNoise(x * 0.37, y * 0.37, 42) - 0.5);
    });
    // Softens the sum of both noise layers, so it has to come after shade().
    f.boxBlur(1);
    return f;
}

Field parchment()
{
    return shade([](double x, double y) {
        const double blotch = fbm(x / 220, y / 220, 51, 5, 0.55);
        const double fine = fbm(x / 18, y / 18, 52, 3);
        return 146 + 70 * (blotch - 0.5) + 16 * (fine - 0.5) + grain(x, y, 53, 8);
    });
}

Field marble()
{
    return shade([](double x, double y) {
        const double cloud = fbm(x / 260, y / 260, 54, 5, 0.55);
        // Peaks at 1 where the noise crosses 0.5. The sixth power below keeps only thin lines
        // around it: 0.9 becomes 0.53 but 0.5 only 0.016, so the darkening of up to 30 stays on
        // the veins.
        const double veins = 1.0 - std::abs(2 * fbm(x / 120, y / 120, 55, 4) - 1);
        return 150 + 80 * (cloud - 0.5) - 30 * std::pow(veins, 6) + grain(x, y, 56, 6);
    });
}

Field burlap()
{
    return shade([](double x, double y) {
        const double period = 22.0;
        const double wobble = 5.0 * (fbm(x / 80, y / 80, 61, 3) - 0.5);
        const double u = (x + wobble) / period;
        const double v = (y - wobble) / period;
        const double fu = u - std::floor(u);
        const double fv = v - std::floor(v);
        // The power below 1 flattens the thread's top and steepens its sides: a sine of 0.5
        // becomes 0.66. The fraction runs from 0 to 1, so the sine is not negative and the power
        // is defined.
        const double threadH = std::pow(std::sin(fv * M_PI), 0.6);
        const double threadV = std::pow(std::sin(fu * M_PI), 0.6);
        const bool over = (int(std::floor(u)) + int(std::floor(v))) % 2 == 0;
        const double t = over ? threadH * (0.6 + 0.4 * threadV) : threadV * (0.6 + 0.4 * threadH);
        // Gaps between threads are dark; fibres streak along the threads.
        const double fibre =
            over ? valueNoise(x / 14, y / 1.5, 62) : valueNoise(x / 1.5, y / 14, 63);
        // Fibre noise is scaled by t as well, so the gaps, where t is 0, stay at an even 40.
        return 40 + 150 * t + 40 * (fibre - 0.5) * t;
    });
}

Field watercolourPaper()
{
    // Cold-press bumps lit from the upper left.
    Field height = shade([](double x, double y) { return 255 * fbm(x / 14, y / 14, 71, 3); });
    Field f(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float h = height.at(x, y);
            // A pixel higher than its upper-left neighbour lies on a slope facing the light and
            // gets brighter: a rise of 10 adds 14. The limits at 0 make the corner pixel compare
            // with itself, which gives no relief. The heights need a field of their own, since
            // neighbours are read while f is written.
            const float ul = height.at(std::max(x - 2, 0), std::max(y - 2, 0));
            f.at(x, y) =
                float(128 + 1.4 * (h - ul) + 14 * (fbm(x / 250.0, y / 250.0, 72, 3) - 0.5));
        }
    return f;
}

Field brushedMetal()
{
    return shade([](double x, double y) {
        // Noise that changes slowly in x and almost fully from one row to the next gives streaks
        // running across the picture.
        const double streak = fbm(x / 260, y / 0.9, 81, 3);
        const double fine = valueNoise(x / 40, y / 0.5, 82);
        return 128 + 90 * (streak - 0.5) + 30 * (fine - 0.5) +
               16 * (fbm(x / 300, y / 300, 83, 2) - 0.5);
    });
}

Field crackle()
{
    return shade([](double x, double y) {
        const double wx = x + 14 * (fbm(x / 50, y / 50, 91, 3) - 0.5);
        const double wy = y + 14 * (fbm(x / 50, y / 50, 92, 3) - 0.5);
        double f1 = 0;
        double f2 = 0;
        cellDistances(wx / 70, wy / 70, 93, f1, f2);
        // Times 70 turns cell units back into pixels, and the edge fades out over 3.5 of them. A
        // difference of 0.0125 gives 0.25, whose root is 0.5, so the glaze is multiplied by 0.675.
        // The lower limit also keeps the root defined.
        const double edge = std::clamp((f2 - f1) * 70 / 3.5, 0.0, 1.0);
        const double glaze = 140 + 30 * (fbm(x / 90, y / 90, 94, 3) - 0.5);
        return glaze * (0.35 + 0.65 * std::sqrt(edge)) + grain(x, y, 95, 6);
    });
}

Field woodGrain()
{
    // Growth lines running down the board, bent round knots of the grain.
    return shade([](double x, double y) {
        const double d = x + 160 * fbm(x / 260, y / 700, 101, 4) + 8 * fbm(x / 40, y / 160, 102, 2);
        const double ring = d / 48 - std::floor(d / 48);
        // Ring runs from 0 to 1 every 48 units of d. The fifth power keeps the lightening to the
        // end of each ring, 0.03 at half way but 0.59 at 0.9, and it drops back sharply where the
        // next ring starts.
        const double late = std::pow(ring, 5);
        const double pores = valueNoise(x / 1.3, y / 45, 103);
        return 112 + 70 * late + 20 * (pores - 0.5) + 14 * (fbm(x / 200, y / 400, 104, 3) - 0.5);
    });
}

Field stucco()
{
    Field height = shade([](double x, double y) {
        const double n = fbm(x / 40, y / 40, 111, 4, 0.6);
        // Noise below 0.35 becomes flat ground and noise above about 0.80 a flat top, so the
        // relief below shades only the slopes between them.
        return 255 * std::clamp((n - 0.35) * 2.2, 0.0, 1.0);
    });
    Field f(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float h = height.at(x, y);
            const float ul = height.at(std::max(x - 3, 0), std::max(y - 3, 0));
            f.at(x, y) = float(128 + 0.6 * (h - ul) + grain(x, y, 112, 10));
        }
    return f;
}

Field concrete()
{
    Field f = shade([](double x, double y) {
        return 128 + 40 * (fbm(x / 120, y / 120, 121, 5) - 0.5) + grain(x, y, 122, 22);
    });
    // Small air pockets.
    QImage layer = f.toImage();
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(123);
    for (int i = 0; i < 900; ++i) {
        const double r = rng.range(0.8, 3.2);
        const QPointF c(rng.range(0, kSize), rng.range(0, kSize));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawEllipse(c, r, r);
        // The light spot sits below and to the right of the dark one and reaches past its rim, so
        // the pocket looks hollow under light from the upper left. For r 2 it is 1.2 pixels off
        // each way with a radius of 1.
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(c + QPointF(0.6 * r, 0.6 * r), r * 0.5, r * 0.5);
    }
    p.end();
    return Field::fromImage(layer);
}

Field chalkOverlay()
{
    // Chalk on a rough board: mid-grey tooth with light strokes that skip over it.
    Field f = shade([](double x, double y) {
        return 120 + 30 * (fbm(x / 6, y / 6, 131, 2) - 0.5) +
               16 * (fbm(x / 120, y / 120, 132, 3) - 0.5);
    });
    strokes(f, 133, 2600, 30, 120, -35, 12, 3.0, 40, 30);
    return f;
}

Field pencilSketch()
{
    // Hatching in two directions on light paper, for the pencil effect's soft light.
    Field f = shade([](double x, double y) {
        return 150 + 20 * (fbm(x / 5, y / 5, 141, 2) - 0.5) +
               14 * (fbm(x / 160, y / 160, 142, 3) - 0.5);
    });
    // Dark strokes are stronger than light ones here, so the hatching darkens the paper. The
    // second, sparser pass is drawn over the first at 85 degrees to it.
    strokes(f, 143, 2200, 40, 110, 55, 6, 1.2, 30, 70);
    strokes(f, 144, 900, 30, 80, -30, 6, 1.0, 20, 50);
    return f;
}

}  // namespace

void makeTextures(Output& out, Jobs& jobs)
{
    const struct
    {
        const char* name;
        Field (*make)();
    } textures[] = {
        {"Paper.jpg", paper},
        {"Canvas.jpg", canvas},
        {"Linen.jpg", linen},
        {"Grain.jpg", filmGrain},
        {"Parchment.jpg", parchment},
        {"Marble.jpg", marble},
        {"Burlap.jpg", burlap},
        {"Watercolor-Paper.jpg", watercolourPaper},
        {"Brushed-Metal.jpg", brushedMetal},
        {"Crackle.jpg", crackle},
        {"Wood-Grain.jpg", woodGrain},
        {"Stucco.jpg", stucco},
        {"Concrete.jpg", concrete},
        {"KVTX-GraphicPenOverlay.jpg", chalkOverlay},
        {"KVTX-PencilSketch.jpg", pencilSketch},
    };
    for (const auto& t : textures)
        jobs.push_back([=, &out] { out.save(QString("Textures/") + t.name, t.make().toImage()); });
}

}  // namespace gen
