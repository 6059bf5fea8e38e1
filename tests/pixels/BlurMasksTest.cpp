#include "PixelFixtures.h"

#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace kv::pixels;

namespace {

// The stack blur written out: a triangular convolution along rows, rounded, then along
// columns, rounded; edge pixels repeat.
Bitmap slowTriangularBlur(const Bitmap& source, int r)
{
    const int w = source.width(), h = source.height();
    const long d = long(r + 1) * (r + 1);
    Bitmap rows = source;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                long sum = 0;
                for (int i = -r; i <= r; ++i)
                    sum += (r + 1 - std::abs(i)) * long(byteAt(source, std::clamp(x + i, 0, w - 1), y, c));
                rows.scanLine(y)[4 * x + c] = uint8_t((sum + d / 2) / d);
            }
    Bitmap out = rows;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                long sum = 0;
                for (int i = -r; i <= r; ++i)
                    sum += (r + 1 - std::abs(i)) * long(byteAt(rows, x, std::clamp(y + i, 0, h - 1), c));
                out.scanLine(y)[4 * x + c] = uint8_t((sum + d / 2) / d);
            }
    return out;
}

TEST(StackBlurTest, EqualsTheTriangularConvolutionOnEveryInstructionSet)
{
    // Odd sizes leave rows after the last group of rows blurred together and columns after
    // the last wide vector; radius 130 takes the double-precision division.
    const QSize sizes[] = {{1, 1}, {1, 9}, {9, 1}, {5, 4}, {31, 17}, {300, 3}, {3, 260}, {77, 43}};
    forEachInstructionSet([&](const std::string& set) {
        for (QSize size : sizes)
            for (int r : {1, 2, 3, 7, 20, 130}) {
                const Bitmap source = noiseBitmap(size.width(), size.height(), uint32_t(r * 1000 + size.width()));
                Bitmap got = source;
                StackBlur(got, r);
                EXPECT_EQ(got, slowTriangularBlur(source, r))
                    << set << ", radius " << r << " on " << size.width() << "x" << size.height();
            }
    });
}

TEST(StackBlurTest, BandsOfRowsGiveTheSameBytesAsOneBand)
{
    // The picture is cut into one band of rows per thread, of at least radius + 2 rows, and
    // each band reads the rows beyond its edges from rows saved before the bands start.
    // Heights just at and beside a whole number of such bands, bands short enough that
    // their saved top and bottom rows overlap and long enough to wrap their ring, one row,
    // one column, pictures smaller than the radius, and the double-precision division.
    // Wider pictures at large radii go down strips of columns instead.
    struct Case
    {
        int w, h, r, threads;
    };
    const Case cases[] = {
        {13, 8, 2, 2},   {13, 9, 2, 2},    {13, 12, 2, 3},  {13, 13, 2, 3},  {7, 11, 3, 2},
        {17, 60, 4, 3},  {17, 61, 4, 7},   {1, 40, 3, 5},   {40, 1, 3, 5},   {1, 1, 9, 4},
        {6, 5, 20, 8},   {33, 47, 1, 16},  {9, 130, 7, 4},  {5, 264, 130, 2}, {3, 300, 130, 3},
        // Rows too wide for a band's ring in the cache: strips of columns.
        {1000, 6, 130, 3}, {6000, 5, 20, 2},
    };
    forEachInstructionSet([&](const std::string& set) {
        for (const Case& c : cases) {
            const Bitmap source = noiseBitmap(c.w, c.h, uint32_t(c.w * 31 + c.h * 7 + c.r));
            Bitmap got = source;
            StackBlur(got, c.r, PixelThreads{c.threads});
            EXPECT_EQ(got, slowTriangularBlur(source, c.r)) << set << ", radius " << c.r << " on " << c.w << "x"
                                                            << c.h << ", " << c.threads << " threads";
        }
    });
}

TEST(StackBlurTest, EveryWidthAroundTheWideStepsGivesTheSameBytes)
{
    // Rows are blurred in groups of one per wide vector, four pixels a step, and the columns
    // four wide vectors at a time, then one vector, then one pixel: widths through two of
    // the widest column steps leave every remainder of each, and odd heights a row after
    // the last group. The last case is wide enough to go down strips of columns, its last
    // strip of an odd width.
    struct Case
    {
        int w, h, r, threads;
    };
    std::vector<Case> cases;
    for (int w = 1; w <= 34; ++w)
        for (int h : {3, 6})
            cases.push_back({w, h, w % 3 + 1, h == 6 ? 2 : 1});
    cases.push_back({6003, 7, 20, 3});
    forEachInstructionSet([&](const std::string& set) {
        for (const Case& c : cases) {
            const Bitmap source = noiseBitmap(c.w, c.h, uint32_t(c.w * 13 + c.h));
            Bitmap got = source;
            StackBlur(got, c.r, PixelThreads{c.threads});
            EXPECT_EQ(got, slowTriangularBlur(source, c.r)) << set << ", radius " << c.r << " on " << c.w << "x"
                                                            << c.h << ", " << c.threads << " threads";
        }
    });
}

TEST(StackBlurTest, StripsOfColumnsGiveTheSameBytes)
{
    // Rows too wide for a band's ring go down tiles: bands of rows cut into strips of
    // columns, each strip carrying on the row sums of the strip to its left and reading the
    // pixels before its first column from what that strip saved. Two strips as wide as the
    // ring allows on one thread, bands of strips (bands of only saved edge rows, bands that
    // also blur rows into their ring), more strips than threads, a last strip narrower than
    // the radius, odd heights (a row after the last group of rows), heights below the
    // radius, the double-precision division, and pictures large enough for the tiles to
    // run on several threads at once. Where the strips' saved pixels would pass half the
    // picture, the row pass, then the columns.
    struct Case
    {
        int w, h, r, threads;
    };
    const Case cases[] = {
        {37500, 8, 1, 1},  {37500, 9, 1, 4},  {18000, 36, 5, 4}, {6003, 7, 20, 16},
        {1940, 5, 66, 16}, {1940, 24, 66, 16}, {1000, 7, 130, 3}, {1000, 6, 300, 3},
    };
    for (const Case& c : cases) {
        const Bitmap source = noiseBitmap(c.w, c.h, uint32_t(c.w * 17 + c.h * 5 + c.r));
        const Bitmap want = slowTriangularBlur(source, c.r);
        forEachInstructionSet([&](const std::string& set) {
            Bitmap got = source;
            StackBlur(got, c.r, PixelThreads{c.threads});
            EXPECT_EQ(got, want) << set << ", radius " << c.r << " on " << c.w << "x" << c.h << ", " << c.threads
                                 << " threads";
        });
    }
}

TEST(StackBlurTest, RoundsHalvesUp)
{
    // Radius 1: weights 1 2 1 over 4. Columns 0, 2, 0 give (0 + 4 + 0) / 4 = 1 in the
    // middle and (0 + 0 + 2) / 4 = 0.5 -> 1 at the edges.
    Bitmap b = bitmapOf(3, {0x00000000, 0x02020202, 0x00000000});
    StackBlur(b, 1);
    EXPECT_EQ(b, bitmapOf(3, {0x01010101, 0x01010101, 0x01010101}));
}

TEST(StackBlurTest, UniformPictureAndRadiusZero)
{
    for (int r : {1, 5, 80, 5000}) {
        Bitmap flat(37, 23, 0x80402010);
        StackBlur(flat, r);
        EXPECT_EQ(flat, Bitmap(37, 23, 0x80402010)) << r;
    }
    const Bitmap source = noiseBitmap(9, 9, 3);
    for (int r : {0, -4}) {
        Bitmap b = source;
        StackBlur(b, r);
        EXPECT_EQ(b, source);
    }
    Bitmap empty;
    StackBlur(empty, 5);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(FMXBlurTest, SizePaths)
{
    struct Case { QSize size; int factor; bool halved; QSize work; int radius; };
    const Case cases[] = {
        {{300, 300}, 8, false, {300, 300}, 8},
        {{301, 100}, 8, true, {150, 50}, 4},
        {{100, 301}, 9, true, {50, 150}, 4},
        {{4000, 3000}, 1, true, {2000, 1500}, 0},   // only scaled down and up
        {{601, 1}, 10, true, {300, 1}, 5},          // a half of one pixel is still one
        {{1, 1000}, 10, true, {1, 500}, 5},
    };
    for (const Case& c : cases) {
        const FMXBlurPlan plan = fmxBlurPlan(c.size, c.factor);
        EXPECT_EQ(plan.halved, c.halved) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(plan.workSize, c.work) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(plan.radius, c.radius) << c.size.width() << "x" << c.size.height();
    }
}

TEST(FMXBlurTest, SmallPictureIsBlurredDirectlyAndLargeAtHalfSize)
{
    const Bitmap small = noiseBitmap(300, 20, 4);
    Bitmap got = small;
    IMG_FMXBlur(got, 6);
    Bitmap want = small;
    StackBlur(want, 6);
    EXPECT_EQ(got, want);

    const Bitmap large = noiseBitmap(301, 100, 5);
    got = large;
    IMG_FMXBlur(got, 6);
    Bitmap half(150, 50);
    BMP_SmoothResize(half, large);
    StackBlur(half, 3);
    want = large;
    BMP_SmoothResize(want, half);
    EXPECT_EQ(got, want);
}

TEST(FMXBlurTest, ThinAndUniformPictures)
{
    for (QSize size : {QSize(1, 1), QSize(1, 700), QSize(700, 1), QSize(2, 2)}) {
        Bitmap flat(size.width(), size.height(), 0xFF336699);
        IMG_FMXBlur(flat, 10);
        EXPECT_EQ(flat, Bitmap(size.width(), size.height(), 0xFF336699)) << size.width() << "x" << size.height();
    }
}

TEST(ImgBlurTest, SizePaths)
{
    struct Case { QSize size; float amount; bool turned; QSize work; int factor; };
    const Case cases[] = {
        {{1000, 1500}, 1.0f, true, {1472, 981}, 10},
        {{1500, 1000}, 0.25f, false, {1472, 981}, 2},   // 2.5 rounds to even
        {{640, 480}, 0.75f, false, {640, 480}, 8},      // 7.5 rounds to even
        {{63, 10}, 1.0f, false, {64, 10}, 10},          // under 64: 64 wide, not 0
        {{1, 1}, 1.0f, false, {64, 64}, 10},
        {{1, 500}, 1.0f, true, {448, 1}, 10},           // one pixel wide: 1 high, not 0
        {{2000, 1}, 1.0f, false, {1984, 1}, 10},
    };
    for (const Case& c : cases) {
        const ImgBlurPlan plan = imgBlurPlan(c.size, c.amount);
        EXPECT_EQ(plan.turned, c.turned) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(plan.workSize, c.work) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(plan.blurFactor, c.factor) << c.size.width() << "x" << c.size.height();
    }
}

TEST(ImgBlurTest, KeepsSizeAndUniformity)
{
    for (QSize size : {QSize(1, 1), QSize(1, 500), QSize(500, 1), QSize(30, 20), QSize(150, 700)}) {
        Bitmap flat(size.width(), size.height(), 0xC0302010);
        Img_Blur(flat, 1.0f);
        EXPECT_EQ(flat, Bitmap(size.width(), size.height(), 0xC0302010)) << size.width() << "x" << size.height();
    }
    // A portrait picture is blurred like its landscape turn, turned back: the same picture
    // but for the rounding of the scaling, whose passes then run in the other order.
    const Bitmap portrait = premultipliedNoise(130, 200, 6);
    Bitmap got = portrait;
    Img_Blur(got, 0.5f);
    Bitmap want = rotatedQuarterTurns(portrait, 1);
    Img_Blur(want, 0.5f);
    want = rotatedQuarterTurns(want, -1);
    ASSERT_EQ(got.size(), want.size());
    int worst = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(byteAt(got, x, y, c) - byteAt(want, x, y, c)));
    EXPECT_LE(worst, 1);
    const Bitmap kept = got;
    Img_Blur(got, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(got, kept);
}

TEST(MaskTest, MakePngFromMaskOverAllPairs)
{
    Bitmap picture = columnsRamp();
    MakePngFromMask(picture, rowsRamp());
    for (int m = 0; m < 256; ++m)
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(picture.pixel(v, m), 0x01010101u * uint32_t(v * m / 255)) << v << " x " << m;
}

TEST(MaskTest, SmallerMaskLeavesTheRestAsItWas)
{
    Bitmap picture(4, 4, 0xFFFFFFFF);
    MakePngFromMask(picture, Bitmap(2, 3, 0xFF000000));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(picture.pixel(x, y), x < 2 && y < 3 ? 0u : 0xFFFFFFFFu) << x << "," << y;
    // Only the mask's red byte counts.
    Bitmap p = bitmapOf(1, {0xFF808080});
    MakePngFromMask(p, bitmapOf(1, {0x00FF0000}));
    EXPECT_EQ(p.pixel(0, 0), 0xFF808080u);
}

TEST(MaskTest, AlphaMasks)
{
    const Bitmap picture = bitmapOf(3, {0xFF123456, 0x80101010, 0x00000000});
    const Bitmap want = bitmapOf(3, {0xFFFFFFFF, 0xFF808080, 0xFF000000});
    Bitmap mask(9, 9, 0x12345678);
    MaskFromAlpha(mask, picture);
    EXPECT_EQ(mask, want);
    Bitmap undo;
    MakeEraserUndoMask(undo, picture);
    EXPECT_EQ(undo, want);
    // A mask of the right size is written where it is, the picture's other copies kept;
    // the picture may be its own mask.
    Bitmap shared = picture;
    Bitmap reused = shared;
    MaskFromAlpha(reused, picture);
    EXPECT_EQ(reused, want);
    EXPECT_EQ(shared, picture);
    MaskFromAlpha(shared, shared);
    EXPECT_EQ(shared, want);
    MaskFromAlpha(mask, Bitmap());
    EXPECT_TRUE(mask.isEmpty());
}

TEST(MaskTest, CopyAlphaChannelAtOffsets)
{
    const Bitmap source = bitmapOf(2, {0x11000000, 0x22000000, 0x33000000, 0x44000000});
    struct Case { int x, y; QList<QRgb> want; };   // a 3 x 2 destination of 0xFFABCDEF
    const Case cases[] = {
        {0, 0, {0x11ABCDEF, 0x22ABCDEF, 0xFFABCDEF, 0x33ABCDEF, 0x44ABCDEF, 0xFFABCDEF}},
        {2, 1, {0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF, 0x11ABCDEF}},
        {-1, -1, {0x44ABCDEF, 0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF}},
        {5, 0, {0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF}},
    };
    for (const Case& c : cases) {
        Bitmap dest(3, 2, 0xFFABCDEF);
        CopyAlphaChannel(dest, source, c.x, c.y);
        QList<QRgb> got;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                got.append(dest.pixel(x, y));
        EXPECT_EQ(got, c.want) << c.x << "," << c.y;
    }
}

TEST(EraserTest, BrushCentredAtTheCornerUsesItsLowerRightQuarter)
{
    Bitmap brush(100, 100, 0xFFFFFFFF);
    brush.setPixel(50, 50, 0xFF000000);   // lands on picture pixel (0, 0)
    brush.setPixel(99, 99, 0xFF808080);   // lands on (49, 49)
    brush.setPixel(49, 49, 0xFF000000);   // off the picture
    Bitmap picture(60, 60, 0xFFFFFFFF);
    ApplyEraserBrush(picture, brush, 0, 0);
    EXPECT_EQ(picture.pixel(0, 0), 0u);
    EXPECT_EQ(picture.pixel(49, 49), 0x80808080u);
    EXPECT_EQ(picture.pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(picture.pixel(50, 50), 0xFFFFFFFFu);
}

TEST(EraserTest, StampsMultiplyAndOutsideChangesNothing)
{
    const Bitmap grey(4, 4, 0xFF808080);
    Bitmap picture(10, 10, 0xFFFFFFFF);
    ApplyEraserBrush(picture, grey, 5, 5);
    ApplyEraserBrush(picture, grey, 5, 5);
    EXPECT_EQ(picture.pixel(3, 3), 0x40404040u);   // trunc(trunc(255 x 128 / 255) x 128 / 255)
    EXPECT_EQ(picture.pixel(7, 7), 0xFFFFFFFFu);
    const Bitmap kept = picture;
    for (auto [x, y] : {std::pair{-10.f, 5.f}, {5.f, 30.f}, {1e30f, 0.f}, {std::nanf(""), 3.f},
                        {std::numeric_limits<float>::infinity(), 0.f}})
        ApplyEraserBrush(picture, grey, x, y);
    EXPECT_EQ(picture, kept);
}

}  // namespace

TEST(ImgBlurTest, WritesThePictureWhereItIs)
{
    // The unturned picture is read through a second handle on its pixels; were that still
    // held when the result is written, the write would first copy the whole picture.
    Bitmap picture = premultipliedNoise(300, 200, 9);
    const uint8_t* pixels = picture.scanLine(0);
    Img_Blur(picture, 1.0f);
    EXPECT_EQ(picture.constScanLine(0), pixels);
}
