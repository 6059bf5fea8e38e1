#include "page/PageDocument.h"
#include "render/RenderFixture.h"

#include "page/Selection.h"
#include "projects/ProjectSettings.h"
#include "projects/captions/CaptionControls.h"
#include "projects/captions/CaptionManager.h"
#include "render/Compositor.h"

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::render;
using namespace kv::projects;

namespace {

class CaptionManagerTest : public RenderTest
{
protected:
    int selectPicture()
    {
        const int i = addPicture(0.1, 0.1, 0.6, 0.6, 0xFFFFFFFF);
        ApplyGraphics(app());
        ActivateSubImage(app().doc, app().operations, i);
        return i;
    }
};

TEST_F(CaptionManagerTest, ATextBoxIsRefusedAndNothingChanges)
{
    const int i = addText(0.1, 0.1, 0.5, 0.5, "words");
    page().currentGraphic = i;
    render().captionMode = 1;
    t.prompter.expectAlert(kCaptionsOnlyForImagesMessage, "Information");
    EXPECT_FALSE(OpenCaptionManager(app()));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(render().captionMode, 1);
    EXPECT_EQ(page().graphic(i).captions.upper, "");
}

TEST_F(CaptionManagerTest, WithNothingSelectedThePageIsCaptioned)
{
    page().multiPage.pageCaptionLower = "Old";
    page().multiPage.pageCaptionSemi = 2;
    const std::optional<CaptionManagerFields> fields = OpenCaptionManager(app());
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->title, "Page Captions");
    EXPECT_EQ(fields->lower, "Old");
    EXPECT_EQ(fields->semi, 2);
    EXPECT_EQ(render().captionMode, 1);

    page().multiPage.pageCaptionSemi = 0;
    ASSERT_TRUE(ApplyCaptionManager(app(), "Top", "", true));
    EXPECT_EQ(page().multiPage.pageCaptionUpper, "Top");
    EXPECT_EQ(page().multiPage.pageCaptionLower, "");
    EXPECT_EQ(page().multiPage.pageCaptionOutline, 1);
    EXPECT_TRUE(lifecycle().pageChanged);
    // The composed page carries the band along its top edge only.
    EXPECT_EQ(app().doc.pageImage.pixel(2, 2), 0xFF000000u);
    EXPECT_TRUE(isWhite(app().doc.pageImage.pixel(2, 297)));
}

TEST_F(CaptionManagerTest, APictureShowsItsCaptionsLiveAndClearingKeepsTheOutline)
{
    const int i = selectPicture();
    page().graphic(i).captions.outline = 1;
    const std::optional<CaptionManagerFields> fields = OpenCaptionManager(app());
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->title, "Image Captions");
    EXPECT_TRUE(fields->outline);
    EXPECT_EQ(render().captionMode, 0);

    const Bitmap plain = page().object(i).picture;
    page().object(i).graphicChanged = false;
    ASSERT_TRUE(ApplyCaptionManager(app(), "", "Below", true));
    const Bitmap& live = view().canvas.live.subImagePicture;
    EXPECT_EQ(page().graphic(i).captions.lower, "Below");
    EXPECT_EQ(live.pixel(0, live.height() - 1), 0xFF000000u);
    EXPECT_EQ(live.pixel(0, 0), plain.pixel(0, 0));
    EXPECT_TRUE(page().object(i).graphicChanged);
    EXPECT_EQ(page().object(i).picture, plain);  // the working copy stays uncaptioned

    ASSERT_TRUE(ApplyCaptionManager(app(), "", "", false));
    EXPECT_EQ(view().canvas.live.subImagePicture, plain);
    EXPECT_EQ(page().graphic(i).captions.outline, 1);
}

TEST_F(CaptionManagerTest, ButtonsCycleBackToTheStartAndActOnNothingWithoutASelection)
{
    const struct
    {
        CaptionCycle which;
        int presses;
        int CaptionBands::*objectField;
        int PageProjectSettings::*pageField;
    } cycles[] = {
        {CaptionCycle::Color, 11, &CaptionBands::colorScheme, &PageProjectSettings::pageCaptionColor},
        {CaptionCycle::TextSize, 6, &CaptionBands::textSize,
         &PageProjectSettings::pageCaptionTextSize},
        {CaptionCycle::BannerSize, 3, &CaptionBands::banner,
         &PageProjectSettings::pageCaptionBanner},
    };
    const int i = selectPicture();
    ASSERT_TRUE(OpenCaptionManager(app()));
    for (const auto& c : cycles) {
        page().graphic(i).captions.*c.objectField = 1;
        for (int press = 1; press < c.presses; ++press)
            ASSERT_TRUE(CycleCaptionSetting(app(), c.which));
        EXPECT_EQ(page().graphic(i).captions.*c.objectField, 0) << c.presses;
        ASSERT_TRUE(CycleCaptionSetting(app(), c.which));
        EXPECT_EQ(page().graphic(i).captions.*c.objectField, 1) << c.presses;
        EXPECT_EQ(page().multiPage.*c.pageField, 0);
    }
    ASSERT_TRUE(SetCaptionBackground(app(), 1));
    EXPECT_EQ(page().graphic(i).captions.semi, 1);

    // The selection is dropped while the window stays in object mode: no click records
    // anything, on no object.
    app().doc.commitSelection();
    ASSERT_EQ(page().currentGraphic, 0);
    EXPECT_FALSE(ApplyCaptionManager(app(), "Lost", "", false));
    EXPECT_FALSE(CycleCaptionSetting(app(), CaptionCycle::Color));
    EXPECT_FALSE(SetCaptionBackground(app(), 2));
    EXPECT_EQ(page().graphic(0).captions.upper, "");
    EXPECT_EQ(page().graphic(i).captions.upper, "");
    EXPECT_EQ(page().multiPage.pageCaptionUpper, "");
}

TEST(CaptionControls, ClearTextEmptiesTheFieldClickedLast)
{
    ProjectSettings settings;
    QString upper = "u", lower = "l";
    ClearLastCaptionField(settings.lastCaptionField, upper, lower);  // none clicked yet
    EXPECT_EQ(upper, "");
    EXPECT_EQ(lower, "l");
    upper = "u";
    ClearLastCaptionField(1, upper, lower);
    EXPECT_EQ(upper, "u");
    EXPECT_EQ(lower, "");
    EXPECT_EQ(NextCaptionValue(10, kCaptionColorSchemes), 0);
    EXPECT_EQ(NextCaptionValue(-3, kCaptionTextSizes), 0);
}

}  // namespace
