// The Action Page built for the quick preview, for a file the user names and for the
// user's site, and the window's fields and buttons without the window: size presets, the
// page name, the server's folders and pages, and what "View Active Page" agrees to open.
#include "web/WebSettings.h"
#include "web/actionpage/ActionPageBuilder.h"
#include "web/actionpage/ActionPageDialog.h"

#include "base/Alerts.h"
#include "base/PageOperations.h"
#include "render/RenderFixture.h"

#include <QDirIterator>
#include <QImageReader>

using namespace kv::web;
using kv::base::ActionPageTarget;

namespace {

// A landscape page gets the height 920, so 3000 x 2000 becomes 3000 x 920 / 2000 = 1380 wide. The
// other shapes get the width 980, so 2000 x 3000 becomes 3000 x 980 / 2000 = 1470 high. The label
// names the size in force, the caption the other one on offer.
TEST(ActionPageFieldsTest, FirstBuildPresetFollowsThePageShape)
{
    struct Case { int w, h; const char* width; const char* height; const char* caption; const char* label; };
    const Case cases[] = {
        {3000, 2000, "1380", "920", kBuildForMobile, kSizedForDeskTop},
        {1900, 1600, "1092", "920", kBuildForMobile, kSizedForDeskTop},  // 1092.5 rounds to even
        {2000, 3000, "980", "1470", kBuildForDeskTop, kSizedForMobile},
        {1000, 1000, "980", "980", kBuildForDeskTop, kSizedForMobile},  // square: the portrait branch
    };
    for (const Case& c : cases) {
        const SizePreset p = FirstBuildPreset(c.w, c.h);
        EXPECT_EQ(p.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(p.height, c.height) << c.w << "x" << c.h;
        EXPECT_EQ(p.caption, c.caption) << c.w << "x" << c.h;
        EXPECT_EQ(p.label, c.label) << c.w << "x" << c.h;
    }
}

// The caption found on entry chooses the preset and is then replaced by the next offer. For
// mobile, a 3000 x 2000 page gets the width 980 and the height 2000 x 980 / 3000 = 653.3, kept as
// 653.
TEST(ActionPageFieldsTest, SizeButtonAndTypedSizesKeepThePageShape)
{
    struct Preset { const char* caption; const char* width; const char* height; const char* next; };
    const Preset presets[] = {
        {kOfferDesktop, "1380", "920", kBuildForMobile},
        {kBuildForDeskTop, "1380", "920", kBuildForMobile},  // applies the desktop preset at once
        {kBuildForMobile, "980", "653", kOfferDeskTop},
    };
    for (const Preset& p : presets) {
        ActionPageFields f;
        f.configurationCaption = p.caption;
        ApplySizePreset(f, 3000, 2000);
        EXPECT_EQ(f.pageWidth, p.width) << p.caption;
        EXPECT_EQ(f.pageHeight, p.height) << p.caption;
        EXPECT_EQ(f.configurationCaption, p.next) << p.caption;
    }

    // The flag tells which field was typed in, and the other is worked out from it: a width of 600
    // gives 600 x 2000 / 3000 = 400. Where the cap applies, the typed field itself is rewritten
    // too, from 5000 to 3000.
    struct Typed { bool width; const char* text; const char* wantWidth; const char* wantHeight; };
    const Typed typed[] = {
        {true, "5000", "3000", "2000"},  // capped at the page's own width
        {true, "600", "600", "400"},
        {false, "461", "692", "461"},    // 691.5 rounds to even
        {false, "", "", ""},             // an emptied field changes nothing else
    };
    for (const Typed& c : typed) {
        ActionPageFields f;
        // Both fields start empty, so in the row without input anything written to either one
        // would show.
        f.pageWidth = f.pageHeight = QString();
        (c.width ? f.pageWidth : f.pageHeight) = c.text;
        KeepAspect(f, 3000, 2000, c.width);
        EXPECT_EQ(f.pageWidth, c.wantWidth) << c.text;
        EXPECT_EQ(f.pageHeight, c.wantHeight) << c.text;
    }
}

TEST(ActionPageFieldsTest, ProjectNameAndBackgroundColours)
{
    struct Name { const char* caption; std::optional<QString> want; };
    // An untitled or empty caption yields no name at all rather than an empty one. Otherwise the
    // folder and the ending .kvp are dropped, the ending in either letter case.
    const Name names[] = {
        {"Untitled", std::nullopt},
        {"", std::nullopt},
        {"/home/jo/Pages/Trip.KVP", QString("Trip")},
        {"Trip.kvp", QString("Trip")},
        {"Harbour", QString("Harbour")},
    };
    for (const Name& n : names)
        EXPECT_EQ(ProjectPageName(n.caption), n.want) << n.caption;

    // The text is alpha first, then red, green and blue. LightBlue is the program's own shade
    // here, not the ADD8E6 that CSS gives that name.
    EXPECT_EQ(BackgroundColorText(*BackgroundListColor("Tan")), "FFD2B48C");
    EXPECT_EQ(BackgroundColorText(*BackgroundListColor("LightBlue")), "FF0099FF");
    EXPECT_FALSE(BackgroundListColor("Purple"));
}

// Each test starts with an open project holding one red picture in the upper left quarter of the
// page, and with the size fields at 200 x 150.
class ActionPageTargetsTest : public RenderTest
{
protected:
    ActionPageTargetsTest()
    {
        QDir().mkpath(app().paths.tempHTMLDir);
        lifecycle().projectOpened = true;
        fields().pageWidth = "200";
        fields().pageHeight = "150";
        addPicture(0.0, 0.0, 0.5, 0.5, 0xFFFF0000);
    }

    // This is the application's own state, not a copy: tests set their input here and read the
    // build's results from the same place.
    ActionPageFields& fields() { return app().web.actionPage; }

    // A site whose folders the test describes; every call to it is recorded in `calls`.
    void fakeServer(bool loggedIn, std::optional<QStringList> entries)
    {
        TestServerQueries& server = testServer(app());
        server.onSite = [loggedIn]() {
            return ServerSite{"example.com", "jo", "jo", "root", "root", loggedIn, loggedIn};
        };
        // No value stands for a listing that failed, which is different from an empty list for a
        // folder without files.
        server.onFolderEntries = [this, entries](const QString& folder, QString*) {
            calls << "list " + folder;
            return entries;
        };
        server.onPageFolders = [this]() -> std::optional<QStringList> {
            calls << "folders";
            return QStringList{"trips", "family", "secure"};
        };
        server.onSetCurrentFolder = [this](const QString& folder) {
            calls << "current " + folder;
        };
        // Returning false means the user did not log in, so the operation that opened the window
        // has to stop there.
        t.windows.onShowServerLogin = [this](kv::base::AppContext&, bool) {
            calls << "log-in window";
            return false;
        };
        // Takes the place of the real upload and reports success. The file list is read inside the
        // handler, so it shows the folder at the moment of the hand-over.
        testOperations(app()).onUploadActivePage = [this](kv::base::AppContext&, const ActionPageUpload& u) {
            calls << "upload " + u.pageName + " to " + u.serverFolder;
            uploaded = u;
            // What the upload finds: the whole new page, ready.
            stagedAtUpload = tree(u.builtFolder);
            return true;
        };
        // Without this, a case whose first progress text equals the last one of the case before
        // would not be recorded.
        lastProgress.clear();
        // The signal can fire for other fields as well, so only a new progress text is recorded.
        // Connecting adds a slot, while the assignments above replace their handler; a test that
        // calls fakeServer() twice therefore disconnects first.
        fields().changed.connect([this] {
            if (fields().progress != lastProgress)
                calls << "progress " + fields().progress;
            lastProgress = fields().progress;
        });
    }

    static QStringList tree(const QString& folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // Server calls, the log-in window and progress texts share one list, so a test can check their
    // order against each other.
    QStringList calls;
    QString lastProgress;
    ActionPageUpload uploaded;
    QStringList stagedAtUpload;
};

TEST_F(ActionPageTargetsTest, ServerBuildAsksFirstBuildsWholeThenHandsOverToTheUpload)
{
    fakeServer(true, QStringList{"other.html", "Holiday.html", "HolidayFiles"});
    // The listing holds Holiday.html, so the question is expected. The typed ending is dropped
    // although it is in capitals, and the upload gets the plain name Holiday.
    fields().pageName = "Holiday.HTML";
    fields().folder = "trips";
    t.prompter.expectWarningYesNo(kOverwriteQuestion, true);

    ASSERT_TRUE(BuildActionPageFromFields(app(), ActionPageTarget::Server));
    EXPECT_TRUE(t.prompter.allShown());

    // The old page is never deleted: the listing and the question come first, the build
    // runs to "Ready to Upload", and the upload alone replaces the page on the server.
    ASSERT_GE(calls.size(), 6);
    EXPECT_EQ(calls.mid(0, 3), (QStringList{"current trips", "list trips", "progress PreparingFiles"}));
    EXPECT_EQ(calls.mid(calls.size() - 2), (QStringList{"progress Ready to Upload", "upload Holiday to trips"}));
    // The list is searched for whole strings, so the spelling here has to equal what the build
    // reports, letter for letter.
    EXPECT_LT(calls.indexOf("progress Writing Book HMTL"), calls.indexOf("progress Writng Main HTML"));
    EXPECT_LT(calls.indexOf("progress Sizing Main Image"), calls.indexOf("progress Writing Book HMTL"));
    EXPECT_FALSE(calls.contains("progress File Build Complete"));
    EXPECT_EQ(stagedAtUpload, (QStringList{"Holiday.html", "HolidayFiles/main.jpg"}));
    EXPECT_EQ(uploaded.pageAddress, "http://example.com/jo/trips/Holiday.html");
    // The main picture has twice the size in the fields: 200 x 150 becomes 400 x 300.
    EXPECT_EQ(QImageReader(uploaded.builtFolder + "HolidayFiles/main.jpg").size(), QSize(400, 300));
    EXPECT_EQ(fields().url, uploaded.pageAddress);
    EXPECT_TRUE(fields().viewEnabled);
}

TEST_F(ActionPageTargetsTest, ServerBuildStopsBeforeAnythingIsBuilt)
{
    struct Case
    {
        const char* name;
        bool loggedIn;
        std::optional<QStringList> entries;
        const char* pageName;
        const char* folder;
        const char* width;
        const char* message;        // "" for none
        bool overwriteAnswer;       // asked when the page is listed
        QStringList wantCalls;
    };
    const QStringList listed{"Holiday.html"};
    // Each row stops at a different check, and wantCalls shows how far it got. The log-in comes
    // first. The folder is made current before the name, folder and size are checked, so those
    // rows record it but no listing; the overwrite question needs the listing. The name " .html"
    // counts as none, since only a blank is left without the ending.
    const Case cases[] = {
        {"not logged in", false, listed, "Holiday", "root", "200", "", false, {"log-in window"}},
        {"no name", true, listed, " .html", "root", "200", kNoServerPageNameMessage, false, {"current root"}},
        {"folder leaves the site", true, listed, "Holiday", "../x", "200", kServerFolderMessage, false,
         {"current ../x"}},
        {"bad size", true, listed, "Holiday", "root", "", kPageSizeMessage, false, {"current root"}},
        {"no connection", true, std::nullopt, "Holiday", "root", "200", kNoServerConnectionMessage, false,
         {"current root", "list root"}},
        {"kept the old page", true, listed, "Holiday", "root", "200", "", false, {"current root", "list root"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the record and the earlier progress slot have to go
        // before fakeServer() sets up the next case.
        calls.clear();
        fields().changed.disconnectAll();
        fakeServer(c.loggedIn, c.entries);
        fields().pageName = c.pageName;
        fields().folder = c.folder;
        fields().pageWidth = c.width;
        if (*c.message)
            t.prompter.expectMessage(c.message);
        if (QString(c.name) == "kept the old page")
            t.prompter.expectWarningYesNo(kOverwriteQuestion, c.overwriteAnswer);
        EXPECT_FALSE(BuildActionPageFromFields(app(), ActionPageTarget::Server));
        EXPECT_TRUE(t.prompter.allShown());
        EXPECT_EQ(calls, c.wantCalls);
    }
    EXPECT_FALSE(QDir(app().paths.tempHTMLDir + "ActionPageBuild").exists()) << "nothing rendered";
}

TEST_F(ActionPageTargetsTest, TheServerBuildHandsItsPageToTheUpload)
{
    fakeServer(true, QStringList{});
    // Has to follow fakeServer(), which installs the recording handler. With the handler gone, the
    // call reaches the program's own upload.
    testOperations(app()).onUploadActivePage = nullptr;
    fields().pageName = "Holiday";
    fields().folder = "root";
    // No account is set up: the upload itself says that it could not log in.
    t.prompter.expectMessage("Connection to Server failed");
    // The result is true although the upload reports a failure: it speaks for the build and the
    // hand-over, not for the page's arrival on the server.
    EXPECT_TRUE(BuildActionPageFromFields(app(), ActionPageTarget::Server));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(ActionPageTargetsTest, QuickViewReplacesTheEarlierPreviewWithoutAskingAndOpensIt)
{
    const QString quick = app().paths.tempHTMLDir + "quickview.html";
    // The window as the user left it after choosing a size for the site.
    fields().pageWidth = "1380";
    fields().pageHeight = "920";
    fields().pageName = "Harbour";
    fields().url = "https://example.com/kvf/anna/root/Harbour.html";
    fields().viewEnabled = true;
    const QString caption = fields().configurationCaption;
    // The second round finds the files of the first in place, which is the case where a site or
    // local build would ask. The fields hold 1380 x 920, not the page's 4 to 3 shape, so a preview
    // sized from them would fail the check below.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(BuildActionPageFromFields(app(), ActionPageTarget::QuickView)) << round;
        EXPECT_TRUE(t.prompter.allShown()) << "no question, also when replacing";
    }
    // The preview is 640 high in the page's shape (853 = 640 x 4 / 3), doubled in its picture.
    EXPECT_EQ(QImageReader(app().paths.tempHTMLDir + "quickviewFiles/main.jpg").size(), QSize(1706, 1280));
    ASSERT_EQ(t.desktop.openedUrls.size(), 2);
    EXPECT_EQ(t.desktop.openedUrls.last(), QUrl::fromLocalFile(quick));
    EXPECT_EQ(fields().pageWidth, "1380");
    EXPECT_EQ(fields().pageHeight, "920");
    EXPECT_EQ(fields().pageName, "Harbour");
    EXPECT_EQ(fields().url, "https://example.com/kvf/anna/root/Harbour.html");
    EXPECT_TRUE(fields().viewEnabled);
    EXPECT_EQ(fields().configurationCaption, caption);
}

TEST_F(ActionPageTargetsTest, LocalBuildTakesItsFileFromTheChooser)
{
    // An empty file name is how the chooser reports that the user cancelled.
    t.prompter.expectSaveFile(QString());
    EXPECT_FALSE(BuildActionPageFromFields(app(), ActionPageTarget::Local));
    EXPECT_FALSE(QDir(app().paths.tempHTMLDir + "ActionPageBuild").exists()) << "a cancelled chooser builds nothing";

    // The name is given without an ending: the build adds .html, and the page name in the window
    // comes from this choice.
    const QString chosen = t.root() + "/site/Holiday";
    QDir().mkpath(t.root() + "/site");
    t.prompter.expectSaveFile(chosen);
    ASSERT_TRUE(BuildActionPageFromFields(app(), ActionPageTarget::Local));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_TRUE(QFile::exists(chosen + ".html"));
    EXPECT_EQ(fields().url, chosen + ".html");
    EXPECT_EQ(fields().pageName, "Holiday");
    EXPECT_TRUE(fields().viewEnabled);
    EXPECT_TRUE(t.desktop.openedUrls.isEmpty()) << "a local build waits for View Active Page";
}

TEST_F(ActionPageTargetsTest, ViewActivePageOpensOnlyWebAddressesAndLocalPages)
{
    // A percent sign, a blank and a hash mean something else inside a URL. Read as plain URL text,
    // the path would end at the hash, so the page only opens if it is converted as a local file.
    const QString folder = t.root() + "/50% #off/";
    QDir().mkpath(folder);
    QFile page(folder + "sale.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    struct Case { QString url; const char* message; QUrl opened; };
    // An empty URL in the last column means that nothing may be opened. A local path must name an
    // existing page, not a folder, and the javascript row shows that ending in .html is not
    // enough: the scheme counts as well.
    const Case cases[] = {
        {"", kNoURLMessage, {}},
        {folder, kNotAWebPageMessage, {}},
        {folder + "missing.html", kNotAWebPageMessage, {}},
        {"javascript:alert(1)//x.html", kNotAWebPageMessage, {}},
        {"ftp://example.com/a.html", kNotAWebPageMessage, {}},
        {"https://example.com/jo/root/a.html", "", QUrl("https://example.com/jo/root/a.html")},
        {folder + "sale.html", "", QUrl::fromLocalFile(folder + "sale.html")},
    };
    for (const Case& c : cases) {
        t.desktop.openedUrls.clear();
        if (*c.message)
            t.prompter.expectMessage(c.message);
        EXPECT_EQ(ViewActivePage(app(), c.url), !c.opened.isEmpty()) << c.url.toStdString();
        EXPECT_TRUE(t.prompter.allShown()) << c.url.toStdString();
        EXPECT_EQ(t.desktop.openedUrls, c.opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{c.opened});
    }
    // A desktop that cannot open the page says so.
    t.desktop.opensNothing = true;
    t.prompter.expectAlert(kv::base::MessageNaming(kBrowserFailedMessage, folder + "sale.html"), "Error Alert");
    // Still true, because the result tells that the address was accepted; the alert alone reports
    // that the desktop could not open it.
    EXPECT_TRUE(ViewActivePage(app(), folder + "sale.html"));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(ActionPageTargetsTest, RefreshFoldersNeedsTheLogInThenListsFoldersAndPages)
{
    fakeServer(false, QStringList{});
    // The old entry shows that a refresh without a log-in leaves the list as it was instead of
    // emptying it.
    fields().folders = {"old"};
    RefreshServerFolders(app());
    EXPECT_EQ(calls, QStringList{"log-in window"});
    EXPECT_EQ(fields().folders, QStringList{"old"});

    calls.clear();
    fields().changed.disconnectAll();
    // Only pages should remain, trimmed, without their ending and sorted: " b.html " becomes b.
    // The files folder, the text file and the bare .html, which has no name left, are dropped.
    fakeServer(true, QStringList{" b.html ", "a.html", "aFiles", ".html", "notes.txt"});
    fields().folder = "trips";
    RefreshServerFolders(app());
    EXPECT_EQ(fields().folders, (QStringList{"family", "secure", "trips"}));
    EXPECT_EQ(fields().pagesInFolder, (QStringList{"a", "b"}));
    EXPECT_EQ(calls, (QStringList{"folders", "progress Refreshing Server Folders", "list trips",
                                  "progress Folder Refresh Complete"}));
}

}  // namespace
