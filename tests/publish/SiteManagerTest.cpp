// The FTP site manager's work against pyftpdlib: the page and folder lists, deleting pages,
// adding, emptying and deleting folders, the default folder; and the page's address.
#include "publish/PublishFixture.h"
#include "publish/SiteManager.h"
#include "publish/ServerNames.h"
#include "support/TestApp.h"

#include <QDir>

using namespace kv::base;
using namespace kv::publish;

namespace {

// Names are trimmed before the ending is tested, otherwise the blank after " my page.html " would
// hide it; the ending is then cut off and the rest sorted. In the last row nothing qualifies:
// "a.html.bak" ends otherwise, ".html" leaves no name, "b.HTML" differs in letter case and "c.htm"
// is too short.
TEST(SiteManagerLists, PagesAreTheEntriesEndingInHtml)
{
    struct Case { const char* name; QStringList entries; QStringList want; };
    const Case cases[] = {
        {"pages_only_sorted", {"b.html", "a.html", "pic.jpg", "bFiles"}, {"a", "b"}},
        {"inner_blank_and_blanks_around", {" my page.html ", "x.html"}, {"my page", "x"}},
        {"not_a_page", {"a.html.bak", ".html", "b.HTML", "c.htm"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesWithExtension(c.entries, ".html"), c.want) << c.name;
}

TEST(SiteManagerAddress, IsBuiltFromTheSiteAndOpenedWithAScheme)
{
    // Addresses need no FTP server, so a plain TestApp with its recording desktop is enough here.
    TestApp t;
    PublishSettings s;
    s.siteDomain = "http://www.example.org";
    s.siteSubdomain = "kvf/anna";
    // Domain, subdomain, folder and page are joined by slashes and ".html" is added; the blank in
    // "my trip" stays unescaped.
    EXPECT_EQ(ServerPageAddress(s, "mypages", "my trip"), "http://www.example.org/kvf/anna/mypages/my trip.html");

    // Exactly one of alert and opened is set in a row: the address is either refused with the
    // alert or opened.
    struct Case { const char* address; const char* alert; const char* opened; };
    const Case cases[] = {
        {"", "No URL is available to open", nullptr},
        {"www.example.org/kvf/anna/root/a.htm", "This is not a web page", nullptr},
        {"www.example.org/kvf/anna/root/a.html", nullptr, "http://www.example.org/kvf/anna/root/a.html"},
        {"https://www.example.org/a.HTML", nullptr, "https://www.example.org/a.HTML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The desktop collects opened addresses over all calls, so the size of 1 checked below
        // holds only if each row starts from an empty list.
        t.desktop.openedUrls.clear();
        if (c.alert)
            t.prompter.expectAlert(c.alert, "Information");
        ViewServerPage(t.app(), c.address);
        EXPECT_TRUE(t.prompter.allShown());
        if (c.opened) {
            // ASSERT ends the test here if nothing was opened, before openedUrls[0] reads past the
            // end.
            ASSERT_EQ(t.desktop.openedUrls.size(), 1);
            EXPECT_EQ(t.desktop.openedUrls[0].toString(), QString::fromUtf8(c.opened));
        } else {
            EXPECT_TRUE(t.desktop.openedUrls.isEmpty());
        }
    }

    // The shortener's address opens the same way; without one nothing opens.
    const std::pair<const char*, const char*> shortener[] = {
        {"sho.rt", "http://sho.rt"}, {"HTTPS://sho.rt", "https://sho.rt"}, {" ", ""}};
    for (const auto& [address, opened] : shortener) {
        t.desktop.openedUrls.clear();
        OpenShortenerSite(t.app(), address);
        EXPECT_EQ(t.desktop.openedUrls.value(0).toString(), opened) << address;
    }

    t.prompter.expectAlert("No URL to copy", "Information");
    CopyPageURL(t.app().desktop, t.app().prompter, "");
    t.prompter.expectAlert("Unable to copy page name", "Information");
    // Without an address the page name is not copied, although "a" is given; the next call has
    // both and puts "a" on the clipboard.
    CopyPageName(t.app().desktop, t.app().prompter, "", "a");
    CopyPageName(t.app().desktop, t.app().prompter, "www.example.org/kvf/anna/root/a.html", "a");
    EXPECT_EQ(t.desktop.clipText, "a");
    EXPECT_TRUE(t.prompter.allShown());
}

// The site is /public_html/kvf/anna with the page folders "root" and "mypages".
class SiteManagerTest : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        if (IsSkipped())
            return;
        configure();
        // These come after configure(), so the tests' own site values stand whatever it has set.
        app.publish.siteSubdomain = "kvf/anna";
        app.publish.siteDomain = "http://www.example.org";
        app.publish.currentServerFolder = "root";
        server()->makeFolder(site("root"));
        server()->makeFolder(site("mypages"));
    }
    static QString site(const QString& rest) { return "/public_html/kvf/anna/" + rest; }
    // One page is an .html file plus a folder of its name with "Files" added, which holds a
    // further folder. In entries() it therefore counts as two names, and deleting it has to go two
    // folders deep.
    void writePage(const QString& folder, const QString& page)
    {
        server()->writeFile(site(folder + "/" + page + ".html"), "<html></html>");
        server()->writeFile(site(folder + "/" + page + "Files/main.jpg"), "jpg");
        server()->writeFile(site(folder + "/" + page + "Files/bkFiles/BKImage1.jpg"), "jpg");
    }
    // Reads the folder on the server's local disk and not over FTP, so the check does not lean on
    // the listing code under test. Folders count as entries too. A missing folder gives an empty
    // list just like an emptied one, so tests that must tell them apart also ask
    // server()->exists().
    QStringList entries(const QString& folder) const
    {
        QStringList names = QDir(server()->local(site(folder))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
};

TEST_F(SiteManagerTest, ListsThePagesOfAFolderAndTheFoldersWithoutSecure)
{
    // The pages are written out of order, and "Zoo" has a capital: a sort by character code would
    // put it first, the expected order puts it last.
    writePage("mypages", "b");
    writePage("mypages", "a");
    writePage("mypages", "Zoo");
    server()->writeFile(site("mypages/my page.html"), "x");
    server()->writeFile(site("mypages/pic.jpg"), "x");
    server()->makeFolder(site("mypages/odd.html"));  // a folder is never a page
    // This folder must not turn up in the folder list below, which names just "mypages" and
    // "root".
    server()->makeFolder(site("secure"));
    // By name ignoring letter case, whatever the server's order.
    EXPECT_EQ(ListServerPages(app.publish, app.prompter, app.paths, "mypages"),
              QStringList({"a", "b", "my page", "Zoo"}));
    std::optional<QStringList> folders = ListPageFolders(app.publish, app.prompter, app.paths);
    // The optional is checked before it is dereferenced; reading an empty one would be undefined.
    ASSERT_TRUE(folders);
    EXPECT_EQ(*folders, QStringList({"mypages", "root"}));

    // A folder that is not there: the listing's failure is said; no connection: nothing.
    prompter.expectMessage("");
    // A failed listing still returns a list, an empty one, while the failed log-in below returns
    // no list at all. Callers can tell "nothing to show" from "not connected" by this.
    EXPECT_EQ(ListServerPages(app.publish, app.prompter, app.paths, "gone"), QStringList());
    EXPECT_TRUE(messages().last().startsWith("Unable to successfully connect to server.\n"));
    // The password stays wrong for the rest of the test, so this check has to come last.
    app.publish.ftpPassword = "wrong";
    EXPECT_FALSE(ListServerPages(app.publish, app.prompter, app.paths, "mypages"));
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(SiteManagerTest, DeletePageAsksEveryTimeAndRemovesThePageWithItsFiles)
{
    // The same page name in two folders shows whether the deletion keeps to the folder it was
    // given.
    writePage("root", "trip");
    writePage("mypages", "trip");
    prompter.expectWarningYesNo("This deletes the page trip.html and its files from root.  This operation is not reversible.  Proceed?", false);
    EXPECT_FALSE(DeleteSitePage(app.publish, app.prompter, app.paths, "root", "trip"));
    EXPECT_TRUE(server()->exists(site("root/trip.html")));

    prompter.expectWarningYesNo("This deletes the page trip.html and its files from root.  This operation is not reversible.  Proceed?", true);
    prompter.expectMessage("trip was successfully deleted.");
    EXPECT_TRUE(DeleteSitePage(app.publish, app.prompter, app.paths, "root", "trip"));
    EXPECT_EQ(entries("root"), QStringList());
    // Both names of the page in the other folder are still there.
    EXPECT_EQ(entries("mypages"), QStringList({"trip.html", "tripFiles"}));
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(SiteManagerTest, AddNewFolderTakesOneNameOnly)
{
    // This is where "../x" would lead from inside a page folder; its content is compared at the
    // end to see that it was not touched.
    server()->writeFile(site("x"), "a file outside the folders");
    struct Case { const char* name; const char* message; bool made; };
    // A row with a message expects that text, a row without one that is not made expects the text
    // for a bad name, and a row that is made expects no dialog. A blank inside a name is allowed,
    // as "holidays 2026" shows.
    const Case cases[] = {
        {"", "You must enter a name for a new folder.", false},
        {"../x", nullptr, false},
        {"a/b", nullptr, false},
        {"..", nullptr, false},
        {"holidays 2026", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        if (c.message)
            prompter.expectMessage(c.message);
        else if (!c.made)
            prompter.expectMessage(BadServerNameMessage(name));
        EXPECT_EQ(AddSiteFolder(app.publish, app.prompter, app.paths, name), c.made);
        // Asked inside the loop, so that a dialog that did not come is reported under its own row
        // and is not left over for the next one.
        EXPECT_TRUE(prompter.allShown());
    }
    EXPECT_EQ(entries(""), QStringList({"holidays 2026", "mypages", "root", "x"}));
    EXPECT_EQ(server()->readFile(site("x")), "a file outside the folders");
    prompter.expectAlert("This folder already exists on the server", "Information");
    // A folder that is already there counts as success: the alert is shown, yet the result is
    // true.
    EXPECT_TRUE(AddSiteFolder(app.publish, app.prompter, app.paths, "mypages"));
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(SiteManagerTest, RootIsEmptiedButNeverDeletedAndOtherFoldersGoWhole)
{
    writePage("root", "a");
    writePage("mypages", "a");
    writePage("mypages", "b");
    // A file that belongs to no page, to tell emptying a folder from deleting it.
    server()->writeFile(site("mypages/notes.txt"), "x");
    const char* const empty = "This will remove all the files in this folder.  It is non-reversible. Proceed?";
    const char* const remove =
        "This will remove this folder and all the files in it.  It is non-reversible. Proceed?";

    prompter.expectMessage("You cannot delete the root folder.  But you can empty it.");
    // The last argument chooses the work: true deletes the folder with all its content, false only
    // empties it. For "root" with true the refusal comes before any question.
    EXPECT_EQ(RemoveSiteFolder(app.publish, app.prompter, app.paths, "root", true), FolderWork::NotStarted);
    prompter.expectYesNo(empty, false);
    EXPECT_EQ(RemoveSiteFolder(app.publish, app.prompter, app.paths, "mypages", false), FolderWork::NotStarted);
    // Two pages with two entries each and notes.txt make 5: after the answer "no" nothing is gone.
    EXPECT_EQ(entries("mypages").size(), 5);

    // Emptying another folder than the current one leaves the current one's pages of the
    // same name, and the current folder, alone.
    app.publish.currentServerFolder = "root";
    prompter.expectYesNo(empty, true);
    EXPECT_EQ(RemoveSiteFolder(app.publish, app.prompter, app.paths, "mypages", false), FolderWork::Done);
    // Emptying takes the pages with their "Files" folders; notes.txt belongs to no page and stays,
    // whatever the question says about all files.
    EXPECT_EQ(entries("mypages"), QStringList({"notes.txt"}));
    EXPECT_EQ(entries("root"), QStringList({"a.html", "aFiles"}));
    EXPECT_EQ(app.publish.currentServerFolder, "root");

    prompter.expectYesNo(empty, true);
    EXPECT_EQ(RemoveSiteFolder(app.publish, app.prompter, app.paths, "root", false), FolderWork::Done);
    EXPECT_EQ(entries("root"), QStringList());

    // The folder again holds a page besides notes.txt, so the deletion has to take both kinds of
    // content before the folder itself can go.
    writePage("mypages", "c");
    prompter.expectYesNo(remove, true);
    EXPECT_EQ(RemoveSiteFolder(app.publish, app.prompter, app.paths, "mypages", true), FolderWork::Done);
    EXPECT_FALSE(server()->exists(site("mypages")));
    // The empty list for "root" above could also mean a missing folder; this shows that the folder
    // itself outlived its emptying.
    EXPECT_TRUE(server()->exists(site("root")));
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(SiteManagerTest, DefaultFolderIsSavedOnlyFromThePageAndFolderLists)
{
    app.publish.defaultFolder = "root";
    app.publish.currentServerFolder = "mypages";
    struct Case { SiteListMode mode; const char* selected; const char* want; bool written; };
    // The rows build on each other, so their order matters. Pages takes the current server folder
    // "mypages", Folders takes the selection, and the last row returns "holidays" only because the
    // row before it has set it.
    const Case cases[] = {
        {SiteListMode::Pages, "some page", "mypages", true},
        {SiteListMode::Folders, "", "mypages", true},  // nothing selected: unchanged, saved again
        {SiteListMode::Folders, "holidays", "holidays", true},
        {SiteListMode::PasswordFiles, "family", "holidays", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // The file is removed before each row, so finding it afterwards proves that this very call
        // wrote it.
        QFile::remove(path("ftpinfo.txt"));
        EXPECT_EQ(SetDefaultFolder(app, c.mode, QString::fromUtf8(c.selected)), c.want);
        EXPECT_EQ(app.publish.defaultFolder, c.want);
        EXPECT_EQ(exists("ftpinfo.txt"), c.written);
        if (c.written) {
            // The line feeds on both sides make this match a whole line, so a longer folder name
            // that begins the same would not pass.
            EXPECT_TRUE(get("ftpinfo.txt").contains("\nDEFAULTFOLDER=" + QByteArray(c.want) + "\n"));
        }
    }
    // The rest of the settings are kept.
    EXPECT_EQ(app.publish.ftpHost, server()->host());
}

class SiteManagerRefusedDelete : public SiteManagerTest
{
protected:
    // Runs once for the suite and hides the base version, so the server starts with DELE refused.
    // The option holds for the server's whole life, which is why this test has a fixture of its
    // own.
    static void SetUpTestSuite() { startServer({{"refuse-dele"}}); }
};

TEST_F(SiteManagerRefusedDelete, AFailedDeletionNamesThePageTwiceAndKeepsIt)
{
    writePage("root", "trip");
    prompter.expectWarningYesNo("This deletes the page trip.html and its files from root.  This operation is not reversible.  Proceed?", true);
    prompter.expectMessage("");
    EXPECT_FALSE(DeleteSitePage(app.publish, app.prompter, app.paths, "root", "trip"));
    EXPECT_TRUE(messages().last().startsWith(
        "Deletion of trip was unsuccessful. trip is longer be accessible.\n"));
    // The message passes on the server's reply; 550 is FTP's code for a file action not taken.
    EXPECT_TRUE(messages().last().contains("550"));
    EXPECT_TRUE(prompter.allShown());
    EXPECT_TRUE(server()->exists(site("root/trip.html")));
    // Even the deepest file of the page is still there after the refusal.
    EXPECT_TRUE(server()->exists(site("root/tripFiles/bkFiles/BKImage1.jpg")));
}

}  // namespace
