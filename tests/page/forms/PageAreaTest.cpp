/*
 * Drives the page editing area and the layer strip with synthetic mouse and key events, then
 * checks the page records, the live selection and the strip's controls. Both widgets work on the
 * AppContext of one TestApp, and two callbacks tie them together: an edit in the area refreshes
 * the strip, and a change in the strip refreshes the area. Image and page are both 800 x 600, so
 * view pixels and page pixels match. Moving or resizing changes the live rectangle first; a press
 * on the empty page commits it, which is why tests click at (700, 550) before they read a record.
 */
#include "base/AppContext.h"
#include "page/LayerStrip.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/forms/LayerStripPanel.h"
#include "page/forms/PageArea.h"
#include "support/TestApp.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace {

// The page view as the main window lays it out: the page image (here a plain widget of
// 800 x 600) with the editing area over it, and the layer strip beside it.
class PageAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The page gets its size before the area and the strip are built on the same context. The
        // composer is replaced by a counter, so tests can see that a redraw was asked for without
        // composing a page.
        page().pageWidth = 800;
        page().pageHeight = 600;
        QDir().mkpath(app().paths.tempFilesDir);
        replaceComposer(app(), [this](AppContext&) { ++composed; });
        image = std::make_unique<QWidget>();
        image->resize(800, 600);
        area = new PageArea(app(), nullptr, image.get());
        strip = std::make_unique<LayerStripPanel>(app(), nullptr);
        strip->resize(208, 600);
        // The callbacks are set once both widgets exist, because each lambda reaches the other
        // widget through the fixture.
        area->afterEdit = [this] { strip->refresh(); };
        strip->afterChange = [this] { area->refresh(); };
        image->show();
        strip->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(image.get()));
    }

    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }
    PageView& view() { return t.app().view; }
    LiveControls& live() { return t.app().view.canvas.live; }

    // Stores a 40 x 30 picture as a new object and stretches it over rect, given in view pixels.
    // Returns the object's index, counted from 1; a result of 0 or less means that loading failed,
    // and no corners are set then. The strip is refreshed by hand because no edit in the area has
    // happened.
    int addPicture(const QRectF& rect)
    {
        const int i = LoadSubImage(app().doc, app().prompter, Bitmap(40, 30, 0xFF2288CC));
        if (i > 0)
            SetObjectCorners(view(), page(), i, rect);
        strip->refresh();
        return i;
    }
    // Reads the rectangle from the object's record, not from the live selection, so comparing the
    // two shows whether a change has been committed.
    QRectF recordRect(int i) { return ObjectImageRect(view(), page(), i); }

    void press(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(area, Qt::LeftButton, mods, at);
    }
    void release(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseRelease(area, Qt::LeftButton, mods, at);
    }
    void move(QPoint to) { QTest::mouseMove(area, to); }
    void click(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(at, mods);
        release(at, mods);
    }
    // Passes through the midpoint, so the area sees a move on the way before it reaches the end:
    // (150, 150) to (190, 170) goes by (170, 160).
    void drag(QPoint from, QPoint to)
    {
        press(from);
        move((from + to) / 2);
        move(to);
        release(to);
    }

    // Declared first and therefore destroyed last, so the context outlives the widgets that refer
    // to it.
    TestApp t;
    int composed = 0;
    std::unique_ptr<QWidget> image;
    PageArea* area = nullptr;
    std::unique_ptr<LayerStripPanel> strip;
};

TEST_F(PageAreaTest, TheAreaCoversThePageImageAndTellsTheCoreItsSize)
{
    EXPECT_EQ(area->size(), QSize(800, 600));
    EXPECT_EQ(view().viewImageSize, QSizeF(800, 600));
    image->resize(640, 480);
    EXPECT_EQ(area->size(), QSize(640, 480));
    EXPECT_EQ(view().viewImageSize, QSizeF(640, 480));
}

TEST_F(PageAreaTest, PressSelectsDragMovesAndTheNextPressCommitsWithAnUndoLevel)
{
    const int i = addPicture({100, 100, 200, 100});
    click({150, 150});
    EXPECT_EQ(page().currentGraphic, i);
    EXPECT_TRUE(live().selectionRect.visible);
    EXPECT_TRUE(strip->SelectedImageRect->isVisibleTo(strip.get()));
    EXPECT_TRUE(strip->btnDeleteObject->isEnabled());

    // The drag is 40 right and 20 down, so the live rectangle goes from (100, 100) to (140, 120)
    // while the record keeps its old place.
    drag({150, 150}, {190, 170});
    EXPECT_EQ(live().selectionRect.rect, QRectF(140, 120, 200, 100));
    EXPECT_EQ(recordRect(i), QRectF(100, 100, 200, 100));  // not yet committed

    // Cleared here so that the count below belongs to the commit and not to the earlier selection
    // or drag.
    composed = 0;
    click({700, 550});
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_NEAR(recordRect(i).x(), 140, 1e-6);
    EXPECT_NEAR(recordRect(i).y(), 120, 1e-6);
    EXPECT_EQ(page().object(i).undoCoordinates[0].undoCnt, 1);
    EXPECT_GE(composed, 1);
    EXPECT_FALSE(strip->btnDeleteObject->isEnabled());

    // "Undo Position and Size" of the layer strip puts it back.
    click({250, 150});
    // This second move takes x from 140 to 150 and is committed by the next click. The object is
    // then selected again, as the undo button works on the selection, and undo brings x back to
    // 140.
    drag({250, 150}, {260, 150});
    click({700, 550});
    click({250, 150});
    QTest::mouseClick(strip->btnUndoLastMove, Qt::LeftButton);
    EXPECT_NEAR(live().selectionRect.rect.x(), 140, 1e-6);
}

TEST_F(PageAreaTest, ArrowKeysNudgeTheSelection)
{
    const int i = addPicture({100, 100, 200, 100});
    click({150, 150});
    QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Down);
    EXPECT_EQ(live().selectionRect.rect, QRectF(101, 102, 200, 100));
    // With Shift the arrow resizes instead of moving. The width grows by 1 and the height keeps
    // the 2:1 shape: 201 / 2 = 100.5.
    QTest::keyClick(area, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(live().selectionRect.rect.size(), QSizeF(201, 100.5));
    click({700, 550});
    EXPECT_NEAR(recordRect(i).x(), 101, 1e-6);
    EXPECT_NEAR(recordRect(i).width(), 201, 1e-6);
}

TEST_F(PageAreaTest, EditorKeysDuplicateCopyPasteAndDelete)
{
    addPicture({100, 100, 200, 100});
    click({150, 150});
    QTest::keyClick(area, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(page().graphicCount, 2);
    EXPECT_EQ(page().currentGraphic, 2);
    // A duplicate lies 10 pixels right of and below its source and becomes the selection, so the
    // copy and paste that follow start from object 2.
    EXPECT_EQ(recordRect(2).topLeft(), QPointF(110, 110));

    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    // The clipboard receives the stored 40 x 30 picture, not the 200 x 100 size at which it is
    // shown.
    EXPECT_EQ(t.desktop.clipImage.size(), QSize(40, 30));
    QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(page().graphicCount, 3);
    EXPECT_TRUE(strip->TNailCtrl[3]->pixmap().toImage().width() > 0);

    // The answer must be queued before the key press, because deleting asks its question while the
    // key is being handled.
    t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), true);
    QTest::keyClick(area, Qt::Key_Delete);
    EXPECT_EQ(page().graphicCount, 2);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(PageAreaTest, AColourPickReadsThePagePictureTheAreaShows)
{
    area->pagePicture = [] { return Bitmap(800, 600, 0xFF102030); };
    QRgb picked = 0;
    scriptedWindows(app()).onApplyPickedColor = [&](AppContext&, QRgb c) { picked = c; };
    view().canvas.pressMode = PressMode::PickColor;
    click({400, 300});
    EXPECT_EQ(picked, 0xFF102030u);
    // One pick ends the mode, so the next press is an ordinary one again.
    EXPECT_NE(view().canvas.pressMode, PressMode::PickColor);
}

TEST_F(PageAreaTest, ControlPressesBuildAMultiSelection)
{
    const int a = addPicture({50, 50, 100, 100});
    const int b = addPicture({300, 50, 100, 100});
    click({100, 100});
    click({350, 100}, Qt::ControlModifier);
    EXPECT_TRUE(view().canvas.hasMultiSelect);
    EXPECT_TRUE(page().object(a).multiSelect);
    EXPECT_TRUE(page().object(b).multiSelect);
    EXPECT_TRUE(live().multiSelectImageVisible);
    // Dragging one member moves both by 30 pixels: x goes from 50 to 80 and from 300 to 330. The
    // click on the empty page commits both records and dissolves the group.
    drag({350, 100}, {380, 110});
    click({700, 550});
    EXPECT_NEAR(recordRect(a).x(), 80, 1e-6);
    EXPECT_NEAR(recordRect(b).x(), 330, 1e-6);
    EXPECT_FALSE(view().canvas.hasMultiSelect);
}

TEST_F(PageAreaTest, DraggingARotationHandleTurnsTheObjectAtOnce)
{
    const int i = addPicture({200, 100, 100, 50});
    click({250, 125});
    // Handle 1 lies 24 pixels beyond the upper-right corner: (324, 76).
    press({324, 76});
    ASSERT_TRUE(view().canvas.doRotation);
    const QPointF centre(250, 125);
    // The handle lies 74 right of and 49 above the centre, at about 33.5 degrees; a quarter turn
    // clockwise gives about -56.5. The sine is negated below because y grows downwards on screen,
    // so the target is about (299, 198). Rounding to whole pixels is why the check allows one
    // degree.
    const double start = std::atan2(49.0, 74.0) - std::numbers::pi / 2;
    const QPoint to = (centre + QPointF(88 * std::cos(start), -88 * std::sin(start))).toPoint();
    move(to);
    EXPECT_NEAR(page().graphic(i).geometry.rotation, 90.0, 1.0);  // in the record before any commit
    release(to);
    EXPECT_FALSE(view().canvas.doRotation);
    EXPECT_NEAR(live().selectionRect.rotation, page().graphic(i).geometry.rotation, 1e-6);
}

TEST_F(PageAreaTest, TheLayerStripSelectsLocksAndDeletes)
{
    addPicture({50, 50, 100, 100});
    const int b = addPicture({300, 50, 100, 100});
    EXPECT_TRUE(strip->TNailCtrl[2]->pixmap().toImage().width() > 0);
    EXPECT_FALSE(strip->LockCtrl[3]->isEnabled());  // an empty row

    QTest::mouseClick(strip->TNailCtrl[2], Qt::LeftButton);
    EXPECT_EQ(page().currentGraphic, b);
    EXPECT_TRUE(live().selectionRect.visible);

    // Rows carry the object's number. Locking object 1 also drops the selection of object 2, so
    // object 2 has to be clicked again before it can be deleted.
    QTest::mouseClick(strip->LockCtrl[1], Qt::LeftButton);
    EXPECT_EQ(page().graphic(1).disabled, 1);
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_TRUE(strip->UnLockCtrl[1]->isEnabled());

    QTest::mouseClick(strip->VisibleCB[1], Qt::LeftButton);
    EXPECT_EQ(page().graphic(1).visible, 0);
    EXPECT_FALSE(strip->VisibleCB[1]->isChecked());

    QTest::mouseClick(strip->TNailCtrl[2], Qt::LeftButton);
    t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), true);
    QTest::mouseClick(strip->btnDeleteObject, Qt::LeftButton);
    EXPECT_EQ(page().graphicCount, 1);
    EXPECT_TRUE(strip->TNailCtrl[2]->pixmap().isNull());
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
