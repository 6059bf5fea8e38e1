// The FTP site manager window driven through its controls against a loopback account, and
// reached from the Internet menu's "Action Pages Manager".
#include "base/MenuHost.h"
#include "commands/CommandTable.h"
#include "publish/PublishFixture.h"
#include "publish/SharingService.h"
#include "publish/forms/PublishWindows.h"
#include "publish/forms/TFTPManagerForm.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kv::base;
using namespace kv::publish;

namespace {

// Gives the tests a logged-in user with pages in root and mypages, and helpers that read and click
// the window's one list, which shows pages, folders or access files by turns.
class SiteManagerWindow : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // Without this return a skipped test would still go on to configure the account and write
        // to a server that may not be running.
        if (IsSkipped())
            return;
        configure();
        app.publish.siteSubdomain = "kvf/anna";
        app.publish.siteDomain = "www.example.org";
        app.publish.defaultFolder = "mypages";
        // The session is marked as logged in by hand, so no test has to go through the log-in
        // window first.
        app.publish.serverUserFound = true;
        app.publish.serverUserLoggedIn = true;
        // A page is an .html file plus a folder of the same name ending in Files. trip exists in
        // both folders, so deleting it from one can be shown to spare the other.
        for (const char* page : {"root/trip", "root/garden", "mypages/trip", "mypages/zoo"}) {
            server()->writeFile(site(QString(page) + ".html"), "<html></html>");
            server()->writeFile(site(QString(page) + "Files/main.jpg"), "jpg");
        }
        // The password pages are stored here. It lies beside the page folders but must stay out of
        // the folder list.
        server()->makeFolder(site("secure"));
    }
    static QString site(const QString& rest) { return "/public_html/kvf/anna/" + rest; }

    // Returns the rows in the order shown, so comparing the result checks the sorting as well as
    // the contents.
    static QStringList listed(const TFTPManagerForm& form)
    {
        QStringList names;
        for (int i = 0; i < form.FTPListBox->count(); ++i)
            names << form.FTPListBox->item(i)->text();
        return names;
    }
    static void clickEntry(TFTPManagerForm& form, const QString& text)
    {
        // Exact matching keeps zoo apart from zoo-family. A missing or doubled entry fails here
        // but ends only this helper, not the calling test.
        const QList<QListWidgetItem*> found = form.FTPListBox->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // Scrolling comes first because a row out of view has its rectangle outside the viewport,
        // where the click would miss it.
        form.FTPListBox->scrollToItem(found[0]);
        QTest::mouseClick(form.FTPListBox->viewport(), Qt::LeftButton, {},
                          form.FTPListBox->visualItemRect(found[0]).center());
    }
};

TEST_F(SiteManagerWindow, OpensOnTheCurrentFolderOnlyForALoggedInUser)
{
    QWidget main;
    bool loginShown = false;
    // The hook answers true but leaves serverUserLoggedIn false, and the manager window must still
    // not be created.
    windows.onShowServerLogin = [&](AppContext&, bool) { return loginShown = true; };
    app.publish.serverUserLoggedIn = false;
    ShowFTPManagerForm(app, &main);
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(main.findChild<TFTPManagerForm*>(), nullptr);

    app.publish.serverUserLoggedIn = true;
    app.publish.currentServerFolder.clear();  // no page built yet: the default folder
    // The modal call is answered without blocking, and the window stays a child of main, so it can
    // be found and inspected afterwards.
    prompter.expectModal("TFTPManagerForm", 0);
    ShowFTPManagerForm(app, &main);
    EXPECT_TRUE(prompter.allShown());
    auto* form = main.findChild<TFTPManagerForm*>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "FTP Manager");
    // These are the pages of mypages; root would have given garden and trip.
    EXPECT_EQ(listed(*form), QStringList({"trip", "zoo"}));
    EXPECT_EQ(form->lblFTPID->text(), "Active Pages in mypages");
    EXPECT_EQ(form->CurrentDefaultFolderEF->text(), "mypages");
    EXPECT_EQ(form->FTPConnectionLabel->text(), "Connected");

    // Every control the window is known by is there.
    for (const char* name :
         {"FTPConnectionRect", "FTPConnectionLabel", "btnLogIn", "UserNameEF", "lblFTPID", "FTPListBox",
          "btnDeleteInternetPage", "btnGetSubFolders", "btnShowInternetPages", "btnEmptyFolder",
          "btnDeleteFolder", "NewFolderNameEF", "btnAddNewServerFolder", "btnSaveAsDefault",
          "CurrentDefaultFolderEF", "btnRefreshPages", "URLEF", "btnCopyPageURL", "btnCopyPageName",
          "PageNameOnlyEF", "btnViewThisPage", "PHPPasswordEF", "PHPFileNameEF", "btnCreatePHPFile",
          "PHPFileSpecEF", "btnCopyPHPLink", "btnDisplayCurrentPHPFiles", "WorkingPanel",
          "btnUploadPageToServer", "btnMakeQRCode", "FTPCloseBtn", "Memo1", "Memo2", "FTPMemo"})
        EXPECT_TRUE(form->findChild<QWidget*>(name)) << name;
}

TEST_F(SiteManagerWindow, ShowsAPagesAddressDeletesItAndMovesBetweenFolders)
{
    // The current folder differs from the default one, mypages, so the listing below shows that
    // the current folder wins when it is set.
    app.publish.currentServerFolder = "root";
    TFTPManagerForm form(app);
    form.show();
    form.btnLogInClick();
    EXPECT_EQ(listed(form), QStringList({"garden", "trip"}));
    // Deleting stays disabled until a page is selected, although the list is already filled.
    EXPECT_FALSE(form.btnDeleteInternetPage->isEnabled());
    // The seconds of the log-in and the listing show the busy panel, gone once listed.
    EXPECT_TRUE(prompter.log.contains("busy: Loading"));
    EXPECT_FALSE(prompter.busyShown);

    clickEntry(form, "trip");
    EXPECT_EQ(form.URLEF->text(), "www.example.org/kvf/anna/root/trip.html");
    EXPECT_EQ(form.PageNameOnlyEF->text(), "trip");
    ASSERT_TRUE(form.btnDeleteInternetPage->isEnabled());
    // Expected prompts are set up before the click, because click() runs the handler at once and
    // the question is asked inside it. The final true is the answer Yes.
    prompter.expectWarningYesNo("This deletes the page trip.html and its files from root.  This operation is not reversible.  Proceed?", true);
    prompter.expectMessage("trip was successfully deleted.");
    form.btnDeleteInternetPage->click();
    EXPECT_TRUE(prompter.allShown());
    EXPECT_EQ(listed(form), QStringList({"garden"}));
    EXPECT_TRUE(form.URLEF->text().isEmpty());
    // The page's folder of files goes with it, while the page of the same name in mypages stays.
    EXPECT_FALSE(server()->exists(site("root/tripFiles")));
    EXPECT_TRUE(server()->exists(site("mypages/trip.html")));

    // The list changes from pages to folders here; what a selected row means for the buttons
    // changes with it.
    form.btnGetSubFolders->click();
    EXPECT_EQ(listed(form), QStringList({"mypages", "root"}));  // never "secure"
    EXPECT_EQ(form.lblFTPID->text(), "Your Folders");
    // Nothing selected: the default folder stays, and is saved again.
    form.btnSaveAsDefault->click();
    EXPECT_EQ(form.CurrentDefaultFolderEF->text(), "mypages");
    clickEntry(form, "root");
    form.btnSaveAsDefault->click();
    EXPECT_EQ(form.CurrentDefaultFolderEF->text(), "root");
    // The line breaks on both sides make this match a whole line of the file, not part of another
    // entry.
    EXPECT_TRUE(get("ftpinfo.txt").contains("\nDEFAULTFOLDER=root\n"));

    clickEntry(form, "mypages");
    // Showing a folder's pages also makes it the current folder. The rows are then pages, so
    // "delete folder" is disabled.
    form.btnShowInternetPages->click();
    EXPECT_EQ(app.publish.currentServerFolder, "mypages");
    EXPECT_EQ(form.lblFTPID->text(), "Action Pages in mypages");
    EXPECT_EQ(listed(form), QStringList({"trip", "zoo"}));
    EXPECT_FALSE(form.btnDeleteFolder->isEnabled());

    // The folder list has to be shown again before the folder steps that follow. The new folder is
    // sorted in ahead of mypages rather than appended.
    form.btnGetSubFolders->click();
    form.NewFolderNameEF->setText("holidays");
    form.btnAddNewServerFolder->click();
    EXPECT_EQ(listed(form), QStringList({"holidays", "mypages", "root"}));
    clickEntry(form, "root");
    // Deleting root is turned down with a message and no question. The row stays selected, so the
    // next click empties root without choosing it again.
    prompter.expectMessage("You cannot delete the root folder.  But you can empty it.");
    form.btnDeleteFolder->click();
    prompter.expectYesNo("This will remove all the files in this folder.  It is non-reversible. Proceed?", true);
    form.btnEmptyFolder->click();
    EXPECT_TRUE(prompter.allShown());
    // Emptying removes the remaining page but keeps the folder itself.
    EXPECT_FALSE(server()->exists(site("root/garden.html")));
    EXPECT_TRUE(server()->exists(site("root")));
    // Unlike root, mypages may be removed, and it still holds trip and zoo at this point, so its
    // contents have to go with it.
    clickEntry(form, "mypages");
    prompter.expectYesNo("This will remove this folder and all the files in it.  It is non-reversible. Proceed?", true);
    form.btnDeleteFolder->click();
    EXPECT_EQ(listed(form), QStringList({"holidays", "root"}));
    EXPECT_FALSE(server()->exists(site("mypages")));
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(SiteManagerWindow, MakesAPasswordPageForTheSelectedPageAndReadsItBack)
{
    app.publish.currentServerFolder = "mypages";
    TFTPManagerForm form(app);
    form.show();
    form.btnLogInClick();
    clickEntry(form, "zoo");
    // Double quotes and a dollar sign are special inside a PHP double-quoted string, so this
    // password shows whether it is written and read back unchanged.
    form.PHPPasswordEF->setText("say \"$hi\"");
    form.PHPFileNameEF->setText("zoo-family");
    prompter.expectMessage("Success");
    form.btnCreatePHPFile->click();
    const QString link = "www.example.org/kvf/anna/secure/zoo-family.php";
    EXPECT_EQ(form.PHPFileSpecEF->text(), link);
    EXPECT_TRUE(server()->exists(site("secure/zoo-family.php")));

    // Both fields are cleared so that the values checked after the click come from selecting the
    // entry, not from creating it.
    form.PHPPasswordEF->clear();
    form.PHPFileSpecEF->clear();
    form.btnDisplayCurrentPHPFiles->click();
    EXPECT_EQ(form.lblFTPID->text(), "Secure password PHP Files");
    // Access files are listed without their .php ending, and the list now holds neither pages nor
    // folders.
    EXPECT_EQ(listed(form), QStringList({"zoo-family"}));
    clickEntry(form, "zoo-family");
    EXPECT_EQ(form.PHPFileSpecEF->text(), link);  // the link on select is the link on create
    EXPECT_EQ(form.PHPPasswordEF->text(), "say \"$hi\"");
    // An access file is never taken for the default folder.
    form.btnSaveAsDefault->click();
    EXPECT_EQ(app.publish.defaultFolder, "mypages");
    // The save button wrote no settings file at all, so the default folder is unchanged on disk as
    // well as in memory.
    EXPECT_FALSE(exists("ftpinfo.txt"));
    form.btnDeleteFolder->click();  // not a folder: nothing happens
    EXPECT_TRUE(server()->exists(site("secure/zoo-family.php")));
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(SiteManagerWindow, TheFullPageUploadStaysHiddenAndUploadsToTheAccountRoot)
{
    // The first sharing setting supplies the address that replaces the page's relative scripts
    // path during the upload.
    put(kSharingSettingsFile, QByteArray(kSharingSettingKeys[0]) + "=https://s.example.org\n");
    const QString local = dir.path() + "/built/";
    // The page is built as an .html file and a nested folder, so the upload has to create folders
    // on the server as well as store files.
    QDir().mkpath(local + "TripFiles/Tripmainimage");
    for (const QString& file : {QString("Trip.html"), QString("TripFiles/Tripmainimage/Trip.jpg")}) {
        QFile f(local + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<script src=\"scripts/jspngfix.js\"></script>\n");
    }
    app.publish.currentServerFolder = "mypages";
    TFTPManagerForm form(app);
    form.show();
    form.btnLogInClick();
    clickEntry(form, "zoo");
    EXPECT_TRUE(form.btnUploadPageToServer->isEnabled());
    // The button is enabled yet hidden. click() works on a hidden button as long as it is enabled,
    // so the upload can still be started below.
    EXPECT_FALSE(form.btnUploadPageToServer->isVisible());

    prompter.expectOpenFile(local + "Trip.html");
    // The missing pictures bring up the alert and then the general error message, but the page and
    // its files have already reached the server by then.
    prompter.expectAlert("", "Error Alert");  // the support pictures are not there
    prompter.expectMessage("An error occurred while attempting this action.  Please try again.");
    form.btnUploadPageToServer->click();
    EXPECT_TRUE(prompter.allShown());
    // The page lands in the account's root, not in the current folder mypages. Its scripts/ path
    // has become the sharing address followed by kvpscripts/.
    EXPECT_EQ(server()->readFile("/Trip.html"),
              "<script src=\"https://s.example.org/kvpscripts/jspngfix.js\"></script>\n");
    EXPECT_TRUE(server()->exists("/TripFiles/Tripmainimage/Trip.jpg"));
    // Splitting into lines means "Starting" has to be a line of its own in the log.
    EXPECT_TRUE(form.Memo1->toPlainText().split(QLatin1Char('\n')).contains("Starting"));
    EXPECT_EQ(listed(form), QStringList({"trip", "zoo"}));  // listed again
    EXPECT_FALSE(form.btnUploadPageToServer->isVisible());
}

}  // namespace
