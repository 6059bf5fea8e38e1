/*
 * Runs rows of the Layer menu and its Reorder Layer list by their captions, so that both the
 * dispatch from caption to command and the effect on the page are covered. Each test sets up
 * objects, usually activates one, runs a row and then checks the object records, the live controls
 * and the prompts. A recording menu host shows whether a row closed the menus, opened a second
 * list or did neither. Many rows act on the current selection, so activating and committing
 * objects in the right order is part of the setup.
 */
#include "commands/CommandTable.h"
#include "EditTestSupport.h"

#include "PageTestSupport.h"

#include "page/Layers.h"
#include "page/LayerStrip.h"
#include "page/MoveUndo.h"
#include "page/PageDocument.h"

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::commands;

namespace {

// Adds a menu host to the editing fixture. Its calls accumulate over a test, so a check of the
// whole list covers the rows run up to that point.
class LayersTest : public EditTest
{
protected:
    void run(const QString& row) { RunMenuRow(app(), host, "Layer", row); }
    RecordingMenuHost host;
};

TEST_F(LayersTest, SelectAllMarksEveryObjectAndCommitsAPendingDragFirst)
{
    addPicture({0, 0, 100, 100});
    const int locked = addPicture({200, 0, 100, 100});
    const int hidden = addPicture({400, 0, 100, 100});
    page().graphic(locked).disabled = 1;
    page().graphic(hidden).visible = 0;
    ActivateSubImage(app().doc, app().operations, 1);
    // Releasing the frame does not yet write the new place to the object; that happens on commit.
    // Select All has to commit first, or the record would still read (0, 0) instead of (20, 30).
    dragFrame({50, 50}, {20, 30});

    run(QStringLiteral("Select All"));
    EXPECT_TRUE(SameRect(recordRect(1), {20, 30, 100, 100}));
    EXPECT_TRUE(canvas().hasMultiSelect);
    // The locked and the hidden object are marked as well, each with its own rectangle.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(page().object(i).multiSelect) << i;
        EXPECT_TRUE(SameRect(canvas().multiSelectRect[size_t(i)], recordRect(i))) << i;
    }
    // The topmost object becomes the current one, although it is hidden here.
    EXPECT_EQ(page().currentGraphic, 3);
    EXPECT_TRUE(live().multiSelectImageVisible);
    EXPECT_TRUE(host.calls.isEmpty());  // the menu stays open
}

TEST_F(LayersTest, ReSelectGoesBackToTheObjectCommittedBeforeTheCurrentOne)
{
    const int a = addPicture({0, 0, 100, 100});
    const int b = addPicture({200, 0, 100, 100});
    // Object a is activated and committed before b becomes current, which makes it the one
    // ReSelect returns to.
    ActivateSubImage(app().doc, app().operations, a);
    app().doc.commitSelection();
    ActivateSubImage(app().doc, app().operations, b);
    run(QStringLiteral("ReSelect"));
    EXPECT_EQ(page().currentGraphic, a);
    EXPECT_TRUE(live().selectionRect.visible);
    EXPECT_EQ(host.calls, QStringList{"hide menus"});

    // A kept multi-selection comes back with it.
    app().doc.commitSelection();
    // Fills in the kept marks and b's rectangle by hand. ReSelect must copy them back into the
    // active multi-selection, with a as the current object.
    canvas().multiReSelect[size_t(a)] = canvas().multiReSelect[size_t(b)] = true;
    canvas().multiReSelectRect[size_t(b)] = QRectF(200, 0, 100, 100);
    run(QStringLiteral("ReSelect"));
    EXPECT_EQ(page().currentGraphic, a);
    EXPECT_TRUE(canvas().hasMultiSelect);
    EXPECT_TRUE(page().object(b).multiSelect);
    EXPECT_EQ(canvas().multiSelectRect[size_t(b)], QRectF(200, 0, 100, 100));
}

TEST_F(LayersTest, OnlyReorderLayerNeedsASelectionToOpenItsList)
{
    // Nothing is selected, so Reorder Layer raises this alert and opens no list. The other two
    // rows open theirs, which is why the host records two calls for three runs.
    t.prompter.expectAlert(QStringLiteral("No Object is selected for this operation"));
    run(QStringLiteral("Reorder Layer"));
    run(QStringLiteral("Guide Lines"));
    run(QStringLiteral("Merge Selected"));
    EXPECT_EQ(host.calls, (QStringList{"second [Guide Lines] 130", "second [MergePrev] 142"}));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(LayersTest, RestackingMovesHistoriesAndMarksAndTheEndsChangeNothing)
{
    struct Case { const char* row; int selected; int previous; std::vector<int> want; };
    // The first three rows cover one ordinary step and the two ends of the stack, where the order
    // must stay the same. In the last two, object 4 placed behind object 2 lands at index 2, and
    // object 1 placed in front of object 3 lands at index 3.
    const Case cases[] = {
        {"Back One", 3, 0, {1, 3, 2, 4}},
        {"Back One", 1, 0, {1, 2, 3, 4}},
        {"Forward One", 4, 0, {1, 2, 3, 4}},
        {"Behind Prev Object", 4, 2, {1, 4, 2, 3}},
        {"Front of Prev Object", 1, 3, {2, 3, 1, 4}},
    };
    for (const Case& c : cases) {
        page().resetObjects();
        for (int k = 0; k < 4; ++k)
            addObject({k * 100.0, 0, 50, 50});
        // The mark and the undo history belong to the object and not to its index, so both have to
        // be found at the new index after the move.
        page().object(c.selected).multiSelect = true;
        PushMoveUndo(page(), c.selected);
        const MoveUndoHistory history = page().object(c.selected).undoCoordinates;
        ActivateSubImage(app().doc, app().operations, c.selected);
        canvas().previous.prevObject = c.previous;
        RunMenuRow(app(), host, "Reorder Layer", QString::fromLatin1(c.row));
        std::vector<int> ids;
        for (int i = 1; i <= page().graphicCount; ++i)
            ids.push_back(page().graphic(i).pictureSlot);
        EXPECT_EQ(ids, c.want) << c.row << " " << c.selected;
        const int now = page().currentGraphic;
        // Picture slots were handed out as 1 to 4 in creation order, so the slot equals the index
        // the object had before the move.
        EXPECT_EQ(page().graphic(now).pictureSlot, c.selected) << c.row;
        EXPECT_EQ(page().object(now).undoCoordinates, history) << c.row;
        EXPECT_TRUE(page().object(now).multiSelect) << c.row;
    }
}

TEST_F(LayersTest, MergeAllLayersOnAnEmptyPageReportsBothSteps)
{
    // Merging and deleting hidden layers are two steps. The alert about having nothing to merge
    // does not stop the second step, which still gives its message.
    t.prompter.expectAlert(QString::fromLatin1(kNoLayersToMergeMessage));
    t.prompter.expectMessage(QString::fromLatin1(kHiddenLayersDeletedMessage));
    run(QStringLiteral("Merge All Layers"));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(LayersTest, MergeAllLayersLeavesTheMergedPictureAndTheHolders)
{
    addPicture({0, 0, 100, 100});
    const int holder = addObject({200, 0, 100, 100});
    page().graphic(holder).holderType = HolderType::VideoHolder;
    const int hidden = addPicture({400, 0, 100, 100});
    // Hidden before the merge, so it is no part of the merged picture, yet the second step deletes
    // it too.
    page().graphic(hidden).visible = 0;
    testOperations(app()).onComposeVisibleLayers = [](AppContext&) { return Bitmap(800, 600, 0xFF777777); };
    t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), true);
    t.prompter.expectMessage(QString::fromLatin1(kHiddenLayersDeletedMessage));
    run(QStringLiteral("Merge All Layers"));
    // Of four objects, the first picture is hidden by the merge and deleted together with the one
    // hidden earlier. The holder drops to index 1 and the locked merged picture to index 2.
    ASSERT_EQ(page().graphicCount, 2);
    EXPECT_EQ(page().graphic(1).holderType, HolderType::VideoHolder);
    EXPECT_EQ(page().graphic(2).disabled, 1);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(LayersTest, DeleteHiddenLayersAsksNothingAndAlwaysReports)
{
    addPicture({0, 0, 100, 100});
    const int hidden = addPicture({200, 0, 100, 100});
    page().graphic(hidden).visible = 0;
    // The first pass deletes the hidden object and the second finds none. The count is 1 after
    // both, and the message has to appear each time.
    for (int expectCount : {1, 1}) {
        t.prompter.expectMessage(QString::fromLatin1(kHiddenLayersDeletedMessage));
        run(QStringLiteral("Delete Hidden Layers"));
        EXPECT_EQ(page().graphicCount, expectCount);
    }
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(LayersTest, SetAsCutoutLayerTwiceIsARoundTripAndBlackensAPanel)
{
    const int picture = addPicture({0, 0, 100, 100}, 0xFF3366CC);
    // A copy of the pixels, kept to show that the cutout marker is drawn on the live picture alone
    // and the stored one is left as it was.
    const Bitmap before = page().object(picture).picture;
    ActivateSubImage(app().doc, app().operations, picture);
    run(QStringLiteral("Set as Cutout Layer"));
    EXPECT_EQ(page().graphic(picture).isMask, 1);
    EXPECT_NE(live().subImagePicture, before);  // the marker shows
    EXPECT_EQ(page().object(picture).picture, before);
    run(QStringLiteral("Set as Cutout Layer"));
    EXPECT_EQ(page().graphic(picture).isMask, 0);
    EXPECT_EQ(live().subImagePicture, before);

    // Ends the selection of the picture before a second object is loaded and activated.
    app().doc.commitSelection();
    const int panel = LoadSubImage(app().doc, app().prompter, Bitmap(40, 30, 0xFFFF0000));
    // Made from a red bitmap and then turned into a panel, so that black in both the colour field
    // and the pixels can come only from the command.
    page().graphic(panel).typeID = ObjectKind::Panel;
    SetObjectCorners(view(), page(), panel, {200, 0, 100, 100});
    ActivateSubImage(app().doc, app().operations, panel);
    run(QStringLiteral("Set as Cutout Layer"));
    EXPECT_EQ(page().graphic(panel).color, 0xFF000000u);
    EXPECT_EQ(page().object(panel).picture.pixel(5, 5), 0xFF000000u);

    app().doc.commitSelection();
    t.prompter.expectAlert(QString::fromLatin1(kNoMaskSelectedMessage));
    run(QStringLiteral("Set as Cutout Layer"));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(LayersTest, FullFillStretchesOverThePageAndLocks)
{
    t.prompter.expectAlert(QString::fromLatin1(kNoObjectToFitMessage));
    run(QStringLiteral("Full Fill BG"));
    const int i = addPicture({100, 100, 120, 90});
    ActivateSubImage(app().doc, app().operations, i);
    run(QStringLiteral("Full Fill BG"));
    // The 120 x 90 picture is stretched to the page plus one pixel each way, the same rectangle a
    // merged picture gets.
    EXPECT_TRUE(SameRect(recordRect(i), {0, 0, 801, 601}));
    EXPECT_EQ(page().graphic(i).disabled, 1);
    EXPECT_EQ(page().currentGraphic, 0);

    // Works without a selection, which matters because Full Fill BG has just dropped it.
    run(QStringLiteral("Unlock All"));
    EXPECT_EQ(page().graphic(i).disabled, 0);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(LayersTest, HideFreezeAndShowAll)
{
    const int i = addPicture({0, 0, 100, 100});
    struct Refusal { const char* row; const char* message; };
    // With nothing selected, each of these rows answers with its own alert. The expectation is
    // queued just before its row runs.
    for (const Refusal& r : {Refusal{"Hide Object", "There is no object selected to hide"},
                             Refusal{"Freeze Ratio", "No object has been selected to freeze ratio"},
                             Refusal{"UnFreeze Ratio", "No object has been selected to unfreeze ratio"}}) {
        t.prompter.expectAlert(QString::fromLatin1(r.message));
        run(QString::fromLatin1(r.row));
    }
    ActivateSubImage(app().doc, app().operations, i);
    // Has to run before Hide Object, which ends the selection this row needs. The flag is cleared
    // in the object and in the live frame alike.
    run(QStringLiteral("UnFreeze Ratio"));
    EXPECT_EQ(page().graphic(i).geometry.proportional, 0);
    EXPECT_FALSE(live().selectionRect.proportional);
    run(QStringLiteral("Hide Object"));
    EXPECT_EQ(page().graphic(i).visible, 0);
    EXPECT_EQ(page().currentGraphic, 0);
    run(QStringLiteral("Show All"));
    EXPECT_EQ(page().graphic(i).visible, 1);
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
