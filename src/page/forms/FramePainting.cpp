/*
 * Draws a frame's resize grips as a 3 by 3 grid of squares centred on its edges, leaving the
 * painter's pen and brush changed.
 */
#include "page/forms/FramePainting.h"

#include <QPainter>

void DrawFrameGrips(QPainter& painter, const QRectF& frame, double side)
{
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(QColor(255, 255, 255));
    for (int gx = 0; gx <= 2; ++gx) {
        for (int gy = 0; gy <= 2; ++gy) {
            // The grid's centre is no grip.
            if (gx == 1 && gy == 1)
                continue;
            const QPointF at(frame.left() + gx * frame.width() / 2,
                             frame.top() + gy * frame.height() / 2);
            painter.drawRect(QRectF(at.x() - side / 2, at.y() - side / 2, side, side));
        }
    }
}
