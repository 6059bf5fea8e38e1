/*
 * Implements a rectangle that the user moves or resizes over a parent widget. A press chooses the
 * drag mode, each mouse move computes a new mFrame in parent coordinates, and place() clamps it,
 * moves the widget and calls onChanged. mFrame keeps fractions, while the widget itself covers the
 * enclosing whole pixels.
 */
#include "projects/forms/SlideCropFrame.h"

#include "page/forms/FramePainting.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace {

constexpr double kGrip = 8;
constexpr double kSmallest = 12;

}  // namespace

SlideCropFrame::SlideCropFrame(QWidget* picture) : QWidget(picture)
{
    setObjectName(QStringLiteral("SSCropSelection"));
    setMouseTracking(true);
    hide();
}

void SlideCropFrame::showFrame(const QRectF& frame, double ratio)
{
    mFrame = frame;
    mRatio = ratio;
    place();
    show();
    raise();
}

void SlideCropFrame::place()
{
    // The size is clamped before the position, whose limits depend on it: in an area 200 wide, a
    // frame 50 wide at 180 goes back to 150.
    const QSizeF area = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF();
    mFrame.setWidth(std::clamp(mFrame.width(), 1.0, std::max(1.0, area.width())));
    mFrame.setHeight(std::clamp(mFrame.height(), 1.0, std::max(1.0, area.height())));
    mFrame.moveLeft(std::clamp(mFrame.left(), 0.0, std::max(0.0, area.width() - mFrame.width())));
    mFrame.moveTop(std::clamp(mFrame.top(), 0.0, std::max(0.0, area.height() - mFrame.height())));
    setGeometry(mFrame.toAlignedRect());
    update();
    if (onChanged)
        onChanged();
}

void SlideCropFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF r(0.5, 0.5, width() - 1.0, height() - 1.0);
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawRect(r);
    DrawFrameGrips(painter, QRectF(r.bottomRight() - QPointF(kGrip, kGrip), QSizeF(kGrip, kGrip)),
                   kGrip);
}

void SlideCropFrame::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    // The sizing zone is twice the drawn grip: 16 pixels from both edges.
    mDrag = p.x() > width() - 2 * kGrip && p.y() > height() - 2 * kGrip ? Drag::Size : Drag::Move;
    mPressOffset = p;
}

void SlideCropFrame::mouseMoveEvent(QMouseEvent* event)
{
    // Parent coordinates stay steady while the widget itself moves under the mouse.
    const QPointF inParent = mapToParent(event->position());
    if (mDrag == Drag::Move) {
        mFrame.moveTopLeft(inParent - mPressOffset);
    } else if (mDrag == Drag::Size) {
        double w = std::max(kSmallest, inParent.x() - mFrame.left());
        double h = std::max(kSmallest, inParent.y() - mFrame.top());
        if (mRatio > 0) {
            // With ratio 2, top 150 and area height 200, a width of 200 asks for height 100; that
            // is cut to 50 and the width to 100.
            const QSizeF area = QSizeF(parentWidget()->size());
            w = std::min(w, area.width() - mFrame.left());
            h = w / mRatio;
            if (mFrame.top() + h > area.height()) {
                h = area.height() - mFrame.top();
                w = h * mRatio;
            }
        }
        mFrame.setSize(QSizeF(w, h));
    } else {
        return;
    }
    place();
}

void SlideCropFrame::mouseReleaseEvent(QMouseEvent*)
{
    mDrag = Drag::None;
}
