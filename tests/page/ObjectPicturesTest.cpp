/*
 * Tests how a picture gets from a file onto the page and how its files in the working folder are
 * kept. A picture is loaded, turned upright, reduced if large, stored under its slot number and
 * given a working copy of at most 800 pixels a side and a thumbnail of at most 56. The object then
 * takes these copies and a place in the view. The tests write real pictures to a temporary folder,
 * run the commands with scripted answers, and compare the page, the stored files and the alerts.
 * Several of them force a failure and check that the earlier state is kept.
 */
#include "commands/CommandTable.h"
#include "page/AddObjects.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "base/Numbers.h"
#include "platform/ProductPaths.h"
#include "support/TestApp.h"

#include "PageTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::commands;

namespace {

// A picture whose top-left quarter is red and the rest blue, so that a turn shows where
// the quarter went.
QImage markedPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&image).fillRect(0, 0, w / 2, h / 2, QColor(255, 0, 0));
    return image;
}

bool reddish(QRgb c)
{
    // Loose limits, because JPEG compression and scaling shift the pure red and blue a little.
    return qRed(c) > 160 && qBlue(c) < 100;
}

// Which corner of the bitmap holds the red quarter: "TL", "TR", "BL", "BR" or "?".
QString redCorner(const Bitmap& b)
{
    // Samples an eighth in from each edge, well inside a quarter and away from blurred borders.
    // For 800 x 400 that is x = 100 and 700, y = 50 and 350. No red corner, or more than one,
    // gives "?".
    const int x0 = b.width() / 8, x1 = b.width() * 7 / 8;
    const int y0 = b.height() / 8, y1 = b.height() * 7 / 8;
    QStringList red;
    if (reddish(b.pixel(x0, y0))) red << "TL";
    if (reddish(b.pixel(x1, y0))) red << "TR";
    if (reddish(b.pixel(x0, y1))) red << "BL";
    if (reddish(b.pixel(x1, y1))) red << "BR";
    return red.size() == 1 ? red.first() : QStringLiteral("?");
}

// Sets up an application with a 1200 x 900 page shown at full size, of which 1000 x 800 is
// visible; the expected positions below follow from these numbers. Source pictures go to a folder
// of their own, so workFiles lists what the tested code has written.
class ObjectPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page().pageWidth = 1200;
        page().pageHeight = 900;
        view().viewImageSize = QSizeF(1200, 900);
        view().viewVisibleSize = QSizeF(1000, 800);
        // Counts the requests to compose the page instead of drawing it.
        replaceComposer(app(), [this](AppContext&) { ++composed; });
        QDir().mkpath(t.root() + "/pictures");
    }

    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }
    PageView& view() { return t.app().view; }
    PageCommandState& command() { return t.app().command; }
    PageLifecycle& lifecycle() { return t.app().lifecycle; }
    QString work(const QString& name) { return app().paths.tempFilesDir + name; }
    QString picture(const QString& name) const { return t.root() + "/pictures/" + name; }
    QString savePng(const QString& name, const QImage& image)
    {
        const QString path = picture(name);
        image.save(path, "PNG");
        return path;
    }
    QStringList workFiles()
    {
        return QDir(app().paths.tempFilesDir).entryList(QDir::Files, QDir::Name);
    }

    TestApp t;
    int composed = 0;
};

// The longer side becomes the wanted side and the other follows in proportion, rounded but at
// least 1: for 3 x 2 and 800 it is 533.33, so 533. A source with an empty side gives the invalid
// default size.
TEST(FittedSize, WorkingCopyAndThumbnailSides)
{
    struct Case { QSize source; int side; QSize want; };
    const Case cases[] = {
        {{4000, 1000}, 800, {800, 200}},
        {{4000, 1000}, 56, {56, 14}},
        {{100, 100}, 800, {800, 800}},  // small pictures are enlarged
        {{1000, 4000}, 800, {200, 800}},
        {{3, 2}, 800, {800, 533}},
        {{1, 10000}, 800, {1, 800}},    // 0.08 would round to 0
        {{10000, 1}, 56, {56, 1}},
        {{0, 10}, 800, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedSize(c.source, c.side), c.want) << c.source.width() << "x" << c.source.height();
}

// Copies of a small picture are reused while the same pixels come again; they must follow
// every change of the picture, and a write to one object's copy must not reach another's.
TEST(MakePictureCopies, RepeatedSmallPicturesShareCopiesThatFollowEveryChange)
{
    // The 56 x 56 picture is enlarged to 800 x 800, so (400, 400) is its middle.
    const auto centre = [](const ObjectPictureCopies& c) { return c.picture.pixel(400, 400); };
    Bitmap grey(56, 56, 0xFFD3D3D3);
    const ObjectPictureCopies first = MakePictureCopies(grey);
    ObjectPictureCopies second = MakePictureCopies(Bitmap(56, 56, 0xFFD3D3D3));
    EXPECT_EQ(centre(second), 0xFFD3D3D3u);
    second.picture.setPixel(400, 400, 0xFF000000);
    EXPECT_EQ(centre(first), 0xFFD3D3D3u) << "a write to one copy reached another";
    EXPECT_EQ(centre(MakePictureCopies(grey)), 0xFFD3D3D3u);

    // The same bitmap is changed by three different routes, single pixels, raw rows and a fill.
    // Reuse of copies has to notice each of them, or an object would show the picture as it was
    // before.
    struct Change { const char* what; std::function<void(Bitmap&)> apply; QRgb want; };
    const Change changes[] = {
        {"pixel by pixel", [](Bitmap& b) {
             for (int y = 0; y < b.height(); ++y)
                 for (int x = 0; x < b.width(); ++x)
                     b.setPixel(x, y, 0xFF0000FF);
         }, 0xFF0000FFu},
        {"row by row", [](Bitmap& b) {
             for (int y = 0; y < b.height(); ++y)
                 std::fill_n(reinterpret_cast<QRgb*>(b.scanLine(y)), b.width(), 0xFF00FF00u);
         }, 0xFF00FF00u},
        {"a fill", [](Bitmap& b) { b.fill(0xFF102030); }, 0xFF102030u},
    };
    for (const Change& c : changes) {
        c.apply(grey);
        const ObjectPictureCopies copies = MakePictureCopies(grey);
        EXPECT_EQ(copies.picture.pixel(400, 400), c.want) << c.what;
        EXPECT_EQ(copies.thumbnail.pixel(28, 28), c.want) << c.what;
    }
}

TEST_F(ObjectPicturesTest, StoredPictureHasItsWorkingCopyThumbnailAndFile)
{
    const WorkingFolder folder = app().doc.folder;
    const auto copies = StoreObjectPicture(folder, Bitmap(4000, 1000, 0xFF336699), 3);
    ASSERT_TRUE(copies);
    EXPECT_EQ(copies->picture.size(), QSize(800, 200));
    EXPECT_EQ(copies->thumbnail.size(), QSize(56, 14));
    const QImage stored(work("imgJPG_3.png"));
    EXPECT_EQ(stored.size(), QSize(4000, 1000));
    EXPECT_FALSE(stored.hasAlphaChannel());  // an opaque picture is stored without alpha
    EXPECT_EQ(stored.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(workFiles(), QStringList{"imgJPG_3.png"});
}

// The stored file moves to lastJPG_1.png when a new one replaces it, so one earlier picture is
// kept. Three stores leave two files: red is gone, green is the last and the translucent blue is
// current.
TEST_F(ObjectPicturesTest, EachStoreKeepsThePreviousPictureAndLeavesNoScratchFiles)
{
    FillWithObjects(page(), 1);
    const WorkingFolder folder = app().doc.folder;
    ASSERT_TRUE(SaveObjectImage(page(), folder, Bitmap(300, 200, 0xFFFF0000), 1));
    EXPECT_FALSE(QFile::exists(work("lastJPG_1.png")));
    ASSERT_TRUE(SaveObjectImage(page(), folder, Bitmap(300, 200, 0xFF00FF00), 1));
    EXPECT_EQ(QImage(work("lastJPG_1.png")).pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(QImage(work("imgJPG_1.png")).pixel(5, 5), 0xFF00FF00u);
    // A translucent picture keeps its alpha.
    ASSERT_TRUE(SaveObjectImage(page(), folder, Bitmap(300, 200, 0x80000080), 1));
    EXPECT_EQ(QImage(work("lastJPG_1.png")).pixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(qAlpha(QImage(work("imgJPG_1.png")).pixel(5, 5)), 0x80);
    // The object took the new working copy and thumbnail.
    EXPECT_EQ(page().object(1).picture.size(), QSize(800, 533));
    EXPECT_EQ(page().object(1).thumbnail.size(), QSize(56, 37));
    EXPECT_EQ(workFiles(), (QStringList{"imgJPG_1.png", "lastJPG_1.png"}));
}

TEST_F(ObjectPicturesTest, AFailedStoreLeavesTheOldFilesAndObject)
{
    FillWithObjects(page(), 1);
    const WorkingFolder folder = app().doc.folder;
    ASSERT_TRUE(SaveObjectImage(page(), folder, Bitmap(300, 200, 0xFFFF0000), 1));
    const Bitmap before = page().object(1).picture;
    // The new file cannot be put in place: its scratch name is taken by a folder.
    QDir().mkpath(work("imgJPG_1.png.new"));
    EXPECT_FALSE(SaveObjectImage(page(), folder, Bitmap(300, 200, 0xFF00FF00), 1));
    EXPECT_EQ(QImage(work("imgJPG_1.png")).pixel(5, 5), 0xFFFF0000u);
    EXPECT_FALSE(QFile::exists(work("lastJPG_1.png")));
    EXPECT_TRUE(page().object(1).picture == before);
    EXPECT_FALSE(SaveObjectImage(page(), folder, Bitmap(), 1));
}

// loaded counts the picture being placed, so it runs from 1 up to toLoad.
struct PlaceCase
{
    const char* name;
    QSize picture;
    int toLoad, loaded;
    QRectF want;
};

// The corner is the scroll position plus 10 both ways, (40, 50). A single picture is held to half
// the visible size, 500 wide or 400 high, whichever is reached first: 1000 x 2000 becomes 200 x
// 400. With several, each is 2/7 of the visible width, about 285.71, so the second starts at
// 325.71.
TEST_F(ObjectPicturesTest, NewPicturesStandSideBySideFromTheTopLeftOfTheView)
{
    view().viewScroll = QPointF(30, 40);
    const double w27 = 1000.0 * 2 / 7;
    const PlaceCase cases[] = {
        {"small picture at its own size", {200, 150}, 1, 1, {40, 50, 200, 150}},
        {"single large: half the visible width", {2000, 1000}, 1, 1, {40, 50, 500, 250}},
        {"single tall: half the visible height", {1000, 2000}, 1, 1, {40, 50, 200, 400}},
        {"first of three", {1400, 700}, 3, 1, {40, 50, w27, w27 / 2}},
        {"second of three", {1400, 700}, 3, 2, {40 + w27, 50, w27, w27 / 2}},
        {"third of three", {1400, 700}, 3, 3, {40 + 2 * w27, 50, w27, w27 / 2}},
        {"no count: own width over the view", {600, 300}, 0, 1, {40, 50, 600, 300}},
    };
    for (const PlaceCase& c : cases) {
        command().numImagesToLoad = c.toLoad;
        command().numImagesLoaded = c.loaded;
        const QRectF got = PlaceNewPicture(t.app().doc, c.picture);
        EXPECT_NEAR(got.x(), c.want.x(), 1e-9) << c.name;
        EXPECT_NEAR(got.y(), c.want.y(), 1e-9) << c.name;
        EXPECT_NEAR(got.width(), c.want.width(), 1e-9) << c.name;
        EXPECT_NEAR(got.height(), c.want.height(), 1e-9) << c.name;
    }
}

// Position and size are stored as fractions of the page view, rounded to 15 digits, so the
// expected values go through the same rounding to compare exactly. The bottom edge is 10 + 150 =
// 160 of 900.
TEST_F(ObjectPicturesTest, AddedPictureBecomesTheSelectedObjectWithThePictureDefaults)
{
    const QString file = savePng("one.png", markedPicture(200, 150));
    command().numImagesToLoad = 1;
    command().numImagesLoaded = 0;
    ASSERT_EQ(AddPictureFiles(app().doc, app().prompter, app().settings, {file}), 1);
    ASSERT_EQ(page().graphicCount, 1);
    const PageObject& o = page().object(1);
    const TCollageGraphic& g = o.graphic;
    EXPECT_EQ(g.typeID, ObjectKind::Picture);
    EXPECT_EQ(g.isLoadedPhoto, 1);
    EXPECT_EQ(g.visible, 1);
    EXPECT_EQ(g.pictureSlot, 1);
    EXPECT_EQ(g.savedImageID, 1);
    EXPECT_EQ(g.geometry.proportional, 1);
    EXPECT_EQ(g.frame.color, 0u);
    EXPECT_EQ(g.dropShadow.opacity, 50);
    EXPECT_EQ(g.threeD.type, 1);  // from a PNG file
    EXPECT_EQ(g.fileSpec, file);
    // 10 pixels in from the view's corner, at its own size, as fractions of the page view.
    EXPECT_EQ(g.geometry.corners.x1, RoundTo15Digits(10.0 / 1200));
    EXPECT_EQ(g.geometry.corners.y2, RoundTo15Digits(160.0 / 900));
    EXPECT_EQ(o.picture.size(), QSize(800, 600));
    EXPECT_EQ(o.thumbnail.size(), QSize(56, 42));
    EXPECT_EQ(o.renderCache.size(), QSize(10, 10));
    EXPECT_TRUE(o.graphicChanged);
    EXPECT_EQ(o.undoCoordinates[0].undoCnt, 1);
    EXPECT_EQ(page().currentGraphic, 1);
    EXPECT_TRUE(lifecycle().pageChanged);
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(app().settings.lastOpenedImageDir, t.root() + "/pictures");
    EXPECT_EQ(workFiles(), (QStringList{"PasteImg.png", "imgJPG_1.png"}));
}

// 901 x 2/3 = 600.67, stored as 601. That is still wider than the 400 pixel page, which shows that
// the reduction is not repeated until the picture fits.
TEST_F(ObjectPicturesTest, LargePicturesAreReducedOnceToTwoThirds)
{
    page().pageWidth = 400;
    page().pageHeight = 300;
    const QString file = savePng("big.png", markedPicture(901, 300));
    ASSERT_EQ(AddPictureFiles(app().doc, app().prompter, app().settings, {file}), 1);
    EXPECT_EQ(QImage(work("imgJPG_1.png")).size(), QSize(601, 200));  // 600.67, 200
}

struct OrientationCase
{
    const char* name;
    int orientation;
    bool bigEndian;
    QSize upright;
    const char* redCorner;
};

// The red quarter starts at the top left. Orientation 3 is a half turn and puts it at the bottom
// right, 6 a quarter turn clockwise to the top right, 8 the other way to the bottom left. Quarter
// turns also swap width and height. Both byte orders of the EXIF data must be read alike.
TEST_F(ObjectPicturesTest, JpegsComeOutUprightByTheirOrientation)
{
    const OrientationCase cases[] = {
        {"no EXIF", 0, false, {400, 200}, "TL"},
        {"1 little-endian", 1, false, {400, 200}, "TL"},
        {"3 little-endian", 3, false, {400, 200}, "BR"},
        {"3 big-endian", 3, true, {400, 200}, "BR"},
        {"6 little-endian", 6, false, {200, 400}, "TR"},
        {"6 big-endian", 6, true, {200, 400}, "TR"},
        {"8 little-endian", 8, false, {200, 400}, "BL"},
        {"8 big-endian", 8, true, {200, 400}, "BL"},
    };
    for (const OrientationCase& c : cases) {
        const QString file = picture(QString("o%1%2.jpg").arg(c.orientation).arg(c.bigEndian));
        ASSERT_TRUE(WriteJpegWithOrientation(file, markedPicture(400, 200), c.orientation,
                                             c.bigEndian));
        ASSERT_EQ(AddPictureFiles(app().doc, app().prompter, app().settings, {file}), 1) << c.name;
        // The objects pile up over the rounds, so the newest one is at the count.
        const PageObject& o = page().object(page().graphicCount);
        EXPECT_EQ(QImage(work(ImgJpgFileName(o.graphic.pictureSlot))).size(), c.upright) << c.name;
        EXPECT_EQ(redCorner(o.picture), c.redCorner) << c.name;
        EXPECT_EQ(o.graphic.threeD.type, 0) << c.name;
    }
}

// At four bytes a pixel this picture takes 200 million bytes once decoded, so a loader with a
// lower memory limit for images would fail here. A missing file gives an empty bitmap.
TEST(LoadPictureFile, FiftyMegapixelPhotographLoads)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/big.jpg";
    {
        QImage big(10000, 5000, QImage::Format_RGB32);
        big.fill(QColor(90, 120, 150));
        ASSERT_TRUE(big.save(file, "JPG", 20));
    }
    const Bitmap loaded = LoadPictureFile(file);
    EXPECT_EQ(loaded.size(), QSize(10000, 5000));
    EXPECT_TRUE(LoadPictureFile(dir.path() + "/missing.jpg").isEmpty());
}

// The second picture fails at its file, when a slot has already been chosen for it. Afterwards the
// count, slot 2, the current object, the changed mark and the folder's files must be as before.
TEST_F(ObjectPicturesTest, AFailureHalfWayThroughAddingLeavesThePageAsItWas)
{
    const QString first = savePng("first.png", markedPicture(300, 300));
    ASSERT_EQ(AddPictureFiles(app().doc, app().prompter, app().settings, {first}), 1);
    const TCollageGraphic kept = page().graphic(1);
    const QStringList filesBefore = workFiles();
    // The first picture has set the mark and become current, so both are put back to make a
    // leftover change visible.
    lifecycle().pageChanged = false;
    page().currentGraphic = 0;

    // The second picture's file cannot be put in place.
    QDir().mkpath(work("imgJPG_2.png.new"));
    t.prompter.expectAlert("Image failed to load correctly.", "Error Alert");
    EXPECT_EQ(AddPictureFiles(app().doc, app().prompter, app().settings, {savePng("second.png", markedPicture(300, 300))}), 0);
    EXPECT_EQ(page().graphicCount, 1);
    EXPECT_EQ(page().graphic(1), kept);
    EXPECT_EQ(page().graphic(2).pictureSlot, 0);
    EXPECT_EQ(page().lowestFreePictureSlot(), 2);
    EXPECT_EQ(page().lowestFreeRenderSlot(), 2);
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_FALSE(lifecycle().pageChanged);
    QDir(work("imgJPG_2.png.new")).removeRecursively();
    EXPECT_EQ(workFiles(), filesBefore);

    // A file that is no picture stops the command with the same alert, naming the file.
    QFile bad(picture("bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    t.prompter.expectAlert("Image failed to load correctly.\n" + QDir::toNativeSeparators(picture("bad.jpg")),
                           "Error Alert");
    EXPECT_EQ(AddPictureFiles(app().doc, app().prompter, app().settings, {picture("bad.jpg")}), 0);
    EXPECT_EQ(page().graphicCount, 1);
}

// Slot numbers are reused, and file names are built from them. Unless both files of slot 1 go with
// its object, the next object in that slot would find the earlier one's picture as its own last
// one.
TEST_F(ObjectPicturesTest, ANewObjectInAFreedSlotFindsNoEarlierFiles)
{
    const QString a = savePng("a.png", markedPicture(300, 300));
    ASSERT_EQ(AddPictureFiles(app().doc, app().prompter, app().settings, {a, a}), 2);
    ASSERT_TRUE(SaveObjectImage(page(), app().doc.folder, Bitmap(50, 50, 0xFF000000), 1));
    ASSERT_TRUE(QFile::exists(work("lastJPG_1.png")));
    // The object's link goes with it, and so does the file it names.
    page().graphic(1).link.type = LinkType::PopupText;
    page().graphic(1).link.target = "note.txt";
    QFile note(work("note.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    RemoveObjectAndFiles(app().doc, 1);
    EXPECT_FALSE(QFile::exists(work("note.txt")));
    EXPECT_FALSE(QFile::exists(work("imgJPG_1.png")));
    EXPECT_FALSE(QFile::exists(work("lastJPG_1.png")));
    EXPECT_EQ(page().graphic(1).pictureSlot, 2);

    ASSERT_EQ(AddPictureFiles(app().doc, app().prompter, app().settings, {a}), 1);
    EXPECT_EQ(page().graphic(2).pictureSlot, 1);
    EXPECT_FALSE(QFile::exists(work("lastJPG_1.png")));
}

// Walks through the refusals in turn: the object limit, the picture slot limit and the limit of
// ten files per call. The first two come before the file chooser, which is why no chooser answer
// is scripted for them.
TEST_F(ObjectPicturesTest, TheLimitsOfObjectsAndPictures)
{
    RecordingMenuHost host;
    // At the object limit nothing is asked.
    FillWithObjects(page(), 150);
    t.prompter.expectAlert(kObjectLimitMessage, "Information");
    AddPicturesFromFiles(app());

    // A page allowed more objects than there are picture slots runs out of slots.
    page().maxGraphics = 151;
    t.prompter.expectAlert(kPictureSlotLimitMessage, "Error Alert");
    AddPicturesFromFiles(app());
    EXPECT_EQ(page().graphicCount, 150);

    // Ten files on a page with 145 objects: five are added, then the limit stops them.
    page().maxGraphics = 150;
    // Down to 145 objects, so ten[0] to ten[4] fill the places up to 150. What was added before
    // the limit stays.
    for (int i = 0; i < 5; ++i)
        page().removeObject(page().graphicCount);
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << savePng(QString("p%1.png").arg(i), markedPicture(20, 20));
    t.prompter.expectOpenFiles(ten);
    t.prompter.expectAlert(kObjectLimitReachedMessage, "Information");
    AddPicturesFromFiles(app());
    EXPECT_EQ(page().graphicCount, 150);
    EXPECT_EQ(page().graphic(150).fileSpec, ten[4]);

    // Eleven files add none.
    page().removeObject(150);
    // Eleven files are refused as a whole, although one place is free.
    t.prompter.expectOpenFiles(ten + QStringList{ten[0]});
    t.prompter.expectAlert(kTooManyPicturesMessage, "Information");
    AddPicturesFromFiles(app());
    EXPECT_EQ(page().graphicCount, 149);

    // A cancelled chooser adds nothing and says nothing.
    t.prompter.expectOpenFiles({});
    AddPicturesFromFiles(app());
    EXPECT_EQ(page().graphicCount, 149);
}

// Runs the whole way from the menu row to three finished objects. The second file is 600 x 400
// with orientation 6, so it stands upright as 400 x 600 and its working copy is 533 x 800.
TEST_F(ObjectPicturesTest, AddMenuPicturesRowAddsThreeUprightPhotographs)
{
    const QString a = picture("a.jpg"), b = picture("b.jpg"), c = picture("c.jpg");
    ASSERT_TRUE(WriteJpegWithOrientation(a, markedPicture(600, 400), 0, false));
    ASSERT_TRUE(WriteJpegWithOrientation(b, markedPicture(600, 400), 6, true));
    ASSERT_TRUE(WriteJpegWithOrientation(c, markedPicture(300, 200), 1, false));
    QDir().mkpath(app().paths.masksDir);
    app().settings.lastOpenedImageDir = app().paths.masksDir;  // a content folder is never offered

    RecordingMenuHost host;
    t.prompter.expectOpenFiles({a, b, c});
    RunMenuRow(app(), host, "Add", "Picture(s)");

    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(t.prompter.lastStartFolder, GetDocumentsFolder());
    EXPECT_TRUE(t.prompter.lastFilter.contains("*.kvim"));
    ASSERT_EQ(page().graphicCount, 3);
    const QSize want[] = {{800, 533}, {533, 800}, {800, 533}};
    for (int i = 1; i <= 3; ++i) {
        const PageObject& o = page().object(i);
        EXPECT_EQ(o.picture.size(), want[i - 1]) << i;
        EXPECT_EQ(redCorner(o.picture), i == 2 ? "TR" : "TL") << i;
        EXPECT_EQ(o.graphic.pictureSlot, i);
    }
    // Side by side: each 2/7 of the visible width, from 10 pixels in.
    EXPECT_EQ(page().graphic(2).geometry.corners.x1, RoundTo15Digits((10 + 1000 * (1 / 3.5)) / 1200));
    EXPECT_EQ(page().currentGraphic, 3);
    EXPECT_EQ(composed, 3);
    EXPECT_TRUE(host.calls.contains("hide menus"));
}

}  // namespace
