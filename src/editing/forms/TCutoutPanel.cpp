/*
 * Lets the user shape a cut-out over a preview of the current picture and applies it to the
 * object. The working state sits in one session: the buttons, the sliders and the preview's mouse
 * handlers change it, and sync() then shows it in the controls and repaints. The preview holds a
 * reference to the panel's session, so a dragged selection is at once the one that the mask
 * operations and Apply receive. The constructor depends on its order: session first, then the
 * layout from the bottom row upwards, the preview in the room left, and last the connections and a
 * first sync().
 */
#include "editing/forms/TCutoutPanel.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "page/CanvasEditing.h"
#include "page/CanvasState.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/forms/FramePainting.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace {

// The picture preview (CutoutImage) with the mask preview (MaskImage, half opaque) and the
// selection (CutoutSelection) drawn over it; the selection is moved and sized with the
// mouse like the page's selection frame, and kept inside the preview.
class CutoutPreview : public QWidget
{
public:
    CutoutPreview(CutoutSession& session, QWidget* parent) : QWidget(parent), mSession(session)
    {
        setObjectName(QStringLiteral("CutoutImage"));
        setMouseTracking(false);
    }
    std::function<void()> changed;

protected:
    // Paints from back to front: picture, mask, selection frame. The mask rectangle and the
    // selection are in widget pixels, while the picture is stretched over the whole widget.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (!mSession.working.isEmpty())
            painter.drawImage(QRectF(rect()), mSession.working.toImage());
        if (mSession.maskVisible && !mSession.maskPicture.isEmpty()) {
            painter.setOpacity(0.5);
            painter.drawImage(mSession.maskRect, mSession.maskPicture.toImage());
            painter.setOpacity(1.0);
        }
        if (!mSession.selectionVisible)
            return;
        const QRectF r = mSession.selection;
        painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        // The grip size 12 must equal the gripSize used for the hit test in mousePressEvent(), or
        // the drawn grips and the places that react would not match.
        DrawFrameGrips(painter, r, 12);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!mSession.selectionVisible)
            return;
        SelectionFrame frame;
        frame.rect = mSession.selection;
        frame.gripSize = 12;
        // The start point and rectangle are kept for the whole drag; a negative grip means that
        // nothing was hit and makes mouseMoveEvent() do nothing.
        mGrip = FrameGripAt(frame, event->position());
        mStart = event->position();
        mStartRect = mSession.selection;
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (mGrip < 0)
            return;
        // Computed from the rectangle at the press and the total distance, not from the last move,
        // so the frame follows the pointer again after it has been held back at an edge.
        QRectF moved = DragFrame(mStartRect, 0.0f, mGrip, event->position() - mStart, false, 8);
        const QRectF bounds(QPointF(0, 0), QSizeF(size()));
        // Grip 0 moves the whole frame and keeps its size: in a preview 300 wide, a frame 100 wide
        // dragged to left 250 stops at 200. std::max keeps the upper limit from falling below 0,
        // which std::clamp does not allow. Other grips cut the frame at the edge instead, so a
        // right side at 340 ends at 300.
        if (mGrip == 0) {
            moved.moveLeft(std::clamp(moved.left(), 0.0, std::max(0.0, bounds.width() - moved.width())));
            moved.moveTop(std::clamp(moved.top(), 0.0, std::max(0.0, bounds.height() - moved.height())));
        } else {
            moved = moved.intersected(bounds);
        }
        // A frame with no area left inside the preview is dropped, and the last usable selection
        // stays.
        if (moved.isEmpty())
            return;
        mSession.selection = moved;
        CutoutSelectionMoved(mSession);
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        mGrip = -1;
        if (changed)
            changed();
    }

private:
    CutoutSession& mSession;
    int mGrip = -1;
    QPointF mStart;
    QRectF mStartRect;
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int w, int h)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->resize(w, h);
    // Buttons in a dialog are auto-default otherwise, and Enter could then press one of them.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TCutoutPanel::TCutoutPanel(AppContext& app, int side, QWidget* parent)
    : QDialog(parent), mApp(app)
{
    setObjectName(QStringLiteral("CutoutPanel"));
    setWindowTitle(QStringLiteral("Cutout"));
    const int s = std::max(360, side);
    setFixedSize(s, s);

    // Must come before the layout, which reads radiusMax and the working picture from the session.
    session = StartCutoutSession(app.doc, app.page.currentGraphic);

    // The bottom row, the shape buttons above it and the slider strips above those.
    btnCutoutApply = makeButton(this, "btnCutoutApply", QStringLiteral("Apply"), 80, 26);
    btnCutoutCancel = makeButton(this, "btnCutoutCancel", QStringLiteral("Cancel"), 80, 26);
    btnCutoutHelp = makeButton(this, "btnCutoutHelp", QStringLiteral("Help"), 60, 26);
    // A side of 600 gives rowTop 568 and shapesTop 520; the shape buttons are 276 wide with their
    // gaps, so they run from x 24 to the middle at 300.
    const int rowTop = s - 6 - 26;
    btnCutoutApply->move(s / 2 - 80, rowTop);
    btnCutoutCancel->move(s / 2, rowTop);
    btnCutoutHelp->move(s / 2 - 80 - 32 - 60, rowTop);

    auto* shapes = new QWidget(this);
    shapes->setObjectName(QStringLiteral("CutoutToolPanel"));
    btnCutoutOval = makeButton(shapes, "btnCutoutOval", QStringLiteral("Oval"), 60, 40);
    btnCutoutRectangular = makeButton(shapes, "btnCutoutRectangular", QStringLiteral("Rect"), 60, 40);
    btnCutoutUseMask = makeButton(shapes, "btnCutoutUseMask", QStringLiteral("Mask File"), 70, 40);
    btnClipboardMask = makeButton(shapes, "btnClipboardMask", QStringLiteral("Clipboard"), 70, 40);
    int x = 0;
    for (QPushButton* b : {btnCutoutOval, btnCutoutRectangular, btnCutoutUseMask, btnClipboardMask}) {
        b->move(x, 0);
        x += b->width() + 4;
    }
    shapes->resize(x, 40);
    const int shapesTop = rowTop - 8 - 40;
    shapes->move(s / 2 - x, shapesTop);

    // bar and label are references to the panel's members, which the helper fills; it returns the
    // holder so that a strip can be moved and hidden as one.
    auto strip = [this](const char* name, QScrollBar*& bar, const char* barName, QLabel*& label,
                        const char* labelName) {
        auto* w = new QWidget(this);
        w->setObjectName(QLatin1String(name));
        w->resize(170, 40);
        bar = new QScrollBar(Qt::Horizontal, w);
        bar->setObjectName(QLatin1String(barName));
        bar->setGeometry(0, 20, 170, 18);
        bar->setSingleStep(1);
        label = new QLabel(w);
        label->setObjectName(QLatin1String(labelName));
        label->setGeometry(0, 0, 170, 18);
        return w;
    };
    CutoutRadiusCtrl = strip("CutoutRadiusCtrl", CutoutRadiusSB, "CutoutRadiusSB", RadiusLabel, "RadiusLabel");
    CutoutSoftnessCtrl = strip("CutoutSoftnessCtrl", CutoutSoftnessSB, "CutoutSoftnessSB", SoftnessLabel,
                               "SoftnessLabel");
    const int stripLeft = shapes->x() + shapes->width() + 16;
    CutoutRadiusCtrl->move(stripLeft, shapesTop - 24);
    CutoutSoftnessCtrl->move(stripLeft, shapesTop + 24);
    // Two strips stacked beside the shapes need the room of both.
    if (CutoutSoftnessCtrl->y() + 40 > rowTop)
        CutoutSoftnessCtrl->move(stripLeft, rowTop - 42);
    CutoutSoftnessSB->setRange(0, 100);
    CutoutRadiusSB->setRange(0, std::max(0, session.radiusMax));
    btnApplySoftness = makeButton(this, "btnApplySoftness", QStringLiteral("Set Properties"), 100, 26);
    // Placed 16 pixels right of the strip, but held inside the panel: at a side of 600 the strip
    // ends at 486, so 502 is cut to 600 - 104 = 496.
    btnApplySoftness->move(std::min(s - 104, stripLeft + 170 + 16), CutoutSoftnessCtrl->y() + 12);

    MaskOrientationPanel = new QWidget(this);
    MaskOrientationPanel->setObjectName(QStringLiteral("MaskOrientationPanel"));
    auto* orientLabel = new QLabel(QStringLiteral("Orient Mask:"), MaskOrientationPanel);
    orientLabel->setGeometry(0, 0, 80, 24);
    x = 82;
    auto orient = [&](const char* name, const QString& caption) {
        QPushButton* b = makeButton(MaskOrientationPanel, name, caption, 34, 24);
        b->move(x, 0);
        x += 36;
        return b;
    };
    QPushButton* flipH = orient("btnCutoutMaskFlipHorizontal", QStringLiteral("\u2194"));
    QPushButton* flipV = orient("btnCutoutMaskFlipVertical", QStringLiteral("\u2195"));
    QPushButton* ccw = orient("btnCutoutMaskRotateCCW", QStringLiteral("\u21BA"));
    QPushButton* cw = orient("btnCutoutMaskRotateCW", QStringLiteral("\u21BB"));
    InvertMaskCB = new QCheckBox(QStringLiteral("Invert"), MaskOrientationPanel);
    InvertMaskCB->setObjectName(QStringLiteral("InvertMaskCB"));
    InvertMaskCB->setGeometry(x + 4, 0, 70, 24);
    MaskOrientationPanel->resize(x + 80, 24);
    MaskOrientationPanel->move(shapes->x(), shapesTop - 4 - 24);

    // The preview fills the room above the strips at the picture's aspect.
    const int area = std::max(40, CutoutRadiusCtrl->y() - 8);
    session.preview = CutoutPreviewSize(session.working, area);
    // Too wide a preview is asked for again with a smaller area: at a side of 600, area 488 and a
    // first width of 976, the second call gets 488 * 592 / 976 = 296.
    if (session.preview.width() > s - 8)
        session.preview = CutoutPreviewSize(session.working, area * (s - 8) / session.preview.width());
    auto* outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("ImageOutlineRect"));
    outline->setStyleSheet(QStringLiteral("background: #202020;"));
    auto* preview = new CutoutPreview(session, this);
    CutoutImage = preview;
    const QSize shown = session.preview.toSize();
    preview->setGeometry(s / 2 - shown.width() / 2, area / 2 + 4 - shown.height() / 2, shown.width(),
                         shown.height());
    // The widget has whole pixels, so the session takes back the rounded size, as the selection is
    // kept in the widget's coordinates.
    session.preview = QSizeF(preview->size());
    outline->setGeometry(preview->geometry().adjusted(-2, -2, 2, 2));
    preview->changed = [this] { sync(); };

    // Makes a slot that runs the action on the session and then sync(), so that a connection made
    // with it cannot forget the refresh. The action is captured by copy because the slot outlives
    // this call.
    const auto run = [this](auto&& action) {
        return [this, action] {
            action();
            sync();
        };
    };
    connect(btnCutoutOval, &QPushButton::clicked, this, run([this] { StartOvalCutout(mApp.doc, session); }));
    connect(btnCutoutRectangular, &QPushButton::clicked, this,
            run([this] { StartRectangleCutout(mApp.doc, session); }));
    connect(btnCutoutUseMask, &QPushButton::clicked, this,
            run([this] { TakeMaskFile(mApp.prompter, mApp.paths, session); }));
    connect(btnClipboardMask, &QPushButton::clicked, this,
            run([this] { TakeClipboardMask(mApp.desktop, mApp.prompter, session); }));
    connect(flipH, &QPushButton::clicked, this, run([this] { OrientMask(session, true, false, 0); }));
    connect(flipV, &QPushButton::clicked, this, run([this] { OrientMask(session, false, true, 0); }));
    connect(ccw, &QPushButton::clicked, this, run([this] { OrientMask(session, false, false, -1); }));
    connect(cw, &QPushButton::clicked, this, run([this] { OrientMask(session, false, false, 1); }));
    // clicked, unlike toggled, is not emitted by the setChecked() in sync(), so the mask is
    // inverted for user clicks only.
    connect(InvertMaskCB, &QCheckBox::clicked, this, run([this] { InvertCutoutMask(session); }));
    connect(CutoutRadiusSB, &QScrollBar::valueChanged, this, [this](int v) {
        CutoutRadiusChanged(session, v);
        RadiusLabel->setText(session.radiusLabel);
    });
    connect(CutoutSoftnessSB, &QScrollBar::valueChanged, this, [this](int v) {
        CutoutSoftnessChanged(session, v);
        SoftnessLabel->setText(session.softnessLabel);
    });
    // Releasing a slider rebuilds the mask with its value.
    connect(CutoutRadiusSB, &QScrollBar::sliderReleased, this,
            run([this] { StartRectangleCutout(mApp.doc, session); }));
    // Steps made with the bar's arrows change the value without this signal; "Set Properties"
    // below rebuilds the mask for those.
    connect(CutoutSoftnessSB, &QScrollBar::sliderReleased, this,
            run([this] { RebuildCutoutMask(mApp.doc, session); }));
    connect(btnApplySoftness, &QPushButton::clicked, this,
            run([this] { RebuildCutoutMask(mApp.doc, session); }));
    // A false result keeps the dialog open with its session, so the user can go on.
    connect(btnCutoutApply, &QPushButton::clicked, this, [this] {
        if (ApplyCutoutToObject(mApp.doc, mApp.prompter, mApp.operations, session))
            accept();
    });
    connect(btnCutoutCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCutoutHelp, &QPushButton::clicked, this, [this] {
        mApp.windows.showPopupHelp(QStringLiteral("Cutouts"));
    });
    sync();
}

// Copies from the session to the controls, one way. The blockers are needed because setValue()
// would otherwise emit valueChanged and run the slider handlers, which write to the session in the
// middle of the refresh.
void TCutoutPanel::sync()
{
    const QSignalBlocker radius(CutoutRadiusSB);
    const QSignalBlocker softness(CutoutSoftnessSB);
    const QSignalBlocker invert(InvertMaskCB);
    CutoutRadiusSB->setValue(session.radiusValue);
    CutoutSoftnessSB->setValue(session.softnessValue);
    RadiusLabel->setText(session.radiusLabel);
    SoftnessLabel->setText(session.softnessLabel);
    InvertMaskCB->setChecked(session.invertMask);
    // Mode 1 shows both sliders, mode 2 only softness and any other mode neither; "Set Properties"
    // comes and goes with the softness slider.
    CutoutRadiusCtrl->setVisible(session.mode == 1);
    CutoutSoftnessCtrl->setVisible(session.mode == 1 || session.mode == 2);
    btnApplySoftness->setVisible(session.mode == 1 || session.mode == 2);
    MaskOrientationPanel->setVisible(session.orientationPanelVisible);
    CutoutImage->update();
}
