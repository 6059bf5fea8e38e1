/*
 * Checks the rules that turn 3D panel entries into stored values, first as pure functions and then
 * on real page objects. Direction indexes and depth texts are converted on their own. After that a
 * record is loaded into ThreeDPanelValues by Preset3DPanel, changed, and written back by
 * Apply3DSettings or, for the current selection, by Store3DPanel. Gradient and depth also have
 * calls that write to the selected object directly.
 */
#include "page/PageDocument.h"
#include "render/RenderFixture.h"

#include "page/Selection.h"
#include "editing/ThreeDSettings.h"

using namespace kv::page;
using namespace kv::editing;

namespace {

// Adds nothing to the page fixture; the dial and depth tests do without it because they only
// convert values.
class ThreeDSettingsTest : public RenderTest
{
};

}  // namespace

TEST(ThreeDDial, DirectionIndexAndDialReadingAgree)
{
    struct Case { double dial; int index; };
    const Case cases[] = {
        {-22.5, 1},  {-45, 2},    {-67.5, 3},  {-90, 4},  {-112.5, 5}, {-135, 6},
        {-157.5, 7}, {180, 8},    {157.5, 9},  {135, 10}, {112.5, 11}, {90, 12},
        {67.5, 13},  {45, 14},    {22.5, 15},  {0, 16},   {10, 0},     {-180, 8},
    };
    // Indexes run in steps of 22.5 degrees against the dial's sign: -67.5 gives 3, while 45 gives
    // 16 - 2 = 14. Both 180 and -180 give 8, and 10, which is no multiple of the step, gives 0.
    for (const Case& c : cases) {
        EXPECT_EQ(AngleToDirectionIndex(c.dial), c.index) << c.dial;
        // Index 0 stands for no direction, so there is no angle to turn back into a reading.
        if (c.index > 0) {
            EXPECT_DOUBLE_EQ(DialReading(Angle3DFromIndex(c.index)), DialReading(c.dial)) << c.index;
        }
    }
    // Angle 3 stands at 292.5, read back as -67.5, and gives 3 again.
    EXPECT_DOUBLE_EQ(Angle3DFromIndex(3), 292.5);
    EXPECT_DOUBLE_EQ(DialReading(292.5), -67.5);
}

TEST(ThreeDDepth, TextIsAWholeNumberWithinTheList)
{
    struct Case { const char* text; int current; int want; };
    // Numbers outside the list are pulled to its ends, 55 to 40 and -3 to 0. Text that is no plain
    // whole number, "1e3" included, keeps the current depth.
    for (const Case& c : {Case{"12", 4, 12}, Case{"abc", 4, 4}, Case{"", 6, 6}, Case{"55", 0, 40},
                          Case{"-3", 8, 0}, Case{"1e3", 2, 2}})
        EXPECT_EQ(Depth3DFromText(c.text, c.current), c.want) << c.text;
}

TEST_F(ThreeDSettingsTest, TextBoxPresetDisablesTypeAndContrastButOkStoresThem)
{
    const int i = addText(0.1, 0.1, 0.6, 0.4, "Deep", [](TCollageGraphic& g) {
        g.threeD.angle = 3;
        g.threeD.type = 0;
        g.threeD.contrast = 2;
        g.threeD.gradient = 1;
        g.threeD.depth = 8;
        g.threeD.useColor = 1;
        g.threeD.color = 0xFF112233;
    });
    ThreeDPanelValues v;
    Preset3DPanel(page().graphic(i), v);
    EXPECT_FALSE(v.typeEnabled);
    EXPECT_FALSE(v.contrastEnabled);
    EXPECT_TRUE(v.jpg && v.contrastHigh && v.gradientRegular && v.use3DColor);
    EXPECT_DOUBLE_EQ(v.dial, -67.5);
    EXPECT_EQ(v.depthText, "8");

    TCollageGraphic stored;
    // An odd starting depth, so the 8 found below must have come from the panel values.
    stored.threeD.depth = 99;
    // The disabled flags only concern the buttons; type and contrast are still written from the
    // values.
    Apply3DSettings(v, stored);
    EXPECT_EQ(stored.threeD.angle, 3);
    EXPECT_EQ(stored.threeD.contrast, 2);
    EXPECT_EQ(stored.threeD.type, 0);
    EXPECT_EQ(stored.threeD.gradient, 1);
    EXPECT_EQ(stored.threeD.depth, 8);
    EXPECT_EQ(stored.threeD.color, 0xFF112233u);

    // "PNG" disables the contrast buttons, "JPG" enables them again.
    Image3DPNGChanged(v, true);
    EXPECT_FALSE(v.contrastEnabled);
    Image3DPNGChanged(v, false);
    EXPECT_TRUE(v.contrastEnabled);
    // A depth that is no number never reaches the record.
    v.depthText = "abc";
    Apply3DSettings(v, stored);
    EXPECT_EQ(stored.threeD.depth, 8);
}

TEST_F(ThreeDSettingsTest, GradientAndDepthWriteAtOnceAndOkCommits)
{
    const int i = addPicture(0.1, 0.1, 0.5, 0.5);
    page().currentGraphic = i;
    ActivateSubImage(app().doc, app().operations, i);
    // Cleared after the activation, so the flag checked below comes from the gradient call.
    page().object(i).graphicChanged = false;
    SetSelected3DGradient(app().doc, 2);
    EXPECT_EQ(page().graphic(i).threeD.gradient, 2);
    EXPECT_TRUE(page().object(i).graphicChanged);
    SetSelected3DDepth(app().doc, "abc");
    EXPECT_EQ(page().graphic(i).threeD.depth, 0);
    SetSelected3DDepth(app().doc, "24");
    EXPECT_EQ(page().graphic(i).threeD.depth, 24);

    ThreeDPanelValues v;
    Preset3DPanel(page().graphic(i), v);
    EXPECT_TRUE(v.contrastEnabled);
    v.dial = 45;
    Store3DPanel(app().doc, v);
    // 45 / 22.5 = 2 steps back from 16 gives 14.
    EXPECT_EQ(page().graphic(i).threeD.angle, 14);
    EXPECT_EQ(page().currentGraphic, 0);
}
