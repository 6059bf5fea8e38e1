/*
 * Checks the numbered ancestor list built from database lines, and the drawing of the tree's boxes
 * and lines. In the list the father of entry n is at 2n and the mother at 2n + 1, with entry 0
 * left empty so that the index is the number itself. An ancestor who is not known keeps the place
 * as "Unknown", so later numbers do not shift.
 */
#include "family/AncestorList.h"
#include "family/GedcomImport.h"
#include "family/TreeDrawing.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::family;

namespace {

DBLines importedFourGenerations()
{
    QFile f(testData("family/four-generations/input.ged"));
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return GedcomToDatabase(f.readAll()).dbLines;
}

TEST(AncestorList, FourGenerationsInAhnentafelOrder)
{
    const QStringList list = BuildAncestorList(importedFourGenerations(), "Fam1, Ahn1");
    ASSERT_EQ(list.size(), 65);
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list[1], "Fam1, Ahn1");
    for (int n = 2; n <= 15; ++n)
        EXPECT_EQ(list[n], n == 13 ? QString("Unknown") : QString("Fam%1, Ahn%1").arg(n)) << n;
    // Beyond the file's fourth generation, and entry 64, nobody is known.
    for (int n = 16; n <= 64; ++n)
        EXPECT_EQ(list[n], "Unknown") << n;

    // A couple takes entries 2 and 3 as if they were the parents of a placeholder at 1, so their
    // own parents fall on 4 to 7 by the same doubling.
    const QStringList couple = BuildCoupleAncestorList(importedFourGenerations(), "Fam2, Ahn2", "Fam3, Ahn3");
    EXPECT_EQ(couple.mid(0, 8), QStringList({"", "dummy", "Fam2, Ahn2", "Fam3, Ahn3", "Fam4, Ahn4",
                                             "Fam5, Ahn5", "Fam6, Ahn6", "Fam7, Ahn7"}));
    EXPECT_EQ(couple[13], "Unknown");
}

TEST(AncestorList, StopsAtItsBoundsAndReadsOnlyParentLines)
{
    // Every record names its parents after stray lines that mention them, and some have a
    // second father line: the list keeps its size and its numbering.
    QStringList db = {"[index]", "[index:end]", "[content]"};
    for (int n = 1; n < 200; ++n) {
        // Only a line that begins with the parent's label, after leading blanks, counts, and the
        // first father line wins over P999.
        db << QString("[ID]P%1").arg(n) << "Note: Father: Wrong" << "Mother's side: Mother: Wrong"
           << QString("Father: P%1").arg(2 * n) << QString("Father: P%1").arg(999)
           << QString("  Mother: P%1").arg(2 * n + 1) << QString("[ID:END]P%1").arg(n);
    }
    db << "[content:end]";
    const QStringList list = BuildAncestorList(db, "P1");
    ASSERT_EQ(list.size(), 65);
    for (int n = 1; n <= 63; ++n)
        EXPECT_EQ(list[n], QString("P%1").arg(n)) << n;
    // P32 names P64 as father and P64 has a record, yet entry 64 stays unknown: the parents of
    // entries up to 31 are the last ones filled in.
    EXPECT_EQ(list[64], "Unknown");

    // No record, and an empty father line.
    EXPECT_EQ(BuildAncestorList(db, "Nobody").mid(1, 3), QStringList({"Nobody", "Unknown", "Unknown"}));
    const QStringList empty = {"[index]", "[index:end]", "[content]", "[ID]A", "Father: ",
                               "Mother: B", "[ID:END]A", "[content:end]"};
    // The empty father leaves "Unknown" at 2, and B still lands on 3, the mother's number.
    EXPECT_EQ(BuildAncestorList(empty, "A").mid(1, 5), QStringList({"A", "Unknown", "B", "Unknown", "Unknown"}));
}

TEST(TreeDrawing, BoxAndLineTouchOnlyTheirPixels)
{
    Bitmap picture(60, 40);
    DrawTreeBox(picture, kTreeBoxFill, QRectF(10, 10, 30, 20));
    EXPECT_EQ(picture.pixel(25, 20), 0xFFFFFFFFu);  // inside: white
    EXPECT_EQ(picture.pixel(10, 20), 0xFF000000u);  // on the edge: the outline
    EXPECT_EQ(picture.pixel(25, 10), 0xFF000000u);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            // The box covers x 10 to 40 and y 10 to 30. The outline may spill up to two pixels
            // over that, and everything further out must stay at the bitmap's initial 0.
            if (x < 8 || x > 41 || y < 8 || y > 31) {
                ASSERT_EQ(picture.pixel(x, y), 0u) << x << "," << y;
            }
        }
    }

    Bitmap lines(60, 40);
    DrawTreeLine(lines, kTreeInk, kTreeLineThickness, 0, 20, 60, 20);
    // The line runs along y = 20, the border between rows 19 and 20, so its thickness has to ink
    // both.
    EXPECT_EQ(lines.pixel(30, 19), 0xFF000000u);
    EXPECT_EQ(lines.pixel(30, 20), 0xFF000000u);
    EXPECT_EQ(lines.pixel(30, 15), 0u);
    EXPECT_EQ(lines.pixel(30, 24), 0u);
}

}  // namespace
