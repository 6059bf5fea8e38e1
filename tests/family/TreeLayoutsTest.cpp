#include "family/trees/TreeLayouts.h"

#include <gtest/gtest.h>

#include <QSize>

#include <algorithm>

using namespace kv::family;

namespace {

constexpr double kTol = 1e-3;

void expectRect(const QRectF& got, double l, double t, double r, double b, const char* what)
{
    EXPECT_NEAR(got.left(), l, kTol) << what;
    EXPECT_NEAR(got.top(), t, kTol) << what;
    EXPECT_NEAR(got.right(), r, kTol) << what;
    EXPECT_NEAR(got.bottom(), b, kTol) << what;
}

TEST(PedigreeLayout, WorkedLayoutOfFourGenerations)
{
    const PedigreeLayout L = LayoutPedigreeTree(2400, 1800, 4);
    ASSERT_EQ(L.boxes.size(), 15u);
    EXPECT_DOUBLE_EQ(L.boxWidth, 480);  // the cap W / 5
    EXPECT_DOUBLE_EQ(L.columnStep, 600);
    // Ahnentafel number t -> left, top; every box 480 x 168.75.
    struct Want { int t; double left, top; };
    constexpr Want kWant[] = {
        {1, 60, 878.625},   {2, 660, 428.625},   {3, 660, 1238.625},  {4, 1260, 203.625},
        {5, 1260, 608.625}, {6, 1260, 1013.625}, {7, 1260, 1418.625}, {8, 1860, 91.125},
        {9, 1860, 293.125}, {15, 1860, 91.125 + 7 * 202},
    };
    for (const Want& w : kWant) {
        const QRectF& b = L.boxes[size_t(w.t - 1)];
        EXPECT_NEAR(b.left(), w.left, kTol) << w.t;
        EXPECT_NEAR(b.top(), w.top, kTol) << w.t;
        EXPECT_NEAR(b.width(), 480, kTol) << w.t;
        EXPECT_NEAR(b.height(), 168.75, kTol) << w.t;
    }
    // Per generation 1..3 of n boxes: n stubs right, 2n stubs left, n forks.
    EXPECT_EQ(L.lines.size(), size_t(4 * (1 + 2 + 4)));
    // The fork that joins the parents 2 and 3 stands 60 px left of their boxes and runs
    // from the father's middle to the mother's.
    const bool fork = std::any_of(L.lines.begin(), L.lines.end(), [](const QLineF& l) {
        return std::abs(l.x1() - 600) < kTol && std::abs(l.x2() - 600) < kTol
               && std::abs(l.y1() - (428.625 + 84.375)) < kTol
               && std::abs(l.y2() - (1238.625 + 84.375)) < kTol;
    });
    EXPECT_TRUE(fork);
}

TEST(PedigreeLayout, EdgeCasesOfSizeAndGenerations)
{
    // One generation: the person's box alone at the left edge, no connector.
    const PedigreeLayout one = LayoutPedigreeTree(2400, 1800, 1);
    ASSERT_EQ(one.boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(one.boxes[0].left(), 120 - 60);
    EXPECT_TRUE(one.lines.empty());

    // A narrow page takes the formula's width, not the cap.
    EXPECT_NEAR(LayoutPedigreeTree(1000, 800, 5).boxWidth, 1.1 * 1000 / 9 * 1.3, 1e-9);

    // From generation 5 on the boxes shrink with the generation.
    const PedigreeLayout six = LayoutPedigreeTree(3600, 2400, 6);
    ASSERT_EQ(six.boxes.size(), 63u);
    EXPECT_NEAR(six.boxes[7].height(), 0.75 * 2400 / 8, kTol);    // generation 4
    EXPECT_NEAR(six.boxes[15].height(), 0.75 * 2400 / 16, kTol);  // generation 5
    EXPECT_NEAR(six.boxes[62].height(), 0.75 * 2400 / 32, kTol);  // generation 6

    EXPECT_TRUE(LayoutPedigreeTree(0, 0, 4).boxes.empty());
    EXPECT_TRUE(LayoutPedigreeTree(2400, 1800, 7).boxes.empty());

    struct KindCase { int W, g; TreeKind kind; };
    constexpr KindCase kKinds[] = {
        {1200, 6, TreeKind::SideToSide}, {1199, 6, TreeKind::None}, {1199, 5, TreeKind::NarrowSideToSide},
        {2400, 1, TreeKind::SideToSide}, {2400, 0, TreeKind::None}, {2400, 7, TreeKind::None},
    };
    for (const KindCase& k : kKinds)
        EXPECT_EQ(SideToSideTreeKind(k.W, k.g), k.kind) << k.W << " g" << k.g;
}

std::vector<DescendantBox> boxesOf(const DescendantsLayout& L, DescendantRole role, int block = -1)
{
    std::vector<DescendantBox> out;
    for (const DescendantBox& b : L.boxes)
        if (b.role == role && (block < 0 || b.block == block))
            out.push_back(b);
    return out;
}

TEST(DescendantsLayout, WorkedBlockOfOneSpouseWithThreeChildren)
{
    const DescendantsLayout L = LayoutDescendantsTree(2400, 1800, {3}, 0);
    ASSERT_EQ(L.boxes.size(), 5u);
    EXPECT_EQ(L.boxes[0].role, DescendantRole::Person);
    EXPECT_EQ(L.boxes[1].role, DescendantRole::Spouse);
    expectRect(L.boxes[0].rect, 680, 600, 1160, 795, "person");
    expectRect(L.boxes[1].rect, 1240, 600, 1740, 795, "spouse");
    const double lefts[] = {440, 960, 1480};
    for (int i = 0; i < 3; ++i)
        expectRect(L.boxes[size_t(2 + i)].rect, lefts[i], 995, lefts[i] + 480, 1145, "child");
    // The joint bar at J = 895 from the first child's centre to the last one's.
    const bool bar = std::any_of(L.lines.begin(), L.lines.end(), [](const QLineF& l) {
        return std::abs(l.y1() - 895) < kTol && std::abs(l.y2() - 895) < kTol
               && std::abs(l.x1() - 680) < kTol && std::abs(l.x2() - 1720) < kTol;
    });
    EXPECT_TRUE(bar);
    EXPECT_TRUE(L.siblingsCaption.isEmpty());
}

TEST(DescendantsLayout, RowsSpousesAndSiblings)
{
    // Eight children in one row; nine in rows of four and five, the five below.
    const DescendantsLayout eight = LayoutDescendantsTree(2400, 1800, {8}, 0);
    const auto row8 = boxesOf(eight, DescendantRole::Child);
    ASSERT_EQ(row8.size(), 8u);
    EXPECT_TRUE(std::all_of(row8.begin(), row8.end(),
                            [&](const DescendantBox& b) { return b.rect.top() == row8[0].rect.top(); }));

    const auto nine = boxesOf(LayoutDescendantsTree(2400, 1800, {9}, 0), DescendantRole::Child);
    ASSERT_EQ(nine.size(), 9u);
    const double upper = nine[0].rect.top();
    EXPECT_EQ(std::count_if(nine.begin(), nine.end(), [&](const DescendantBox& b) { return b.rect.top() == upper; }), 4);
    EXPECT_GT(nine[8].rect.top(), upper);
    EXPECT_NEAR(nine[8].rect.top(), 600 + 2 * (200 + 150), kTol);  // T + 2 (G + h)

    // A spouse with 16 children is skipped; the third block keeps its place.
    const DescendantsLayout skip = LayoutDescendantsTree(2400, 1800, {2, 16, 1}, 0);
    const DescendantsLayout full = LayoutDescendantsTree(2400, 1800, {2, 1, 1}, 0);
    EXPECT_TRUE(boxesOf(skip, DescendantRole::Person, 2).empty());
    ASSERT_EQ(boxesOf(skip, DescendantRole::Person, 3).size(), 1u);
    EXPECT_EQ(boxesOf(skip, DescendantRole::Person, 3)[0].rect, boxesOf(full, DescendantRole::Person, 3)[0].rect);
    EXPECT_EQ(skip.boxes.size(), 4u + 3u);

    // Four spouses: three blocks, laid out as for three.
    const DescendantsLayout four = LayoutDescendantsTree(2400, 1800, {0, 0, 0, 2}, 0);
    EXPECT_EQ(four.boxes.size(), 6u);
    EXPECT_NEAR(four.boxes[0].rect.height(), 1.3 * 1800 / 16, kTol);
    // A childless couple: their boxes and the 120 px line only.
    EXPECT_EQ(LayoutDescendantsTree(2400, 1800, {0}, 0).lines.size(), 1u);

    // Twelve siblings: eight above, four below, the caption 80 px above the upper row.
    const DescendantsLayout sib = LayoutDescendantsTree(2400, 1800, {}, 12);
    const auto s = boxesOf(sib, DescendantRole::Sibling);
    ASSERT_EQ(s.size(), 12u);
    const double firstTop = 0.97 * 1800 - 2 * 0.045 * 1800 - 12;
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(s[size_t(i)].rect.top(), i < 8 ? firstTop : 0.97 * 1800 - 0.045 * 1800, kTol) << i;
        EXPECT_NEAR(s[size_t(i)].rect.left(), 120 + (i % 8) * 270, kTol) << i;
    }
    EXPECT_NEAR(sib.siblingsCaption.top(), firstTop - 80, kTol);
    EXPECT_NEAR(sib.siblingsCaption.bottom(), firstTop - 12, kTol);
}

TEST(DescendantsLayout, NoTwoBoxesOverlapNorTheTitleOrTheSiblingsCaption)
{
    const QSize pages[] = {{2400, 1800}, {1600, 1200}, {1080, 1920}, {1200, 900}};
    const std::vector<int> families[] = {{2, 3}, {9, 12}, {15, 1, 8}, {0, 0, 0}, {3, 14, 2}, {11}};
    for (const QSize& page : pages) {
        for (const std::vector<int>& counts : families) {
            for (int siblings : {0, 5, 12}) {
                const DescendantsLayout L = LayoutDescendantsTree(page.width(), page.height(), counts, siblings);
                SCOPED_TRACE(testing::Message() << page.width() << "x" << page.height() << ", " << counts.size()
                                                << " marriages, first " << counts[0] << ", " << siblings << " siblings");
                for (size_t i = 0; i < L.boxes.size(); ++i) {
                    const QRectF& a = L.boxes[i].rect;
                    EXPECT_GE(a.top(), kDescendantsTitleBottom * page.height()) << i;
                    EXPECT_LE(a.bottom(), page.height()) << i;
                    EXPECT_FALSE(a.intersects(L.siblingsCaption)) << i;
                    for (size_t j = i + 1; j < L.boxes.size(); ++j)
                        EXPECT_FALSE(a.intersects(L.boxes[j].rect)) << i << " and " << j;
                }
            }
        }
    }
}

// The index of the first step that draws line (x1, y1)-(x2, y2) either way round, or -1.
int stepOfLine(const std::vector<TreeDrawStep>& steps, double x1, double y1, double x2, double y2)
{
    auto near = [](const QPointF& a, double x, double y) {
        return std::abs(a.x() - x) < kTol && std::abs(a.y() - y) < kTol;
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const QLineF& l = steps[i].line;
        if (steps[i].slot == 0
            && ((near(l.p1(), x1, y1) && near(l.p2(), x2, y2)) || (near(l.p1(), x2, y2) && near(l.p2(), x1, y1))))
            return int(i);
    }
    return -1;
}

int stepOfBox(const std::vector<TreeDrawStep>& steps, int slot)
{
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].slot == slot)
            return int(i);
    return -1;
}

bool hasLine(const std::vector<QLineF>& lines, double x1, double y1, double x2, double y2)
{
    std::vector<TreeDrawStep> steps;
    for (const QLineF& l : lines)
        steps.push_back({0, l});
    return stepOfLine(steps, x1, y1, x2, y2) >= 0;
}

TEST(DoubleSidedLayout, WorkedLayoutOfFourGenerations)
{
    const DoubleSidedLayout L = LayoutDoubleSidedTree(2400, 1800, 4);
    ASSERT_EQ(L.boxes.size(), 15u);
    EXPECT_DOUBLE_EQ(L.boxWidth, 240);    // 343.2 capped at W / 10
    EXPECT_DOUBLE_EQ(L.columnStep, 400);  // 460 capped at W / 6
    // The father's columns end at 1152, 752, 352; the mother's start at 1236, 1636, 2036.
    struct Want { int t; double left, top; };
    constexpr Want kWant[] = {
        {2, 912, 887.625},   {3, 1236, 887.625},  {4, 512, 437.625},   {5, 512, 1274.625},
        {6, 1636, 437.625},  {7, 1636, 1274.625}, {8, 112, 212.625},   {9, 112, 630.625},
        {10, 112, 1048.625}, {11, 112, 1466.625}, {12, 2036, 212.625}, {15, 2036, 1466.625},
    };
    for (const Want& w : kWant)
        expectRect(L.boxes[size_t(w.t - 1)], w.left, w.top, w.left + 240, w.top + 168.75, "box");
    expectRect(L.boxes[0], 1020, 1170, 1380, 1338.75, "person");

    // The descent line in the gap between the parents, from their middle height down to the
    // person; the forks 80 px outside each half's grandparents.
    const double parents = 887.625 + 84.375;
    EXPECT_GE(stepOfLine(L.steps, 1194, parents, 1194, 1170), 0);
    EXPECT_GE(stepOfLine(L.steps, 832, 437.625 + 84.375, 832, 1274.625 + 84.375), 0);
    EXPECT_GE(stepOfLine(L.steps, 1556, 437.625 + 84.375, 1556, 1274.625 + 84.375), 0);
    // The mother's line toward the father runs bw to the left and is drawn before the
    // father's box, which covers the part behind it.
    const int toward = stepOfLine(L.steps, 1236, parents, 996, parents);
    ASSERT_GE(toward, 0);
    EXPECT_LT(toward, stepOfBox(L.steps, 2));
    for (int t = 1; t <= 15; ++t)
        EXPECT_GE(stepOfBox(L.steps, t), 0) << t;
}

TEST(DoubleSidedLayout, FewAndManyGenerations)
{
    // Two generations: the parents and the person, joined by the descent line only.
    const DoubleSidedLayout two = LayoutDoubleSidedTree(2400, 1800, 2);
    ASSERT_EQ(two.boxes.size(), 3u);
    EXPECT_DOUBLE_EQ(two.columnStep, 0);
    expectRect(two.boxes[1], 912, 887.625, 1152, 1056.375, "father");
    expectRect(two.boxes[2], 1236, 887.625, 1476, 1056.375, "mother");
    expectRect(two.boxes[0], 1020, 1170, 1380, 1338.75, "person");
    ASSERT_EQ(two.steps.size(), 4u);
    EXPECT_EQ(stepOfLine(two.steps, 1194, 972, 1194, 1170), 3);

    // The person alone: a box W/10 wide in the middle, no line.
    const DoubleSidedLayout one = LayoutDoubleSidedTree(2400, 1800, 1);
    ASSERT_EQ(one.boxes.size(), 1u);
    expectRect(one.boxes[0], 1080, 1170, 1320, 1338.75, "alone");
    EXPECT_EQ(one.steps.size(), 1u);

    // Six generations: 16 boxes in each half's outermost column, slots 32-47 on the
    // father's side ending at Round(0.48 W) - 4 cs, 48-63 on the mother's from 0.515 W + 4 cs.
    const DoubleSidedLayout six = LayoutDoubleSidedTree(2400, 1800, 6);
    ASSERT_EQ(six.boxes.size(), 63u);
    EXPECT_NEAR(six.boxWidth, 1.1 * 2400 / 9 * 1.3 / 2, 1e-9);
    EXPECT_DOUBLE_EQ(six.columnStep, 270 - 38);
    for (int t = 32; t <= 63; ++t) {
        const QRectF& b = six.boxes[size_t(t - 1)];
        if (t <= 47) {
            EXPECT_NEAR(b.right(), 1152 - 4 * 232, kTol) << t;
        } else {
            EXPECT_NEAR(b.left(), 1236 + 4 * 232, kTol) << t;
        }
        EXPECT_NEAR(b.height(), 0.75 * 1800 / 16, kTol) << t;
        EXPECT_NEAR(b.top(), 86.0625 + ((t - 32) % 16) * 105, kTol) << t;
    }

    // No page is too narrow; the descent line always stands between the parents.
    for (const QSize page : {QSize(2400, 1800), QSize(1000, 1400), QSize(600, 400)}) {
        const DoubleSidedLayout L = LayoutDoubleSidedTree(page.width(), page.height(), 6);
        ASSERT_EQ(L.boxes.size(), 63u) << page.width();
        EXPECT_LT(L.boxes[1].right(), 0.4975 * page.width());
        EXPECT_GT(L.boxes[2].left(), 0.4975 * page.width());
    }
    EXPECT_TRUE(LayoutDoubleSidedTree(0, 1800, 4).boxes.empty());
    EXPECT_TRUE(LayoutDoubleSidedTree(2400, 1800, 7).boxes.empty());
}

TEST(VerticalLayout, WorkedLayoutOfFourGenerations)
{
    const VerticalLayout L = LayoutVerticalTree(2400, 1800, 4);
    ASSERT_EQ(L.boxes.size(), 15u);
    EXPECT_DOUBLE_EQ(L.boxWidth, 525);
    EXPECT_DOUBLE_EQ(L.rowUnit, 150);
    EXPECT_EQ(L.columnCentres, (std::array<double, 4>{322.5, 907.5, 1492.5, 2077.5}));
    // Column c holds great-grandparents 8 + 2(c - 1) at 216 and the next at 403.5, 405 wide.
    for (int c = 1; c <= 4; ++c) {
        const double left = L.columnCentres[size_t(c - 1)] - 202.5;
        expectRect(L.boxes[size_t(8 + 2 * (c - 1) - 1)], left, 216, left + 405, 366, "upper");
        expectRect(L.boxes[size_t(9 + 2 * (c - 1) - 1)], left, 403.5, left + 405, 553.5, "lower");
    }
    const double grandLefts[] = {60, 645, 1230, 1815};
    for (int i = 0; i < 4; ++i)
        expectRect(L.boxes[size_t(4 + i - 1)], grandLefts[i], 591, grandLefts[i] + 525, 778.5, "grandparent");
    expectRect(L.boxes[1], 352, 872.25, 877, 1059.75, "father");
    expectRect(L.boxes[2], 1522, 872.25, 2047, 1059.75, "mother");
    expectRect(L.boxes[0], 938, 1153.5, 1463, 1341, "person");

    // The parents join above the person halfway between the rows; column 1's spine stands
    // 30 px left of its boxes, from the first great-grandparent's middle to the grandparents.
    EXPECT_TRUE(hasLine(L.lines, 614.5, 1106.625, 1784.5, 1106.625));
    EXPECT_TRUE(hasLine(L.lines, 1200.5, 1106.625, 1200.5, 1153.5));
    EXPECT_TRUE(hasLine(L.lines, 322.5, (778.5 + 872.25) / 2, 907.5, (778.5 + 872.25) / 2));
    EXPECT_TRUE(hasLine(L.lines, 90, 291, 90, 591));
    EXPECT_TRUE(hasLine(L.lines, 120, 478.5, 90, 478.5));
}

TEST(VerticalLayout, GenerationsDrawn)
{
    // Six generations give the four-generation picture.
    const VerticalLayout four = LayoutVerticalTree(2400, 1800, 4);
    const VerticalLayout six = LayoutVerticalTree(2400, 1800, 6);
    EXPECT_EQ(six.boxes, four.boxes);
    EXPECT_EQ(six.lines, four.lines);

    // Five: the smaller row unit in every row, four great-great-grandparents per column
    // above the great-grandparents, each pair on a spine of its own.
    const VerticalLayout five = LayoutVerticalTree(2400, 1800, 5);
    ASSERT_EQ(five.boxes.size(), 31u);
    EXPECT_DOUBLE_EQ(five.rowUnit, 112.5);
    struct Want { int t; double left, top, height; };
    constexpr Want kWant[] = {
        {16, 120, 216, 112.5},        {19, 120, 637.875, 112.5},     {31, 1875, 637.875, 112.5},
        {8, 120, 834.75, 112.5},      {9, 120, 1003.5, 112.5},       {4, 60, 1172.25, 140.625},
        {2, 352, 1383.1875, 140.625}, {1, 938, 1594.125, 140.625},
    };
    for (const Want& w : kWant) {
        const QRectF& b = five.boxes[size_t(w.t - 1)];
        EXPECT_NEAR(b.left(), w.left, kTol) << w.t;
        EXPECT_NEAR(b.top(), w.top, kTol) << w.t;
        EXPECT_NEAR(b.height(), w.height, kTol) << w.t;
    }
    EXPECT_TRUE(hasLine(five.lines, 555, 216 + 2.5 * 112.5 + 56.25, 555, (947.25 + 1003.5) / 2));
    EXPECT_TRUE(hasLine(five.lines, 322.5, (637.875 + 112.5 + 834.75) / 2, 322.5, 834.75));

    // Three: grandparents at the start row, the parents' and the person's connectors only.
    const VerticalLayout three = LayoutVerticalTree(2400, 1800, 3);
    ASSERT_EQ(three.boxes.size(), 7u);
    EXPECT_NEAR(three.boxes[3].top(), 216, kTol);
    EXPECT_NEAR(three.boxes[0].top(), 216 + 2 * 281.25, kTol);
    EXPECT_EQ(three.lines.size(), 4u + 8u);

    for (int g : {0, 1, 2, 7}) {
        EXPECT_TRUE(LayoutVerticalTree(2400, 1800, g).boxes.empty()) << g;
        EXPECT_TRUE(LayoutVerticalTree(2400, 1800, g).lines.empty()) << g;
    }
}

}  // namespace
