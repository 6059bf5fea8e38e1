/*
 * Drives the canvas with pointer and key events and checks the selection, the frame and the object
 * records after them. A press selects, a drag or an arrow key changes the live state, and a later
 * press or commitSelection writes the rectangle into the record; a rotation drag writes to the
 * record at once. The tests at page level share the EditTest fixture and its helpers, while
 * DragFrame and FrameGripAt are tested as plain functions without a page. Order matters, as an
 * object is selected before its frame is dragged, resized or turned.
 */
#include "EditTestSupport.h"

#include "page/LayerStrip.h"
#include "page/MoveUndo.h"
#include "page/MultiSelection.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace {

using CanvasEditingTest = EditTest;

// The point (200, 200) lies in both pictures, so stacking decides, and the one added later is on
// top. Object number 0 stands for no selection.
TEST_F(CanvasEditingTest, APressSelectsTheTopUnlockedObjectUnderThePointer)
{
    const int lower = addPicture({100, 100, 200, 200});
    const int upper = addPicture({150, 150, 200, 200});
    press({200, 200});
    EXPECT_EQ(page().currentGraphic, upper);
    EXPECT_EQ(canvas().firstMultiSelect, upper);
    EXPECT_TRUE(SameRect(live().selectionRect.rect, {150, 150, 200, 200}));

    page().graphic(upper).disabled = 1;  // a locked object lets the press through
    press({200, 200});
    EXPECT_EQ(page().currentGraphic, lower);

    press({700, 50});  // empty page space
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_EQ(canvas().firstMultiSelect, 0);
    EXPECT_FALSE(live().selectionRect.visible);
}

TEST_F(CanvasEditingTest, ADragMovesOnlyTheFrameUntilTheNextPressCommitsIt)
{
    const int i = addPicture({100, 100, 200, 100});
    press({150, 150});
    release({150, 150});
    dragFrame({150, 150}, {30, 10});
    EXPECT_TRUE(SameRect(live().subImage, {130, 110, 200, 100}));
    EXPECT_TRUE(SameRect(recordRect(i), {100, 100, 200, 100}));  // not yet in the record
    EXPECT_TRUE(view().didMove);
    EXPECT_TRUE(lifecycle().pageChanged);

    // Reset here so that the count covers nothing but the next press, which lands on empty space
    // and so commits and deselects in one go.
    composed = 0;
    press({700, 550});
    EXPECT_TRUE(SameRect(recordRect(i), {130, 110, 200, 100}));
    EXPECT_EQ(page().object(i).undoCoordinates[0].undoCnt, 1);
    EXPECT_GE(composed, 1);
    EXPECT_EQ(page().currentGraphic, 0);
}

TEST_F(CanvasEditingTest, ControlPressesBuildAMultiSelectionThatMovesWithTheFrame)
{
    // `aMoves` decides three checks for the first member: whether its record takes the move, and
    // whether it is marked for reselection, asked once for the object and once for the document.
    struct Case { const char* what; QPointF endPress; bool aMoves; };
    const Case cases[] = {
        {"a press on empty space stores the members", {750, 550}, true},
        {"a press on another object drops them", {650, 450}, false},
    };
    for (const Case& c : cases) {
        page().resetObjects();
        const int a = addPicture({50, 50, 100, 100});
        const int b = addPicture({300, 50, 100, 100});
        addPicture({600, 400, 100, 100});  // C
        press({100, 100});
        press({350, 100}, Qt::ControlModifier);
        EXPECT_TRUE(canvas().hasMultiSelect) << c.what;
        EXPECT_TRUE(page().object(a).multiSelect) << c.what;
        EXPECT_TRUE(page().object(b).multiSelect) << c.what;
        EXPECT_TRUE(live().multiSelectImageVisible) << c.what;

        dragFrame({350, 100}, {30, 10});
        // The member that is not current moves in multiSelectRect, from (50, 50) to (80, 60),
        // while its record waits for the closing press.
        EXPECT_TRUE(SameRect(canvas().multiSelectRect[size_t(a)], {80, 60, 100, 100})) << c.what;
        EXPECT_TRUE(SameRect(recordRect(a), {50, 50, 100, 100})) << c.what;

        press(c.endPress);
        EXPECT_TRUE(SameRect(recordRect(a), c.aMoves ? QRectF(80, 60, 100, 100)
                                                     : QRectF(50, 50, 100, 100)))
            << c.what;
        // The second picture is the current object, so its move is committed by either press.
        EXPECT_TRUE(SameRect(recordRect(b), {330, 60, 100, 100})) << c.what;
        EXPECT_FALSE(canvas().hasMultiSelect) << c.what;
        EXPECT_FALSE(page().object(a).multiSelect) << c.what;
        EXPECT_EQ(canvas().multiReSelect[size_t(a)], c.aMoves) << c.what;
        EXPECT_EQ(HasMultiReSelect(t.app().doc), c.aMoves) << c.what;
    }
}

TEST_F(CanvasEditingTest, TheOutlinesAreRedFramesInsideEachMembersRectangle)
{
    addPicture({50, 50, 100, 100});
    addPicture({300, 50, 100, 80});
    press({100, 100});
    press({350, 100}, Qt::ControlModifier);
    const QImage outlines = live().multiSelectImage.toImage();
    // The image covers the whole page, so page coordinates serve as pixel coordinates below; x =
    // 53 is 3 pixels inside the left edge at 50.
    ASSERT_EQ(outlines.size(), QSize(800, 600));
    EXPECT_EQ(outlines.pixel(53, 100), 0xFFFF0000u);   // on the stroke of the first
    EXPECT_EQ(outlines.pixel(303, 90), 0xFFFF0000u);   // and of the second
    EXPECT_EQ(qAlpha(outlines.pixel(100, 100)), 0);    // the inside stays clear
    EXPECT_EQ(qAlpha(outlines.pixel(45, 100)), 0);     // nothing outside
}

TEST_F(CanvasEditingTest, ARotationDragWritesTheRecordAtOnceAndStopsAtAHalfTurn)
{
    const int i = addPicture({200, 100, 100, 50});
    press({250, 125});
    release({250, 125});
    // Handle 1 lies at (324, 76); the frame's centre is (250, 125).
    press({324, 76});
    ASSERT_TRUE(canvas().doRotation);
    EXPECT_EQ(view().rotationHandle, 1);
    EXPECT_FALSE(live().selectionRect.hitTest);
    const QPointF centre(250, 125);
    // The handle lies 324 - 250 = 74 right of the centre and 125 - 76 = 49 above it, a start angle
    // of about 33.5 degrees. Angles count upwards here while page y grows downwards, hence the
    // minus before each sine.
    const double start = std::atan2(49.0, 74.0);
    // Differs from the handle's own distance of about 89, as only the direction of the pointer
    // from the centre counts.
    const double reach = 80;
    // A quarter turn clockwise on screen.
    const double quarter = start - std::numbers::pi / 2;
    DragOnPage(app().doc, Qt::NoModifier,
               centre + QPointF(reach * std::cos(quarter), -reach * std::sin(quarter)));
    EXPECT_NEAR(page().graphic(i).geometry.rotation, 90.0, 0.01);
    EXPECT_NEAR(live().selectionRect.rotation, 90.0, 0.01);
    EXPECT_TRUE(page().object(i).graphicChanged);
    // On round the full circle: the angle stops at 180 instead of wrapping.
    for (int step = 1; step <= 24; ++step) {
        // Each step is 22.5 degrees, so the angle gets from 90 to 180 in four steps and the other
        // twenty push against the stop. Small steps keep the direction of each move clear, since a
        // pointer angle alone does not tell one full turn from the next.
        const double a = quarter - step * std::numbers::pi / 8;
        DragOnPage(app().doc, Qt::NoModifier,
                   centre + QPointF(reach * std::cos(a), -reach * std::sin(a)));
        EXPECT_LE(page().graphic(i).geometry.rotation, 180.0f);
    }
    EXPECT_EQ(page().graphic(i).geometry.rotation, 180.0f);
    release({0, 0});
    EXPECT_FALSE(canvas().doRotation);
    EXPECT_TRUE(live().selectionRect.hitTest);
    // Anticlockwise the other way stops at -180.
    page().graphic(i).geometry.rotation = 0;
    // Record and frame are both set back to 0, so that the handle is at (324, 76) again.
    live().selectionRect.rotation = 0;
    press({324, 76});
    for (int step = 1; step <= 40; ++step) {
        const double a = start + step * std::numbers::pi / 8;
        DragOnPage(app().doc, Qt::NoModifier,
                   centre + QPointF(reach * std::cos(a), -reach * std::sin(a)));
    }
    EXPECT_EQ(page().graphic(i).geometry.rotation, -180.0f);
    // No release comes after this drag; leaving the page has to end both the rotation and the
    // press.
    LeavePage(app().doc);
    EXPECT_FALSE(canvas().doRotation);
    EXPECT_FALSE(canvas().isMouseDown);
}

TEST_F(CanvasEditingTest, AGuideDragAddsItsGuideOnlyFourPixelsRightAndBelow)
{
    struct Case { QPointF release; bool armed; double ratio; };
    const Case cases[] = {
        {{302, 340}, true, 0.0},   // 2 to the right: ignored, still armed
        {{340, 302}, true, 0.0},   // 2 below
        {{350, 320}, false, 2.5},  // 50 right, 20 below
    };
    for (const Case& c : cases) {
        canvas().pressMode = PressMode::PickGuideRect;
        canvas().userGuideRatio = 0.0;
        press({300, 300});
        release(c.release);
        EXPECT_EQ(canvas().pressMode == PressMode::PickGuideRect, c.armed) << c.release.x();
        // The ratio is width over height, 50 / 20 = 2.5; a refused release leaves it at 0.
        EXPECT_EQ(canvas().userGuideRatio, c.ratio) << c.release.x();
        EXPECT_EQ(live().copyDataRectEnabled, !c.armed) << c.release.x();
        canvas().pressMode = PressMode::Select;
        live().copyDataRectEnabled = false;
    }
    // Once the guide was made, an ordinary release anywhere ends the press.
    press({300, 300});
    release({301, 301});
    EXPECT_FALSE(canvas().isMouseDown);
}

TEST_F(CanvasEditingTest, ArrowKeysNudgeAndShiftArrowsResize)
{
    struct Case {
        const char* what;
        bool locked;
        bool line;
        int key;
        Qt::KeyboardModifiers mods;
        QRectF want;
    };
    // With the lock on, a 100 x 50 frame keeps its ratio of 2: one pixel wider gives 50.5 in
    // height, one pixel taller gives 102 in width. Without it a single side changes.
    const Case cases[] = {
        {"locked wider", true, false, Qt::Key_Right, Qt::ShiftModifier, {100, 100, 101, 50.5}},
        {"locked narrower", true, false, Qt::Key_Left, Qt::ShiftModifier, {100, 100, 99, 49.5}},
        {"locked taller", true, false, Qt::Key_Down, Qt::ShiftModifier, {100, 100, 102, 51}},
        {"free wider", false, false, Qt::Key_Right, Qt::ShiftModifier, {100, 100, 101, 50}},
        {"free shorter", false, false, Qt::Key_Up, Qt::ShiftModifier, {100, 100, 100, 49}},
        {"line longer", false, true, Qt::Key_Right, Qt::ShiftModifier, {100, 100, 101, 50}},
        {"line: up does nothing", false, true, Qt::Key_Up, Qt::ShiftModifier, {100, 100, 100, 50}},
        {"move right", true, false, Qt::Key_Right, Qt::NoModifier, {101, 100, 100, 50}},
        {"move up", true, false, Qt::Key_Up, Qt::NoModifier, {100, 99, 100, 50}},
        {"other key", true, false, Qt::Key_A, Qt::NoModifier, {100, 100, 100, 50}},
    };
    for (const Case& c : cases) {
        page().resetObjects();
        const int i = addObject({100, 100, 100, 50}, c.line ? ObjectKind::Panel : ObjectKind::Picture);
        page().graphic(i).isLine = c.line ? 1 : 0;
        ActivateSubImage(app().doc, app().operations, i);
        // Activation chooses the lock by itself, so the wanted value is set after it.
        live().selectionRect.proportional = c.locked;
        page().object(i).graphicChanged = false;
        PressKey(app().doc, c.key, c.mods);
        EXPECT_TRUE(SameRect(live().selectionRect.rect, c.want)) << c.what;
        EXPECT_TRUE(SameRect(live().subImage, c.want)) << c.what;
        // The flag follows the size: a plain move leaves it clear, and so does a Shift arrow that
        // a line ignores.
        EXPECT_EQ(page().object(i).graphicChanged,
                  c.mods == Qt::ShiftModifier && c.want.size() != QSizeF(100, 50))
            << c.what;
        app().doc.commitSelection();
        EXPECT_TRUE(SameRect(recordRect(i), c.want)) << c.what;
    }
}

TEST_F(CanvasEditingTest, ControlLocksTheAspectWhileAPanelFreesItOnKeyUp)
{
    const int i = addObject({100, 100, 100, 50}, ObjectKind::Panel);
    ActivateSubImage(app().doc, app().operations, i);
    EXPECT_FALSE(live().selectionRect.proportional);
    PressKey(app().doc, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(live().selectionRect.proportional);
    // ReleaseKey is not told which key went up; the lock returns to the panel's own state, which
    // is free.
    ReleaseKey(app().doc);
    EXPECT_FALSE(live().selectionRect.proportional);
}

TEST_F(CanvasEditingTest, TheRightButtonStartsTheCropFrameOnAPictureOnly)
{
    const int picture = addPicture({100, 100, 300, 150});
    const int box = addObject({100, 400, 200, 60}, ObjectKind::TextBox);
    page().graphic(box).text = QStringLiteral("x");

    ActivateTextBox(app().doc, app().operations, box);
    t.prompter.expectAlert(QString::fromLatin1(kDoesNotApplyMessage), QStringLiteral("Information"));
    PressSelectionFrame(app(), Qt::RightButton, Qt::NoModifier, {150, 420});
    EXPECT_FALSE(live().cropRectVisible);
    EXPECT_TRUE(t.prompter.allShown());
    app().doc.commitSelection();

    ActivateSubImage(app().doc, app().operations, picture);
    PressSelectionFrame(app(), Qt::RightButton, Qt::NoModifier, {200, 150});
    EXPECT_TRUE(live().cropRectVisible);
    // The crop frame is measured from the picture's own corner, not the page's: it starts 16
    // pixels in and takes half of 300 x 150.
    EXPECT_TRUE(SameRect(live().cropRect, {16, 16, 150, 75}));
    EXPECT_FALSE(live().selectionRect.hitTest);
    EXPECT_FALSE(canvas().isMouseDown);
    const QImage guide = live().cropGuide.toImage();
    ASSERT_EQ(guide.size(), QSize(300, 150));
    // Column 300 / 3 = 100 and row 150 / 3 = 50 carry lines, and (20, 20) lies on neither.
    EXPECT_EQ(guide.pixel(100, 20), 0xFF000000u);  // the thirds
    EXPECT_EQ(guide.pixel(20, 50), 0xFF000000u);
    EXPECT_EQ(qAlpha(guide.pixel(20, 20)), 0);
}

TEST_F(CanvasEditingTest, ShiftFreesAProportionalGripResizeUntilTheRelease)
{
    const int i = addPicture({100, 100, 200, 100});
    ActivateSubImage(app().doc, app().operations, i);
    ASSERT_TRUE(live().selectionRect.proportional);
    // The bottom-right grip dragged right only: the ratio pulls the height along.
    dragFrame({300, 200}, {100, 0});
    EXPECT_TRUE(SameRect(live().subImage, {100, 100, 300, 150}));
    // With Shift the same drag changes the width alone.
    dragFrame({400, 250}, {100, 0}, Qt::ShiftModifier);
    EXPECT_TRUE(SameRect(live().subImage, {100, 100, 400, 150}));
    EXPECT_TRUE(live().selectionRect.proportional);  // back from the record
    app().doc.commitSelection();
    EXPECT_TRUE(SameRect(recordRect(i), {100, 100, 400, 150}));
    EXPECT_TRUE(page().object(i).graphicChanged);
}

// Grips are numbered clockwise from 1 at the top-left corner, so 2 is the top edge, 4 the right
// one, 5 the bottom-right corner and 8 the left edge; 0 is the inside, which moves the frame. In a
// resize the side opposite the grip stays where it is on screen.
TEST(DragFrame, MovesAndResizesAlongTheFramesOwnAxes)
{
    struct Case {
        const char* what;
        float rotation;
        int grip;
        QPointF delta;
        bool proportional;
        QRectF want;
    };
    const QRectF start(100, 100, 200, 100);
    // The locked top edge takes the height from 100 to 150 and the width from 200 to 300, centred,
    // so x goes from 100 to 50. In the turned case 40 down makes the width 240 and shifts the
    // centre from (200, 150) to (200, 170); the unturned rectangle about that centre starts at
    // (200 - 120, 170 - 50) = (80, 120).
    const Case cases[] = {
        {"move", 0, 0, {30, -10}, true, {130, 90, 200, 100}},
        {"left edge", 0, 8, {50, 0}, false, {150, 100, 150, 100}},
        {"top-left corner, free", 0, 1, {-20, -10}, false, {80, 90, 220, 110}},
        {"top edge, locked", 0, 2, {0, -50}, true, {50, 50, 300, 150}},
        {"not below the minimum", 0, 4, {-500, 0}, false, {100, 100, 16, 100}},
        {"turned a quarter: screen down is the frame's right", 90, 4, {0, 40}, false,
         {80, 120, 240, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRect(DragFrame(start, c.rotation, c.grip, c.delta, c.proportional, 16),
                             c.want))
            << c.what;
    }
}

TEST(FrameGripAt, FindsGripsOfATurnedFrame)
{
    SelectionFrame frame;
    frame.rect = QRectF(100, 100, 200, 100);
    frame.gripSize = 12;
    EXPECT_EQ(FrameGripAt(frame, {100, 100}), 1);
    EXPECT_EQ(FrameGripAt(frame, {300, 200}), 5);
    EXPECT_EQ(FrameGripAt(frame, {200, 150}), 0);
    EXPECT_EQ(FrameGripAt(frame, {50, 50}), -1);
    frame.rotation = 90;  // the right edge's middle now lies below the centre
    // Turned about the centre (200, 150), that middle goes from (300, 150) to (200, 250), a point
    // outside the unturned rectangle.
    EXPECT_EQ(FrameGripAt(frame, {200, 250}), 4);
}

TEST_F(CanvasEditingTest, AColourPickTakesThePagePixelAndKeepsTheSelection)
{
    const int i = addPicture({100, 100, 100, 100});
    QImage composedPage(800, 600, QImage::Format_ARGB32_Premultiplied);
    composedPage.fill(QColor(10, 20, 30));
    // This one pixel differs from the fill; the press at (400.4, 299.6) reaches it only if the
    // coordinates are rounded, as cutting off the fraction would read row 299.
    composedPage.setPixel(400, 300, 0xFF123456);
    app().doc.pageImage = Bitmap(composedPage);
    QRgb applied = 0;
    scriptedWindows(app()).onApplyPickedColor = [&](AppContext&, QRgb c) { applied = c; };
    ActivateSubImage(app().doc, app().operations, i);
    canvas().pressMode = PressMode::PickColor;
    press({400.4, 299.6});
    EXPECT_EQ(applied, 0xFF123456u);
    EXPECT_NE(canvas().pressMode, PressMode::PickColor);
    // The press lies outside the picture and would clear the selection in Select mode, but a pick
    // leaves it alone.
    EXPECT_EQ(page().currentGraphic, i);
    EXPECT_TRUE(live().selectionRect.visible);
}

}  // namespace
