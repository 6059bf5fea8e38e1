// The 256 x 256 tables of the fixed blends: each entry is its formula evaluated once in
// doubles, so a blend costs one lookup per byte and gives exactly what the formula gives.
#include "pixels/Blends.h"

#include <cmath>
#include <memory>

namespace kv::pixels {

namespace {

// The cast to int64_t drops the fraction toward zero, and the mask then wraps instead of clamping:
// 256.0 would give 0, so a formula has to stay within 0..255 by itself.
uint8_t lowByte(double v)
{
    return uint8_t(int64_t(v) & 0xFF);
}

// Ties never arise in the formulas passed here: an integer divided by 255 cannot end in exactly
// one half, as 255 is odd.
uint8_t rounded(double v)
{
    return lowByte(std::nearbyint(v));
}

BlendTable build(BlendChannel channel)
{
    BlendTable t{};
    for (int s = 0; s < 256; ++s) {
        for (int a = 0; a < 256; ++a) {
            uint8_t v = 0;
            switch (channel) {
            case BlendChannel::ScreenColour:
                v = rounded(255.0 - double(255 - s) * double(255 - a) / 255.0);
                break;
            case BlendChannel::ColorDodgeColour:
                // At s = 255 the divisor below would be zero, so the entry is set without
                // dividing.
                if (s == 0 || s == 255) {
                    v = 0;
                } else {
                    const double q = std::nearbyint(double(a) * 255.0 / double(255 - s));
                    // Clamped before the cast, which would wrap: a = 200, s = 128 gives q = 402,
                    // stored as 255 and not 146.
                    v = q > 254.0 ? 255 : uint8_t(q);
                }
                break;
            case BlendChannel::MultiplyRounded:
                v = rounded(double(a) * double(s) / 255.0);
                break;
            case BlendChannel::ProductTruncated:
                // Differs from MultiplyRounded by the dropped fraction: a = 100, s = 150 is 58.82,
                // so 58 here and 59 there.
                v = lowByte(double(a) * double(s) / 255.0);
                break;
            case BlendChannel::SoftLightColour: {
                const double x = a / 255.0;
                const double y = s / 255.0;
                v = lowByte(255.0 * (2.0 * x * y + x * x * (1.0 - 2.0 * y)));
                break;
            }
            case BlendChannel::OverlayColour:
                // The split on a keeps the doubled product in range: a = 127, s = 255 gives 254,
                // and a = 128, s = 0 gives 1.
                v = a >= 128 ? rounded(255.0 - 2.0 * double(255 - s) * double(255 - a) / 255.0)
                             : rounded(2.0 * double(a) * double(s) / 255.0);
                break;
            }
            // S picks the row and A the column, the index blendWithTables() forms as S.c << 8 |
            // A.c.
            t[size_t(s * 256 + a)] = v;
        }
    }
    return t;
}

}  // namespace

const BlendTable& blendTable(BlendChannel channel)
{
    // Built on first use by whichever thread gets there; immutable afterwards.
    static const std::unique_ptr<const BlendTable> tables[] = {
        std::make_unique<const BlendTable>(build(BlendChannel::ScreenColour)),
        std::make_unique<const BlendTable>(build(BlendChannel::ColorDodgeColour)),
        std::make_unique<const BlendTable>(build(BlendChannel::MultiplyRounded)),
        std::make_unique<const BlendTable>(build(BlendChannel::ProductTruncated)),
        std::make_unique<const BlendTable>(build(BlendChannel::SoftLightColour)),
        std::make_unique<const BlendTable>(build(BlendChannel::OverlayColour)),
    };
    // The enumerator's value is the index, so the list above must keep the order of BlendChannel.
    return *tables[int(channel)];
}

}  // namespace kv::pixels
