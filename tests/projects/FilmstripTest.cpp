#include "page/PageDocument.h"
#include "page/PageTestSupport.h"

#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "page/PageCommandState.h"
#include "page/WorkingFolder.h"
#include "projects/slideshow/SlidePictures.h"
#include "projects/ProjectSettings.h"
#include "projects/filmstrip/FilmstripCompositor.h"
#include "projects/filmstrip/FilmstripEditing.h"
#include "projects/filmstrip/FilmstripSet.h"
#include "render/Captions.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <tuple>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::projects;

namespace {

constexpr QRgb kBackground = 0xFF000000;
constexpr QRgb kFrame = 0xFFFFFFFF;
constexpr QRgb kPicture = 0xFFCC2233;

FilmstripOptions options(FilmstripOrientation orientation, int frame)
{
    FilmstripOptions o;
    o.orientation = orientation;
    o.frame = frame;
    o.background = kBackground;
    o.frameColor = kFrame;
    return o;
}

std::vector<FilmstripItem> solidItems(int n, QSize size, QRgb colour = kPicture)
{
    return std::vector<FilmstripItem>(size_t(n), FilmstripItem{Bitmap(size.width(), size.height(), colour), {}});
}

bool near(QRgb a, QRgb b, int tolerance = 3)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(FilmstripLayout, WorkedCases)
{
    using O = FilmstripOrientation;
    struct Case
    {
        const char* name;
        int count;
        QSize picture;
        O orientation;
        int frame;
        int breadth;
        int length;
        QSize strip;
    };
    const Case cases[] = {
        {"two_vertical", 2, {1500, 1000}, O::Vertical, 10, 1000, 1400, {1000, 1380}},
        {"two_horizontal", 2, {1500, 1000}, O::Horizontal, 10, 1000, 3000, {2980, 1000}},
        {"many_horizontal_narrow", 25, {1500, 1000}, O::Horizontal, 10, 900, 33284, {33264, 900}},
        {"panoramas_narrow", 25, {1500, 375}, O::Horizontal, 10, 560, 53013, {52993, 560}},
        {"portraits_vertical", 25, {500, 1500}, O::Vertical, 10, 640, 46019, {640, 45999}},
    };
    for (const Case& c : cases) {
        const FilmstripLayout l =
            LayOutFilmstrip(std::vector<QSize>(size_t(c.count), c.picture), options(c.orientation, c.frame));
        EXPECT_EQ(l.breadth, c.breadth) << c.name;
        EXPECT_EQ(l.length, c.length) << c.name;
        EXPECT_EQ(l.stripSize(c.orientation), c.strip) << c.name;
        EXPECT_LE(qint64(l.length) * l.breadth, kFilmstripPixelCap) << c.name;
    }
}

// Rows of a vertical strip along its middle column: background, frame or picture.
TEST(FilmstripCompose, CellsFramesAndGapsOfAVerticalStrip)
{
    struct Probe
    {
        int x, y;
        QRgb want;
    };
    struct Case
    {
        const char* name;
        int frame;
        std::vector<Probe> probes;
    };
    // Frame 10: g = 20, cells of 660 rows at rows 20 and 700, pictures 640 rows from row 30
    // and 710, 20 px in from either side, framed 10 px around; 20 rows of background at the
    // end. Frame 0: g = 10, pictures at rows 25 and 685, 20 rows apart.
    const Case cases[] = {
        {"frame10", 10,
         {{500, 19, kBackground}, {500, 20, kFrame}, {500, 29, kFrame}, {500, 30, kPicture},
          {9, 300, kBackground}, {10, 300, kFrame}, {19, 300, kFrame}, {20, 300, kPicture},
          {979, 300, kPicture}, {980, 300, kFrame}, {990, 300, kBackground}, {500, 669, kPicture},
          {500, 670, kFrame}, {500, 679, kFrame}, {500, 680, kBackground}, {500, 699, kBackground},
          {500, 700, kFrame}, {500, 710, kPicture}, {500, 1349, kPicture}, {500, 1359, kFrame},
          {500, 1360, kBackground}, {500, 1379, kBackground}}},
        {"frame0", 0,
         {{500, 24, kBackground}, {500, 25, kPicture}, {500, 664, kPicture}, {500, 665, kBackground},
          {500, 684, kBackground}, {500, 685, kPicture}, {19, 300, kBackground}, {20, 300, kPicture}}},
    };
    for (const Case& c : cases) {
        const Bitmap strip =
            ComposeFilmstrip(solidItems(2, {150, 100}), options(FilmstripOrientation::Vertical, c.frame));
        ASSERT_EQ(strip.width(), 1000) << c.name;
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(strip.pixel(p.x, p.y), p.want))
                << c.name << " at " << p.x << "," << p.y << ": " << std::hex << strip.pixel(p.x, p.y);
    }
}

TEST(FilmstripCompose, HorizontalStripKeepsPicturesAndCaptionsUpright)
{
    // One picture: its left half green, its right half blue, captioned. In a horizontal strip
    // it stands upright: green on the left, blue on the right, the caption band along its
    // bottom edge.
    QImage source(150, 100, QImage::Format_ARGB32_Premultiplied);
    source.fill(0xFF00AA00);
    for (int y = 0; y < 100; ++y)
        for (int x = 75; x < 150; ++x)
            source.setPixel(x, y, 0xFF0000AA);
    FilmstripItem item{Bitmap(source), {}};
    item.caption.lower = QStringLiteral("W");
    item.caption.colorScheme = 3;
    const Bitmap strip = ComposeFilmstrip({item}, options(FilmstripOrientation::Horizontal, 10));
    // h = Round(960 / (100 / 150)) = 1440: the picture covers columns 30..1469, rows 20..979.
    ASSERT_EQ(strip.size(), QSize(1500, 1000));
    const QRgb band = CaptionSchemeColors(3).banner;
    EXPECT_TRUE(near(strip.pixel(40, 30), 0xFF00AA00)) << std::hex << strip.pixel(40, 30);
    EXPECT_TRUE(near(strip.pixel(1460, 30), 0xFF0000AA)) << std::hex << strip.pixel(1460, 30);
    EXPECT_TRUE(near(strip.pixel(40, 975), band)) << std::hex << strip.pixel(40, 975);
    EXPECT_TRUE(near(strip.pixel(1460, 975), band)) << std::hex << strip.pixel(1460, 975);
}

TEST(FilmstripCompose, RowsPastTheStripsEndAreDropped)
{
    // 25 portraits of 1:3 overrun the 640 x 45999 strip by one row; 25 panoramas of 4:1 by 7.
    struct Case
    {
        const char* name;
        QSize picture;
        FilmstripOrientation orientation;
        QSize strip;
    };
    const Case cases[] = {
        {"portraits", {5, 15}, FilmstripOrientation::Vertical, {640, 45999}},
        {"panoramas", {8, 2}, FilmstripOrientation::Horizontal, {52993, 560}},
    };
    for (const Case& c : cases) {
        const Bitmap strip = ComposeFilmstrip(solidItems(25, c.picture), options(c.orientation, 10));
        ASSERT_EQ(strip.size(), c.strip) << c.name;
        // The last picture reaches the strip's far end.
        const QRgb last = c.orientation == FilmstripOrientation::Vertical ? strip.pixel(320, strip.height() - 1)
                                                                          : strip.pixel(strip.width() - 1, 280);
        EXPECT_TRUE(near(last, kPicture) || near(last, kFrame)) << c.name << std::hex << last;
    }
}

TEST(FilmstripCompose, NothingToComposeGivesNoStripAndNoFile)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.jpg");
    EXPECT_TRUE(ComposeFilmstrip({}, FilmstripOptions{}).isEmpty());
    EXPECT_FALSE(MakeFilmstripImage({}, FilmstripOptions{}, out));
    EXPECT_FALSE(QFile::exists(out));
    ASSERT_TRUE(MakeFilmstripImage(solidItems(1, {30, 20}), FilmstripOptions{}, out));
    EXPECT_EQ(QImage(out).size(), QSize(1500, 1000));
}

struct FilmstripSetTest : ::testing::Test
{
    TestApp t;
    AppContext& app() { return t.app(); }
    FilmstripSet& set() { return t.app().projects.filmstrip; }
    WorkingFolder folder() { return t.app().doc.folder; }

    void SetUp() override
    {
        ASSERT_TRUE(folder().ensureExists());
        set().names.seed(11);
    }

    QString photo(const QString& name, QSize size = {40, 30}, QRgb colour = 0xFF3366AA)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = t.root() + "/" + name;
        EXPECT_TRUE(image.save(path, name.endsWith(".png") ? "PNG" : "JPG"));
        return path;
    }
    QStringList photos(int n, const QString& prefix = "p")
    {
        QStringList files;
        for (int i = 0; i < n; ++i)
            files << photo(QString("%1%2.png").arg(prefix).arg(i));
        return files;
    }
    QString workingCopy(int k) { return folder().path() + FilmstripWorkingCopyName(set().at(k).id); }
};

TEST_F(FilmstripSetTest, AddingStopsAtTwentyFive)
{
    ASSERT_EQ(AddFilmstripFiles(app(), photos(23)), 23);
    t.prompter.expectAlert(
        "Kolvane Pro limits the number of images in a Panorama Image to 25.  You are attempting to load more "
        "than that limit.  Kolvane Pro will only use the first 25 items.",
        "Error Alert");
    const QStringList more = photos(5, "q");
    EXPECT_EQ(AddFilmstripFiles(app(), more), 2);
    ASSERT_EQ(set().count(), 25);
    EXPECT_EQ(set().at(25).listName, "q1.png");
    EXPECT_EQ(set().current, 25);
    // Full: neither the chooser nor the clipboard adds.
    t.prompter.expectAlert(kFilmstripFullMessage, "Information");
    EXPECT_EQ(ChooseAndAddFilmstripPictures(app()), 0);
    t.desktop.clipImage = QImage(10, 10, QImage::Format_RGB32);
    t.prompter.expectAlert(kFilmstripFullMessage, "Information");
    EXPECT_EQ(PasteFilmstripPicture(app()), 0);
    EXPECT_EQ(set().count(), 25);
    // Every picture has a working copy of its own.
    QSet<int> ids;
    for (int k = 1; k <= 25; ++k) {
        ids << set().at(k).id;
        EXPECT_TRUE(QFile::exists(workingCopy(k))) << k;
    }
    EXPECT_EQ(ids.size(), 25);
}

TEST_F(FilmstripSetTest, PicturesAreStoredUprightWithinFifteenHundred)
{
    struct Case
    {
        const char* name;
        QSize stored;
        int orientation;  // 0: a plain file
        QSize want;
    };
    const Case cases[] = {
        {"big.png", {4000, 3000}, 0, {1500, 1125}},
        {"tall.png", {1000, 2000}, 0, {750, 1500}},
        {"square.png", {1500, 1500}, 0, {1500, 1500}},
        {"six.jpg", {400, 200}, 6, {200, 400}},
        {"six.JPG", {400, 200}, 6, {200, 400}},
        {"six.png", {400, 200}, 6, {400, 200}},
    };
    for (const Case& c : cases) {
        const QString file = t.root() + "/" + c.name;
        if (c.orientation > 0)
            ASSERT_TRUE(WriteJpegWithOrientation(file, QImage(c.stored, QImage::Format_RGB32), c.orientation, false));
        else
            photo(c.name, c.stored);
        const int k = AddFilmstripPicture(app().projects.filmstrip, app().doc.folder, app().prompter, file);
        ASSERT_GT(k, 0) << c.name;
        EXPECT_EQ(set().at(k).picture.size(), c.want) << c.name;
        EXPECT_EQ(QImage(workingCopy(k)).size(), c.want) << c.name;
    }
}

TEST_F(FilmstripSetTest, UnreadableAndClipboardTextAreRefused)
{
    const QString broken = t.root() + "/broken.jpg";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    t.prompter.expectMessage("Error in loading image file: " + broken);
    EXPECT_EQ(AddFilmstripPicture(app().projects.filmstrip, app().doc.folder, app().prompter, broken), 0);
    t.desktop.clipText = "words";
    t.prompter.expectAlert(kFilmstripClipboardMessage, "Error Alert");
    EXPECT_EQ(PasteFilmstripPicture(app()), 0);
    EXPECT_EQ(set().count(), 0);

    t.desktop.clipImage = QImage(30, 20, QImage::Format_RGB32);
    t.desktop.clipImage.fill(0xFF112233);
    const int k = PasteFilmstripPicture(app());
    ASSERT_EQ(k, 1);
    EXPECT_TRUE(set().at(1).listName.startsWith("PanoImage"));
    EXPECT_TRUE(QFile::exists(folder().path() + set().at(1).listName));
    EXPECT_EQ(set().current, 1);
}

TEST_F(FilmstripSetTest, MovesCarryEverythingAndDeletesRenumber)
{
    AddFilmstripFiles(app(), photos(3));
    for (int k = 1; k <= 3; ++k) {
        set().at(k).caption = QString("caption %1").arg(k);
        set().at(k).textSize = k;
        set().at(k).colorScheme = k + 4;
    }
    const int id3 = set().at(3).id;
    ASSERT_EQ(MoveFilmstripPicture(app().projects.filmstrip, 3, -1), 2);
    EXPECT_EQ(set().current, 2);
    EXPECT_EQ(set().at(2).caption, "caption 3");
    EXPECT_EQ(set().at(2).textSize, 3);
    EXPECT_EQ(set().at(2).colorScheme, 7);
    EXPECT_EQ(set().at(2).id, id3);
    EXPECT_EQ(set().at(2).listName, "p2.png");
    EXPECT_EQ(set().at(3).caption, "caption 2");
    EXPECT_EQ(MoveFilmstripPicture(app().projects.filmstrip, 1, -1), 0);
    EXPECT_EQ(MoveFilmstripPicture(app().projects.filmstrip, 3, 1), 0);

    const QString firstCopy = workingCopy(1);
    DeleteFilmstripPicture(app().projects.filmstrip, app().doc.folder, 1);
    ASSERT_EQ(set().count(), 2);
    EXPECT_EQ(set().at(1).caption, "caption 3");
    EXPECT_EQ(set().current, 0);
    EXPECT_FALSE(QFile::exists(firstCopy));

    t.prompter.expectYesNo(kFilmstripClearQuestion, false);
    EXPECT_FALSE(ClearAllFilmstripPictures(app().projects.filmstrip, app().doc.folder, app().prompter));
    EXPECT_EQ(set().count(), 2);
    t.prompter.expectYesNo(kFilmstripClearQuestion, true);
    EXPECT_TRUE(ClearAllFilmstripPictures(app().projects.filmstrip, app().doc.folder, app().prompter));
    EXPECT_EQ(set().count(), 0);
}

TEST_F(FilmstripSetTest, CaptionFileRoundTrip)
{
    AddFilmstripFiles(app(), photos(3));
    const QString captions[] = {"Ünïcode fjord", "", "third"};
    for (int k = 1; k <= 3; ++k) {
        set().at(k).caption = captions[k - 1];
        set().at(k).textSize = k;
        set().at(k).colorScheme = 10 - k;
    }
    ASSERT_TRUE(SaveFilmstripCaptions(app().projects.filmstrip, app().doc.folder));
    QFile file(folder().path() + kFilmstripCaptionFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "3\nÜnïcode fjord\n\nthird\n1\n2\n3\n9\n8\n7\n");
    file.close();
    for (FilmstripPicture& p : set().pictures)
        p = FilmstripPicture{p.picture, p.fileSpec, p.listName, p.id, {}, 0, 0};
    LoadFilmstripCaptions(app().projects.filmstrip, app().doc.folder);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(set().at(k).caption, captions[k - 1]);
        EXPECT_EQ(set().at(k).textSize, k);
        EXPECT_EQ(set().at(k).colorScheme, 10 - k);
    }
}

TEST_F(FilmstripSetTest, CaptionFilesFromElsewhere)
{
    AddFilmstripFiles(app(), photos(2));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString caption1, caption2;
        int size1;
    };
    const Case cases[] = {
        // Latin-1 text and CR LF line ends.
        {"latin1", QByteArray("2\r\nK\xf8ge\r\nb\r\n1\r\n2\r\n3\r\n4\r\n"), QString::fromUtf8("Køge"), "b", 1},
        // More entries than pictures: the groups stand where the file's count puts them.
        {"more", QByteArray("3\na\nb\nc\n2\n3\n0\n1\n2\n3\n"), "a", "b", 2},
        // A short file: the missing lines leave the entries alone.
        {"short", QByteArray("2\nonly\n"), "only", "keep", 0},
        {"bad count", QByteArray("x\nnothing\n"), "keep", "keep", 0},
    };
    for (const Case& c : cases) {
        for (FilmstripPicture& p : set().pictures)
            p.caption = "keep", p.textSize = 0;
        QFile file(folder().path() + kFilmstripCaptionFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        LoadFilmstripCaptions(app().projects.filmstrip, app().doc.folder);
        EXPECT_EQ(set().at(1).caption, c.caption1) << c.name;
        EXPECT_EQ(set().at(2).caption, c.caption2) << c.name;
        EXPECT_EQ(set().at(1).textSize, c.size1) << c.name;
    }
}

TEST_F(FilmstripSetTest, WindowCommandsNeedACurrentPicture)
{
    AddFilmstripFiles(app(), photos(2));
    BeginFilmstripEditing(app().projects.filmstrip, app().doc.folder);
    ASSERT_EQ(set().current, 0);
    const Bitmap before = set().at(2).picture;
    EXPECT_FALSE(TurnFilmstripPicture(app().projects.filmstrip, app().doc.folder, SlideTurn::Clockwise));
    EXPECT_FALSE(CropFilmstripPicture(app().projects.filmstrip, app().doc.folder, {400, 300}, {10, 10, 100, 100}, QString()));
    EXPECT_FALSE(StepFilmstripAdjustment(app().projects.filmstrip, FilmstripAdjustment::Brightness, 1));
    EXPECT_FALSE(ApplyFilmstripAdjustments(app().projects.filmstrip, app().doc.folder));
    EXPECT_FALSE(RestoreFilmstripPicture(app().projects.filmstrip, app().doc.folder, app().prompter));
    EXPECT_TRUE(CycleFilmstripCaption(app().projects.filmstrip, app().doc.folder, FilmstripCaptionCycle::Color, "x").isEmpty());
    EXPECT_EQ(set().at(2).picture, before);
    // "Apply" right after choosing a picture has nothing to apply.
    SelectFilmstripPicture(app().projects.filmstrip, 2, QString());
    EXPECT_FALSE(ApplyFilmstripAdjustments(app().projects.filmstrip, app().doc.folder));
    EXPECT_EQ(set().at(2).picture, before);
    // Brightness steps stop at -10.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(StepFilmstripAdjustment(app().projects.filmstrip, FilmstripAdjustment::Brightness, -1), i < 10) << i;
    EXPECT_EQ(set().brightnessStep, -10);
    EXPECT_TRUE(ApplyFilmstripAdjustments(app().projects.filmstrip, app().doc.folder));
    EXPECT_NE(set().at(2).picture, before);
    EXPECT_EQ(set().brightnessStep, 0);
}

TEST_F(FilmstripSetTest, CaptionTypedIsStoredWhenAnotherPictureIsChosen)
{
    AddFilmstripFiles(app(), photos(2));
    BeginFilmstripEditing(app().projects.filmstrip, app().doc.folder);
    SelectFilmstripPicture(app().projects.filmstrip, 1, QString());
    SelectFilmstripPicture(app().projects.filmstrip, 2, "typed for one");
    EXPECT_EQ(set().at(1).caption, "typed for one");
    EXPECT_EQ(set().current, 2);
    // Closing writes the captions, reopening reads them back.
    EndFilmstripEditing(app().projects.filmstrip, app().doc.folder);
    set().at(1).caption.clear();
    BeginFilmstripEditing(app().projects.filmstrip, app().doc.folder);
    EXPECT_EQ(set().at(1).caption, "typed for one");
}

TEST_F(FilmstripSetTest, EditsChangeThePictureAndCropRefusesAnEmptyPart)
{
    AddFilmstripFiles(app(), {photo("wide.png", {300, 100})});
    BeginFilmstripEditing(app().projects.filmstrip, app().doc.folder);
    SelectFilmstripPicture(app().projects.filmstrip, 1, QString());
    ASSERT_TRUE(TurnFilmstripPicture(app().projects.filmstrip, app().doc.folder, SlideTurn::Clockwise));
    EXPECT_EQ(set().at(1).picture.size(), QSize(100, 300));
    EXPECT_EQ(QImage(workingCopy(1)).size(), QSize(100, 300));
    // A turned picture is measured turned: a vertical strip of one upright 1:3 picture.
    const Bitmap strip = CreateFilmstrip(app().projects.filmstrip, app().doc.folder, app().prompter,
                                         options(FilmstripOrientation::Vertical, 10));
    EXPECT_EQ(strip.size(), QSize(1000, 2940));
    EXPECT_EQ(QImage(folder().path() + kFilmstripMadeFile).size(), QSize(1000, 2940));
    // A crop frame of no height cuts nothing.
    EXPECT_FALSE(CropFilmstripPicture(app().projects.filmstrip, app().doc.folder, {100, 300}, {10, 10, 50, 0.1}, QString()));
    ASSERT_TRUE(CropFilmstripPicture(app().projects.filmstrip, app().doc.folder, {100, 300}, {0, 0, 50, 150}, QString()));
    EXPECT_EQ(set().at(1).picture.size(), QSize(50, 150));
    ASSERT_TRUE(RestoreFilmstripPicture(app().projects.filmstrip, app().doc.folder, app().prompter));
    EXPECT_EQ(set().at(1).picture.size(), QSize(300, 100));
    QFile::remove(set().at(1).fileSpec);
    t.prompter.expectAlert(kFilmstripNoOriginalMessage, "Error Alert");
    EXPECT_FALSE(RestoreFilmstripPicture(app().projects.filmstrip, app().doc.folder, app().prompter));
    t.prompter.expectAlert(kFilmstripNoRatioMessage, "Information");
    EXPECT_EQ(SavedFilmstripRatio(app().projects.filmstrip, app().prompter), 0.0f);
    ASSERT_TRUE(SaveFilmstripRatio(app().projects.filmstrip));
    EXPECT_FLOAT_EQ(SavedFilmstripRatio(app().projects.filmstrip, app().prompter), 3.0f);
}

TEST_F(FilmstripSetTest, CreateSaveAndCopy)
{
    t.prompter.expectAlert(kFilmstripEmptyMessage, "Error Alert");
    EXPECT_TRUE(CreateFilmstrip(app().projects.filmstrip, app().doc.folder, app().prompter,
                FilmstripOptions{}).isEmpty());
    AddFilmstripFiles(app(), photos(2));
    ASSERT_FALSE(CreateFilmstrip(app().projects.filmstrip, app().doc.folder, app().prompter,
                 FilmstripOptions{}).isEmpty());

    struct Case
    {
        const char* chosen;
        const char* written;
    };
    const Case names[] = {{"strip", "strip.jpg"}, {"strip.JPG", "strip.JPG"}, {"a.jpg.png", "a.jpg.png"}};
    for (const Case& c : names)
        EXPECT_EQ(FilmstripSaveName(c.chosen), c.written);

    const QString target = t.root() + "/strip.jpg";
    t.prompter.expectSaveFile(t.root() + "/strip");
    ASSERT_EQ(SaveFilmstripAs(app().doc.folder, app().prompter, app().settings), target);
    EXPECT_EQ(QImage(target).size(), QSize(2660, 1000));
    // An existing file is replaced only after Yes.
    QFile::remove(target);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    t.prompter.expectSaveFile(target);
    t.prompter.expectYesNo(kFilmstripOverwriteQuestion, false);
    EXPECT_EQ(SaveFilmstripAs(app().doc.folder, app().prompter, app().settings), QString());
    EXPECT_EQ(QFileInfo(target).size(), 3);
    t.prompter.expectSaveFile(target);
    t.prompter.expectYesNo(kFilmstripOverwriteQuestion, true);
    EXPECT_EQ(SaveFilmstripAs(app().doc.folder, app().prompter, app().settings), target);
    EXPECT_EQ(QImage(target).size(), QSize(2660, 1000));

    // Two copies to the clipboard leave one "CB" file.
    ASSERT_TRUE(CopyFilmstripToClipboard(app()));
    ASSERT_TRUE(CopyFilmstripToClipboard(app()));
    EXPECT_EQ(t.desktop.clipImage.size(), QSize(2660, 1000));
    const QStringList copies = QDir(app().paths.programDataDir).entryList({"CB*.jpg"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0], app().command.clipboardImageName);

    DiscardMadeFilmstrip(app().doc.folder);
    EXPECT_FALSE(QFile::exists(folder().path() + kFilmstripMadeFile));
    EXPECT_FALSE(CopyFilmstripToClipboard(app()));
}

TEST(FilmstripNames, DrawsUntilFree)
{
    QRandomGenerator generator(5);
    EXPECT_EQ(DrawFreeNumber(generator, [](int n) { return n != 4242; }), 4242);
    EXPECT_EQ(DrawFreeNumber(generator, [](int) { return true; }), -1);
}

TEST_F(FilmstripSetTest, APageResetEmptiesTheSetAndItsCaptionFile)
{
    AddFilmstripFiles(app(), photos(2));
    ASSERT_TRUE(SaveFilmstripCaptions(app().projects.filmstrip, app().doc.folder));
    app().operations.resetPage();
    EXPECT_EQ(set().count(), 0);
    EXPECT_EQ(set().current, 0);
    EXPECT_FALSE(QFile::exists(folder().path() + kFilmstripCaptionFile));
}

}  // namespace

// The older composition ("Create Pano Image"): the layout's worked cases, then the pixels of a
// small fixture of two solid pictures, horizontal and vertical.
TEST(PanoLayout, WorkedCases)
{
    using O = FilmstripOrientation;
    struct Case
    {
        const char* name;
        int count;
        QSize picture;
        O orientation;
        int separation;
        int breadth;  // after shrinking
        int margin;
        QSize placed;  // each picture
        int length;
    };
    const Case cases[] = {
        {"three_fit", 3, {1500, 1000}, O::Horizontal, 50, 1000, 100, {1350, 900}, 4250},
        // 8450 at 1000, 8366 at 990 ... 8042 at 950: the strip shrinks to 940 (halves to even
        // on the way: 1336.5 gives 1336, 1309.5 gives 1310).
        {"six_shrink", 6, {1500, 1000}, O::Horizontal, 50, 940, 94, {1269, 846}, 7964},
        {"vertical_portraits", 2, {1000, 1500}, O::Vertical, 50, 1000, 100, {900, 1350}, 2850},
        {"no_separation", 2, {1000, 1000}, O::Horizontal, 0, 1000, 100, {900, 900}, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanoOptions o;
        o.orientation = c.orientation;
        o.separation = c.separation;
        const PanoLayout l = LayOutPanoImage(std::vector<QSize>(size_t(c.count), c.picture), o);
        EXPECT_EQ(l.breadth, c.breadth);
        EXPECT_EQ(l.margin, c.margin);
        ASSERT_EQ(l.placed.size(), size_t(c.count));
        EXPECT_EQ(l.placed[0], c.placed);
        EXPECT_EQ(l.length, c.length);
    }
}

TEST(PanoCompose, PicturesFramesAndSeparationsOfKnownPixels)
{
    constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00;
    const std::vector<FilmstripItem> items{{Bitmap(30, 20, kRed), {}}, {Bitmap(20, 20, kGreen), {}}};
    PanoOptions o;
    o.background = kBackground;
    o.frameColor = kFrame;
    o.frame = 10;
    o.separation = 50;
    // Horizontal: height 1000, margin 100, pictures 1350 x 900 and 900 x 900 at y 50, the
    // first at x 50, the second at 50 + 1350 + 50 = 1450; length 50 + 1400 + 950 = 2400.
    Bitmap strip = ComposePanoImage(items, o);
    ASSERT_EQ(strip.size(), QSize(2400, 1000));
    const QImage h = strip.toImage();
    struct Probe { int x, y; QRgb want; const char* what; };
    const Probe horizontal[] = {
        {20, 500, kBackground, "separation before the first"},
        {45, 500, kFrame, "frame left of the first"},
        {50, 45, kFrame, "frame above the first"},
        {55, 55, kRed, "first picture's corner"},
        {1395, 945, kRed, "first picture's far corner"},
        {1405, 500, kFrame, "frame right of the first"},
        {1425, 500, kBackground, "separation between"},
        {1445, 500, kFrame, "frame left of the second"},
        {1455, 500, kGreen, "second picture"},
        {2345, 949, kGreen, "second picture's far corner"},
        {2380, 500, kBackground, "separation after the last"},
        {1000, 975, kBackground, "below the frames"},
    };
    for (const Probe& p : horizontal)
        EXPECT_TRUE(near(h.pixel(p.x, p.y), p.want)) << p.what << std::hex << " " << h.pixel(p.x, p.y);

    // Unframed and vertical: width 1000, the pictures 900 wide at x 50, one under the other.
    o.framed = false;
    o.orientation = FilmstripOrientation::Vertical;
    strip = ComposePanoImage(items, o);
    ASSERT_EQ(strip.size(), QSize(1000, 50 + 600 + 50 + 900 + 50));
    const QImage v = strip.toImage();
    const Probe vertical[] = {
        {500, 25, kBackground, "separation before the first"},
        {45, 300, kBackground, "no frame left of the first"},
        {55, 55, kRed, "first picture"},
        {945, 645, kRed, "first picture's far corner"},
        {500, 675, kBackground, "separation between"},
        {500, 705, kGreen, "second picture"},
        {500, 1625, kBackground, "separation after the last"},
    };
    for (const Probe& p : vertical)
        EXPECT_TRUE(near(v.pixel(p.x, p.y), p.want)) << p.what << std::hex << " " << v.pixel(p.x, p.y);
    EXPECT_TRUE(ComposePanoImage({}, o).isEmpty());
}

// "Recall Last Image Set": the working copies left in the working folder, found by their
// pattern in the order of their numbers, keep their files; the caption file comes back over
// them; an empty set refuses "Create Pano Image" as it refuses "Create Filmstrip".
TEST_F(FilmstripSetTest, RecallTakesTheWorkingCopiesLeftAndTheirCaptions)
{
    ASSERT_EQ(AddFilmstripFiles(app(), {photo("a.png", {40, 30}, 0xFFFF0000), photo("b.png", {30, 40}, 0xFF00FF00)}),
              2);
    set().at(1).caption = "first";
    set().at(2).caption = "second";
    set().at(2).textSize = 2;
    ASSERT_TRUE(SaveFilmstripCaptions(app().projects.filmstrip, app().doc.folder));
    // Ids in the order of the set, so that the recalled order is the set's.
    const int ids[] = {17, 4012};
    for (int k = 1; k <= 2; ++k) {
        const QString renamed = folder().path() + FilmstripWorkingCopyName(ids[k - 1]);
        ASSERT_TRUE(QFile::rename(workingCopy(k), renamed));
    }
    QFile(folder().path() + "panoImg-x.jpg").open(QIODevice::WriteOnly);  // not a working copy
    ClearFilmstripSet(set());

    EXPECT_EQ(RecallLastFilmstripSet(app().projects.filmstrip, app().doc.folder, app().prompter), 2);
    ASSERT_EQ(set().count(), 2);
    EXPECT_EQ(set().current, 0);
    EXPECT_EQ(set().at(1).id, 17);
    EXPECT_EQ(set().at(2).id, 4012);
    EXPECT_EQ(set().at(1).picture.size(), QSize(40, 30));
    EXPECT_EQ(set().at(2).picture.size(), QSize(30, 40));
    EXPECT_EQ(set().at(1).caption, "first");
    EXPECT_EQ(set().at(2).caption, "second");
    EXPECT_EQ(set().at(2).textSize, 2);
    EXPECT_EQ(set().at(1).listName, "panoImg-17.jpg");
    // No second copy was left behind: the folder holds the two copies it had.
    QStringList copies = QDir(folder().path()).entryList({"panoImg-*.jpg"}, QDir::Files);
    copies.removeAll("panoImg-x.jpg");
    EXPECT_EQ(copies, (QStringList{"panoImg-17.jpg", "panoImg-4012.jpg"}));

    ClearFilmstripSet(set());
    for (const QString& name : copies)
        QFile::remove(folder().path() + name);
    EXPECT_EQ(RecallLastFilmstripSet(app().projects.filmstrip, app().doc.folder, app().prompter), 0);
    t.prompter.expectAlert(kFilmstripEmptyMessage, "Error Alert");
    EXPECT_TRUE(CreatePanoImage(app().projects.filmstrip, app().doc.folder, app().prompter, PanoOptions{}).isEmpty());
    EXPECT_TRUE(t.prompter.allShown());
}

// The hidden buttons' work from the command line: kvprobe pano-image and filmstrip-recall.
TEST_F(FilmstripSetTest, ProbesRunTheHiddenButtons)
{
    const auto run = [](const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(KVPROBE_EXE), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAll()));
    };
    const QString out = t.root() + "/pano.jpg";
    auto [code, text] = run({"pano-image", "--no-frames", out, photo("a.jpg", {300, 200}), photo("b.jpg", {200, 200})});
    EXPECT_EQ(code, 0) << text.toStdString();
    EXPECT_TRUE(text.contains("strip 2400 x 1000")) << text.toStdString();
    EXPECT_EQ(QImage(out).size(), QSize(2400, 1000));

    const QString kept = t.root() + "/kept";
    QDir().mkpath(kept);
    QImage(40, 30, QImage::Format_RGB32).save(kept + "/panoImg-9.jpg");
    QFile captions(kept + "/" + kFilmstripCaptionFile);
    ASSERT_TRUE(captions.open(QIODevice::WriteOnly));
    captions.write("1\nharbour\n1\n4\n");
    captions.close();
    std::tie(code, text) = run({"filmstrip-recall", kept});
    EXPECT_EQ(code, 0) << text.toStdString();
    EXPECT_TRUE(text.contains("picture 1: panoImg-9.jpg 40 x 30 caption \"harbour\" size 1 scheme 4")) << text.toStdString();
}
