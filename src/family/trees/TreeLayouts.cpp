#include "family/trees/TreeLayouts.h"

#include <algorithm>
#include <cmath>

namespace kv::family {

namespace {

// Nearest integer, halves to even.
double roundEven(double v)
{
    return std::nearbyint(v);
}

}  // namespace

int SideToSideTreeKind(int W, int g)
{
    if (g < 1 || g > kMaxTreeGenerations)
        return -1;
    if (W >= kNarrowTreePageWidth)
        return 0;
    return g > kMaxNarrowTreeGenerations ? -1 : 7;
}

PedigreeLayout LayoutPedigreeTree(int W, int H, int g)
{
    PedigreeLayout out;
    if (W <= 0 || H <= 0 || g < 1 || g > kMaxTreeGenerations)
        return out;
    const double w = W;
    const double h = H;
    out.boxWidth = std::min(1.1 * w / (2 * g - 1) * 1.3, w / 5);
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
        const double bh = 0.75 * h / std::max(8, n);
        for (int q = 1; q <= n; ++q) {
            const double top = 0.05 * h + (q - 1) * pitch + h / (2.0 * n) - bh / 2 - 0.015 * h;
            out.boxes[size_t(n + q - 2)] = QRectF(left, top, bw, bh);
        }
    }

    // Each child's box reaches right to a fork that joins its father and mother.
    const double reach = (cs - bw) / 2;
    auto mid = [&](int t) { return out.boxes[size_t(t - 1)].center().y(); };
    for (int gen = 1; gen < g; ++gen) {
        const int n = 1 << (gen - 1);
        for (int t = n; t < 2 * n; ++t) {
            const QRectF& b = out.boxes[size_t(t - 1)];
            out.lines.emplace_back(b.right(), mid(t), b.right() + reach, mid(t));
        }
        for (int t = 2 * n; t < 4 * n; ++t) {
            const QRectF& b = out.boxes[size_t(t - 1)];
            out.lines.emplace_back(b.left() - reach, mid(t), b.left(), mid(t));
        }
        for (int t = 2 * n; t < 4 * n; t += 2) {
            const double x = out.boxes[size_t(t - 1)].left() - reach;
            out.lines.emplace_back(x, mid(t), x, mid(t + 1));
        }
    }
    return out;
}

namespace {

struct Row
{
    int count = 0;
    double start = 0;
    double top = 0;
};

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
    auto E = [&](int n) { return W / 2 - r.pitch * (n / 2 + 1) + r.cw + 60; };
    auto O = [&](int n) { return W / 2 - r.pitch * (n / 2 + 1) + r.cw / 2 + 40; };
    auto setWidth = [&](int perRow, double cap) {
        r.cw = std::min(0.9 * W / perRow - 20, cap);
        r.pitch = r.cw + 40;
    };
    r.first.top = firstTop;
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
        r.barX1 = E(r1) - 20;
        r.barX2 = E(r1) + r.cw / 2 + (r1 - 0.5) * r.pitch;
        break;
    }
    }
    return r;
}

}  // namespace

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

    for (int s = 1; s <= S; ++s) {
        const int c = std::max(0, childCounts[size_t(s - 1)]);
        if (c > kMaxDrawnChildren)
            continue;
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
        out.lines.emplace_back(person.right(), personMid, person.right() + 120, personMid);
        if (c > 0)
            out.lines.emplace_back(W / 2, personMid, W / 2, J);
        out.boxes.push_back({DescendantRole::Spouse, s, 0, spouse});
        if (c == 0)
            continue;

        const ChildRows rows = childRows(W, c, T, h, G, T + 1.3 * h + G);
        out.lines.emplace_back(rows.barX1, J, rows.barX2, J);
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
    return out;
}

}  // namespace kv::family
