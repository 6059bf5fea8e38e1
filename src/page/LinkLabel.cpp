/*
 * Works out where the link label goes beside the selection frame, choosing x and y independently
 * of each other.
 */
#include "page/LinkLabel.h"

namespace kv::page {

QPointF PositionLinkTypePanel(const QRectF& frame, QSizeF panel, double pageImageWidth,
                              double upperHandleHeight, double lowerHandleHeight)
{
    constexpr double kGap = 7;
    constexpr double kTopMargin = 20;
    double x = (frame.width() - panel.width()) / 2;
    if (frame.right() > pageImageWidth)
        x = -panel.width();
    // Tested last, so a frame that overruns both sides of the page image gets the label on its
    // right.
    if (frame.left() < 0)
        x = frame.width();
    double y = -upperHandleHeight - kGap - panel.height();
    if (frame.top() - (upperHandleHeight + kGap + panel.height()) < kTopMargin)
        y = lowerHandleHeight + kGap + panel.height();
    return QPointF(x, y);
}

}  // namespace kv::page
