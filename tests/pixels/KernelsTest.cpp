#include "PixelFixtures.h"

#include "pixels/Kernels.h"
#include "pixels/Primitives.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kv::pixels;

namespace {

// The filter as plainly as it can be written: every neighbour off the bitmap is the centre.
Bitmap slowKernelFilter(const Bitmap& b, const FilterKernel& k)
{
    const int divisor = k.filterDivisor == 0 ? 1 : k.filterDivisor;
    int r = 1;
    for (int i = 0; i < 25; ++i)
        if (kernelRingMask[i] && k.filterKernel[i])
            r = 2;
    Bitmap out = b;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                long sum = 0;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int ny = y + dy, nx = x + dx;
                        if (ny < 0 || ny >= b.height() || nx < 0 || nx >= b.width()) {
                            ny = y;
                            nx = x;
                        }
                        sum += long(k.filterKernel[(dy + 2) * 5 + dx + 2]) * byteAt(b, nx, ny, c);
                    }
                out.scanLine(y)[4 * x + c] = uint8_t(std::clamp<long>(sum / divisor, 0, 255));
            }
    return out;
}

TEST(KernelTest, EveryBuiltInKernelMatchesThePlainFilterOnEveryInstructionSet)
{
    // Sizes that put every pixel on a border, and one with an inside; odd widths leave a
    // single pixel after the pairs.
    // 41 x 131 crosses boundaries of the chunks the filter works in place by, and leaves
    // pixels after the last wide vector of every instruction set. 533 pixels of a row are
    // more than two of the blocks that mirrored kernels take a row by.
    const QSize sizes[] = {{1, 1}, {2, 7}, {4, 4}, {5, 3}, {23, 11}, {41, 131}, {533, 6}};
    forEachInstructionSet([&](const std::string& set) {
        for (int n = 0; n < 16; ++n)
            for (QSize size : sizes) {
                FilterKernel k;
                SelectFilterKernel(k, n);
                const Bitmap source = noiseBitmap(size.width(), size.height(), uint32_t(n * 100 + size.width()));
                const Bitmap want = slowKernelFilter(source, k);
                Bitmap got = source;
                ApplyKernelFilter(got, k);
                EXPECT_EQ(got, want) << set << ", kernel " << n << " on " << size.width() << "x" << size.height();
            }
    });
}

TEST(KernelTest, LargeWeightsTakeTheWidePath)
{
    FilterKernel k;
    LoadKernel3x3(k, {100, -300, 100, 7, 900, 7, -1, 0, 1}, 123);
    const Bitmap source = noiseBitmap(19, 6, 9);
    Bitmap got = source;
    ApplyKernelFilter(got, k);
    EXPECT_EQ(got, slowKernelFilter(source, k));
    LoadKernel5x5(k, {0, 0, 0, 0, -2000000, 0, 0, 0, 0, 0, 0, 0, 3000000, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1000000);
    got = source;
    ApplyKernelFilter(got, k);
    EXPECT_EQ(got, slowKernelFilter(source, k)) << "negative divisor, ring weight";
}

TEST(KernelTest, BorderUsesTheCentrePixelNotTheEdge)
{
    // A 3 x 1 row 0, 100, 200 under a kernel that only looks left: the left neighbour of
    // pixel 0 does not exist, so pixel 0 reads itself.
    FilterKernel k;
    LoadKernel3x3(k, {0, 0, 0, 1, 0, 0, 0, 0, 0}, 1);
    Bitmap b = bitmapOf(3, {0xFF000000, 0xFF646464, 0xFFC8C8C8});
    ApplyKernelFilter(b, k);
    EXPECT_EQ(byteAt(b, 0, 0, 0), 0);
    EXPECT_EQ(byteAt(b, 1, 0, 0), 0);
    EXPECT_EQ(byteAt(b, 2, 0, 0), 100);
    // Under a 5 x 5 that looks two up, every row of a 3-row picture but the last reads itself.
    FilterKernel up;
    std::array<int, 25> w{};
    w[2] = 1;
    LoadKernel5x5(up, w, 1);
    Bitmap column = bitmapOf(1, {0xFF101010, 0xFF202020, 0xFF303030});
    ApplyKernelFilter(column, up);
    EXPECT_EQ(byteAt(column, 0, 0, 0), 0x10);
    EXPECT_EQ(byteAt(column, 0, 1, 0), 0x20);
    EXPECT_EQ(byteAt(column, 0, 2, 0), 0x10);
}

TEST(KernelTest, FlatPicturesUnderTheNamedFilters)
{
    const Bitmap flat(9, 8, 0xC0607080);
    Bitmap sharp = flat;
    SharpenImage(sharp);
    EXPECT_EQ(sharp, flat);
    sharp = flat;
    SharpenImageStrong(sharp);
    EXPECT_EQ(sharp, flat);
    Bitmap soft = flat;
    GaussianBlur5x5(soft);
    EXPECT_EQ(soft, flat);
    Bitmap edges = flat;
    EdgeImage(edges);
    EXPECT_EQ(edges, Bitmap(9, 8, 0xC0000000)) << "weights sum to -1: black, alpha kept";
    Bitmap sketch(9, 8, 0xFF607080);
    Img_PencilSketch(sketch);
    EXPECT_EQ(sketch, Bitmap(9, 8, 0xFFFFFFFF));
}

TEST(KernelTest, OnePixelIsUnchangedByABalancedKernel)
{
    for (int n : {0, 2, 3, 4, 5, 13}) {
        Bitmap b = bitmapOf(1, {0x7F3A9C11});
        FilterKernel k;
        SelectFilterKernel(k, n);
        ApplyKernelFilter(b, k);
        EXPECT_EQ(b.pixel(0, 0), 0x7F3A9C11u) << n;
    }
}

TEST(KernelTest, DivisorZeroRunsAsOneAndStaysOne)
{
    for (int n : {14, 15}) {
        FilterKernel k;
        SelectFilterKernel(k, n);
        EXPECT_EQ(k.filterDivisor, 0);
        Bitmap b = noiseBitmap(6, 6, 10);
        const Bitmap want = slowKernelFilter(b, k);
        ApplyKernelFilter(b, k);
        EXPECT_EQ(k.filterDivisor, 1);
        EXPECT_EQ(b, want);
    }
}

TEST(KernelTest, SelectingOutsideTheTableKeepsTheKernel)
{
    FilterKernel k;
    SelectFilterKernel(k, 4);
    const FilterKernel before = k;
    SelectFilterKernel(k, 16);
    SelectFilterKernel(k, -1);
    EXPECT_EQ(k.filterKernel, before.filterKernel);
    EXPECT_EQ(k.filterDivisor, 16);
    // A 3 x 3 lives in the centre with a zero ring.
    for (int i = 0; i < 25; ++i) {
        if (kernelRingMask[i]) {
            EXPECT_EQ(k.filterKernel[i], 0);
        }
    }
    EXPECT_EQ(k.filterKernel[12], 28);
}

TEST(KernelTest, TallPictureNeedsNoRowTable)
{
    // Taller than any fixed row table would hold.
    const Bitmap source = noiseBitmap(2, 7000, 11);
    FilterKernel k;
    SelectFilterKernel(k, 4);
    Bitmap got = source;
    ApplyKernelFilter(got, k);
    EXPECT_EQ(got, slowKernelFilter(source, k));
}

}  // namespace
