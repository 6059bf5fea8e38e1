/*
 * Drives the holder picture editor from opening to OK. A picture is loaded or pasted into the
 * working folder under a newly drawn name; that name goes into both the editor and the page, and
 * the crop, turn and adjustment tools then rewrite the file it points to. Link type, start-up
 * flags and frame settings wait for StoreHolderOptions, while captions and the fill's file type
 * are stored by their own calls. Results are mostly read back from disk, so a check sees what was
 * written and not what the editor remembers. Answers for the scripted prompter have to be queued
 * before the command that asks.
 */
#include "page/PageDocument.h"
#include "support/TestApp.h"

#include "page/HolderPictureSetup.h"
#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "pagefile/PageReset.h"
#include "projects/ProjectSettings.h"
#include "projects/holders/HolderPictures.h"
#include "projects/slideshow/SlidePictures.h"

#include "../page/PageTestSupport.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;
using namespace kv::pagefile;

namespace {

// Blue with a red quarter in the top left corner, so a turn shows where the corner went.
QImage markedPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    // The red patch covers a quarter of each side: 20 x 10 pixels on an 80 x 40 picture. The
    // painter is a temporary, so it ends with this statement and has let go of the image before
    // the return.
    QPainter(&image).fillRect(0, 0, w / 4, h / 4, QColor(255, 0, 0));
    return image;
}

bool redAt(const QImage& image, int x, int y)
{
    // The limits leave room for the colour shifts of JPEG compression, which would break an exact
    // comparison. Green is not looked at, so this tells red from blue or white, but not from
    // yellow.
    const QRgb p = image.pixel(x, y);
    return qRed(p) > 200 && qBlue(p) < 60;
}

// A page of two objects, a picture folder outside the working folder and names drawn from
// a fixed seed.
class HolderTest : public ::testing::Test
{
protected:
    HolderTest()
    {
        // Runs after the member t is built, so the application already exists here. GoogleTest
        // makes a new fixture for each test, and no page, folder content or name sequence carries
        // over between tests.
        app().page.pageWidth = 1200;
        app().page.pageHeight = 800;
        FillWithObjects(app().page, 2);
        app().doc.folder.ensureExists();
        QDir().mkpath(pictures());
        // A fixed seed makes the drawn names repeatable, which the test of name collisions relies
        // on when it seeds with 7 again.
        app().projects.holderNames.seed(7);
    }
    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }
    PageProjectSettings& settings() { return t.app().page.multiPage; }
    QString pictures() { return t.root() + "/pictures"; }
    QString work(const QString& name) { return *app().doc.folder.filePath(name); }
    // Writes a source picture for a load and returns its full path. The format follows the ending:
    // exactly ".png" gives PNG, anything else JPEG, so use ".png" where exact pixel values are
    // checked later. A failed save is reported, but the path is still returned.
    QString picture(const QString& name, const QImage& image)
    {
        const QString path = pictures() + "/" + name;
        EXPECT_TRUE(image.save(path, name.endsWith(".png") ? "PNG" : "JPG"));
        return path;
    }
    // Sets the photo holder size that decides whether a load offers to upscale; 0 x 0 stands for a
    // page without a photo holder.
    void holder(int w, int h)
    {
        settings().photoHolderPixelWidth = w;
        settings().photoHolderPixelHeight = h;
    }
    // Opens an editor without going through an object's link, so it starts with no picture name.
    // The ratio just shapes the box: 2.0 gives 460 x 230 and 0.5 gives 230 x 460.
    HolderEditor editor(HolderMode mode, int target = 1, double ratio = 4.0 / 3.0)
    {
        HolderPictureSetup s;
        s.mode = mode;
        // A menu photo belongs to a menu item and not to an object, so it gets target 0. In the
        // other modes target 0 means that there is no target, and loads and stores are refused.
        s.target = mode == HolderMode::MenuPhoto ? 0 : target;
        s.box = HolderBoxSize(ratio);
        return OpenHolderEditor(s);
    }
    // Decodes the file anew on each call, bypassing the picture kept in the editor. If the file is
    // missing or unreadable the QImage is null and its size is 0 x 0, so the size checks fail.
    QImage stored(const HolderEditor& e) { return QImage(work(e.pictureName)); }

    TestApp t;
};

}  // namespace

TEST(HolderSizes, LargePicturesAreLimitedAndSmallOnesOfferedTheHolder)
{
    struct Case {
        QSize loaded;
        QSize limited;
        QSize holder;
        bool offered;
        QSize upscaled;  // when offered and accepted, holder ratio 4:3
    };
    // The longer side is held to 8100 and the other follows in proportion: 9000 x 3000 is scaled
    // by 0.9 to 8100 x 2700, and for 8101 x 10 the height of 9.99 rounds back to 10. Upscaling is
    // offered when both sides are smaller than the holder; one equal side is enough to prevent it.
    const Case cases[] = {
        {{9000, 3000}, {8100, 2700}, {1200, 900}, false, {}},
        {{3000, 9000}, {2700, 8100}, {1200, 900}, false, {}},
        {{8100, 8100}, {8100, 8100}, {1200, 900}, false, {}},
        {{8101, 10}, {8100, 10}, {0, 0}, false, {}},
        {{800, 600}, {800, 600}, {1200, 900}, true, {1200, 900}},
        {{300, 600}, {300, 600}, {1200, 900}, true, {450, 900}},
        {{900, 300}, {900, 300}, {1200, 900}, true, {1200, 400}},
        {{1200, 500}, {1200, 500}, {1200, 900}, false, {}},  // as wide, but lower
        {{800, 600}, {800, 600}, {0, 0}, false, {}},         // no photo holder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.loaded.width()).arg(c.loaded.height()).toStdString());
        EXPECT_EQ(LimitedHolderSize(c.loaded), c.limited);
        EXPECT_EQ(OffersHolderUpscale(c.limited, c.holder), c.offered);
        if (c.offered) {
            // The picture grows until its first side meets the holder and keeps its own shape: 300
            // x 600 is limited by the height, times 1.5, to 450 x 900, and 900 x 300 by the width,
            // times 4/3, to 1200 x 400. The ratio 460 / 345 is that of a 4:3 box.
            EXPECT_EQ(UpscaledHolderSize(c.loaded, c.holder, 460.0 / 345.0), c.upscaled);
        }
    }
}

TEST_F(HolderTest, LoadingStoresTheLimitedPictureAndRecordsItsNamePerMode)
{
    struct Case {
        const char* name;
        HolderMode mode;
        QSize size;
        QSize holder;
        int answer;  // -1: no question expected, 0 No, 1 Yes
        QSize want;
        const char* prefix;
    };
    // The photo holder size also governs the question for a graphic message, as the third row
    // shows. Answering No stores the picture at its own size. The JPEG in the first row ends up as
    // a PNG like the others.
    const Case cases[] = {
        {"big.jpg", HolderMode::PopupPhoto, {9000, 3000}, {0, 0}, -1, {8100, 2700}, "PH-"},
        {"small.png", HolderMode::PopupPhoto, {800, 600}, {1200, 900}, 1, {1200, 900}, "PH-"},
        {"small.png", HolderMode::GraphicMessage, {800, 600}, {1200, 900}, 0, {800, 600}, "GM-"},
        {"tall.png", HolderMode::PopupPhoto, {300, 600}, {1200, 900}, 1, {450, 900}, "PH-"},
        {"low.png", HolderMode::PopupPhoto, {1200, 500}, {1200, 900}, -1, {1200, 500}, "PH-"},
        {"small.png", HolderMode::PopupPhoto, {800, 600}, {0, 0}, -1, {800, 600}, "PH-"},
        {"small.png", HolderMode::GraphicMessage, {800, 600}, {0, 0}, -1, {800, 600}, "GM-"},
        {"small.png", HolderMode::MenuPhoto, {800, 600}, {0, 0}, -1, {800, 600}, "MP-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(int(c.mode)));
        holder(c.holder.width(), c.holder.height());
        const QString file = picture(c.name, markedPicture(c.size.width(), c.size.height()));
        // The question is queued just for rows that expect it; allShown below then proves that it
        // was really asked.
        if (c.answer >= 0)
            t.prompter.expectYesNo("Image is smaller than Photoholder.  Upscale to fit?", c.answer == 1);
        HolderEditor e = editor(c.mode);
        const HolderLoadResult r = LoadHolderPicture(app().doc, app().projects, app().prompter, e, file);
        EXPECT_TRUE(t.prompter.allShown());
        ASSERT_EQ(r.outcome, HolderLoad::Stored);
        EXPECT_TRUE(r.name.startsWith(c.prefix) && r.name.endsWith(".png")) << r.name.toStdString();
        EXPECT_EQ(e.pictureName, r.name);
        EXPECT_EQ(stored(e).size(), c.want);
        // An object's picture name goes into its link, a menu photo's into the menu item links,
        // here at index 0 because the setup names no other item.
        const QString recorded =
            c.mode == HolderMode::MenuPhoto ? page().webPage.menuItemLinks[0] : page().graphic(1).link.target;
        EXPECT_EQ(recorded, r.name);
    }
}

TEST_F(HolderTest, OnlyADotJpgPhotographIsTurnedUpright)
{
    struct Case {
        const char* name;
        bool turned;
    };
    // The ending is compared without regard to case, but ".jpeg" does not count as ".jpg" and such
    // a picture is stored as it lies in the file.
    const Case cases[] = {{"photo.jpg", true}, {"photo.JPG", true}, {"photo.jpeg", false}, {"photo.JPEG", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = pictures() + "/" + c.name;
        // The pixels are written lying down with orientation 6, which asks for a quarter turn
        // clockwise. A turned picture is therefore 40 x 80, an unturned one keeps 80 x 40.
        ASSERT_TRUE(WriteJpegWithOrientation(file, markedPicture(80, 40), 6, false));
        HolderEditor e = editor(HolderMode::PopupPhoto);
        ASSERT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, e, file).outcome, HolderLoad::Stored);
        const QImage s = stored(e);
        // A quarter turn clockwise puts the red top left corner at the top right.
        EXPECT_EQ(s.size(), c.turned ? QSize(40, 80) : QSize(80, 40));
        // After the turn the 20 x 10 patch is 10 wide and 20 high and covers x 30 to 39, so (35,
        // 5) lies inside it. Without the turn (5, 5) does.
        EXPECT_TRUE(c.turned ? redAt(s, 35, 5) : redAt(s, 5, 5));
    }
}

TEST_F(HolderTest, AHugeJpegIsDecodedScaledAndStoredUnderTheRecordedName)
{
    const QString file = picture("wide.jpg", markedPicture(20000, 1000));
    HolderEditor e = editor(HolderMode::GraphicMessage);
    const HolderLoadResult r = LoadHolderPicture(app().doc, app().projects, app().prompter, e, file);
    ASSERT_EQ(r.outcome, HolderLoad::Stored);
    EXPECT_EQ(page().graphic(1).link.target, r.name);
    // The factor is 8100 / 20000 = 0.405, which takes the height from 1000 to 405. The red patch
    // shrinks to about 2025 x 101, so (10, 10) is well inside it.
    EXPECT_EQ(stored(e).size(), QSize(8100, 405));
    EXPECT_TRUE(redAt(stored(e), 10, 10));
}

TEST_F(HolderTest, AFailedLoadSaysSoAndRecordsNothing)
{
    // An earlier name is put in place so that a failed load can be seen to leave the link as it
    // was, and not merely empty.
    page().graphic(1).link.target = "PH-1.png";
    QFile bad(pictures() + "/broken.jpg");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The first two bytes are the start marker of a JPEG and the rest is plain text, so the file
    // exists and opens but cannot be decoded. That separates this failure from the missing file
    // further down.
    bad.write("\xFF\xD8 not really a photograph");
    bad.close();
    HolderEditor e = editor(HolderMode::PopupPhoto);
    t.prompter.expectMessage("Error in loading image file: " + bad.fileName());
    EXPECT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, e, bad.fileName()).outcome,
              HolderLoad::Failed);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(page().graphic(1).link.target, "PH-1.png");
    // The working folder has to stay empty: a failed load leaves no half-written picture behind.
    // The broken source itself lies in the separate picture folder and does not count.
    EXPECT_EQ(QDir(app().doc.folder.path()).entryList(QDir::Files), QStringList());
    // A missing file is ignored, and so is any load without a target.
    EXPECT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, e, pictures() + "/none.png").outcome,
              HolderLoad::Ignored);
    // Target 0 is no object, although the page has a record at index 0. The load must stop before
    // it writes a name there, which the last check confirms.
    HolderEditor none = editor(HolderMode::PopupPhoto, 0);
    EXPECT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, none,
                                picture("a.png", markedPicture(20, 20))).outcome, HolderLoad::Ignored);
    EXPECT_EQ(page().graphic(0).link.target, QString());
}

TEST_F(HolderTest, ANewPictureGetsANewNameAndTheOldFileStays)
{
    const QString file = picture("a.png", markedPicture(40, 20));
    HolderEditor e = editor(HolderMode::PopupPhoto);
    const QString first = LoadHolderPicture(app().doc, app().projects, app().prompter, e, file).name;
    // The same seed draws the same numbers again: a name already in the folder is passed by.
    app().projects.holderNames.seed(7);
    const QString second = LoadHolderPicture(app().doc, app().projects, app().prompter, e, file).name;
    EXPECT_NE(first, second);
    EXPECT_EQ(page().graphic(1).link.target, second);
    // The earlier file is kept even though the link no longer names it; a load adds a file and
    // does not replace the last one.
    EXPECT_TRUE(QFile::exists(work(first)));
}

TEST_F(HolderTest, PastingStoresTheClipboardPictureAndRefusesText)
{
    HolderEditor e = editor(HolderMode::PopupPhoto);
    t.desktop.clipText = "words";
    t.prompter.expectAlert("Invalid clipboard object type", "Error Alert");
    EXPECT_EQ(PasteHolderPicture(app(), e).outcome, HolderLoad::Ignored);
    EXPECT_TRUE(t.prompter.allShown());
    // The text is still on the clipboard at this point, so this also shows that a picture is taken
    // when both are present.
    t.desktop.clipImage = markedPicture(60, 30);
    const HolderLoadResult r = PasteHolderPicture(app(), e);
    ASSERT_EQ(r.outcome, HolderLoad::Stored);
    EXPECT_EQ(stored(e).size(), QSize(60, 30));
    // The paste leaves one PhotoImage file in the working folder besides the stored holder
    // picture, whose name starts with a prefix of its own.
    const QStringList pasted = QDir(app().doc.folder.path()).entryList({"PhotoImage*.png"});
    EXPECT_EQ(pasted.size(), 1);
}

TEST_F(HolderTest, CropsCutTheFramedPartAndAnEmptyFrameChangesNothing)
{
    // Holder ratio 1.5: the ratio frame on a picture shown 460 x 230 and 200 x 460.
    EXPECT_EQ(RatioCropFrame(QSizeF(460, 230), 1.5), QRectF(10, 10, 172.5, 115));
    const QRectF tall = RatioCropFrame(QSizeF(200, 460), 1.5);
    EXPECT_DOUBLE_EQ(tall.width(), 100);
    EXPECT_NEAR(tall.height(), 66.667, 0.001);

    // A 2000 x 1000 picture shown 460 x 230, cut at (46, 23) 230 x 115: 1000 x 500 from (200, 100).
    QImage source(2000, 1000, QImage::Format_RGB32);
    source.fill(Qt::blue);
    // The red area is exactly the part that the crop should cut. Red near both opposite corners of
    // the result then shows that the cut is off by no more than a few pixels.
    QPainter(&source).fillRect(200, 100, 1000, 500, Qt::red);
    HolderEditor e = editor(HolderMode::PopupPhoto, 1, 1.5);
    ASSERT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, e, picture("c.png", source)).outcome,
              HolderLoad::Stored);
    // A frame with no width and one with no height are each refused, and the file must keep its
    // full 2000 x 1000.
    for (const QRectF& empty : {QRectF(46, 23, 0, 115), QRectF(46, 23, 230, 0)})
        EXPECT_FALSE(CropHolderPicture(app().doc, e, QSizeF(460, 230), empty));
    EXPECT_EQ(stored(e).size(), QSize(2000, 1000));
    // The frame is given in the units of the shown picture and has to be scaled up to the file:
    // 2000 / 460 takes x 46 to 200 and width 230 to 1000, and 1000 / 230 takes y 23 to 100 and
    // height 115 to 500.
    ASSERT_TRUE(CropHolderPicture(app().doc, e, QSizeF(460, 230), QRectF(46, 23, 230, 115)));
    const QImage cut = stored(e);
    EXPECT_EQ(cut.size(), QSize(1000, 500));
    EXPECT_TRUE(redAt(cut, 2, 2) && redAt(cut, 997, 497));

    // Auto Crop of a picture that has the holder's shape keeps it whole; another is cut.
    HolderEditor square = editor(HolderMode::PopupPhoto, 1, 2.0);
    // Pointing a second editor at the same name makes it work on the same file, now 1000 x 500.
    // Its box ratio of 2.0 equals the picture's, so nothing is cut away, yet the command still
    // reports success.
    square.pictureName = e.pictureName;
    EXPECT_TRUE(AutoCropHolderPicture(app().doc, square));
    EXPECT_EQ(stored(square).size(), QSize(1000, 500));
    HolderEditor wide = editor(HolderMode::PopupPhoto, 1, 1.0);
    wide.pictureName = e.pictureName;
    EXPECT_TRUE(AutoCropHolderPicture(app().doc, wide));
    // For ratio 1.0 the height of 500 is the limit, so the width is cut to 500 as well.
    EXPECT_EQ(stored(wide).size(), QSize(500, 500));
}

TEST_F(HolderTest, TurnsRewriteThePictureAndCommandsWithoutOneDoNothing)
{
    HolderEditor e = editor(HolderMode::PopupPhoto);
    // The editor has no picture name yet, so each command has to return false without touching the
    // folder.
    EXPECT_FALSE(TurnHolderPicture(app().doc, e, PictureTurn::Clockwise));
    EXPECT_FALSE(AutoCropHolderPicture(app().doc, e));
    EXPECT_FALSE(StepHolderAdjustment(app().doc, e, HolderAdjustment::Brightness, 1));
    ASSERT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, e,
                                picture("t.png", markedPicture(80, 40))).outcome, HolderLoad::Stored);
    ASSERT_TRUE(TurnHolderPicture(app().doc, e, PictureTurn::Clockwise));
    EXPECT_EQ(stored(e).size(), QSize(40, 80));
    EXPECT_TRUE(redAt(stored(e), 35, 5));
    ASSERT_TRUE(TurnHolderPicture(app().doc, e, PictureTurn::FlipHorizontal));
    // The clockwise turn put the patch at the top right; the horizontal flip of the 40 x 80
    // picture brings it to x 0 to 9, still at the top.
    EXPECT_TRUE(redAt(stored(e), 5, 5));
}

// The editor keeps the picture it last wrote instead of decoding it again: every tool must
// still act on what the file holds, also when the file was replaced behind its back.
TEST_F(HolderTest, ToolsActOnTheFileAsItIsNow)
{
    HolderEditor e = editor(HolderMode::PopupPhoto);
    ASSERT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, e,
                                picture("t.png", markedPicture(80, 40))).outcome, HolderLoad::Stored);
    // Each turn has to start from the result of the one before. Three turns leave 40 x 80 with the
    // patch at the bottom left, x 0 to 9 and y 60 to 79; if the turns did not add up it would lie
    // elsewhere.
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(TurnHolderPicture(app().doc, e, PictureTurn::Clockwise));
    EXPECT_EQ(stored(e).size(), QSize(40, 80));
    EXPECT_TRUE(redAt(stored(e), 5, 75)) << "three quarter turns clockwise";
    // QImage compares the pixel format as well as the pixels, so the decoded file is first
    // converted to the premultiplied format of the editor's picture.
    EXPECT_EQ(HolderPicture(app().doc, e).image(), QImage(work(e.pictureName)).convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // Another picture written over the file, as another page with the same name would.
    QImage other(30, 20, QImage::Format_RGB32);
    other.fill(QColor(0, 200, 0));
    ASSERT_TRUE(other.save(work(e.pictureName), "PNG"));
    EXPECT_EQ(HolderPicture(app().doc, e).size(), QSize(30, 20));
    // The turn must begin with the new 30 x 20 file and give 20 x 30. Working from the picture
    // kept earlier, 40 x 80, would give 80 x 40 and overwrite the replacement.
    ASSERT_TRUE(TurnHolderPicture(app().doc, e, PictureTurn::Anticlockwise));
    EXPECT_EQ(stored(e).size(), QSize(20, 30));
    EXPECT_EQ(qGreen(stored(e).pixel(3, 3)), 200);

    // A picture with transparency reads back as the file gives it.
    QImage clear(24, 12, QImage::Format_ARGB32);
    // Partly transparent pixels are the delicate case, because premultiplying scales their colours
    // by the alpha value: red 255 at alpha 100 is held as 100. The kept picture must agree with
    // what decoding the file gives.
    clear.fill(qRgba(255, 0, 0, 100));
    ASSERT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, e, picture("c.png", clear)).outcome,
              HolderLoad::Stored);
    ASSERT_TRUE(TurnHolderPicture(app().doc, e, PictureTurn::FlipVertical));
    EXPECT_EQ(HolderPicture(app().doc, e).image(), QImage(work(e.pictureName)).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(HolderTest, AdjustmentsPreviewStepByStepAndOnlyApplyStoresThem)
{
    QImage grey(40, 20, QImage::Format_RGB32);
    grey.fill(QColor(100, 100, 100));
    HolderEditor e = editor(HolderMode::PopupPhoto);
    ASSERT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, e, picture("g.png", grey)).outcome,
              HolderLoad::Stored);
    // Apply with no preview made changes nothing.
    EXPECT_FALSE(ApplyHolderAdjustments(app().doc, e));
    EXPECT_EQ(qRed(stored(e).pixel(5, 5)), 100);

    // Steps add up in brightnessStep and stop at 10. A refused step returns false and leaves the
    // count and the preview as they were.
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(StepHolderAdjustment(app().doc, e, HolderAdjustment::Brightness, 1));
    EXPECT_FALSE(StepHolderAdjustment(app().doc, e, HolderAdjustment::Brightness, 1));  // the eleventh
    EXPECT_EQ(e.brightnessStep, 10);
    // Ten steps make 20 percent, and 0.2 * 255 = 51, so grey 100 becomes 151. The preview lives in
    // e.adjusted, and the file keeps 100 until Apply.
    EXPECT_EQ(qRed(e.adjusted.pixel(5, 5)), 151);  // + round(20 % of 255)
    EXPECT_EQ(qRed(stored(e).pixel(5, 5)), 100);   // a preview only
    ASSERT_TRUE(ApplyHolderAdjustments(app().doc, e));
    EXPECT_EQ(stored(e).size(), QSize(40, 20));
    EXPECT_EQ(qRed(stored(e).pixel(5, 5)), 151);
    // Apply sets the step back to 0, since the file now contains the change. The second Apply
    // finds no preview and returns false; otherwise the same brightness would be added twice.
    EXPECT_EQ(e.brightnessStep, 0);
    EXPECT_FALSE(ApplyHolderAdjustments(app().doc, e));
}

TEST_F(HolderTest, CaptionsShowInThePreviewButNeverInTheStoredPicture)
{
    QImage white(300, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    HolderEditor e = editor(HolderMode::PopupPhoto);
    ASSERT_EQ(LoadHolderPicture(app().doc, app().projects, app().prompter, e, picture("w.png", white)).outcome,
              HolderLoad::Stored);
    CaptionBands captions;
    captions.upper = "Harbour";
    captions.lower = "Day one";
    // The captions go into the object's link at once, without waiting for OK.
    // CaptionedHolderPicture then draws them on the picture it returns, not into the file.
    StoreHolderCaptions(app().doc, e, captions);
    EXPECT_EQ(page().graphic(1).link.popupCaptions, captions);
    const Bitmap preview = CaptionedHolderPicture(app(), e);
    EXPECT_NE(preview.pixel(150, 5), 0xFFFFFFFF);  // the upper band
    // Scans the whole file again on each call, so it can be repeated after every tool. A single
    // pixel that is not opaque white fails it.
    const auto storedWhite = [&] {
        const QImage s = stored(e);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) != 0xFFFFFFFF)
                    return false;
        return true;
    };
    EXPECT_TRUE(storedWhite());
    // The shown size equals the picture's size, so the frame is in real pixels. It keeps the top
    // half, where the upper caption would be if a tool had started from the captioned preview.
    ASSERT_TRUE(CropHolderPicture(app().doc, e, QSizeF(300, 200), QRectF(0, 0, 300, 100)));
    ASSERT_TRUE(TurnHolderPicture(app().doc, e, PictureTurn::FlipVertical));
    EXPECT_TRUE(storedWhite());
}

TEST_F(HolderTest, FillSwatchesSetThePictureTypeOfTheModeAtOnce)
{
    struct Case {
        HolderMode mode;
        bool noFill;
        const char* popup;
        const char* msg;
        const char* menu;
    };
    // The last three columns are the file endings expected for popup photo, graphic message and
    // menu photo. No fill switches the edited mode to PNG, which can hold transparency as JPEG
    // cannot, and the other two modes keep theirs.
    const Case cases[] = {
        {HolderMode::PopupPhoto, true, ".png", ".jpg", ".jpg"},
        {HolderMode::PopupPhoto, false, ".jpg", ".jpg", ".jpg"},
        {HolderMode::GraphicMessage, true, ".jpg", ".png", ".jpg"},
        {HolderMode::MenuPhoto, true, ".jpg", ".jpg", ".png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // All three endings are reset for each row, as the settings live on the page and would
        // otherwise still hold the result of the row before.
        settings().photoHolder.ext = settings().messageHolder.ext = settings().menuPhotoHolder.ext = ".jpg";
        HolderEditor e = editor(c.mode);
        // White is passed in each row, but with no fill the colour is ignored and 0 is stored in
        // the editor's options.
        ChooseHolderFill(app().doc, e, 0xFFFFFFFF, c.noFill);
        EXPECT_EQ(e.setup.options.fillColor, c.noFill ? 0u : 0xFFFFFFFFu);
        EXPECT_EQ(settings().photoHolder.ext, c.popup);
        EXPECT_EQ(settings().messageHolder.ext, c.msg);
        EXPECT_EQ(settings().menuPhotoHolder.ext, c.menu);
    }
}

TEST_F(HolderTest, OkStoresTheOptionsOfItsModeOnTheTargetFixedAtOpening)
{
    HolderOptions o;
    o.visibleAtStartup = false;
    o.initialPicture = true;
    o.closingX = true;
    o.boundingRect = true;
    o.whiteRect = false;
    o.fixedPosition = true;
    o.mouseover = true;
    o.isPano = true;
    o.fillColor = 0;

    // Popup photo on object 2 while object 1 is selected, then "Initial Photo" moves over.
    page().graphic(1).link.photoShowOnOpen = true;
    // The selection is set to another object on purpose: the options must go to the target chosen
    // when the editor was opened, not to whatever is selected at OK.
    page().currentGraphic = 1;
    HolderEditor second = editor(HolderMode::PopupPhoto, 2);
    // Stands for adjustments that were not applied; storing the options has to reset the count.
    second.brightnessStep = 3;
    ASSERT_TRUE(StoreHolderOptions(app().doc, second, o));
    const TCollageGraphic& g2 = page().graphic(2);
    EXPECT_EQ(g2.link.type, LinkType::PopupPhoto);
    EXPECT_TRUE(g2.link.photoShowOnOpen && g2.link.popupIsPano);
    // One popup photo at most opens with the page, so ticking the option for object 2 takes it
    // from object 1. The type of object 1 stays None, as it was not the target.
    EXPECT_FALSE(page().graphic(1).link.photoShowOnOpen);
    EXPECT_EQ(page().graphic(1).link.type, LinkType::None);
    EXPECT_EQ(second.brightnessStep, 0);
    // A reference, so the later checks through m see the settings after each further store.
    const PageProjectSettings& m = settings();
    EXPECT_EQ(std::tuple(m.photoHolder.visible, m.photoHolder.closingX, m.photoHolder.boundingRect,
                         m.photoHolder.fixedPosition, m.popupPhotoMouseover, m.photoHolder.fillColor),
              std::tuple(0, 1, 1, 1, 1, 0u));
    EXPECT_EQ(m.photoHolder.boundingRectColor, "black");

    // Not ticked on object 1: object 2 keeps its flag, object 1's is cleared.
    o.initialPicture = false;
    HolderEditor first = editor(HolderMode::PopupPhoto, 1);
    ASSERT_TRUE(StoreHolderOptions(app().doc, first, o));
    EXPECT_TRUE(page().graphic(2).link.photoShowOnOpen);
    EXPECT_FALSE(page().graphic(1).link.photoShowOnOpen);

    // A graphic message sets its own settings and flag.
    o.initialPicture = true;
    o.whiteRect = true;
    HolderEditor message = editor(HolderMode::GraphicMessage, 1);
    ASSERT_TRUE(StoreHolderOptions(app().doc, message, o));
    EXPECT_EQ(page().graphic(1).link.type, LinkType::GraphicMessage);
    EXPECT_TRUE(page().graphic(1).link.messageShowOnOpen);
    // Initial pictures are tracked separately for each mode: the message on object 1 does not take
    // the flag from the popup photo on object 2.
    EXPECT_TRUE(page().graphic(2).link.photoShowOnOpen);
    EXPECT_EQ(m.messageHolder.boundingRectColor, "white");
    EXPECT_EQ(std::tuple(m.messageHolder.visible, m.messageHolder.closingX, m.messageHolder.boundingRect, m.messageHolder.fixedPosition), std::tuple(0, 1, 1, 1));

    // The menu photo leaves every popup photo and message setting alone.
    const PageProjectSettings before = m;
    HolderEditor menu = editor(HolderMode::MenuPhoto);
    menu.setup.menuItem = 3;
    o.whiteRect = false;
    o.fillColor = 0xFF112233;
    ASSERT_TRUE(StoreHolderOptions(app().doc, menu, o));
    EXPECT_EQ(page().webPage.menuItemTypes[3], 2);
    EXPECT_EQ(page().webPage.menuItemIsPano[0], 1);
    EXPECT_EQ(m.menuPhotoHolder.boundingRect, 1);
    EXPECT_EQ(m.menuPhotoHolder.boundingRectColor, "black");
    EXPECT_EQ(m.menuPhotoHolder.fillColor, 0xFF112233u);
    // The three menu photo values that may change are put back to their old state and the whole is
    // compared with the copy. A change in any other project setting that the comparison covers
    // fails here, even one added later.
    PageProjectSettings popupPart = m;
    popupPart.menuPhotoHolder.boundingRect = before.menuPhotoHolder.boundingRect;
    popupPart.menuPhotoHolder.boundingRectColor = before.menuPhotoHolder.boundingRectColor;
    popupPart.menuPhotoHolder.fillColor = before.menuPhotoHolder.fillColor;
    EXPECT_EQ(popupPart, before);

    // Without a target nothing is stored, least of all on the record at index 0.
    HolderEditor none = editor(HolderMode::PopupPhoto, 0);
    EXPECT_FALSE(StoreHolderOptions(app().doc, none, o));
    EXPECT_EQ(page().graphic(0).link.type, LinkType::None);
}

TEST_F(HolderTest, CancelKeepsANewPictureAndItsLinkButNoOptions)
{
    HolderEditor e = editor(HolderMode::PopupPhoto);
    // No call for Cancel exists here: leaving out StoreHolderOptions is the cancel. What the load
    // itself wrote is final.
    const QString name = LoadHolderPicture(app().doc, app().projects, app().prompter, e,
                                           picture("n.png", markedPicture(40, 20))).name;
    // Cancel stores nothing more: the picture and its name stay, the link kind is not set.
    EXPECT_EQ(page().graphic(1).link.target, name);
    EXPECT_EQ(page().graphic(1).link.type, LinkType::None);
    EXPECT_TRUE(QFile::exists(work(name)));
}

TEST_F(HolderTest, TheLinkMenuSetupTakesTheObjectsPictureAndTheModesSettings)
{
    settings().photoHolder.ratio = 2.0f;
    settings().messageHolder.ratio = 0.5f;
    settings().photoHolder.boundingRectColor = "white";
    settings().popupPhotoMouseover = 1;
    TCollageGraphic& g = page().graphic(2);
    g.link.type = LinkType::PopupPhoto;
    g.link.target = "PH-5.png";
    g.link.photoShowOnOpen = true;
    g.link.popupCaptions.upper = "Up";
    // Asked before the file exists, the setup returns an empty name although the link holds one,
    // so the editor would not open on a picture that is not there.
    HolderPictureSetup none = HolderSetupForObject(app().doc, HolderMode::PopupPhoto, 2);
    EXPECT_EQ(none.pictureName, QString());  // the file is not in the working folder
    ASSERT_TRUE(markedPicture(10, 10).save(work("PH-5.png")));
    const HolderPictureSetup s = HolderSetupForObject(app().doc, HolderMode::PopupPhoto, 2);
    EXPECT_EQ(s.target, 2);
    EXPECT_EQ(s.box, QSizeF(460, 230));
    EXPECT_EQ(s.boxColor, kPhotoHolderBoxColor);
    EXPECT_EQ(s.pictureName, "PH-5.png");
    EXPECT_TRUE(s.options.whiteRect && s.options.mouseover && s.options.initialPicture);
    EXPECT_EQ(s.captions.upper, "Up");
    // The same object as a graphic message has no picture of that kind yet.
    const HolderPictureSetup m = HolderSetupForObject(app().doc, HolderMode::GraphicMessage, 2);
    EXPECT_EQ(m.box, QSizeF(230, 460));
    EXPECT_EQ(m.boxColor, kMessageHolderBoxColor);
    EXPECT_EQ(m.pictureName, QString());
    EXPECT_FALSE(m.options.initialPicture);
}

TEST_F(HolderTest, TheOptionsOfOkGoThroughThePageFileAndComeBack)
{
    HolderEditor e = editor(HolderMode::PopupPhoto, 1);
    // This call is what sets the .png ending that is looked for in the page file below.
    ChooseHolderFill(app().doc, e, 0, true);  // "No Fill:"
    HolderOptions o;
    o.boundingRect = true;
    o.whiteRect = false;  // "Black"
    o.initialPicture = true;
    ASSERT_TRUE(StoreHolderOptions(app().doc, e, o));
    const CompositeText text = ComposeCompositeFile(page(), app().doc.folder);
    for (const char* line : {"PopupPhotoBoundingRect=1", "PopupPhotoBoundingRectColor=black", "PopupPhotoFillColor=0",
                             "PopupPhotoExt=.png", "LinkType=4", "PHShowOnOpen=1"})
        EXPECT_TRUE(text.lines.contains(QString::fromLatin1(line))) << line;
    auto back = std::make_unique<Page>();
    // The fresh page is given its default settings before the text is read, so that the values
    // checked afterwards have come through the file.
    ResetPageSettings(*back);
    ReadCompositeText(*back, text.lines);
    EXPECT_EQ(back->multiPage.photoHolder.boundingRect, 1);
    EXPECT_EQ(back->multiPage.photoHolder.boundingRectColor, "black");
    EXPECT_EQ(back->multiPage.photoHolder.fillColor, 0u);
    EXPECT_EQ(back->multiPage.photoHolder.ext, ".png");
    EXPECT_EQ(back->graphic(1).link.type, LinkType::PopupPhoto);
    EXPECT_TRUE(back->graphic(1).link.photoShowOnOpen);
}

// The editor's picking handlers, which no control reaches: a message each, the audio flag
// raised, the text flag toggled, both dropped by the third handler.
TEST(HolderLinkPicks, FlagsFollowTheHandlers)
{
    TestApp t;
    HolderEditor editor = OpenHolderEditor(HolderPictureSetup{});
    t.prompter.expectAlert(kPickAudioLinkMessage, "Information");
    PickHolderAudioLink(t.app().prompter, editor);
    EXPECT_TRUE(editor.pickAudioLink);
    // The same handler raises the text flag on the first call and lowers it on the second, with
    // the same message both times.
    for (bool want : {true, false}) {
        t.prompter.expectAlert(kPickPopupTextLinkMessage, "Information");
        PickHolderPopupTextLink(t.app().prompter, editor);
        EXPECT_EQ(editor.pickPopupTextLink, want);
    }
    t.prompter.expectAlert(kPickPopupTextLinkMessage, "Information");
    // Raises the text flag once more after the loop left it lowered, so that the drop has both
    // flags to clear.
    PickHolderPopupTextLink(t.app().prompter, editor);
    DropHolderLinkPicks(editor);
    EXPECT_FALSE(editor.pickAudioLink || editor.pickPopupTextLink);
    EXPECT_TRUE(t.prompter.allShown());
}
