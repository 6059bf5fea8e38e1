#pragma once

#include "family/DBLines.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kv::family {

// The family database as loaded: its lines and index entries, and the person a tree is
// waiting to be built for.
struct FamilyData
{
    DBLines DBList;
    QStringList IndexList;
    QString pendingTreePerson;

    // Which builder made the tree on the page (0 side-to-side, 7 side-to-side on a narrow
    // page, 1 descendants, 2 template, 3 double-sided, 4 vertical; -1 none).
    int treeKind = -1;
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
