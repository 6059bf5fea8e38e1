// The label naming a linked object's link kind stands clear of the rotation handles.
#include "page/LinkLabel.h"

#include <gtest/gtest.h>

TEST(LinkLabel, StandsAboveTheFrameUnlessAnEdgeIsNear)
{
    // Page image 800 wide, handles 32 high, label 60 x 18: above means y = -32 - 7 - 18.
    struct Case { const char* name; QRectF frame; QPointF at; };
    const Case cases[] = {
        {"centred above", QRectF(100, 200, 200, 100), QPointF(70, -57)},
        {"57 px above the top still fits", QRectF(100, 77, 200, 100), QPointF(70, -57)},
        {"near the top: below the handle", QRectF(100, 76, 200, 100), QPointF(70, 57)},
        {"past the right edge: to the left", QRectF(700, 200, 200, 100), QPointF(-60, -57)},
        {"left of the page: to the right", QRectF(-50, 200, 200, 100), QPointF(200, -57)},
        {"top left corner", QRectF(-10, 0, 40, 40), QPointF(40, 57)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::page::PositionLinkTypePanel(c.frame, QSizeF(60, 18), 800, 32, 32), c.at) << c.name;
}
