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

using namespace kv::publish;
using namespace kv::web;

namespace {

class LinkRepairServer : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        if (IsSkipped())
            return;
        configure();
        app.publish.siteSubdomain = "kvf/anna";
        app.web.server.downloadPage = &DownloadSitePage;
        app.web.server.storePage = &StoreSitePage;
        QDir().mkpath(app.paths.tempFilesDir);
    }
    static QString site(const QString& rest) { return "/public_html/kvf/anna/mypages/" + rest; }
};

TEST_F(LinkRepairServer, PagesAreRewrittenOnTheSiteAndTheWorkingFolderIsLeftAlone)
{
    // The open page's own files carry the names of the site's pages.
    const QString working = QDir(app.paths.tempFilesDir).filePath("page.html");
    QFile own(working);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("open page");
    own.close();
    const QByteArray unlinked = "<a href=\"other.html\">\r\n";
    server()->writeFile(site("page.html"), "<a href=\"old.html\">\r\n<p>caf\xE9</p>\r\n");
    server()->writeFile(site("tempdl.html"), "<a href=\"old.html\">old.html</a>");
    server()->writeFile(site("three.html"), unlinked);

    QStringList seen;
    const LinkRepairResult result = RepairServerLinks(
        app, "mypages", {"page", "tempdl", "three"}, "old", "new", [&](const QString& p) { seen << p; });
    EXPECT_TRUE(result.ok()) << result.errors.join(u'/').toStdString();
    EXPECT_EQ(result.pagesChanged, 2);
    EXPECT_EQ(seen, QStringList({"page", "tempdl", "three"}));
    EXPECT_EQ(server()->readFile(site("page.html")), "<a href=\"new.html\">\n<p>caf\xE9</p>\n");
    EXPECT_EQ(server()->readFile(site("tempdl.html")), "<a href=\"new.html\">new.html</a>\n");
    EXPECT_EQ(server()->readFile(site("three.html")), unlinked);
    EXPECT_EQ(QDir(app.paths.tempFilesDir).entryList(QDir::Files), QStringList({"page.html"}));
    QFile check(working);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "open page");
}

TEST_F(LinkRepairServer, MissingOrUnsafePagesEndTheRepair)
{
    server()->writeFile(site("one.html"), "<a href=\"old.html\">\n");
    for (const QString& bad : {QString("gone"), QString("../one"), QString("a/b"), QString("")}) {
        const LinkRepairResult result = RepairServerLinks(app, "mypages", {bad, "one"}, "old", "new");
        EXPECT_EQ(result.errors, QStringList({"Unable to repair all the links"})) << bad.toStdString();
        EXPECT_EQ(result.failedPage, bad + ".html");
        EXPECT_EQ(result.pagesChanged, 0);
    }
    EXPECT_EQ(server()->readFile(site("one.html")), "<a href=\"old.html\">\n");
}

class LinkRepairRefusedStore : public LinkRepairServer
{
protected:
    static void SetUpTestSuite() { startServer({{"refuse-stor=two.html"}}); }
};

TEST_F(LinkRepairRefusedStore, EarlierPagesStayRepairedAndTheFailingPageIsNamed)
{
    for (const char* page : {"one.html", "two.html", "three.html"})
        server()->writeFile(site(page), "<a href=\"old.html\">\n");
    const LinkRepairResult result =
        RepairServerLinks(app, "mypages", {"one", "two", "three"}, "old", "new");
    EXPECT_EQ(result.errors,
              QStringList({"An Error occurred while repairing internet page links on page two.html",
                           "Unable to repair all the links"}));
    EXPECT_EQ(result.failedPage, "two.html");
    EXPECT_EQ(result.pagesChanged, 1);
    EXPECT_EQ(server()->readFile(site("one.html")), "<a href=\"new.html\">\n");
    EXPECT_EQ(server()->readFile(site("two.html")), "<a href=\"old.html\">\n");
    EXPECT_EQ(server()->readFile(site("three.html")), "<a href=\"old.html\">\n");
}

}  // namespace
