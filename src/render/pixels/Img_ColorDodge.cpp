// Img_ColorDodge: colour 0 where S.c is 0 or 255 (both extremes give black, on purpose),
// else round(A.c x 255 / (255 - S.c)) with anything above 254 giving 255; alpha
// trunc(A.a S.a / 255). Over the common area.
#include "render/pixels/BlendLoop.h"

void Img_ColorDodge(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    blendWithTables(a, s, blendTable(BlendChannel::ColorDodgeColour),
                    &blendTable(BlendChannel::ProductTruncated), threads);
}
