/*
 * Drives the commands that make, open, save and export pages, then reads the results back from the
 * page, the lifecycle flags and the image files written to disk. A new page usually takes two
 * steps: a menu row, sometimes followed by an orientation row, records the size and opens the
 * colour panel, and ApplyColorPanelChoice with the NewPage target then builds the page. The
 * scripted windows only record that call, so each test applies the choice itself. Answers and
 * alerts are queued on the prompter before the command that needs them, and allShown checks that
 * they were used up.
 */
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Preferences.h"
#include "page/PageDocument.h"
#include "page/PageSizeFields.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "pagefile/CardPages.h"
#include "pagefile/ColorChoice.h"
#include "commands/CommandTable.h"
#include "pagefile/NewPages.h"
#include "pagefile/OpenAndSave.h"
#include "pagefile/PictureExport.h"
#include "editing/ColorPanel.h"
#include "render/RenderState.h"
#include "support/TestApp.h"
#include "support/RecordingMenuHost.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;
using namespace kv::pagefile;
using namespace kv::commands;

namespace {

using RecordingHost = RecordingMenuHost;

QSize pictureSize(const QString& file)
{
    // QImageReader takes the size from the image header without decoding the pixels, and gives an
    // invalid QSize for a file it can't read, so a missing file fails the comparison.
    return QImageReader(file).size();
}

TEST(NewPages, SizeTableByCodeAndOrientation)
{
    // Orientation is 1 for portrait and 0 for landscape, but not every code swaps its sides: code
    // 7 is 1440 x 2560 upright and 4266 x 2400 across (2400 * 16 / 9 = 4266.67, cut down), and
    // code 17 stays wide even with 1. Code 14 returns the custom size, and codes 0 and 9 return
    // the workspace size.
    struct Case { int code; int orientation; QSize want; };
    const QSize workspace(1300, 764), custom(640, 480);
    const Case cases[] = {
        {1, 1, {3600, 3600}},  {1, 0, {3600, 3600}},  {2, 1, {2400, 3000}}, {2, 0, {3000, 2400}},
        {7, 1, {1440, 2560}},  {7, 0, {4266, 2400}},  {10, 0, {2048, 1180}}, {16, 1, {2550, 3300}},
        {17, 1, {8000, 2000}}, {18, 0, {4900, 2400}}, {19, 0, {1800, 1800}}, {14, 0, {640, 480}},
        {0, 1, {1300, 764}},   {9, 1, {1300, 764}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewPageSize(c.code, c.orientation, workspace, custom), c.want)
            << c.code << "/" << c.orientation;

    // The width is fixed at 2400 and the height follows from the ratio. For a book the last
    // argument decides how the two pages lie: with 0 the height is 2 * 2400 / 1.5 = 3200, with 1
    // it is 2400 / 2 * 1.5 = 1800. A photo holder is simply 2400 / 2.0 = 1200.
    EXPECT_EQ(HolderMatchedSize(MatchedHolder::Book, 1.5, 0), QSize(2400, 3200));
    EXPECT_EQ(HolderMatchedSize(MatchedHolder::Book, 1.5, 1), QSize(2400, 1800));
    EXPECT_EQ(HolderMatchedSize(MatchedHolder::Photo, 2.0, 0), QSize(2400, 1200));
    // A ratio too extreme for a side still makes a page; no ratio makes none.
    EXPECT_EQ(HolderMatchedSize(MatchedHolder::Slideshow, 1e9, 0).height(), 1);
    // A ratio of 0 must give an empty size, which callers can test for, and not a division by
    // zero.
    EXPECT_TRUE(HolderMatchedSize(MatchedHolder::Slideshow, 0, 0).isEmpty());
}

TEST(NewPages, SizeFieldShowsOneDecimalInTheLocale)
{
    EXPECT_EQ(ProjectSizeText(8, 10, 2400, 3000), "8.0 X 10.0in.; 2400 X 3000px");
    const QLocale old;
    // The default locale is shared by the whole process, so it is put back below; otherwise later
    // tests would format their decimals with a comma. Only the inches carry a decimal, and the
    // pixel counts get no digit grouping.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ProjectSizeText(8.5, 11, 2550, 3300), "8,5 X 11,0in.; 2550 X 3300px");
    QLocale::setDefault(old);
}

TEST(NewPages, OrientationThenColourMakesThePage)
{
    TestApp t;
    AppContext& app = t.app();
    RecordingHost host;
    // Zero differs from the opaque white expected later, so the check on the offered colour also
    // proves that the panel was opened.
    QRgb offered = 0;
    ColorTarget target = ColorTarget::PageOrSelection;
    scriptedWindows(app).onShowColorPanel = [&](AppContext&, ColorTarget opened, QRgb c) {
        target = opened;
        offered = c;
    };
    app.menus.sendingDropdownText = "Color Background";
    RunMenuRow(app, host, "Color Background", "8.5 X 11");
    // Choosing a size only opens the orientation menu. The colour panel waits until the
    // orientation is known, because both together settle the page size.
    EXPECT_EQ(host.calls, QStringList{"third [Orientation] 82"});
    RunMenuRow(app, host, "Orientation", "Portrait");
    EXPECT_EQ(offered, 0xFFFFFFFFu);
    EXPECT_EQ(target, ColorTarget::NewPage);

    // The panel's choice is what makes the page: 8.5 x 11 inches at 300 pixels per inch is 2550 x
    // 3300. The target passed on is the one the panel was opened with, and it decides between a
    // new page and a recolouring.
    ASSERT_TRUE(ApplyColorPanelChoice(app, target, 0xFF336699));
    EXPECT_EQ(app.page.pageWidth, 2550);
    EXPECT_EQ(app.page.pageHeight, 3300);
    EXPECT_TRUE(app.lifecycle.projectOpened);
    EXPECT_EQ(app.lifecycle.projectSizeText, "8.5 X 11.0in.; 2550 X 3300px");
    const WorkingFolder folder = app.doc.folder;
    EXPECT_EQ(pictureSize(folder.path() + "_img_00.png"), QSize(2550, 3300));
    // The reference picture is half the page on each side: 2550 / 2 = 1275 and 3300 / 2 = 1650.
    EXPECT_EQ(pictureSize(folder.path() + "refBMP.jpg"), QSize(1275, 1650));
    const QImage page(folder.path() + "_img_00.png");
    // This is the bottom right pixel, so the fill has to reach the far edges of the ground
    // picture.
    EXPECT_EQ(page.pixel(2549, 3299), 0xFF336699u);
    // A confirmation of the panel with no target recolours this page; it makes none.
    EXPECT_TRUE(ApplyColorPanelChoice(app, ColorTarget::PageOrSelection, 0xFF000000));
    EXPECT_EQ(app.page.pageWidth, 2550);
    // The ground file is written again by the recolouring, so the change shows on disk and not
    // just in memory.
    EXPECT_EQ(QImage(folder.path() + "_img_00.png").pixel(0, 0), 0xFF000000u);
}

// A page started by any new-page command has no file: the window caption stops naming
// the page that was open before.
TEST(NewPages, EveryNewPageKindIsUntitled)
{
    struct Case
    {
        // The name is used only in failure messages, to tell which way of starting a page broke.
        const char* name;
        std::function<bool(TestApp&)> start;
    };
    const Case cases[] = {
        {"colour background", [](TestApp& t) { return CreateNewPage(t.app(), 0xFF336699); }},
        {"greeting card",
         [](TestApp& t) { return NewCardProject(t.app(), CardSheetSize(CardPaper::Letter, 1)); }},
        {"picture page",
         [](TestApp& t) {
             const QString file = t.root() + "/pic.png";
             QImage picture(QSize(300, 200), QImage::Format_ARGB32);
             picture.fill(0xFF208040);
             return picture.save(file) && MakePicturePage(t.app(), file);
         }},
    };
    for (const Case& c : cases) {
        TestApp t;
        // An old name is planted first, so that "Untitled" can only come from the command under
        // test. Each case gets its own TestApp and can't inherit the caption from the case before.
        t.app().lifecycle.captionName = "/home/jo/Pages/Harbour.kvp";
        ASSERT_TRUE(c.start(t)) << c.name;
        EXPECT_EQ(t.app().lifecycle.captionName, "Untitled") << c.name;
    }
}

TEST(NewPages, HolderPagesNeedTheirRatio)
{
    TestApp t;
    AppContext& app = t.app();
    QDir().mkpath(app.paths.programDataDir);
    RecordingHost host;
    int panels = 0;
    scriptedWindows(app).onShowColorPanel = [&](AppContext&, ColorTarget, QRgb) { ++panels; };
    // The alert has to be queued before the row is run. With no ratio stored, the command ends at
    // this alert and the panel count stays at 0.
    t.prompter.expectAlert(
        "There is currently no photo holder ratio available to create new project.  First "
        "either add a photo holder to this project or open a past project that contains a "
        "photo holder.",
        "Information");
    RunMenuRow(app, host, "Matched Object Page", "  Photo Holder");
    EXPECT_EQ(panels, 0);

    // Once a ratio is stored the same row goes on to the colour panel. A ratio of 2.0 gives 2400 x
    // 1200 when the choice is applied.
    ASSERT_TRUE(SavePhotoHolderRatio(app.paths, 2.0f));
    RunMenuRow(app, host, "Matched Object Page", "  Photo Holder");
    EXPECT_EQ(panels, 1);
    ASSERT_TRUE(ApplyColorPanelChoice(app, ColorTarget::NewPage, 0xFFFFFFFF));
    EXPECT_EQ(QSize(app.page.pageWidth, app.page.pageHeight), QSize(2400, 1200));
    // The kind does not carry over to the next new page.
    RunMenuRow(app, host, "Color Background", "Facebook Panorama");
    // If the matched-holder kind were still set from the page before, this would come out as 2400
    // x 1200 again and not as the panorama's 8000 x 2000.
    ASSERT_TRUE(ApplyColorPanelChoice(app, ColorTarget::NewPage, 0xFFFFFFFF));
    EXPECT_EQ(QSize(app.page.pageWidth, app.page.pageHeight), QSize(8000, 2000));
    EXPECT_TRUE(t.prompter.allShown());
}

// The picture becomes the page's locked main image over a white ground, as a flattened
// page is; small pictures grow.
TEST(NewPages, PicturePageTakesThePictureSizeAndSmallOnesGrow)
{
    // A small picture is scaled until its longer side is 3000, keeping its proportions: 200 x 100
    // grows 15 times to 3000 x 1500, and 100 x 250 grows 12 times to 1200 x 3000. A longer side of
    // 300 is already enough to be left alone.
    struct Case { QSize picture; QSize page; };
    const Case cases[] = {{{200, 100}, {3000, 1500}}, {{300, 100}, {300, 100}}, {{100, 250}, {1200, 3000}}};
    for (const Case& c : cases) {
        TestApp t;
        const QString file = t.root() + "/pic.png";
        QImage picture(c.picture, QImage::Format_ARGB32);
        picture.fill(0xFF208040);
        ASSERT_TRUE(picture.save(file));
        ASSERT_TRUE(MakePicturePage(t.app(), file));
        EXPECT_EQ(QSize(t.app().page.pageWidth, t.app().page.pageHeight), c.page);
        ASSERT_EQ(t.app().page.graphicCount, 1);
        const TCollageGraphic& g = t.app().page.graphic(1);
        // Corners are fractions of the page, so 1 means that the picture reaches the right edge
        // whatever the page's pixel size.
        EXPECT_EQ(g.geometry.corners.x2, 1);
        EXPECT_EQ(g.fileSpec, file);
        EXPECT_EQ(g.disabled, 1) << "locked";
        EXPECT_TRUE(g.isMainImage);
        EXPECT_EQ(g.frame.width, 0);
        EXPECT_EQ(g.dropShadow.width, 0);
        EXPECT_TRUE(t.app().view.canvas.lockLayerOne);
        // Objects count from 1, so 0 means that none is selected; the locked main image is not
        // left as the current object.
        EXPECT_EQ(t.app().page.currentGraphic, 0);
        const QImage ground(t.app().paths.tempFilesDir + "_img_00.png");
        // The ground takes the size of the page, not that of the picture file, which matters for
        // the cases that grow.
        ASSERT_EQ(ground.size(), c.page);
        EXPECT_EQ(ground.pixel(0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(t.app().lifecycle.captionName, "Untitled");
    }
}

// A file that is no picture stops each command that reads it, with an alert naming it.
TEST(NewPages, APictureThatFailsToLoadIsNamed)
{
    TestApp t;
    // The name looks like a picture but the content is not one, so the failure has to come from
    // reading the file and not from its extension.
    const QString bad = t.root() + "/holiday.jpg";
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    const QString message = "Image failed to load correctly.\n" + QDir::toNativeSeparators(bad);
    struct Case { const char* command; std::function<bool()> run; };
    const Case cases[] = {
        {"Picture Page", [&] { return MakePicturePage(t.app(), bad); }},
        {"Add Pictures", [&] { return AddPictureFiles(t.app().doc, t.app().prompter, t.app().settings, {bad}) > 0; }},
    };
    // Both commands run on the same TestApp, so the object count of 0 also shows that the first
    // failure left nothing behind for the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        t.prompter.expectAlert(message, "Error Alert");
        EXPECT_FALSE(c.run());
        EXPECT_TRUE(t.prompter.allShown());
        EXPECT_EQ(t.app().page.graphicCount, 0);
    }
}

TEST(PageFiles, SettledNames)
{
    // An extension that already fits is kept as typed, whatever its case: "Page.KVP" stays as a
    // page file and "x.JPG" as a JPEG. Another known extension is replaced, so "holiday.jpg"
    // becomes "holiday.kvp" for a page, and a name without one gets it added.
    struct Case { const char* chosen; const char* page; const char* jpeg; const char* png; };
    const Case cases[] = {
        {"/d/holiday.jpg", "/d/holiday.kvp", "/d/holiday.jpg", "/d/holiday.png"},
        {"/d/Page.KVP", "/d/Page.KVP", "/d/Page.jpg", "/d/Page.png"},
        {"/d/notes", "/d/notes.kvp", "/d/notes.jpg", "/d/notes.png"},
        {"/d/shot.PNG", "/d/shot.kvp", "/d/shot.jpg", "/d/shot.PNG"},
        {"/d/x.JPG", "/d/x.kvp", "/d/x.JPG", "/d/x.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettledPageFilePath(c.chosen), c.page) << c.chosen;
        EXPECT_EQ(SettledPicturePath(c.chosen, ".jpg"), c.jpeg) << c.chosen;
        EXPECT_EQ(SettledPicturePath(c.chosen, ".png"), c.png) << c.chosen;
    }
    // The dot in the folder name must not be taken for the start of the extension.
    EXPECT_EQ(PageNameOf("/my.folder/Trip.kvp"), "Trip");
}

TEST(PageFiles, SaveAsThenOpenBringsThePageBack)
{
    TestApp t;
    AppContext& app = t.app();
    QDir().mkpath(app.paths.programDataDir);
    RecordingHost host;
    // The size row opens the colour panel; its OK is applied here.
    t.windows.onShowColorPanel = [](AppContext&, ColorTarget, QRgb) {};
    RunMenuRow(app, host, "Color Background", "12X12 Square");
    ASSERT_TRUE(ApplyColorPanelChoice(app, ColorTarget::NewPage, 0xFF804020));
    QImage photo(300, 200, QImage::Format_ARGB32);
    photo.fill(0xFF0000FF);
    ASSERT_GT(LoadSubImage(app.doc, app.prompter, Bitmap(photo)), 0);
    // The flag is raised by hand so that the check after saving shows that the save lowered it.
    app.lifecycle.pageChanged = true;

    const QString target = t.root() + "/out/Garden.jpg";
    QDir().mkpath(t.root() + "/out");
    // The user picks a .jpg name, but the page is written as Garden.kvp. The settled name, not the
    // chosen one, must reach the page, the recent list and the caption.
    t.prompter.expectSaveFile(target);
    SavePageFileAs(app);
    const QString saved = t.root() + "/out/Garden.kvp";
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(app.lifecycle.pageChanged);
    EXPECT_EQ(app.page.currentProjectSpec, saved);
    EXPECT_EQ(app.settings.recentPages.value(0), saved);
    EXPECT_EQ(app.lifecycle.captionName, saved);

    // Saving again over it asks first; No changes nothing.
    t.prompter.expectSaveFile(saved);
    // The queued answer is No. The question appears because the file from the first save already
    // exists.
    t.prompter.expectWarningYesNo("This page file already exists.  Do you wish to replace it?", false);
    SavePageFileAs(app);

    // Open it with the menu: the objects and the size come back, and the revert copy is it.
    app.lifecycle.pageChanged = false;
    t.prompter.expectOpenFile(saved);
    app.menus.sendingDropdownText.clear();
    RunMenuRow(app, host, "New", "Open Page");
    ASSERT_TRUE(app.lifecycle.pageFileLoaded);
    EXPECT_EQ(app.page.graphicCount, 1);
    // 12 inches at 300 pixels per inch is 3600 a side.
    EXPECT_EQ(QSize(app.page.pageWidth, app.page.pageHeight), QSize(3600, 3600));
    EXPECT_TRUE(app.lifecycle.openedProject);
    QFile a(saved), b(app.paths.programDataDir + "RevertKVP.kvp");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The revert copy must match the opened file byte for byte, since "Reverse All Changes"
    // depends on it.
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(NewMenu, KeptCopiesAndQuickRecallReportWhatIsMissing)
{
    // A recall path ending in ".KVP" gets the same alert as an empty one, while a lower-case path
    // to a file that isn't there gets the alert about locating it.
    struct Case { const char* row; const char* recall; const char* alert; };
    const Case cases[] = {
        {"Restore Last Page", "", "Unable to locate the requested file."},
        {"Reverse All Changes", "", "Unable to reverse all changes to this project."},
        {"Open Quick Recall Page", "", "No page has been specified for Quick Recall"},
        {"Open Quick Recall Page", "/p/Page.KVP", "No page has been specified for Quick Recall"},
        {"Open Quick Recall Page", "/nowhere/Page.kvp",
         "Unable to locate Quick Recall Page. Use standard search methods to locate it."},
    };
    for (const Case& c : cases) {
        TestApp t;
        RecordingHost host;
        t.app().command.quickRecallSpec = c.recall;
        t.prompter.expectAlert(c.alert, "Error Alert");
        RunMenuRow(t.app(), host, "New", c.row);
        EXPECT_TRUE(t.prompter.allShown()) << c.row;
        EXPECT_FALSE(t.app().lifecycle.projectOpened);
    }
    // Without a page, closing, saving and printing only hide the menus.
    for (const char* row : {"Close Page", "Save Page", "Print"}) {
        TestApp t;
        RecordingHost host;
        RunMenuRow(t.app(), host, "New", row);
        // The whole call list is compared, so any further menu call made without a page would fail
        // here.
        EXPECT_EQ(host.calls, QStringList{"hide menus"}) << row;
    }
}

TEST(PictureExport, SizesAndTheDensityStamp)
{
    using J = JpegExportChoice;
    // Fractions are cut down, not rounded: a quarter of 2550 is 637.5 and gives 637. Only the two
    // choices that keep the full page size ask for the 300 dpi stamp.
    struct Case { J choice; QSize want; bool stamp; };
    const Case cases[] = {
        {J::FullSize, {2550, 3300}, true},   {J::HalfSize, {1275, 1650}, false},
        {J::ThirdSize, {850, 1100}, false},  {J::QuarterSize, {637, 825}, false},
        {J::SixthSize, {425, 550}, false},   {J::FacebookPanorama, {2550, 3300}, true},
    };
    for (const Case& c : cases) {
        const JpegExportSize e = JpegExportSizeOf(c.choice, {2550, 3300});
        EXPECT_EQ(e.size, c.want) << int(c.choice);
        EXPECT_EQ(e.stamp300, c.stamp) << int(c.choice);
    }
    EXPECT_TRUE(JpegExportSizeOf(J::UserDefined, {2550, 3300}).userDefined);

    TestApp t;
    const QString file = t.root() + "/page.jpg";
    Bitmap b(40, 30, 0xFF224466);
    ASSERT_TRUE(SaveBitmapAsJPEG300DPI(b, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The JFIF mark follows the two-byte start marker, the two-byte segment marker and the
    // two-byte length, hence offset 6. The explicit length 5 keeps its closing zero byte in the
    // comparison.
    EXPECT_EQ(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
    // Unit 1 means dots per inch, and 0x012C is 300, given once across and once down.
    EXPECT_EQ(bytes.mid(13, 5), QByteArray("\x01\x01\x2C\x01\x2C", 5));
    EXPECT_EQ(QImageReader(file).size(), QSize(40, 30));
    // A JPEG without the JFIF segment gets one, and stays a JPEG.
    QByteArray bare("\xFF\xD8\xFF\xE1\x00\x02\xFF\xD9", 8);
    SetJPEGDensity300(bare);
    EXPECT_EQ(bare.mid(2, 2), QByteArray("\xFF\xE0", 2));
    EXPECT_EQ(bare.mid(13, 5), QByteArray("\x01\x01\x2C\x01\x2C", 5));
    // The new segment goes in directly after the start marker, and the six bytes that followed it
    // must come through unchanged.
    EXPECT_EQ(bare.right(6), QByteArray("\xFF\xE1\x00\x02\xFF\xD9", 6));

    // The other side keeps the page's proportions: 1200 * 3000 / 2400 = 1500. A width of 4000
    // would need a height of 5000, which is over the limit, so there is no value.
    EXPECT_EQ(JpegDialogOtherSide(1200, 2400, 3000), 1500);
    EXPECT_EQ(JpegDialogOtherSide(5000, 2400, 3000), std::nullopt);
    EXPECT_EQ(JpegDialogOtherSide(4000, 2400, 3000), std::nullopt);  // the height would pass
}

TEST(ColorPanel, FieldsFollowTheRules)
{
    ColorPanelModel m;
    m.setCurrent(0xFF4E24B9);
    EXPECT_EQ(m.hexText(), "4E24B9");
    EXPECT_EQ(m.redText(), "78");
    // Component 0 is red. 300 is held to 255, and the hex text follows at once, from 4E24B9 to
    // FF24B9.
    m.decimalKeyUp(0, "300");
    EXPECT_EQ(m.redText(), "255");
    EXPECT_EQ(m.hexText(), "FF24B9");
    EXPECT_EQ(m.current(), 0xFF4E24B9u);  // the colour waits for "Set"
    ASSERT_TRUE(m.set());
    EXPECT_EQ(m.current(), 0xFFFF24B9u);
    // A seventh digit is dropped, and the letters stay in the case they were typed in.
    m.hexKeyUp("00ff10a");
    EXPECT_EQ(m.hexText(), "00ff10");
    m.hexKeyUp("00ff10");
    EXPECT_EQ(m.greenText(), "255");
    // Two digits are not a full colour, so set refuses them.
    m.hexKeyUp("12");
    EXPECT_FALSE(m.set());
    EXPECT_EQ(ColorPanelModel::lastItemColour(0), 0xFF000000u);
}

}  // namespace
