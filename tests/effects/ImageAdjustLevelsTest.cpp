#include "effects/ImageAdjust.h"
#include "pixels/Primitives.h"

#include <gtest/gtest.h>

#include <random>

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

}  // namespace
