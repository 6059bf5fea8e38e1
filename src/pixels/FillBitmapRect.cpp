// FillBitmapRect: the rectangle (left, top, right, bottom, in pixels, fractions allowed)
// painted with the colour at opacity 1 with square corners over what is there: an opaque
// colour replaces, a translucent one blends; edges at fractions of a pixel are blended in
// proportion. The canvas clamps the bitmap's colours to alpha first.
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

namespace kv::pixels {

void FillBitmapRect(Bitmap& bitmap, QRgb colour, const QRectF& rect)
{
    Canvas canvas(bitmap);
    canvas.fillRect(rect, colour);
}

}  // namespace kv::pixels
