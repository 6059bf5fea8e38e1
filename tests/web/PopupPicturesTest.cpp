// The pictures an Action Page's popups show: fitted and panorama sizes, slides and popup
// photos written into the build's folder only, and the flip-book page pictures with their
// picture box, cover and buttons.
#include "web/actionpage/PopupPictures.h"

#include "base/Numbers.h"
#include "pixels/JpegFiles.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace kv::web;
using kv::page::Page;
using kv::pixels::Bitmap;

namespace {

// One row for both size tests: the picture's size, the box it is meant for and the expected
// result. The name only labels a failure.
struct SizeCase
{
    const char* name;
    QSize source, box, want;
};

TEST(HolderPictureSizes, FittedKeepsTheAspectInsideTheBox)
{
    // The smaller of the two scales wins. For 800 x 400 in 201 x 100 that is 100 / 400, giving 200
    // x 100 with one column unused. The 50 x 50 row grows to 100 x 100, so small pictures are
    // enlarged too.
    const SizeCase cases[] = {
        {"landscape_in_square", {400, 300}, {200, 200}, {200, 150}},
        {"portrait_in_square", {300, 400}, {200, 200}, {150, 200}},
        {"same_shape", {800, 400}, {200, 100}, {200, 100}},
        {"slightly_wider_than_box", {800, 400}, {201, 100}, {200, 100}},
        {"square_in_wide_box", {50, 50}, {300, 100}, {100, 100}},
        // 7 / 3 = 2.333..: the height rounds to the nearest integer.
        {"rounding", {700, 300}, {100, 100}, {100, 43}},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(FittedPictureSize(c.source, c.box), c.want) << c.name;
}

TEST(HolderPictureSizes, PanoramaScrollsAlongItsLongSideWithinTheLimit)
{
    // The short side gets the box's side less 20, and the long side follows: 300 - 20 = 280 high
    // makes 400 wide into 373. The long side stops at 8100 and the short one then shrinks with it:
    // 1000 high would become 880 and 8800 wide, so the result is 8100 x 810. A box of 10 leaves
    // nothing after the 20, and the size stays at 1 x 1 instead of going to zero or below.
    const SizeCase cases[] = {
        {"landscape", {400, 300}, {400, 300}, {373, 280}},
        {"portrait_by_width", {100, 300}, {300, 400}, {280, 840}},
        {"too_wide", {10000, 1000}, {900, 900}, {8100, 810}},
        {"too_tall", {100, 2000}, {1000, 1000}, {405, 8100}},
        {"box_below_the_band", {400, 300}, {10, 10}, {1, 1}},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(PanoramaPictureSize(c.source, c.box), c.want) << c.name;
}

// Gives each test its own folder tree and a fresh page, so a file found in the output folder was
// written by that same test.
class PopupPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* sub : {"work", "out", "data", "themes"})
            QDir(root.path()).mkdir(sub);
        // The values go in by position: working, output, programData, bookThemes. Each ends in a
        // slash because file names are appended directly.
        folders = {root.path() + "/work/", root.path() + "/out/", root.path() + "/data/",
                   root.path() + "/themes/"};
    }

    // Writes a picture of one flat colour. A failed ASSERT in here leaves only this helper, not
    // the test that called it.
    void picture(const QString& path, QSize size, QRgb colour)
    {
        ASSERT_TRUE(kv::pixels::SaveBitmapFile(Bitmap(size.width(), size.height(), colour), path)) << path.toStdString();
    }

    QTemporaryDir root;
    BuildFolders folders;
    Page page;
};

// Within what the JPEG encoder's defaults keep of a flat colour.
bool near(QRgb a, QRgb b)
{
    // The pure red, green, blue and white used below differ from each other by 255 in at least two
    // channels, so a tolerance of 48 cannot confuse them.
    return std::abs(qRed(a) - qRed(b)) < 48 && std::abs(qGreen(a) - qGreen(b)) < 48 &&
           std::abs(qBlue(a) - qBlue(b)) < 48 && std::abs(qAlpha(a) - qAlpha(b)) < 48;
}

TEST_F(PopupPictures, SlideIsFittedOnTheFillIntoTheBuildFolderAndTheEditorsSlideIsKept)
{
    picture(folders.working + "SSImage1.png", {40, 30}, 0xFFFF0000);
    // Index 0 names a file that exists, index 1 one that does not, and index 2 lies past the end
    // of the list. The last two must both come back as Skipped.
    page.multiPage.ssEditorFiles = {"SSImage1.png", "gone.png"};
    page.multiPage.slideshowHolder.fillColor = 0xFF0000FF;
    // The bytes are taken before the resize, to prove at the end that the working slide was not
    // rewritten, although the output has the same file name.
    const QByteArray editorSlide = [&] {
        QFile f(folders.working + "SSImage1.png");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    EXPECT_EQ(ResizeSSImages(page, folders, 0, {20, 20}), PictureWrite::Written);
    EXPECT_EQ(ResizeSSImages(page, folders, 1, {20, 20}), PictureWrite::Skipped);
    EXPECT_EQ(ResizeSSImages(page, folders, 2, {20, 20}), PictureWrite::Skipped);

    const Bitmap out = kv::pixels::ReadPictureFile(folders.output + "SSImage1.png");
    // The output has the size of the holder, not of the fitted picture: 40 x 30 becomes 20 x 15,
    // on rows 3 to 17, and the fill shows on the rows above and below.
    ASSERT_EQ(out.size(), QSize(20, 20));
    EXPECT_EQ(out.pixel(10, 1), 0xFF0000FF);   // above the 20 x 15 picture, centred at row 3
    EXPECT_EQ(out.pixel(10, 10), 0xFFFF0000);
    EXPECT_EQ(out.pixel(10, 18), 0xFF0000FF);
    QFile kept(folders.working + "SSImage1.png");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), editorSlide);
    EXPECT_FALSE(QFile::exists(folders.output + "SSImage2.png"));
}

TEST_F(PopupPictures, PanoramaSlideReadsTheAddedFileOrTheWorkingSlideWhenThatIsGone)
{
    picture(folders.working + "SSImage1.png", {300, 100}, 0xFF00FF00);
    picture(root.path() + "/added.png", {600, 100}, 0xFFFF0000);
    // The list and the index passed in count from 0, while slides and the output names count from
    // 1: index 0 goes with slides[1] and SSImage1.png. Both entries name the same working file, so
    // a difference in the results comes from fileSpec alone.
    page.multiPage.ssEditorFiles = {"SSImage1.png", "SSImage1.png"};
    page.multiPage.slides[1].isPano = 1;
    page.multiPage.slides[1].fileSpec = root.path() + "/added.png";
    page.multiPage.slides[2].isPano = 1;
    // This file does not exist, so the second slide must fall back to the green working picture.
    page.multiPage.slides[2].fileSpec = root.path() + "/moved-away.png";

    ASSERT_EQ(ResizeSSImages(page, folders, 0, {400, 120}), PictureWrite::Written);
    ASSERT_EQ(ResizeSSImages(page, folders, 1, {400, 120}), PictureWrite::Written);
    const Bitmap added = kv::pixels::ReadPictureFile(folders.output + "SSImage1.png");
    const Bitmap working = kv::pixels::ReadPictureFile(folders.output + "SSImage2.png");
    // A holder 120 high leaves 100 for a panorama, which is the height of both sources, so neither
    // is scaled and the colours can be compared exactly. The width is the picture's own, not the
    // 400 of the holder.
    EXPECT_EQ(added.size(), QSize(600, 100));
    EXPECT_EQ(added.pixel(300, 50), 0xFFFF0000);
    EXPECT_EQ(working.size(), QSize(300, 100));
    EXPECT_EQ(working.pixel(150, 50), 0xFF00FF00);
}

TEST_F(PopupPictures, PopupPhotosMessagesAndMenuPhotosTakeTheirIndexAndFill)
{
    picture(folders.working + "PH-3.png", {10, 20}, 0xFFFF0000);
    kv::page::PageObject photo;
    // Both numbers are set to the value that the resize call passes in and that appears in the
    // output name, here PHImage1.png.
    photo.graphic.pictureSlot = photo.graphic.savedImageID = 1;
    photo.graphic.link.type = kv::page::LinkType::PopupPhoto;
    photo.graphic.link.target = "PH-3.png";
    kv::page::PageObject escaping;
    escaping.graphic.pictureSlot = escaping.graphic.savedImageID = 2;
    escaping.graphic.link.type = kv::page::LinkType::GraphicMessage;
    // This target climbs out of the working folder. The call must report Skipped and leave no
    // GMImage2.png behind.
    escaping.graphic.link.target = "../PH-3.png";
    page.appendObject(photo);
    page.appendObject(escaping);
    page.multiPage.photoHolder.fillColor = 0x00000000;
    // Only entry 2 gets a link, so the call for entry 3 has no photo to write.
    page.webPage.menuItemLinks[2] = "PH-3.png";
    page.multiPage.menuPhotoHolder.fillColor = 0xFF00FF00;

    // The 10 x 20 photo already has the holder's height and keeps its size, with 15 columns of
    // fill on either side. Column 1 therefore shows the fill and column 20 the photo.
    EXPECT_EQ(ResizePHImages(page, folders, 1, {40, 20}), PictureWrite::Written);
    EXPECT_EQ(ResizeGMImages(page, folders, 2, {40, 20}), PictureWrite::Skipped);
    EXPECT_EQ(ResizeMPHImages(page, folders, 2, {40, 20}), PictureWrite::Written);
    EXPECT_EQ(ResizeMPHImages(page, folders, 3, {40, 20}), PictureWrite::Skipped);

    const Bitmap ph = kv::pixels::ReadPictureFile(folders.output + "PHImage1.png");
    ASSERT_EQ(ph.size(), QSize(40, 20));
    EXPECT_EQ(qAlpha(ph.pixel(1, 10)), 0);  // a clear fill stays clear
    EXPECT_EQ(ph.pixel(20, 10), 0xFFFF0000);
    EXPECT_EQ(kv::pixels::ReadPictureFile(folders.output + "MPHImage2.png").pixel(1, 10), 0xFF00FF00);
    EXPECT_FALSE(QFile::exists(folders.output + "GMImage2.png"));
}

// The function has three answers: an empty rectangle when the page has no picture, a box, or no
// value at all when an edge is not a number.
TEST(BookPictureBox, FractionsOfThePageWithEitherSeparator)
{
    kv::page::TBookPageRec record;
    EXPECT_EQ(ComputeBKImageCoordinates(record, {200, 100}), QRect());  // no picture
    record.BKimageFileSpec = "pic.png";
    record.ImageX1Str = "0.25";
    // A decimal comma must be read like a point, whatever the locale of the machine running the
    // test.
    record.ImageY1Str = "0,1";
    record.ImageX2Str = "0.5";
    record.ImageY2Str = "1";
    const auto box = ComputeBKImageCoordinates(record, {200, 100});
    ASSERT_TRUE(box.has_value());
    // The strings are edges, while QRect takes a width and height: x runs from 0.25 * 200 = 50 to
    // 100 and y from 0.1 * 100 = 10 to 100, which makes 50 x 90.
    EXPECT_EQ(*box, QRect(50, 10, 50, 90));
    record.ImageY2Str = "most";
    EXPECT_FALSE(ComputeBKImageCoordinates(record, {200, 100}).has_value());
}

TEST_F(PopupPictures, BookPageWithoutBackgroundOrPictureIsWhite)
{
    page.multiPage.bookPageCount = 1;
    // Book pages count from 1, both in this call and in the output name.
    ASSERT_EQ(ResizeBookImages(page, folders, 1, {60, 80}), BookPageWrite::Written);
    const Bitmap out = kv::pixels::ReadPictureFile(folders.output + "BKBGImage-1.jpg");
    ASSERT_EQ(out.size(), QSize(60, 80));
    EXPECT_TRUE(near(out.pixel(0, 0), 0xFFFFFFFF));
    EXPECT_TRUE(near(out.pixel(59, 79), 0xFFFFFFFF));
}

TEST_F(PopupPictures, BookPagePictureAtItsBoxWithCoverOnPageOneOnly)
{
    picture(folders.working + "bg.png", {10, 10}, 0xFF00FF00);
    picture(folders.working + "pic.png", {100, 100}, 0xFFFF0000);
    // The theme name and the page number make up the cover's file name, Sea-Page1.png, which is
    // looked up in bookThemes.
    picture(folders.bookThemes + "Sea-Page1.png", {10, 10}, 0xFF0000FF);
    page.multiPage.bookPageCount = 2;
    page.multiPage.bookThemeName = "Sea";
    for (int n : {1, 2}) {
        // Both pages get the same record, so the cover is the only thing that can make them
        // differ. The right and lower edges keep their defaults, which reach to the end of the
        // page.
        auto& record = page.multiPage.bookPages[size_t(n)];
        record.BKBGFileSpec = "bg.png";
        record.BKimageFileSpec = "pic.png";
        record.ImageX1Str = "0.5";
        record.ImageY1Str = "0.5";
    }
    ASSERT_EQ(ResizeBookImages(page, folders, 1, {100, 100}), BookPageWrite::Written);
    ASSERT_EQ(ResizeBookImages(page, folders, 2, {100, 100}), BookPageWrite::Written);
    const Bitmap first = kv::pixels::ReadPictureFile(folders.output + "BKBGImage-1.jpg");
    const Bitmap second = kv::pixels::ReadPictureFile(folders.output + "BKBGImage-2.jpg");
    // Without the cover this point would show the red picture, as it does on page 2.
    EXPECT_TRUE(near(first.pixel(75, 75), 0xFF0000FF));
    EXPECT_TRUE(near(second.pixel(25, 25), 0xFF00FF00));  // background
    EXPECT_TRUE(near(second.pixel(75, 75), 0xFFFF0000));  // picture at (50, 50)

    // An edge that is no number has its own result, PictureFailed, so the caller can tell it from
    // a written page.
    page.multiPage.bookPages[2].ImageX2Str = "wide";
    EXPECT_EQ(ResizeBookImages(page, folders, 2, {100, 100}), BookPageWrite::PictureFailed);
}

TEST_F(PopupPictures, PanoramaBookPageWritesItsPictureApart)
{
    picture(folders.working + "pano.png", {400, 100}, 0xFFFF0000);
    page.multiPage.bookPageCount = 1;
    auto& record = page.multiPage.bookPages[1];
    record.BKimageFileSpec = "pano.png";
    record.BKisPano = 1;
    // The box starts halfway down a page 100 high, which leaves 50 rows for the picture.
    record.ImageY1Str = "0.5";
    ASSERT_EQ(ResizeBookImages(page, folders, 1, {100, 100}), BookPageWrite::Written);
    // 400 x 100 brought to 50 high is 200 x 50, twice the page's width, since a panorama is not
    // cut to the page. The 20 taken off for slides does not apply here. The reader gets the size
    // from the file's header without decoding the picture.
    EXPECT_EQ(QImageReader(folders.output + "BKImage1.jpg").size(), QSize(200, 50));
    // This point lies inside the box and stays white: the picture goes into its own file and is
    // not painted on the page as well.
    EXPECT_TRUE(near(kv::pixels::ReadPictureFile(folders.output + "BKBGImage-1.jpg").pixel(50, 75), 0xFFFFFFFF));
}

TEST_F(PopupPictures, BookButtonsByPageParity)
{
    picture(folders.programData + "BookAudioButton.png", {4, 4}, 0xFFFF0000);
    picture(folders.programData + "BookCloseButton.png", {4, 4}, 0xFF0000FF);
    page.multiPage.bookPageCount = 6;
    page.multiPage.bookPageCloseBtn = 1;
    for (int n = 1; n <= 6; ++n)
        page.multiPage.bookPages[size_t(n)].BKPageAudioLink = n == 4 ? "" : "song.mp3";
    const QSize size(200, 200);
    // Each point lies inside the spot where a 4 x 4 button belongs. On the right that is 0.85 *
    // 200 = 170 plus 5, so x = 175; on the left 6 + 5 = 11.
    const QPoint right(kv::base::NearestInt(0.85 * 200) + 5, 3), left(6 + 5, 3), close(175, 192);
    struct Want { int n; bool audioRight, audioLeft, closeButton; };
    // The audio button sits on the right of odd pages and on the left of even ones. The close
    // button appears on odd pages from page 3 on, so neither the cover nor page 6, although it is
    // the last, has one.
    const Want wants[] = {
        {1, true, false, false}, {2, false, true, false}, {3, true, false, true},
        {4, false, false, false}, {5, true, false, true}, {6, false, true, false},
    };
    for (const Want& w : wants) {
        ASSERT_EQ(ResizeBookImages(page, folders, w.n, size), BookPageWrite::Written) << w.n;
        const Bitmap out = kv::pixels::ReadPictureFile(folders.output + "BKBGImage-" + QString::number(w.n) + ".jpg");
        // All three points are checked on each page, so a button on the wrong side fails as well
        // as a missing one.
        EXPECT_EQ(near(out.pixel(right.x(), right.y()), 0xFFFF0000), w.audioRight) << w.n;
        EXPECT_EQ(near(out.pixel(left.x(), left.y()), 0xFFFF0000), w.audioLeft) << w.n;
        EXPECT_EQ(near(out.pixel(close.x(), close.y()), 0xFF0000FF), w.closeButton) << w.n;
    }
}

TEST(BookNotices, DrawBlackTextInTheirBands)
{
    Bitmap picture(200, 300, 0xFFFFFFFF);
    DrawBookTapToOpenNotice(picture);
    // Counts dark pixels in the rows from "from" up to but not including "to". The picture is
    // captured by reference, so the calls after the reassignment further down count the new one.
    auto darkRows = [&](int from, int to) {
        int dark = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qRed(picture.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    // The notice belongs at the bottom of the page. Rows 250 to 269 are left open, so the text may
    // move a little without failing the test.
    EXPECT_GT(darkRows(270, 300), 0);
    EXPECT_EQ(darkRows(0, 250), 0);

    // On a dark cover the words are light, on a light one dark; each with a rim of the other.
    for (const QRgb cover : {0xFF101018u, 0xFF303030u, 0xFFE0E0D0u}) {
        // The notice has to read the cover's brightness from the picture itself, since no colour
        // is passed in.
        Bitmap dark(200, 300, cover);
        DrawBookTapToOpenNotice(dark);
        int far = 0;
        for (int y = 270; y < 300; ++y)
            for (int x = 0; x < 200; ++x)
                far += std::abs(qGray(dark.pixel(x, y)) - qGray(cover)) > 160 ? 1 : 0;
        EXPECT_GT(far, 40) << std::hex << cover << ": the words stand out";
    }

    picture = Bitmap(200, 300, 0xFFFFFFFF);
    // This notice keeps to the rows from 120 to 269 and must leave the bottom band, where the
    // other notice goes, untouched.
    DrawBookEndNotice(picture, 0);
    EXPECT_EQ(darkRows(0, 120), 0);
    EXPECT_GT(darkRows(120, 270), 0);
    EXPECT_EQ(darkRows(270, 300), 0);
    Bitmap turned(300, 200, 0xFFFFFFFF);
    DrawBookEndNotice(turned, 90);
    // With 90 the picture must keep its own 300 x 200 and not come back with its sides swapped.
    EXPECT_EQ(turned.size(), QSize(300, 200));
}

}  // namespace
