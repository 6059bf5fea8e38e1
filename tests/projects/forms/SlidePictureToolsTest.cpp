#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "projects/ProjectSettings.h"
#include "projects/forms/SlideCropFrame.h"
#include "projects/forms/SlidePictureTools.h"
#include "projects/forms/TImageCaptionForm.h"
#include "projects/forms/TSSForm.h"
#include "projects/slideshow/SlideshowEditing.h"
#include "render/RenderState.h"
#include "support/TestApp.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

namespace {

// The slideshow editor over a holder twice as wide as high, with two grey slides.
struct SlideToolsWindow : ::testing::Test
{
    TestApp t;
    std::unique_ptr<TSSForm> form;
    AppContext& app() { return t.app(); }
    PageProjectSettings& m() { return t.app().page.multiPage; }

    void SetUp() override
    {
        ASSERT_TRUE(app().doc.folder.ensureExists());
        app().page.pageWidth = 1200;
        app().page.pageHeight = 800;
        app().page.holderPresentFlags.slideshowHolder = true;
        m().slideshowHolder.ratio = 2.0f;
        form = std::make_unique<TSSForm>(app(), nullptr);
        QStringList files;
        for (const char* name : {"one.png", "two.png"}) {
            QImage grey(60, 30, QImage::Format_RGB32);
            grey.fill(QColor(100, 100, 100));
            files << t.root() + "/" + name;
            ASSERT_TRUE(grey.save(files.back()));
        }
        ASSERT_EQ(AddSlideFiles(app(), files), 2);
        form->openFromMenus();
    }
    void click(const char* name)
    {
        auto* b = form->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    void selectSlide(int k) { form->SSFilesListBoxItemClick(form->SSFilesListBox->item(k - 1)); }
    Bitmap stored(int k)
    {
        return ReadPictureFile(*app().doc.folder.filePath(m().slides[size_t(k)].image));
    }
};

TEST_F(SlideToolsWindow, ToolsActOnTheSelectedSlideOnly)
{
    const char* names[] = {
        "CropWithSSRatioBtn", "CropRandom", "btnAutoCrop", "SSCropCancelBtn", "Button2", "Button3",
        "FlipHorizBtn", "FlipVertBtn", "btnBrightnessPlus", "btnBrightnessMinus", "btnContrastPlus",
        "btnContrastMinus", "btnApplyAdjustmentsToSSImage", "TextUpdateButton", "ClearTextBtn",
        "TextSizeBtn", "btnSSCaptionColor", "BannerSizeBtn", "SSDoCropBtn", "SSCancelCropBtn",
    };
    for (const char* name : names)
        EXPECT_NE(form->findChild<QPushButton*>(QLatin1String(name)), nullptr) << name;
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("SSCropSelection")), nullptr);

    // Nothing selected yet: the tools have no slide to act on.
    app().projects.currentSlide = 0;
    const Bitmap before = stored(2);
    click("Button2");
    click("btnBrightnessPlus");
    click("btnSSCaptionColor");
    EXPECT_EQ(app().projects.slideBrightnessStep, 0);
    EXPECT_EQ(stored(2), before);
    EXPECT_EQ(m().slides[0].captionColor, 0);

    selectSlide(2);
    for (int press = 0; press < 11; ++press)
        click("btnBrightnessPlus");
    EXPECT_EQ(app().projects.slideBrightnessStep, 10);
    form->CaptionUpperEF->setText("Harbour");
    click("TextUpdateButton");
    EXPECT_EQ(m().slides[2].captionUpper, "Harbour");
    click("btnApplyAdjustmentsToSSImage");
    EXPECT_EQ(app().projects.slideBrightnessStep, 0);
    EXPECT_EQ(stored(2).pixel(1, 1), 0xFF979797u);  // brightened, and no caption band
    EXPECT_EQ(stored(1), before);

    click("Button2");  // a quarter turn: 30 x 60
    click("btnAutoCrop");  // to the holder's 2 : 1
    EXPECT_EQ(stored(2).size(), QSize(30, 15));
    click("btnAutoCrop");
    EXPECT_EQ(stored(2).size(), QSize(30, 15));

    click("CropRandom");
    auto* frame = form->findChild<SlideCropFrame*>(QStringLiteral("SSCropSelection"));
    ASSERT_TRUE(frame->isVisible());
    click("SSDoCropBtn");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(stored(2).size(), QSize(15, 8));  // half of each side, 7.5 to the even 8
}

// "Is Pano Image" stores the current slide's flag from its click; its change handler, bound
// to nothing, stores the box's state the same way.
TEST_F(SlideToolsWindow, IsPanoIsStoredByTheClickAndByTheUnboundChangeHandler)
{
    selectSlide(2);
    auto* box = form->findChild<QCheckBox*>(QStringLiteral("SSIsPanoCB"));
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_EQ(m().slides[2].isPano, 1);
    box->setChecked(false);  // no click: the stored flag stays
    EXPECT_EQ(m().slides[2].isPano, 1);
    form->PictureTools->SSIsPanoCBChange();
    EXPECT_EQ(m().slides[2].isPano, 0);
    EXPECT_EQ(m().slides[1].isPano, 0);
}

TEST_F(SlideToolsWindow, ClearTextFollowsTheFieldClickedLastInEitherWindow)
{
    m().pageCaptionUpper = "Page top";
    m().pageCaptionLower = "Page bottom";
    TImageCaptionForm captions(app(), nullptr);
    captions.openFromMainWindow(nullptr);
    ASSERT_EQ(app().render.captionMode, 1);

    // A click into the editor's lower field makes the caption manager clear its lower one.
    QTest::mouseClick(form->CaptionLowerEF, Qt::LeftButton);
    captions.ClearTextBtn->click();
    EXPECT_EQ(m().pageCaptionLower, "");
    EXPECT_EQ(m().pageCaptionUpper, "Page top");

    // And a click into the manager's upper field makes the editor clear its upper one.
    selectSlide(1);
    form->CaptionUpperEF->setText("Up");
    form->CaptionLowerEF->setText("Down");
    QTest::mouseClick(captions.CaptionUpperEF, Qt::LeftButton);
    click("ClearTextBtn");
    EXPECT_EQ(m().slides[1].captionUpper, "");
    EXPECT_EQ(m().slides[1].captionLower, "Down");
}

}  // namespace
