// The web-server settings window and the log-in window, driven through their controls
// against a loopback account, and reached from the Internet menu's rows.
#include "base/MenuHost.h"
#include "publish/PublishFixture.h"
#include "publish/forms/PublishWindows.h"
#include "publish/forms/TFTPServerLoginForm.h"
#include "publish/forms/TWebServerInfoForm.h"
#include "commands/CommandTable.h"
#include "support/TestApp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kv::base;
using namespace kv::commands;

namespace {

// Adds a web root to the loopback account and a helper that fills in the settings window for the
// user anna7.
class WebServerWindows : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        if (IsSkipped())
            return;
        // The save puts its kvfu and kvf folders under this web root, so it has to exist
        // beforehand.
        server()->makeFolder("/htdocs");
    }
    void typeAccount(TWebServerInfoForm& form)
    {
        form.FTPHostNameEF->setText(server()->host());
        form.FTPUserNameEF->setText(server()->options().user);
        form.FTPPasswordEF->setText(server()->options().password);
        form.WebDomainNameEF->setText("http://www.example.org");
        // These two fields are typed key by key because they change what is typed; "AnNa 7!" must
        // end up as "anna7" and "Pw42" as "pw42".
        QTest::keyClicks(form.KVUserNameEF, "AnNa 7!");  // lower case, no blank, no "!"
        QTest::keyClicks(form.KVPasswordEF, "Pw42");
    }
};

TEST_F(WebServerWindows, SaveBuildsTheTreeAndClosesTheWindow)
{
    TWebServerInfoForm form(app);
    // Filling from the settings comes before the account is typed, since it would otherwise
    // compete with the typed values. The default folder name is not typed by the helper, yet
    // mypages is expected in it.
    form.fillFromSettings();
    form.show();
    typeAccount(form);
    EXPECT_EQ(form.KVUserNameEF->text(), "anna7");
    EXPECT_EQ(form.KVPasswordEF->text(), "pw42");
    EXPECT_EQ(form.WebDefaultFolderNameEF->text(), "mypages");
    form.btnSetUserAsDefault->click();
    EXPECT_EQ(form.CurrentDefaultFolderEF->text(), "mypages");

    // No user file exists yet, so the save adds the user first and then reports the server as
    // configured.
    prompter.expectMessage("New user added to this account.");
    prompter.expectMessage("Web Server successfully configured.");
    form.btnFTPInfoSave->click();
    EXPECT_FALSE(form.isVisible());
    // A user is one line of name and password parted by a colon, with both in the lowered form
    // shown by the fields.
    EXPECT_EQ(server()->readFile("/htdocs/kvfu/user_data.txt"), "anna7:pw42\n");
    EXPECT_TRUE(server()->exists("/htdocs/kvf/anna7/mypages"));
    EXPECT_TRUE(get("ftpinfo.txt").contains("\nDEFAULTFOLDER=mypages\n"));
    EXPECT_TRUE(app.publish.serverUserLoggedIn);
}

TEST_F(WebServerWindows, StoppedSaveKeepsTheWindowOpen)
{
    // The user is already listed with the password "other", while the helper types what becomes
    // "pw42". The save must stop there and leave no settings file behind.
    server()->writeFile("/htdocs/kvfu/user_data.txt", "anna7:other\n");
    TWebServerInfoForm form(app);
    form.show();
    typeAccount(form);
    prompter.expectMessage("The Password you entered is not valid for this user.");
    form.btnFTPInfoSave->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.btnFTPInfoSave->isEnabled());
    EXPECT_FALSE(exists("ftpinfo.txt"));
}

TEST_F(WebServerWindows, AccessWordFillsTheAccountOnlyWhenComplete)
{
    // One account per line, with tabs between the access word, host, user, password and web
    // address.
    put("ServerAccounts.txt", "freehost\tftp.free.example\tfreeuser\tsecret99\thttp://free.example\n");
    QFile::setPermissions(path("ServerAccounts.txt"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TWebServerInfoForm form(app);
    form.show();
    // One letter short of the word, nothing may be filled in. The next key completes "freehost",
    // and the host field itself is then replaced by the account's host name.
    QTest::keyClicks(form.FTPHostNameEF, "freehos");
    EXPECT_EQ(form.FTPUserNameEF->text(), "");
    QTest::keyClicks(form.FTPHostNameEF, "t");
    EXPECT_EQ(form.FTPHostNameEF->text(), "ftp.free.example");
    EXPECT_EQ(form.FTPUserNameEF->text(), "freeuser");
    EXPECT_EQ(form.FTPPasswordEF->text(), "secret99");
    EXPECT_EQ(form.WebDomainNameEF->text(), "http://free.example");
}

TEST_F(WebServerWindows, LogInWindowAcceptsAListedUser)
{
    configure("anna", "");
    server()->writeFile("/htdocs/kvfu/user_data.txt", "anna:anna42\n");
    TFTPServerLoginForm form(app);
    form.show();
    QTest::keyClicks(form.KVUserNameEF, "anna");
    QTest::keyClicks(form.KVPasswordEF, "wrong");
    prompter.expectMessage("This user name and password combination is not valid.");
    form.btnFTPServerLoginOK->click();
    EXPECT_TRUE(form.isVisible());

    // setText replaces the rejected password still in the field; more key clicks would have been
    // added to "wrong".
    form.KVPasswordEF->setText("anna42");
    prompter.expectMessage("Logged in as: anna");
    form.btnFTPServerLoginOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // A successful log-in points the session at the user's own folder under kvf.
    EXPECT_EQ(app.publish.siteSubdomain, "kvf/anna");
    EXPECT_FALSE(exists("ftpinfo.txt"));  // "Save Login Info" unchecked
}

// Stands in for the main window's menus and counts only the calls that hide the menu panels; the
// other requests do nothing.
class RecordingHost : public MenuHost
{
public:
    void showSecondMenu(const QString&, int) override {}
    void showThirdMenu(const QString&, int) override {}
    void hideMenuPanels() override { ++hidden; }
    void hideAllPanels() override {}
    void closeMainWindow() override {}
    int hidden = 0;
};

TEST_F(WebServerWindows, InternetMenuRowsOpenTheWindows)
{
    QWidget mainWindow;
    // The hooks open the real windows as children of mainWindow, which is what lets findChild
    // reach them later.
    windows.onShowWebServerSettings = [&mainWindow](AppContext& a) {
        ShowWebServerInfoForm(a, &mainWindow);
    };
    windows.onShowServerLogin = [&mainWindow](AppContext& a, bool clearFields) {
        return ShowFTPServerLoginForm(a, &mainWindow, clearFields);
    };
    RecordingHost host;
    configure();
    app.publish.siteDomain = "http://www.example.org";

    RunMenuRow(app, host, "Internet", "Configure Web Server");
    auto* settings = mainWindow.findChild<TWebServerInfoForm*>("WebServerInfoForm");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->FTPHostNameEF->text(), server()->host());
    EXPECT_EQ(settings->WebDomainNameEF->text(), "http://www.example.org");
    EXPECT_EQ(settings->KVUserNameEF->text(), "anna");
    // The typed text serves as a mark: Cancel only hides the window, and opening it again neither
    // creates a second one nor refills this field.
    settings->KVPasswordEF->setText("typed");
    settings->btnFTPInfoCancel->click();
    RunMenuRow(app, host, "Internet", "Configure Web Server");  // the same window again
    EXPECT_EQ(mainWindow.findChildren<TWebServerInfoForm*>().size(), 1);
    EXPECT_EQ(settings->KVPasswordEF->text(), "typed");

    // The log-in is answered as cancelled. Its name field must be empty even though the settings
    // window showed anna.
    prompter.expectModal("TFTPServerLoginForm", QDialog::Rejected);
    RunMenuRow(app, host, "Internet", "Switch User");
    auto* login = mainWindow.findChild<TFTPServerLoginForm*>("FTPServerLoginForm");
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->KVUserNameEF->text().isEmpty());
    // Three menu rows were run, and each hid the menu panels once.
    EXPECT_EQ(host.hidden, 3);
}

// The window's help label has a handler that no control is bound to: it shows the help
// window modal as it stands.
TEST(WebServerSettingsWindow, TheUnboundHelpLabelHandlerShowsTheHelpWindowModal)
{
    // No server is involved, so a plain TestApp is enough in place of the publishing fixture.
    TestApp t;
    TWebServerInfoForm form(t.app());
    int shown = 0;
    t.windows.onShowPopupHelpModal = [&](AppContext&) { ++shown; };
    form.Label12Click();
    EXPECT_EQ(shown, 1);
}

}  // namespace
