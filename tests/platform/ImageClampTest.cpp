#include "platform/ImageClamp.h"

#include <gtest/gtest.h>

namespace {

// A colour above its alpha is found wherever it lies: in a block of four pixels or in
// the row's remainder, on the first row or the last; a valid picture comes back as it is.
TEST(ImageClamp, EveryColourAboveItsAlphaIsHeldAtIt)
{
    for (const QPoint at : {QPoint(0, 0), QPoint(5, 2), QPoint(8, 3), QPoint(9, 6), QPoint(10, 6)}) {
        QImage image(11, 7, QImage::Format_ARGB32_Premultiplied);
        image.fill(0x80402010);
        const QImage valid = kv::platform::clampedForDrawing(image);
        EXPECT_EQ(valid.cacheKey(), image.cacheKey());
        reinterpret_cast<QRgb*>(image.scanLine(at.y()))[at.x()] = 0x40FF3010;
        const QImage clamped = kv::platform::clampedForDrawing(image);
        EXPECT_EQ(reinterpret_cast<const QRgb*>(clamped.constScanLine(at.y()))[at.x()], 0x40403010u) << at.x();
        EXPECT_EQ(reinterpret_cast<const QRgb*>(image.constScanLine(at.y()))[at.x()], 0x40FF3010u) << "a copy";
    }
}

}  // namespace
