#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace kv::page {

// Where the label naming the selected object's link kind (LinkTypePanel) stands: its
// top-left corner in the coordinates of the selection frame (0, 0 at the frame's top left),
// given the frame in page-image pixels. Centred above the frame, clear of the upper
// rotation handles; moved past the frame's left side when the frame runs out of the page
// image on the right, past its right side when it starts left of the page image, and below
// the lower rotation handle's height when there are fewer than 20 pixels above it.
QPointF PositionLinkTypePanel(const QRectF& frame, QSizeF panel, double pageImageWidth,
                              double upperHandleHeight, double lowerHandleHeight);

}  // namespace kv::page
