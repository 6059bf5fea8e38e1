// Photo grids and photo frames. Both are inverted into masks of a colour fill: the dark
// lines and borders take the chosen colour and the white openings let the page through.
#include "Gen.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gen {

namespace {

// The shape cut into each cell; the lines are whatever black remains around it.
enum class Opening { Square, Rounded, Circle, Heart };

// Position and size are fractions of the board. Cells are meant to share edges and fill 0..1,
// because gridPicture takes the gutter out of them itself.
struct Cell
{
    double x, y, w, h;  // on a unit board
};

// Cells with a gutter of `gutter` (fraction of the side) between them and round the edge.
QImage gridPicture(const std::vector<Cell>& cells, Opening opening, int size = 1000,
                   double gutter = 0.022)
{
    QImage image = opaque(size, size, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double g = gutter * size;
    const double board = size - g;
    for (const Cell& c : cells) {
        // Each cell gives up half a gutter on every side and the board another half round its
        // edge, so inner and outer lines match. With size 1000 and gutter 22 the board is 978: two
        // columns cover 22 to 489 and 511 to 978.
        const QRectF r(g / 2 + c.x * board + g / 2, g / 2 + c.y * board + g / 2, c.w * board - g,
                       c.h * board - g);
        switch (opening) {
        case Opening::Square:
            p.drawRect(r);
            break;
        case Opening::Rounded:
            p.drawRoundedRect(r, 0.09 * std::min(r.width(), r.height()),
                              0.09 * std::min(r.width(), r.height()));
            break;
        case Opening::Circle: {
            // Uses the shorter side, so a circle stays round in an oblong cell, and leaves a
            // little extra black around it.
            const double d = std::min(r.width(), r.height()) * 0.94;
            p.drawEllipse(r.center(), d / 2, d / 2);
            break;
        }
        case Opening::Heart: {
            // A centred square box keeps the heart's proportions whatever the shape of the cell.
            const double d = std::min(r.width(), r.height()) * 0.9;
            p.drawPath(heartPath(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d)));
            break;
        }
        }
    }
    return image;
}

// Lists equal cells row by row from the top left; the first argument is the number of columns. The
// casts to double matter, since c / columns in integers would be 0 for every column.
std::vector<Cell> uniform(int columns, int rows)
{
    std::vector<Cell> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.push_back({double(c) / columns, double(r) / rows, 1.0 / columns, 1.0 / rows});
    return cells;
}

// Unlike the other grids this one starts white, so the areas above and below the strip stay clear.
// The black strip runs from y = 220 to 780, and holes and pictures are then cut out of it.
QImage filmstripGrid()
{
    const int size = 1000;
    QImage image = opaque(size, size, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QRectF strip(0, 0.22 * size, size, 0.56 * size);
    p.drawRect(strip);
    p.setBrush(Qt::white);
    const double holeW = 0.028 * size, holeH = 0.04 * size;
    // Holes 28 wide start at x = 12 and repeat every 50; the twentieth ends at 990, so none is cut
    // off by the edge.
    for (double x = 0.012 * size; x < size; x += 0.05 * size) {
        p.drawRoundedRect(QRectF(x, strip.top() + 0.02 * size, holeW, holeH), 4, 4);
        p.drawRoundedRect(QRectF(x, strip.bottom() - 0.02 * size - holeH, holeW, holeH), 4, 4);
    }
    const double frameTop = strip.top() + 0.09 * size;
    const double frameH = strip.height() - 0.18 * size;
    const double gap = 0.025 * size;
    // Three pictures and four gaps fill the width: 3 * 300 + 4 * 25 = 1000. Vertically they span
    // 310 to 690, which leaves 30 clear of the upper holes ending at 280.
    const double frameW = (size - 4 * gap) / 3;
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(gap + i * (frameW + gap), frameTop, frameW, frameH));
    return image;
}

// --- Frames ---

QImage framePicture(int width, int height, const QPainterPath& opening)
{
    // Common base of most frames: a black picture with one white opening. Callers that want more
    // detail paint on the returned image, using white to clear parts of the band.
    QImage image = opaque(width, height, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(opening);
    return image;
}

// The margin comes from the shorter side and is equal on all four sides: 0.06 of 1200 x 900 gives
// 54 pixels everywhere. The fraction must stay below 0.5, or nothing is left inside.
QRectF insetRect(int width, int height, double fraction)
{
    const double m = fraction * std::min(width, height);
    return QRectF(m, m, width - 2 * m, height - 2 * m);
}

QPainterPath rectPath(const QRectF& r, double radius = 0)
{
    QPainterPath p;
    if (radius > 0)
        p.addRoundedRect(r, radius, radius);
    else
        p.addRect(r);
    return p;
}

QImage simpleFrame(int width, int height)
{
    return framePicture(width, height, rectPath(insetRect(width, height, 0.06)));
}

QImage doubleLineFrame()
{
    const int s = 1000;
    QImage image = framePicture(s, s, rectPath(insetRect(s, s, 0.065)));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A clear line inside the band splits it into a wide outer and a thin inner line.
    QPainterPath gap = rectPath(insetRect(s, s, 0.035)).subtracted(rectPath(insetRect(s, s, 0.05)));
    // From the edge inward the result is black to 35, clear to 50, black to 65 and then the
    // opening.
    p.drawPath(gap);
    return image;
}

QImage scallopedFrame()
{
    const int s = 1000;
    const QRectF r = insetRect(s, s, 0.11);
    QPainterPath opening = rectPath(r);
    // The circles overlap the rectangle and each other. The default odd-even rule would turn those
    // overlaps black again; winding fill keeps them open.
    opening.setFillRule(Qt::WindingFill);
    const int perSide = 12;
    // One step serves both directions because the rectangle is square: 780 / 12 = 65.
    const double step = r.width() / perSide;
    // Includes both ends, so the corners get a circle too. Each corner is added twice, which the
    // winding rule tolerates. The radius of 35.75 is more than half a step, so neighbouring
    // scallops overlap without leaving spikes of the straight edge between them.
    for (int i = 0; i <= perSide; ++i) {
        const double t = i * step;
        for (const QPointF& c : {QPointF(r.left() + t, r.top()), QPointF(r.left() + t, r.bottom()),
                                 QPointF(r.left(), r.top() + t), QPointF(r.right(), r.top() + t)})
            opening.addEllipse(c, step * 0.55, step * 0.55);
    }
    // Merges the pieces into one outline before painting, so no inner edges are left to show up in
    // the antialiasing.
    return framePicture(s, s, opening.simplified());
}

QImage deckleFrame()
{
    const int w = 1200, h = 900;
    // Makes the border depth for each pixel along one side: a base, a slow wobble over about 45
    // pixels and a fine grain over 3. All are fractions of h, even for the long sides, so the band
    // is equally thick all round, between 63 and about 88 pixels.
    const auto edge = [h](int length, uint32_t seed) {
        std::vector<double> e(length);
        for (int t = 0; t < length; ++t)
            e[t] = h * (0.07 + 0.02 * fbm(t / 45.0, 0.5, seed, 4) +
                        0.008 * valueNoise(t / 3.0, 9.5, seed + 3));
        return e;
    };
    // Sides need one entry per row and the top and bottom one per column, as raggedOpening indexes
    // them that way. Separate seeds keep the edges from repeating each other.
    const std::vector<double> left = edge(h, 301), right = edge(h, 302);
    const std::vector<double> top = edge(w, 303), bottom = edge(w, 304);
    return raggedOpening(w, h, left, right, top, bottom);
}

// The band is 90 pixels wide. Discs of radius 70 around the corners of the opening are taken out
// of it, so black quarter circles reach inward.
QImage ornateFrame()
{
    const int s = 1000;
    const QRectF r = insetRect(s, s, 0.09);
    QPainterPath opening = rectPath(r);
    const double cr = 0.07 * s;
    QPainterPath corners;
    for (const QPointF& c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        corners.addEllipse(c, cr, cr);
    QImage image = framePicture(s, s, opening.subtracted(corners));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 0.008 * s));
    // The white line is centred 35 pixels from the edge and 8 wide, so it lies wholly within the
    // band.
    p.drawRect(insetRect(s, s, 0.035));
    // A small diamond in each corner of the band.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double d = 0.022 * s;
    // The centres are the corners of the white line. Each diamond extends 22 pixels either way,
    // from 13 to 57, and stays inside the band.
    for (const QPointF& c :
         {QPointF(0.035 * s, 0.035 * s), QPointF(s - 0.035 * s, 0.035 * s),
          QPointF(0.035 * s, s - 0.035 * s), QPointF(s - 0.035 * s, s - 0.035 * s)})
        p.drawPath(polygonPath(QRectF(c.x() - d, c.y() - d, 2 * d, 2 * d), 4, 90));
    return image;
}

// The opening is a square as wide as the side margins allow. Those are 52.8 pixels, so it ends at
// y = 827.2 and leaves a deep strip of about 233 below.
QImage instantPhotoFrame()
{
    const int w = 880, h = 1060;
    const double side = 0.06 * w;
    return framePicture(w, h, rectPath(QRectF(side, side, w - 2 * side, w - 2 * side)));
}

QImage filmstripFrame()
{
    const int w = 1200, h = 900;
    const double band = 0.12 * h;
    QImage image =
        framePicture(w, h, rectPath(QRectF(0.04 * w, band, w - 0.08 * w, h - 2 * band), 6));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double holeW = 0.03 * w, holeH = 0.05 * h;
    // Holes are 36 wide and 72 apart. Testing the right edge of the hole drops any that would be
    // cut off: the one at x = 1170 would end at 1206.
    for (double x = 0.015 * w; x + holeW < w; x += 0.06 * w) {
        // Centres the holes in the band of 108: with a height of 45 there are 31.5 pixels above
        // and below. The next line does the same in the lower band.
        p.drawRoundedRect(QRectF(x, (band - holeH) / 2, holeW, holeH), 5, 5);
        p.drawRoundedRect(QRectF(x, h - band + (band - holeH) / 2, holeW, holeH), 5, 5);
    }
    return image;
}

QImage beadedFrame()
{
    const int s = 1000;
    // Starts white, since the beads and rules are thin and the space between them must stay clear.
    QImage image = opaque(s, s, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Outer and inner rules with a row of beads between them.
    const QPainterPath outer =
        rectPath(QRectF(0, 0, s, s)).subtracted(rectPath(insetRect(s, s, 0.015)));
    const QPainterPath inner =
        rectPath(insetRect(s, s, 0.062)).subtracted(rectPath(insetRect(s, s, 0.072)));
    p.drawPath(outer);
    p.drawPath(inner);
    // Halfway between the outer rule, which ends at 15, and the inner one, which begins at 62.
    // Beads of radius 16 leave 7.5 pixels free on both sides.
    const double mid = 0.0385 * s;
    const double r = 0.016 * s;
    const int count = 26;
    const double span = s - 2 * mid;
    // The 26 steps of 35.5 pixels run from corner to corner, and beads 32 wide leave a gap of 3.5.
    // Changing the count or the radius alone can make them touch. Corner beads are drawn by two
    // sides on the same spot.
    for (int i = 0; i <= count; ++i) {
        const double t = mid + span * i / count;
        for (const QPointF& c :
             {QPointF(t, mid), QPointF(t, s - mid), QPointF(mid, t), QPointF(s - mid, t)})
            p.drawEllipse(c, r, r);
    }
    return image;
}

QImage stitchedFrame()
{
    const int w = 1200, h = 900;
    const double band = 0.075 * h;
    // insetRect works from the shorter side, here h, so its margin equals band. The two have to
    // change together, or the stitches leave the middle of the band.
    QImage image = framePicture(w, h, rectPath(insetRect(w, h, 0.075), 0.02 * h));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen stitch(Qt::white, 0.009 * h, Qt::CustomDashLine, Qt::RoundCap);
    // Dash lengths are in pen widths, here 8.1 pixels. The round caps lengthen each dash by one
    // width and shorten the gap by the same, so about 26 pixels show with 8 between them.
    stitch.setDashPattern({2.2, 2.0});
    p.setPen(stitch);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(band / 2, band / 2, w - band, h - band), 0.02 * h, 0.02 * h);
    return image;
}

// Straight sides carry a half circle as wide as the opening. For 900 x 1200 the margin is 63 and
// the width 774, so the curve begins at y = 450. The picture must be tall enough for half the
// width plus both margins.
QPainterPath archOpening(int width, int height)
{
    const double m = 0.07 * width;
    const double l = m, r = width - m, top = m, bottom = height - m;
    const double w = r - l;
    QPainterPath p;
    p.moveTo(l, bottom);
    p.lineTo(l, top + w / 2);
    // The square box makes the arc a true half circle. It starts at 180 degrees, where the left
    // side ended, and the negative sweep goes clockwise over the top to the right side.
    p.arcTo(QRectF(l, top, w, w), 180, -180);
    p.lineTo(r, bottom);
    p.closeSubpath();
    return p;
}

}  // namespace

// Only queues work: each picture is drawn and saved when its job runs. The jobs keep a reference
// to out, which must therefore outlive them. Every job writes a different file, so they share
// nothing but out.
void makeGrids(Output& out, Jobs& jobs)
{
    jobs.push_back(
        [=, &out] { out.save("Grids/Grid-2x2.jpg", gridPicture(uniform(2, 2), Opening::Square)); });
    jobs.push_back(
        [=, &out] { out.save("Grids/Grid-3x3.jpg", gridPicture(uniform(3, 3), Opening::Square)); });
    jobs.push_back(
        [=, &out] { out.save("Grids/Grid-4x4.jpg", gridPicture(uniform(4, 4), Opening::Square)); });
    jobs.push_back([=, &out] {
        out.save("Grids/Grid-Side-by-Side.jpg", gridPicture(uniform(2, 1), Opening::Square));
    });
    jobs.push_back([=, &out] {
        out.save("Grids/Grid-Stacked.jpg", gridPicture(uniform(1, 2), Opening::Square));
    });
    jobs.push_back(
        [=, &out] { out.save("Grids/Grid-3x2.jpg", gridPicture(uniform(3, 2), Opening::Square)); });
    jobs.push_back([=, &out] {
        // Cells are x, y, width, height. One fills the left 60% at full height, and two halves are
        // stacked in the remaining 40%.
        out.save("Grids/Grid-1-Plus-2.jpg",
                 gridPicture({{0, 0, 0.6, 1}, {0.6, 0, 0.4, 0.5}, {0.6, 0.5, 0.4, 0.5}},
                             Opening::Square));
    });
    jobs.push_back([=, &out] {
        out.save("Grids/Grid-1-Plus-3.jpg", gridPicture({{0, 0, 1, 0.62},
                                                         {0, 0.62, 1.0 / 3, 0.38},
                                                         {1.0 / 3, 0.62, 1.0 / 3, 0.38},
                                                         {2.0 / 3, 0.62, 1.0 / 3, 0.38}},
                                                        Opening::Square));
    });
    jobs.push_back([=, &out] {
        // The five cells fill the board exactly, with areas 0.27 + 0.24 + 0.1925 + 0.1375 + 0.16 =
        // 1. After a change to one cell, its neighbours must be adjusted to avoid overlaps or
        // black patches.
        out.save("Grids/Grid-Mosaic.jpg", gridPicture({{0, 0, 0.6, 0.45},
                                                       {0.6, 0, 0.4, 0.6},
                                                       {0, 0.45, 0.35, 0.55},
                                                       {0.35, 0.45, 0.25, 0.55},
                                                       {0.6, 0.6, 0.4, 0.4}},
                                                      Opening::Square));
    });
    // Captured by value, which the job needs because it runs after this function has returned.
    const double t = 1.0 / 3;
    jobs.push_back([=, &out] {
        // A square of two thirds in the top left, with five cells of one third along the right and
        // the bottom.
        out.save("Grids/Grid-Feature.jpg", gridPicture({{0, 0, 2 * t, 2 * t},
                                                        {2 * t, 0, t, t},
                                                        {2 * t, t, t, t},
                                                        {0, 2 * t, t, t},
                                                        {t, 2 * t, t, t},
                                                        {2 * t, 2 * t, t, t}},
                                                       Opening::Square));
    });
    jobs.push_back([=, &out] {
        out.save("Grids/Grid-Rounded-2x2.jpg", gridPicture(uniform(2, 2), Opening::Rounded));
    });
    jobs.push_back([=, &out] {
        out.save("Grids/Grid-Rounded-3x3.jpg", gridPicture(uniform(3, 3), Opening::Rounded));
    });
    jobs.push_back([=, &out] {
        out.save("Grids/Grid-Circles-2x2.jpg", gridPicture(uniform(2, 2), Opening::Circle));
    });
    jobs.push_back([=, &out] {
        out.save("Grids/Grid-Circles-3x3.jpg", gridPicture(uniform(3, 3), Opening::Circle));
    });
    jobs.push_back([=, &out] {
        out.save("Grids/Grid-Hearts-2x2.jpg", gridPicture(uniform(2, 2), Opening::Heart));
    });
    jobs.push_back([=, &out] { out.save("Grids/Grid-Filmstrip.jpg", filmstripGrid()); });
}

// Queues the frames in the same deferred way as makeGrids. Where a size appears twice in a job,
// the opening was computed for that picture size, so both must be changed together.
void makeFrames(Output& out, Jobs& jobs)
{
    jobs.push_back(
        [=, &out] { out.save("Frames/Frame-Simple-Square.jpg", simpleFrame(1000, 1000)); });
    jobs.push_back(
        [=, &out] { out.save("Frames/Frame-Simple-Landscape.jpg", simpleFrame(1200, 900)); });
    jobs.push_back(
        [=, &out] { out.save("Frames/Frame-Simple-Portrait.jpg", simpleFrame(900, 1200)); });
    jobs.push_back([=, &out] { out.save("Frames/Frame-Double-Line.jpg", doubleLineFrame()); });
    jobs.push_back([=, &out] {
        out.save("Frames/Frame-Rounded.jpg",
                 framePicture(1200, 900, rectPath(insetRect(1200, 900, 0.07), 0.09 * 900)));
    });
    jobs.push_back([=, &out] {
        // The lambda is called on the spot, because addEllipse changes a path and returns nothing
        // that could be passed on. The ellipse fits a margin of 63 pixels and measures 774 x 1074.
        out.save("Frames/Frame-Oval.jpg", framePicture(900, 1200, [] {
                     QPainterPath p;
                     p.addEllipse(insetRect(900, 1200, 0.07));
                     return p;
                 }()));
    });
    jobs.push_back([=, &out] {
        out.save("Frames/Frame-Circle.jpg", framePicture(1000, 1000, [] {
                     QPainterPath p;
                     // The inset of a square picture is square too, so this ellipse is a circle
                     // 880 pixels across.
                     p.addEllipse(insetRect(1000, 1000, 0.06));
                     return p;
                 }()));
    });
    jobs.push_back([=, &out] { out.save("Frames/Frame-Scalloped.jpg", scallopedFrame()); });
    jobs.push_back([=, &out] { out.save("Frames/Frame-Deckle.jpg", deckleFrame()); });
    jobs.push_back([=, &out] { out.save("Frames/Frame-Ornate-Corners.jpg", ornateFrame()); });
    jobs.push_back([=, &out] { out.save("Frames/Frame-Instant-Photo.jpg", instantPhotoFrame()); });
    jobs.push_back([=, &out] { out.save("Frames/Frame-Filmstrip.jpg", filmstripFrame()); });
    jobs.push_back([=, &out] { out.save("Frames/Frame-Beaded.jpg", beadedFrame()); });
    jobs.push_back([=, &out] { out.save("Frames/Frame-Stitched.jpg", stitchedFrame()); });
    jobs.push_back([=, &out] {
        out.save("Frames/Frame-Arch.jpg", framePicture(900, 1200, archOpening(900, 1200)));
    });
    jobs.push_back([=, &out] {
        out.save("Frames/Frame-Heart.jpg",
                 framePicture(1000, 1000, heartPath(insetRect(1000, 1000, 0.08))));
    });
}

}  // namespace gen
