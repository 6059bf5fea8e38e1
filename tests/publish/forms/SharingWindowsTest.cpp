// The sharing service's windows and the album upload window: every control by its name and
// caption, and the windows driven through their controls against loopback servers.
#include "publish/HttpsStub.h"
#include "publish/PublishFixture.h"
#include "publish/SharingService.h"
#include "publish/forms/SharingWindows.h"
#include "publish/forms/TFTPUploadForm.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kv::publish;

namespace {

class SharingWindows : public PublishTest
{
protected:
    // Each named control exists; buttons carry their captions.
    static void expectControls(QWidget& form, const std::vector<std::pair<const char*, const char*>>& controls)
    {
        // The caption is compared for buttons only. For edits, lists and labels the second value
        // is ignored, so "" there says nothing about their text, whereas "" beside a button would
        // demand an empty caption.
        for (const auto& [name, caption] : controls) {
            QWidget* w = form.findChild<QWidget*>(QLatin1String(name));
            // ASSERT_NE returns from this helper alone: the remaining names of the list go
            // unchecked, but the calling test carries on.
            ASSERT_NE(w, nullptr) << name;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_EQ(b->text(), caption) << name;
            }
        }
    }
};

TEST_F(SharingWindows, SignUpAndPasswordWindowsHoldTheirControls)
{
    // The empty settings matter at the end of this test, where submitting a password change must
    // report that the server cannot be reached.
    SharingService service(app.prompter, app.paths, {});
    TSharingRegForm reg(app, service);
    EXPECT_EQ(reg.windowTitle(), "Sharing Site Regtistration");
    expectControls(reg, {{"SharingRegUserNameEF", ""}, {"SharingRegPW1EF", ""}, {"SharingRegPW2EF", ""},
                         {"btnSharingRegOK", "OK"}, {"btnSharingRegCancel", "Cancel"},
                         {"btnChangePassword", "Change Your Password"}});
    // The window is held by the sign-up window and is the same object that "Change Your Password"
    // shows, so its fields can be read through this reference throughout.
    TChangePasswordForm& change = *reg.changePasswordForm;
    EXPECT_EQ(change.windowTitle(), "Change Password");
    expectControls(change, {{"UserNameEF", ""}, {"CurrentPWEF", ""}, {"NewPW1EF", ""}, {"NewPW2EF", ""},
                            {"AnswerEF", ""}, {"btnSubmit", "Submit"}, {"btnCancel", "Cancel"}});
    TSharingSiteRegForm site(app, service);
    EXPECT_EQ(site.windowTitle(), "Register for the Kolvane Pro Free Sharing Site");
    expectControls(site, {{"UserNameEF", ""}, {"Password1EF", ""}, {"Password2EF", ""},
                          {"btnSharingSiteRegOK", "Register for Sharing"},
                          {"btnSharingSiteRegCancel", "Cancel"}, {"MakerWebSiteLabel", ""}});

    // The sign-up's checks speak through the window; "Change Your Password" empties the
    // password window's fields and shows it modally.
    reg.show();
    // The name is filled in and the two passwords differ only in their last character, so the
    // mismatch is the one complaint expected.
    QTest::keyClicks(reg.SharingRegUserNameEF, "annabel");
    QTest::keyClicks(reg.SharingRegPW1EF, "password1");
    QTest::keyClicks(reg.SharingRegPW2EF, "password2");
    prompter.expectAlert("The passwords you have entered do not match.", "Error Alert");
    reg.btnSharingRegOK->click();
    EXPECT_TRUE(reg.isVisible());
    // Text put in beforehand makes the emptying visible; an untouched field would be empty anyway.
    change.UserNameEF->setText("left over");
    // The modal showing is answered with 0, the value of QDialog::Rejected, so click() returns and
    // the test can go on.
    prompter.expectModal("TChangePasswordForm", 0);
    reg.btnChangePassword->click();
    EXPECT_TRUE(change.UserNameEF->text().isEmpty());

    // With the settings empty, as shipped, the password change reaches no server.
    QTest::keyClicks(change.NewPW1EF, "newpassword");
    // The name, current password and answer are left empty after the clearing, and the connection
    // alert is still the one expected.
    QTest::keyClicks(change.NewPW2EF, "newpassword");
    prompter.expectAlert("Unable to connect to the sharing site server.  Try again later.", "Error Alert");
    change.btnSubmit->click();
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(SharingWindows, AlbumWindowLogsInListsAndCopiesTheAddress)
{
    // The stub answers the account lookup with fields parted by "|"; the second and third are the
    // name and password typed into the window below.
    HttpsStub stub(HttpsStub::Answers{{"/KolvanePro/getuserdatabyname.php", "7|anna|secret"}});
    if (!stub.running())
        GTEST_SKIP() << stub.problem().toStdString();
    // The FTP password goes through the credential store, since the settings filled in below carry
    // only the host and the user. It must be there before the log-in click.
    creds.write(kAlbumPasswordCredential, server()->options().password);
    // One album folder, summer, under the user's own folder gives exactly one row when the albums
    // are listed.
    QDir(server()->rootDir()).mkpath("anna/summer/summerPages");
    AlbumUploadSettings s;
    s.ftpHost = server()->host();
    s.ftpUser = server()->options().user;
    // This address only has to appear in the album's URL; the connections go to the loopback FTP
    // server and to the stub.
    s.sharingSiteAddress = "https://share.example.test";
    s.accountServiceHost = stub.base();
    TFTPUploadForm form(app, s, nullptr, stub.authority());
    EXPECT_EQ(form.windowTitle(), "Form1");
    expectControls(form, {{"LogInBtn", "Log In"}, {"UploadPageBtn", "Select Page and Upload"},
                          {"UploadAlbumBtn", "Select Album and Upload"},
                          {"ShowAllMyAlbumsBtn", "Show All My Albums"},
                          {"ShowAlbumPagesBtn", "Show Album Pages"}, {"AlbumListBox", ""},
                          {"AddAlbumPageBtn", "Add Page to Album"},
                          {"ReplaceAlbumPageBtn", "Update Album Page"},
                          {"ReplaceAlbumCoverPageBtn", "Update Album Cover Page"},
                          {"DeleteAlbumPageBtn", "Delete Page from Album"},
                          {"DeleteAlbumBtn", "Delete This Album"}, {"Button2", "Create a New User"},
                          {"Button3", "Copy URL"}, {"Button5", "Save Password"},
                          {"FTPCloseBtn", "Close"}, {"Edit1", ""}, {"URLEF", ""}});
    form.show();
    EXPECT_TRUE(form.UserNameEF->text().isEmpty());
    EXPECT_TRUE(form.PasswordEF->text().isEmpty());
    EXPECT_EQ(form.ConnectionLabel->text(), "Not Connected - Please Login");
    EXPECT_FALSE(form.ShowAllMyAlbumsBtn->isEnabled());

    QTest::keyClicks(form.UserNameEF, "anna");
    QTest::keyClicks(form.PasswordEF, "secret");
    // Logging in comes first because "Show All My Albums" is disabled until it succeeds.
    form.LogInBtn->click();
    EXPECT_EQ(form.ConnectionLabel->text(), "Connected ! ! !");
    ASSERT_TRUE(form.ShowAllMyAlbumsBtn->isEnabled());
    form.ShowAllMyAlbumsBtn->click();
    ASSERT_EQ(form.AlbumListBox->count(), 1);
    EXPECT_FALSE(form.DeleteAlbumBtn->isEnabled());
    // Setting the row from code is not a click, so the click handler is called directly
    // afterwards; it fills in the URL and enables "Delete This Album".
    form.AlbumListBox->setCurrentRow(0);
    form.AlbumListBoxClick();
    EXPECT_TRUE(form.DeleteAlbumBtn->isEnabled());
    // The address is built from the site address, kvpsharing, the user, the album folder and a
    // page named after the album: anna, summer and summer.html here.
    EXPECT_EQ(form.URLEF->text(), "https://share.example.test/kvpsharing/anna/summer/summer.html");
    form.Button3->click();
    EXPECT_EQ(desktop.clipboardText(), form.URLEF->text());

    // The same list box now holds the pages of the chosen album, with the cover page first. Adding
    // a page is possible at once, but deleting one is not, as no page has been picked.
    form.ShowAlbumPagesBtn->click();
    EXPECT_EQ(form.AlbumListBox->item(0)->text(), "summer - CoverPage");
    EXPECT_TRUE(form.AddAlbumPageBtn->isEnabled());
    EXPECT_FALSE(form.DeleteAlbumPageBtn->isEnabled());

    form.FTPCloseBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.ConnectionLabel->text(), "Not Connected - Please Login");
    EXPECT_TRUE(prompter.allShown());
}

}  // namespace
