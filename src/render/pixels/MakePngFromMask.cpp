// MakePngFromMask: over the area both cover (the smaller width and height), each of the
// picture's blue, green, red and alpha bytes becomes trunc(byte x m / 255), m the mask's
// red byte at the same pixel: white keeps, black clears, grey fades. Outside the mask the
// picture is left as it is.
#include "render/pixels/BlurMasks.h"
#include "render/pixels/Blends.h"
#include "render/pixels/PixelLoops.h"

void MakePngFromMask(Bitmap& picture, const Bitmap& mask, PixelThreads threads)
{
    const uint8_t* product = blendTable(BlendChannel::ProductTruncated).data();
    forEachRowPair(picture, mask, threads, [&](uint8_t* p, const uint8_t* m, int width) {
        for (int x = 0; x < width; ++x, p += 4, m += 4) {
            const uint8_t* row = product + (m[2] << 8);
            p[0] = row[p[0]];
            p[1] = row[p[1]];
            p[2] = row[p[2]];
            p[3] = row[p[3]];
        }
    });
}
