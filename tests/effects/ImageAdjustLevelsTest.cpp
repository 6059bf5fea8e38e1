#include "effects/ImageAdjust.h"
#include "pixels/Primitives.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace kv::pixels;
using namespace kv::effects;

namespace {

// Brightness and contrast run as one table must give exactly what the two operations give
// in turn, at the ends of both ranges and with either one alone, on opaque and
// translucent pixels alike.
TEST(ImageAdjustLevels, OnePassEqualsBrightnessThenContrast)
{
    Bitmap picture(64, 16);
    std::mt19937 rng(3);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            const int a = y < 8 ? 255 : int(rng() % 256);
            picture.setPixel(x, y, qRgba(int(rng() % (a + 1)), int(rng() % (a + 1)),
                                         int(rng() % (a + 1)), a));
        }
    struct Case { int brightness; int contrast; };
    const Case cases[] = {{1, 0}, {0, 1}, {2, 2}, {10, 10}, {-10, -10}, {10, -10}, {-3, 7}};
    for (const Case& c : cases) {
        ImageAdjustSession session;
        session.previewBase = picture;
        session.levels.brightness = c.brightness;
        session.levels.contrast = c.contrast;
        Bitmap want = picture;
        if (c.brightness != 0)
            Img_Brightness(want, float(c.brightness * 2));
        if (c.contrast != 0)
            Img_Contrast(want, c.contrast, ContrastOffsets());
        EXPECT_EQ(AdjustedPreview(session), want) << c.brightness << " " << c.contrast;
    }
}

// A picture without transparency skips the flattening and the mask: what it gives must be
// the bytes of the full path under an all-white mask, for every kind of choice.
TEST(ImageAdjustLevels, OpaquePictureGivesTheFullPathsBytes)
{
    Bitmap picture(48, 40);
    std::mt19937 rng(5);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
            picture.setPixel(x, y, qRgb(int(rng() % 256), int(rng() % 256), int(rng() % 256)));
    const Bitmap white(48, 40, 0xFFFFFFFF);
    struct Case { int brightness; int contrast; std::vector<Tone> tones; int blur; int sharpen; };
    const Case cases[] = {
        {3, 0, {}, 0, 0},  {0, -4, {}, 0, 0}, {10, 10, {}, 0, 0}, {-2, 5, {}, 0, 2},
        {1, 1, {Tone::Sepia}, 0, 0}, {0, 0, {}, 3, 0}, {4, -1, {}, 2, 1},
    };
    for (const Case& c : cases) {
        ImageAdjustLevels levels;
        levels.brightness = c.brightness;
        levels.contrast = c.contrast;
        levels.tones = c.tones;
        levels.blur = c.blur;
        levels.sharpen = c.sharpen;
        const Bitmap before(picture.image().copy());
        EXPECT_EQ(AdjustedOpaquePicture(picture, levels, 24), AdjustedPicture(picture, white, levels, 24))
            << c.brightness << " " << c.contrast << " blur " << c.blur << " sharpen " << c.sharpen;
        EXPECT_EQ(picture, before) << "the source was written";
    }
}

}  // namespace
