/*
 * Runs a caller's drawing function as the whole paint step of a child widget that stays hidden
 * until its owner shows it.
 */
#include "editing/forms/PaintedOverlay.h"

#include <QPainter>

#include <utility>

PaintedOverlay::PaintedOverlay(QWidget* parent, const QString& objectName, Paint paint)
    : QWidget(parent), mPaint(std::move(paint))
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void PaintedOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    mPaint(painter, QRectF(rect()));
}
