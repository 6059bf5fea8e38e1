#pragma once

#include "family/DBLines.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kv::family {

// Which builder made the tree on the page; the text sizes, popup texts, buttons and holders
// of its objects follow it. The numbers are the kinds' codes (kvprobe takes and prints them).
enum class TreeKind
{
    None = -1,
    SideToSide = 0,
    Descendants = 1,
    Template = 2,
    DoubleSided = 3,
    Vertical = 4,   // only while the vertical tree is built
    OtherTall = 5,  // made by no builder; sized as the vertical tree
    NarrowSideToSide = 7,  // the side-to-side tree of a page narrower than 1200 pixels
};

// The family database as loaded: its lines and index entries, and the person a tree is
// waiting to be built for.
struct FamilyData
{
    DBLines DBList;
    QStringList IndexList;
    QString pendingTreePerson;

    // Which builder made the tree on the page.
    TreeKind treeKind = TreeKind::None;
    // The tree's slots as fractions of the page: slot 0 the title, 1 and up the persons;
    // a slot whose X2 is 0 is empty.
    struct TreeBoxRects
    {
        std::array<float, 130> X1{};
        std::array<float, 130> Y1{};
        std::array<float, 130> X2{};
        std::array<float, 130> Y2{};
    } treeBoxRects;
    // The object count just before the tree's first person object was added.
    int treeBaseCount = 0;
    // A tree build is running: a click that the build's event pumping lets through starts
    // no second one.
    bool treeBuildRunning = false;
    // The couple of a couple-template tree.
    std::array<QString, 2> coupleNames;
};

}  // namespace kv::family
