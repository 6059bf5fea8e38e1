// The "Link Change Manager" on pages of the user's site against pyftpdlib, driven through
// its controls; a store the server refuses stops the repair with that page named.
#include "publish/PublishFixture.h"
#include "web/forms/TLinkChangeManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kv::base;

namespace {

// Starts each test from a logged-in account "anna" whose site holds three pages in mypages, one in
// root, and a secure folder.
class LinkRepairWindow : public PublishTest
{
protected:
    // The server is started for the whole suite with one refusal: storing b.html fails, while
    // reading it still works. The repair therefore has to stop part of the way through.
    static void SetUpTestSuite() { startServer({{"refuse-stor=b.html"}}); }

    void SetUp() override
    {
        // A skip raised in the base set-up returns only from that function, so it must be checked
        // here before the server is touched.
        PublishTest::SetUp();
        if (IsSkipped())
            return;
        configure();
        app.publish.siteSubdomain = "kvf/anna";
        app.publish.serverUserFound = true;
        app.publish.serverUserLoggedIn = true;
        // The names are written out of order, so the sorted lists expected later cannot come from
        // the order of creation. Each page has one link to change and one to keep.
        for (const char* page : {"mypages/c.html", "mypages/a.html", "mypages/b.html", "root/home.html"})
            server()->writeFile(site(page), "<a href=\"old.html\">Old</a>\r\n<a href=\"a.html\">A</a>\r\n");
        server()->writeFile(site("mypages/aFiles/main.jpg"), "jpg");
        server()->makeFolder(site("secure"));
    }
    static QString site(const QString& rest) { return "/public_html/kvf/anna/" + rest; }

    static QStringList rows(const QListWidget* list)
    {
        QStringList out;
        for (int k = 0; k < list->count(); ++k)
            out << list->item(k)->text();
        return out;
    }
    static QStringList items(const QComboBox* box)
    {
        QStringList out;
        for (int k = 0; k < box->count(); ++k)
            out << box->itemText(k);
        return out;
    }
};

TEST_F(LinkRepairWindow, SitePagesAreListedFetchedAndRepairedUntilTheServerRefusesOne)
{
    QWidget main;
    ShowLinkChangeManager(app, &main);
    auto* form = main.findChild<TLinkChangeManager*>();
    ASSERT_TRUE(form);

    QTest::mouseClick(form->btnInternetPages, Qt::LeftButton);
    QTest::mouseClick(form->btnGetInternetFolders, Qt::LeftButton);
    EXPECT_EQ(items(form->InternetFoldersComboBox), QStringList({"mypages", "root"}));
    EXPECT_EQ(form->InternetFoldersComboBox->currentIndex(), -1);
    EXPECT_EQ(form->InternetFoldersComboBox->placeholderText(), "Select Internet Folder");

    // QComboBox sends textActivated only for a user's choice, not when code sets the index, so the
    // signal is emitted by hand.
    Q_EMIT form->InternetFoldersComboBox->textActivated("mypages");
    EXPECT_EQ(app.publish.currentServerFolder, "mypages");
    EXPECT_EQ(items(form->InternetPagesComboBox), QStringList({"a", "b", "c"}));
    EXPECT_EQ(rows(form->ActionPagesLB), QStringList({"a", "b", "c"}));
    EXPECT_EQ(form->InternetPagesComboBox->placeholderText(), "Select Action Page");

    Q_EMIT form->InternetPagesComboBox->textActivated("c");
    EXPECT_EQ(rows(form->LinkNamesLB), QStringList({"old", "a"}));
    // Reading the link names of c leaves no file behind in the temporary folder.
    EXPECT_TRUE(QDir(app.paths.tempFilesDir).entryList(QDir::Files).isEmpty());

    // A list view takes its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates, hence the click there.
    const QListWidgetItem* old = form->LinkNamesLB->item(0);
    QTest::mouseClick(form->LinkNamesLB->viewport(), Qt::LeftButton, {},
                      form->LinkNamesLB->visualItemRect(old).center());
    QTest::keyClicks(form->ChangeLinkToEF, "new");
    QTest::mouseClick(form->btnSelectedAllPages, Qt::LeftButton);
    // Pages run in list order: a is stored, b is refused, c is not reached.
    prompter.expectMessage("An Error occurred while repairing internet page links on page b.html");
    prompter.expectMessage("Unable to repair all the links");
    QTest::mouseClick(form->btnDoLinkFix, Qt::LeftButton);
    EXPECT_TRUE(prompter.allShown());
    EXPECT_EQ(form->Edit1->text(), "b");

    // c still names old.html, which shows the run ended at b. In a, only the first link changed,
    // and its CRLF line ends became LF.
    const QByteArray before = "<a href=\"old.html\">Old</a>\r\n<a href=\"a.html\">A</a>\r\n";
    EXPECT_EQ(server()->readFile(site("mypages/a.html")), "<a href=\"new.html\">Old</a>\n<a href=\"a.html\">A</a>\n");
    EXPECT_EQ(server()->readFile(site("mypages/b.html")), before);
    EXPECT_EQ(server()->readFile(site("mypages/c.html")), before);
    EXPECT_EQ(server()->readFile(site("root/home.html")), before);
}

}  // namespace
