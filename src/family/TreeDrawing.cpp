/*
 * Paints boxes and connectors through a Canvas made for each call, so the bitmap is all that calls
 * share and later shapes cover earlier ones.
 */
#include "family/TreeDrawing.h"

#include "pixels/Canvas.h"

using namespace kv::pixels;

namespace kv::family {

void DrawTreeBox(Bitmap& bitmap, QRgb fill, const QRectF& rect)
{
    Canvas canvas(bitmap);
    canvas.fillRect(rect, fill, 1.0, 0);
    // The outline reaches 1 px inside the edge, so it must follow the fill, which would cover that
    // part.
    canvas.strokeRect(rect, kTreeInk, 2);
}

void DrawTreeLine(Bitmap& bitmap, QRgb colour, int thickness, float x1, float y1, float x2,
                  float y2)
{
    Canvas canvas(bitmap);
    canvas.drawLine(QPointF(x1, y1), QPointF(x2, y2), colour, double(thickness));
}

}  // namespace kv::family
