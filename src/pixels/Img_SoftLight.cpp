// Img_SoftLight: with a = A.c / 255 and b = S.c / 255, colour trunc(255 (2ab + a^2 (1 - 2b))),
// alpha trunc(A.a S.a / 255). Over the common area. By table: evaluating the doubles per
// pixel (two divisions per channel) costs twice as much as the lookups.
#include "pixels/BlendLoop.h"

void Img_SoftLight(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    blendWithTables(a, s, blendTable(BlendChannel::SoftLightColour),
                    &blendTable(BlendChannel::ProductTruncated), threads);
}
