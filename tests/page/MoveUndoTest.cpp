#include "base/Numbers.h"
#include "page/MoveUndo.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "support/TestApp.h"

#include "PageTestSupport.h"

#include <QDir>
#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::page;

namespace {

// Object i's geometry as one text, to compare states at a glance.
QString geometry(const Page& page, int i)
{
    const TCollageGraphic& g = page.graphic(i);
    return QStringLiteral("%1 %2 %3 %4 r%5")
        .arg(FormatShortest(g.geometry.corners.x1), FormatShortest(g.geometry.corners.y1),
             FormatShortest(g.geometry.corners.x2), FormatShortest(g.geometry.corners.y2))
        .arg(double(g.geometry.rotation));
}

// Moves object i to a state numbered n and commits it.
void commitState(Page& page, int i, int n)
{
    TCollageGraphic& g = page.graphic(i);
    g.geometry.corners.x1 = n;
    g.geometry.corners.x2 = n + 1;
    PushMoveUndo(page, i);
}

class MoveUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillWithObjects(page, 3);
        for (int i = 1; i <= 3; ++i)
            commitState(page, i, 100 * i);  // as opening a page pushes one level each
    }
    int count(int i) const { return page.object(i).undoCoordinates[0].undoCnt; }
    Page page;
};

TEST_F(MoveUndoTest, OnlyAChangedGeometryIsPushed)
{
    EXPECT_EQ(count(1), 1);
    EXPECT_FALSE(CoordinatesChangedSinceUndo(page, 1));
    PushMoveUndo(page, 1);
    EXPECT_EQ(count(1), 1);

    struct Change { const char* name; std::function<void(TCollageGraphic&)> apply; };
    const Change changes[] = {
        {"rotation alone", [](TCollageGraphic& g) { g.geometry.rotation = 15; }},
        {"a corner one step of a double away",
         [](TCollageGraphic& g) { g.geometry.corners.x1 = std::nextafter(100.0, 200.0); }},
        {"one corner", [](TCollageGraphic& g) { g.geometry.corners.y2 = 0.5; }},
    };
    int pushes = 1;
    for (const Change& c : changes) {
        c.apply(page.graphic(1));
        EXPECT_TRUE(CoordinatesChangedSinceUndo(page, 1)) << c.name;
        PushMoveUndo(page, 1);
        EXPECT_EQ(count(1), ++pushes) << c.name;
        EXPECT_EQ(page.object(1).undoCoordinates[0].corners, page.graphic(1).geometry.corners) << c.name;
    }
    // Each undo goes back one committed state.
    const QString third = geometry(page, 1);
    EXPECT_TRUE(UndoLastMove(page, 1, false));
    EXPECT_NE(geometry(page, 1), third);
    EXPECT_TRUE(page.object(1).graphicChanged);
    EXPECT_TRUE(UndoLastMove(page, 1, false));
    EXPECT_TRUE(UndoLastMove(page, 1, false));
    EXPECT_EQ(geometry(page, 1), "100 0 101 0 r0");
    EXPECT_EQ(count(1), 1);
    EXPECT_FALSE(UndoLastMove(page, 1, false));  // the first state after opening: nothing before
}

TEST_F(MoveUndoTest, AnUncommittedDragGoesBackToTheLastCommittedState)
{
    commitState(page, 2, 7);
    page.graphic(2).geometry.corners.x1 = 55;  // as the next commit would write
    EXPECT_TRUE(UndoLastMove(page, 2, true));
    EXPECT_EQ(geometry(page, 2), "7 0 8 0 r0");
    EXPECT_EQ(count(2), 1);

    // With one level only, the history stays as it is.
    page.graphic(3).geometry.corners.x1 = 55;
    EXPECT_TRUE(UndoLastMove(page, 3, true));
    EXPECT_EQ(geometry(page, 3), "300 0 301 0 r0");
    EXPECT_EQ(count(3), 1);

    ClearMoveUndo(page, 3);
    EXPECT_FALSE(UndoLastMove(page, 3, true));
}

TEST_F(MoveUndoTest, TenLevelsAndTheEleventhPush)
{
    ClearMoveUndo(page, 1);
    for (int n = 1; n <= 11; ++n)
        commitState(page, 1, n);
    EXPECT_EQ(count(1), 11);
    EXPECT_EQ(page.object(1).undoCoordinates[9].corners->x1, 2);  // state 1 was dropped
    // Nine undos walk back through the kept states...
    for (int n = 10; n >= 2; --n) {
        ASSERT_TRUE(UndoLastMove(page, 1, false));
        EXPECT_EQ(page.graphic(1).geometry.corners.x1, n);
    }
    // ...then the oldest kept state comes back once more, until the counter runs out.
    EXPECT_TRUE(UndoLastMove(page, 1, false));
    EXPECT_EQ(page.graphic(1).geometry.corners.x1, 2);
    EXPECT_EQ(count(1), 1);
    EXPECT_FALSE(UndoLastMove(page, 1, false));
}

TEST_F(MoveUndoTest, HistoriesTravelWithTheirObjects)
{
    commitState(page, 3, 42);
    page.currentGraphic = 3;
    page.removeObject(1);  // an object below the selected one goes
    ASSERT_EQ(page.currentGraphic, 2);
    EXPECT_TRUE(UndoLastMove(page, 2, false));
    EXPECT_EQ(page.graphic(2).geometry.corners.x1, 300);

    CopyUndoCoordinates(page, 1, 0);  // carried through the scratch index
    ClearMoveUndo(page, 1);
    EXPECT_EQ(count(1), 0);
    CopyUndoCoordinates(page, 0, 1);
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(page.object(1).undoCoordinates[0].corners->x1, 200);

    ResetAllUndoCounters(page);
    for (int i = 1; i <= kMaxObjectSlots; ++i)
        ASSERT_EQ(page.object(i).undoCoordinates, MoveUndoHistory{}) << i;
}

TEST(MoveUndo, ANewPictureAtAFreedIndexHasNoHistory)
{
    TestApp t;
    Page& page = t.app().page;
    page.pageWidth = page.pageHeight = 1000;
    FillWithObjects(page, 2);
    for (int n = 1; n <= 4; ++n)
        commitState(page, 2, n);
    page.removeObject(2);
    QDir().mkpath(t.root() + "/pictures");
    const QString file = t.root() + "/pictures/p.png";
    QImage(30, 30, QImage::Format_RGB32).save(file);
    ASSERT_EQ(AddPictureFiles(t.app().doc, t.app().prompter, t.app().settings, {file}), 1);
    ASSERT_EQ(page.graphicCount, 2);
    EXPECT_EQ(page.object(2).undoCoordinates[0].undoCnt, 1);  // its own first state
    EXPECT_FALSE(UndoLastMove(page, 2, false));
}

}  // namespace
