// Img_PencilSketch: grey, then the 5 x 5 Gaussian, then the edge detector, then invert:
// a white page with dark lines where the picture has edges (a flat picture comes out
// white, opaque).
#include "pixels/Blends.h"
#include "pixels/Kernels.h"
#include "pixels/Primitives.h"

namespace kv::pixels {

void Img_PencilSketch(Bitmap& bitmap, PixelThreads threads)
{
    Img_Grayscale(bitmap, threads);
    GaussianBlur5x5(bitmap, threads);
    EdgeImage(bitmap, threads);
    Img_Invert(bitmap, threads);
}

}  // namespace kv::pixels
