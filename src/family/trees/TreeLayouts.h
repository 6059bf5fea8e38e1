#pragma once

#include "family/FamilyData.h"

#include <QLineF>
#include <QRectF>

#include <array>
#include <vector>

namespace kv::family {

// Where the boxes and connectors of a tree picture go. Each layout is a pure function of
// the page size in pixels and what the tree holds; the builders draw what it gives and
// place one text object per box, so the picture, the slots and the person objects come
// from the same numbers.

inline constexpr int kMaxTreeGenerations = 6;
// Pages narrower than this take the narrow side-to-side tree, which holds five generations.
inline constexpr int kNarrowTreePageWidth = 1200;
inline constexpr int kMaxNarrowTreeGenerations = 5;
// A spouse's children are drawn in at most two rows; a marriage with more is left out.
inline constexpr int kMaxDrawnChildren = 15;
inline constexpr int kMaxDrawnSpouses = 3;
inline constexpr int kSiblingsPerRow = 8;

// The side-to-side ancestor tree of g generations on a W x H page: boxes[t - 1] is the box
// of Ahnentafel number t (t = 1 .. 2^g - 1), which is also its slot; father above mother,
// each generation one column to the right.
struct PedigreeLayout
{
    std::vector<QRectF> boxes;
    std::vector<QLineF> lines;  // the connectors, black, 4 px
    double boxWidth = 0;
    double columnStep = 0;  // 0 for a single generation
};

// g outside 1..6 or an empty page give no boxes.
PedigreeLayout LayoutPedigreeTree(int W, int H, int g);

// The kind of side-to-side tree a page W pixels wide takes for g generations: SideToSide, or
// NarrowSideToSide below 1200 pixels; None when g is outside 1..6 or the narrow tree cannot
// hold it (more than five generations).
TreeKind SideToSideTreeKind(int W, int g);

// One step of a tree picture, drawn in the order given: where a box and a line overlap,
// the later one covers the earlier.
struct TreeDrawStep
{
    int slot = 0;  // above 0: the box of that slot; 0: `line`
    QLineF line;
};

// The double-sided ancestor tree of g generations: the father's ancestry in columns from
// the middle of the page to the left, the mother's to the right, each half g - 1
// generations deep, and the person's box below the middle between the parents.
// boxes[t - 1] is the box of Ahnentafel number t (t = 1 .. 2^g - 1). The steps draw every
// box and connector (black, 4 px); the order matters, because the father's boxes cover the
// part of the mother's line toward him that runs behind them.
struct DoubleSidedLayout
{
    std::vector<QRectF> boxes;
    std::vector<TreeDrawStep> steps;
    double boxWidth = 0;
    double columnStep = 0;  // 0 for fewer than three generations
};

// g outside 1..6 or an empty page give nothing.
DoubleSidedLayout LayoutDoubleSidedTree(int W, int H, int g);

// The vertical ("phone") ancestor tree: from the top down the great-great-grandparents
// (g = 5 only) and the great-grandparents in four columns, one per grandparent, hanging from
// thin spines, then the grandparents in a row, the parents and the person. Six generations
// are drawn as four; below three nothing is drawn. boxes[t - 1] is the box of Ahnentafel
// number t; the connectors (black, 2 px) are drawn after the boxes.
struct VerticalLayout
{
    std::vector<QRectF> boxes;
    std::vector<QLineF> lines;
    double rowUnit = 0;
    double boxWidth = 0;
    std::array<double, 4> columnCentres{};
};

// g outside 1..6 or an empty page give nothing.
VerticalLayout LayoutVerticalTree(int W, int H, int g);

// The descendants tree: per spouse block the person, the spouse and that marriage's
// children, then the person's siblings at the foot of the page.
enum class DescendantRole { Person, Spouse, Child, Sibling };

struct DescendantBox
{
    DescendantRole role = DescendantRole::Person;
    int block = 0;  // the spouse number 1..3; 0 for a sibling
    int index = 0;  // the child's or sibling's number from 1; 0 for the couple
    QRectF rect;
};

struct DescendantsLayout
{
    // In slot order: slot t is boxes[t - 1]. Per drawn block the person, the spouse and
    // the children (first row, then second), then the siblings.
    std::vector<DescendantBox> boxes;
    std::vector<QLineF> lines;
    // Where "Siblings of ..." is written; empty without siblings.
    QRectF siblingsCaption;
};

// The title of the descendants tree ends this far down the page (a fraction of its height);
// the spouse blocks start below it and end above the siblings' caption, and no two of
// their boxes overlap.
inline constexpr double kDescendantsTitleBottom = 0.09;

// `childCounts` holds the number of children of each spouse in record order (only the first
// three spouses are drawn, and a spouse with more than 15 children is skipped while the
// later blocks keep their places).
DescendantsLayout LayoutDescendantsTree(int W, int H, const std::vector<int>& childCounts,
                                        int siblingCount);

}  // namespace kv::family
