// The link repair window's work without the window: choosing local pages, the site's
// folders and pages through scripted server answers, and the repair of the selected pages.
#include "support/TestApp.h"
#include "web/WebSettings.h"
#include "web/links/LinkChangeManager.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::web;

namespace {

// Fixture whose scripted server answers come from its own members. A test sets folders, entries
// and pages and may change them between calls, while asked and currentFolder record what the code
// under test requested.
class LinkChangeManagerTest : public ::testing::Test
{
protected:
    LinkChangeManagerTest() { QDir().mkpath(folder()); }

    // The path ends in a slash so that file names can be appended directly, and fixPageDir is
    // expected in the same form. The blank in the name makes each test work with a path that
    // contains a space.
    QString folder() const { return t.root() + "/site pages/"; }
    // The file is opened without text mode, so line ends reach the disk exactly as given, and a
    // second put of the same name replaces the old content. A failed ASSERT leaves only this
    // helper, not the calling test.
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives a marker text, so a missing page cannot be mistaken for
    // an empty one.
    QByteArray get(const QString& name) const
    {
        QFile f(folder() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A site with one logged-in user whose folders and pages the test gives.
    void serveSite(bool loggedIn = true)
    {
        TestServerQueries& s = t.server;
        // The login state is copied into this handler, so changing it takes another serveSite
        // call. The handlers below capture this instead and read the members at the time of each
        // request.
        s.onSite = [loggedIn]() {
            ServerSite site;
            site.serverUserFound = true;
            site.serverUserLoggedIn = loggedIn;
            return site;
        };
        s.onPageFolders = [this]() { return folders; };
        s.onFolderEntries = [this](const QString& f, QString*) {
            asked << "list " + f;
            return entries;
        };
        s.onSetCurrentFolder = [this](const QString& f) { currentFolder = f; };
        s.onDownloadPage = [this](const QString& f, const QString& page, const QString& local) {
            // The request is noted before the page is looked up, so failed downloads appear in
            // asked too. A name without an entry in pages is how a test scripts a failed download.
            asked << "get " + f + "/" + page;
            if (!pages.contains(page))
                return false;
            QFile out(local);
            // Writing an empty page returns 0, so the test is for at least 0; only a write error
            // of -1 counts as a failed download.
            return out.open(QIODevice::WriteOnly) && out.write(pages.value(page)) >= 0;
        };
    }

    TestApp t;
    // Initialised from t, so it has to stay declared after it: members are constructed in the
    // order of declaration.
    AppContext& app = t.app();
    LinkChangeState state;
    // No value means that the server could not be reached, which differs from an answer with an
    // empty list.
    std::optional<QStringList> folders;
    std::optional<QStringList> entries;
    QMap<QString, QByteArray> pages;
    QStringList asked;
    QString currentFolder;
};

TEST_F(LinkChangeManagerTest, ALocalPageListsItsFolderAndAddsItsLinkNames)
{
    put("b.html", "<a href=\"gone.html\">\n<a href=\"b2.html\">\n");
    put("a.html", "<a href=\"a1.html\">\n<a href=\"http://x.org/\">\n");
    put("notes.txt", "<a href=\"txt.html\">\n");
    // A directory with a page's extension: the listing must take files only, so this name is
    // missing from the expected actionPages, as notes.txt is.
    QDir().mkpath(folder() + "sub.html");

    // An empty file name is the answer of a dialog closed without a choice. The call returns false
    // and leaves the state as it was.
    t.prompter.expectOpenFile(QString());
    EXPECT_FALSE(SelectLocalPage(app.prompter, app.settings, state));
    EXPECT_TRUE(state.fixPageSpec.isEmpty());

    t.prompter.expectOpenFile(folder() + "b.html");
    ASSERT_TRUE(SelectLocalPage(app.prompter, app.settings, state));
    EXPECT_EQ(state.fixPageName, "b.html");
    EXPECT_EQ(state.fixPageDir, folder());
    EXPECT_EQ(state.actionPages, QStringList({"a.html", "b.html"}));
    // Link names lose their extension and keep the order of the page, whereas the page list above
    // is sorted.
    EXPECT_EQ(state.linkNames, QStringList({"gone", "b2"}));

    // A second page adds its names; only a change of source empties the lists.
    t.prompter.expectOpenFile(folder() + "a.html");
    ASSERT_TRUE(SelectLocalPage(app.prompter, app.settings, state));
    // Only a1 is added at the end: the web address in a.html is not taken as a link name.
    EXPECT_EQ(state.linkNames, QStringList({"gone", "b2", "a1"}));
    ChooseLinkSource(state, false);
    EXPECT_TRUE(state.linkNames.isEmpty());
    EXPECT_TRUE(state.actionPages.isEmpty());
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(LinkChangeManagerTest, OnlyTheSelectedPagesAreRepairedAndTheClosingMessageCountsThem)
{
    // The old name stands both in the address and in the visible text, and the line ends in CR LF;
    // the repaired pages below show what happens to each of the three.
    const QByteArray linked = "<a href=\"gone.html\">gone.html</a>\r\n";
    for (const char* name : {"a.html", "b.html", "c.html", "d.html"})
        put(name, linked);
    t.prompter.expectOpenFile(folder() + "a.html");
    // This fills actionPages with all four names. DoLinkChange works from that list, so a page has
    // to be listed as well as selected before it is touched.
    ASSERT_TRUE(SelectLocalPage(app.prompter, app.settings, state));
    QStringList progress;
    const auto record = [&](const QString& page) { progress << page; };

    struct Case { const char* name; QString from, to; QStringList selected; QStringList messages; };
    // None of these cases may alter a page. A missing name is refused with a request for both,
    // while an empty or unknown selection still runs to the closing message with a count of 0.
    const Case cases[] = {
        {"empty_new_name", "gone", "", {"a.html"},
         {"You must specify both the link to replace and the new link name"}},
        {"empty_old_name", "", "here", {"a.html"},
         {"You must specify both the link to replace and the new link name"}},
        {"nothing_selected", "gone", "here", {}, {"Links have been repaired: 0 pages changed"}},
        {"unknown_page_not_in_the_list", "gone", "here", {"../a.html"},
         {"Links have been repaired: 0 pages changed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& m : c.messages)
            t.prompter.expectMessage(m);
        DoLinkChange(app.server, app.prompter, state, c.from, c.to, c.selected, record);
        EXPECT_TRUE(t.prompter.allShown());
        EXPECT_EQ(get("a.html"), linked);
    }
    EXPECT_TRUE(progress.isEmpty());

    // Selected out of order, repaired in list order; the page without the link is not counted.
    put("c.html", "<p>no links</p>\n");
    // The page is deleted after it was listed, so it is still in actionPages and in the selection.
    // The repair passes over it without a progress report.
    QFile::remove(folder() + "b.html");
    t.prompter.expectMessage("Links have been repaired: 2 pages changed");
    const int pumped = t.prompter.pumpCount;
    // Of the list a, b, c, d all are selected, b is gone, and a, c and d are reported. Only a and
    // d hold the link, so the count is 2. The pump count rises by 3, once for each page reported.
    const LinkRepairResult result =
        DoLinkChange(app.server, app.prompter, state, "gone", "here", {"d.html", "b.html", "c.html", "a.html"}, record);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(result.pagesChanged, 2);
    EXPECT_EQ(progress, QStringList({"a.html", "c.html", "d.html"}));
    EXPECT_EQ(t.prompter.pumpCount - pumped, 3);
    // Address and link text are both renamed, and the CR of the original line end is gone: a
    // repaired page is written with plain LF.
    EXPECT_EQ(get("a.html"), "<a href=\"here.html\">here.html</a>\n");
    EXPECT_EQ(get("d.html"), "<a href=\"here.html\">here.html</a>\n");
    EXPECT_EQ(get("c.html"), "<p>no links</p>\n");
}

TEST_F(LinkChangeManagerTest, SiteFoldersNeedALoggedInUserAndLeaveOutTheSecureFolder)
{
    serveSite(false);
    folders = QStringList{"trips", "secure", "root"};
    bool loginShown = false;
    // The login handler answers true, yet the folder list is still expected to be empty when this
    // call returns.
    t.windows.onShowServerLogin = [&](AppContext&, bool clear) {
        EXPECT_FALSE(clear);
        return loginShown = true;
    };
    GetInternetFolders(app, state);
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(state.internetFolders.isEmpty());

    serveSite(true);
    // A page left from an earlier choice must not survive a new folder list, since it would belong
    // to another folder.
    state.actionPages = {"stale"};
    GetInternetFolders(app, state);
    EXPECT_EQ(state.internetFolders, QStringList({"root", "trips"}));
    EXPECT_EQ(state.folderText, "Select Internet Folder");
    EXPECT_TRUE(state.actionPages.isEmpty());

    // No connection: the user is told and the folders listed before stay.
    folders.reset();
    t.prompter.expectMessage("Unable to successfully connect to server.");
    GetInternetFolders(app, state);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(state.internetFolders, QStringList({"root", "trips"}));
}

TEST_F(LinkChangeManagerTest, AChosenSiteFolderListsItsPagesAndAChosenPageItsLinks)
{
    serveSite();
    // Only names ending in .html count as pages. Blanks around a name are trimmed and the
    // extension is cut, so " trip.html " becomes "trip"; ".html" has no name left and is dropped.
    entries = QStringList{"zoo.html", "tripFiles", " trip.html ", "notes.txt", ".html"};
    // The prompt text of the folder box is no folder, so choosing it must not send a request.
    ChooseInternetFolder(app.server, app.prompter, state, "Select Internet Folder");
    EXPECT_TRUE(asked.isEmpty());

    ChooseInternetFolder(app.server, app.prompter, state, "trips");
    EXPECT_EQ(currentFolder, "trips");
    EXPECT_EQ(state.internetPages, QStringList({"trip", "zoo"}));
    EXPECT_EQ(state.actionPages, QStringList({"trip", "zoo"}));
    EXPECT_EQ(state.pageText, "Select Action Page");

    state.linkNames = {"left from before"};
    pages["trip"] = "<a href=\"zoo.html\">\n<a href=\"old.html\">\n";
    ChooseInternetPage(app.server, app.prompter, state, "trip");
    // The names of a site page replace those already there, unlike a second local page, which adds
    // its own.
    EXPECT_EQ(state.linkNames, QStringList({"zoo", "old"}));
    EXPECT_EQ(asked.last(), "get trips/trip");
    // Nothing of it lands in the working folder.
    EXPECT_TRUE(QDir(app.paths.tempFilesDir).entryList(QDir::Files).isEmpty());

    // "zoo" is in the folder's list but has no entry in pages, so its download fails. The link
    // names of the page before are emptied rather than shown for the wrong page.
    t.prompter.expectMessage("Not able to retrieve internet page");
    ChooseInternetPage(app.server, app.prompter, state, "zoo");
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_TRUE(state.linkNames.isEmpty());

    // When the entries cannot be read the page list is emptied, whereas a failed folder list keeps
    // the folders listed before.
    entries.reset();
    t.prompter.expectMessage("Unable to successfully connect to server.");
    ChooseInternetFolder(app.server, app.prompter, state, "root");
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_TRUE(state.actionPages.isEmpty());
}

}  // namespace
