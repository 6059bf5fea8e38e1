// HSLToRGB: hue (degrees), saturation and lightness (0..1) to r, g, b (0..255, not
// rounded). A saturation of 0 gives the grey l x 255 whatever the hue. The conversion
// itself is inline in ColorModelCore.h, where the colour blend uses it per pixel.
#include "pixels/ColorModelCore.h"
#include "pixels/ColorModels.h"

namespace kv::pixels {

void HSLToRGB(double h, double s, double l, double& r, double& g, double& b)
{
    rgbFromHsl(h, s, l, r, g, b);
}

}  // namespace kv::pixels
