/*
 * Works out where the boxes and connector lines of four kinds of family-tree picture go on a page
 * of a given size; it draws nothing and keeps no state between calls. In the three ancestor
 * layouts the box of slot t stands at index t - 1, the father of t is slot 2t and the mother 2t +
 * 1. Each of these places boxes before it computes the lines that touch them, because the lines
 * are read off the finished boxes. The descendants layout builds one block per marriage, adds the
 * siblings at the foot, and then moves or shrinks the blocks to fit between the title and the
 * siblings. A page without a positive width and height gives an empty layout.
 */
#include "family/trees/TreeLayouts.h"

#include <algorithm>
#include <cmath>

namespace kv::family {

namespace {

// Nearest integer, halves to even.
double roundEven(double v)
{
    // std::nearbyint follows the current rounding mode, so halves go to even only while that is
    // the default: 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
    return std::nearbyint(v);
}

}  // namespace

// The kind depends on the page width first. A narrow page accepts fewer generations, and None
// tells the caller that this number does not fit or is out of range.
TreeKind SideToSideTreeKind(int W, int g)
{
    if (g < 1 || g > kMaxTreeGenerations)
        return TreeKind::None;
    if (W >= kNarrowTreePageWidth)
        return TreeKind::SideToSide;
    return g > kMaxNarrowTreeGenerations ? TreeKind::None : TreeKind::NarrowSideToSide;
}

PedigreeLayout LayoutPedigreeTree(int W, int H, int g)
{
    PedigreeLayout out;
    // These limits also protect the arithmetic below: g is used as a shift count and, through 2g -
    // 1, as a divisor.
    if (W <= 0 || H <= 0 || g < 1 || g > kMaxTreeGenerations)
        return out;
    const double w = W;
    const double h = H;
    // Width 2000 with 4 generations: 1.1 * 2000 / 7 * 1.3 is about 409, so the cap of a fifth of
    // the page wins and the box is 400 wide.
    out.boxWidth = std::min(1.1 * w / (2 * g - 1) * 1.3, w / 5);
    // The step runs from one column's left edge to the next. In the same example it is 600 - 100 =
    // 500, below the cap of 667, which leaves 100 between columns. A single generation has no next
    // column, and g - 1 would divide by zero.
    out.columnStep =
        g == 1 ? 0.0
               : std::min(roundEven(0.9 * w / (g - 1)) - roundEven(out.boxWidth / g), w / 3);
    const double bw = out.boxWidth;
    const double cs = out.columnStep;

    out.boxes.resize(size_t((1 << g) - 1));
    for (int gen = 1; gen <= g; ++gen) {
        const int n = 1 << (gen - 1);
        const double left = roundEven(0.05 * w) + (gen - 1) * cs - roundEven(0.025 * w);
        const double pitch = roundEven(0.9 * h / n);
        // Generations of up to 8 boxes share one height, so the early columns do not get huge
        // boxes; 16 boxes halve that height and 32 quarter it.
        const double bh = 0.75 * h / std::max(8, n);
        for (int q = 1; q <= n; ++q) {
            const double top = 0.05 * h + (q - 1) * pitch + h / (2.0 * n) - bh / 2 - 0.015 * h;
            // Box q of a generation of n is slot n + q - 1, hence the index n + q - 2. For the
            // third generation n is 4, so its second box is slot 5 at index 4.
            out.boxes[size_t(n + q - 2)] = QRectF(left, top, bw, bh);
        }
    }

    // Each child's box reaches right to a fork that joins its father and mother.
    const double reach = (cs - bw) / 2;
    auto mid = [&](int t) { return out.boxes[size_t(t - 1)].center().y(); };
    for (int gen = 1; gen < g; ++gen) {
        const int n = 1 << (gen - 1);
        // n to 2n - 1 are the slots of this generation and 2n to 4n - 1 those of their parents.
        // The stubs of both meet at the same x, since reach is half the space between the columns.
        for (int t = n; t < 2 * n; ++t) {
            const QRectF& b = out.boxes[size_t(t - 1)];
            out.lines.emplace_back(b.right(), mid(t), b.right() + reach, mid(t));
        }
        for (int t = 2 * n; t < 4 * n; ++t) {
            const QRectF& b = out.boxes[size_t(t - 1)];
            out.lines.emplace_back(b.left() - reach, mid(t), b.left(), mid(t));
        }
        // Steps by two because each even slot is a father and the next slot the mother of the same
        // child; the vertical line closes their fork.
        for (int t = 2 * n; t < 4 * n; t += 2) {
            const double x = out.boxes[size_t(t - 1)].left() - reach;
            out.lines.emplace_back(x, mid(t), x, mid(t + 1));
        }
    }
    return out;
}

// Returns the boxes by slot and, separately, the steps in the order they are to be drawn. That
// order matters, as a later box covers a line that runs behind it.
DoubleSidedLayout LayoutDoubleSidedTree(int W, int H, int g)
{
    DoubleSidedLayout out;
    if (W <= 0 || H <= 0 || g < 1 || g > kMaxTreeGenerations)
        return out;
    const double w = W;
    const double h = H;
    const int k = g - 1;  // generations per half
    // With the person alone the width rule has no meaning (its divisor is negative): the
    // box width is its cap, and the person's box is that wide.
    out.boxWidth = k == 0 ? w / 10 : std::min(1.1 * w / (2 * k - 1) * 1.3 / 2, w / 10);
    // With one generation per half there is no second column, and k - 1 would be zero. For width
    // 2000 and g = 4, k is 3, the box is 200 wide and the step is the cap, 333.3, rather than 450
    // - 67 = 383.
    out.columnStep =
        k <= 1 ? 0.0
               : std::min(roundEven(0.9 * (w / 2) / (k - 1)) - roundEven(out.boxWidth / k), w / 6);
    const double bw = out.boxWidth;
    const double cs = out.columnStep;
    out.boxes.resize(size_t((1 << g) - 1));

    auto boxHeight = [&](int n) { return 0.75 * h / std::max(8, n); };
    auto top = [&](int gen, int q) {
        const int n = 1 << (gen - 1);
        const double pitch = roundEven(0.93 * h / n);
        return 0.05 * h + (q - 1) * pitch + h / (2.0 * n) - boxHeight(n) / 2 - 0.01 * h;
    };
    // Box q of generation gen is Ahnentafel 2n - 1 + q on the father's side, 3n - 1 + q on
    // the mother's (n boxes in the generation).
    auto slotOf = [](bool mother, int gen, int q) {
        // With n = 2 the father's side gives slots 4 and 5 and the mother's 6 and 7; with n = 1
        // they are 2 and 3.
        const int n = 1 << (gen - 1);
        return (mother ? 3 * n : 2 * n) - 1 + q;
    };
    auto box = [&](int t) -> const QRectF& { return out.boxes[size_t(t - 1)]; };
    auto mid = [&](int t) { return box(t).center().y(); };
    // Stores the rectangle under its slot and records the slot as a drawing step. A step with slot
    // 0 is a line instead, so slots must start at 1.
    auto addBox = [&](int t, const QRectF& r) {
        out.boxes[size_t(t - 1)] = r;
        out.steps.push_back({t, {}});
    };
    auto addLine = [&](double x1, double y1, double x2, double y2) {
        out.steps.push_back({0, QLineF(x1, y1, x2, y2)});
    };
    // Negative when k is 0 or 1, because the step is then 0; the connector loop below does not run
    // in those cases, so the value goes unused.
    const double reach = (cs - bw) / 2;
    const double fatherRight = roundEven(0.48 * w);

    // The mother's half first, then the father's: each half's boxes from the outermost
    // generation in, then its connectors, each generation joined to the next one out.
    for (const bool mother : {true, false}) {
        for (int gen = k; gen >= 1; --gen) {
            const int n = 1 << (gen - 1);
            // The mother's columns grow to the right from 0.515 of the width and the father's to
            // the left from 0.48, so for the father the right edge is fixed and the box width is
            // subtracted.
            const double left = mother ? 0.515 * w + (gen - 1) * cs : fatherRight - (gen - 1) * cs - bw;
            for (int q = 1; q <= n; ++q)
                addBox(slotOf(mother, gen, q), QRectF(left, top(gen, q), bw, boxHeight(n)));
        }
        for (int gen = 1; gen < k; ++gen) {
            const int n = 1 << (gen - 1);
            for (int q = 1; q <= n; ++q) {
                const int t = slotOf(mother, gen, q);
                addLine(box(t).right(), mid(t), box(t).right() + reach, mid(t));
                if (!mother)
                    addLine(box(t).left() - reach, mid(t), box(t).left(), mid(t));
            }
            // The parents' stubs point back towards the middle: leftwards on the mother's side,
            // rightwards on the father's.
            for (int q = 1; q <= 2 * n; ++q) {
                const int t = slotOf(mother, gen + 1, q);
                if (mother)
                    addLine(box(t).left() - reach, mid(t), box(t).left(), mid(t));
                else
                    addLine(box(t).right(), mid(t), box(t).right() + reach, mid(t));
            }
            // The line that joins the mother to the father; his box, drawn later, hides the
            // part that runs behind it.
            if (mother && gen == 1)
                addLine(box(3).left(), mid(3), box(3).left() - bw, mid(3));
            for (int q = 1; q <= 2 * n; q += 2) {
                const int t = slotOf(mother, gen + 1, q);
                const double x = mother ? box(t).left() - reach : box(t).right() + reach;
                addLine(x, mid(t), x, mid(t + 1));
            }
        }
    }

    // With parents drawn, the person's box is one and a half times as wide as the others: boxes of
    // 200 on a page of 2000 put it from 850 to 1150.
    const double personHalf = k == 0 ? bw / 2 : 0.75 * bw;
    addBox(1, QRectF(QPointF(w / 2 - personHalf, 0.65 * h),
                     QPointF(w / 2 + personHalf, 0.65 * h + 0.75 * h / 8)));
    // 0.4975 is halfway between the halves' inner edges, 0.48 and 0.515, so the line drops between
    // the two parents onto the person. Without parents there is no box 3 to read.
    if (k >= 1)
        addLine(0.4975 * w, mid(3), 0.4975 * w, box(1).top());
    return out;
}

VerticalLayout LayoutVerticalTree(int W, int H, int g)
{
    VerticalLayout out;
    if (W <= 0 || H <= 0 || g < 1 || g > kMaxTreeGenerations)
        return out;
    const double w = W;
    const int drawn = g == 6 ? 4 : g;  // six generations do not fit; they are drawn as four
    // The product is an integer before it is divided.
    out.rowUnit = double(qint64(H) * (drawn == 5 ? 90 : 120)) / 1440;
    out.boxWidth = roundEven(0.875 * w / 4);
    const double u = out.rowUnit;
    const double bw = out.boxWidth;
    // Column boxes are narrower than the grandparents' boxes below them by a twentieth of the
    // page, which leaves room on both sides for the vertical spines.
    const double wb = bw - 0.05 * w;  // the width of a column's boxes
    for (int c = 1; c <= 4; ++c)
        out.columnCentres[size_t(c - 1)] = (c - 0.5) * bw + 0.025 * c * w;
    // The unit, the box width and the column centres are already set here, so a caller still gets
    // them, with no boxes or lines. The code below needs slots 1 to 7 to exist.
    if (drawn < 3)
        return out;

    const double v = 1.25 * u;
    // Four boxes and five of these gaps fill the page width, since 0.875 + 5 * 0.025 = 1, apart
    // from rounding.
    const double d = roundEven(0.025 * w);
    out.boxes.resize(size_t((1 << drawn) - 1));
    auto set = [&](int t, const QRectF& r) { out.boxes[size_t(t - 1)] = r; };
    auto box = [&](int t) -> const QRectF& { return out.boxes[size_t(t - 1)]; };
    auto columnBox = [&](int c, double top) {
        return QRectF(out.columnCentres[size_t(c - 1)] - wb / 2, top, wb, u);
    };

    // y is the top of the row being placed and moves down from the oldest generation to the
    // person. With five generations the rows take 5.5 + 3 + 5 = 13.5 units of H / 16, so the
    // person's box ends at about 0.96 of the height.
    double y = 0.12 * H;
    if (drawn == 5) {
        // Column c holds the four parents of its two great-grandparents: column 1 has slots 16 to
        // 19, above 8 and 9. The stack is 4.75 units high, so the 5.5 added afterwards leaves 0.75
        // for connectors.
        for (int c = 1; c <= 4; ++c)
            for (int j = 1; j <= 4; ++j)
                set(16 + 4 * (c - 1) + (j - 1), columnBox(c, y + 1.25 * u * (j - 1)));
        y += 5.5 * u;
    }
    if (drawn >= 4) {
        for (int c = 1; c <= 4; ++c) {
            set(8 + 2 * (c - 1), columnBox(c, y));
            set(9 + 2 * (c - 1), columnBox(c, y + (drawn == 5 ? 1.5 : 1.25) * u));
        }
        y += (drawn == 5 ? 3 : 2.5) * u;
    }
    // Slots 4 to 7 take one column each. The parents in the next row are centred between the two
    // boxes of their own pair.
    for (int i = 0; i < 4; ++i)
        set(4 + i, QRectF(i * bw + (i + 1) * d, y, bw, v));
    y += 1.5 * v;
    set(2, QRectF(roundEven(0.5 * bw + 0.0375 * w), y, bw, v));
    set(3, QRectF(roundEven(2.5 * bw + 0.0875 * w), y, bw, v));
    y += 1.5 * v;
    set(1, QRectF(roundEven(0.5 * w - 0.5 * bw), y, bw, v));

    auto line = [&](double x1, double y1, double x2, double y2) { out.lines.emplace_back(x1, y1, x2, y2); };
    auto cx = [&](int t) { return box(t).center().x(); };
    auto my = [&](int t) { return box(t).center().y(); };

    // The parents to the person, through the middle of the gap between their rows.
    const double toPerson = (box(2).bottom() + box(1).top()) / 2;
    line(cx(2), toPerson, cx(3), toPerson);
    line(cx(1), toPerson, cx(1), box(1).top());
    for (int t : {2, 3})
        line(cx(t), toPerson, cx(t), box(t).bottom());

    // The grandparents to the parents.
    const double toParents = (box(4).bottom() + box(2).top()) / 2;
    for (int t : {2, 3})
        line(cx(t), box(t).top(), cx(t), toParents);
    line(cx(4), toParents, cx(5), toParents);
    line(cx(6), toParents, cx(7), toParents);
    for (int t = 4; t <= 7; ++t)
        line(cx(t), box(t).bottom(), cx(t), toParents);

    // Half the side space of a column box, so a spine runs clear of the column's boxes and still
    // lands on the grandparent's wider box.
    const double margin = 0.0125 * w;
    if (drawn >= 4) {
        // Each column's great-grandparents hang from a spine down to their grandparent's row.
        for (int c = 1; c <= 4; ++c) {
            const int first = 8 + 2 * (c - 1);
            const double spine = box(first).left() - margin;
            // All four grandparents stand in one row, so the top of box 4 serves for each column.
            line(spine, my(first), spine, box(4).top());
            for (int t : {first, first + 1})
                line(box(t).left(), my(t), spine, my(t));
        }
    }
    if (drawn == 5) {
        for (int c = 1; c <= 4; ++c) {
            const double centre = out.columnCentres[size_t(c - 1)];
            const int row1 = 16 + 4 * (c - 1);
            const int first = 8 + 2 * (c - 1);
            // Rows 1 and 2, the first great-grandparent's parents, on a spine at the left.
            const double left = box(row1).left() - margin;
            // Halfway between the fourth box of the stack and the first great-grandparent, where
            // the left spine turns to the column's centre.
            const double aboveFirst = (box(row1 + 3).bottom() + box(first).top()) / 2;
            line(left, my(row1), left, aboveFirst);
            for (int t : {row1, row1 + 1})
                line(box(t).left(), my(t), left, my(t));
            line(left, aboveFirst, centre, aboveFirst);
            line(centre, aboveFirst, centre, box(first).top());
            // Rows 3 and 4, the second's parents, on a spine at the right.
            const double right = box(row1).right() + margin;
            const double aboveSecond = (box(first).bottom() + box(first + 1).top()) / 2;
            line(right, my(row1 + 2), right, aboveSecond);
            for (int t : {row1 + 2, row1 + 3})
                line(box(t).right(), my(t), right, my(t));
            line(centre, aboveSecond, right, aboveSecond);
            line(centre, aboveSecond, centre, box(first + 1).top());
        }
    }
    return out;
}

namespace {

// The boxes and lines of one spouse block: [boxes0, boxes1) and [lines0, lines1).
struct BlockSpan
{
    size_t boxes0, boxes1, lines0, lines1;
};

// One row of children's boxes: how many, the left edge of the first and the top they share. A
// count of 0 is a row that is not there.
struct Row
{
    int count = 0;
    double start = 0;
    double top = 0;
};

// cw is the width of a child's box and pitch the distance between left edges, 40 more. barX1 and
// barX2 are the ends of the horizontal bar from which the children hang.
struct ChildRows
{
    double cw = 0;
    double pitch = 0;
    Row first;
    Row second;
    double barX1 = 0;
    double barX2 = 0;
};

// The children's rows of a block of c (1..15) children whose first row stands at
// `firstTop`; T, h and G give the second row's top.
ChildRows childRows(double W, int c, double T, double h, double G, double firstTop)
{
    ChildRows r;
    // E centres an even number of boxes and O an odd one, n / 2 being an integer division. For two
    // boxes E gives W / 2 - cw - 20, so the 40-pixel gap falls on the middle. Both read cw and
    // pitch through r, so setWidth must run before them.
    auto E = [&](int n) { return W / 2 - r.pitch * (n / 2 + 1) + r.cw + 60; };
    auto O = [&](int n) { return W / 2 - r.pitch * (n / 2 + 1) + r.cw / 2 + 40; };
    auto setWidth = [&](int perRow, double cap) {
        r.cw = std::min(0.9 * W / perRow - 20, cap);
        r.pitch = r.cw + 40;
    };
    r.first.top = firstTop;
    // One row is enough. Width 2000 and 4 children: 450 - 20 = 430 is cut to the cap of 400, the
    // pitch is 440, the row starts at 140 and the bar runs from 340 to 1660.
    if (c <= 8) {
        setWidth(c, W / 5);
        r.first.count = c;
        r.first.start = c % 2 == 1 ? O(c) : E(c);
        r.barX1 = r.first.start + r.cw / 2;
        r.barX2 = r.barX1 + r.pitch * (c - 1);
        return r;
    }
    switch (c) {
    case 10:
    case 14:
        setWidth(c / 2, c == 10 ? W / 7 : W / 10);
        r.first = {c / 2, O(c / 2), firstTop};
        // Half a pitch to the right puts each child of the second row under a gap of the first, so
        // its line up to the bar passes between the boxes. The bar therefore ends half a pitch
        // beyond the first row's last centre.
        r.second = {c / 2, O(c / 2) + r.pitch / 2, T + 2 * (1.3 * h + G / 1.5)};
        r.barX1 = r.first.start + r.cw / 2;
        r.barX2 = r.barX1 + (c / 2 - 0.5) * r.pitch;
        break;
    case 12:
        setWidth(6, W / 8);
        r.first = {6, E(6), firstTop};
        r.second = {6, E(6) + r.pitch / 2, T + 2 * (G + h)};
        r.barX1 = r.first.start + r.cw / 2;
        r.barX2 = r.barX1 + 5.5 * r.pitch;
        break;
    case 11:
    case 15: {
        const int r1 = (c + 1) / 2;
        const int r2 = (c - 1) / 2;
        setWidth(r1, W / 6);
        // The longer row is on top, so the bar spans its centres. The shift of 12 stays within
        // half a gap, 20, and the second row's lines still pass between the boxes.
        r.first = {r1, E(r1) - 12, firstTop};
        r.second = {r2, O(r2), T + 2 * (1.3 * h + G / 1.5)};
        r.barX1 = r.first.start + r.cw / 2;
        r.barX2 = r.barX1 + (r1 - 1) * r.pitch;
        break;
    }
    default: {  // 9, 13
        const int r1 = (c - 1) / 2;
        const int r2 = (c + 1) / 2;
        setWidth(r2, W / 6);
        r.first = {r1, E(r1), firstTop};
        r.second = {r2, O(r2), T + 2 * (G + h)};
        // Here the lower row is the longer one, so the bar must reach its outer centres, which lie
        // 20 pixels outside the upper row's boxes at either end.
        r.barX1 = E(r1) - 20;
        r.barX2 = E(r1) + r.cw / 2 + (r1 - 0.5) * r.pitch;
        break;
    }
    }
    return r;
}

// The block tops of the table above let a lower marriage's children reach into the
// siblings' caption and row (two spouses on any page), a first block of two rows start under
// the title, and the blocks of small pages (the row gap is in pixels) run into each other.
// Each block that starts above the end of the one before it, or above the title, moves down
// as a whole; then, when the last block ends below the room left above the siblings'
// caption (or the foot of the page), the blocks' heights are scaled into that room. Blocks
// that stand clear keep the table's places.
void fitBlocksBetweenTitleAndSiblings(DescendantsLayout& out, const std::vector<BlockSpan>& spans,
                                      double H)
{
    if (spans.empty())
        return;
    const double gap = 0.01 * H;
    const double roomTop = kDescendantsTitleBottom * H + gap;
    const double roomBottom = (out.siblingsCaption.isEmpty() ? H : out.siblingsCaption.top()) - gap;
    auto extent = [&](const BlockSpan& b) {
        double top = out.boxes[b.boxes0].rect.top();
        // Reading the first box is valid because a span is opened only for a block that gets at
        // least its person box. Lines count too, so a block's connectors also stay clear of its
        // neighbours.
        double bottom = top;
        for (size_t i = b.boxes0; i < b.boxes1; ++i) {
            top = std::min(top, out.boxes[i].rect.top());
            bottom = std::max(bottom, out.boxes[i].rect.bottom());
        }
        for (size_t i = b.lines0; i < b.lines1; ++i) {
            top = std::min({top, out.lines[i].y1(), out.lines[i].y2()});
            bottom = std::max({bottom, out.lines[i].y1(), out.lines[i].y2()});
        }
        return std::pair{top, bottom};
    };
    std::vector<double> shifts;
    double floor = roomTop;
    double first = 0;
    double last = 0;
    // Each block is pushed below the already shifted end of the one before, so a shift carries on
    // down the page only as far as blocks would still collide.
    for (const BlockSpan& b : spans) {
        const auto [top, bottom] = extent(b);
        const double shift = std::max(0.0, floor - top);
        if (shifts.empty())
            first = top + shift;
        shifts.push_back(shift);
        last = bottom + shift;
        floor = last + gap;
    }
    // If the shifted blocks run from 100 to 900 and the room ends at 700, the scale is 600 / 800 =
    // 0.75, and a y of 500 becomes 400. With no room at all the scale is 0 instead of negative,
    // which would turn the blocks upside down.
    const double scale = last > roomBottom && last > first ? std::max(0.0, roomBottom - first) / (last - first) : 1.0;
    auto move = [&](double y, double shift) { return first + (y + shift - first) * scale; };
    for (size_t k = 0; k < spans.size(); ++k) {
        const BlockSpan& b = spans[k];
        const double d = shifts[k];
        // Skipping the untouched blocks keeps their coordinates exactly as computed, without
        // rounding from the arithmetic in move.
        if (d == 0 && scale == 1.0)
            continue;
        for (size_t i = b.boxes0; i < b.boxes1; ++i) {
            QRectF& r = out.boxes[i].rect;
            r = QRectF(QPointF(r.left(), move(r.top(), d)), QPointF(r.right(), move(r.bottom(), d)));
        }
        for (size_t i = b.lines0; i < b.lines1; ++i) {
            QLineF& l = out.lines[i];
            l = QLineF(l.x1(), move(l.y1(), d), l.x2(), move(l.y2(), d));
        }
    }
}

}  // namespace

// childCounts has one entry per marriage, in order; entries past the drawn limit are ignored and a
// negative count is taken as 0. Boxes come out as person, spouse and children for each marriage,
// then the siblings.
DescendantsLayout LayoutDescendantsTree(int pageW, int pageH, const std::vector<int>& childCounts,
                                        int siblingCount)
{
    DescendantsLayout out;
    if (pageW <= 0 || pageH <= 0)
        return out;
    const double W = pageW;
    const double H = pageH;
    const int S = std::min(int(childCounts.size()), kMaxDrawnSpouses);
    const double h = S == 3 ? H / 16 : H / 12;
    const double G = S == 3 ? 80 : 200;

    std::vector<BlockSpan> spans;
    for (int s = 1; s <= S; ++s) {
        const int c = std::max(0, childCounts[size_t(s - 1)]);
        // A marriage with too many children gets no block, but it still counts in S and keeps its
        // place, so the others do not move up.
        if (c > kMaxDrawnChildren)
            continue;
        spans.push_back({out.boxes.size(), 0, out.lines.size(), 0});
        // Closes the block's span when the loop body is left, also through the continue of a
        // childless marriage. The reference to the last span stays valid because the next
        // push_back comes only after this destructor has run.
        struct SpanEnd
        {
            DescendantsLayout& out;
            BlockSpan& span;
            ~SpanEnd()
            {
                span.boxes1 = out.boxes.size();
                span.lines1 = out.lines.size();
            }
        } spanEnd{out, spans.back()};
        const bool tworows = c >= 9;
        double T = H / 2 - 2 * h;
        if (S == 2)
            T = (tworows ? 0.05 : 0.1) * H + 0.5 * H * (s - 1);
        else if (S == 3)
            T = tworows ? 0.05 * H + 0.31 * H * (s - 1) : 0.1 * H + 0.25 * H * (s - 1);

        const double personBottom = T + ((c == 11 || c == 15) ? 1.5 : 1.3) * h;
        const QRectF person(QPointF(0.3 * W - 40, T), QPointF(0.5 * W - 40, personBottom));
        const bool oddTwoRows = c == 9 || c == 11 || c == 13 || c == 15;
        const QRectF spouse(QPointF(0.5 * W + 40, T),
                            QPointF(0.7 * W + (oddTwoRows ? 40 : 60), T + 1.3 * h));
        const double J = T + 1.3 * h + G / 2;

        out.boxes.push_back({DescendantRole::Person, s, 0, person});
        const double personMid = person.center().y();
        // The boxes stand 80 pixels apart, so a line of 120 crosses the gap and ends 40 inside the
        // spouse's box. The line down to the children starts from its part at W / 2.
        out.lines.emplace_back(person.right(), personMid, person.right() + 120, personMid);
        if (c > 0)
            out.lines.emplace_back(W / 2, personMid, W / 2, J);
        out.boxes.push_back({DescendantRole::Spouse, s, 0, spouse});
        if (c == 0)
            continue;

        const ChildRows rows = childRows(W, c, T, h, G, T + 1.3 * h + G);
        out.lines.emplace_back(rows.barX1, J, rows.barX2, J);
        // The number runs on over both rows, so the second row of 10 children starts at 6.
        int child = 0;
        for (const Row& row : {rows.first, rows.second}) {
            for (int i = 0; i < row.count; ++i) {
                const QRectF box(row.start + rows.pitch * i, row.top, rows.cw, h);
                out.boxes.push_back({DescendantRole::Child, s, ++child, box});
                out.lines.emplace_back(box.center().x(), box.top(), box.center().x(), J);
            }
        }
    }

    if (siblingCount > 0) {
        const double pitch = 0.9 * W / kSiblingsPerRow;
        const double bh = 0.045 * H;
        // Both rows keep their place even if only the upper one is used. On a page 1200 high the
        // boxes are 54 high, the rows start at 1044 and 1110, and the caption runs from 964 to
        // 1032.
        const double firstTop = 0.97 * H - 2 * bh - 12;
        for (int i = 0; i < siblingCount; ++i) {
            const bool upper = i < kSiblingsPerRow;
            const int column = upper ? i : i - kSiblingsPerRow;
            const QRectF box(0.05 * W + column * pitch, upper ? firstTop : 0.97 * H - bh,
                             pitch - 8, bh);
            out.boxes.push_back({DescendantRole::Sibling, 0, i + 1, box});
        }
        out.siblingsCaption = QRectF(QPointF(0.05 * W, firstTop - 80), QPointF(0.5 * W, firstTop - 12));
    }
    // Has to come last: it needs the ends of all spans and the siblings' caption, whose top is the
    // lower limit for the blocks.
    fitBlocksBetweenTitleAndSiblings(out, spans, H);
    return out;
}

}  // namespace kv::family
