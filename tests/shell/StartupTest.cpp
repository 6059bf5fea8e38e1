/*
 * Checks the application's start, first activation and close, along with the page fitting,
 * contrast table and folder deletion they sit beside. Most tests build a TestApp, run the start
 * routine on its context and then inspect fields and files on disk. The close tests share a
 * fixture that replaces the page saver with a recorder, so they can tell whether a recovery copy
 * was requested and make it fail. The folder tests set real links and outside folders against the
 * deletion guards.
 */
#include "base/Alerts.h"
#include "base/FolderOps.h"
#include "shell/Startup.h"
#include "pixels/Primitives.h"
#include "base/TextFiles.h"
#include "support/TestApp.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "projects/ProjectSettings.h"
#include "shell/ShellState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::shell;

namespace {

TEST(FormResize, FitsThePagePictureToTheWindow)
{
    // The image size already includes zoom, while box is the visible area around it. Without zoom
    // the box is the picture plus 24 each way: a 1000 x 2000 page is 715 high and 357.5 wide,
    // giving 381.5 x 739. With scroll bars the box is capped at the work area: at zoom 1.5 that
    // page is 536.25 x 1072.5, so the box is 560.25 wide but only 715 high.
    struct Case {
        const char* name;
        int pageW, pageH;
        double zoom;
        QSizeF image;
        QRectF box;
        bool scrollBars;
    };
    // Window 1300 x 800: W = 1300 - 208 - 16 = 1076, H = 800 - 36 - 49 = 715,
    // centre (546, 429.5).
    const Case cases[] = {
        {"landscape", 3000, 1000, 1.0, {1076, 1076 / 3.0},
         {546 - 538, 429.5 - 1076 / 6.0, 1100, 1076 / 3.0 + 24}, false},
        {"portrait", 1000, 2000, 1.0, {357.5, 715}, {546 - 178.75, 429.5 - 357.5, 381.5, 739}, false},
        {"square", 500, 500, 1.0, {715, 715}, {546 - 357.5, 72, 739, 739}, false},
        {"tall landscape height-bound", 1600, 1500, 1.0, {715 * 1600 / 1500.0, 715},
         {546 - 715 * 1600 / 3000.0, 72, 715 * 1600 / 1500.0 + 24, 739}, false},
        // Zoom 2, landscape whose zoomed height still fits: full width, picture height + 24.
        {"zoom landscape", 3000, 1000, 1.5, {1614, 538}, {8, 429.5 - 269, 1076, 562}, true},
        // Zoom 3: the zoomed height passes H, the box takes the whole work area.
        {"zoom landscape large", 3000, 1000, 3.0, {3228, 1076}, {8, 72, 1076, 715}, true},
        // Portrait at zoom 1.5 whose zoomed width is still below W.
        {"zoom portrait", 1000, 2000, 1.5, {536.25, 1072.5}, {546 - 268.125, 72, 560.25, 715}, true},
    };
    for (const Case& c : cases) {
        const PageFit fit = FitPageToWindow({1300, 800}, WindowFurniture{}, c.pageW, c.pageH, c.zoom);
        ASSERT_TRUE(fit.valid) << c.name;
        EXPECT_NEAR(fit.imageSize.width(), c.image.width(), 1e-9) << c.name;
        EXPECT_NEAR(fit.imageSize.height(), c.image.height(), 1e-9) << c.name;
        EXPECT_NEAR(fit.scrollBox.x(), c.box.x(), 1e-9) << c.name;
        EXPECT_NEAR(fit.scrollBox.y(), c.box.y(), 1e-9) << c.name;
        EXPECT_NEAR(fit.scrollBox.width(), c.box.width(), 1e-9) << c.name;
        EXPECT_NEAR(fit.scrollBox.height(), c.box.height(), 1e-9) << c.name;
        EXPECT_EQ(fit.scrollBarsShown, c.scrollBars) << c.name;
    }
    // A page without dimensions has no aspect ratio to fit, so the result is flagged invalid and
    // its sizes are not examined.
    EXPECT_FALSE(FitPageToWindow({1300, 800}, WindowFurniture{}, 0, 0, 1.0).valid);
}

TEST(ContrastOffset, RowsFollowTheMultipliers)
{
    std::array<std::array<int, 256>, 11> table{};
    BuildContrastOffset(table);
    // These equal 10.2 times the row number, rounded to nearest: row 3 is 30.6, hence 31, and row
    // 7 is 71.4, hence 71.
    const int multipliers[11] = {0, 10, 20, 31, 41, 51, 61, 71, 82, 92, 102};
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(table[i][128], 0) << i;
        // Integer division drops the fraction toward zero, so row 3 gives -31 / 2 = -15 and not
        // -16.
        EXPECT_EQ(table[i][0], -multipliers[i] / 2) << i;  // v x -128 / 256
        EXPECT_EQ(table[i][255], multipliers[i] * 127 / 256) << i;
    }
    for (int j = 0; j < 256; ++j)
        EXPECT_EQ(table[0][j], 0);
    EXPECT_EQ(table[10][0], -51);
    // The range is lopsided because 128 is the neutral value: 102 x 127 / 256 = 50.6, cut to 50,
    // against -51 at the dark end.
    EXPECT_EQ(table[10][255], 50);
    EXPECT_EQ(table[3][1], -15);  // 31 x -127 / 256 = -15.38, toward zero
}

// Maps each path under root to its modification time, so comparing two maps reveals entries that
// were added, removed or rewritten. Hidden entries and folders count too, and the map's key order
// makes the order of the directory walk irrelevant.
QMap<QString, QDateTime> snapshot(const QString& root)
{
    QMap<QString, QDateTime> files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files[it.filePath()] = it.fileInfo().lastModified();
    }
    return files;
}

TEST(FormCreate, BuildsTheFolderTreeOnceAndSetsTheDefaults)
{
    TestApp t;
    AppContext& app = t.app();
    ASSERT_TRUE(FormCreateCore(app));
    for (const QString& folder : app.paths.creationOrder())
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(app.paths.programDocsDir).isDir());
    EXPECT_TRUE(QFileInfo(app.paths.scriptsDir).isDir());
    EXPECT_TRUE(app.paths.slickDir.endsWith("/KolvanePro/slick/"));
    EXPECT_EQ(app.page.maxGraphics, 150);
    EXPECT_EQ(app.page.pageWidth, 0);
    EXPECT_EQ(app.settings.lastFontSelected, "Arial");
    EXPECT_EQ(app.page.borderColor, 0xFF000000u);
    EXPECT_EQ(ContrastOffsets()[10][0], -51);
    EXPECT_FLOAT_EQ(app.page.multiPage.ssDuration, 2.5f);
    EXPECT_EQ(app.shell.versionText, "1.9.7.9");
    EXPECT_TRUE(app.shell.firstActivationPending);

    // A second start changes nothing, and a user's own file stays as it is.
    const QString mine = app.paths.masksDir + "mine.jpg";
    ASSERT_TRUE(WriteTextLines(mine, {"user data"}));
    // Taken after mine.jpg is written, since that write itself alters the tree and would otherwise
    // look like a change made by the second start.
    const auto before = snapshot(app.paths.libraryDir);
    // A separate instance on the same paths: its state is its own, but the folders already exist,
    // which is the situation of a normal later start.
    AppInstance second(t.prompter, t.desktop, t.credentials, app.paths, t.windows);
    ASSERT_TRUE(FormCreateCore(second.context()));
    EXPECT_EQ(snapshot(app.paths.libraryDir), before);
    EXPECT_EQ(ReadTextLines(mine), QStringList{"user data"});
}

TEST(FormCreate, FirstActivationFillsTheSystemFontsOnce)
{
    TestApp t;
    AppContext& app = t.app();
    FormCreateCore(app);
    FirstActivationCore(app);
    EXPECT_EQ(app.settings.systemFonts, (QStringList{"Arial", "Liberation Sans", "Tahoma", "Times Roman"}));
    EXPECT_FALSE(app.shell.firstActivationPending);
    // With a different family list on offer, a second fill would show up in the list size. The
    // cleared pending flag must prevent it.
    t.desktop.families = {"Other"};
    FirstActivationCore(app);
    EXPECT_EQ(app.settings.systemFonts.size(), 4);
}

// Gives each close test a started application with a stubbed page saver and one file in the
// working folder. Member order matters: app is a reference into t, so t has to be constructed
// first.
struct CloseFixture : ::testing::Test
{
    TestApp t;
    AppContext& app = t.app();
    QStringList saved;
    bool saveSucceeds = true;

    void SetUp() override
    {
        ASSERT_TRUE(FormCreateCore(app));
        // The lambda captures the fixture, not a copy of the flag, so a test can change
        // saveSucceeds after SetUp and still affect the save. On success it leaves a real file at
        // the path, which lets tests look for the recovery project on disk.
        testOperations(app).onSavePageFile = [this](AppContext&, const QString& path) {
            saved << path;
            if (saveSucceeds)
                WriteTextLines(path, {"page"});
            return saveSucceeds;
        };
        // A known file in the working folder shows afterwards whether the close emptied it or left
        // it alone.
        WriteTextLines(app.paths.tempFilesDir + "imgJPG_1.png", {"x"});
    }
};

TEST_F(CloseFixture, WritesThePreferenceFilesInTheirFormats)
{
    app.settings.preferredProjectDir = "/home/u/Pages";
    app.settings.lastProjectDir = "/home/u/JPGS folder";
    // One image folder setting feeds both the JPG and the PNG line of the file, while the JPGS and
    // PNGS lines stay empty because nothing here sets them.
    app.settings.lastSavedImageDir = "/home/u/Out";
    app.settings.lastSavedHTMLDir = "/home/u/Web";
    app.settings.preferredFonts = QStringList{"Arial", "Liberation Serif", "Tahoma"};
    app.settings.savedColors.fill(0);
    app.settings.savedColors[0] = 0xFFFFFFFF;
    // Index 9 is written as ColorA, as the labels count from 1 in hexadecimal. Values are unsigned
    // decimals: 0x80FF0000 becomes 2164195328, where a signed conversion would give a negative
    // number.
    app.settings.savedColors[9] = 0x80FF0000;
    FormCloseCore(app);

    const QString dir = app.paths.programDataDir;
    EXPECT_EQ(ReadTextLines(dir + "PreferredFolders.txt"),
              (QStringList{"PROJECTS=/home/u/Pages", "JPGS=", "PNGS=", "LASTPROJECT=/home/u/JPGS folder",
                           "LASTOPENEDIMAGE=", "LASTSAVEDJPGDIR=/home/u/Out",
                           "LASTSAVEDPNGDIR=/home/u/Out", "LASTSAVEDHTMLDIR=/home/u/Web"}));
    EXPECT_EQ(ReadTextLines(dir + "PreferredFonts.txt"),
              (QStringList{"Arial", "Liberation Serif", "Tahoma"}));
    EXPECT_EQ(ReadTextLines(dir + "SavedColors.txt"),
              (QStringList{"Color1=4294967295", "Color2=0", "Color3=0", "Color4=0", "Color5=0",
                           "Color6=0", "Color7=0", "Color8=0", "Color9=0", "ColorA=2164195328",
                           "ColorB=0", "ColorC=0"}));
    // The file is opened without text translation, so a carriage return would be visible in the
    // bytes on any platform.
    QFile raw(dir + "SavedColors.txt");
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains('\r'));
    // No recovery copy for a page nobody changed or opened; the working folder is gone.
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(app.paths.tempFilesDir));
}

TEST_F(CloseFixture, RecoveryCopyRules)
{
    struct Case { const char* name; bool changed; bool opened; int objects; bool wantCopy; };
    // A copy needs at least one object and a page that was either changed or opened. The last row
    // sets both flags with zero objects to show that the count alone rules a copy out.
    const Case cases[] = {
        {"unchanged new page", false, false, 3, false},
        {"opened page unchanged", false, true, 3, true},
        {"changed page", true, false, 1, true},
        {"changed but empty", true, true, 0, false},
    };
    for (const Case& c : cases) {
        saved.clear();
        // Closing may have removed the working folder in the previous row, so it is put back
        // before each run.
        QDir().mkpath(app.paths.tempFilesDir);
        app.lifecycle.pageChanged = c.changed;
        app.lifecycle.openedProject = c.opened;
        app.page.graphicCount = c.objects;
        FormCloseCore(app);
        EXPECT_EQ(!saved.isEmpty(), c.wantCopy) << c.name;
        if (c.wantCopy) {
            EXPECT_EQ(saved.first(), app.paths.programDataDir + "RecoveryProject.kvp") << c.name;
        }
        // The busy notice is tied to the copy: one when a copy is made, none otherwise. Clearing
        // the log after each row keeps the counts separate.
        EXPECT_EQ(t.prompter.log.filter("busy: Closing").size(), c.wantCopy ? 1 : 0) << c.name;
        t.prompter.log.clear();
    }
}

TEST_F(CloseFixture, AFailedRecoveryCopyKeepsTheWorkingFolder)
{
    saveSucceeds = false;
    app.lifecycle.pageChanged = true;
    app.page.graphicCount = 2;
    FormCloseCore(app);
    // When the saver reports failure the working files must survive, whereas an ordinary close
    // deletes the folder along with them.
    EXPECT_TRUE(QFile::exists(app.paths.tempFilesDir + "imgJPG_1.png"));
}

TEST_F(CloseFixture, AFailingPreferenceWriteNeverCostsThePage)
{
    // A folder where the preference file should be makes its write fail.
    QFile::remove(app.paths.programDataDir + "PreferredFonts.txt");
    // The file has to be removed first, because a folder cannot be created where a file of the
    // same name exists.
    QDir().mkpath(app.paths.programDataDir + "PreferredFonts.txt");
    app.lifecycle.pageChanged = true;
    app.page.graphicCount = 2;
    t.prompter.expectMessage("An error has occured in closing the program @ 5");
    FormCloseCore(app);
    // The failed font write must not stop the later work: the page is still saved, exactly once.
    EXPECT_EQ(saved.size(), 1);
    EXPECT_TRUE(QFile::exists(app.paths.programDataDir + "RecoveryProject.kvp"));
    EXPECT_TRUE(QFile::exists(app.paths.programDataDir + "SavedColors.txt"));
}

TEST_F(CloseFixture, SubfolderKeepsTheWorkingFolderAndClipboardPictureGoes)
{
    // A subfolder stops the working folder itself from being removed, yet the loose files beside
    // it are still deleted.
    QDir().mkpath(app.paths.tempFilesDir + "sub");
    app.command.clipboardImageName = "clip.png";
    // The clipboard picture is stored by bare name and resolved against the program data folder,
    // not the working folder.
    WriteTextLines(app.paths.programDataDir + "clip.png", {"x"});
    FormCloseCore(app);
    EXPECT_TRUE(QFileInfo(app.paths.tempFilesDir + "sub").isDir());
    EXPECT_FALSE(QFile::exists(app.paths.tempFilesDir + "imgJPG_1.png"));
    EXPECT_FALSE(QFile::exists(app.paths.programDataDir + "clip.png"));
}

TEST(FolderOps, RefusesFoldersOutsideTheProductTree)
{
    TestApp t;
    AppContext& app = t.app();
    FormCreateCore(app);
    const QString outside = t.root() + "/outside";
    QDir().mkpath(outside + "/inner");
    WriteTextLines(outside + "/keep.txt", {"x"});
    // The link's own path lies inside the tree but its target does not, so comparing path prefixes
    // alone would let it through.
    const QString link = app.paths.htmlPagesDir + "link";
    ASSERT_TRUE(QFile::link(outside, link));

    // The list covers empty and blank names, the file system root, an outside folder, a link
    // leading out, the library folder itself and a path that climbs above it with "..". Both
    // functions must refuse each one and leave the outside file untouched.
    for (const QString& bad : {QString(), QStringLiteral("/"), QStringLiteral("  "), outside,
                               link, app.paths.libraryDir, app.paths.libraryDir + "../"}) {
        EXPECT_FALSE(DeleteFolderTree(app.paths, bad)) << bad.toStdString();
        EXPECT_FALSE(ClearFolder(app.paths, app.prompter, bad)) << bad.toStdString();
    }
    EXPECT_TRUE(QFile::exists(outside + "/keep.txt"));

    // Inside the tree: links inside are removed as links, their targets stay.
    const QString victim = app.paths.tempHTMLDir + "page";
    QDir().mkpath(victim + "/files");
    WriteTextLines(victim + "/files/a.txt", {"x"});
    // If deletion followed this link, keep.txt in the outside folder would be lost with the page.
    ASSERT_TRUE(QFile::link(outside, victim + "/files/out"));
    EXPECT_TRUE(DeleteFolderTree(app.paths, victim));
    EXPECT_FALSE(QFileInfo::exists(victim));
    EXPECT_TRUE(QFile::exists(outside + "/keep.txt"));

    // The caller's own output folder may be named explicitly.
    EXPECT_TRUE(ClearFolder(app.paths, app.prompter, outside, outside));
    // Clearing removes the files directly in the folder but leaves its subfolders standing, unlike
    // DeleteFolderTree.
    EXPECT_FALSE(QFile::exists(outside + "/keep.txt"));
    EXPECT_TRUE(QFileInfo(outside + "/inner").isDir());
}


}  // namespace
