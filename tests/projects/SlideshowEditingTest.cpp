/*
 * Checks the slideshow editor's operations on the page's slides: adding, pasting, moving,
 * deleting, reverting and clearing, then the show settings, the preview and the reduction of large
 * photographs. Tests on the fixture make small source pictures and run an operation, and many then
 * call expectConsistent, which compares the slide table, both counts, the editor's file list and
 * the files on disk. Expected alerts and questions are queued on the prompter before the call that
 * raises them, and allShown confirms at the end that they came. Slides are numbered from 1, and a
 * current slide of 0 means none.
 */
#include "page/PageDocument.h"
#include "page/PageTestSupport.h"

#include "base/AppContext.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "projects/ProjectSettings.h"
#include "projects/slideshow/ShowSettings.h"
#include "projects/slideshow/SlidePreview.h"
#include "projects/slideshow/SlideTable.h"
#include "projects/slideshow/SlideshowEditing.h"
#include "pixels/Primitives.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QSet>

#include <cmath>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

namespace {

struct SlideshowTest : ::testing::Test
{
    TestApp t;
    AppContext& app() { return t.app(); }
    PageProjectSettings& m() { return t.app().page.multiPage; }
    WorkingFolder folder() { return t.app().doc.folder; }

    void SetUp() override
    {
        ASSERT_TRUE(folder().ensureExists());
        // A fixed seed makes the drawn picture names the same on each run.
        app().projects.slideNames.seed(7);
    }

    // A picture file of one colour and size in the test folder.
    QString photo(const QString& name, QSize size = {40, 30}, QRgb colour = 0xFF3366AA)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = t.root() + "/" + name;
        // EXPECT is used because a GoogleTest ASSERT needs a function that returns void. The
        // suffix of the name decides the file format.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QStringList photos(int n)
    {
        QStringList files;
        for (int i = 0; i < n; ++i)
            files << photo(QString("p%1.png").arg(i));
        return files;
    }

    // The table's slides as fields, and the checks that every view of the show agrees.
    void expectConsistent()
    {
        // These checks stop the function before the loop can index ssEditorFiles past its end. A
        // failed ASSERT leaves this function but not the test that called it.
        ASSERT_EQ(m().ssCount, m().ssEditCount);
        ASSERT_EQ(m().ssEditorFiles.size(), m().ssEditCount);
        QSet<QString> names;
        for (int k = 1; k <= m().ssEditCount; ++k) {
            const QString& name = m().slides[size_t(k)].image;
            EXPECT_EQ(m().ssEditorFiles[k - 1], name);
            EXPECT_TRUE(QFile::exists(folder().path() + name)) << name.toStdString();
            EXPECT_FALSE(names.contains(name)) << "two slides share " << name.toStdString();
            names << name;
            // SSImage has 7 characters and .png has 4, so SSImage101.png, 14 long, gives mid(7, 3)
            // = "101". Text that is not a number becomes 0 and fails the lower limit.
            const int n = name.mid(7, name.size() - 11).toInt();
            EXPECT_TRUE(name.startsWith("SSImage") && name.endsWith(".png") && n >= 101 && n <= 9999)
                << name.toStdString();
        }
        // Entries past the last slide must equal a default record, or a slide added later could
        // take over captions left by a deleted one.
        for (int k = m().ssEditCount + 1; k <= kSlideLimit; ++k)
            EXPECT_EQ(SlideAt(m(), k), SlideRecord()) << "entry " << k << " is not cleared";
    }

    // Slides added straight into the table, each with fields of its own.
    void addMarkedSlides(int n)
    {
        // Going through AddSlideFromFile gives each slide a source and a working picture. The
        // fields vary with i so that mixed-up records show: slide 3 gets outline 1, semi 0, banner
        // 0, text size 3 and isPano 0, while slide 4 gets 0, 1, 1, 0 and 1.
        for (int i = 1; i <= n; ++i) {
            ASSERT_GT(AddSlideFromFile(app().doc, app().projects, app().prompter, photo(QString("s%1.png").arg(i))),
                      0);
            SlideRecord f = SlideAt(m(), m().ssEditCount);
            f.captionUpper = QString("up%1").arg(i);
            f.captionLower = QString("low%1").arg(i);
            f.captionOutline = i % 2;
            f.captionColor = i;
            f.captionSemi = i % 3;
            f.captionBanner = i % 3;
            f.captionTextSize = i % 4;
            f.isPano = 1 - i % 2;
            SetSlide(m(), m().ssEditCount, f);
        }
    }
};

TEST_F(SlideshowTest, AddKeepsToTheLimitWithOneAlert)
{
    // 98 slides and five chosen: the alert, then two slides, the last of them current.
    for (int i = 0; i < 98; ++i) {
        // These records are appended directly, so an empty file is made for each name:
        // expectConsistent asks whether the file exists, not what it holds. The numbers 1000 to
        // 1097 lie within the range it accepts.
        SlideRecord f;
        f.image = QString("SSImage%1.png").arg(1000 + i);
        f.fileSpec = QString("/old/%1.jpg").arg(i);
        QFile(folder().path() + f.image).open(QIODevice::WriteOnly);
        ASSERT_TRUE(AppendSlide(m(), f));
    }
    const QStringList five = photos(5);
    // One alert covers the three files left over. The result is the number added, and five[0] and
    // five[1] become slides 99 and 100.
    t.prompter.expectAlert(kSlideLimitMessage, "Error Alert");
    EXPECT_EQ(AddSlideFiles(app(), five), 2);
    EXPECT_EQ(m().ssEditCount, 100);
    EXPECT_EQ(m().slides[5].fileSpec, "/old/4.jpg") << "earlier sources stay";
    EXPECT_EQ(m().slides[99].fileSpec, five[0]);
    EXPECT_EQ(m().slides[100].fileSpec, five[1]);
    EXPECT_EQ(app().projects.currentSlide, 100);
    expectConsistent();

    // At 100, Add and Paste both refuse with the alert and add nothing.
    t.prompter.expectAlert(kSlideLimitMessage, "Error Alert");
    EXPECT_EQ(AddSlideFiles(app(), photos(1)), 0);
    // The clipboard holds a picture, so that the limit is the reason for the refusal.
    t.desktop.clipImage = QImage(photo("clip.png"));
    t.prompter.expectAlert(kSlideLimitMessage, "Error Alert");
    EXPECT_EQ(PasteSlideFromClipboard(app()), 0);
    EXPECT_EQ(m().ssEditCount, 100);
    expectConsistent();
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(SlideshowTest, AFileThatFailsIsReportedAndTheRestGoOn)
{
    QStringList files = photos(2);
    const QString broken = t.root() + "/broken.jpg";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    // The broken file sits between two good ones, so slide 2 has to come from files[2], which
    // shows that the loop went on after the failure.
    files.insert(1, broken);
    t.prompter.expectMessage(QString(kSlideLoadFailedMessage) + broken);
    EXPECT_EQ(AddSlideFiles(app(), files), 2);
    EXPECT_EQ(m().slides[2].fileSpec, files[2]);
    EXPECT_EQ(app().projects.currentSlide, 2);
    expectConsistent();
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(SlideshowTest, PasteKeepsThePictureAsTheSlidesSource)
{
    t.desktop.clipText = "words";
    t.prompter.expectAlert(kSlideClipboardMessage, "Error Alert");
    EXPECT_EQ(PasteSlideFromClipboard(app()), 0);

    addMarkedSlides(1);
    app().projects.currentSlide = 1;
    t.desktop.clipImage = QImage(photo("clip.png", {20, 10}, 0xFF00FF00));
    EXPECT_EQ(PasteSlideFromClipboard(app()), 2);
    EXPECT_EQ(app().projects.currentSlide, 1) << "paste leaves the current slide";
    // Paste leaves two files in the working folder: the source named by fileSpec and the working
    // picture named by image. The names must differ, because a revert deletes the working picture
    // and reads the source again.
    const QString source = m().slides[2].fileSpec;
    EXPECT_TRUE(source.startsWith(folder().path() + "SSImage"));
    EXPECT_NE(QFileInfo(source).fileName(), m().slides[2].image);
    EXPECT_EQ(QImage(source).pixel(3, 3), 0xFF00FF00u);
    expectConsistent();

    // Reverting the pasted slide finds its source; the old working picture goes.
    const QString old = m().slides[2].image;
    EXPECT_TRUE(RevertSlide(app().doc, app().projects, app().prompter, 2));
    EXPECT_FALSE(QFile::exists(folder().path() + old));
    EXPECT_TRUE(QFile::exists(source));
    expectConsistent();
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(SlideshowTest, MoveDeleteAndRevertCarryEveryField)
{
    addMarkedSlides(4);
    // These copies are taken before the edits so that whole records can be compared. The move
    // turns the order s1 s2 s3 s4 into s1 s2 s4 s3, and the delete leaves s1 s4 s3.
    const SlideRecord s1 = SlideAt(m(), 1), s2 = SlideAt(m(), 2), s3 = SlideAt(m(), 3),
                      s4 = SlideAt(m(), 4);

    // Slide 3 down: it is slide 4, current, with all its fields.
    EXPECT_EQ(MoveSlideAndSelect(app().doc, app().projects, 3, 1), 4);
    EXPECT_EQ(SlideAt(m(), 4), s3);
    EXPECT_EQ(SlideAt(m(), 3), s4);
    EXPECT_EQ(app().projects.currentSlide, 4);
    // Nothing moves past the ends.
    EXPECT_EQ(MoveSlideAndSelect(app().doc, app().projects, 1, -1), 0);
    EXPECT_EQ(MoveSlideAndSelect(app().doc, app().projects, 4, 1), 0);
    // Slide 0 is not a slide either, and the result 0 means that nothing was moved.
    EXPECT_EQ(MoveSlideAndSelect(app().doc, app().projects, 0, 1), 0);
    expectConsistent();

    // Deleting slide 2 of 4: its picture goes, the others close up, none is current.
    DeleteSlideAndPicture(app().doc, app().projects, 2);
    EXPECT_FALSE(QFile::exists(folder().path() + s2.image));
    EXPECT_EQ(m().ssEditCount, 3);
    EXPECT_EQ(SlideAt(m(), 1), s1);
    EXPECT_EQ(SlideAt(m(), 2), s4);
    EXPECT_EQ(SlideAt(m(), 3), s3);
    EXPECT_EQ(app().projects.currentSlide, 0);
    expectConsistent();

    // Reverting slide 2 of 3: a new picture from the source, captions cleared, in place.
    EXPECT_TRUE(RevertSlide(app().doc, app().projects, app().prompter, 2));
    const SlideRecord reverted = SlideAt(m(), 2);
    EXPECT_NE(reverted.image, s4.image);
    EXPECT_FALSE(QFile::exists(folder().path() + s4.image));
    // A reverted slide is a default record apart from its picture name and source. The name is
    // taken from the result because it is drawn at random.
    SlideRecord want;
    want.image = reverted.image;
    want.fileSpec = s4.fileSpec;
    EXPECT_EQ(reverted, want);
    EXPECT_EQ(SlideAt(m(), 1), s1);
    EXPECT_EQ(SlideAt(m(), 3), s3);
    EXPECT_EQ(app().projects.currentSlide, 2);
    expectConsistent();

    // A source that is gone: the message, nothing changes.
    QFile::remove(s1.fileSpec);
    t.prompter.expectMessage(QString(kSourceMissingMessage) + s1.fileSpec);
    EXPECT_FALSE(RevertSlide(app().doc, app().projects, app().prompter, 1));
    EXPECT_EQ(SlideAt(m(), 1), s1);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(SlideshowTest, ClearAllAsksFirst)
{
    addMarkedSlides(3);
    // The path is kept now because clearing empties the entry that holds the name.
    const QString first = folder().path() + m().slides[1].image;
    FillWithObjects(app().page, 1);
    // The second argument is the answer the prompter gives; after a no, all three slides must
    // still be there.
    t.prompter.expectWarningYesNo(kClearSlidesQuestion, false);
    EXPECT_FALSE(ClearAllSlides(app().doc, app().projects, app().prompter));
    EXPECT_EQ(m().ssEditCount, 3);

    t.prompter.expectWarningYesNo(kClearSlidesQuestion, true);
    EXPECT_TRUE(ClearAllSlides(app().doc, app().projects, app().prompter));
    EXPECT_EQ(m().ssCount, 0);
    EXPECT_FALSE(QFile::exists(first));
    expectConsistent();
    // A slide added afterwards starts with empty captions.
    ASSERT_EQ(AddSlideFromFile(app().doc, app().projects, app().prompter, photo("late.png")), 1);
    // Slide 1 had the caption "up1" before the clear, so anything left in the entry would show
    // here.
    EXPECT_TRUE(m().slides[1].captionUpper.isEmpty());
    EXPECT_EQ(m().slides[1].isPano, 0);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(SlideshowTest, WorkingPictureNamesAreDrawnUntilFree)
{
    // The name the generator gives first is taken by a file, the second by a slide.
    QRandomGenerator probe = app().projects.slideNames;
    // The probe is a copy of the generator, so drawing from it foretells the next two numbers
    // without moving the original on. The upper bound is exclusive, which gives 101 to 9999.
    const QString first = QString("SSImage%1.png").arg(probe.bounded(101, 10000));
    const QString second = QString("SSImage%1.png").arg(probe.bounded(101, 10000));
    QFile(folder().path() + first).open(QIODevice::WriteOnly);
    // Entry 0 belongs to no slide of the show, yet a name held there must count as taken.
    m().slides[0].image = second;
    const QString drawn = DrawSlideName(m(), folder(), app().projects.slideNames);
    EXPECT_NE(drawn, first);
    EXPECT_NE(drawn, second);
    EXPECT_TRUE(IsFreeSlideName(m(), folder(), drawn));
}

struct SizeCase
{
    QSize source;
    QSize slide;
};

TEST(SlidePictures, LongSideIsCappedAt1600)
{
    // The short side is rounded to the nearest pixel: 1601 x 1600 / 1700 = 1506.8 becomes 1507,
    // and 10 x 1600 / 9000 = 1.8 becomes 2. A picture within the limit, such as 800 x 600, is not
    // enlarged.
    const SizeCase cases[] = {
        {{4000, 3000}, {1600, 1200}}, {{3000, 4000}, {1200, 1600}}, {{1600, 1600}, {1600, 1600}},
        {{2000, 2000}, {1600, 1600}}, {{1700, 1601}, {1600, 1507}}, {{800, 600}, {800, 600}},
        {{10, 9000}, {2, 1600}},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(SlidePictureSize(c.source), c.slide) << c.source.width() << "x" << c.source.height();
}

TEST_F(SlideshowTest, OnlyJpgNamesAreTurnedUpright)
{
    struct Case
    {
        const char* name;
        QSize stored;
    };
    // Orientation 6 asks for a quarter turn, so a 400 x 200 file turned upright is stored as 200 x
    // 400. The case of .jpg does not matter, while a .jpeg file keeps the sides it has on disk.
    const Case cases[] = {
        {"six.jpg", {200, 400}},
        {"six.JPG", {200, 400}},
        {"six.jpeg", {400, 200}},
    };
    for (const Case& c : cases) {
        const QString file = t.root() + "/" + c.name;
        ASSERT_TRUE(WriteJpegWithOrientation(file, QImage(400, 200, QImage::Format_RGB32), 6, false));
        const int k = AddSlideFromFile(app().doc, app().projects, app().prompter, file);
        ASSERT_GT(k, 0);
        EXPECT_EQ(QImage(folder().path() + m().slides[size_t(k)].image).size(), c.stored) << c.name;
    }
    // A large photograph is reduced before it is stored.
    const int k = AddSlideFromFile(app().doc, app().projects, app().prompter, photo("big.png", {4000, 3000}));
    EXPECT_EQ(QImage(folder().path() + m().slides[size_t(k)].image).size(), QSize(1600, 1200));
}

// A photograph much larger than its slide is decoded reduced: the slide must still have the
// size, the orientation and (within JPEG noise) the colours of the whole decode reduced.
TEST_F(SlideshowTest, ReducedDecodeKeepsSizeOrientationAndColours)
{
    struct Case
    {
        const char* name;
        QSize source;
        int orientation;
        bool grey;
        QSize slide;  // with side 100
    };
    // The short side is rounded here too: 251 x 100 / 403 = 62.3 gives 62. Half of 150 is 75, less
    // than the 100 wanted, so the last picture leaves no room for a reduced decode.
    const Case cases[] = {
        {"wide.jpg", {400, 240}, 0, false, {100, 60}},     // a quarter, exactly the slide
        {"odd.jpg", {403, 251}, 0, false, {100, 62}},      // a quarter, then resized
        {"turned.jpg", {400, 240}, 6, false, {60, 100}},   // turned after the reduction
        {"back.jpg", {400, 240}, 8, false, {60, 100}},
        {"grey.jpg", {300, 500}, 3, true, {60, 100}},      // a half; one channel in the file
        {"small.jpg", {150, 90}, 0, false, {100, 60}},     // no reduction: read whole
    };
    for (const Case& c : cases) {
        // Red on the left, blue on the right, smooth enough for JPEG to keep.
        QImage source(c.source, QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const bool left = x < source.width() / 2;
                source.setPixel(x, y, left ? qRgb(220, 40, 30 + y % 40) : qRgb(20, 60 + y % 40, 210));
            }
        if (c.grey)
            source = source.convertToFormat(QImage::Format_Grayscale8);
        const QString file = t.root() + "/" + c.name;
        ASSERT_TRUE(WriteJpegWithOrientation(file, source, c.orientation, false));

        const Bitmap slide = LoadSlidePictureFile(file, {}, 100);
        ASSERT_EQ(slide.size(), c.slide) << c.name;
        // The reference goes the long way: whole decode, resize, then turn. The expected slide
        // size is the one after the turn, so for orientations 6 and 8 the sides are swapped back
        // first, and a 60 x 100 slide is reduced as 100 x 60.
        Bitmap whole = LoadPictureFile(file);
        Bitmap reduced(c.slide.width(), c.slide.height());
        if (c.orientation == 6 || c.orientation == 8)
            reduced = Bitmap(c.slide.height(), c.slide.width());
        BMP_SmoothResize(reduced, whole);
        // Orientation 0 in the table is compared as code 1, the Exif value for an upright picture.
        const QString code = c.orientation == 0 ? QStringLiteral("1") : QString::number(c.orientation);
        const Bitmap want = TurnedForOrientation(reduced, code);
        ASSERT_EQ(want.size(), slide.size()) << c.name;
        double difference = 0;
        for (int y = 0; y < slide.height(); ++y)
            for (int x = 0; x < slide.width(); ++x) {
                const QRgb a = slide.pixel(x, y);
                const QRgb b = want.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
                EXPECT_EQ(qAlpha(a), 255) << c.name;
            }
        // The sum covers three channels per pixel, 18000 values for 100 x 60, so the limit is an
        // average of 4 levels out of 255. Exact equality is not asked for, since the two ways of
        // reducing differ.
        EXPECT_LT(difference / (3.0 * slide.width() * slide.height()), 4.0) << c.name;
    }
}

TEST(ShowSettings, DurationFieldsReadEitherSeparator)
{
    struct Case
    {
        const char* text;
        std::optional<float> seconds;
    };
    // Values are held between 0.05 and 10 seconds, and text that is no number gives the lower
    // limit. A blank field gives no value at all, which lets ApplyShowSettings keep the old
    // setting.
    const Case cases[] = {
        {".5", 0.5f}, {",5", 0.5f}, {"0,5", 0.5f}, {"2.5", 2.5f}, {"20", 10.0f},
        {"0", 0.05f}, {"abc", 0.05f}, {"", std::nullopt}, {"  ", std::nullopt},
    };
    // German writes a decimal comma and the C locale a point; the same table must hold under both.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const Case& c : cases)
            EXPECT_EQ(ReadDurationField(c.text), c.seconds) << c.text;
    }
    // The default locale belongs to the whole process, so it is put back for tests that run later.
    QLocale::setDefault(QLocale::c());
}

TEST_F(SlideshowTest, OkStoresTheSettingsAndTheShowFollowsTheList)
{
    addMarkedSlides(2);
    // The count now disagrees with the two slides in the list, and ApplyShowSettings has to bring
    // it back to 2.
    m().ssCount = 0;  // as a page left by "Cancel" once had it
    ShowSettingsChoice c = ShowSettingsOf(m());
    c.slideDuration = "";
    c.fadeTime = ",25";
    c.manualControlled = c.carousel = c.loop = c.vertical = c.tap = c.closingX = true;
    c.visibleAtStartup = false;
    c.fillColor = 0;
    app().projects.currentSlide = 2;
    ApplyShowSettings(app().doc, app().projects, c);
    EXPECT_EQ(m().ssDuration, 2.5f) << "an empty field keeps the setting";
    EXPECT_EQ(m().ssTransition, 0.25f);
    EXPECT_EQ(m().ssType, 1);
    EXPECT_TRUE(m().carouselStyleSS && m().loopSS);
    EXPECT_EQ(m().ssCarouselDirection, 1);
    EXPECT_EQ(m().ssSingleTap, 1);
    EXPECT_EQ(m().slideshowHolder.visible, 0);
    EXPECT_EQ(m().slideshowHolder.closingX, 1);
    EXPECT_EQ(m().slideshowHolder.fillColor, 0u);
    EXPECT_EQ(m().slideshowHolder.ext, ".png");
    EXPECT_EQ(m().ssCount, 2);
    EXPECT_EQ(app().projects.currentSlide, 0);
    // The settings come back into the controls as they were stored.
    const ShowSettingsChoice again = ShowSettingsOf(m());
    EXPECT_TRUE(again.vertical);
    // The field is compared as a number, since the text written back need not be the ",25" that
    // was typed.
    EXPECT_EQ(ReadDurationField(again.fadeTime), 0.25f);
    // Fill 0 gave .png, which can hold transparency; opaque white gives .jpg, a format without an
    // alpha channel.
    c.fillColor = 0xFFFFFFFF;
    ApplyShowSettings(app().doc, app().projects, c);
    EXPECT_EQ(m().slideshowHolder.ext, ".jpg");
}

TEST_F(SlideshowTest, PreviewStepsThroughTheSlidesWithoutStoringAnything)
{
    for (QRgb colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu})
        ASSERT_GT(AddSlideFromFile(app().doc, app().projects, app().prompter,
                                   photo(QString("c%1.png").arg(colour), {40, 20}, colour)), 0);
    m().slides[2].captionUpper = "Caption";
    Page& page = app().page;
    FillWithObjects(page, 1);
    page.graphic(1).holderType = HolderType::SlideshowHolder;
    page.currentGraphic = 1;
    LiveControls& live = app().view.canvas.live;
    // The frame has the size of the slides, 40 x 20, so the points checked below lie at the same
    // place in preview and slide.
    live.subImage = QRectF(0, 0, 40, 20);
    live.slideCycleEnabled = true;
    live.previewSlide = 1;
    const TCollageGraphic record = page.graphic(1);
    const Bitmap composite = app().doc.pageImage;

    // Each call moves on before it shows, so from slide 1 the order is 2, 3, round to 1, and 2
    // again. Point (20, 15) lies below the caption band of slide 2.
    const QRgb want[] = {0xFF00FF00u, 0xFF0000FFu, 0xFFFF0000u, 0xFF00FF00u};
    for (QRgb colour : want) {
        ASSERT_TRUE(PreviewNextSlide(app()));
        EXPECT_EQ(live.subImagePicture.pixel(20, 15), colour);
    }
    EXPECT_EQ(live.previewSlide, 2);
    // Slide 2's caption band is drawn on its preview only.
    EXPECT_NE(live.subImagePicture.pixel(20, 1), 0xFF00FF00u);
    EXPECT_EQ(page.graphic(1), record);
    EXPECT_TRUE(app().doc.pageImage == composite);

    // Nothing to act on: the button disabled, another object, an empty show.
    live.slideCycleEnabled = false;
    EXPECT_FALSE(PreviewNextSlide(app()));
    // Each condition is restored before the next one is broken, so that a refusal has one cause.
    live.slideCycleEnabled = true;
    page.graphic(1).holderType = HolderType::None;
    EXPECT_FALSE(PreviewNextSlide(app()));
    page.graphic(1).holderType = HolderType::SlideshowHolder;
    m().ssEditCount = 0;
    SyncSlideList(m());
    EXPECT_FALSE(PreviewNextSlide(app()));
}

// The frame supplies proportions, not a size. In a square frame the 40 x 20 picture becomes 40 x
// 40 with 10 transparent rows above and below, so row 5 is 0 and row 20 is red. An 80 x 40 frame
// has the picture's own ratio and adds nothing.
TEST(SlidePreview, FittedIntoTheFrameUndistorted)
{
    Bitmap wide(40, 20, 0xFFFF0000);
    const Bitmap inTall = FittedIntoFrame(wide, QSizeF(100, 100));
    EXPECT_EQ(inTall.size(), QSize(40, 40));
    EXPECT_EQ(inTall.pixel(20, 5), 0u);
    EXPECT_EQ(inTall.pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(FittedIntoFrame(wide, QSizeF(80, 40)).size(), QSize(40, 20));
}

}  // namespace
