// Img_Screen: colour round(255 - (255 - S.c)(255 - A.c) / 255), alpha round(A.a S.a / 255):
// a black S leaves A's colours, a white S makes them white. Over the common area.
#include "render/pixels/BlendLoop.h"

void Img_Screen(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    blendWithTables(a, s, blendTable(BlendChannel::ScreenColour),
                    &blendTable(BlendChannel::MultiplyRounded), threads);
}
