/*
 * Draws the live canvas state over the page picture and turns mouse and key events into calls on
 * the core page operations, which work on the shared state in mApp. A press settles in mFramePress
 * whether the selection frame or the page handles it, and the moves and the release that follow
 * obey that choice. Most handlers end in edited(), which asks for a repaint and runs afterEdit;
 * refresh() serves changes made elsewhere and ends with afterRefresh. Resizing writes the view's
 * measurements into mApp.view and may compose the page again.
 */
#include "page/forms/PageArea.h"

#include "page/LinkLabel.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/CanvasEditing.h"
#include "page/Holders.h"
#include "page/LayerStrip.h"
#include "page/ObjectCommands.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/Restacking.h"
#include "page/Selection.h"
#include "page/forms/FramePainting.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace {

// Draws `picture` stretched over `rect` turned by `rotation` degrees about its centre.
void drawTurned(QPainter& painter, const QRectF& rect, float rotation, const auto& draw)
{
    // The origin moves to the centre before the turn, so `draw` gets a rectangle around (0, 0):
    // one of 100 by 40 arrives as (-50, -20, 100, 40). Painter settings made inside `draw` end
    // with restore().
    painter.save();
    painter.translate(rect.center());
    painter.rotate(rotation);
    draw(QRectF(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height()));
    painter.restore();
}

// Climbs the parents because the content of a QScrollArea is a child of its viewport, not of the
// area itself. Gives the nearest area, or nullptr for a null widget or one outside any scroll
// area.
QScrollArea* scrollAreaAround(QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w))
            return area;
    }
    return nullptr;
}

}  // namespace

PageArea::PageArea(AppContext& app, MenuHost* host, QWidget* parent)
    : QWidget(parent), mApp(app), mHost(host)
{
    setObjectName(QStringLiteral("PageArea"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // No layout sizes this widget, so it watches the parent's resize events through eventFilter()
    // and takes the current size at once.
    if (parent) {
        parent->installEventFilter(this);
        resize(parent->size());
    }
}

// The selection is lifted first, so that the repaint and the afterRefresh steps find its live
// controls filled.
void PageArea::refresh()
{
    // A command may have selected an object (a new picture) without showing its frame.
    LiftCurrentSelection(mApp.doc, mApp.operations);
    if (parentWidget())
        resize(parentWidget()->size());
    update();
    if (afterRefresh)
        afterRefresh();
}

// Only listens: the parent's event is passed on to the base class and still reaches the parent.
bool PageArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        resize(parentWidget()->size());
    return QWidget::eventFilter(watched, event);
}

void PageArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Kept before it is overwritten, since the test at the end composes the page only when the
    // size really changed.
    const QSizeF before = mApp.view.viewImageSize;
    mApp.view.viewImageSize = QSizeF(size());
    // Inside a scroll area the visible part is the viewport, which can be smaller than this
    // widget; otherwise the whole widget counts as visible.
    if (QScrollArea* area = scrollAreaAround(this)) {
        mApp.view.viewVisibleSize = QSizeF(area->viewport()->size());
        mApp.view.viewScroll = QPointF(area->horizontalScrollBar()->value(),
                                  area->verticalScrollBar()->value());
    } else {
        mApp.view.viewVisibleSize = QSizeF(size());
    }
    // Frames and shadows are drawn to the view's scale, so a page picture composed for
    // another size (a page that opened before the view was fitted to it) is composed again
    // rather than stretched.
    if (mApp.lifecycle.projectOpened && !mApp.doc.pageImage.isEmpty()
        && mApp.view.viewImageSize != before)
        ComposePage(mApp.doc);
}

// update() merely queues the repaint, so the picture drawn later already includes what the
// afterEdit steps changed.
void PageArea::edited()
{
    update();
    if (afterEdit)
        afterEdit();
}

// Paints from the bottom up, so the order of the steps is the stacking order: page picture, frame
// colour, lifted object, overlay of the objects above it, multi-selection outlines, and last the
// selection frame with its handles, label and crop.
void PageArea::paintEvent(QPaintEvent*)
{
    const Page& page = mApp.page;
    const CanvasState& canvas = mApp.view.canvas;
    const LiveControls& live = canvas.live;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF whole(QPointF(0, 0), QSizeF(size()));

    if (pagePicture) {
        const Bitmap picture = pagePicture();
        if (!picture.isEmpty())
            painter.drawImage(whole, picture.toImage());
    }
    if (live.frameImageVisible) {
        drawTurned(painter, live.frameImage, live.frameImageRotation, [&](const QRectF& r) {
            painter.fillRect(r, QColor::fromRgba(live.frameImageColor));
        });
    }
    if (live.subImageVisible && !live.subImagePicture.isEmpty()) {
        drawTurned(painter, live.subImage, live.subImageRotation, [&](const QRectF& r) {
            painter.setOpacity(live.subImageOpacity);
            painter.drawImage(r, live.subImagePicture.toImage());
            painter.setOpacity(1.0);
        });
    }
    // The hook, when set, replaces the document's overlay altogether, even if it returns an empty
    // picture. With no current object the overlay is not drawn.
    const Bitmap overlay = overlayPicture ? overlayPicture() : mApp.doc.overlayImage;
    if (page.currentGraphic > 0 && !overlay.isEmpty())
        painter.drawImage(whole, overlay.toImage());
    // Drawn at its own size from the top left corner, unlike the page picture and the overlay,
    // which are stretched over the whole widget.
    if (live.multiSelectImageVisible && !live.multiSelectImage.isEmpty())
        painter.drawImage(QPointF(0, 0), live.multiSelectImage.toImage());

    const SelectionFrame& frame = live.selectionRect;
    if (!frame.visible)
        return;
    // Everything in this block turns with the frame. `r` is centred on the origin, so places
    // measured from the frame's corner are added to r.topLeft().
    drawTurned(painter, frame.rect, frame.rotation, [&](const QRectF& r) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(30, 30, 30), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        DrawFrameGrips(painter, r, frame.gripSize);
        // The four rotation handles: a ring with an arrow head each.
        const RotationHandlePlaces& h = live.rotationHandles;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 120, 215), 3));
        for (const QPointF& place : {h.upperRight, h.lowerLeft, h.lowerRight, h.upperLeft}) {
            // The ring is inset by 6 on each side of its handle, hence the 12 taken off the width
            // and height.
            const QRectF ring(r.topLeft() + place + QPointF(6, 6),
                              QSizeF(kRotationHandleSide - 12, kRotationHandleSide - 12));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // The arc runs from 30 to 330 degrees and leaves a gap of 60 degrees on the right,
            // where the short stroke below is drawn.
            painter.drawArc(ring, 30 * 16, 300 * 16);
            painter.drawLine(ring.center() + QPointF(ring.width() / 2, -4),
                             ring.center() + QPointF(ring.width() / 2 + 4, 0));
        }
        if (!live.linkTypeText.isEmpty()) {
            // The label is the text width plus 12, by 18 high: a text 60 wide gets a box of 72 by
            // 18.
            const QSizeF size(painter.fontMetrics().horizontalAdvance(live.linkTypeText) + 12, 18);
            // The place is worked out from the unturned frame and this widget's width, then used
            // as an offset from the frame's corner, so the label turns with the frame.
            const QPointF at = kv::page::PositionLinkTypePanel(frame.rect, size, width(),
                                                               kRotationHandleSide, kRotationHandleSide);
            const QRectF label(r.topLeft() + at, size);
            painter.fillRect(label, QColor(255, 255, 224));
            painter.setPen(QColor(0, 0, 0));
            painter.drawText(label, Qt::AlignCenter, live.linkTypeText);
        }
        if (live.cropRectVisible) {
            // cropRect is measured from the frame's top left corner. In a frame of 200 by 100 that
            // corner is (-100, -50), so a crop at (10, 20) is drawn at (-90, -30).
            const QRectF crop = live.cropRect.translated(r.topLeft());
            if (!live.cropGuide.isEmpty())
                painter.drawImage(crop, live.cropGuide.toImage());
            // The dashed edge comes after the guide picture, which would otherwise cover it. The
            // brush is still empty, so the inside is not filled.
            painter.setPen(QPen(QColor(255, 255, 255), 2, Qt::DashLine));
            painter.drawRect(crop);
        }
    });
}

void PasteClosingMenus(AppContext& app, MenuHost* host)
{
    // No picture means nothing is pasted and the menus stay as they are.
    const std::optional<kv::pixels::Bitmap> pasted = CheckPasteClipboard(app.doc, app.prompter, app.desktop);
    if (!pasted)
        return;
    if (host)
        host->hideMenuPanels();
    // PastePicture stands before the host test so that it also runs without a host. A result of 0
    // or less leaves the remaining panels open.
    if (PastePicture(app.doc, app.prompter, app.operations, *pasted) > 0 && host)
        host->hideAllPanels();
}

void DuplicateClosingMenus(AppContext& app, MenuHost* host)
{
    // Restacking needs a new copy, so it is skipped when the result is 0 or less; the menus are
    // closed in either case.
    if (MakeDuplicateOfSelection(app.doc, app.prompter, app.operations) > 0) {
        if (host)
            host->hideMenuPanels();
        ReorderLayer(app.doc, app.prompter, app.operations, Restack::FrontOfPrevObject);
    }
    if (host)
        host->hideMenuPanels();
}

void PageArea::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPointF at = event->position();
    const SelectionFrame& frame = mApp.view.canvas.live.selectionRect;
    // The frame takes the press only if it is visible, accepts hits and FrameGripAt finds a part
    // of it under the pointer; a negative index is a miss.
    mFramePress = frame.visible && frame.hitTest && FrameGripAt(frame, at) >= 0;
    if (mFramePress) {
        PressSelectionFrame(mApp, event->button(), event->modifiers(), at);
    } else {
        // A colour pick reads the composed page as this area shows it.
        CanvasState& canvas = mApp.view.canvas;
        // Must come before BeginPressOnPage, so that the picture is in the document when the press
        // is handled.
        if (canvas.pressMode == PressMode::PickColor && pagePicture)
            mApp.doc.pageImage = pagePicture();
        // True means that the press goes on to select: the panels close first, then SelectAtPress
        // looks for an object at the point. On false no selection is tried here.
        if (BeginPressOnPage(mApp, event->button(), event->modifiers(), at)) {
            if (mHost)
                mHost->hideAllPanels();
            SelectAtPress(mApp.doc, mApp.prompter, mApp.operations, event->modifiers(), at);
        }
    }
    edited();
}

void PageArea::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking also delivers moves with no button down; those are dropped here.
    const CanvasState& canvas = mApp.view.canvas;
    if (!canvas.isMouseDown)
        return;
    if (mFramePress)
        DragSelectionFrame(mApp.doc, mApp.operations, event->modifiers(), event->position());
    else
        DragOnPage(mApp.doc, event->modifiers(), event->position());
    // Only a repaint: the afterEdit steps wait for the release instead of running at every move.
    update();
}

void PageArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (mFramePress)
        ReleaseSelectionFrame(mApp.doc);
    else
        releaseOnPage(event->position());
    // Cleared only after the release has gone to the right handler, and before the afterEdit steps
    // run.
    mFramePress = false;
    edited();
}

void PageArea::releaseOnPage(QPointF at)
{
    // The guide drag is ended first because its outcome decides the rest: a drag that was too
    // short skips even the closing step at the end.
    const GuideDragEnd guide = EndGuideDrag(mApp.doc, at);
    if (guide == GuideDragEnd::TooShort)
        return;
    // A user guide dragged out becomes its holder, the menus closed once it may be added.
    if (guide == GuideDragEnd::Drawn && mHost) {
        const HolderType kind = mApp.view.canvas.guideRectKind;
        // The check comes before any menu is closed. If it gives no shape, no holder is added, yet
        // the release is still finished below.
        if (const std::optional<HolderShape> shape = CheckMediaHolder(mApp, kind)) {
            mHost->hideMenuPanels();
            if (AddMediaHolder(mApp.doc, mApp.prompter, mApp.operations, kind, *shape))
                mHost->hideMenuPanels();
        }
    }
    FinishReleaseOnPage(mApp, at);
}

void PageArea::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A frame drag goes on outside the page (the frame may leave it); a page press ends.
    if (!mFramePress) {
        LeavePage(mApp.doc);
        update();
    }
}

void PageArea::keyPressEvent(QKeyEvent* event)
{
    // The usual keys of an editor for the object commands of the page.
    const int key = event->key();
    // An exact comparison, so Ctrl+Shift+C is not taken as a copy and goes to PressKey with the
    // other keys.
    const bool control = event->modifiers() == Qt::ControlModifier;
    if (control && key == Qt::Key_C) {
        CopySelectionToClipboard(mApp.doc, mApp.operations, mApp.desktop);
    } else if (control && key == Qt::Key_V) {
        PasteClosingMenus(mApp, mHost);
    } else if (control && key == Qt::Key_D) {
        DuplicateClosingMenus(mApp, mHost);
    } else if (event->modifiers() == Qt::NoModifier &&
               (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        DeleteSelectedObject(mApp.doc, mApp.prompter);
    } else {
        PressKey(mApp.doc, key, event->modifiers());
        // Arrow keys are used up here and count as an edit. Any other key is also offered to the
        // base class, which lets it travel on to the parent, and runs no afterEdit step.
        if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up &&
            key != Qt::Key_Down) {
            QWidget::keyPressEvent(event);
            return;
        }
    }
    edited();
}

void PageArea::keyReleaseEvent(QKeyEvent* event)
{
    ReleaseKey(mApp.doc);
    QWidget::keyReleaseEvent(event);
}

// Wraps each hook in a new function that holds a copy of the old one and calls it first: after
// adding A and then B, an edit runs A, B. Assigning a hook directly later discards the chain built
// here.
void PageArea::followEdits(std::function<void()> step)
{
    for (std::function<void()>* hook : {&afterEdit, &afterRefresh}) {
        *hook = [step, before = *hook] {
            if (before)
                before();
            step();
        };
    }
}
