#pragma once

// The part of RGBToHSL after the channels are divided by 255, shared with the colour blend,
// which takes the divided values from a table: the same doubles, so the same results.

#include <algorithm>
#include <array>
#include <limits>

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
