// Img_Overlay: per colour channel, round(255 - 2 (255 - S.c)(255 - A.c) / 255) where
// A.c >= 128, else round(2 A.c S.c / 255); A's alpha is kept. The amount is accepted for
// its callers but, by design, changes nothing. Over the common area.
#include "render/pixels/BlendLoop.h"

void Img_Overlay(Bitmap& a, const Bitmap& s, double /*amount*/, PixelThreads threads)
{
    blendWithTables(a, s, blendTable(BlendChannel::OverlayColour), nullptr, threads);
}
