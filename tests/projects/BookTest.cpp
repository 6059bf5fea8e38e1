/*
 * Drives the multi-page book code through its free functions and checks the records in multiPage,
 * the files in the working folder and the pixels drawn. A test makes pages, sets currentBookPage,
 * which the picture, background and audio calls work on, and then looks at the outcome. Page
 * numbers run from 1, while the list position given to AddNewBookPage runs from 0 with -1 for
 * none. Expected prompts are queued before the call that raises them. Theme tests add a themes
 * folder of generated pictures, and the swatch test runs a separate program.
 */
#include "page/PageDocument.h"
#include "page/PageTestSupport.h"
#include "support/TestApp.h"

#include "base/Alerts.h"
#include "base/FolderOps.h"
#include "page/BookPageRect.h"
#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "platform/ProductPaths.h"
#include "projects/ProjectSettings.h"
#include "projects/book/BookModel.h"
#include "projects/book/BookPages.h"
#include "projects/book/BookPictures.h"
#include "projects/book/BookPreview.h"
#include "projects/book/BookThemes.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QSet>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::projects;

namespace {

// Blue with a red quarter in the top left corner, so a turn shows where the corner went.
QImage markedPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is returned. Sizes use integer division: a 60 x 30 picture gets a red
    // corner of 15 x 7.
    QPainter(&image).fillRect(0, 0, w / 4, h / 4, QColor(255, 0, 0));
    return image;
}

// Uses thresholds instead of an exact colour because many of the files checked are JPEGs, whose
// compression shifts values slightly.
bool redAt(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() > 200 && c.blue() < 60;
}

class BookTest : public ::testing::Test
{
protected:
    BookTest()
    {
        // Some tests save straight into the working folder, which must exist by then.
        app().doc.folder.ensureExists();
        // A fixed seed makes the page ids repeatable; the test of the page limit uses the same
        // seed to foresee the first id drawn.
        app().projects.bookPageIds.seed(7);
    }
    AppContext& app() { return t.app(); }
    PageProjectSettings& book() { return t.app().page.multiPage; }
    // Returns a reference to a slot, not to a particular page: after a delete or a move the same
    // number shows another page's record. Copy the record if the old values are still needed.
    TBookPageRec& page(int n) { return book().bookPages[size_t(n)]; }
    QString work(const QString& name) { return *app().doc.folder.filePath(name); }
    // A page without a file has an empty field; testing that first keeps an empty name from being
    // turned into a path.
    bool exists(const QString& name) { return !name.isEmpty() && QFile::exists(work(name)); }
    // Source files are put here, apart from the working folder, so a test can tell a copied file
    // from its original.
    QString outside(const QString& name) { return t.root() + "/" + name; }

    // A book of `count` pages added one after the other, each placed as the back cover.
    void makeBook(int count)
    {
        // A page just added becomes the current one, so after makeBook(1) the picture calls work
        // on page 1 without further setup.
        for (int i = 0; i < count; ++i)
            ASSERT_GT(AddNewBookPage(app().doc, app().projects, app().prompter, kArea, -1, true), 0);
    }
    QStringList listLines()
    {
        QStringList lines;
        for (int n = 1; n <= book().bookPageCount; ++n)
            lines << BookPageListLine(book(), n);
        return lines;
    }
    QStringList ids()
    {
        QStringList list;
        for (int n = 1; n <= book().bookPageCount; ++n)
            list << page(n).BKIDStr;
        return list;
    }
    // Gives the current page a picture from a file written outside the working folder.
    std::optional<QRectF> addPicture(const QImage& picture, const QString& name = "photo.png")
    {
        // EXPECT is needed here since ASSERT contains a bare return, which a function with a
        // result cannot use.
        EXPECT_TRUE(picture.save(outside(name)));
        return AddBookPicture(app().doc, app().projects, app().prompter, outside(name), kArea);
    }

    // The page area that frames and stored fractions are measured against: a frame starting at 44
    // is stored as 0.1.
    static constexpr QSizeF kArea{440, 440};
    TestApp t;
};

TEST_F(BookTest, PagesRoundTripThroughThePageFileWithEveryField)
{
    PageProjectSettings& m = book();
    m.bookPageCount = 3;
    m.bookStyle = 3;
    m.bookFlipSpeed = 2;
    m.bookPageCloseBtn = 1;
    m.bookThemeName = "Book-Flat";
    // The records differ on purpose: decimal commas beside points, positive and negative turns,
    // 360 kept apart from 0, empty file names, and one audio file named by two pages.
    const TBookPageRec pages[] = {
        {"101", "0.05", "0,1", "0.5", "0.75", "BKBGImage-101.jpg", "BKImage-101.png", "BKHTML-101.html",
         "song.mp3", 0, 0, 360},
        {"20202", "0.0", "0.0", "1.0", "1.0", "BKBGImage-20202.png", "", "", "", 1, 90, -90},
        {"300", "0.25", "0.25", "0.3", "0.3", "", "BKImage-300.jpg", "", "song.mp3", 0, 0, 0},
    };
    for (int i = 0; i < 3; ++i)
        m.bookPages[size_t(i + 1)] = pages[i];
    // Copied before composing, so the comparison is with the values set above even if composing
    // were to alter the page.
    const PageProjectSettings before = m;

    auto readPage = std::make_unique<Page>();
    Page& read = *readPage;
    const CompositeText text = ComposeCompositeFile(app().page, app().doc.folder);
    const CompositeReadOutcome outcome = ReadCompositeText(read, text.lines);
    EXPECT_FALSE(outcome.stopped);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(read.multiPage.bookPages[size_t(i)], before.bookPages[size_t(i)]) << "page " << i;
    // Slots past the page count must come back as default records, with nothing left in them by
    // the reader.
    for (int i = 4; i < kBookPageEntries; ++i)
        EXPECT_EQ(read.multiPage.bookPages[size_t(i)], TBookPageRec{}) << "record " << i;
    EXPECT_EQ(read.multiPage.bookPageCount, 3);
    EXPECT_EQ(read.multiPage.bookStyle, 3);
    EXPECT_EQ(read.multiPage.bookFlipSpeed, 2);
    EXPECT_EQ(read.multiPage.bookPageCloseBtn, 1);
    EXPECT_EQ(read.multiPage.bookThemeName, "Book-Flat");
}

TEST_F(BookTest, PixelRectanglesReadEitherSeparatorAndAreZeroWithoutAPicture)
{
    TBookPageRec p;
    p.ImageX1Str = "0,05";
    p.ImageY1Str = "0.1";
    p.ImageX2Str = "0.5";
    p.ImageY2Str = "0,5";
    // A page without a picture gives a rectangle of zeros, which is a value; a coordinate that
    // cannot be read gives no value at all.
    EXPECT_EQ(ComputeBookPagePixelRect(p, 440, 220), BookPagePixelRect{}) << "no picture";
    p.BKimageFileSpec = "BKImage-1.jpg";
    // 0.05 x 440 = 22, 0.1 x 220 = 22, 0.5 x 440 = 220, 0.5 x 220 = 110; 0.05 x 50 = 2.5 -> 2.
    EXPECT_EQ(ComputeBookPagePixelRect(p, 440, 220), (BookPagePixelRect{22, 22, 220, 110}));
    EXPECT_EQ(ComputeBookPagePixelRect(p, 50, 50)->x1, 2);
    p.ImageX2Str = "half";
    EXPECT_FALSE(ComputeBookPagePixelRect(p, 440, 220).has_value());
}

// One starting situation and the page number expected for the new page. `selected` counts from 0
// and `newPageAt` from 1.
struct AddCase
{
    const char* name;
    int pagesBefore;
    int selected;  // list position, -1 none
    int newPageAt;
};

TEST_F(BookTest, AddNewPageTakesItsPlaceAndShowsInTheList)
{
    // With position 2 selected, the third page, the new one becomes page 3 and the old third moves
    // to 4. With no selection it goes in just before the back cover: page 5 of what are then six,
    // or page 1 ahead of a single page.
    const AddCase cases[] = {
        {"page_3_of_5_selected", 5, 2, 3},
        {"none_of_5_selected", 5, -1, 5},
        {"empty_book", 0, -1, 1},
        {"one_page_book", 1, -1, 1},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAllBookPages(app().doc, app().projects, app().prompter);
        makeBook(c.pagesBefore);
        // Ids identify pages whatever their number, so comparing id lists shows that the others
        // kept their order.
        const QStringList old = ids();
        const int n = AddNewBookPage(app().doc, app().projects, app().prompter, kArea, c.selected);
        ASSERT_EQ(n, c.newPageAt);
        EXPECT_EQ(app().projects.currentBookPage, n);
        QStringList expected = old;
        // Turns the page number into a list index: page 3 is inserted at index 2.
        expected.insert(n - 1, page(n).BKIDStr);
        EXPECT_EQ(ids(), expected);
        EXPECT_TRUE(exists(page(n).BKBGFileSpec));
        // A new page gets a default picture frame even though it has no picture yet.
        EXPECT_EQ(page(n).ImageX1Str, "0.05");
        EXPECT_EQ(page(n).ImageY2Str, "0.5");
    }
    // The last case, two pages: the cover labels, then "| PageID-" and the id.
    EXPECT_EQ(listLines(), QStringList({"(Front) | PageID-" + page(1).BKIDStr,
                                        "(Back)  | PageID-" + page(2).BKIDStr}));
    // A single remaining page is labelled as the back cover, not the front.
    DeleteBookPage(app().doc, app().projects, 2);
    EXPECT_EQ(listLines(), QStringList({"(Back)  | PageID-" + page(1).BKIDStr}));
    // Three more pages, each placed last, push the former back cover to the front and give one
    // left and one right page between the covers.
    makeBook(3);
    EXPECT_EQ(listLines().join(","),
              QString("(Front) | PageID-%1,(L)| PageID-%2,(R)| PageID-%3,(Back)  | PageID-%4")
                  .arg(page(1).BKIDStr, page(2).BKIDStr, page(3).BKIDStr, page(4).BKIDStr));
}

TEST_F(BookTest, TheSixtySixthPageIsNotAddedAndIdsStayUniqueAndFree)
{
    // A file already named by an id that the generator will draw is left alone.
    QRandomGenerator probe(7);
    // Repeats the first draw of the book's generator, which has the same seed. The upper bound of
    // bounded() is exclusive, hence the + 1.
    const QString taken = QString::number(probe.bounded(kFirstBookPageId, kLastBookPageId + 1));
    ASSERT_TRUE(markedPicture(4, 4).save(work("BKImage-" + taken + ".png")));

    // 65 pages is the most a book holds; the next call returns 0 and leaves the count as it was.
    makeBook(65);
    EXPECT_EQ(AddNewBookPage(app().doc, app().projects, app().prompter, kArea, -1), 0);
    EXPECT_EQ(book().bookPageCount, 65);
    const QStringList all = ids();
    // A set drops duplicates, so 65 entries mean 65 different ids.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 65);
    EXPECT_FALSE(all.contains(taken));
    for (const QString& id : all)
        EXPECT_GE(id.toInt(), kFirstBookPageId);
}

TEST_F(BookTest, MoveUpThenDownRestoresEveryField)
{
    makeBook(3);
    // Page 2 gets values in fields that makeBook does not set itself, so a move that forgot one of
    // them would show in the comparison.
    page(2).BKBGRotation = -270;
    page(2).BKHTMLSpec = "BKHTML-x.html";
    page(2).BKisPano = 1;
    page(2).BKPageAudioLink = "a.mp3";
    const auto before = book().bookPages;
    // The result is the page's new number, and 0 means that the move was refused.
    EXPECT_EQ(MoveBookPageUp(app().doc, app().projects, 2), 1);
    EXPECT_EQ(page(1).BKHTMLSpec, "BKHTML-x.html");
    EXPECT_EQ(MoveBookPageDown(app().doc, app().projects, 1), 2);
    EXPECT_EQ(app().projects.currentBookPage, 2);
    EXPECT_EQ(book().bookPages, before);
    EXPECT_EQ(MoveBookPageUp(app().doc, app().projects, 1), 0) << "the front cover cannot move up";
    EXPECT_EQ(MoveBookPageDown(app().doc, app().projects, 3), 0) << "the back cover cannot move down";
}

TEST_F(BookTest, DeletingAPageTakesItsPicturesNotItsSharedAudio)
{
    makeBook(4);
    // The audio calls copy the file without needing real sound in it. The format is named because
    // Qt cannot derive one from the suffix mp3.
    ASSERT_TRUE(markedPicture(8, 8).save(outside("song.mp3"), "PNG"));
    for (int n : {2, 3}) {
        app().projects.currentBookPage = n;
        ASSERT_TRUE(AddBookPageAudio(app().doc, app().projects, app().prompter, outside("song.mp3")));
    }
    app().projects.currentBookPage = 2;
    ASSERT_TRUE(addPicture(markedPicture(40, 20)));
    // Must be a copy: after the delete, slot 2 holds the former page 3.
    const TBookPageRec gone = page(2);
    const QString third = page(3).BKIDStr;

    ASSERT_TRUE(DeleteBookPage(app().doc, app().projects, 2));
    EXPECT_EQ(book().bookPageCount, 3);
    EXPECT_EQ(page(2).BKIDStr, third);
    // Pages after the deleted one move down by one, and the slot freed at the end is reset.
    EXPECT_EQ(page(4), TBookPageRec{});
    EXPECT_FALSE(exists(gone.BKBGFileSpec));
    EXPECT_FALSE(exists(gone.BKimageFileSpec));
    EXPECT_TRUE(exists("song.mp3"));
    EXPECT_EQ(app().projects.currentBookPage, 0) << "no page is shown after a delete";

    // The remaining page still links the audio: removing it there deletes the file.
    app().projects.currentBookPage = 2;
    // This was the last page naming song.mp3, so here the file goes as well as the link.
    ASSERT_TRUE(RemoveBookPageAudio(app().doc, app().projects));
    EXPECT_FALSE(exists("song.mp3"));
}

TEST_F(BookTest, AudioSharedByTwoPagesSurvivesRemovalFromOne)
{
    makeBook(2);
    ASSERT_TRUE(markedPicture(8, 8).save(outside("song.mp3"), "PNG"));
    QDir().mkpath(outside("other"));
    // Same file name but a different picture size, so the contents differ from the first song.mp3.
    ASSERT_TRUE(markedPicture(9, 9).save(outside("other/song.mp3"), "PNG"));

    app().projects.currentBookPage = 1;
    ASSERT_TRUE(AddBookPageAudio(app().doc, app().projects, app().prompter, outside("song.mp3")));
    app().projects.currentBookPage = 2;
    ASSERT_TRUE(AddBookPageAudio(app().doc, app().projects, app().prompter, outside("song.mp3")));
    // Adding an identical recording again reuses the stored file instead of making a numbered
    // copy.
    EXPECT_EQ(page(2).BKPageAudioLink, "song.mp3") << "the same recording is shared";

    // Page 2 is current, so its link goes; the file stays because page 1 still names it.
    ASSERT_TRUE(RemoveBookPageAudio(app().doc, app().projects));
    EXPECT_TRUE(exists("song.mp3"));
    EXPECT_EQ(page(1).BKPageAudioLink, "song.mp3");

    // Another recording of the same name does not replace the first page's.
    ASSERT_TRUE(AddBookPageAudio(app().doc, app().projects, app().prompter, outside("other/song.mp3")));
    EXPECT_EQ(page(2).BKPageAudioLink, "song-2.mp3");
    // Equal sizes show that the second recording did not overwrite the first page's file.
    EXPECT_EQ(QFile(work("song.mp3")).size(), QFile(outside("song.mp3")).size());

    // A copy that fails leaves the link as it was.
    t.prompter.expectAlert(MessageNaming(kBookFileErrorMessage, outside("missing.mp3")));
    EXPECT_FALSE(AddBookPageAudio(app().doc, app().projects, app().prompter, outside("missing.mp3")));
    EXPECT_EQ(page(2).BKPageAudioLink, "song-2.mp3");
}

TEST_F(BookTest, ClearAllAsksFirst)
{
    makeBook(3);
    // Set before the question is expected; the tests that leave it alone clear the book without
    // queuing an answer.
    app().page.graphicCount = 1;  // the Book Holder
    const QString background = page(1).BKBGFileSpec;
    t.prompter.expectWarningYesNo("This operation is not reversible.  Proceed?", false);
    EXPECT_FALSE(ClearAllBookPages(app().doc, app().projects, app().prompter));
    EXPECT_EQ(book().bookPageCount, 3);
    t.prompter.expectWarningYesNo("This operation is not reversible.  Proceed?", true);
    EXPECT_TRUE(ClearAllBookPages(app().doc, app().projects, app().prompter));
    EXPECT_EQ(book().bookPageCount, 0);
    // Clearing removes the pages' files along with their records.
    EXPECT_FALSE(exists(background));
}

TEST_F(BookTest, NewPictureFramesKeepThePictureShape)
{
    // A wide picture is fitted by width: 220 across and 220 x 1000 / 3000 = 73.333 down. The tall
    // one below is fitted by height: 300 down and 300 x 1000 / 3000 = 100 across.
    const QRectF wide = NewBookPictureFrame(QSizeF(3000, 1000), kArea);
    EXPECT_EQ(wide.topLeft(), QPointF(8, 8));
    EXPECT_DOUBLE_EQ(wide.width(), 220);
    EXPECT_NEAR(wide.height(), 73.333, 0.001);
    EXPECT_EQ(NewBookPictureFrame(QSizeF(1000, 3000), kArea), QRectF(8, 8, 100, 300));
}

TEST_F(BookTest, SavePageReshapesThePictureToItsFrameUnlessPanoramaOrEmpty)
{
    makeBook(1);
    ASSERT_TRUE(addPicture(markedPicture(400, 200)));
    const QString file = work(page(1).BKimageFileSpec);

    // The call still succeeds with an empty frame, but neither the stored position nor the picture
    // file changes.
    ASSERT_TRUE(SaveBookPage(app().doc, app().projects, app().prompter, kArea, QRectF(44, 0, 220, 0), false));
    EXPECT_EQ(page(1).ImageX1Str, "0.05") << "a frame without height changes nothing";
    // Reads the size from the file on disk, so it shows whether the stored picture itself was
    // reshaped.
    EXPECT_EQ(QImageReader(file).size(), QSize(400, 200));

    ASSERT_TRUE(SaveBookPage(app().doc, app().projects, app().prompter, kArea, QRectF(44, 0, 220, 440), true));
    EXPECT_EQ(page(1).BKisPano, 1);
    EXPECT_EQ(QImageReader(file).size(), QSize(400, 200)) << "a panorama keeps its shape";

    // The frame becomes fractions of the area: 44 / 440 = 0.1, (44 + 220) / 440 = 0.6 and 440 /
    // 440 = 1. The picture keeps its width of 400 and takes the frame's 1:2 shape, so its height
    // becomes 800.
    ASSERT_TRUE(SaveBookPage(app().doc, app().projects, app().prompter, kArea, QRectF(44, 0, 220, 440), false));
    EXPECT_EQ(page(1).BKisPano, 0);
    EXPECT_EQ(page(1).ImageX1Str, "0.1");
    EXPECT_EQ(page(1).ImageX2Str, "0.6");
    EXPECT_EQ(page(1).ImageY2Str, "1");
    EXPECT_EQ(QImageReader(file).size(), QSize(400, 800));
}

TEST_F(BookTest, FillPageAndCropReshapeThePicture)
{
    makeBook(1);
    ASSERT_TRUE(addPicture(markedPicture(1000, 500)));
    // The whole area is square, so the 1000 x 500 picture is stretched to 1000 x 1000 in its file.
    EXPECT_EQ(FillBookPage(app().doc, app().projects, app().prompter, kArea), QRectF(0, 0, 440, 440));
    EXPECT_EQ(QImageReader(work(page(1).BKimageFileSpec)).size(), QSize(1000, 1000));

    // The left half of a 2:1 picture shown in a 220 x 110 frame.
    ASSERT_TRUE(addPicture(markedPicture(440, 220)));
    // The frame shows the picture at half size, so a crop of 110 x 110 on screen takes 220 x 220
    // picture pixels. The returned size is that of the new frame on the page, not of the file.
    const std::optional<QSizeF> frame =
        CropBookPicture(app().doc, app().projects, app().prompter, QSizeF(220, 110), QRectF(0, 0, 110, 110), 110,
                        kArea);
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, QSizeF(110, 110));
    const QImage cropped(work(page(1).BKimageFileSpec));
    EXPECT_EQ(cropped.size(), QSize(220, 220));
    // The red corner is 110 x 55 pixels, so it lies inside the left half that was kept.
    EXPECT_TRUE(redAt(cropped, 10, 10));
    EXPECT_FALSE(CropBookPicture(app().doc, app().projects, app().prompter, QSizeF(220, 110), QRectF(0, 0, 0, 50),
                                 110, kArea))
        << "a crop without width changes nothing";
}

TEST_F(BookTest, PicturesAreStoredUprightUnderTheirExtension)
{
    makeBook(1);
    const QString id = page(1).BKIDStr;
    // Orientation 6 in a JPEG asks for a quarter turn clockwise when shown. Storing it upright
    // makes 400 x 200 into 200 x 400 and moves the red corner to the top right, 50 wide and 100
    // high, where (180, 20) lies.
    ASSERT_TRUE(WriteJpegWithOrientation(outside("turned.jpeg"), markedPicture(400, 200), 6, false));
    ASSERT_TRUE(AddBookPicture(app().doc, app().projects, app().prompter, outside("turned.jpeg"), kArea));
    EXPECT_EQ(page(1).BKimageFileSpec, "BKImage-" + id + ".jpg");
    // The turn is already in the stored pixels, so recording it here as well would apply it twice.
    EXPECT_EQ(page(1).BKImageRotation, 0);
    const QImage upright(work(page(1).BKimageFileSpec));
    EXPECT_EQ(upright.size(), QSize(200, 400));
    EXPECT_TRUE(redAt(upright, 180, 20)) << "the top left corner turned to the top right";

    // A PNG replaces the JPEG: only the new file stays for the page.
    ASSERT_TRUE(addPicture(markedPicture(30, 20)));
    EXPECT_EQ(page(1).BKimageFileSpec, "BKImage-" + id + ".png");
    EXPECT_FALSE(exists("BKImage-" + id + ".jpg"));

    struct PasteCase { const char* name; QColor fill; const char* extension; };
    // The extension follows the picture's content: JPEG has no alpha channel, so a clip with
    // transparency must become a PNG.
    const PasteCase pastes[] = {{"opaque", QColor(10, 20, 30), ".jpg"},
                                {"with_alpha", QColor(10, 20, 30, 100), ".png"}};
    for (const PasteCase& c : pastes) {
        // Both clips use a format with alpha, so the choice has to come from the pixel values and
        // not from the format.
        QImage clip(20, 10, QImage::Format_ARGB32);
        clip.fill(c.fill);
        t.desktop.clipImage = clip;
        ASSERT_TRUE(PasteBookPicture(app(), kArea)) << c.name;
        EXPECT_EQ(page(1).BKimageFileSpec, "BKImage-" + id + c.extension) << c.name;
    }

    // A null image with text beside it stands for a clipboard that holds words only.
    t.desktop.clipImage = QImage();
    t.desktop.clipText = "words";
    t.prompter.expectMessage("Invalid clipboard object type");
    EXPECT_FALSE(PasteBookPicture(app(), kArea));
}

TEST_F(BookTest, FourTurnsRestoreThePictureAndLeaveTheBackgroundAt360)
{
    makeBook(1);
    ASSERT_TRUE(addPicture(markedPicture(40, 20)));
    const QImage first(work(page(1).BKimageFileSpec));
    // The file itself is turned, from 40 x 20 to 20 x 40, so the new frame is tall, 150 x 300, and
    // the stored rotation stays at 0.
    const std::optional<QRectF> turned = TurnBookPicture(app().doc, app().projects, app().prompter, 90, kArea);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->size(), QSizeF(150, 300));
    EXPECT_EQ(page(1).BKImageRotation, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(TurnBookPicture(app().doc, app().projects, app().prompter, 90, kArea));
    EXPECT_EQ(page(1).BKImageRotation, 0);
    // Equality to the pixel is possible because the picture is a PNG, which loses nothing when it
    // is written again.
    EXPECT_EQ(QImage(work(page(1).BKimageFileSpec)), first);

    const QImage background(work(page(1).BKBGFileSpec));
    // A background is turned through its rotation field alone, which adds up as 90, 180, 270, 360
    // and does not return to 0; a turn back then gives 270.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(TurnBookBackground(app().doc, app().projects, 90));
    EXPECT_EQ(page(1).BKBGRotation, 360);
    EXPECT_EQ(QImage(work(page(1).BKBGFileSpec)), background) << "the file is not turned";
    ASSERT_TRUE(TurnBookBackground(app().doc, app().projects, -90));
    EXPECT_EQ(page(1).BKBGRotation, 270);
}

TEST_F(BookTest, BackgroundsAreLoadedPastedWhiteAndMatched)
{
    makeBook(2);
    app().projects.currentBookPage = 1;
    // A turn other than 0, so that the reset made by loading a new background can be seen.
    page(1).BKBGRotation = 90;
    ASSERT_TRUE(markedPicture(60, 30).save(outside("bg.png")));
    ASSERT_TRUE(LoadBookBackground(app().doc, app().projects, app().prompter, outside("bg.png")));
    EXPECT_EQ(page(1).BKBGRotation, 0);
    // Backgrounds are stored as JPEG here even when the source is a PNG.
    EXPECT_EQ(page(1).BKBGFileSpec, "BKBGImage-" + page(1).BKIDStr + ".jpg");
    // Loading also leaves a match file in the working folder, and the match on page 2 below gets
    // this same 60 x 30 background.
    EXPECT_TRUE(exists(kBookMatchFile));

    app().projects.currentBookPage = 2;
    page(2).BKBGRotation = -90;
    ASSERT_TRUE(MatchBookBackground(app().doc, app().projects, app().prompter));
    EXPECT_EQ(QImage(work(page(2).BKBGFileSpec)).size(), QSize(60, 30));
    EXPECT_EQ(page(2).BKBGRotation, -90) << "a matched background keeps the page's turn";

    QImage clip(20, 20, QImage::Format_ARGB32);
    clip.fill(Qt::transparent);
    t.desktop.clipImage = clip;
    // The clip is fully transparent, and the stored background must show white there. Pasting
    // resets the turn, as loading does.
    ASSERT_TRUE(PasteBookBackground(app()));
    EXPECT_EQ(page(2).BKBGRotation, 0);
    EXPECT_EQ(QImage(work(page(2).BKBGFileSpec)).pixelColor(10, 10).lightness(), 255);

    // Overwrites the page's own background file with a marked picture, since a plain one would
    // look the same after a flip.
    ASSERT_TRUE(markedPicture(60, 30).save(work(page(2).BKBGFileSpec), "JPG", 100));
    ASSERT_TRUE(FlipBookBackground(app().doc, app().projects, app().prompter));
    const QImage flipped(work(page(2).BKBGFileSpec));
    // The flip is from left to right: the red corner, 15 x 7 pixels, moves from columns 0 to 14 to
    // columns 45 to 59.
    EXPECT_TRUE(redAt(flipped, 55, 3));
    EXPECT_FALSE(redAt(flipped, 3, 3));
}

// A theme folder with the five pictures of a theme, each filled with one grey.
class BookThemeTest : public BookTest
{
protected:
    BookThemeTest()
    {
        // The trailing slash matters, as file names are appended to this folder directly.
        app().paths.bookThemesDir = t.root() + "/themes/";
        QDir().mkpath(app().paths.bookThemesDir);
    }
    void writeTheme(const QString& name, const QStringList& suffixes, QColor fill = QColor(100, 200, 60))
    {
        for (const QString& suffix : suffixes) {
            QImage image(44, 44, QImage::Format_RGB32);
            image.fill(fill);
            // With no format given, Qt chooses it by the suffix. Quality 100 keeps JPEG errors
            // small enough for the tolerance of 3 used below.
            ASSERT_TRUE(image.save(app().paths.bookThemesDir + name + "-" + suffix, nullptr, 100));
        }
    }
    // Samples one point, which is enough for pictures of a single colour; the picture must be
    // larger than 20 pixels each way.
    QColor colourOf(const QString& file) { return QImage(work(file)).pixelColor(20, 20); }
    inline static const QStringList kAll{"Page1.jpg", "Page2.jpg", "Page3.jpg", "Paper.jpg"};
};

TEST_F(BookThemeTest, BookFlatOnAnEmptyBookMakesThreeTintedPagesAndLaysFlat)
{
    writeTheme("Book-Flat", kAll);
    // Overlay of (100, 200, 60) with (0, 0, 255): below 128 it multiplies (2 x 100 x 0 / 255
    // = 0 and 2 x 60 x 255 / 255 = 120), above it screens (255 - 2 x 255 x 55 / 255 = 145).
    const bool paper = ApplyBookTheme(app(), "Book-Flat", qRgb(0, 0, 255), kArea);
    EXPECT_TRUE(paper);
    // An empty book is given three pages, one for each page picture of the theme.
    ASSERT_EQ(book().bookPageCount, 3);
    EXPECT_EQ(book().bookStyle, 2);
    EXPECT_EQ(book().bookThemeName, "Book-Flat");
    EXPECT_EQ(app().projects.currentBookPage, 1);
    for (const QString& file : {page(1).BKBGFileSpec, page(2).BKBGFileSpec, page(3).BKBGFileSpec,
                                QString(kBookPaperFile)}) {
        const QColor c = colourOf(file);
        EXPECT_NEAR(c.red(), 0, 3) << file.toStdString();
        EXPECT_NEAR(c.green(), 145, 3) << file.toStdString();
        EXPECT_NEAR(c.blue(), 120, 3) << file.toStdString();
    }
    EXPECT_TRUE(listLines()[0].startsWith("(Front) "));
    EXPECT_TRUE(listLines()[1].startsWith("(L)"));
    EXPECT_TRUE(listLines()[2].startsWith("(Back)  "));
    EXPECT_TRUE(UseBookThemePaper(app().doc, app().projects, app().prompter));
}

TEST_F(BookThemeTest, ThemeReachesPagesOneTwoAndLastOnly)
{
    makeBook(6);
    for (int n = 1; n <= 6; ++n) {
        app().projects.currentBookPage = n;
        ASSERT_TRUE(addPicture(markedPicture(20, 10)));
        // Alternating values show whether applying a theme disturbs the pages' own settings.
        page(n).BKisPano = n % 2;
        page(n).ImageX1Str = "0.2";
    }
    // The theme must replace backgrounds only, so pictures, panorama marks and frames are compared
    // with this state afterwards.
    const auto before = book().bookPages;
    writeTheme("Album-Classic", kAll, QColor(128, 128, 128));
    ApplyBookTheme(app(), "Album-Classic", qRgb(255, 255, 255), kArea);
    EXPECT_EQ(book().bookPageCount, 6);
    EXPECT_EQ(book().bookStyle, 1);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const bool themed = n == 1 || n == 2 || n == 6;
        // A page's own background is white; the theme's grey overlaid with white is white
        // too above 128, so the themed ones are told apart by their size.
        EXPECT_EQ(QImage(work(page(n).BKBGFileSpec)).width() == 44, themed);
        EXPECT_EQ(page(n).BKimageFileSpec, before[size_t(n)].BKimageFileSpec);
        EXPECT_EQ(page(n).BKisPano, before[size_t(n)].BKisPano);
        EXPECT_EQ(page(n).ImageX1Str, "0.2");
    }
}

// A theme name from a page file or the theme box becomes part of a path: only a bare name
// names a theme. Hostile ones read nothing beside the themes folder and change nothing.
TEST_F(BookThemeTest, ThemeNamesThatAreNotBareNamesChangeNothing)
{
    // Decoys make the refusal meaningful: "../secret/x" followed by "-Page1.jpg" leads from the
    // themes folder to a real picture, and ".." followed by the same suffix names a real file
    // inside it. Without them, a missing file alone would explain why nothing changed.
    QDir().mkpath(t.root() + "/secret");
    QImage outside(44, 44, QImage::Format_RGB32);
    outside.fill(Qt::red);
    for (const char* suffix : {"-Page1.jpg", "-Page2.jpg", "-Paper.jpg"})
        ASSERT_TRUE(outside.save(t.root() + "/secret/x" + suffix));
    ASSERT_TRUE(outside.save(t.root() + "/themes/..-Page1.jpg"));
    for (const char* name : {"../secret/x", "../../secret/x", "..", "a/b", "a\\b", "/abs", "C:theme", "", "x\ny"}) {
        // Set again for each name, so a change made by one case cannot hide in the next.
        book().bookThemeName = "Kept";
        EXPECT_FALSE(ApplyBookTheme(app(), name, qRgb(0, 0, 255), kArea)) << name;
        // This call is checked by its effects alone: no page may appear and the theme name must
        // stay.
        AddBookThemeColor(app(), name, qRgb(0, 0, 255));
        EXPECT_EQ(book().bookPageCount, 0) << name;
        EXPECT_EQ(book().bookThemeName, "Kept") << name;
    }
    // Hyphens, spaces and dots inside a name are allowed; path separators, a drive prefix, a line
    // break and ".." on its own are not.
    for (const char* name : {"Book-Flat", "My Theme", "v1.2"})
        EXPECT_TRUE(kv::base::IsBareName(name)) << name;
}

TEST_F(BookThemeTest, PngCoverStaysUntintedAndNamesSetTheBinding)
{
    // A theme may be incomplete: with a first page picture alone, the book gets one page and there
    // is no paper to use.
    writeTheme("Mine", {"Page1.png"}, QColor(100, 100, 100));
    EXPECT_FALSE(ApplyBookTheme(app(), "Mine", qRgb(255, 0, 0), kArea)) << "no paper";
    ASSERT_EQ(book().bookPageCount, 1);
    EXPECT_TRUE(page(1).BKBGFileSpec.endsWith(".png"));
    // The red tint is not applied to a PNG cover, and as PNG is lossless the colour can be
    // compared exactly.
    EXPECT_EQ(colourOf(page(1).BKBGFileSpec), QColor(100, 100, 100));
    EXPECT_FALSE(UseBookThemePaper(app().doc, app().projects, app().prompter));

    struct NameCase { const char* name; int current; int style; };
    // Each row gives a theme name, the current style and the style expected. "Plain" keeps the
    // current 3, and "spiral" in lower case keeps 0, so the match depends on case.
    const NameCase names[] = {{"Spiral-Album", 0, 1}, {"Spiral-Notebook", 1, 3}, {"Book-Flat", 0, 2},
                              {"Plain", 3, 3}, {"spiral", 0, 0}};
    for (const NameCase& c : names)
        EXPECT_EQ(BookStyleForTheme(c.name, c.current), c.style) << c.name;
}

TEST(BookPreviewPairs, SpreadsShowTheCoverAloneThenPairs)
{
    struct SpreadCase { int count; std::vector<BookSpread> spreads; };
    // Page 1 stands alone on the right, then pages go in pairs. With 4 pages the last one has no
    // partner, so its left side is white; with 5 the pairs come out even.
    const SpreadCase cases[] = {
        {1, {{0, 1}}},
        {4, {{0, 1}, {2, 3}, {kSpreadWhite, 4}}},
        {5, {{0, 1}, {2, 3}, {4, 5}}},
    };
    for (const SpreadCase& c : cases) {
        BookPreviewPairs pairs;
        std::vector<BookSpread> seen{pairs.reset(c.count)};
        BookSpread s = seen.back();
        // next() moves `s` forward in place and returns false at the end, leaving it on the last
        // spread. The steps back below start from there.
        while (pairs.next(s))
            seen.push_back(s);
        EXPECT_EQ(seen, c.spreads) << c.count << " pages";
        if (c.count == 4) {
            ASSERT_TRUE(pairs.previous(s));
            EXPECT_EQ(s, (BookSpread{2, 3}));
            ASSERT_TRUE(pairs.previous(s));
            EXPECT_EQ(s, (BookSpread{0, 1}));
            // There is nothing before the cover, so previous() refuses as next() does at the end.
            EXPECT_FALSE(pairs.previous(s));
        }
    }
}

TEST_F(BookTest, ThumbnailsFollowThePageShapeAndLeavePanoramasApart)
{
    // The longer side becomes 240 and the other follows: 220 x 240 / 440 = 120.
    EXPECT_EQ(BookThumbnailSize(QSize(440, 220)), QSize(240, 120));
    EXPECT_EQ(BookThumbnailSize(QSize(220, 440)), QSize(120, 240));

    makeBook(2);
    // Page 1: its picture in the top left quarter, with a turned background.
    app().projects.currentBookPage = 1;
    ASSERT_TRUE(addPicture(markedPicture(100, 100)));
    QImage red(100, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Replaces the stored picture with plain red, so that the point sampled in the thumbnail does
    // not depend on the marked corner.
    ASSERT_TRUE(red.save(work(page(1).BKimageFileSpec)));
    page(1).ImageX1Str = page(1).ImageY1Str = "0";
    // The frame covers the top left 120 x 60 of the 240 x 120 thumbnail, so (30, 20) falls on the
    // picture and (200, 100) on the background.
    page(1).ImageX2Str = page(1).ImageY2Str = "0.5";
    // Page 2: a panorama over the whole page.
    app().projects.currentBookPage = 2;
    ASSERT_TRUE(addPicture(markedPicture(300, 100)));
    ASSERT_TRUE(red.scaled(300, 100).save(work(page(2).BKimageFileSpec)));
    page(2).BKisPano = 1;
    page(2).ImageX1Str = page(2).ImageY1Str = "0";
    page(2).ImageX2Str = page(2).ImageY2Str = "1";

    // Returns the number of thumbnails made, here one for each page.
    EXPECT_EQ(RenderBookThumbnails(app().doc, app().prompter, QSize(440, 220)), 2);
    const QImage first(work(BookThumbnailName(page(1).BKIDStr)));
    EXPECT_EQ(first.size(), QSize(240, 120));
    EXPECT_TRUE(redAt(first, 30, 20));
    EXPECT_EQ(first.pixelColor(200, 100).lightness(), 255) << "white background";
    const QImage second(work(BookThumbnailName(page(2).BKIDStr)));
    // The panorama covers this whole page, yet its thumbnail is white here, because the picture
    // goes to a file of its own.
    EXPECT_EQ(second.pixelColor(30, 20).lightness(), 255) << "a panorama is drawn apart";
    // 300 x 100 scaled to a height of 220 gives a width of 660, wider than the 440 of the frame.
    EXPECT_EQ(QImage(work(BookPanoramaName(2))).size(), QSize(660, 220))
        << "a landscape panorama fills the frame's height";
}

}  // namespace

// The swatch handlers from the command line: each named swatch fills the page area in
// turn; a number that names no swatch is refused.
TEST(BookSwatches, TheProbeRunsTheHandlersNoControlReaches)
{
    QProcess p;
    // Joins both output streams, so a refusal written to the error stream is compared together
    // with the swatch lines.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The numbers are out of order to show that swatches are handled in the order given. 4 names
    // none, so the three fills before it still appear and the program ends with status 2.
    p.start(QStringLiteral(KVPROBE_EXE), {"book-swatch", "2", "3", "1", "4"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(p.readAll()),
              "swatch 2: page area fill FFECECEC\n"
              "swatch 3: page area fill FFF3EADF\n"
              "swatch 1: page area fill FFFFFFFF\n"
              "kvprobe book-swatch: no swatch 4\n");
}
