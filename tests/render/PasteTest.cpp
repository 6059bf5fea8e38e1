/*
 * Compares the optimised paste routines with slow, plain references, pixel by pixel and without
 * tolerance. One test recomputes each destination pixel with over(); the other checks that two
 * shortcuts give the same bitmap as the ordinary paste they stand for. Both draw their input from
 * awkward(), whose fixed seeds make a failure repeatable.
 */
#include "render/Paste.h"

#include <gtest/gtest.h>

#include <random>

using namespace kv::pixels;
using namespace kv::render;

namespace {

// Divides by 255 to the nearest whole number without a division: 127 gives 0, 128 gives 1, and 128
// x 255 gives 128.
uint32_t div255(uint32_t x)
{
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Source over destination for one stored word, as the page routines define it: colours
// held at alpha, the source scaled by the opacity k, a transparent source leaving the
// destination.
uint32_t over(uint32_t s, uint32_t d, uint32_t k)
{
    const uint32_t a0 = s >> 24;
    if (a0 == 0)
        return d;
    // Limiting each colour to alpha keeps the sum below within a byte: the source adds at most sa
    // and the destination at most 255 - sa. 0x40FFFFFF thus counts as 0x40404040.
    uint32_t c[4] = {std::min(s & 0xFF, a0), std::min((s >> 8) & 0xFF, a0), std::min((s >> 16) & 0xFF, a0), a0};
    uint32_t out = 0;
    const uint32_t sa = div255(c[3] * k);
    for (int n = 0; n < 4; ++n) {
        const uint32_t v = div255(c[n] * k) + div255(((d >> (8 * n)) & 0xFF) * (255 - sa));
        out |= std::min(v, 255u) << (8 * n);
    }
    return out;
}

// Words that meet every branch: transparent with colour, colour above alpha, opaque,
// translucent, and random ones.
Bitmap awkward(int w, int h, unsigned seed)
{
    const uint32_t fixed[] = {0x00000000, 0x00FF80FF, 0xFF123456, 0x80FF0000, 0x01010101,
                              0xFE7F7F7F, 0x40FFFFFF, 0xFFFFFFFF, 0x7F7F7F7F, 0x80402010};
    std::mt19937 rng(seed);
    Bitmap b = Bitmap::forOverwrite(w, h);
    // About one word in three is random; the others come from the fixed list, so the special cases
    // turn up often.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, rng() % 3 == 0 ? rng() : fixed[rng() % 10]);
    return b;
}

TEST(Paste, EveryPixelIsSourceOverDestinationAtTheOpacity)
{
    struct Case { int w, h, x, y; double opacity; };
    // Widths that leave remainders after blocks of four, clipping on every side.
    const Case cases[] = {{13, 7, 2, 3, 1.0}, {9, 5, -3, -2, 0.5}, {21, 4, 15, 1, 0.31}, {1, 1, 0, 0, 1.0},
                          {6, 6, 0, 0, 0.002}, {17, 9, -1, 18, 0.999}};
    for (const Case& c : cases) {
        const Bitmap source = awkward(c.w, c.h, unsigned(c.w * 31 + c.h));
        Bitmap dest = awkward(24, 20, 7);
        // The blend overwrites dest, so the expected values need the destination as it was.
        const Bitmap before = dest;
        BlendBitmapOnto(dest, source, c.x, c.y, c.opacity);
        // The opacity becomes a whole step from 0 to 255: 0.5 is 127.5 and rounds to 128, and
        // 0.002 still gives 1.
        const uint32_t k = uint32_t(std::clamp(RoundHalfEven(c.opacity * 255.0), 0, 255));
        for (int y = 0; y < dest.height(); ++y)
            for (int x = 0; x < dest.width(); ++x) {
                const int sx = x - c.x, sy = y - c.y;
                const bool inside = sx >= 0 && sy >= 0 && sx < c.w && sy < c.h && k > 0;
                // Pixels outside the source are compared too, so a write beyond the clipped area
                // fails the test.
                const uint32_t want = inside ? over(source.pixel(sx, sy), before.pixel(x, y), k) : before.pixel(x, y);
                ASSERT_EQ(dest.pixel(x, y), want) << c.w << "x" << c.h << " at " << x << "," << y;
            }
    }
}

TEST(Paste, TheShortcutsEndAsThePastesTheyReplace)
{
    for (const QSize size : {QSize(1, 1), QSize(1, 6), QSize(6, 1), QSize(2, 2), QSize(11, 7)}) {
        const Bitmap picture = awkward(size.width(), size.height(), 3);

        Bitmap pasted(size.width(), size.height());
        PasteBitmapAt(pasted, 0, 0, picture, 1.0f);
        Bitmap inPlace = picture;
        // This has to change words, not just keep them, as a paste also limits colours to alpha.
        AsPastedOnTransparent(inPlace);
        EXPECT_EQ(inPlace, pasted) << size.width() << "x" << size.height();

        Bitmap black(size.width(), size.height(), 0xFF000000);
        // Only the alpha of the picture is kept, which makes the black shape the silhouette paste
        // must match.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                black.setPixel(x, y, picture.pixel(x, y) & 0xFF000000);
        Bitmap viaBlack = awkward(14, 9, 5);
        // Both pastes need the same starting destination. At (2, 1) even the 11 x 7 picture fits
        // into 14 x 9, so nothing is clipped here.
        Bitmap silhouette = viaBlack;
        PasteBitmapAt(viaBlack, 2, 1, black, 0.6f);
        PasteSilhouetteAt(silhouette, 2, 1, picture, 0.6f);
        EXPECT_EQ(silhouette, viaBlack) << size.width() << "x" << size.height();
    }
}

}  // namespace
