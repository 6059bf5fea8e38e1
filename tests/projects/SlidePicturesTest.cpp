/*
 * Checks the tools that edit the slide pictures of a slideshow: framing and cropping, brightness
 * and contrast steps, turns and flips, and captions. A typical fixture test writes a picture into
 * the working folder with addSlide, makes it current with select, calls a tool and reads the saved
 * file back through stored, so it judges what is on disk. The picture tools take no slide number
 * and work on the current slide, so select has to come after addSlide and before the tool. The
 * last test starts a separate program and examines the picture it writes.
 */
#include "page/PageDocument.h"
#include "support/TestApp.h"

#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "projects/ProjectSettings.h"
#include "projects/slideshow/SlideCaptions.h"
#include "projects/slideshow/SlidePictures.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <array>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::projects;

namespace {

// Blue with a red eighth in the top left corner, so a turn shows where the corner went.
QImage markedPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter(&image).fillRect(0, 0, w / 4, h / 4, QColor(255, 0, 0));
    return image;
}

// Samples a point near each corner and names the first that is red, or "none". On a 300 x 200
// picture the points are x 37 and 262, y 25 and 175, so the top left one lies in the middle of the
// 75 x 50 red patch.
QString redCorner(const Bitmap& b)
{
    const int x[] = {b.width() / 8, b.width() * 7 / 8};
    const int y[] = {b.height() / 8, b.height() * 7 / 8};
    const char* names[2][2] = {{"TL", "TR"}, {"BL", "BR"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            if (qRed(b.pixel(x[c], y[r])) > 200 && qBlue(b.pixel(x[c], y[r])) < 60)
                return names[r][c];
    return "none";
}

// A page whose slideshow has slides whose working pictures are in the working folder.
class SlideTest : public ::testing::Test
{
protected:
    SlideTest()
    {
        app().page.pageWidth = 1200;
        app().page.pageHeight = 800;
        app().doc.folder.ensureExists();
    }
    AppContext& app() { return t.app(); }
    PageProjectSettings& show() { return t.app().page.multiPage; }
    QString work(const QString& name) { return *app().doc.folder.filePath(name); }

    // Slides are numbered from 1 and entry 0 is left alone: the first slide is entry 1 with
    // SSImage101.png. Both counts and the file list grow together so that they agree. The new
    // slide is not made current.
    int addSlide(const QImage& picture)
    {
        const int n = ++show().ssEditCount;
        show().ssCount = n;
        show().slides[size_t(n)].image = QString("SSImage%1.png").arg(100 + n);
        show().ssEditorFiles << show().slides[size_t(n)].image;
        EXPECT_TRUE(picture.save(work(show().slides[size_t(n)].image)));
        return n;
    }
    Bitmap stored(int slide) { return ReadPictureFile(work(show().slides[size_t(slide)].image)); }
    // The editor's selection of a slide: it becomes current with both steps at 0.
    void select(int slide)
    {
        app().projects.currentSlide = slide;
        app().projects.slideBrightnessStep = 0;
        app().projects.slideContrastStep = 0;
    }
    int current() { return app().projects.currentSlide; }

    TestApp t;
    // GoogleTest builds a new fixture for each test, so the cache starts empty but is carried from
    // one call to the next within a test.
    SlidePictureCache cache;
};

TEST(SlideFrames, FramesOnTheShownPicture)
{
    // The picture view: a wide picture spans the width, a tall one the height, centred.
    EXPECT_EQ(ShownSlideRect({800, 200}, {400, 300}), QRectF(0, 100, 400, 100));
    EXPECT_EQ(ShownSlideRect({300, 600}, {400, 300}), QRectF(125, 0, 150, 300));
    // "Crop with SS Ratio": half the width, unless that is more than half the height.
    EXPECT_EQ(RatioCropFrame({400, 300}, 2.0), QRectF(10, 10, 200, 100));
    // Half the width, 200, would need a height of 400 at this ratio. The limit is half the height,
    // 50, so the width becomes 50 x 0.5 = 25.
    EXPECT_EQ(RatioCropFrame({400, 100}, 0.5), QRectF(10, 10, 25, 50));
    EXPECT_EQ(FreeCropFrame({400, 100}), QRectF(10, 10, 200, 50));
}

TEST_F(SlideTest, AutoCropTwiceKeepsTheWholePictureTheSecondTime)
{
    struct Case
    {
        QSize picture;
        double ratio;
        QSize want;
    };
    // The computed side is rounded: 601 / (4/3) = 450.75 gives 451. The 100 x 33 result is
    // slightly wider than 3 to 1, so a second crop worked out from its height would cut it to 99;
    // the test requires that it stays 100.
    const Case cases[] = {
        {{900, 600}, 1.0, {600, 600}},
        {{601, 1000}, 4.0 / 3.0, {601, 451}},
        {{1000, 333}, 16.0 / 9.0, {592, 333}},
        {{100, 100}, 3.0, {100, 33}},
        {{100, 100}, 0.3, {30, 100}},
    };
    for (const Case& c : cases) {
        select(addSlide(markedPicture(c.picture.width(), c.picture.height())));
        ASSERT_TRUE(AutoCropSlide(app().doc, app().projects, cache, c.ratio));
        const Bitmap once = stored(current());
        EXPECT_EQ(once.size(), c.want) << c.ratio;
        ASSERT_TRUE(AutoCropSlide(app().doc, app().projects, cache, c.ratio));
        EXPECT_EQ(stored(current()), once) << c.ratio;
    }
}

TEST_F(SlideTest, BrightnessStopsAtTenAndApplyStoresItWithoutCaptions)
{
    QImage grey(200, 100, QImage::Format_RGB32);
    grey.fill(QColor(100, 100, 100));
    const int slide = addSlide(grey);
    show().slides[size_t(slide)].captionUpper = "Stored";
    select(slide);

    for (int press = 1; press <= 10; ++press)
        EXPECT_TRUE(StepSlideAdjustment(app().doc, app().projects, SlideAdjustment::Brightness, 1)) << press;
    // The eleventh press is refused and the step stays at 10. Ten steps add 20 % of 255, which is
    // 51, so grey 100 becomes 151, or 0x97.
    EXPECT_FALSE(StepSlideAdjustment(app().doc, app().projects, SlideAdjustment::Brightness, 1));
    EXPECT_EQ(app().projects.slideBrightnessStep, 10);

    // The preview shows the caption being typed over the brightened picture.
    const Bitmap preview = SlidePreview(app(), cache, "Typed", "");
    EXPECT_EQ(preview.pixel(2, 2), 0xFF000000u);    // scheme 0: a black band
    EXPECT_EQ(preview.pixel(100, 50), 0xFF979797u);  // 100 + 20 % of 255
    // Apply stores the brightened picture alone and starts the steps again.
    ASSERT_TRUE(ApplySlideAdjustments(app().doc, app().projects, cache));
    const Bitmap applied = stored(slide);
    EXPECT_EQ(applied.pixel(2, 2), 0xFF979797u);
    EXPECT_EQ(applied.pixel(100, 50), 0xFF979797u);
    EXPECT_EQ(app().projects.slideBrightnessStep, 0);
    EXPECT_FALSE(QFile::exists(work("SSImage0.png")));
}

TEST_F(SlideTest, ACroppedSlideKeepsItsStepsAndHasNoCaptionPixels)
{
    QImage white(400, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    const int slide = addSlide(white);
    show().slides[size_t(slide)].captionUpper = "Top";
    show().slides[size_t(slide)].captionLower = "Bottom";
    select(slide);
    // The step is set before the crop, which must leave it at -1 and not reset it as Apply does.
    ASSERT_TRUE(StepSlideAdjustment(app().doc, app().projects, SlideAdjustment::Contrast, -1));

    // The shown picture is 200 x 100; the frame takes its right half.
    ASSERT_TRUE(CropSlideToFrame(app().doc, app().projects, cache, {200, 100}, QRectF(100, 0, 100, 100)));
    // The picture is twice as large as it is shown, so the frame covers x 200 to 400 and the full
    // height of 200.
    const Bitmap cropped = stored(slide);
    EXPECT_EQ(cropped.size(), QSize(200, 200));
    // Rows 1 and 198 are where captions would show. They are compared with the middle of the
    // picture, not with white, so the check does not depend on what a contrast step makes of
    // white.
    const QRgb plain = cropped.pixel(100, 100);
    for (const int y : {1, 198})
        EXPECT_EQ(cropped.pixel(100, y), plain) << y;
    EXPECT_EQ(app().projects.slideContrastStep, -1);
}

TEST_F(SlideTest, TurnsAndFlipsMoveTheCorner)
{
    // A clockwise turn and a horizontal flip both bring the corner to the top right, and the other
    // two to the bottom left. The size tells them apart, since a turn swaps the sides.
    const struct
    {
        SlideTurn turn;
        QSize size;
        const char* corner;
    } cases[] = {
        {SlideTurn::Clockwise, {200, 300}, "TR"},
        {SlideTurn::Anticlockwise, {200, 300}, "BL"},
        {SlideTurn::FlipHorizontal, {300, 200}, "TR"},
        {SlideTurn::FlipVertical, {300, 200}, "BL"},
    };
    for (const auto& c : cases) {
        select(addSlide(markedPicture(300, 200)));
        ASSERT_TRUE(TurnSlidePicture(app().doc, app().projects, cache, c.turn));
        EXPECT_EQ(stored(current()).size(), c.size) << c.corner;
        EXPECT_EQ(redCorner(stored(current())), c.corner);
    }
}

TEST_F(SlideTest, ToolsWithoutACurrentSlideDoNothing)
{
    addSlide(markedPicture(300, 200));
    // One slide is in the show, so 2 is the first number past its end, while 0 stands for no
    // current slide.
    show().ssEditCount = 1;
    show().slides[2].image = "SSImage999.png";  // beyond the show, and with no file
    for (const int slide : {0, 2}) {
        select(slide);
        EXPECT_FALSE(StepSlideAdjustment(app().doc, app().projects, SlideAdjustment::Brightness, 1));
        EXPECT_FALSE(TurnSlidePicture(app().doc, app().projects, cache, SlideTurn::Clockwise));
        EXPECT_FALSE(AutoCropSlide(app().doc, app().projects, cache, 1.0));
        EXPECT_FALSE(ApplySlideAdjustments(app().doc, app().projects, cache));
        EXPECT_TRUE(SlidePreview(app(), cache, "a", "b").isEmpty());
        EXPECT_FALSE(CycleSlideCaption(show(), slide, SlideCaptionCycle::Color));
    }
    EXPECT_FALSE(QFile::exists(work("SSImage999.png")));
    // Entry 0 exists in the table, so a colour cycled for slide 0 without a range check would be
    // written here.
    EXPECT_EQ(show().slides[0].captionColor, 0);
}

TEST_F(SlideTest, SlideCaptionButtonsCycleAndStore)
{
    const int slide = addSlide(markedPicture(30, 20));
    // The number of presses is the length of the cycle: text size goes 1, 2, 3 and back to 0, and
    // colour runs up to 10 before it returns. The member pointer lets one loop read all three
    // fields.
    const struct
    {
        SlideCaptionCycle which;
        int presses;
        int SlideRecord::*field;
    } cycles[] = {
        {SlideCaptionCycle::TextSize, 4, &SlideRecord::captionTextSize},
        {SlideCaptionCycle::Color, 11, &SlideRecord::captionColor},
        {SlideCaptionCycle::BannerSize, 3, &SlideRecord::captionBanner},
    };
    for (const auto& c : cycles) {
        for (int press = 1; press < c.presses; ++press) {
            ASSERT_TRUE(CycleSlideCaption(show(), slide, c.which));
            EXPECT_EQ(show().slides[size_t(slide)].*c.field, press);
        }
        ASSERT_TRUE(CycleSlideCaption(show(), slide, c.which));
        EXPECT_EQ(show().slides[size_t(slide)].*c.field, 0) << c.presses;
    }
    ASSERT_TRUE(SetSlideCaptionBackground(show(), slide, 2));
    ASSERT_TRUE(StoreSlideCaptionTexts(show(), slide, "Up", "Down", true));
    const CaptionSettings stored = SlideCaptions(show(), slide);
    EXPECT_EQ(stored.upper, "Up");
    EXPECT_EQ(stored.lower, "Down");
    EXPECT_EQ(stored.semi, 2);
    EXPECT_EQ(stored.outline, 1);
}

}  // namespace

// The descriptive text band, which no command calls, from the command line: the bottom
// eighth but a little of the picture turns black with the text in white, centred, the
// small text lower than the other; nothing above the band changes.
TEST(DescriptiveText, TheBandCoversTheBottomWithCentredWhiteText)
{
    TestApp t;
    QImage grey(300, 200, QImage::Format_RGB32);
    grey.fill(0xFF808080);
    ASSERT_TRUE(grey.save(t.root() + "/grey.png"));
    int heights[2] = {};
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small" : "large");
        const QString out = t.root() + (small ? "/small.png" : "/large.png");
        QStringList args{"descriptive-text", t.root() + "/grey.png", "HARBOUR", out};
        if (small)
            args << "--small";
        QProcess p;
        // Error output is merged into normal output, so readAll shows both when the exit code is
        // not 0.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(KVPROBE_EXE), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        const QImage band = QImage(out).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(band.size(), QSize(300, 200));
        EXPECT_EQ(band.pixel(0, 183), 0xFF808080u) << "above the band";
        EXPECT_EQ(band.pixel(0, 185), 0xFF000000u);
        EXPECT_EQ(band.pixel(299, 199), 0xFF000000u);
        // The limits start reversed, so the first bright pixel sets all four, and bottom stays -1
        // when there is none. The grey is 128, below the threshold of 200, so it does not count as
        // text.
        int top = 200, bottom = -1, left = 300, right = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                if (qRed(band.pixel(x, y)) > 200) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(bottom, 0) << "no text";
        EXPECT_GE(top, 184);
        // Columns run from 0 to 299, so the edges of centred text add up to 299. A sum that is off
        // by 6 means a shift of 3 pixels; the rows are checked in the same way with 2 allowed.
        EXPECT_LE(std::abs((left + right) - 299), 6) << "centred across";
        EXPECT_LE(std::abs((top + bottom) - (184 + 199)), 4) << "centred in the band";
        heights[small] = bottom - top + 1;
    }
    EXPECT_LT(heights[1], heights[0]);
}

