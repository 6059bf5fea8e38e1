// RGBToHSL: r, g, b (0..255) to h (degrees, NaN for a grey), s and l (0..1). With the
// channels divided by 255: l = (max + min) / 2; s = 0 for a grey, (max - min) / (max + min)
// up to l = 0.5, else (max - min) / (2 - max - min), at most 1; the hue sector is chosen
// by exact equality with the maximum, red first, then green.
#include "render/pixels/ColorModels.h"

#include <algorithm>
#include <limits>

void RGBToHSL(double r, double g, double b, double& h, double& s, double& l)
{
    r /= 255.0;
    g /= 255.0;
    b /= 255.0;
    const double mx = std::max(r, std::max(g, b));
    const double mn = std::min(r, std::min(g, b));
    l = (mx + mn) / 2.0;
    if (l == 0.0 || mx == mn)
        s = 0.0;
    else if (l <= 0.5)
        s = (mx - mn) / (mx + mn);
    else
        s = (mx - mn) / (2.0 - mx - mn);
    if (s > 1.0)
        s = 1.0;
    if (s == 0.0) {
        h = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const double d = mx - mn;
    if (r == mx && g >= b)
        h = 60.0 * (g - b) / d;
    else if (r == mx)
        h = 60.0 * (g - b) / d + 360.0;
    else if (g == mx)
        h = 60.0 * (b - r) / d + 120.0;
    else
        h = 60.0 * (r - g) / d + 240.0;
    if (h < 0.0)
        h += 360.0;
}
