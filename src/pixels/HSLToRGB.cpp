// HSLToRGB: hue (degrees), saturation and lightness (0..1) to r, g, b (0..255, not
// rounded). A saturation of 0 gives the grey l x 255 whatever the hue.
#include "pixels/ColorModels.h"

namespace {

double channel(double p, double q, double x)
{
    if (x < 0.0)
        x += 1.0;
    if (x > 1.0)
        x -= 1.0;
    if (x < 1.0 / 6.0)
        return p + (q - p) * 6.0 * x;
    if (x < 0.5)
        return q;
    if (x < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - x) * 6.0;
    return p;
}

}  // namespace

void HSLToRGB(double h, double s, double l, double& r, double& g, double& b)
{
    if (s == 0.0) {
        r = g = b = l;
    } else {
        const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
        const double p = 2.0 * l - q;
        const double t = h / 360.0;
        r = channel(p, q, t + 1.0 / 3.0);
        g = channel(p, q, t);
        b = channel(p, q, t - 1.0 / 3.0);
    }
    r *= 255.0;
    g *= 255.0;
    b *= 255.0;
}
