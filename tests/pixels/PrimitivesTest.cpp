#include "PixelFixtures.h"

#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace kv::pixels;

namespace {

ContrastTable contrastTable()
{
    ContrastTable t;
    BuildContrastOffset(t);
    return t;
}

// One grey opaque pixel through an operation: the resulting channel value.
template <class Op>
int greyThrough(int value, Op op)
{
    Bitmap b = bitmapOf(1, {qRgba(value, value, value, 255)});
    op(b);
    EXPECT_EQ(byteAt(b, 0, 0, 3), 255) << "alpha kept";
    EXPECT_EQ(byteAt(b, 0, 0, 0), byteAt(b, 0, 0, 2)) << "channels alike";
    return byteAt(b, 0, 0, 0);
}

TEST(ContrastTest, TableRowsHaveTheirMultipliers)
{
    const ContrastTable t = contrastTable();
    // Row n is trunc(k (c - 128) / 256); at c = 0 that is -k / 2 truncated.
    const int k[11] = {0, 10, 20, 31, 41, 51, 61, 71, 82, 92, 102};
    for (int n = 0; n <= 10; ++n) {
        EXPECT_EQ(t[n][0], -k[n] / 2) << n;
        EXPECT_EQ(t[n][255], k[n] * 127 / 256) << n;
    }
    EXPECT_EQ(t[10][127], 0);
    EXPECT_EQ(t[10][128], 0);
    EXPECT_EQ(t[10][0], -51);
    EXPECT_EQ(t[10][255], 50);
}

TEST(ContrastTest, LevelsMoveChannelsAsTheTableSays)
{
    const ContrastTable t = contrastTable();
    struct Case { int level, in, out; };
    const Case cases[] = {
        {10, 0, 0}, {10, 255, 255}, {10, 200, 228},   // clamped from -51 and 305
        {-10, 0, 51}, {-10, 255, 205},               // the table is not symmetric: keep it
        {-10, 128, 128}, {3, 128, 128}, {5, 100, 95},
        {0, 17, 17}, {0, 255, 255},
        {11, 200, 228}, {-99, 0, 51},                // outside -10..10: the nearest end
    };
    for (const Case& c : cases)
        EXPECT_EQ(greyThrough(c.in, [&](Bitmap& b) { Img_Contrast(b, c.level, t); }), c.out)
            << "level " << c.level << " value " << c.in;
}

TEST(ContrastTest, LevelZeroChangesNothingAndAlphaStays)
{
    const ContrastTable t = contrastTable();
    const Bitmap before = noiseBitmap(7, 5, 1);
    Bitmap b = before;
    Img_Contrast(b, 0, t);
    EXPECT_EQ(b, before);
    Img_Contrast(b, 7, t);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(byteAt(b, x, y, 3), byteAt(before, x, y, 3));
}

TEST(BrightnessTest, OffsetIsRoundedHalfToEven)
{
    struct Case { float percent; int in, out; };
    const Case cases[] = {
        {10, 100, 126}, {-10, 100, 74},   // 25.5 rounds to 26
        {30, 100, 176},                   // 76.5 rounds to 76
        {50, 100, 228},                   // 127.5 rounds to 128
        {10, 250, 255}, {-10, 10, 0},     // clamped
        {0, 77, 77}, {1000, 0, 255}, {-1000, 255, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(greyThrough(c.in, [&](Bitmap& b) { Img_Brightness(b, c.percent); }), c.out)
            << c.percent << "% of " << c.in;
}

TEST(BrightnessTest, TranslucentPixelKeepsAlphaAndMayExceedIt)
{
    // Stored bytes are worked on as they are: a colour may end above its alpha.
    Bitmap b = bitmapOf(1, {qRgba(100, 100, 100, 128)});
    Img_Brightness(b, 50);
    EXPECT_EQ(b.pixel(0, 0), qRgba(228, 228, 228, 128));
    EXPECT_EQ(b.toImage().pixel(0, 0), qRgba(128, 128, 128, 128)) << "clamped for drawing";
}

TEST(InvertTest, ColoursFlipAndAlphaBecomesOpaque)
{
    Bitmap b = bitmapOf(3, {0x00000000, 0x80102030, 0xFFFFFFFF});
    Img_Invert(b);
    EXPECT_EQ(b.pixel(0, 0), 0xFFFFFFFFu) << "transparent turns opaque white";
    EXPECT_EQ(b.pixel(1, 0), 0xFFEFDFCFu);
    EXPECT_EQ(b.pixel(2, 0), 0xFF000000u);
}

TEST(FlipTest, MirrorsMovePixelsAndTwiceRestores)
{
    const Bitmap before = noiseBitmap(5, 3, 2);
    Bitmap h = before;
    FlipBitmapHorizontal(h);
    Bitmap v = before;
    FlipBitmapVertical(v);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(h.pixel(4 - x, y), before.pixel(x, y));
            EXPECT_EQ(v.pixel(x, 2 - y), before.pixel(x, y));
        }
    FlipBitmapHorizontal(h);
    FlipBitmapVertical(v);
    EXPECT_EQ(h, before);
    EXPECT_EQ(v, before);
}

TEST(FlipTest, FlippingACopyLeavesTheOriginal)
{
    const Bitmap original = noiseBitmap(4, 4, 3);
    const Bitmap kept = original;
    Bitmap copy = original;
    FlipBitmapHorizontal(copy);
    FlipBitmapVertical(copy);
    EXPECT_EQ(original, kept);
    EXPECT_NE(copy, original);
}

TEST(PixelReaderTest, ReadsStoredWordAndOpaqueBlackOffTheBitmap)
{
    const Bitmap b = bitmapOf(2, {0x11223344, 0x80402010, 0x00000000, 0xFFFFFFFF});
    EXPECT_EQ(GetBitmapPixelColor(b, 1, 0), 0x80402010u) << "premultiplied, as stored";
    EXPECT_EQ(GetImagePixel(b, 0, 1), 0x00000000u);
    for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, 2}, {0, -1}}) {
        EXPECT_EQ(GetBitmapPixelColor(b, x, y), 0xFF000000u);
        EXPECT_EQ(GetImagePixel(b, x, y), 0xFF000000u);
    }
    EXPECT_EQ(GetBitmapPixelColor(Bitmap(), 0, 0), 0xFF000000u);
}

TEST(SmoothResizeTest, StepsHalveWhileBothHalvesStayLarger)
{
    struct Case { QSize from, to; QList<QSize> steps; };
    const Case cases[] = {
        {{4000, 3000}, {400, 300}, {{2000, 1500}, {1000, 750}, {500, 375}}},
        {{6000, 4000}, {800, 600}, {{3000, 2000}, {1500, 1000}}},
        {{1000, 500}, {300, 300}, {}},    // 500 x 250 is not larger in both directions
        {{400, 300}, {800, 300}, {}},     // wider, same height: the halving branch, no step
        {{800, 600}, {1600, 1200}, {}},   // enlarging: one stretch
        {{300, 300}, {300, 300}, {}},
        {{1 << 20, 1 << 20}, {1, 1}, {{1 << 19, 1 << 19}, {1 << 18, 1 << 18}, {1 << 17, 1 << 17},
                                      {1 << 16, 1 << 16}, {1 << 15, 1 << 15}, {1 << 14, 1 << 14},
                                      {1 << 13, 1 << 13}, {1 << 12, 1 << 12}, {1 << 11, 1 << 11},
                                      {1 << 10, 1 << 10}}},   // ten passes at most
    };
    for (const Case& c : cases)
        EXPECT_EQ(smoothResizeSteps(c.from, c.to), c.steps) << c.from.width() << "x" << c.from.height();
}

TEST(SmoothResizeTest, TargetSizeIsKeptAndAspectIsNot)
{
    Bitmap dest(300, 300);
    BMP_SmoothResize(dest, premultipliedNoise(1000, 500, 4));
    EXPECT_EQ(dest.size(), QSize(300, 300));
    Bitmap same(17, 9);
    const Bitmap source = noiseBitmap(17, 9, 5);
    BMP_SmoothResize(same, source);
    EXPECT_EQ(same, source) << "equal sizes copy";
}

TEST(SmoothResizeTest, ResultIsTheCascadeOfStretches)
{
    // Whether the halvings are made picture by picture or row by row, the bytes are those of
    // stretching step by step.
    struct Case { QSize from, to; };
    const Case cases[] = {
        {{800, 600}, {100, 75}},   // two exact halvings, then a stretch
        {{800, 600}, {90, 80}},
        {{800, 600}, {200, 150}},  // one halving, and the stretch is one more
        {{801, 603}, {100, 75}},   // odd sizes: general steps
        {{1604, 1202}, {150, 140}},  // exact halvings, then a general step, then the stretch
        {{1203, 402}, {140, 40}},    // a general step, then an exact halving
        {{640, 8}, {30, 3}},
    };
    for (const Case& c : cases) {
        const Bitmap source = noiseBitmap(c.from.width(), c.from.height(), uint32_t(c.to.width()));
        Bitmap want = source;
        for (QSize step : smoothResizeSteps(c.from, c.to))
            want = stretchedBitmap(want, step);
        want = stretchedBitmap(want, c.to);
        for (const PixelThreads threads : {kOneThread, PixelThreads{3}}) {
            Bitmap got(c.to.width(), c.to.height());
            BMP_SmoothResize(got, source, threads);
            EXPECT_EQ(got, want) << c.from.width() << "x" << c.from.height() << " to " << c.to.width() << "x"
                                 << c.to.height() << " on " << threads.count << " threads";
        }
    }
}

TEST(SmoothResizeTest, SeveralSizesAtOnceAreEachTheSmoothResize)
{
    // The first step made once for the reductions that share it: each result is the
    // smooth resize's own, whatever path it takes (general steps, exact halvings from the
    // shared step, no step at all, enlarging, an empty size).
    struct Case { QSize from; std::vector<QSize> to; };
    const Case cases[] = {
        {{1732, 1155}, {{800, 533}, {56, 37}, {264, 264}}},
        {{801, 603}, {{100, 75}, {56, 42}, {500, 400}, {900, 700}}},
        {{1203, 402}, {{140, 40}, {300, 100}}},
        {{1604, 1202}, {{150, 140}, {56, 42}}},  // exact halvings from the source: not shared
        {{803, 1208}, {{200, 300}, {0, 0}, {803, 1208}, {56, 56}}},
        {{5, 3}, {{2, 1}, {1, 1}}},
    };
    // The step's memory lent from call to call, of another size or of the same one
    // holding other pixels: nothing of what it held may show.
    Bitmap step;
    for (const Case& c : cases) {
        const Bitmap source = noiseBitmap(c.from.width(), c.from.height(), uint32_t(c.from.height()));
        for (const PixelThreads threads : {kOneThread, PixelThreads{3}}) {
            for (Bitmap* lent : {static_cast<Bitmap*>(nullptr), &step, &step}) {
                if (lent && !lent->isEmpty())
                    lent->fill(0x7F00FF00);
                const std::vector<Bitmap> got = SmoothResizedTo(source, c.to, threads, lent);
                ASSERT_EQ(got.size(), c.to.size());
                for (size_t k = 0; k < c.to.size(); ++k) {
                    Bitmap want(c.to[k].width(), c.to[k].height());
                    BMP_SmoothResize(want, source, threads);
                    EXPECT_EQ(got[k], want) << c.from.width() << "x" << c.from.height() << " to "
                                            << c.to[k].width() << "x" << c.to[k].height() << " on "
                                            << threads.count << " threads, step lent: " << bool(lent);
                }
            }
        }
    }
}

TEST(SmoothResizeTest, UniformStaysUniformThroughEveryPath)
{
    for (QSize from : {QSize(1000, 700), QSize(3, 2), QSize(1, 1), QSize(801, 333)})
        for (QSize to : {QSize(300, 300), QSize(1, 1), QSize(1200, 1000), QSize(400, 1)}) {
            Bitmap dest(to.width(), to.height());
            BMP_SmoothResize(dest, Bitmap(from.width(), from.height(), 0x80402010));
            EXPECT_EQ(dest, Bitmap(to.width(), to.height(), 0x80402010))
                << from.width() << "x" << from.height() << " to " << to.width() << "x" << to.height();
        }
}

TEST(StretchDrawTest, HalvingAveragesEachTwoByTwoBlockOnEveryInstructionSet)
{
    // 23 results per row: whole wide vectors of every instruction set, then pairs, then one.
    forEachInstructionSet([](const std::string& set) {
        for (int w : {1, 5, 23}) {
            const Bitmap source = noiseBitmap(2 * w, 6, uint32_t(w));
            Bitmap dest(w, 3);
            BMP_StretchDraw(dest, source);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 4; ++c) {
                        const int sum = byteAt(source, 2 * x, 2 * y, c) + byteAt(source, 2 * x + 1, 2 * y, c) +
                                        byteAt(source, 2 * x, 2 * y + 1, c) + byteAt(source, 2 * x + 1, 2 * y + 1, c);
                        ASSERT_EQ(byteAt(dest, x, y, c), (sum + 2) / 4)
                            << set << ": " << x << "," << y << " channel " << c << " of " << w;
                    }
        }
    });
}

// 64-bit FNV-1a of a bitmap's stored bytes, row by row.
uint64_t bytesHash(const Bitmap& b)
{
    uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < b.height(); ++y) {
        const uint8_t* row = b.constScanLine(y);
        for (int i = 0; i < 4 * b.width(); ++i)
            h = (h ^ row[i]) * 1099511628211ull;
    }
    return h;
}

TEST(StretchDrawTest, ScalingKeepsItsBytesOnEveryInstructionSet)
{
    // The bytes every scaling gave before its wide forms: sizes near a halving that is not
    // exact (three taps a side), one axis halving exactly, slight and large reductions,
    // enlarging, and widths around a wide vector's reach.
    struct Case { QSize from, to; bool smooth; uint64_t hash; };
    const Case cases[] = {
        {{203, 131}, {101, 65}, false, 14392637678947750345ull},
        {{204, 131}, {102, 65}, false, 13988762086079779854ull},
        {{1001, 37}, {999, 36}, false, 7044865766338470532ull},
        {{517, 23}, {7, 3}, false, 8032739873281387989ull},
        {{300, 9}, {101, 4}, false, 652537144357995172ull},
        {{45, 17}, {30, 11}, false, 8876572378191609270ull},
        {{13, 5}, {6, 2}, false, 596050109007738646ull},
        {{61, 19}, {157, 45}, false, 2082146044137440614ull},
        {{5657 / 8, 4243 / 8}, {100, 75}, true, 8335541170386662559ull},
        {{1733, 1157}, {300, 200}, true, 15204435052535242751ull},
    };
    forEachInstructionSet([&](const std::string& set) {
        for (const Case& c : cases) {
            const Bitmap source = noiseBitmap(c.from.width(), c.from.height(), uint32_t(c.from.width()));
            Bitmap dest(c.to.width(), c.to.height());
            if (c.smooth)
                BMP_SmoothResize(dest, source);
            else
                BMP_StretchDraw(dest, source);
            EXPECT_EQ(bytesHash(dest), c.hash) << set << ": " << c.from.width() << "x" << c.from.height() << " to "
                                               << c.to.width() << "x" << c.to.height();
        }
    });
}

TEST(StretchDrawTest, ReductionsByAboutHalfGiveTheBaselineBytesOnEveryInstructionSet)
{
    // An odd length to less than half (three taps) and an exact halving of one axis keep
    // each channel's sum in a 16-bit lane on the wide instruction sets: white, and white
    // columns between black ones (the outer taps at their largest), must not overflow
    // there, and across a long row (the outer weights going from one end of their range to
    // the other) nothing may drift from the baseline's 32-bit sums.
    struct Case { QSize from, to; };
    const Case cases[] = {{{2001, 7}, {1000, 3}}, {{202, 9}, {101, 4}}, {{37, 5}, {18, 2}}, {{4002, 3}, {2001, 1}}};
    for (const Case& c : cases) {
        Bitmap stripes(c.from.width(), c.from.height());
        for (int y = 0; y < c.from.height(); ++y)
            for (int x = 0; x < c.from.width(); ++x)
                stripes.setPixel(x, y, x % 2 ? 0u : 0xFFFFFFFFu);
        const Bitmap pictures[] = {Bitmap(c.from.width(), c.from.height(), 0xFFFFFFFF), stripes,
                                   noiseBitmap(c.from.width(), c.from.height(), uint32_t(c.from.height()))};
        for (const Bitmap& source : pictures) {
            std::map<std::string, Bitmap> results;
            forEachInstructionSet([&](const std::string& set) { results[set] = stretchedBitmap(source, c.to); });
            // The baseline is the instruction set without the 16-bit forms, however named.
            const auto baseline = std::find_if(results.begin(), results.end(),
                                               [](const auto& r) { return r.first.rfind("AVX", 0) != 0; });
            ASSERT_NE(baseline, results.end());
            for (const auto& [set, got] : results)
                EXPECT_EQ(got, baseline->second) << set << ": " << c.from.width() << "x" << c.from.height() << " to "
                                         << c.to.width() << "x" << c.to.height();
        }
    }
    EXPECT_EQ(byteAt(stretchedBitmap(Bitmap(2001, 7, 0xFFFFFFFF), QSize(1000, 3)), 999, 2, 1), 255);
}

TEST(StretchDrawTest, ThreeRowColumnsGiveTheBaselineBytesOnEveryInstructionSet)
{
    // Three rows to an output row take the differences from the middle row on the wide
    // instruction sets: white rows above and below a black one and the other way round
    // (the differences at their largest either way), white and noise must give the
    // baseline's bytes.
    struct Case { QSize from, to; };
    const Case cases[] = {{{37, 2001}, {18, 1000}}, {{41, 203}, {40, 101}}, {{70, 9}, {67, 4}}};
    for (const Case& c : cases) {
        std::vector<Bitmap> pictures = {Bitmap(c.from.width(), c.from.height(), 0xFFFFFFFF),
                                        noiseBitmap(c.from.width(), c.from.height(), uint32_t(c.from.width()))};
        for (int phase : {0, 1}) {
            Bitmap stripes(c.from.width(), c.from.height());
            for (int y = 0; y < c.from.height(); ++y)
                for (int x = 0; x < c.from.width(); ++x)
                    stripes.setPixel(x, y, (y + phase) % 2 ? 0u : 0xFFFFFFFFu);
            pictures.push_back(stripes);
        }
        for (const Bitmap& source : pictures) {
            std::map<std::string, Bitmap> results;
            forEachInstructionSet([&](const std::string& set) { results[set] = stretchedBitmap(source, c.to); });
            const auto baseline = std::find_if(results.begin(), results.end(),
                                               [](const auto& r) { return r.first.rfind("AVX", 0) != 0; });
            ASSERT_NE(baseline, results.end());
            for (const auto& [set, got] : results)
                EXPECT_EQ(got, baseline->second) << set << ": " << c.from.width() << "x" << c.from.height() << " to "
                                                 << c.to.width() << "x" << c.to.height();
        }
    }
}

TEST(StretchDrawTest, ReducingAveragesAreasAndEnlargingInterpolates)
{
    // Three columns 0, 90, 255 to one: the mean, 115.
    Bitmap one(1, 1);
    BMP_StretchDraw(one, bitmapOf(3, {0xFF000000, 0xFF5A5A5A, 0xFFFFFFFF}));
    EXPECT_EQ(byteAt(one, 0, 0, 0), 115);
    // Two columns 0 and 200 to four: the outer pixels repeat the edges, the inner ones sit
    // a quarter and three quarters of the way.
    Bitmap four(4, 1);
    BMP_StretchDraw(four, bitmapOf(2, {0xFF000000, 0xFFC8C8C8}));
    EXPECT_EQ(byteAt(four, 0, 0, 1), 0);
    EXPECT_EQ(byteAt(four, 1, 0, 1), 50);
    EXPECT_EQ(byteAt(four, 2, 0, 1), 150);
    EXPECT_EQ(byteAt(four, 3, 0, 1), 200);
}

TEST(StretchDrawTest, EmptySourceClearsAndEmptyDestStaysEmpty)
{
    Bitmap dest(4, 4, 0xFFFFFFFF);
    BMP_StretchDraw(dest, Bitmap());
    EXPECT_EQ(dest, Bitmap(4, 4, 0));
    Bitmap empty;
    BMP_StretchDraw(empty, noiseBitmap(3, 3, 7));
    EXPECT_TRUE(empty.isEmpty());
    BMP_SmoothResize(empty, noiseBitmap(3, 3, 7));
    EXPECT_TRUE(empty.isEmpty());
}

TEST(FillBitmapRectTest, OpaqueReplacesAndTranslucentBlends)
{
    Bitmap b(10, 10, 0xFF0000FF);
    FillBitmapRect(b, 0xFFFF0000, QRectF(QPointF(2, 2), QPointF(5, 5)));
    EXPECT_EQ(b.pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(b.pixel(4, 4), 0xFFFF0000u);
    EXPECT_EQ(b.pixel(5, 5), 0xFF0000FFu) << "right and bottom are exclusive";
    EXPECT_EQ(b.pixel(1, 2), 0xFF0000FFu);
    FillBitmapRect(b, 0x80FFFFFF, QRectF(QPointF(0, 0), QPointF(1, 1)));
    const QRgb blended = b.pixel(0, 0);
    EXPECT_EQ(qAlpha(blended), 255);
    EXPECT_NEAR(qBlue(blended), 255, 1);
    EXPECT_NEAR(qRed(blended), 128, 2);
}

TEST(EmptyBitmapTest, EveryPrimitiveLeavesItAlone)
{
    const ContrastTable t = contrastTable();
    Bitmap b;
    Img_Invert(b);
    Img_Brightness(b, 10);
    Img_Contrast(b, 5, t);
    FlipBitmapHorizontal(b);
    FlipBitmapVertical(b);
    FillBitmapRect(b, 0xFFFFFFFF, QRectF(0, 0, 5, 5));
    EXPECT_TRUE(b.isEmpty());
}

}  // namespace
