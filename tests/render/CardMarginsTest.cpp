#include "render/Compositor.h"
#include "pixels/Bitmap.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::render;

namespace {

int darkInColumn(const QImage& img, int x)
{
    int n = 0;
    for (int y = 100; y < img.height() - 100; ++y)
        n += qGray(img.pixel(x, y)) < 128;
    return n;
}

int darkInRow(const QImage& img, int y)
{
    int n = 0;
    for (int x = 100; x < img.width() - 100; ++x)
        n += qGray(img.pixel(x, y)) < 128;
    return n;
}

// The safe margin lies 0.0294 of the width inside every edge (29.4 pixels on a
// 1000-pixel page, top and bottom too), and only while a quadrant is shown.
TEST(CardMargins, FractionOfTheWidthOnEverySide)
{
    Bitmap sheet(1000, 800, 0xFFFFFFFF);
    DrawCardSafeMargins(sheet, 0);
    const QImage none = sheet.toImage();
    EXPECT_EQ(darkInColumn(none, 29), 0);

    DrawCardSafeMargins(sheet, 2);
    const QImage img = sheet.toImage();
    EXPECT_GT(darkInColumn(img, 29), 100);
    EXPECT_GT(darkInColumn(img, 970), 100);
    EXPECT_GT(darkInRow(img, 29), 100);
    EXPECT_GT(darkInRow(img, 770), 100);
    // Not a fraction of the height (23.5 pixels) at the top and bottom.
    EXPECT_EQ(darkInRow(img, 23), 0);
    EXPECT_EQ(darkInRow(img, 776), 0);
    EXPECT_EQ(darkInColumn(img, 500), 0);
}

}  // namespace
