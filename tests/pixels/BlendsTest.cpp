/*
 * Checks the pixel blends, the grey and posterize tones and the colour model conversions against
 * plain scalar formulas and hand-worked values. The small functions at the top are the reference,
 * and a table pairs them with the blend calls they describe. The byte-pair, odd-size and
 * colour-blend tests repeat the comparison on each instruction set, so a vectorised form has to
 * give the same bytes as the formula. Blends change their first bitmap in place, so the tests
 * start each one from a fresh copy.
 */
#include "PixelFixtures.h"

#include "pixels/Blends.h"
#include "pixels/ColorModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace kv::pixels;

namespace {

// The formulas as written for one channel pair: a from A, s from S.
int roundedByte(double v) { return int(std::nearbyint(v)) & 0xFF; }
// Cuts toward zero, then keeps the low eight bits, so a value outside 0..255 wraps instead of
// being clamped.
int truncatedByte(double v) { return int(v) & 0xFF; }

int screen(int a, int s) { return roundedByte(255.0 - (255.0 - s) * (255.0 - a) / 255.0); }
int dodge(int a, int s)
{
    // Both ends are set to black. At 255 the division below would be by zero; at 0 the formula
    // alone would have given back a.
    if (s == 0 || s == 255)
        return 0;
    // For a = 100 and s = 128 this is 25500 / 127 = 200.79, rounded to 201.
    const int v = int(std::nearbyint(a * 255.0 / (255.0 - s)));
    // Dodge is clamped at the top, unlike the helpers above, which wrap.
    return v > 254 ? 255 : v;
}
int multiplyRounded(int a, int s) { return roundedByte(a * s / 255.0); }
// Differs from multiplyRounded only in the last step, yet the two can't be swapped: 128 * 129 /
// 255 = 64.75 gives 64 here and 65 there.
int productTruncated(int a, int s) { return truncatedByte(a * s / 255.0); }
int softLight(int a, int s)
{
    // Worked on the 0..1 scale. With a = 128, s = 255 gives 191.7, cut to 191, and s = 0 gives
    // 64.25, cut to 64.
    const double x = a / 255.0, y = s / 255.0;
    return truncatedByte(255.0 * (2.0 * x * y + x * x * (1.0 - 2.0 * y)));
}
int overlay(int a, int s)
{
    // The branch depends on a, the byte being changed, and not on s. At the border a = 128 with s
    // = 0 gives 1, and a = 127 with s = 255 gives 254.
    return a >= 128 ? roundedByte(255.0 - 2.0 * (255.0 - s) * (255.0 - a) / 255.0)
                    : roundedByte(2.0 * a * s / 255.0);
}
// t is the share of s and isn't limited to 0..1, so results can wrap: t = 1.3, a = 0, s = 255
// gives 331.5, cut to 331, which is stored as 75.
int mix(double t, int a, int s) { return truncatedByte(t * s + (1.0 - t) * a); }

struct ExhaustiveCase
{
    const char* name;
    std::function<void(Bitmap&, const Bitmap&)> blend;
    // Applied to the first three bytes of a pixel; the alpha formula below serves the fourth. Both
    // take the values from before the blend.
    std::function<int(int, int)> colour;
    std::function<int(int, int)> alpha;
};

// The blends with their formulas per channel pair (a from A, s from S): every dispatched
// form must give these bytes.
std::vector<ExhaustiveCase> blendCases()
{
    // Multiply has two forms. At an amount of 1 or 1.5 it is the plain rounded product, alpha
    // included. At the amounts below 1 the rounded product is mixed back with A and cut, and alpha
    // becomes A's own alpha squared over 255, without S. For a = s = 100 at 0.5 the product is 39,
    // and the mix 69.5 is stored as 69. Overlay keeps A's alpha.
    return {
        {"screen", [](Bitmap& a, const Bitmap& s) { Img_Screen(a, s); }, screen, multiplyRounded},
        {"dodge", [](Bitmap& a, const Bitmap& s) { Img_ColorDodge(a, s); }, dodge, productTruncated},
        {"multiply", [](Bitmap& a, const Bitmap& s) { Img_Multiply(a, s, 1.0); }, multiplyRounded,
         multiplyRounded},
        {"multiply 1.5", [](Bitmap& a, const Bitmap& s) { Img_Multiply(a, s, 1.5); }, multiplyRounded,
         multiplyRounded},
        {"multiply 0.5", [](Bitmap& a, const Bitmap& s) { Img_Multiply(a, s, 0.5); },
         [](int a, int s) { return mix(0.5, a, multiplyRounded(a, s)); },
         [](int a, int) { return productTruncated(a, a); }},
        {"multiply 0.3", [](Bitmap& a, const Bitmap& s) { Img_Multiply(a, s, 0.3); },
         [](int a, int s) { return mix(0.3, a, multiplyRounded(a, s)); },
         [](int a, int) { return productTruncated(a, a); }},
        {"multiply -0.5", [](Bitmap& a, const Bitmap& s) { Img_Multiply(a, s, -0.5); },
         [](int a, int s) { return mix(-0.5, a, multiplyRounded(a, s)); },
         [](int a, int) { return productTruncated(a, a); }},
        {"soft light", [](Bitmap& a, const Bitmap& s) { Img_SoftLight(a, s); }, softLight, productTruncated},
        {"overlay", [](Bitmap& a, const Bitmap& s) { Img_Overlay(a, s, 0.5); }, overlay,
         [](int a, int) { return a; }},
        {"mix 0.25", [](Bitmap& a, const Bitmap& s) { Img_Mix(a, s, 0.25); },
         [](int a, int s) { return mix(0.25, a, s); }, productTruncated},
        {"mix 0.7", [](Bitmap& a, const Bitmap& s) { Img_Mix(a, s, 0.7); },
         [](int a, int s) { return mix(0.7, a, s); }, productTruncated},
        {"mix 0.1", [](Bitmap& a, const Bitmap& s) { Img_Mix(a, s, 0.1); },
         [](int a, int s) { return mix(0.1, a, s); }, productTruncated},
        {"mix 1.3", [](Bitmap& a, const Bitmap& s) { Img_Mix(a, s, 1.3); },
         [](int a, int s) { return mix(1.3, a, s); }, productTruncated},
    };
}

TEST(BlendTest, EveryPairOfBytesFollowsItsFormulaOnEveryInstructionSet)
{
    // S holds the row number and A the column number in each byte, so one 256 x 256 blend covers
    // all 65536 byte pairs.
    const Bitmap s = rowsRamp();
    forEachInstructionSet([&](const std::string& set) {
        for (const ExhaustiveCase& c : blendCases()) {
            Bitmap a = columnsRamp();
            c.blend(a, s);
            int wrong = 0;
            // Stops after five wrong pixels per blend and set, so a broken blend doesn't flood the
            // log.
            for (int j = 0; j < 256 && wrong < 5; ++j)
                for (int i = 0; i < 256 && wrong < 5; ++i) {
                    const uint8_t* p = a.constScanLine(j) + 4 * i;
                    const int colour = c.colour(i, j);
                    const int alpha = c.alpha(i, j);
                    if (p[0] != colour || p[1] != colour || p[2] != colour || p[3] != alpha) {
                        ++wrong;
                        ADD_FAILURE() << set << ", " << c.name << ": A " << i << " S " << j << " gave colour "
                                      << int(p[0]) << " alpha " << int(p[3]) << ", want " << colour << " and "
                                      << alpha;
                    }
                }
        }
    });
}

TEST(BlendTest, OddSizesBlendEveryByteOfTheCommonAreaOnEveryInstructionSet)
{
    // Widths that leave part of a vector at the end of every row; S narrower and shorter
    // than A in one case, wider and taller in the other. Outside the common area A stays.
    struct Size { int aw, ah, sw, sh; };
    // The last size has both bitmaps equal and one pixel wide, which leaves nothing for a full
    // vector to do.
    const Size sizes[] = {{37, 13, 23, 11}, {5, 3, 41, 7}, {1, 2, 1, 2}};
    for (const Size& size : sizes) {
        const Bitmap first = noiseBitmap(size.aw, size.ah, uint32_t(size.aw));
        // The added 100 keeps the two noise seeds apart even where the widths are equal, as in the
        // last size.
        const Bitmap second = noiseBitmap(size.sw, size.sh, uint32_t(size.sw + 100));
        forEachInstructionSet([&](const std::string& set) {
            for (const ExhaustiveCase& c : blendCases()) {
                // The untouched first bitmap is still needed below as the record of A before the
                // blend.
                Bitmap a = first;
                c.blend(a, second);
                for (int y = 0; y < size.ah; ++y)
                    for (int x = 0; x < size.aw; ++x)
                        for (int ch = 0; ch < 4; ++ch) {
                            const int before = byteAt(first, x, y, ch);
                            int want = before;
                            if (x < size.sw && y < size.sh) {
                                const int other = byteAt(second, x, y, ch);
                                want = ch == 3 ? c.alpha(before, other) : c.colour(before, other);
                            }
                            // A failed ASSERT returns from the lambda only, not from the test
                            // function.
                            ASSERT_EQ(byteAt(a, x, y, ch), want) << set << ", " << c.name << ", " << size.aw
                                                                  << "x" << size.ah << " at " << x << "," << y
                                                                  << " byte " << ch;
                        }
            }
        });
    }
}

TEST(BlendTest, KnownValues)
{
    struct Case { const char* name; std::function<void(Bitmap&, const Bitmap&)> blend; QRgb a, s, want; };
    // Hand-worked values that don't lean on the formulas above. Dodge gives 201, which is 0xC9.
    // Red over mid grey takes the lightness 128 / 255, just above one half, so green and blue rise
    // from 0 to 1. The last alpha is 128 * 129 / 255 = 64.75, cut to 64, which is 0x40.
    const Case cases[] = {
        {"screen black leaves A", [](Bitmap& a, const Bitmap& s) { Img_Screen(a, s); }, 0xFF336699, 0xFF000000, 0xFF336699},
        {"screen white whitens", [](Bitmap& a, const Bitmap& s) { Img_Screen(a, s); }, 0xFF336699, 0xFFFFFFFF, 0xFFFFFFFF},
        {"dodge 0 is black", [](Bitmap& a, const Bitmap& s) { Img_ColorDodge(a, s); }, 0xFF646464, 0xFF000000, 0xFF000000},
        {"dodge 255 is black", [](Bitmap& a, const Bitmap& s) { Img_ColorDodge(a, s); }, 0xFF646464, 0xFFFFFFFF, 0xFF000000},
        {"dodge 128 over 100", [](Bitmap& a, const Bitmap& s) { Img_ColorDodge(a, s); }, 0xFF646464, 0xFF808080, 0xFFC9C9C9},
        {"overlay 128 with 0", [](Bitmap& a, const Bitmap& s) { Img_Overlay(a, s, 1); }, 0xFF808080, 0xFF000000, 0xFF010101},
        {"overlay 127 with 255", [](Bitmap& a, const Bitmap& s) { Img_Overlay(a, s, 1); }, 0xFF7F7F7F, 0xFFFFFFFF, 0xFFFEFEFE},
        {"overlay amount ignored", [](Bitmap& a, const Bitmap& s) { Img_Overlay(a, s, 0); }, 0x80808080, 0x00000000, 0x80010101},
        {"multiply white keeps", [](Bitmap& a, const Bitmap& s) { Img_Multiply(a, s, 1); }, 0xFF336699, 0xFFFFFFFF, 0xFF336699},
        {"color blend of grey takes S's lightness", [](Bitmap& a, const Bitmap& s) { Img_ColorBlend(a, s); },
         0xFF505050, 0xFF0000FF, 0xFF808080},   // l = 0.5: round(127.5) = 128
        {"color blend red over mid grey", [](Bitmap& a, const Bitmap& s) { Img_ColorBlend(a, s); },
         0xFFFF0000, 0xFF808080, 0xFFFF0101},
        {"color blend alpha truncated", [](Bitmap& a, const Bitmap& s) { Img_ColorBlend(a, s); },
         0x80000000, 0x81000000, 0x40000000},
    };
    for (const Case& c : cases) {
        Bitmap a = bitmapOf(1, {c.a});
        c.blend(a, bitmapOf(1, {c.s}));
        EXPECT_EQ(a.pixel(0, 0), c.want) << c.name << ": got " << std::hex << a.pixel(0, 0);
    }
}

TEST(BlendTest, MultiplyWithItselfSquaresThenMixes)
{
    // The watercolour step: the picture multiplied by itself, mixed back by the amount.
    Bitmap a = bitmapOf(2, {0xFF8040C0, 0x80402010});
    // A is also the second bitmap here, so the blend must read a byte before it overwrites it. For
    // 0x40 the product is 64 * 64 / 255, rounded to 16, and 0.4 * 16 + 0.6 * 64 = 44.8 is stored
    // as 44.
    Img_Multiply(a, a, 0.4);
    const uint8_t* p = a.constScanLine(0);
    // The bytes in memory order: blue, green, red, alpha for each of the two pixels.
    const int in[8] = {0xC0, 0x40, 0x80, 0xFF, 0x10, 0x20, 0x40, 0x80};
    for (int i = 0; i < 8; ++i) {
        const int want = i % 4 == 3 ? productTruncated(in[i], in[i])
                                    : mix(0.4, in[i], multiplyRounded(in[i], in[i]));
        EXPECT_EQ(p[i], want) << i;
    }
}

TEST(BlendTest, ColorBlendMatchesTheColourModelsOnEveryInstructionSet)
{
    // An odd width leaves part of a vector of pixels at the end of every row; the first two
    // rows add greys and fully saturated colours to the random pixels.
    Bitmap source = noiseBitmap(257, 131, 21);
    for (int x = 0; x < 257; ++x) {
        // The multiplication copies the low byte of x into all four bytes, which makes a grey
        // whose alpha has the same value. The mask takes x = 256 back to 0.
        source.setPixel(x, 0, 0x01010101u * uint32_t(x & 0xFF));
        source.setPixel(x, 1, qRgba(x & 0xFF, 0, 255, x & 0xFF));
    }
    const Bitmap second = noiseBitmap(257, 131, 22);
    forEachInstructionSet([&](const std::string& set) {
        Bitmap a = source;
        Img_ColorBlend(a, second);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const uint8_t* pa = source.constScanLine(y) + 4 * x;
                const uint8_t* ps = second.constScanLine(y) + 4 * x;
                double hA, sA, lA, hS, sS, lS, r, g, b;
                RGBToHSL(pa[2], pa[1], pa[0], hA, sA, lA);
                RGBToHSL(ps[2], ps[1], ps[0], hS, sS, lS);
                // Hue and saturation come from A and lightness from S. Colours are then rounded,
                // while alpha is the truncated product.
                HSLToRGB(hA, sA, lS, r, g, b);
                const QRgb want = qRgba(roundedByte(r), roundedByte(g), roundedByte(b), productTruncated(pa[3], ps[3]));
                ASSERT_EQ(a.pixel(x, y), want) << set << ": " << x << "," << y;
            }
    });
}

TEST(BlendTest, SmallerSecondBitmapBlendsOnlyTheCommonArea)
{
    const Bitmap before(4, 3, 0xFF808080);
    Bitmap a = before;
    // Multiplying by opaque black turns the 2 x 2 corner black and keeps its alpha at 255; the
    // rest of the 4 x 3 bitmap must stay grey.
    Img_Multiply(a, Bitmap(2, 2, 0xFF000000), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(a.pixel(x, y), x < 2 && y < 2 ? 0xFF000000u : 0xFF808080u) << x << "," << y;
    Bitmap empty;
    // With either side empty there is no common area, and the empty bitmap must not take on the
    // size of the other.
    Img_Screen(empty, before);
    Img_Screen(a, empty);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ToneTest, GreyIsHalfMinPlusHalfMax)
{
    struct Case { QRgb in, want; };
    // Each half is cut before the sum: 10 and 200 give 5 + 100 = 105, with the middle channel
    // ignored, while 1 and 0 give 0 + 0.
    const Case cases[] = {
        {qRgba(10, 200, 101, 255), qRgba(105, 105, 105, 255)},
        {qRgba(255, 255, 255, 7), qRgba(254, 254, 254, 7)},   // 127 + 127, alpha kept
        {qRgba(1, 1, 0, 0), qRgba(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        Bitmap b = bitmapOf(1, {c.in});
        Img_Grayscale(b);
        EXPECT_EQ(b.pixel(0, 0), c.want) << std::hex << c.in;
    }
}

TEST(ToneTest, PosterizeLevelsFromRed)
{
    struct Case { int set, red, level; };
    // A level is the lower end of the step that red falls in. Sets 3 and 4 have uneven steps: set
    // 3 sends 32 to 47 to 32 but 48 to 95 to 48, and set 4 splits off a step at 32 below its wider
    // ones.
    const Case cases[] = {
        {1, 15, 0}, {1, 16, 16}, {1, 255, 240},
        {2, 31, 0}, {2, 255, 224},
        {3, 31, 0}, {3, 32, 32}, {3, 47, 32}, {3, 48, 48}, {3, 95, 48}, {3, 96, 96},
        {3, 191, 144}, {3, 192, 192}, {3, 239, 192}, {3, 240, 240}, {3, 255, 240},
        {4, 31, 0}, {4, 63, 32}, {4, 64, 64}, {4, 128, 128}, {4, 191, 128}, {4, 255, 192},
    };
    for (const Case& c : cases) {
        // Green, blue and alpha are far from red on purpose: only red decides the level, and alpha
        // always ends at 255 for these sets.
        Bitmap b = bitmapOf(1, {qRgba(c.red, 250, 3, 40)});
        Img_Posterize(b, c.set);
        EXPECT_EQ(b.pixel(0, 0), qRgba(c.level, c.level, c.level, 255)) << "set " << c.set << " red " << c.red;
    }
    Bitmap b = bitmapOf(1, {0x12345678});
    // A set number with no levels leaves the whole pixel alone, alpha included.
    Img_Posterize(b, 5);
    EXPECT_EQ(b.pixel(0, 0), 0x12345678u) << "unknown set";
}

TEST(ColorModelTest, RgbToHslCases)
{
    struct Case { double r, g, b, h, s, l; };
    // Hue is in degrees, saturation and lightness run from 0 to 1. In the last row the maximum is
    // 200 and the minimum 64, so l = 264 / 510, s = 136 / (510 - 264), and h = 240 + 60 * (64 -
    // 128) / 136 = 211.76.
    const Case cases[] = {
        {255, 0, 0, 0, 1, 0.5},
        {0, 255, 0, 120, 1, 0.5},
        {0, 0, 255, 240, 1, 0.5},
        {255, 0, 255, 300, 1, 0.5},      // red is the maximum and green < blue
        {255, 255, 0, 60, 1, 0.5},       // red and green equal: red's sector
        {0, 255, 255, 180, 1, 0.5},      // green and blue equal: green's sector
        {64, 128, 200, 211.7647058824, 0.5528455285, 0.5176470588},  // above l = 0.5
    };
    for (const Case& c : cases) {
        double h, s, l;
        RGBToHSL(c.r, c.g, c.b, h, s, l);
        EXPECT_NEAR(h, c.h, 1e-9) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(s, c.s, 1e-9);
        EXPECT_NEAR(l, c.l, 1e-9);
    }
    for (double grey : {0.0, 128.0, 255.0}) {
        double h, s, l;
        RGBToHSL(grey, grey, grey, h, s, l);
        // A grey has no hue, which is reported as NaN. It needs isnan, since NaN compares unequal
        // even to itself, and callers must not do plain comparisons on it.
        EXPECT_TRUE(std::isnan(h));
        EXPECT_EQ(s, 0.0);
        EXPECT_DOUBLE_EQ(l, grey / 255.0);
    }
}

TEST(ColorModelTest, HslToRgbCasesAndRoundTrip)
{
    double r, g, b;
    HSLToRGB(120, 1, 0.5, r, g, b);
    EXPECT_NEAR(r, 0, 1e-9);
    EXPECT_NEAR(g, 255, 1e-9);
    EXPECT_NEAR(b, 0, 1e-9);
    // The way back has to accept that NaN hue when the saturation is 0. The result is 0.25 * 255 =
    // 63.75, so channels come back unrounded and the caller does the rounding.
    HSLToRGB(std::nan(""), 0, 0.25, r, g, b);
    EXPECT_DOUBLE_EQ(r, 63.75);
    EXPECT_DOUBLE_EQ(b, 63.75);
    // Every colour of a coarse grid comes back within rounding.
    for (int ri = 0; ri < 256; ri += 15)
        for (int gi = 0; gi < 256; gi += 17)
            for (int bi = 0; bi < 256; bi += 13) {
                double h, s, l;
                // The grid starts at black, so the NaN hue makes the round trip here too.
                RGBToHSL(ri, gi, bi, h, s, l);
                HSLToRGB(h, s, l, r, g, b);
                ASSERT_NEAR(r, ri, 1e-6);
                ASSERT_NEAR(g, gi, 1e-6);
                ASSERT_NEAR(b, bi, 1e-6);
            }
}

TEST(ColorModelTest, HexText)
{
    EXPECT_EQ(RGBToHexStr(255, 128, 0), "FF8000");
    // Each channel takes two uppercase digits with a leading zero: 0 is 00, 10 is 0A and 171 is
    // AB.
    EXPECT_EQ(RGBToHexStr(0, 10, 171), "000AAB");
}

}  // namespace
