#pragma once

#include <QString>

namespace kv::pixels {

// HSL colours: hue in degrees 0 up to (not including) 360, saturation and lightness 0..1,
// all doubles. A grey has no hue: its hue is NaN.

// r, g, b 0..255 (doubles) to hue, saturation and lightness.
void RGBToHSL(double r, double g, double b, double& h, double& s, double& l);
// Hue, saturation and lightness to r, g, b 0..255, not rounded.
void HSLToRGB(double h, double s, double l, double& r, double& g, double& b);
// Upper-case hexadecimal of at least two digits each, red first, no prefix ("FF8000").
QString RGBToHexStr(int r, int g, int b);

}  // namespace kv::pixels
