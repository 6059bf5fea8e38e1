/*
 * Finds what lies under a point: an object of the page, or one of the four rotation handles around
 * a frame. Object corners are kept as fractions of the page image and scaled to screen coordinates
 * stored in the object, which the hit test and ScreenRect then read; they must therefore be
 * computed again for the current image size first. Handle positions are worked out afresh from the
 * frame and its rotation. The size text at the end scales a frame to the final width.
 */
#include "page/HitTesting.h"

#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "platform/Errors.h"

#include <cmath>
#include <numbers>

using namespace kv::platform;
using namespace kv::base;

namespace kv::page {

namespace {

constexpr double kHandleReach = 24;     // beyond the frame's corner, both ways
constexpr double kHandleHalfSide = 30;  // half the side of a handle's square

}  // namespace

// Only the screen values change, the fractions stay: x1 of 0.25 on an image 800 wide gives 200.
void ComputeScreenCoordinates(Page& page, int i, QSizeF imageSize)
{
    TCollageGraphic& g = page.graphic(i);
    g.geometry.screenX1 = float(g.geometry.corners.x1 * imageSize.width());
    g.geometry.screenX2 = float(g.geometry.corners.x2 * imageSize.width());
    g.geometry.screenY1 = float(g.geometry.corners.y1 * imageSize.height());
    g.geometry.screenY2 = float(g.geometry.corners.y2 * imageSize.height());
}

QRectF ScreenRect(const TCollageGraphic& g)
{
    return QRectF(QPointF(g.geometry.screenX1, g.geometry.screenY1), QPointF(g.geometry.screenX2, g.geometry.screenY2));
}

// The point is turned back instead of the object being turned, so a plain comparison with the
// unturned box is enough. For a box 200 x 20 centred on (100,100) and turned by 90 degrees, the
// point (100,180) comes back as u 80, v 0 and is inside.
bool PointInRotatedObject(const Page& page, int i, QPointF point)
{
    const TCollageGraphic& g = page.graphic(i);
    const double x1 = g.geometry.screenX1, y1 = g.geometry.screenY1, x2 = g.geometry.screenX2, y2 = g.geometry.screenY2;
    const double cx = x1 + (x2 - x1) / 2;
    const double cy = y1 + (y2 - y1) / 2;
    const double dx = point.x() - cx;
    const double dy = point.y() - cy;
    const double r = std::hypot(dx, dy);
    // The offset's angle with y taken upwards, turned back by the object's rotation.
    const double psi = std::atan2(-dy, dx) + g.geometry.rotation * std::numbers::pi / 180.0;
    const double u = r * std::cos(psi);
    const double v = r * std::sin(psi);
    // The v axis points up while the box's y points down, which does no harm because the box is
    // symmetric about its centre. Points on the edge are outside, so a box without width or height
    // is never hit.
    return x1 - cx < u && u < x2 - cx && y1 - cy < v && v < y2 - cy;
}

int ObjectAtPoint(Page& page, QPointF point, QSizeF imageSize)
{
    int candidate = 0;
    for (int i = page.graphicCount; i >= 1; --i) {
        ComputeScreenCoordinates(page, i, imageSize);
        const TCollageGraphic& g = page.graphic(i);
        if (g.visible && PointInRotatedObject(page, i, point) && !g.disabled) {
            candidate = i;
            break;
        }
    }
    // A link tag wins over other objects covering it: with a picture at 5 and a tag at 2 under the
    // point, the result is 2. Coordinates are computed again because the first pass stops at its
    // hit and leaves the lower objects untouched.
    for (int k = page.graphicCount; k >= 1; --k) {
        const TCollageGraphic& g = page.graphic(k);
        if (!g.visible)
            continue;
        ComputeScreenCoordinates(page, k, imageSize);
        if (PointInRotatedObject(page, k, point) && !g.disabled && g.isLinkTag)
            return k;
    }
    return candidate;
}

// A miss gives 0 and so clears the current object.
void FindObjectAtPoint(Page& page, QPointF point, QSizeF imageSize)
{
    page.currentGraphic = ObjectAtPoint(page, point, imageSize);
}

// At rotation 0 the handles 1 to 4 sit at the upper right, lower left, lower right and upper left.
// A frame of 112 x 72 gives offsets of 80 and 60 and a reach of 100; a positive rotation carries
// them clockwise on the screen.
QPointF RotationHandlePoint(const QRectF& frame, double rotationDegrees, int k)
{
    const double theta = rotationDegrees * std::numbers::pi / 180.0;
    const QPointF c = frame.center();
    const double a = frame.width() / 2 + kHandleReach;
    const double b = frame.height() / 2 + kHandleReach;
    const double reach = std::hypot(a, b);
    const double alpha = std::atan(b / a);
    switch (k) {
    case 1:
        return {c.x() + reach * std::cos(alpha - theta), c.y() - reach * std::sin(alpha - theta)};
    case 2:
        return {c.x() - reach * std::cos(alpha - theta), c.y() + reach * std::sin(alpha - theta)};
    case 3:
        return {c.x() + reach * std::cos(alpha + theta), c.y() + reach * std::sin(alpha + theta)};
    default:
        return {c.x() - reach * std::cos(alpha + theta), c.y() - reach * std::sin(alpha + theta)};
    }
}

bool HitRotationHandle(PageView& view, const QRectF& frame, double rotationDegrees,
                       QPointF point)
{
    // Cleared first, so that a miss does not leave an earlier handle set.
    view.rotationHandle = 0;
    for (int k = 1; k <= 4; ++k) {
        const QPointF handle = RotationHandlePoint(frame, rotationDegrees, k);
        // The squares stay upright when the frame turns. On an unturned frame narrower than 12
        // neighbouring squares overlap, and the lower number wins.
        if (std::abs(point.x() - handle.x()) < kHandleHalfSide
            && std::abs(point.y() - handle.y()) < kHandleHalfSide) {
            view.rotationHandle = k;
            return true;
        }
    }
    return false;
}

std::optional<QString> ObjectSizeText(const QString& finalWidthText, QSizeF frameSize,
                                      double imageWidth)
{
    if (finalWidthText.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int finalWidth = finalWidthText.trimmed().toInt(&ok);
    // A text of spaces alone also ends here; only a truly empty one means no size text.
    if (!ok)
        throw ConversionError(finalWidthText);
    int w = 0;
    int h = 0;
    if (imageWidth > 0 && frameSize.width() > 0 && frameSize.height() > 0) {
        // The height follows from the rounded width: final width 3000, frame 200 x 100 and image
        // width 1000 give w 600 and h 300. Without a usable size both stay 0, which avoids
        // dividing by zero.
        const float ratio = float(frameSize.width() / frameSize.height());
        w = NearestInt(finalWidth * frameSize.width() / imageWidth);
        h = NearestInt(w / ratio);
    }
    return QStringLiteral("w: %1;  h: %2").arg(w).arg(h);
}

}  // namespace kv::page
