#pragma once

// The part of RGBToHSL after the channels are divided by 255, and the whole of HSLToRGB,
// inline for the colour blend, which converts every pixel both ways: it takes the divided
// values from a table, the same doubles, so it gets the same results.

#include <algorithm>
#include <array>
#include <limits>

namespace kv::pixels {

inline void hslFromFractions(double r, double g, double b, double& h, double& s, double& l)
{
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

namespace hsl_detail {

inline double channel(double p, double q, double x)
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

}  // namespace hsl_detail

// HSLToRGB (ColorModels.h): r, g, b 0..255, not rounded.
inline void rgbFromHsl(double h, double s, double l, double& r, double& g, double& b)
{
    if (s == 0.0) {
        r = g = b = l;
    } else {
        const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
        const double p = 2.0 * l - q;
        const double t = h / 360.0;
        r = hsl_detail::channel(p, q, t + 1.0 / 3.0);
        g = hsl_detail::channel(p, q, t);
        b = hsl_detail::channel(p, q, t - 1.0 / 3.0);
    }
    r *= 255.0;
    g *= 255.0;
    b *= 255.0;
}

// std::nearbyint(x) for |x| < 2^51 in the default rounding mode (halves to even), without
// the library call: adding 1.5 x 2^52 leaves no fraction bits, so the sum is x rounded.
inline double nearestHalfEven(double x)
{
    constexpr double kShift = 6755399441055744.0;
    return (x + kShift) - kShift;
}

// byte / 255.0 for every byte.
inline const std::array<double, 256>& byteFractions()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = i / 255.0;
        return t;
    }();
    return table;
}

}  // namespace kv::pixels
