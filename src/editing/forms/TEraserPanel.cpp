/*
 * Runs the eraser tool from a small floating panel, leaving the erasing itself to the core
 * functions it calls. btnBrushEnableClick starts mSession and shows the panel; from then on
 * eventFilter turns the page view's mouse events into press, drag and release calls on that
 * session. btnApplyEraserClick hands the session over and then resets it. Whether the tool is on
 * is read from the canvas's brushOn flag, which both eventFilter and the Apply handler check
 * before they act.
 */
#include "editing/forms/TEraserPanel.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "editing/forms/PaintedOverlay.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace {

// The brush outline: white, dotted black over it, so that it shows on any picture.
void paintBrushOutline(QPainter& painter, const QRectF& area)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    // Pulled in by one pixel on each side so that the pen's width stays inside the area and is not
    // clipped.
    painter.drawEllipse(area.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    painter.drawEllipse(area.adjusted(1, 1, -1, -1));
}

}  // namespace

TEraserPanel::TEraserPanel(AppContext& app, QWidget* pageView, QWidget* parent)
    : QFrame(parent), mApp(app), mPageView(pageView)
{
    setObjectName(QStringLiteral("EraserSizePanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x64, 0x95, 0xED));  // cornflower blue
    setPalette(pal);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(new QLabel(QStringLiteral("Size:"), this));
    BrushSizeSB = new QSlider(Qt::Horizontal, this);
    BrushSizeSB->setObjectName(QStringLiteral("BrushSizeSB"));
    BrushSizeSB->setRange(1, 10);
    // Set before valueChanged is connected, so BrushSizeSBChange does not run here and the text
    // box needs its own starting 5.
    BrushSizeSB->setValue(5);
    BrushSizeSB->setMinimumWidth(120);
    // The slider, like the two buttons, takes no keyboard focus when clicked, so a page view that
    // has the focus keeps it and its keys still pass through eventFilter.
    BrushSizeSB->setFocusPolicy(Qt::NoFocus);
    row->addWidget(BrushSizeSB);
    BrushSizeTB = new QLineEdit(QStringLiteral("5"), this);
    BrushSizeTB->setObjectName(QStringLiteral("BrushSizeTB"));
    BrushSizeTB->setReadOnly(true);
    BrushSizeTB->setFixedWidth(32);
    row->addWidget(BrushSizeTB);
    btnUndoEraser = new QPushButton(QStringLiteral("UnDo"), this);
    btnUndoEraser->setObjectName(QStringLiteral("btnUndoEraser"));
    btnUndoEraser->setFocusPolicy(Qt::NoFocus);
    row->addWidget(btnUndoEraser);
    btnApplyEraser = new QPushButton(QStringLiteral("Apply"), this);
    btnApplyEraser->setObjectName(QStringLiteral("btnApplyEraser"));
    btnApplyEraser->setFocusPolicy(Qt::NoFocus);
    row->addWidget(btnApplyEraser);
    adjustSize();
    hide();

    connect(BrushSizeSB, &QSlider::valueChanged, this, [this] { BrushSizeSBChange(); });
    connect(btnUndoEraser, &QPushButton::clicked, this, [this] { btnUndoEraserClick(); });
    connect(btnApplyEraser, &QPushButton::clicked, this, [this] { btnApplyEraserClick(); });

    BrushCircle = new PaintedOverlay(pageView, QStringLiteral("BrushCircle"), paintBrushOutline);
    pageView->installEventFilter(this);
}

bool TEraserPanel::toolOn() const
{
    return mApp.view.canvas.brushOn;
}

bool TEraserPanel::btnBrushEnableClick(QPoint at)
{
    // Strokes not applied are dropped by a new start.
    if (!StartEraserTool(mApp.doc, mApp.operations, mApp.paths, mSession, BrushSizeSB->value())) {
        // A picture is selected, so the brush picture is what failed.
        const Page& page = mApp.page;
        // The index is checked before graphic() is called with it; a failed start with anything
        // else selected gives no alert here.
        if (page.isObjectIndex(page.currentGraphic) &&
            page.graphic(page.currentGraphic).typeID == ObjectKind::Picture)
            ShowAlert(mApp, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
        return false;
    }
    move(at);
    raise();
    show();
    if (onToolChanged)
        onToolChanged(true);
    changed();
    return true;
}

void TEraserPanel::BrushSizeSBChange()
{
    const int size = BrushSizeSB->value();
    BrushSizeTB->setText(QString::number(size));
    // With the tool off only the number changes; the next start reads the slider itself.
    if (!toolOn())
        return;
    // An empty bitmap means no brush was loaded, and the session then keeps the one it has.
    const Bitmap brush = LoadEraserBrush(mApp.paths, size);
    if (!brush.isEmpty())
        mSession.brush = brush;
}

void TEraserPanel::btnUndoEraserClick()
{
    if (UndoEraserStroke(mApp.doc, mApp.operations, mSession))
        changed();
}

void TEraserPanel::btnApplyEraserClick()
{
    if (!toolOn())
        return;
    BrushCircle->hide();
    hide();
    // The tool ends whatever the answer.
    ApplyEraserTool(mApp.doc, mApp.prompter, mApp.operations, mSession);
    // Reset only after ApplyEraserTool has had the strokes, and before the callbacks, so a
    // listener that calls session() finds a fresh one.
    mSession = EraserSession();
    if (onToolChanged)
        onToolChanged(false);
    changed();
}

void TEraserPanel::changed()
{
    mPageView->update();
    if (afterChange)
        afterChange();
}

void TEraserPanel::placeCircle(QPointF centre)
{
    const QSize brush = mSession.brush.size();
    // Half the brush size is taken off to centre it, and the cast drops the fraction: a brush 21
    // wide at x = 100 gives 89.5, so the left edge is 89.
    BrushCircle->setGeometry(int(centre.x() - brush.width() / 2.0),
                             int(centre.y() - brush.height() / 2.0), brush.width(),
                             brush.height());
    BrushCircle->raise();
}

bool TEraserPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mPageView || !toolOn())
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so without this case a quick second
    // stroke would not start.
    case QEvent::MouseButtonDblClick: {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        PressEraser(mApp.doc, mSession, at);
        if (mSession.brushDown) {
            placeCircle(at);
            BrushCircle->show();
        }
        return true;
    }
    case QEvent::MouseMove: {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        if (mSession.brushDown)
            placeCircle(at);
        // A drag step only repaints the page; afterChange is not called for it, as it would be
        // through changed().
        if (DragEraser(mApp.doc, mApp.operations, mSession, at))
            mPageView->update();
        return true;
    }
    case QEvent::MouseButtonRelease:
        ReleaseEraser(mApp.doc, mSession);
        BrushCircle->hide();
        return true;
    case QEvent::Leave:
        BrushCircle->hide();
        return true;
    case QEvent::Enter:
        // Leave hid the circle, so coming back shows it again only if a stroke is still under way.
        BrushCircle->setVisible(mSession.brushDown);
        return true;
    // The page's keys (delete, nudge, paste) wait until the tool is applied.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}
