#include "PixelFixtures.h"

#include "pixels/Canvas.h"
#include "pixels/JpegFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using namespace kv::pixels;

namespace {

TEST(CanvasTest, DrawingClampsTheTargetFirst)
{
    // A colour above its alpha (as the adjustments may leave) would spill into the
    // neighbouring channel inside Qt's blending; the canvas clamps it before drawing.
    Bitmap b = bitmapOf(2, {0x40FF8020, 0x40FF8020});
    {
        Canvas canvas(b);
        canvas.fillRect(QRectF(1, 0, 1, 1), 0xFF00FF00);
    }
    EXPECT_EQ(b.pixel(0, 0), 0x40404020u);
    EXPECT_EQ(b.pixel(1, 0), 0xFF00FF00u);
}

TEST(CanvasTest, DrawBitmapScalesWithOpacity)
{
    Bitmap target(4, 4, 0xFF000000);
    {
        Canvas canvas(target);
        canvas.drawBitmap(Bitmap(1, 1, 0xFFFFFFFF), QRectF(0, 0, 2, 4), 0.5);
    }
    EXPECT_NEAR(qRed(target.pixel(0, 0)), 128, 1);
    EXPECT_NEAR(qRed(target.pixel(1, 3)), 128, 1);
    EXPECT_EQ(target.pixel(3, 3), 0xFF000000u);
}

TEST(CanvasTest, TextLandsInsideItsRectangle)
{
    Bitmap b(200, 60, 0xFFFFFFFF);
    QFont font;
    font.setPixelSize(14);
    {
        Canvas canvas(b);
        canvas.fillText("A rather long line that has to wrap", QRectF(100, 0, 100, 60), font, 0xFF000000,
                        Qt::AlignRight | Qt::AlignBottom);
        const QRectF bounds = canvas.textBounds("A rather long line that has to wrap", QRectF(100, 0, 100, 60),
                                                font, Qt::AlignRight | Qt::AlignBottom);
        EXPECT_GT(bounds.height(), 20) << "wrapped to more than one line";
    }
    bool inkLeft = false, inkRight = false;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (qRed(b.pixel(x, y)) < 128)
                (x < 100 ? inkLeft : inkRight) = true;
    EXPECT_FALSE(inkLeft);
    EXPECT_TRUE(inkRight);
}

TEST(CanvasTest, RotationGrowsTheBounds)
{
    const Bitmap source(40, 20, 0xFFFF0000);
    EXPECT_EQ(rotatedBitmap(source, 90).size(), QSize(20, 40));
    EXPECT_EQ(rotatedBitmap(source, 180).size(), QSize(40, 20));
    const Bitmap turned = rotatedBitmap(source, 45);
    EXPECT_EQ(turned.size(), QSize(43, 43));   // (40 + 20) / sqrt 2, rounded up
    EXPECT_EQ(turned.pixel(0, 0), 0u) << "corners transparent";
    EXPECT_EQ(turned.pixel(21, 21), 0xFFFF0000u);
}

TEST(CanvasTest, QuarterTurnsMovePixelsExactly)
{
    const Bitmap source = noiseBitmap(3, 2, 1);   // colours above alpha survive
    const Bitmap cw = rotatedQuarterTurns(source, 1);
    ASSERT_EQ(cw.size(), QSize(2, 3));
    EXPECT_EQ(cw.pixel(1, 0), source.pixel(0, 0)) << "top-left goes to top-right";
    EXPECT_EQ(cw.pixel(0, 2), source.pixel(2, 1));
    EXPECT_EQ(rotatedQuarterTurns(cw, -1), source);
    EXPECT_EQ(rotatedQuarterTurns(rotatedQuarterTurns(source, 2), 2), source);
    EXPECT_EQ(rotatedQuarterTurns(source, 4), source);
}

// The turn goes tile by tile: sizes that leave part tiles on both edges, thin and wide.
TEST(CanvasTest, QuarterTurnsOfLargePicturesMoveEveryPixel)
{
    for (const QSize size : {QSize(131, 70), QSize(1, 200), QSize(300, 1)}) {
        const Bitmap source = noiseBitmap(size.width(), size.height(), 7);
        const int w = size.width();
        const int h = size.height();
        const Bitmap cw = rotatedQuarterTurns(source, 1);
        const Bitmap half = rotatedQuarterTurns(source, 2);
        const Bitmap ccw = rotatedQuarterTurns(source, 3);
        ASSERT_EQ(cw.size(), QSize(h, w));
        ASSERT_EQ(ccw.size(), QSize(h, w));
        ASSERT_EQ(half.size(), size);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb p = source.pixel(x, y);
                wrong += cw.pixel(h - 1 - y, x) != p;
                wrong += half.pixel(w - 1 - x, h - 1 - y) != p;
                wrong += ccw.pixel(y, w - 1 - x) != p;
            }
        EXPECT_EQ(wrong, 0) << w << "x" << h;
    }
}

TEST(BitmapTest, SavedFileIsClampedAndLoadsBack)
{
    const QString file = QDir::tempPath() + "/kolvane-bitmap-test.png";
    Bitmap b = bitmapOf(2, {0x80FF0000, 0xFF00FF00});
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(b, file));
    const Bitmap back = ReadPictureFile(file);
    ASSERT_EQ(back.size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0x80);
    EXPECT_EQ(qRed(back.pixel(0, 0)), 0x80);
    EXPECT_EQ(back.pixel(1, 0), 0xFF00FF00u);
    EXPECT_TRUE(ReadPictureFile(file + ".missing").isEmpty());
    QFile::remove(file);
}

}  // namespace

// Pictures of 8 MiB and more live in memory of their own: they must share, detach on a
// write, outlive their copies and convert like any other.
TEST(BitmapTest, LargeBitmapsShareUntilWrittenLikeSmallOnes)
{
    auto original = std::make_unique<Bitmap>(2048, 1100, 0xFF102030);
    Bitmap copy = *original;
    copy.setPixel(7, 9, 0xFFFFFFFF);
    EXPECT_EQ(original->pixel(7, 9), 0xFF102030u);
    Bitmap shared = *original;
    original.reset();
    EXPECT_EQ(shared.pixel(2047, 1099), 0xFF102030u);
    EXPECT_EQ(copy.pixel(7, 9), 0xFFFFFFFFu);
    Bitmap blank = Bitmap::forOverwrite(3000, 1000);
    blank.fill(0xFF000000);
    blank.setPixel(2999, 999, 0xFF00FF00);
    EXPECT_EQ(blank.image().convertToFormat(QImage::Format_RGB888).pixel(2999, 999), 0xFF00FF00u);
    EXPECT_EQ(Bitmap(2048, 1100).pixel(100, 100), 0u) << "a new bitmap is transparent black";
}

// The memory of a large picture that was let go is used again for the next one of its size,
// which must still get its own pixels.
TEST(BitmapTest, ALetGoPicturesMemoryIsUsedAgainWithNewPixels)
{
    const uchar* first = nullptr;
    {
        const Bitmap gone(2048, 1100, 0xFF102030);
        first = gone.constScanLine(0);
    }
    {
        const Bitmap next(2048, 1100, 0x80402010);
        EXPECT_EQ(next.constScanLine(0), first);
        EXPECT_EQ(next, Bitmap(2048, 1100, 0x80402010));
    }
    EXPECT_EQ(Bitmap(2048, 1100), Bitmap(2048, 1100, 0)) << "a new bitmap is transparent black";
}

// A bitmap checked once is not scanned again until pixel code writes it: every way of
// writing must bring the clamp back at the next hand-over to Qt.
TEST(BitmapTest, AWriteAfterDrawingIsClampedAtTheNextHandOver)
{
    const QRgb aboveAlpha = 0x40FF2000;  // red and green above an alpha of 0x40
    const auto clamped = [](const QImage& image) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(1))[1] == 0x40402000u;
    };
    for (int way = 0; way < 3; ++way) {
        Bitmap b(4, 4);
        { Canvas canvas(b); canvas.clear(0x80000000); }
        if (way == 0)
            b.setPixel(1, 1, aboveAlpha);
        else if (way == 1)
            reinterpret_cast<QRgb*>(b.scanLine(1))[1] = aboveAlpha;
        else
            b.fill(aboveAlpha);
        EXPECT_TRUE(clamped(b.toImage())) << "way " << way;
        { Canvas canvas(b); }
        EXPECT_EQ(b.pixel(1, 1), 0x40402000u) << "way " << way;
    }
}
