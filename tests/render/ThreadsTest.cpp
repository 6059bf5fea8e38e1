/*
 * Checks that splitting pixel work over threads never shows in the result. One test runs each
 * listed operation on copies of the same noise picture with one thread and with seven, and
 * compares the bitmaps. The other counts how often the band splitter, forEachBand, visits each
 * item.
 */
#include "PixelFixtures.h"

#include "render/pixels/Pixels.h"
#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every operation gives the same bytes on one thread and on many, on a picture large enough
// to be split, with sizes that do not divide evenly.
TEST(ThreadsTest, ResultsDoNotDependOnTheThreadCount)
{
    // The contrast operation reads this table, so it must be built before the list runs.
    ContrastTable contrast;
    BuildContrastOffset(contrast);
    const Bitmap second = noiseBitmap(613, 419, 2);
    using Op = std::function<void(Bitmap&, PixelThreads)>;
    // Operations that write to a separate target assign it back to b, so one comparison serves
    // them all.
    const std::pair<const char*, Op> ops[] = {
        {"invert", [](Bitmap& b, PixelThreads t) { Img_Invert(b, t); }},
        {"brightness", [](Bitmap& b, PixelThreads t) { Img_Brightness(b, 12, t); }},
        {"contrast", [&](Bitmap& b, PixelThreads t) { Img_Contrast(b, -4, contrast, t); }},
        {"flip h", [](Bitmap& b, PixelThreads t) { FlipBitmapHorizontal(b, t); }},
        {"flip v", [](Bitmap& b, PixelThreads t) { FlipBitmapVertical(b, t); }},
        {"smooth resize", [](Bitmap& b, PixelThreads t) { Bitmap d(101, 77); BMP_SmoothResize(d, b, t); b = d; }},
        {"stretch up", [](Bitmap& b, PixelThreads t) { Bitmap d(1001, 999); BMP_StretchDraw(d, b, t); b = d; }},
        {"sharpen", [](Bitmap& b, PixelThreads t) { SharpenImage(b, t); }},
        {"gaussian", [](Bitmap& b, PixelThreads t) { GaussianBlur5x5(b, t); }},
        {"pencil", [](Bitmap& b, PixelThreads t) { Img_PencilSketch(b, t); }},
        {"grey", [](Bitmap& b, PixelThreads t) { Img_Grayscale(b, t); }},
        {"posterize", [](Bitmap& b, PixelThreads t) { Img_Posterize(b, 3, t); }},
        {"mix", [&](Bitmap& b, PixelThreads t) { Img_Mix(b, second, 0.3, t); }},
        {"screen", [&](Bitmap& b, PixelThreads t) { Img_Screen(b, second, t); }},
        {"dodge", [&](Bitmap& b, PixelThreads t) { Img_ColorDodge(b, second, t); }},
        {"multiply", [&](Bitmap& b, PixelThreads t) { Img_Multiply(b, second, 0.6, t); }},
        {"soft light", [&](Bitmap& b, PixelThreads t) { Img_SoftLight(b, second, t); }},
        {"overlay", [&](Bitmap& b, PixelThreads t) { Img_Overlay(b, second, 1, t); }},
        {"color blend", [&](Bitmap& b, PixelThreads t) { Img_ColorBlend(b, second, t); }},
        {"stack blur", [](Bitmap& b, PixelThreads t) { StackBlur(b, 9, t); }},
        {"fmx blur", [](Bitmap& b, PixelThreads t) { IMG_FMXBlur(b, 9, t); }},
        {"img blur", [](Bitmap& b, PixelThreads t) { Img_Blur(b, 0.8f, t); }},
        {"png from mask", [&](Bitmap& b, PixelThreads t) { MakePngFromMask(b, second, t); }},
        {"mask from alpha", [](Bitmap& b, PixelThreads t) { Bitmap m; MaskFromAlpha(m, b, t); b = m; }},
    };
    // Neither side divides by seven: 419 = 7 x 59 + 6 and 613 = 7 x 87 + 4, so the bands cannot
    // all be equal.
    const Bitmap source = noiseBitmap(613, 419, 1);
    for (const auto& [name, op] : ops) {
        // The operations change their bitmap in place, so each run needs a fresh copy.
        Bitmap one = source;
        op(one, kOneThread);
        Bitmap many = source;
        op(many, PixelThreads{7});
        EXPECT_EQ(one, many) << name;
        // An operation that did nothing would pass the equality check above.
        EXPECT_NE(one, source) << name << " did something";
    }
}

TEST(ThreadsTest, BandsCoverEveryItemOnce)
{
    // The pairs include fewer items than threads, such as 1 on 64, and a thread count of 0.
    for (int items : {1, 2, 7, 1000, 4097})
        for (int threads : {0, 1, 3, 64}) {
            // Bands that do not overlap touch separate elements, so the counters need no lock.
            std::vector<int> seen(size_t(items), 0);
            forEachBand(items, PixelThreads{threads}, 1 << 20, [&](int first, int end) {
                for (int i = first; i < end; ++i)
                    ++seen[size_t(i)];
            });
            // A skipped item leaves a 0 and a repeated one a 2 or more; either makes the number of
            // ones fall short of the items.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), items) << items << " on " << threads;
        }
}

}  // namespace
