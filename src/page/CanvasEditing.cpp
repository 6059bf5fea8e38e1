/*
 * Turns mouse and key input on the page canvas into selecting, moving, resizing and rotating
 * objects, and into picking colours, guide shapes and line ends. Presses on the page and presses
 * on the selection frame have separate handlers, which share the state in CanvasState: pressMode
 * decides what a press means, and isMouseDown and doRotation decide which drag handler acts. A
 * press records the starting values, the drags compute from them and update the live controls, and
 * a release or leaving the page ends the gesture. Rotation is written to the object's record
 * during the drag, while the members' rectangles reach their records through
 * StoreMultiSelectGeometry.
 */
#include "page/CanvasEditing.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Numbers.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "page/DrawnLines.h"
#include "page/HitTesting.h"
#include "page/MultiSelection.h"
#include "page/Holders.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/ProgramError.h"
#include "page/Selection.h"
#include "page/TextPanel.h"
#include "platform/Desktop.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// The pointer's angle about `centre`, in degrees, counter-clockwise with y upwards.
double pointerAngle(QPointF centre, QPointF point)
{
    // Screen y grows downwards, so its difference is negated: a point straight above the centre
    // gives +90, one straight below gives -90.
    return std::atan2(-(point.y() - centre.y()), point.x() - centre.x()) * 180.0 /
           std::numbers::pi;
}

bool selectedIs(const Page& page, ObjectKind typeID)
{
    // The index is tested first, so with nothing selected the answer is false and no record is
    // read.
    return page.isObjectIndex(page.currentGraphic) &&
           page.graphic(page.currentGraphic).typeID == typeID;
}

// Every member's rectangle moves with the frame.
void moveMembers(CanvasState& canvas, const Page& page, QPointF by)
{
    for (int i = 1; i <= page.graphicCount; ++i) {
        if (page.object(i).multiSelect)
            canvas.multiSelectRect[size_t(i)].translate(by);
    }
}

// The frame's grips as offsets (-1, 0, 1) of x and y from its centre, by grip number.
constexpr int kGripX[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
// Read together with the x table: grip 1 is the top left corner and the numbers run clockwise to
// 8, the middle of the left side. Entry 0 has no direction and stands for moving the whole frame.
constexpr int kGripY[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};

// The steps a press on the page takes once an object was committed: the object under the
// point is searched for and selected.
void selectAtPoint(PageDocument& doc, base::PageOperations& operations, Qt::KeyboardModifiers modifiers, QPointF point)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    LiveControls& live = canvas.live;
    // The result of the search is read back from page.currentGraphic, where 0 means that nothing
    // lies under the point.
    FindObjectAtPoint(page, point, PageImageSize(doc.view, page));

    const int i = page.currentGraphic;
    if (i == 0) {
        canvas.firstMultiSelect = 0;
        if (canvas.hasMultiSelect) {
            canvas.hasMultiSelect = false;
            // The outline rectangles have to be stored while the multiSelect flags are still set,
            // because objects without the flag are skipped. The loop below then copies flags and
            // rectangles to the multiReSelect arrays before clearing the flags.
            StoreMultiSelectGeometry(doc);
            for (int k = 0; k <= kMaxObjectSlots; ++k) {
                canvas.multiReSelect[size_t(k)] = page.object(k).multiSelect;
                canvas.multiReSelectRect[size_t(k)] = canvas.multiSelectRect[size_t(k)];
                page.object(k).multiSelect = false;
            }
            live.multiSelectImageVisible = false;
            ComposePage(doc);
        }
        return;
    }
    // Activation comes before the branches below because they copy live.selectionRect.rect as the
    // rectangle of object i.
    ActivateObject(doc, operations, i);
    if (modifiers.testFlag(Qt::ControlModifier)) {
        canvas.hasMultiSelect = true;
        // The object of the last plain press joins as well: pressing 3 and then Ctrl-pressing 5
        // makes both members. The rectangle of 3 was already stored by its plain press.
        if (page.isObjectIndex(canvas.firstMultiSelect))
            page.object(canvas.firstMultiSelect).multiSelect = true;
        page.object(i).multiSelect = true;
        canvas.multiSelectRect[size_t(i)] = live.selectionRect.rect;
        DrawMultiSelectOutlines(doc);
        live.multiSelectImageVisible = true;
    } else {
        // A plain press starts over with this object as the possible first member. Its rectangle
        // is stored now, because a later Ctrl press sets just the flag for it.
        canvas.firstMultiSelect = i;
        canvas.multiSelectRect[size_t(i)] = live.selectionRect.rect;
        canvas.hasMultiSelect = false;
        for (int k = 0; k <= kMaxObjectSlots; ++k) {
            page.object(k).multiSelect = false;
            // The remembered set is dropped too, so it does not outlast a plain press on an
            // object.
            canvas.multiReSelect[size_t(k)] = false;
        }
        live.multiSelectImageVisible = false;
    }
    ComposePage(doc);
    doc.selectionChanged.notify(doc);
}

}  // namespace

// Undoes the frame's rotation about its centre and then measures from its top left corner. For a
// 100 x 40 frame centred on (200, 200) and turned by 90, the point (200, 150) becomes (0, 20), the
// middle of the left side.
QPointF FrameLocalPoint(const SelectionFrame& frame, QPointF point)
{
    const QPointF centre = frame.rect.center();
    QTransform unturn;
    unturn.rotate(-frame.rotation);
    const QPointF local = unturn.map(point - centre);
    return local + QPointF(frame.rect.width() / 2, frame.rect.height() / 2);
}

// Returns 1 to 8 for a grip, 0 for the inside and -1 for outside. Grips are tested before the
// inside because half of each lies within the frame; where grips overlap on a small frame, the
// lowest number wins.
int FrameGripAt(const SelectionFrame& frame, QPointF point)
{
    const QPointF p = FrameLocalPoint(frame, point);
    const double w = frame.rect.width();
    const double h = frame.rect.height();
    const double half = frame.gripSize / 2.0;
    for (int grip = 1; grip <= 8; ++grip) {
        // Offsets -1, 0 and 1 become 0, half and the full side. With a width of 100 and a grip
        // size of 10, the right-hand grips are hit from x = 95 to 105.
        const double gx = (kGripX[grip] + 1) * w / 2;
        const double gy = (kGripY[grip] + 1) * h / 2;
        if (std::abs(p.x() - gx) <= half && std::abs(p.y() - gy) <= half)
            return grip;
    }
    if (p.x() >= 0 && p.y() >= 0 && p.x() <= w && p.y() <= h)
        return 0;
    return -1;
}

QRectF DragFrame(const QRectF& start, float rotation, int grip, QPointF delta,
                 bool proportional, int minSize)
{
    // A move uses the travel in page axes, since rotation does not affect where the whole frame
    // goes. Numbers outside 1 to 8 are treated as a move too.
    if (grip <= 0 || grip > 8)
        return start.translated(delta);
    // The pointer's travel along the frame's own axes.
    QTransform unturn;
    unturn.rotate(-rotation);
    const QPointF d = unturn.map(delta);
    const int gx = kGripX[grip];
    const int gy = kGripY[grip];
    // At least 1, so dragging a grip past the opposite side cannot give an empty or negative size.
    const double min = std::max(1, minSize);
    // The grip's sign turns outward travel into growth: on the left side, a travel of -20 makes a
    // width of 100 into 120.
    double w = std::max(min, start.width() + gx * d.x());
    double h = std::max(min, start.height() + gy * d.y());
    // A grip in the middle of a side leaves the other dimension exactly as it was, even below the
    // minimum.
    if (gx == 0)
        w = start.width();
    if (gy == 0)
        h = start.height();
    if (proportional && start.height() > 0 && start.width() > 0) {
        const double ratio = start.width() / start.height();
        // On a corner the axis with the larger travel leads, with y scaled by the ratio to make
        // the two comparable. For a 200 x 100 frame dragged by (30, 20), 30 is less than 40, so
        // the height leads and the result is 240 x 120. A grip in the middle of a side leads with
        // its own dimension.
        if (gy == 0 || (gx != 0 && std::abs(d.x()) >= std::abs(d.y() * ratio)))
            h = w / ratio;
        else
            w = h * ratio;
        // Raising one side to the minimum recomputes the other to keep the ratio. The height test
        // comes second and can only enlarge the width, so it does not undo the first. With ratio 2
        // and minimum 10, 12 x 6 becomes 20 x 10.
        if (w < min) {
            w = min;
            h = w / ratio;
        }
        if (h < min) {
            h = min;
            w = h * ratio;
        }
    }
    // The edge or corner opposite the grip stays where it was (in the frame's own axes);
    // the new centre is found there and turned back onto the page.
    const double dw = w - start.width();
    const double dh = h - start.height();
    // The centre moves by half the growth towards the grip. Unrotated, a frame from 0 to 100
    // widened by 20 on its right has its centre moved from 50 to 60, so its left edge stays at 0.
    const double shiftX = gx == 0 ? 0.0 : gx * dw / 2;
    const double shiftY = gy == 0 ? 0.0 : gy * dh / 2;
    QTransform turn;
    turn.rotate(rotation);
    const QPointF centre = start.center() + turn.map(QPointF(shiftX, shiftY));
    return QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
}

// Returns true only when the press should go on to select what lies under the point; modes that
// use up the press, a grabbed rotation handle and a failure all return false. The tests run from
// the special modes to the plain press, and the selection is committed only where the press needs
// it.
bool BeginPressOnPage(AppContext& app, Qt::MouseButton, Qt::KeyboardModifiers, QPointF point)
{
    Page& page = app.page;
    CanvasState& canvas = app.view.canvas;
    LiveControls& live = canvas.live;
    canvas.isMouseDown = true;
    if (canvas.pressMode == PressMode::PickGuideRect) {
        canvas.guidePickStartX = float(point.x());
        canvas.guidePickStartY = float(point.y());
        return false;
    }
    if (canvas.brushOn)
        return false;
    try {
        // A pick mode may have changed the pointer; a press ends that.
        app.desktop.setCursor(-1);
        if (canvas.pressMode == PressMode::PickColor) {
            // The index is noted before the commit so that the same object can be activated again
            // once the colour is taken from the page image.
            const int c = page.currentGraphic;
            app.doc.commitSelection();
            const int x = NearestInt(point.x());
            const int y = NearestInt(point.y());
            const Bitmap& picture = app.doc.pageImage;
            // A point outside the image leaves the earlier picked colour in place; that one is
            // then applied, and the mode ends either way.
            if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height())
                canvas.pickedColor = picture.toImage().pixel(x, y);
            app.windows.applyPickedColor(canvas.pickedColor);
            canvas.pressMode = PressMode::Select;
            if (page.isObjectIndex(c)) {
                ActivateObject(app.doc, app.operations, c, true);
                ComposePage(app.doc);
                app.doc.selectionChanged.notify(app.doc);
            }
            return false;
        }
        if (canvas.pressMode == PressMode::DrawLine) {
            // Just the start is kept here; the line itself is made on release, when its end is
            // known.
            canvas.lineStart = point;
            return false;
        }
        const SelectionFrame& frame = live.selectionRect;
        // The handle is tested before the commit further down, because rotating needs the current
        // selection to stay as it is.
        if (page.currentGraphic >= 1 && frame.visible &&
            HitRotationHandle(app.view, frame.rect, frame.rotation, point)) {
            live.selectionRect.enabled = false;
            const double phi = pointerAngle(frame.rect.center(), point);
            // The sum of frame angle and pointer angle stays constant through the drag. A frame at
            // 10 grabbed at 90 stores 100; when the pointer reaches 60, DragOnPage gets 100 - 60 =
            // 40.
            canvas.rotInitAngle = float(frame.rotation + phi);
            canvas.lastPointerAngle = phi;
            canvas.doRotation = true;
            // The frame stops taking the pointer during the rotation; FinishReleaseOnPage or
            // LeavePage turns this on again.
            live.selectionRect.hitTest = false;
            live.textPanelVisible = false;
            if (canvas.hasMultiSelect)
                DrawMultiSelectOutlines(app.doc);
            return false;
        }
        // The press selects what lies under it: what was selected is committed first.
        canvas.doRotation = false;
        canvas.selectedPhotoImageStr.clear();
        live.slideCycleEnabled = false;
        app.doc.commitSelection();
        return true;
    } catch (const std::exception&) {
        ShowAlert(app, QString::fromLatin1(kPressErrorMessage), AlertKind::Error);
    }
    return false;
}

void SelectAtPress(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                   Qt::KeyboardModifiers modifiers, QPointF point)
{
    // An exception from the search or the activation ends here as an alert and does not reach the
    // caller.
    try {
        selectAtPoint(doc, operations, modifiers, point);
    } catch (const std::exception&) {
        ShowAlert(prompter, QString::fromLatin1(kPressErrorMessage), AlertKind::Error);
    }
}

void PressOnPage(AppContext& app, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPointF point)
{
    // Selecting is the second half of a press and is skipped when the first half used the press up
    // or failed.
    if (BeginPressOnPage(app, button, modifiers, point))
        SelectAtPress(app.doc, app.prompter, app.operations, modifiers, point);
}


// Handles rotation alone; moving and resizing go through DragSelectionFrame, which in turn does
// nothing while doRotation is set.
void DragOnPage(PageDocument& doc, Qt::KeyboardModifiers, QPointF point)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    if (!canvas.isMouseDown || !canvas.doRotation)
        return;
    LiveControls& live = canvas.live;
    // The angle is followed round the centre without the jump where atan2 wraps, so
    // that a drag past a half turn stops at the limit instead of flipping sides.
    double phi = pointerAngle(live.selectionRect.rect.center(), point);
    // The new angle is brought within half a turn of the last one: after 170, a raw -175 becomes
    // 185, so the rotation continues in the same direction.
    while (phi - canvas.lastPointerAngle > 180.0)
        phi -= 360.0;
    while (phi - canvas.lastPointerAngle < -180.0)
        phi += 360.0;
    canvas.lastPointerAngle = phi;
    const float angle = float(std::clamp(double(canvas.rotInitAngle) - phi, -180.0, 180.0));
    live.subImageRotation = angle;
    live.frameImageRotation = angle;
    live.selectionRect.rotation = angle;
    if (page.isObjectIndex(page.currentGraphic)) {
        TCollageGraphic& g = page.graphic(page.currentGraphic);
        // The object is marked as changed only when its angle really differs, for instance not
        // while the drag stays beyond the limit of 180.
        if (g.geometry.rotation != angle) {
            g.geometry.rotation = angle;
            page.object(page.currentGraphic).graphicChanged = true;
        }
    }
    doc.lifecycle.pageChanged = true;
}

GuideDragEnd EndGuideDrag(PageDocument& doc, QPointF point)
{
    CanvasState& canvas = doc.view.canvas;
    if (canvas.pressMode != PressMode::PickGuideRect)
        return GuideDragEnd::None;
    const double dx = point.x() - canvas.guidePickStartX;
    const double dy = point.y() - canvas.guidePickStartY;
    // The differences are signed, so a drag up or to the left also counts as too short. The test
    // also keeps the division below away from zero; a drag of 200 x 100 gives a ratio of 2.
    if (dx < 4 || dy < 4)
        return GuideDragEnd::TooShort;
    canvas.userGuideRatio = dx / dy;
    return GuideDragEnd::Drawn;
}

void ReleaseOnPage(AppContext& app, QPointF point)
{
    // After a drag that is too short the closing steps are skipped, so PickGuideRect stays in
    // force and the rectangle can be drawn again.
    if (EndGuideDrag(app.doc, point) != GuideDragEnd::TooShort)
        FinishReleaseOnPage(app, point);
}

void FinishReleaseOnPage(AppContext& app, QPointF point)
{
    Page& page = app.page;
    CanvasState& canvas = app.view.canvas;
    LiveControls& live = canvas.live;
    if (canvas.pressMode == PressMode::PickGuideRect) {
        live.copyDataRectEnabled = true;
        canvas.pressMode = PressMode::Select;
    }
    app.desktop.setCursor(-1);
    canvas.brushDown = false;
    canvas.isMouseDown = false;
    canvas.doRotation = false;
    live.selectionRect.hitTest = true;
    // With the brush on, the frame stays disabled so that strokes go to the page.
    if (!canvas.brushOn)
        live.selectionRect.enabled = true;
    // Brings back the text panel that a rotation hides, unless the user closed it by hand.
    if (selectedIs(page, ObjectKind::TextBox) && !live.textPanelManuallyClosed)
        live.textPanelVisible = true;
    if (canvas.pressMode == PressMode::DrawLine) {
        canvas.lineEnd = point;
        // The mode returns to Select before the line is made, so the next press is an ordinary one
        // again.
        canvas.pressMode = PressMode::Select;
        FinishDrawnLine(app.doc, app.prompter, app.operations, canvas.newLineThickness);
    }
}

// Ends a gesture when the pointer leaves the page, so that a button released elsewhere does not
// leave a rotation running. The press mode is kept, so a pick that was started can still be
// completed.
void LeavePage(PageDocument& doc)
{
    CanvasState& canvas = doc.view.canvas;
    canvas.doRotation = false;
    canvas.isMouseDown = false;
    if (!canvas.brushOn) {
        canvas.live.selectionRect.hitTest = true;
        canvas.live.selectionRect.enabled = true;
    }
}

void PressSelectionFrame(AppContext& app, Qt::MouseButton button, Qt::KeyboardModifiers,
                         QPointF point)
{
    Page& page = app.page;
    CanvasState& canvas = app.view.canvas;
    LiveControls& live = canvas.live;
    SelectionFrame& frame = live.selectionRect;
    // The starting position for a multi-selection drag: DragSelectionFrame moves the members by
    // the step from here and then advances it.
    canvas.lastSelectionRectX = float(frame.rect.x());
    canvas.lastSelectionRectY = float(frame.rect.y());

    if (canvas.pressMode == PressMode::PickColor) {
        const int w = int(frame.rect.width());
        const int h = int(frame.rect.height());
        // The local point ignores the rotation, so it can index the unrotated picture once that is
        // stretched to the frame's size. Outside the picture, the earlier picked colour is
        // applied.
        const QPointF local = FrameLocalPoint(frame, point);
        const int x = NearestInt(local.x());
        const int y = NearestInt(local.y());
        if (w > 0 && h > 0 && !live.subImagePicture.isEmpty() && x >= 0 && y >= 0 && x < w &&
            y < h) {
            const QImage stretched = live.subImagePicture.toImage().scaled(
                w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            canvas.pickedColor = stretched.pixel(x, y);
        }
        app.windows.applyPickedColor(canvas.pickedColor);
        canvas.pressMode = PressMode::Select;
        return;
    }

    if (button == Qt::RightButton) {
        if (page.isObjectIndex(page.currentGraphic)) {
            const TCollageGraphic& g = page.graphic(page.currentGraphic);
            // Text boxes, lines and the old kinds listed here cannot be cropped: an alert says so
            // and the press ends without starting a drag.
            const bool refused = g.typeID == ObjectKind::TextBox || g.isLine ||
                                 g.typeID == ObjectKind::OldKind5 ||
                                 g.typeID == ObjectKind::OldPictureHolderA ||
                                 g.typeID == ObjectKind::OldPictureHolderB ||
                                 g.typeID == ObjectKind::OldTextHolder;
            if (refused) {
                ShowAlert(app, QString::fromLatin1(kDoesNotApplyMessage),
                          AlertKind::Information);
                return;
            }
        }
        const int w = NearestInt(frame.rect.width());
        const int h = NearestInt(frame.rect.height());
        Bitmap guide(w, h);
        if (!guide.isEmpty()) {
            QImage image = guide.toImage();
            QPainter painter(&image);
            painter.setPen(QPen(QColor(0, 0, 0), 1));
            for (int k = 1; k <= 2; ++k) {
                // The guide lines lie at one and two thirds of each side; a height of 90 puts them
                // at 30 and 60.
                const int y = h * k / 3;
                const int x = w * k / 3;
                painter.drawLine(0, y, w, y);
                painter.drawLine(x, 0, x, h);
            }
            painter.end();
            guide = Bitmap(image);
        }
        live.cropGuide = guide;
        live.cropRect = QRectF(16, 16, frame.rect.width() / 2, frame.rect.height() / 2);
        live.cropRectVisible = true;
        // The frame stops taking the pointer while the crop rectangle is shown, and the cleared
        // isMouseDown keeps DragSelectionFrame from moving it.
        SetSelectionRectHitTest(app.doc, false);
        canvas.isMouseDown = false;
        return;
    }

    canvas.isMouseDown = true;
    canvas.dragStartPoint = point;
    canvas.dragStartRect = frame.rect;
    // A press that hits neither a grip nor the inside gives -1, which is raised to 0 and so moves
    // the frame.
    canvas.dragGrip = std::max(0, FrameGripAt(frame, point));
}

void DragSelectionFrame(PageDocument& doc, base::PageOperations& operations, Qt::KeyboardModifiers modifiers,
                        QPointF point)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    if (!canvas.isMouseDown || canvas.doRotation)
        return;
    LiveControls& live = canvas.live;
    SelectionFrame& frame = live.selectionRect;
    // Shift alone frees the proportions for the rest of the drag; ReleaseSelectionFrame sets them
    // again from the record or the object's kind.
    if (modifiers == Qt::ShiftModifier)
        frame.proportional = false;

    // The frame follows the pointer as the selection control does.
    QRectF moved = DragFrame(canvas.dragStartRect, frame.rotation, canvas.dragGrip,
                             point - canvas.dragStartPoint, frame.proportional, frame.minSize);
    if (frame.parentBounds) {
        const QSizeF image = PageImageSize(doc.view, page);
        // The frame is shifted back onto the page, not shrunk: on an image 800 wide, a frame of
        // 300 may have its left edge from 0 to 500. The inner max keeps the upper limit from going
        // below 0 for a frame larger than the page, which then sits at 0.
        moved.moveLeft(std::clamp(moved.left(), 0.0, std::max(0.0, image.width() - moved.width())));
        moved.moveTop(std::clamp(moved.top(), 0.0, std::max(0.0, image.height() - moved.height())));
    }
    frame.rect = moved;

    doc.view.didMove = true;
    doc.lifecycle.pageChanged = true;
    // The old size is read before subImage is overwritten; the text box test at the end compares
    // against it.
    const QSizeF before = live.subImage.size();
    const int c = page.currentGraphic;
    if (page.isObjectIndex(c) && page.graphic(c).isLine)
        frame.rect.setHeight(page.graphic(c).lineThickness);
    live.subImage = frame.rect;
    if (canvas.hasMultiSelect) {
        // The members follow the step of the frame's top left corner since the last drag event.
        // They are translated and not resized, even when a grip is being dragged.
        const QPointF by(frame.rect.x() - canvas.lastSelectionRectX,
                         frame.rect.y() - canvas.lastSelectionRectY);
        canvas.lastSelectionRectX = float(frame.rect.x());
        canvas.lastSelectionRectY = float(frame.rect.y());
        moveMembers(canvas, page, by);
        DrawMultiSelectOutlines(doc);
        live.multiSelectImageVisible = true;
    }
    ShowObjectSize(doc);
    if (page.isObjectIndex(c)) {
        const double grow = doc.view.zoomFactor * page.graphic(c).frame.width;
        live.frameImage = live.subImage.adjusted(-grow, -grow, grow, grow);
    }
    PositionRotationHandles(doc);
    // Text has to be laid out again only for a new size; a plain move keeps the picture it has.
    if (selectedIs(page, ObjectKind::TextBox) && live.subImage.size() != before)
        live.subImagePicture =
            operations.renderTextBox(c, TextBoxPictureSize(doc.view, page, live.subImage.size()));
}

void ReleaseSelectionFrame(PageDocument& doc)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    LiveControls& live = canvas.live;
    canvas.isMouseDown = false;
    const int c = page.currentGraphic;
    if (page.isObjectIndex(c)) {
        const TCollageGraphic& g = page.graphic(c);
        // A value of -1 means that the record holds no choice, and then a picture's kind decides:
        // free-aspect holders and lines may be distorted, other pictures not. Objects of other
        // kinds without a stored choice keep the frame's current setting.
        if (g.geometry.proportional != -1) {
            live.selectionRect.proportional = g.geometry.proportional != 0;
        } else if (g.typeID == ObjectKind::Picture) {
            const bool freeHolder = IsFreeAspectHolder(g.holderType);
            live.selectionRect.proportional = !(freeHolder || g.isLine);
        }
    }
    live.selectionRect.rect = live.subImage;
    PositionRotationHandles(doc);
    if (canvas.hasMultiSelect)
        DrawMultiSelectOutlines(doc);
}

// Ctrl alone locks the proportions, Shift alone with an arrow resizes by one pixel, and an arrow
// with any other modifiers or none moves by one pixel.
void PressKey(PageDocument& doc, int key, Qt::KeyboardModifiers modifiers)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    LiveControls& live = canvas.live;
    SelectionFrame& frame = live.selectionRect;
    if (modifiers == Qt::ControlModifier && !canvas.hasMultiSelect)
        frame.proportional = true;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return;
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                       key == Qt::Key_Down;
    // A keyboard resize stops at the frame's minimum size, as a grip resize does.
    const double min = std::max(1, frame.minSize);
    QRectF& r = frame.rect;
    if (modifiers == Qt::ShiftModifier) {
        if (arrow) {
            const TCollageGraphic& g = page.graphic(c);
            const QSizeF before = r.size();
            // Left and right change a line's length; up and down leave it alone, since its height
            // is its thickness.
            if (g.isLine) {
                if (key == Qt::Key_Right)
                    r.setWidth(r.width() + 1);
                else if (key == Qt::Key_Left)
                    r.setWidth(std::max(min, r.width() - 1));
            } else if (frame.proportional && r.height() > 0) {
                // The ratio comes from the current size, so pressing Right on a 200 x 100 frame
                // gives 201 x 100.5.
                const double ratio = r.width() / r.height();
                double w = r.width();
                double h = r.height();
                if (key == Qt::Key_Right || key == Qt::Key_Left) {
                    w = key == Qt::Key_Right ? w + 1 : w - 1;
                    h = w / ratio;
                } else {
                    h = key == Qt::Key_Down ? h + 1 : h - 1;
                    w = h * ratio;
                }
                // A step that would take either side below the minimum is dropped as a whole,
                // because limiting one side alone would break the ratio.
                if (w >= min && h >= min)
                    r.setSize(QSizeF(w, h));
            } else {
                if (key == Qt::Key_Right)
                    r.setWidth(r.width() + 1);
                else if (key == Qt::Key_Left)
                    r.setWidth(std::max(min, r.width() - 1));
                else if (key == Qt::Key_Down)
                    r.setHeight(r.height() + 1);
                else
                    r.setHeight(std::max(min, r.height() - 1));
            }
            // The picture takes the new size and keeps its top left corner, as the frame does.
            live.subImage.setSize(r.size());
            PositionRotationHandles(doc);
            if (r.size() != before)
                page.object(c).graphicChanged = true;
        }
    } else if (arrow) {
        QPointF by;
        if (key == Qt::Key_Right)
            by = QPointF(1, 0);
        else if (key == Qt::Key_Left)
            by = QPointF(-1, 0);
        else if (key == Qt::Key_Down)
            by = QPointF(0, 1);
        else
            by = QPointF(0, -1);
        r.translate(by);
        live.subImage.moveTopLeft(r.topLeft());
        if (canvas.hasMultiSelect) {
            // The members move by the same step as the frame, so their arrangement is kept.
            moveMembers(canvas, page, by);
            DrawMultiSelectOutlines(doc);
        }
    }
    ShowObjectSize(doc);
}

// Releasing a key frees a panel's proportions again, which ends the lock that Ctrl sets in
// PressKey.
void ReleaseKey(PageDocument& doc)
{
    if (selectedIs(doc.page, ObjectKind::Panel))
        doc.view.canvas.live.selectionRect.proportional = false;
}

void StoreMultiSelectGeometry(PageDocument& doc)
{
    Page& page = doc.page;
    for (int i = 1; i <= page.graphicCount; ++i) {
        if (!page.object(i).multiSelect)
            continue;
        // Outline rectangles are in page-image pixels and are turned into the object's stored
        // corners here. Call this before clearing the multiSelect flags, or nothing is written.
        SetObjectCorners(doc.view, page, i, doc.view.canvas.multiSelectRect[size_t(i)]);
        page.object(i).graphicChanged = true;
    }
}

void SetSelectionRectHitTest(PageDocument& doc, bool on)
{
    doc.view.canvas.live.selectionRect.hitTest = on;
}

}  // namespace kv::page
