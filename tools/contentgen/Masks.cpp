// Masks: white keeps the picture or page below, black removes it, grey keeps it partly.
// The bevel, crop and 3D pictures that the tools read by name live here too; some of
// them are read inverted, as noted beside each.
#include "Gen.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gen {

namespace {

// Draws the grey pictures used as masks and as bevel, crop and 3D shading, and queues a job for
// each file. Most shapes start as a painter path laid out on an 800-pixel square, which shapeMask
// fills with white on black and blurs if asked. The ragged and shaded pictures are instead worked
// out pixel by pixel. makeMasks ties each drawing to its file name; its jobs hold the output by
// reference, so that object must live until the last job has run.
constexpr int kMask = 800;
constexpr int kBevel = 600;  // the oval bevel stretches its four pictures over one size

// The path must already be in pixels of a picture `size` wide, since nothing is scaled here. A
// blur radius of zero or less returns the antialiased shape as drawn.
QImage shapeMask(const QPainterPath& path, int blurRadius = 0, int size = kMask)
{
    QImage image = opaque(size, size, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path);
    // The painter has to let go of the image before its pixels are read for the blur.
    p.end();
    if (blurRadius <= 0)
        return image;
    Field f = Field::fromImage(image);
    f.blur(blurRadius);
    return f.toImage();
}

// The square left after taking the same margin off every side: 0.03 of 800 gives a square 752 wide
// at (24, 24). The fraction must stay below 0.5 or nothing is left.
QRectF inset(double fraction, int size = kMask)
{
    const double m = size * fraction;
    return QRectF(m, m, size - 2 * m, size - 2 * m);
}

QPainterPath ellipse(const QRectF& r)
{
    QPainterPath p;
    p.addEllipse(r);
    return p;
}

QPainterPath roundedRect(const QRectF& r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

QPainterPath cloud()
{
    const struct
    {
        double x, y, r;
    } puffs[] = {{0.30, 0.55, 0.20}, {0.50, 0.42, 0.26}, {0.70, 0.52, 0.21}, {0.40, 0.66, 0.18},
                 {0.60, 0.67, 0.19}, {0.20, 0.64, 0.13}, {0.82, 0.62, 0.13}, {0.36, 0.38, 0.15}};
    QPainterPath p;
    // The puffs overlap, and the default odd-even rule would leave holes where two of them cross.
    p.setFillRule(Qt::WindingFill);
    for (const auto& c : puffs)
        p.addEllipse(QPointF(c.x * kMask, c.y * kMask), c.r * kMask, c.r * kMask);
    // Merges the puffs into one outline. They span 0.07 to 0.95 of the width and 0.16 to 0.86 of
    // the height, so none is cut off by the picture.
    return p.simplified();
}

QPainterPath arch()
{
    const double l = 0.16 * kMask, r = 0.84 * kMask, top = 0.06 * kMask, bottom = 0.96 * kMask;
    const double w = r - l;
    QPainterPath p;
    p.moveTo(l, bottom);
    p.lineTo(l, top + w / 2);
    // Qt measures angles counter-clockwise from the right, so 180 is the left end and a sweep of
    // -180 runs over the top. The box is as wide as the arch, 544 pixels, so the half circle
    // starts at (128, 320), where the left side stops, and ends level with it at x 672.
    p.arcTo(QRectF(l, top, w, w), 180, -180);
    p.lineTo(r, bottom);
    p.closeSubpath();
    return p;
}

QPainterPath speechBubble()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addRoundedRect(QRectF(0.06 * kMask, 0.08 * kMask, 0.88 * kMask, 0.64 * kMask), 0.1 * kMask,
                     0.1 * kMask);
    QPainterPath tail;
    // Both base corners of the tail, at y 544 and 560, lie above the bubble's lower edge at 576,
    // so the union joins them without a gap.
    tail.moveTo(0.26 * kMask, 0.68 * kMask);
    tail.lineTo(0.18 * kMask, 0.94 * kMask);
    tail.lineTo(0.46 * kMask, 0.70 * kMask);
    tail.closeSubpath();
    return p.united(tail);
}

QPainterPath scalloped()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    const QPointF c(kMask / 2.0, kMask / 2.0);
    const double r = 0.40 * kMask;
    p.addEllipse(c, r, r);
    const int bumps = 20;
    // Half of each bump's share of the circumference, plus 5% so that neighbours overlap: 2 * pi *
    // 320 / 20 / 2 * 1.05 is about 52.8, while the centres lie about 100 apart. The bumps reach
    // 373 from the centre, inside the 400 available.
    const double br = 2 * M_PI * r / bumps / 2 * 1.05;
    for (int i = 0; i < bumps; ++i) {
        const double a = i * 2 * M_PI / bumps;
        p.addEllipse(QPointF(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r), br, br);
    }
    return p.simplified();
}

QPainterPath ticket()
{
    const QRectF r(0.05 * kMask, 0.2 * kMask, 0.9 * kMask, 0.6 * kMask);
    QPainterPath p = roundedRect(r, 0.03 * kMask);
    const double notch = 0.07 * kMask;
    QPainterPath cut;
    // The notch circles are centred on the left and right sides, so only their inner halves, 56
    // pixels deep, bite into the ticket.
    cut.addEllipse(QPointF(r.left(), r.center().y()), notch, notch);
    cut.addEllipse(QPointF(r.right(), r.center().y()), notch, notch);
    return p.subtracted(cut);
}

// The distance of a ragged edge from the side of the picture, at each position along it.
std::vector<double> raggedEdge(int length, double base, double coarse, double fine, uint32_t seed)
{
    // The noise has two dimensions; holding the second coordinate fixed gives a line of values
    // along the edge. Dividing by 60 makes slow waves and by 3.5 quick ones. All terms are
    // fractions of the length, so a base of 0.05 on 800 is 40 pixels.
    std::vector<double> e(length);
    for (int t = 0; t < length; ++t)
        e[t] = length * (base + coarse * fbm(t / 60.0, 0.5, seed, 4) +
                         fine * valueNoise(t / 3.5, 7.5, seed + 7));
    return e;
}

// A rectangle whose four edges are torn, ragged at two scales.
QImage tornEdge()
{
    // The four calls differ only in the seed; with one seed the edges would all have the same
    // outline.
    const std::vector<double> l = raggedEdge(kMask, 0.05, 0.035, 0.012, 201);
    const std::vector<double> r = raggedEdge(kMask, 0.05, 0.035, 0.012, 202);
    const std::vector<double> t = raggedEdge(kMask, 0.05, 0.035, 0.012, 203);
    const std::vector<double> b = raggedEdge(kMask, 0.05, 0.035, 0.012, 204);
    return raggedOpening(kMask, kMask, l, r, t, b);
}

// A broad horizontal paint stroke with bristle-streaked ends.
QImage brushStroke()
{
    // The two ends are indexed by row and the top and bottom by column. The ends change quickly
    // from row to row (i / 2.6), which gives the bristles, while the long sides wander slowly.
    std::vector<double> endL(kMask), endR(kMask), top(kMask), bottom(kMask);
    for (int i = 0; i < kMask; ++i) {
        endL[i] = kMask *
                  (0.05 + 0.10 * valueNoise(0.5, i / 2.6, 211) + 0.05 * fbm(0.5, i / 40.0, 212, 3));
        endR[i] = kMask *
                  (0.95 - 0.10 * valueNoise(3.5, i / 2.6, 213) - 0.05 * fbm(3.5, i / 40.0, 214, 3));
        top[i] = kMask *
                 (0.22 + 0.04 * fbm(i / 70.0, 1.5, 215, 3) + 0.012 * valueNoise(i / 4.0, 2.5, 216));
        bottom[i] = kMask * (0.78 - 0.04 * fbm(i / 70.0, 4.5, 217, 3) -
                             0.012 * valueNoise(i / 4.0, 5.5, 218));
    }
    Field f(kMask, kMask);
    for (int y = 0; y < kMask; ++y)
        for (int x = 0; x < kMask; ++x) {
            // Signed distance to the nearest of the four edges: positive inside the stroke,
            // negative outside.
            double v = std::min({x - endL[y], endR[y] - x, y - top[x], bottom[x] - y});
            // Thin dry streaks near the ends.
            const double fromEnd = std::min(x - endL[y], endR[y] - x) / kMask;
            // Applies within 0.12 of the width, 96 pixels, of an end. The threshold falls from
            // 0.28 at the end to 0.14 halfway and 0 at the limit, so streaks thin out toward the
            // middle. The noise is stretched along x, which makes them long and narrow.
            if (fromEnd < 0.12 && valueNoise(x / 50.0, y / 1.8, 219) < 0.28 * (1 - fromEnd / 0.12))
                v = -1;
            // Turns the distance into a soft edge about two pixels wide: 0 gives 128, 1 gives 248,
            // and anything past about 1.07 either way is clamped to white or black.
            f.at(x, y) = float(std::clamp(128 + v * 120, 0.0, 255.0));
        }
    f.boxBlur(1);
    return f.toImage();
}

// Elliptical radius: 0 in the centre, 1 on the ellipse inscribed in the picture.
double rho(int x, int y, int size)
{
    // The 0.5 measures from pixel centres, which keeps the result symmetric. Corners come out near
    // 1.41, so callers must cope with values above 1.
    const double h = size / 2.0;
    return std::hypot((x + 0.5 - h) / h, (y + 0.5 - h) / h);
}

// Eases from 0 at a to 1 at b, flat at both ends and clamped outside them. The bounds must differ,
// as their distance is the divisor.
double smoothstep(double a, double b, double t)
{
    t = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The oval bevel's shading: black over the middle, rising toward the rim, where the
// picture fades into the diagonal light.
QImage ovalBevelGradient()
{
    // Black up to radius 0.62, then rising to 225 at the rim and staying there in the corners.
    // Halfway, at 0.81, smoothstep gives 0.5 and the power 1.4 lowers it to about 0.38, so the
    // grey is about 85.
    Field f(kBevel, kBevel);
    for (int y = 0; y < kBevel; ++y)
        for (int x = 0; x < kBevel; ++x)
            f.at(x, y) = float(225 * std::pow(smoothstep(0.62, 1.0, rho(x, y, kBevel)), 1.4));
    return f.toImage();
}

// Black over the inner area that the bevel leaves unshaded, white around it.
QImage innerBlackMask(double radius)
{
    Field f(kBevel, kBevel);
    // In units of rho, where 1 is 300 pixels, so the ramp of twice this width covers 3 pixels and
    // keeps the edge from looking jagged.
    const double soft = 3.0 / kBevel;
    for (int y = 0; y < kBevel; ++y)
        for (int x = 0; x < kBevel; ++x)
            f.at(x, y) = float(255 * smoothstep(radius - soft, radius + soft, rho(x, y, kBevel)));
    return f.toImage();
}

// Black ellipse filling the picture on white (read inverted: the inside is kept).
QImage darkEllipse(int size)
{
    QImage image = opaque(size, size, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(0, 0, size, size));
    return image;
}

// Each pixel is projected onto the line between the two points, and its share of the way picks the
// grey. The points must differ, since the squared distance divides. A curve above 1 holds the
// start grey longer; below 1 it leaves it sooner.
QImage linearGradient(int width, int height, QPointF from, QPointF to, int startGrey, int endGrey,
                      double curve)
{
    Field f(width, height);
    const QPointF d = to - from;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double t =
                std::clamp(((x - from.x()) * d.x() + (y - from.y()) * d.y()) / len2, 0.0, 1.0);
            f.at(x, y) = float(startGrey + (endGrey - startGrey) * std::pow(t, curve));
        }
    return f.toImage();
}

}  // namespace

void makeMasks(Output& out, Jobs& jobs)
{
    const double k = kMask;
    jobs.push_back([=, &out] { out.save("Masks/Oval.jpg", shapeMask(ellipse(inset(0.03)))); });
    // The inset leaves 104 pixels of black at the sides for the blur of 70 to spread into.
    jobs.push_back(
        [=, &out] { out.save("Masks/Soft-Oval.jpg", shapeMask(ellipse(inset(0.13)), 70)); });
    jobs.push_back([=, &out] { out.save("Masks/Heart.jpg", shapeMask(heartPath(inset(0.05)))); });
    jobs.push_back([=, &out] {
        out.save("Masks/Star.jpg",
                 shapeMask(starPath(QRectF(0.03 * k, 0.05 * k, 0.94 * k, 0.98 * k), 5, 0.45)));
    });
    jobs.push_back(
        [=, &out] { out.save("Masks/Starburst.jpg", shapeMask(starPath(inset(0.03), 18, 0.78))); });
    jobs.push_back([=, &out] {
        out.save("Masks/Rounded-Rectangle.jpg", shapeMask(roundedRect(inset(0.04), 0.12 * k)));
    });
    jobs.push_back([=, &out] {
        out.save("Masks/Feathered-Rectangle.jpg",
                 shapeMask(roundedRect(inset(0.12), 0.02 * k), 60));
    });
    jobs.push_back(
        [=, &out] { out.save("Masks/Diamond.jpg", shapeMask(polygonPath(inset(0.03), 4, 90))); });
    jobs.push_back(
        [=, &out] { out.save("Masks/Hexagon.jpg", shapeMask(polygonPath(inset(0.03), 6, 0))); });
    jobs.push_back(
        [=, &out] { out.save("Masks/Octagon.jpg", shapeMask(polygonPath(inset(0.03), 8, 22.5))); });
    jobs.push_back([=, &out] { out.save("Masks/Cloud.jpg", shapeMask(cloud())); });
    jobs.push_back([=, &out] { out.save("Masks/Arch.jpg", shapeMask(arch())); });
    jobs.push_back([=, &out] { out.save("Masks/Speech-Bubble.jpg", shapeMask(speechBubble())); });
    jobs.push_back([=, &out] { out.save("Masks/Scalloped-Circle.jpg", shapeMask(scalloped())); });
    jobs.push_back([=, &out] { out.save("Masks/Ticket.jpg", shapeMask(ticket())); });
    jobs.push_back([=, &out] { out.save("Masks/Torn-Edge.jpg", tornEdge()); });
    jobs.push_back([=, &out] { out.save("Masks/Brush-Stroke.jpg", brushStroke()); });

    // Read by name by the tools.
    jobs.push_back([=, &out] { out.save("Masks/CropCircle.jpg", darkEllipse(kMask)); });
    // The same drawing as the crop circle, but at the size the bevel pictures share.
    jobs.push_back([=, &out] { out.save("Masks/Circle.jpg", darkEllipse(kBevel)); });
    jobs.push_back([=, &out] { out.save("Masks/OvalBevelGradient.jpg", ovalBevelGradient()); });
    // The number is the radius of the black middle, so a larger bevel has a smaller one: 270
    // pixels here, 246 for medium and 216 for large.
    jobs.push_back([=, &out] { out.save("Masks/InnerBlackMask-Small.jpg", innerBlackMask(0.90)); });
    jobs.push_back(
        [=, &out] { out.save("Masks/InnerBlackMask-Medium.jpg", innerBlackMask(0.82)); });
    jobs.push_back([=, &out] { out.save("Masks/InnerBlackMask-Large.jpg", innerBlackMask(0.72)); });
    jobs.push_back([=, &out] {
        out.save("Masks/Gradient-Diagonal.jpg",
                 linearGradient(kBevel, kBevel, {0, 0}, {kBevel, kBevel}, 248, 70, 1.0));
    });
    // The 3D text's extrusion is multiplied by these: white leaves it, grey darkens it.
    jobs.push_back([=, &out] {
        // Halfway down, 0.5 to the power 1.2 is about 0.44, which gives a grey of about 209; the
        // strong version below is already near 142 there.
        out.save("Masks/GradientRegular.jpg",
                 linearGradient(400, 400, {0, 0}, {0, 400}, 255, 150, 1.2));
    });
    jobs.push_back([=, &out] {
        out.save("Masks/GradientStrong.jpg",
                 linearGradient(400, 400, {0, 0}, {0, 400}, 255, 45, 0.9));
    });
}

}  // namespace gen
