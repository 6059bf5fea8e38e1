// Img_Mix: colour trunc(t S.c + (1 - t) A.c), alpha trunc(A.a S.a / 255). t is meant to be
// 0..1; outside it a colour is stored as its low byte; a t that is not a number changes
// nothing. Over the common area.
#include "render/pixels/BlendLoop.h"

#include <cmath>
#include <memory>

std::unique_ptr<BlendTable> mixTable(double t)
{
    auto table = std::make_unique<BlendTable>();
    for (int s = 0; s < 256; ++s)
        for (int a = 0; a < 256; ++a) {
            const double v = std::clamp(t * s + (1.0 - t) * a, -4.0e18, 4.0e18);
            (*table)[size_t(s * 256 + a)] = uint8_t(int64_t(v) & 0xFF);
        }
    return table;
}

void Img_Mix(Bitmap& a, const Bitmap& s, double t, PixelThreads threads)
{
    if (a.isEmpty() || s.isEmpty() || !std::isfinite(t))
        return;
    const auto colour = mixTable(t);
    blendWithTables(a, s, *colour, &blendTable(BlendChannel::ProductTruncated), threads);
}
