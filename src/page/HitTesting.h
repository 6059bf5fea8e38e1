#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace kv::page {

struct Page;
struct PageView;
struct TCollageGraphic;

// Finding objects on the page view. Coordinates are those of the page image (Image1):
// x to the right, y down, origin at its top-left corner; `imageSize` is its size.

// Writes object i's screen cache (screenX1..screenY2): its corner fractions times the
// image size, neither sorted nor clamped.
void ComputeScreenCoordinates(Page& page, int i, QSizeF imageSize);

// The cached screen rectangle as it is (an inverted one keeps its negative size).
QRectF ScreenRect(const TCollageGraphic& graphic);

// Whether the point lies strictly inside object i's cached rectangle turned by its
// rotation about its centre. A point on an edge, or any point of an inverted
// rectangle, is outside.
bool PointInRotatedObject(const Page& page, int i, QPointF point);

// The object a press at `point` selects: a visible, unlocked link tag under it wins over
// everything; else the top-most visible, unlocked object under it; else 0. Hidden and
// locked objects are passed over to the ones beneath.
int ObjectAtPoint(Page& page, QPointF point, QSizeF imageSize);
// currentGraphic := ObjectAtPoint.
void FindObjectAtPoint(Page& page, QPointF point, QSizeF imageSize);

// The centre of rotation handle k (1 upper right, 2 lower left, 3 lower right, 4 upper
// left, as seen unturned) of a selection frame turned by `rotationDegrees`: 24 pixels
// beyond its corner both ways, turned with the frame.
QPointF RotationHandlePoint(const QRectF& frame, double rotationDegrees, int k);
// Whether the point lies strictly inside the 60 x 60 square about one of the four
// handles, tried in the order 1..4; rotationHandle becomes the handle hit, or 0.
bool HitRotationHandle(PageView& view, const QRectF& frame, double rotationDegrees,
                       QPointF point);

// The size readout "w: <w>;  h: <h>" of a selection frame in final page pixels, given
// the text of the final-width field and the page image's width; nothing when the field
// is empty. Raises ConversionError when the field is no integer. A frame or image of no
// width or height reads "w: 0;  h: 0".
std::optional<QString> ObjectSizeText(const QString& finalWidthText, QSizeF frameSize,
                                      double imageWidth);

}  // namespace kv::page
