// RGBToHSL: r, g, b (0..255) to h (degrees, NaN for a grey), s and l (0..1). With the
// channels divided by 255: l = (max + min) / 2; s = 0 for a grey, (max - min) / (max + min)
// up to l = 0.5, else (max - min) / (2 - max - min), at most 1; the hue sector is chosen
// by exact equality with the maximum, red first, then green.
#include "pixels/ColorModelCore.h"
#include "pixels/ColorModels.h"

namespace kv::pixels {

void RGBToHSL(double r, double g, double b, double& h, double& s, double& l)
{
    hslFromFractions(r / 255.0, g / 255.0, b / 255.0, h, s, l);
}

}  // namespace kv::pixels
