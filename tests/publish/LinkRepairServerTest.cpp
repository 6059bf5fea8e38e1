// Link repair on pages of the user's site against pyftpdlib: pages are fetched and
// rewritten away from the working folder, stored back byte for byte, and a refused store
// ends the repair with the page named.
#include "publish/PublishFixture.h"
#include "publish/SitePageTransfers.h"

#include "base/AppContext.h"
#include "web/WebSettings.h"
#include "web/links/LinkRepair.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace kv::publish;
using namespace kv::web;

namespace {

// Sets up a site whose pages lie in mypages below the user's subdomain, and a local working folder
// that the repair must not disturb.
class LinkRepairServer : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // The base class may have skipped the test, and then there is no server to configure.
        if (IsSkipped())
            return;
        configure();
        app.publish.siteSubdomain = "kvf/anna";
        QDir().mkpath(app.paths.tempFilesDir);
    }
    // Repeats the subdomain from SetUp and the folder name "mypages" that the tests pass to the
    // repair. If one of them changes, the pages written here are no longer those the repair looks
    // for.
    static QString site(const QString& rest) { return "/public_html/kvf/anna/mypages/" + rest; }
};

// Three pages cover three outcomes: one with a Latin-1 byte and Windows line ends, one without a
// final line end, and one without the link.
TEST_F(LinkRepairServer, PagesAreRewrittenOnTheSiteAndTheWorkingFolderIsLeftAlone)
{
    // The open page's own files carry the names of the site's pages.
    const QString working = QDir(app.paths.tempFilesDir).filePath("page.html");
    QFile own(working);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("open page");
    own.close();
    const QByteArray unlinked = "<a href=\"other.html\">\r\n";
    // A page that is changed comes back with plain line feeds and one at its end, and the E9 byte
    // survives. The page named three does not contain the old link and keeps its carriage return,
    // which shows that it was not rewritten.
    server()->writeFile(site("page.html"), "<a href=\"old.html\">\r\n<p>caf\xE9</p>\r\n");
    server()->writeFile(site("tempdl.html"), "<a href=\"old.html\">old.html</a>");
    server()->writeFile(site("three.html"), unlinked);

    // The callback receives each page name as it was passed in, also for the page that needs no
    // change, so it counts pages visited and not pages changed.
    QStringList seen;
    const LinkRepairResult result = RepairServerLinks(
        app.server, "mypages", {"page", "tempdl", "three"}, "old", "new", [&](const QString& p) { seen << p; });
    EXPECT_TRUE(result.ok()) << result.errors.join(u'/').toStdString();
    EXPECT_EQ(result.pagesChanged, 2);
    EXPECT_EQ(seen, QStringList({"page", "tempdl", "three"}));
    EXPECT_EQ(server()->readFile(site("page.html")), "<a href=\"new.html\">\n<p>caf\xE9</p>\n");
    // Both the address and the visible text of the link are renamed, as each holds old.html.
    EXPECT_EQ(server()->readFile(site("tempdl.html")), "<a href=\"new.html\">new.html</a>\n");
    EXPECT_EQ(server()->readFile(site("three.html")), unlinked);
    // The folder holds just the open page's own file afterwards, so no downloaded copy was left
    // there.
    EXPECT_EQ(QDir(app.paths.tempFilesDir).entryList(QDir::Files), QStringList({"page.html"}));
    QFile check(working);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "open page");
}

// Each bad name stands before a good page. The repair stops at the bad one, so "one" keeps its old
// link and the count stays 0. The failed page is the name with .html added, even for the empty
// name, which gives ".html".
TEST_F(LinkRepairServer, MissingOrUnsafePagesEndTheRepair)
{
    server()->writeFile(site("one.html"), "<a href=\"old.html\">\n");
    for (const QString& bad : {QString("gone"), QString("../one"), QString("a/b"), QString("")}) {
        const LinkRepairResult result = RepairServerLinks(app.server, "mypages", {bad, "one"}, "old", "new");
        EXPECT_EQ(result.errors, QStringList({"Unable to repair all the links"})) << bad.toStdString();
        EXPECT_EQ(result.failedPage, bad + ".html");
        EXPECT_EQ(result.pagesChanged, 0);
    }
    EXPECT_EQ(server()->readFile(site("one.html")), "<a href=\"old.html\">\n");
}

class LinkRepairRefusedStore : public LinkRepairServer
{
protected:
    // The refusal applies to uploads over FTP. The tests can still place two.html with writeFile()
    // before the repair starts.
    static void SetUpTestSuite() { startServer({{"refuse-stor=two.html"}}); }
};

// Nothing is rolled back: the page before the refused one stays repaired and is counted, and the
// page after it is never reached. A refused store gives two messages, the first naming the page,
// where an unreadable page gives only the second.
TEST_F(LinkRepairRefusedStore, EarlierPagesStayRepairedAndTheFailingPageIsNamed)
{
    for (const char* page : {"one.html", "two.html", "three.html"})
        server()->writeFile(site(page), "<a href=\"old.html\">\n");
    const LinkRepairResult result =
        RepairServerLinks(app.server, "mypages", {"one", "two", "three"}, "old", "new");
    EXPECT_EQ(result.errors,
              QStringList({"An Error occurred while repairing internet page links on page two.html",
                           "Unable to repair all the links"}));
    EXPECT_EQ(result.failedPage, "two.html");
    EXPECT_EQ(result.pagesChanged, 1);
    EXPECT_EQ(server()->readFile(site("one.html")), "<a href=\"new.html\">\n");
    EXPECT_EQ(server()->readFile(site("two.html")), "<a href=\"old.html\">\n");
    EXPECT_EQ(server()->readFile(site("three.html")), "<a href=\"old.html\">\n");
}

// kvprobe ftp fix-links runs the same repair from the command line, in a folder holding
// files named like the site's pages, which it must not touch.
TEST_F(LinkRepairRefusedStore, KvprobeReportsTheRefusedPageAndLeavesItsFolderAlone)
{
    for (const char* page : {"page.html", "two.html", "three.html"})
        server()->writeFile(site(page), "<a href=\"old.html\">\n");
    const QString settings = dir.path() + "/ftpinfo.txt";
    QFile info(settings);
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    // The password field stays empty in the settings file; the tool gets the password through its
    // standard input instead.
    info.write(QStringLiteral("HOST=%1\nUSER=%2\nPW=\nDOMAIN=https://example.com\nSUBDOMAIN=kvf/anna\n"
                              "USERFOLDER=mypages\nAUDIOFOLDER=kvfa/anna\nPROJECTFOLDER=kvfp/anna\n"
                              "DEFAULTFOLDER=mypages\nKVUSERNAME=anna\n")
                   .arg(server()->host(), server()->options().user)
                   .toUtf8());
    info.close();
    const QString cwd = dir.path() + "/cwd";
    QDir().mkpath(cwd);
    for (const char* name : {"/page.html", "/tempdl.html"}) {
        QFile own(cwd + name);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("mine");
    }
    // Runs the tool once and returns its exit code and the lines it printed. The wait is an EXPECT
    // because an ASSERT would need a lambda that returns void.
    const auto probe = [&](const QStringList& pages) {
        QProcess p;
        // The tool starts in the folder with the two decoy files, so anything it wrote under a
        // page's name in its current folder would overwrite them.
        p.setWorkingDirectory(cwd);
        p.start(QStringLiteral(KVPROBE_EXE), QStringList{"ftp", "--allow-plain", "--settings", settings,
                                                         "fix-links", "mypages", "old", "new"} + pages);
        p.write(server()->options().password.toUtf8() + "\n");
        // Closing the channel ends the tool's input, so it cannot wait for more after the password
        // line.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        return std::make_pair(p.exitCode(),
                              QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts));
    };

    // Page names work with and without .html. The refused page gives exit code 1, and "three"
    // after it is not reached.
    auto [code, lines] = probe({"page", "two.html", "three"});
    EXPECT_EQ(code, 1);
    EXPECT_EQ(lines, QStringList({"An Error occurred while repairing internet page links on page two.html",
                                  "Unable to repair all the links"}));
    EXPECT_EQ(server()->readFile(site("page.html")), "<a href=\"new.html\">\n");
    EXPECT_EQ(server()->readFile(site("two.html")), "<a href=\"old.html\">\n");
    EXPECT_EQ(server()->readFile(site("three.html")), "<a href=\"old.html\">\n");
    EXPECT_EQ(QDir(cwd).entryList(QDir::Files), QStringList({"page.html", "tempdl.html"}));
    for (const char* name : {"/page.html", "/tempdl.html"}) {
        QFile own(cwd + name);
        ASSERT_TRUE(own.open(QIODevice::ReadOnly));
        EXPECT_EQ(own.readAll(), "mine") << name;
    }

    // A second run with the remaining page alone succeeds, so a repair that stopped can be
    // continued from the page after the failure.
    std::tie(code, lines) = probe({"three"});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lines, QStringList({"Links have been repaired: 1 page changed"}));
    EXPECT_EQ(server()->readFile(site("three.html")), "<a href=\"new.html\">\n");
}

}  // namespace
