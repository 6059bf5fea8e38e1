/*
 * Tests zooming, guide lines, rotation presets and centring against the tool state, the live
 * selection and the records. Zooming needs a window to refit the page to, which a callback from
 * the fixture replaces. Guide lines are chosen through the menu table, with a recording host that
 * notes the calls made to it. The `composed` counter shows that rotating and centring change the
 * live state without composing the page again.
 */
#include "commands/CommandTable.h"
#include "EditTestSupport.h"

#include "PageTestSupport.h"

#include "page/CanvasTools.h"
#include "page/PageDocument.h"
#include "page/PageView.h"

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::commands;

namespace {

class CanvasToolsTest : public EditTest
{
protected:
    // A window whose fitted page image is `fitted` at zoom 1.
    RefitPageView window(QSizeF fitted)
    {
        // The zoom factor is read when the callback runs, not when it is made, so a tool has to
        // set the factor before it asks for a refit. The callback holds the fixture by pointer and
        // must not outlive it.
        return [this, fitted](bool toOrigin) {
            if (toOrigin)
                ++scrolledHome;
            view().viewImageSize = fitted * view().zoomFactor;
            return view().viewImageSize;
        };
    }
    RecordingMenuHost host;
    int scrolledHome = 0;
};

TEST_F(CanvasToolsTest, ZoomStepsBetweenOneAndFourAndStopsShortOfTheSizeLimit)
{
    const int i = addPicture({100, 100, 200, 100});
    ActivateSubImage(app().doc, app().operations, i);
    const RefitPageView fit = window({800, 600});
    for (int step = 2; step <= 4; ++step) {
        ZoomIn(app().doc, app().operations, fit);
        EXPECT_EQ(view().zoomFactor, step);
        EXPECT_EQ(canvas().tools.zoomInEnabled, step < 4) << step;
        EXPECT_TRUE(canvas().tools.zoomOutEnabled);
    }
    ZoomIn(app().doc, app().operations, fit);
    EXPECT_EQ(view().zoomFactor, 4);
    // The selection is committed and selected again at the new size.
    EXPECT_EQ(page().currentGraphic, i);
    // Live rectangles are in view pixels, so each number of the picture is multiplied by 4.
    EXPECT_TRUE(SameRect(live().subImage, {400, 400, 800, 400}));
    for (int step = 3; step >= 1; --step)
        ZoomOut(app().doc, app().operations, fit);
    EXPECT_EQ(view().zoomFactor, 1);
    EXPECT_FALSE(canvas().tools.zoomOutEnabled);
    EXPECT_TRUE(canvas().tools.zoomInEnabled);
    // Out of all these calls just one asks the window to scroll back to the origin.
    EXPECT_EQ(scrolledHome, 1);

    // A 2500-pixel fitted page: at zoom 2, (2 + 2) x 5000 / 2 = 10000 passes 8000.
    ZoomIn(app().doc, app().operations, window({2500, 1400}));
    EXPECT_EQ(view().zoomFactor, 2);
    EXPECT_FALSE(canvas().tools.zoomInEnabled);
}

TEST_F(CanvasToolsTest, GuideLinesFallOnTheRoundedFractionsOfThePicture)
{
    struct Case { int style; int W, H; std::vector<int> rows, columns; };
    const Case cases[] = {
        {1, 1000, 600, {300}, {500}},
        {1, 1001, 601, {300}, {500}},  // 300.5 and 500.5 round to even
        {2, 1000, 600, {200, 400}, {333, 667}},
        {3, 1000, 600, {48, 552}, {25, 975}},
        {4, 1000, 600, {15, 585}, {25, 975}},
        {0, 1000, 600, {}, {}},
    };
    // Style 2 takes thirds: 1000 / 3 rounds to 333 and 2000 / 3 to 667. Style 4 keeps 2.5 percent
    // from each side, 15 of 600 and 25 of 1000.
    for (const Case& c : cases) {
        const GuideLines lines = GuideLinePositions(c.style, c.W, c.H);
        EXPECT_EQ(lines.rows, c.rows) << c.style << " " << c.W;
        EXPECT_EQ(lines.columns, c.columns) << c.style << " " << c.W;
    }
    // Style 5 puts the lines a twentieth apart, 600 / 20 = 30 and 1000 / 20 = 50. It counts the
    // far edge but not position 0, hence 20 lines and not 21.
    const GuideLines grid = GuideLinePositions(5, 1000, 600);
    ASSERT_EQ(grid.rows.size(), 20u);
    EXPECT_EQ(grid.rows.front(), 30);
    EXPECT_EQ(grid.rows.back(), 600);
    EXPECT_EQ(grid.columns.front(), 50);
    EXPECT_EQ(grid.columns.back(), 1000);
}

TEST_F(CanvasToolsTest, ChoosingGuideLinesDrawsThemOnceAtThePageImageSize)
{
    const int i = addPicture({100, 100, 200, 100});
    ActivateSubImage(app().doc, app().operations, i);
    const int before = composed;
    RunMenuRow(app(), host, "Guide Lines", "Full Grid");
    EXPECT_EQ(canvas().tools.gridStyle, 5);
    ASSERT_EQ(canvas().tools.gridImage.size(), QSize(800, 600));
    EXPECT_TRUE(canvas().tools.gridImageVisible);
    const Bitmap& g = canvas().tools.gridImage;
    // At 800 x 600 the columns are 40 apart and the rows 30. The last column works out at 800, one
    // past the last pixel, and is drawn at 799.
    EXPECT_EQ(g.pixel(7, 30), 0xFF00FF00u);
    EXPECT_EQ(g.pixel(40, 7), 0xFF00FF00u);
    EXPECT_EQ(g.pixel(799, 7), 0xFF00FF00u);  // the twentieth line, on the edge
    EXPECT_EQ(g.pixel(7, 7), 0u);
    EXPECT_EQ(page().currentGraphic, i);
    EXPECT_GT(composed, before);
    EXPECT_EQ(host.calls, QStringList{"hide all"});

    RunMenuRow(app(), host, "Guide Lines", "Guide Lines Off");
    EXPECT_EQ(canvas().tools.gridStyle, 0);
    EXPECT_FALSE(canvas().tools.gridImageVisible);
    EXPECT_EQ(canvas().tools.gridImage.size(), QSize(10, 10));
}

TEST_F(CanvasToolsTest, RotationPresetsClampAtAHalfTurn)
{
    using P = RotationPreset;
    // The five-degree presets add to the current angle and stop at the limit, 178 + 5 = 183
    // becoming 180; the rest replace it. The -20 passed below is the previous object's angle,
    // which MatchPrevious returns.
    struct Case { P preset; float from; float want; };
    const Case cases[] = {
        {P::FiveMoreClockwise, 178, 180},       {P::FiveMoreClockwise, 180, 180},
        {P::FiveMoreCounterclockwise, -177, -180}, {P::FiveMoreCounterclockwise, 10, 5},
        {P::Counterclockwise45, 10, -45},       {P::HalfTurn, 10, 180},
        {P::Zero, 10, 0},                       {P::Clockwise90, 10, 90},
        {P::MatchPrevious, 10, -20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RotationPresetAngle(c.preset, c.from, -20), c.want) << int(c.preset);

    const int i = addPicture({100, 100, 200, 100});
    page().graphic(i).geometry.rotation = 178;
    ActivateSubImage(app().doc, app().operations, i);
    const int before = composed;
    ApplyRotationPreset(app().doc, RotationPreset::FiveMoreClockwise);
    EXPECT_EQ(page().graphic(i).geometry.rotation, 180.0f);
    EXPECT_EQ(live().subImageRotation, 180.0f);
    EXPECT_EQ(live().selectionRect.rotation, 180.0f);
    EXPECT_EQ(live().frameImageRotation, 180.0f);
    EXPECT_TRUE(page().object(i).graphicChanged);
    EXPECT_EQ(composed, before);
    EXPECT_TRUE(host.calls.isEmpty());  // the list stays open
}

TEST_F(CanvasToolsTest, CentringMovesOnlyTheLiveSelection)
{
    const int i = addPicture({10, 10, 100, 80});
    ActivateSubImage(app().doc, app().operations, i);
    const int before = composed;
    CenterSelection(app().doc);
    // (800 - 100) / 2 = 350 and (600 - 80) / 2 = 260. The record keeps (10, 10) until the commit.
    EXPECT_TRUE(SameRect(live().selectionRect.rect, {350, 260, 100, 80}));
    EXPECT_TRUE(SameRect(live().subImage, {350, 260, 100, 80}));
    EXPECT_TRUE(SameRect(recordRect(i), {10, 10, 100, 80}));
    EXPECT_EQ(composed, before);
    app().doc.commitSelection();
    EXPECT_TRUE(SameRect(recordRect(i), {350, 260, 100, 80}));
}

}  // namespace
