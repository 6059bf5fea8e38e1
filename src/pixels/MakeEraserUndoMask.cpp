// MakeEraserUndoMask: the same mask as MaskFromAlpha, the eraser's and the bevels' record
// of a picture's transparency: opaque, the picture's size, red = green = blue = its alpha.
#include "pixels/BlurMasks.h"

namespace kv::pixels {

void MakeEraserUndoMask(Bitmap& mask, const Bitmap& picture, PixelThreads threads)
{
    MaskFromAlpha(mask, picture, threads);
}

}  // namespace kv::pixels
