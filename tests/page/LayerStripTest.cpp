/*
 * Drives the layer strip and the commands around it on the 800 x 600 page of EditTest: scrolling,
 * markers, restacking, thumbnail clicks, locks, visibility, deleting and merging. The tests change
 * the page through the strip's functions, then compare the object records with the row state kept
 * in the canvas. Objects are identified by picture slot, because their index changes whenever the
 * stack does. Prompts are answered by a scripted prompter, so an expected question or alert is
 * queued before the call that raises it.
 */
#include "EditTestSupport.h"

#include "PageTestSupport.h"

#include "page/LayerStrip.h"
#include "page/MoveUndo.h"
#include "page/ObjectCommands.h"
#include "page/PageDocument.h"

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace {

using LayerStripTest = EditTest;

// The objects the ten rows show, bottom row first (0 for an empty row).
std::vector<int> rowObjects(const LayerStripState& strip)
{
    // Rows are numbered from 1 at the bottom, so the loop starts there and element 0 of the result
    // is row 1.
    std::vector<int> objects;
    for (int r = 1; r <= kLayerStripRows; ++r)
        objects.push_back(strip.rows[size_t(r)].object);
    return objects;
}

// The picture slots of objects 1..graphicCount: which object stands where.
std::vector<int> stack(const Page& page)
{
    // On a freshly filled page the slots run 1, 2, 3 and so on in order of creation. A result of
    // {1, 3, 2} therefore says that the second object now stands above the third.
    std::vector<int> ids;
    for (int i = 1; i <= page.graphicCount; ++i)
        ids.push_back(page.graphic(i).pictureSlot);
    return ids;
}

TEST_F(LayerStripTest, TheRowsFollowTheScrollBarAndTenObjectsOrFewerAlwaysShow)
{
    FillWithObjects(page(), 4);
    // Loading the thumbnails must replace this 0: with ten objects or fewer the bar is put at its
    // maximum, where row 1 shows object 1.
    canvas().strip.scrollValue = 0;
    LoadThumbnailImages(app().doc);
    EXPECT_EQ(canvas().strip.scrollValue, kThumbnailScrollMax);
    EXPECT_EQ(rowObjects(canvas().strip), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(canvas().strip.rows[4].lockEnabled);
    EXPECT_FALSE(canvas().strip.rows[5].visibleEnabled);

    FillWithObjects(page(), 116);
    // Row 1 shows object 91 - scroll in these cases: 0 gives 91, 40 gives 51 and 90 gives 1. A
    // larger scroll value thus moves down the stack.
    struct Case { int scroll; int first; };
    for (const Case& c : {Case{0, 91}, Case{40, 51}, Case{90, 1}}) {
        ScrollLayerStrip(app().doc, c.scroll);
        EXPECT_EQ(canvas().strip.rows[1].object, c.first) << c.scroll;
        EXPECT_EQ(canvas().strip.rows[10].object, c.first + 9) << c.scroll;
    }
}

TEST_F(LayerStripTest, TheMarkersStandOnTheSelectedAndTheMainImageRows)
{
    FillWithObjects(page(), 5);
    page().graphic(2).isMainImage = true;
    ActivateSubImage(app().doc, app().operations, 4);
    LoadThumbnailImages(app().doc);
    EXPECT_TRUE(canvas().strip.selectedMarkerVisible);
    // The rows count upwards but y grows downwards, so row r is 10 - r steps of 44 pixels below
    // the top row. Object 4 in row 4 gives 152 + 6 * 44 - 2 = 414, and the main image in row 2
    // gives 502.
    EXPECT_EQ(canvas().strip.selectedMarkerY, 152 + 6 * 44 - 2);
    EXPECT_TRUE(canvas().strip.mainImageMarkerVisible);
    EXPECT_EQ(canvas().strip.mainImageMarkerY, 152 + 8 * 44 - 2);
    app().doc.commitSelection();
    EXPECT_FALSE(canvas().strip.selectedMarkerVisible);
}

TEST_F(LayerStripTest, RestackingMovesTheSelectedObjectWithItsHistory)
{
    struct Case {
        Restack move;
        int selected;
        int previous;
        std::vector<int> want;
        int wantSelected;
    };
    // The wanted position allows for the gap the moved object leaves. Putting object 1 behind
    // object 4 lands it at 3, since 4 itself does not move, while putting object 5 behind object 2
    // lands it at 2 and pushes the rest up. Moves past either end, or relative to the object
    // itself, change nothing.
    const Case cases[] = {
        {Restack::BringToFront, 2, 0, {1, 3, 4, 5, 2}, 5},
        {Restack::BringToFront, 5, 0, {1, 2, 3, 4, 5}, 5},
        {Restack::SendToBack, 4, 0, {4, 1, 2, 3, 5}, 1},
        {Restack::SendToBack, 1, 0, {1, 2, 3, 4, 5}, 1},
        {Restack::ForwardOne, 2, 0, {1, 3, 2, 4, 5}, 3},
        {Restack::BackOne, 3, 0, {1, 3, 2, 4, 5}, 2},
        {Restack::BehindPrevObject, 1, 4, {2, 3, 1, 4, 5}, 3},
        {Restack::BehindPrevObject, 5, 2, {1, 5, 2, 3, 4}, 2},
        {Restack::FrontOfPrevObject, 1, 4, {2, 3, 4, 1, 5}, 4},
        {Restack::FrontOfPrevObject, 5, 2, {1, 2, 5, 3, 4}, 3},
        {Restack::FrontOfPrevObject, 3, 3, {1, 2, 3, 4, 5}, 3},
    };
    for (const Case& c : cases) {
        // Emptying the page frees the picture slots, so the five new objects are numbered 1 to 5
        // again and the wanted stacks hold for each case.
        page().resetObjects();
        for (int k = 0; k < 5; ++k)
            addObject({k * 100.0, 0, 50, 50});
        PushMoveUndo(page(), c.selected);
        // A copy, taken before the move, because the object's index may differ afterwards.
        const MoveUndoHistory history = page().object(c.selected).undoCoordinates;
        ActivateSubImage(app().doc, app().operations, c.selected);
        // Set after the activation, so that ReorderLayer works with the value of this case.
        canvas().previous.prevObject = c.previous;
        // Drops earlier entries so that the log holds just what ReorderLayer reports. The busy
        // notice goes up and comes down even when the stack stays as it was.
        t.prompter.log.clear();
        ReorderLayer(app().doc, app().prompter, app().operations, c.move);
        EXPECT_EQ(stack(page()), c.want) << int(c.move) << " " << c.selected;
        EXPECT_EQ(page().currentGraphic, c.wantSelected) << int(c.move) << " " << c.selected;
        EXPECT_EQ(page().object(c.wantSelected).undoCoordinates, history) << int(c.move);
        EXPECT_EQ(t.prompter.log, (QStringList{"busy: Computing", "busy: hide"})) << int(c.move);
        EXPECT_TRUE(live().selectionRect.visible) << int(c.move);
        EXPECT_TRUE(SameRect(live().subImage, recordRect(c.wantSelected))) << int(c.move);
    }
}

TEST_F(LayerStripTest, ThumbnailClicksSelectAndControlClicksBuildAMultiSelection)
{
    FillWithObjects(page(), 4);
    for (int i = 1; i <= 4; ++i)
        SetObjectCorners(view(), page(), i, QRectF(i * 100.0, 100, 80, 80));
    page().graphic(3).disabled = 1;
    LoadThumbnailImages(app().doc);
    SelectObjectByThumbnail(app().doc, app().operations, app().desktop, 3);  // locked: ignored
    EXPECT_EQ(page().currentGraphic, 0);
    SelectObjectByThumbnail(app().doc, app().operations, app().desktop, 9);  // an empty row
    EXPECT_EQ(page().currentGraphic, 0);

    SelectObjectByThumbnail(app().doc, app().operations, app().desktop, 1);
    EXPECT_EQ(page().currentGraphic, 1);
    // With Control held, the object already selected joins the multi-selection together with the
    // one clicked.
    t.desktop.control = true;
    SelectObjectByThumbnail(app().doc, app().operations, app().desktop, 2);
    EXPECT_TRUE(canvas().hasMultiSelect);
    EXPECT_TRUE(page().object(1).multiSelect);
    EXPECT_TRUE(page().object(2).multiSelect);
    t.desktop.control = false;
    SelectObjectByThumbnail(app().doc, app().operations, app().desktop, 4);
    EXPECT_FALSE(canvas().hasMultiSelect);
    EXPECT_FALSE(page().object(1).multiSelect);
    // A plain click starts afresh: the old marks are gone and the clicked object is recorded as
    // the first.
    EXPECT_EQ(canvas().firstMultiSelect, 4);
}

TEST_F(LayerStripTest, LocksAndVisibilityBoxesChangeTheirObjectOnly)
{
    FillWithObjects(page(), 3);
    LockObject(app().doc, 2);
    EXPECT_EQ(page().graphic(2).disabled, 1);
    EXPECT_TRUE(canvas().strip.rows[2].unlockEnabled);
    EXPECT_FALSE(canvas().strip.rows[2].lockEnabled);
    // Passing true hides the object and false shows it again.
    ToggleRowVisibility(app().doc, 2, true);  // a locked object can still be hidden
    EXPECT_EQ(page().graphic(2).visible, 0);
    EXPECT_EQ(page().graphic(2).disabled, 1);
    EXPECT_FALSE(canvas().strip.rows[2].visibleChecked);
    ToggleRowVisibility(app().doc, 2, false);
    EXPECT_EQ(page().graphic(2).visible, 1);
    UnlockObject(app().doc, 2);
    EXPECT_EQ(page().graphic(2).disabled, 0);
}

TEST_F(LayerStripTest, DeletingAMultiSelectionKeepsTheOthersInOrder)
{
    for (int k = 0; k < 6; ++k)
        addPicture({k * 120.0, 100, 100, 100});
    // The pictures are 100 wide and start 120 apart, so object 2 covers x 120 to 220 and object 6
    // covers 600 to 700.
    press({150, 150});  // object 2
    press({650, 150}, Qt::ControlModifier);  // object 6
    ASSERT_TRUE(canvas().hasMultiSelect);
    t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), true);
    DeleteSelectedObject(app().doc, app().prompter);
    EXPECT_EQ(stack(page()), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_FALSE(canvas().hasMultiSelect);
    EXPECT_EQ(page().currentGraphic, 0);

    // "No" leaves the page alone.
    press({300, 150});
    // The picture from slot 3, at x 240 to 340, moved down to index 2 when object 2 was deleted.
    ASSERT_EQ(page().currentGraphic, 2);
    t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), false);
    DeleteSelectedObject(app().doc, app().prompter);
    EXPECT_EQ(page().graphicCount, 4);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(LayerStripTest, MergeMakesOneLockedPictureOverThePageAndHidesWhatItMerged)
{
    t.prompter.expectAlert(QString::fromLatin1(kNoLayersToMergeMessage));
    MergeVisibleLayers(app().doc, app().prompter, app().operations);

    addPicture({0, 0, 100, 100});
    const int holder = addObject({200, 0, 100, 100});
    page().graphic(holder).holderType = HolderType::VideoHolder;
    addPicture({400, 0, 100, 100});
    // Replaces the composing step with a plain grey page, so the merge is tested without real
    // rendering.
    testOperations(app()).onComposeVisibleLayers = [](AppContext&) { return Bitmap(800, 600, 0xFF777777); };
    MergeVisibleLayers(app().doc, app().prompter, app().operations);
    ASSERT_EQ(page().graphicCount, 4);
    const TCollageGraphic& merged = page().graphic(4);
    EXPECT_EQ(merged.disabled, 1);
    // The merged picture reaches one pixel past the 800 x 600 page in both directions.
    EXPECT_TRUE(SameRect(recordRect(4), {0, 0, 801, 601}));
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_EQ(page().graphic(1).visible, 0);
    // Video holders are left out of the merge, so they stay visible and survive the deletion of
    // hidden objects below.
    EXPECT_EQ(page().graphic(holder).visible, 1);
    EXPECT_EQ(page().graphic(3).visible, 0);

    t.prompter.expectWarningYesNo(QString::fromLatin1(kDeleteHiddenQuestion), true);
    ConfirmDeleteHiddenObjects(app().doc, app().prompter);
    // Objects 1 and 3 go, which moves the holder to index 1 and the merged picture from 4 to 2.
    // The reference taken above must not be read as the merged picture from here on.
    ASSERT_EQ(page().graphicCount, 2);
    EXPECT_EQ(page().graphic(1).holderType, HolderType::VideoHolder);
    EXPECT_EQ(page().graphic(2).disabled, 1);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(LayerStripTest, HideTakesTheSelectedObjectOffThePageAndDeselects)
{
    FillWithObjects(page(), 2);
    ActivateSubImage(app().doc, app().operations, 2);
    HideSelection(app().doc);
    EXPECT_EQ(page().graphic(2).visible, 0);
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_FALSE(canvas().strip.rows[2].visibleChecked);
    EXPECT_FALSE(canvas().strip.selectedMarkerVisible);
}

}  // namespace
