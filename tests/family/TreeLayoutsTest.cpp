#include "family/trees/TreeLayouts.h"

#include <gtest/gtest.h>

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

    struct KindCase { int W, g, kind; };
    constexpr KindCase kKinds[] = {
        {1200, 6, 0}, {1199, 6, -1}, {1199, 5, 7}, {2400, 1, 0}, {2400, 0, -1}, {2400, 7, -1},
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

}  // namespace
