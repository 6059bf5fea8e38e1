#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/CardQuadrants.h"
#include "page/Page.h"
#include "page/PageView.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace kv::page;

namespace {

void place(TCollageGraphic& g, double x1, double y1, double x2, double y2)
{
    g.geometry.corners = RoundedCorners(x1, y1, x2, y2);
}

// Entering a sector and leaving it puts every object back where it was, for each sector
// and fold, whatever quadrant the object lies in.
TEST(CardQuadrants, EnterAndReturnIsARoundTrip)
{
    std::mt19937 random(1729);
    std::uniform_real_distribution<float> frac(0.0f, 1.0f);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    for (int cardType : {1, 2}) {
        for (int sector = 1; sector <= 4; ++sector) {
            SCOPED_TRACE(testing::Message() << "fold " << cardType << " sector " << sector);
            auto page = std::make_unique<Page>();
            page->graphicCount = 20;
            for (int i = 1; i <= 20; ++i) {
                TCollageGraphic& g = page->graphic(i);
                const float a = frac(random), b = frac(random);
                place(g, std::min(a, b), frac(random) / 2, std::max(a, b), 0.5 + frac(random) / 2);
                g.geometry.rotation = angle(random);
                g.textStyle.fontSize = 24;
            }
            const auto before = std::make_unique<Page>(*page);
            MapCardObjects(*page, sector, cardType, true);
            EXPECT_FLOAT_EQ(page->graphic(1).textStyle.fontSize, 48.0f);
            MapCardObjects(*page, sector, cardType, false);
            for (int i = 1; i <= 20; ++i) {
                const TCollageGraphic& g = page->graphic(i);
                const TCollageGraphic& was = before->graphic(i);
                EXPECT_NEAR(g.geometry.corners.x1, was.geometry.corners.x1, 1e-6);
                EXPECT_NEAR(g.geometry.corners.y1, was.geometry.corners.y1, 1e-6);
                EXPECT_NEAR(g.geometry.corners.x2, was.geometry.corners.x2, 1e-6);
                EXPECT_NEAR(g.geometry.corners.y2, was.geometry.corners.y2, 1e-6);
                EXPECT_NEAR(g.geometry.rotation, was.geometry.rotation, 1e-4);
                EXPECT_FLOAT_EQ(g.textStyle.fontSize, 24.0f);
                EXPECT_TRUE(page->object(i).graphicChanged);
            }
        }
    }
}

TEST(CardQuadrants, WorkedPositions)
{
    struct Case { int sector; int fold; CardBox sheet; CardBox view; };
    const Case cases[] = {
        // The whole upper-left quadrant fills the page, turned over.
        {1, 1, {0, 0, 0.5f, 0.5f, 0}, {0, 0, 1, 1, -180}},
        // The worked text box of the front.
        {3, 1, {0.6f, 0.6f, 0.9f, 0.7f, 0}, {0.2f, 0.2f, 0.8f, 0.4f, 0}},
        // Upper right, side fold: mirrored in both axes and turned.
        {2, 1, {0.75f, 0.25f, 1.0f, 0.5f, 10}, {0, 0, 0.5f, 0.5f, -170}},
        // Lower left keeps its layout; only the top fold turns each object.
        {4, 1, {0, 0.5f, 0.25f, 0.75f, 30}, {0, 0, 0.5f, 0.5f, 30}},
        {4, 2, {0, 0.5f, 0.25f, 0.75f, 30}, {0, 0, 0.5f, 0.5f, -150}},
        // An object of the front, seen from the upper left, lies off the page.
        {1, 1, {0.6f, 0.6f, 0.9f, 0.9f, 0}, {-0.8f, -0.8f, -0.2f, -0.2f, -180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sector " << c.sector << " fold " << c.fold);
        const CardBox v = CardBoxToSector(c.sheet, c.sector, c.fold);
        EXPECT_NEAR(v.x1, c.view.x1, 1e-6);
        EXPECT_NEAR(v.y1, c.view.y1, 1e-6);
        EXPECT_NEAR(v.x2, c.view.x2, 1e-6);
        EXPECT_NEAR(v.y2, c.view.y2, 1e-6);
        EXPECT_FLOAT_EQ(v.rotation, c.view.rotation);
    }
    EXPECT_EQ(CardSectorButtonText(3, 1), "Front");
    EXPECT_EQ(CardSectorLabelText(3, 2), "Cover");
    EXPECT_EQ(CardSectorButtonText(1, 2), "Inner Bottom");
    EXPECT_EQ(CardSectorButtonText(2, 1), "Inside Left");
}

// Sector 0 (or any other value) leaves every object as it was.
TEST(CardQuadrants, NoSectorMapsNothing)
{
    auto page = std::make_unique<Page>();
    page->graphicCount = 1;
    place(page->graphic(1), 0.6, 0.6, 0.9, 0.7);
    const TCollageGraphic before = page->graphic(1);
    MapCardObjects(*page, 0, 1, true);
    MapCardObjects(*page, 5, 1, true);
    EXPECT_EQ(page->graphic(1), before);
    EXPECT_FALSE(page->object(1).graphicChanged);
}

}  // namespace
