/*
 * Draws the two crop frames over the page area and turns mouse input and button clicks into calls
 * on the crop core. The frames themselves live in the canvas state of the AppContext; the widget
 * keeps only which frame is being dragged and whether the picture frame was up at the last sync.
 * Each button command and drag step changes that state first and then calls sync(), which places
 * the buttons, switches mouse input and asks for a repaint from the same state.
 */
#include "editing/forms/CropFrameOverlay.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/forms/FramePainting.h"
#include "editing/CropTool.h"
#include "editing/PageCrop.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPainter>
#include <QPushButton>

#include <cmath>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

CropFrameOverlay::CropFrameOverlay(AppContext& app, MenuHost* host, QWidget* pageArea)
    : QWidget(pageArea), mApp(app), mHost(host)
{
    setObjectName(QStringLiteral("CropFrameOverlay"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Presses pass through to the page area until sync() finds a frame up.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(pageArea->size());
    // The overlay is a child, not part of a layout, so it watches its parent's resize events to
    // keep covering it.
    pageArea->installEventFilter(this);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        return b;
    };
    btnCropOK = button("btnCropOK", QStringLiteral("Crop"));
    btnCopyCropSelection = button("btnCopyCropSelection", QStringLiteral("Copy"));
    btnCropCancel = button("btnCropCancel", QStringLiteral("X"));
    btnDoBGCrop = button("btnDoBGCrop", QStringLiteral("Do Crop"));
    btnBGCropCancel = button("btnBGCropCancel", QStringLiteral("Cancel"));
    connect(btnCropOK, &QPushButton::clicked, this, [this] {
        CropToFrame(mApp);
        commandDone();
    });
    connect(btnCopyCropSelection, &QPushButton::clicked, this, [this] {
        // An empty result means there is nothing to copy: the panels stay open and no copy is
        // made, but commandDone() still runs.
        if (const std::optional<kv::pixels::Bitmap> stored = CheckCopyCroppedPart(mApp.doc, mApp.prompter)) {
            if (mHost)
                mHost->hideAllPanels();
            CopyCroppedPartOf(mApp, *stored);
        }
        commandDone();
    });
    connect(btnCropCancel, &QPushButton::clicked, this, [this] {
        if (mHost)
            mHost->hideAllPanels();
        CancelCrop(mApp.doc);
        commandDone();
    });
    connect(btnDoBGCrop, &QPushButton::clicked, this, [this] {
        CropPageToFrame(mApp);
        commandDone();
    });
    connect(btnBGCropCancel, &QPushButton::clicked, this, [this] {
        if (mHost)
            mHost->hideAllPanels();
        CancelPageCrop(mApp.doc);
        commandDone();
    });
}

// The overlay is brought in line with the state before the callback, so that it already matches
// when the page view is redrawn.
void CropFrameOverlay::commandDone()
{
    sync();
    if (afterCommand)
        afterCommand();
}

// The picture crop rectangle is stored relative to this corner. With the selection frame at (100,
// 50), a crop rectangle at (10, 20) is drawn at (110, 70), and a mouse point at (115, 80) is
// handed to the core as (15, 30).
QPointF CropFrameOverlay::pictureOrigin() const
{
    return mApp.view.canvas.live.selectionRect.rect.topLeft();
}

void CropFrameOverlay::sync()
{
    if (parentWidget() && size() != parentWidget()->size())
        resize(parentWidget()->size());
    CanvasState& canvas = mApp.view.canvas;
    // The picture frame counts as shown only along with its selection frame, since its position is
    // measured from it.
    const bool picture = canvas.live.cropRectVisible && canvas.live.selectionRect.visible;
    const bool page = canvas.crop.bgCropRectVisible;
    // A frame put up without a preset (the right mouse button) gets its buttons beside it.
    if (picture && !mPictureShown &&
        std::abs(canvas.crop.cropButtonsLeft - (canvas.live.cropRect.width() + 20)) > 0.5)
        PlaceCropButtons(mApp.doc);
    // Remembering this limits the check above to the sync in which the frame appears; later syncs
    // leave cropButtonsLeft alone. For a frame 200 wide, buttons already at 220, give or take 0.5,
    // are not placed again.
    mPictureShown = picture;
    setAttribute(Qt::WA_TransparentForMouseEvents, !(picture || page));
    if (picture || page)
        raise();

    const QRectF crop = canvas.live.cropRect.translated(pictureOrigin());
    QPushButton* pictureButtons[3] = {btnCropOK, btnCopyCropSelection, btnCropCancel};
    for (int k = 0; k < 3; ++k) {
        QPushButton* b = pictureButtons[k];
        b->setVisible(picture);
        // cropButtonsLeft counts from the crop frame's left edge, so the buttons move with the
        // frame: a frame at 110 with an offset of 220 puts them at 330.
        b->setGeometry(int(crop.left() + canvas.crop.cropButtonsLeft),
                       int(crop.top() + kCropButtonTops[k]), int(kCropButtonWidth),
                       int(kCropButtonHeight));
    }
    // Unlike the picture frame, this rectangle is already in page view coordinates and is not
    // translated.
    const QRectF frame = canvas.crop.bgCropRect;
    btnDoBGCrop->setVisible(page);
    btnBGCropCancel->setVisible(page);
    // The page frame's buttons sit inside its lower right corner.
    const int right = int(frame.right()) - 8;
    const int bottom = int(frame.bottom()) - 8;
    // With the frame's right edge at 500, "Cancel" ends at 492, 8 pixels inside.
    btnBGCropCancel->setGeometry(right - int(kPageCropButtonWidth), bottom - int(kPageCropButtonHeight),
                                 int(kPageCropButtonWidth), int(kPageCropButtonHeight));
    // Two button widths and 6 pixels back from the same edge, which leaves a gap of 6 pixels
    // between "Do Crop" and "Cancel".
    btnDoBGCrop->setGeometry(right - 2 * int(kPageCropButtonWidth) - 6,
                             bottom - int(kPageCropButtonHeight), int(kPageCropButtonWidth),
                             int(kPageCropButtonHeight));
    // A frame can move without any widget geometry changing, so the repaint is asked for
    // explicitly.
    update();
}

bool CropFrameOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        resize(parentWidget()->size());
    // The base class does not consume the event, so the page area still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void CropFrameOverlay::paintEvent(QPaintEvent*)
{
    const CanvasState& canvas = mApp.view.canvas;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The same condition as in sync(), so the frame and its buttons appear together. The page
    // frame below is tested on its own, and both can be painted in one pass.
    if (canvas.live.cropRectVisible && canvas.live.selectionRect.visible) {
        const QRectF crop = canvas.live.cropRect.translated(pictureOrigin());
        // The page area draws the frame's guide and outline; the grips are drawn here.
        painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(crop);
        if (canvas.crop.cropOvalMode) {
            painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
            painter.drawEllipse(crop);
        }
        DrawFrameGrips(painter, crop, 12);
    }
    if (canvas.crop.bgCropRectVisible) {
        const QRectF frame = canvas.crop.bgCropRect;
        // The page outside the frame is dimmed.
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        QPainterPath inside;
        inside.addRect(frame);
        // Subtracting the frame from the whole overlay leaves the picture inside it undimmed;
        // alpha 90 of 255 darkens the rest by about a third.
        painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 90));
        painter.setPen(QPen(QColor(255, 255, 255), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
        DrawFrameGrips(painter, frame, 8);
    }
}

// The picture frame is offered the press first, in its own coordinates; the page frame gets it
// only if the picture frame is hidden or refuses it. A press that neither takes leaves mDragging
// at 0, and the moves that follow do nothing.
void CropFrameOverlay::mousePressEvent(QMouseEvent* event)
{
    const CanvasState& canvas = mApp.view.canvas;
    const QPointF at = event->position();
    mDragging = 0;
    if (canvas.live.cropRectVisible &&
        PressCropFrame(mApp.doc, CropFrameKind::Picture, at - pictureOrigin()))
        mDragging = 1;
    else if (canvas.crop.bgCropRectVisible && PressCropFrame(mApp.doc, CropFrameKind::Page, at))
        mDragging = 2;
}

void CropFrameOverlay::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (mDragging == 1)
        DragCropFrame(mApp.doc, CropFrameKind::Picture, at - pictureOrigin());
    else if (mDragging == 2)
        DragCropFrame(mApp.doc, CropFrameKind::Page, at);
    else
        return;
    // The buttons follow the frame during the drag. The page area is repainted as well, because it
    // draws part of the picture frame itself.
    sync();
    if (parentWidget())
        parentWidget()->update();
}

void CropFrameOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (mDragging == 1)
        ReleaseCropFrame(mApp.doc, CropFrameKind::Picture, at - pictureOrigin());
    else if (mDragging == 2)
        ReleaseCropFrame(mApp.doc, CropFrameKind::Page, at);
    // Cleared only after the core has received the release point for the dragged frame. The sync
    // and repaint below run even when nothing was dragged.
    mDragging = 0;
    sync();
    if (parentWidget())
        parentWidget()->update();
}
