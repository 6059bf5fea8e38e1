// The sharing service's client over the network: its requests against a loopback HTTPS
// server with a certificate made for the test (the log shows what reached the server, in
// order and encoded), the refusals (plain http, a certificate that does not verify), the
// shared account file kept in memory, and the sign-up and password windows' work with the
// shared account on the loopback FTP server.
#include "publish/SharingService.h"
#include "publish/HttpsStub.h"
#include "publish/PublishFixture.h"

#include "platform/HttpClient.h"

#include <QDirIterator>
#include <QTcpServer>
#include <QUrl>

using namespace kv::publish;

namespace {

// Adds the service's settings and the shared account file to the publishing fixture, whose app,
// prompter and FTP server the tests use. Expected alerts are queued on the prompter before the
// call that shows them.
class SharingServiceTest : public PublishTest
{
protected:
    // All three hosts lead to the one stub, so its log holds each request in order. Only the
    // registration host ends in a slash, which checks that both forms give the same paths. The
    // account code and owner's address come back as code and useremail in the sign-up request, and
    // the public base address becomes the root directory of parsed records.
    SharingServiceSettings settingsFor(const HttpsStub& stub) const
    {
        SharingServiceSettings s;
        s.scriptHost = stub.base();
        s.registrationHost = stub.base() + "/";
        s.accountFileHost = stub.base();
        s.publicBaseAddress = "https://pages.example.test/";
        s.accountCode = "inst-1";
        s.ownerEmail = "owner@example.test";
        return s;
    }
    // The shared account file pointing at the loopback FTP server.
    QString sharedFile() const
    {
        // The doubled backslashes put a backslash and the letter n into the answer text, not a
        // line break. The user name and password are the FTP server's own, so a sign-up that reads
        // this file can really log in.
        return "FreeHost=" + server()->host() + "\\nFreeUsername=" + server()->options().user +
               "\\nFreePassword=" + server()->options().password +
               "\\nFreeRootDir=https://maker.example.test/share\\nTWWebSite=https://maker.example.test\\n";
    }
    // Every file under the product folder, to show that nothing was written.
    QStringList productFiles() const
    {
        // Collects paths, not contents, so comparing two lists shows files that appeared or went
        // away.
        QStringList files;
        QDirIterator it(app.paths.libraryDir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }
};

// GTEST_SKIP returns from the function it stands in, so use this directly in a test body, before
// the stub's address or authority is needed. A machine where the stub can't run then skips the
// test instead of failing it.
#define REQUIRE_STUB(stub)                                                                     \
    if (!(stub).running())                                                                     \
    GTEST_SKIP() << (stub).problem().toStdString()

TEST_F(SharingServiceTest, RequestsReachTheServerInOrderEncodedAndAreParsed)
{
    // Answers are keyed by path alone; the log compared further down holds the path with its
    // query.
    HttpsStub stub(HttpsStub::Answers{{"/getftpuserdatabyname.php", "ID=7|USERNAME=anna b|PASSWORD=x"},
                    {"/kvpsharingreg/getftpuserdatabyusernameandpw.php", "USERNAME=anna|PASSWORD=p=1"},
                    {"/kvpsharingreg/updateftpuserdatapw.php", "||||"},
                    {"/kvpsharingreg/updateftpuserdatarec.php", "CODE=c|USERNAME=u|PASSWORD=p"}});
    REQUIRE_STUB(stub);
    // The stub's own authority is passed in because its certificate is made for the test; with the
    // system's authorities alone the connection is refused, as RefusedRequestsGiveTheFailedAnswer
    // shows.
    SharingService service(app.prompter, app.paths, settingsFor(stub), stub.authority());

    const SharingAccountRecord& byName = service.GetSharingAccountByName("anna b&c");
    EXPECT_TRUE(byName.valid);
    EXPECT_EQ(byName[SharingUserName], "anna b");
    EXPECT_EQ(byName[SharingFreeHostRootDir], "https://pages.example.test/");

    EXPECT_TRUE(service.GetSharingAccountByNameAndPassword("anna", "p=1|#").valid);
    // "||||" is the failed request's answer even when a server sends it.
    EXPECT_FALSE(service.UpdateSharingAccountPassword("anna", QString::fromUtf8("pé ?")).valid);
    EXPECT_EQ(service.lastAnswer(), "||||");
    const SharingAccountUpdate u{"c", "u", "p", "e@x", "h", "hu", "hp", "https://r/", "10", "2026-1-2"};
    EXPECT_EQ(service.UpdateSharingAccountRecord(u)[SharingCode], "c");

    // Comparing the whole list checks order and encoding and also that nothing extra was sent: the
    // "||||" answer, for one, causes no second try.
    EXPECT_EQ(stub.requests(),
              (QStringList{"/getftpuserdatabyname.php?username=anna%20b%26c",
                           "/kvpsharingreg/getftpuserdatabyusernameandpw.php?username=anna&password=p%3D1%7C%23",
                           "/kvpsharingreg/updateftpuserdatapw.php?username=anna&password=p%C3%A9%20%3F",
                           "/kvpsharingreg/updateftpuserdatarec.php?code=c&username=u&password=p"
                           "&useremail=e%40x&freehost=h&freehostusername=hu&freehostpassword=hp"
                           "&freehostrootdir=https%3A%2F%2Fr%2F&numfreepages=10&freeregdate=2026-1-2"}));
    // A "||||" that arrives from the server makes the record invalid but shows no message, unlike
    // the requests that fail in the next test.
    EXPECT_TRUE(prompter.log.isEmpty()) << prompter.log.join("\n").toStdString();
}

// Every way a request can fail ends in the one message, which names no address or
// password, and the invalid record; what reached the server is in the log.
TEST_F(SharingServiceTest, RefusedRequestsGiveTheFailedAnswer)
{
    QTcpServer plain;  // where a redirect to plain http would land
    // Port 0 lets the system pick a free port. The listener has to be up before the stub is made,
    // since the redirect target carries its port number.
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    const QString plainTarget =
        QStringLiteral("http://127.0.0.1:%1/getftpuserdatabyname.php?username=x").arg(plain.serverPort());
    HttpsStub stub(HttpsStub::Answers{{"/getftpuserdatabyname.php", "USERNAME=anna"}},
                   HttpsStub::Answers{{"/moved/getftpuserdatabyname.php", plainTarget}});
    REQUIRE_STUB(stub);
    struct Case {
        const char* name;
        QString host;
        QString caFile;
        int requestsLogged;
    };
    const QString httpBase = QStringLiteral("http://127.0.0.1:%1").arg(stub.port());
    // The last column tells where a request stops. A bad address or a certificate that doesn't
    // verify ends it before anything is sent, so the log stays empty. An unknown script or a
    // redirect is found out only from the server's reply, so one request is logged.
    const Case cases[] = {
        {"plain_http_host", httpBase, stub.authority(), 0},
        {"setting_empty_as_shipped", "", stub.authority(), 0},
        {"system_authorities_only", stub.base(), "", 0},
        {"another_authority", stub.base(), stub.otherAuthority(), 0},
        {"name_not_in_certificate", QStringLiteral("https://localhost:%1").arg(stub.port()),
         stub.authority(), 0},
        {"unknown_script", stub.base() + "/missing", stub.authority(), 1},
        {"redirect_to_plain_http", stub.base() + "/moved", stub.authority(), 1},
    };
    for (const Case& c : cases) {
        // One stub serves all the rows, so its log is emptied to make the count belong to this
        // row.
        stub.clearRequests();
        SharingServiceSettings s = settingsFor(stub);
        // Only this host is replaced because the look-up by name is the request under test and
        // uses no other.
        s.registrationHost = c.host;
        // A new service for each row keeps the last answer of one row from passing for the next
        // row's.
        SharingService service(app.prompter, app.paths, s, c.caFile);
        prompter.expectMessage("Request from internet failed");
        const SharingAccountRecord& r = service.GetSharingAccountByName("anna");
        EXPECT_FALSE(r.valid) << c.name;
        EXPECT_EQ(service.lastAnswer(), "||||") << c.name;
        EXPECT_EQ(stub.requests().size(), c.requestsLogged) << c.name;
        EXPECT_TRUE(prompter.allShown()) << c.name;
    }
    // Waits up to 200 ms; a connection here would mean that the client had followed the redirect
    // down to plain http.
    EXPECT_FALSE(plain.waitForNewConnection(200));

    // The transport's own error text names no host either.
    const kv::platform::HttpResult refused =
        kv::platform::HttpsGet(QStringLiteral("https://localhost:%1/x").arg(stub.port()), "t",
                               stub.authority());
    // This is the same failure as the row name_not_in_certificate, but asked of the transport
    // directly, where its own error text can be read.
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.contains("localhost")) << refused.error.toStdString();
    EXPECT_FALSE(refused.error.contains(QString::number(stub.port())));
}

TEST_F(SharingServiceTest, SharedAccountFileIsReadInMemoryOnly)
{
    HttpsStub stub(HttpsStub::Answers{{"/kvpsharing/FTPLogin.txt", sharedFile()}});
    REQUIRE_STUB(stub);
    // Taken before the service exists, so a file written by its constructor would be noticed too.
    const QStringList before = productFiles();
    SharingService service(app.prompter, app.paths, settingsFor(stub), stub.authority());
    ASSERT_TRUE(service.GetFTPLoginInfo());
    EXPECT_EQ(service.sharedHostingAccount().freeHost, server()->host());
    EXPECT_EQ(service.sharedHostingAccount().freePassword, server()->options().password);
    // The address comes from the FreeRootDir line, not from TWWebSite, which has no /share at its
    // end.
    EXPECT_EQ(service.makerSiteURL(), "https://maker.example.test/share");
    EXPECT_EQ(productFiles(), before);
    // A single request after all these reads shows that the account and the address come from the
    // copy in memory, not from a new download.
    EXPECT_EQ(stub.requests(), QStringList{"/kvpsharing/FTPLogin.txt"});

    SharingService untrusted(app.prompter, app.paths, settingsFor(stub), stub.otherAuthority());
    // A failed download is reported as the text "ERROR", which GetFTPLoginInfo turns into false,
    // leaving the account unfilled.
    EXPECT_EQ(untrusted.DownloadFTPLoginFile(), "ERROR");
    EXPECT_FALSE(untrusted.GetFTPLoginInfo());
    EXPECT_TRUE(untrusted.makerSiteURL().isEmpty());
}

TEST_F(SharingServiceTest, SignUpChecksComeFirstAndInOrder)
{
    HttpsStub stub(HttpsStub::Answers{});
    REQUIRE_STUB(stub);
    SharingService service(app.prompter, app.paths, settingsFor(stub), stub.authority());
    struct Case {
        SharingSignUpFields fields;
        const char* message;
    };
    // Each row gets past the checks before its own. The third has a one-letter password, yet the
    // missing confirmation is reported first. "anna5" has 5 characters of the 6 needed and
    // "pass7ch" 7 of 8. In the last row the name is long enough and the passwords agree once in
    // lower case, so only the folder check can stop it.
    const Case cases[] = {
        {{"", "", ""}, "You must enter a user name to register for the Sharing Site."},
        {{"annabel", "", "x"}, "You must enter a password to register for the Sharing Site."},
        {{"annabel", "x", ""}, "You must enter a confirmation password to register for the Sharing Site."},
        {{"anna5", "password1", "password1"}, "Your user name must be at least 6 characters long."},
        {{"annabel", "pass7ch", "pass7ch"}, "Your password must be at least 8 characters long."},
        {{"annabel", "password1", "password2"}, "The passwords you have entered do not match."},
        // A name that could not be a folder of its own on the shared account.
        {{"anna/../x", "password1", "PASSWORD1"},
         "An error has occurred in registering for the Kolvane Pro Sharing Site.  Please try again."},
    };
    for (const Case& c : cases) {
        prompter.expectAlert(c.message, "Error Alert");
        EXPECT_FALSE(SignUpForSharing(app.prompter, service, c.fields, QDate(2026, 12, 18))) << c.message;
    }
    // Looked at after all the rows: none of these refusals may cost a request, not even the
    // look-up of the name.
    EXPECT_TRUE(stub.requests().isEmpty());
}

TEST_F(SharingServiceTest, SignUpStoresTheRecordAndMakesTheUsersFolder)
{
    const QString taken = "ID=3|USERNAME=takenname|PASSWORD=x";
    // A free name is answered with a well-formed record whose values are empty, so an empty user
    // name, not an invalid record, is what lets the sign-up go on.
    const QString free = "ID=|USERNAME=|PASSWORD=";
    HttpsStub stub(HttpsStub::Answers{{"/getftpuserdatabyname.php", free},
                    {"/kvpsharing/FTPLogin.txt", sharedFile()},
                    {"/kvpsharingreg/updateftpuserdatarec.php",
                     "CODE=inst-1|USERNAME=annabel|PASSWORD=secret word"}});
    REQUIRE_STUB(stub);
    SharingService service(app.prompter, app.paths, settingsFor(stub), stub.authority());

    prompter.expectAlert("You have successful registered on the Kolvane Pro Sharing Site.  Please "
                         "make a note of your user name and password.  You will need both of "
                         "these to upload your pages.",
                         "Information");
    // Names and passwords are taken in lower case.
    EXPECT_TRUE(SignUpForSharing(app.prompter, service, {"AnnaBel", "Secret Word", "secret WORD"},
                                 QDate(2026, 2, 3)));
    EXPECT_TRUE(QFileInfo(server()->rootDir() + "/annabel").isDir());
    const QStringList requests = stub.requests();
    // The checks below index the list, so a wrong count has to end the test here.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0], "/getftpuserdatabyname.php?username=annabel");
    EXPECT_EQ(requests[1], "/kvpsharing/FTPLogin.txt");
    // Code and address come from the settings, the four host values from the shared file, and the
    // date from the argument, without leading zeros. The host is encoded for the comparison, but
    // the FTP user name and password are joined as they stand, so the fixture must use ones that
    // need no encoding.
    EXPECT_EQ(requests[2],
              "/kvpsharingreg/updateftpuserdatarec.php?code=inst-1&username=annabel"
              "&password=secret%20word&useremail=owner%40example.test&freehost=" +
                  QString::fromLatin1(QUrl::toPercentEncoding(server()->host())) + "&freehostusername=" +
                  server()->options().user + "&freehostpassword=" + server()->options().password +
                  "&freehostrootdir=https%3A%2F%2Fmaker.example.test%2Fshare&numfreepages=10"
                  "&freeregdate=2026-2-3");

    // A taken name stops before anything is stored; a record that comes back different
    // is not a registration.
    HttpsStub takenStub(HttpsStub::Answers{{"/getftpuserdatabyname.php", taken}});
    REQUIRE_STUB(takenStub);
    SharingService takenService(app.prompter, app.paths, settingsFor(takenStub), takenStub.authority());
    prompter.expectAlert("This username is already taken.  Please try another.", "Error Alert");
    EXPECT_FALSE(SignUpForSharing(app.prompter, takenService, {"takenname", "password1", "password1"},
                                  QDate(2026, 2, 3)));
    EXPECT_EQ(takenStub.requests().size(), 1);

    // The code and password returned are the ones sent and only the user name differs, so this
    // shows that the name is compared.
    HttpsStub otherStub(HttpsStub::Answers{{"/getftpuserdatabyname.php", free},
                         {"/kvpsharing/FTPLogin.txt", sharedFile()},
                         {"/kvpsharingreg/updateftpuserdatarec.php", "CODE=inst-1|USERNAME=someone|PASSWORD=password1"}});
    REQUIRE_STUB(otherStub);
    SharingService otherService(app.prompter, app.paths, settingsFor(otherStub), otherStub.authority());
    prompter.expectAlert("An error has occurred in registering for the Kolvane Pro Sharing Site.  "
                         "Please try again.",
                         "Error Alert");
    EXPECT_FALSE(SignUpForSharing(app.prompter, otherService, {"carolyn", "password1", "password1"},
                                  QDate(2026, 2, 3)));
    // The folder is made only after the service has confirmed the record, so a failed registration
    // leaves nothing on the shared account.
    EXPECT_FALSE(QFileInfo::exists(server()->rootDir() + "/carolyn"));
}

TEST_F(SharingServiceTest, PasswordChangeNeedsTheAccountAndTheCurrentPassword)
{
    // The record carries the loopback server's login because the password change first connects
    // with the account held in it.
    const QString record = "USERNAME=annabel|PASSWORD=oldpassword|FREEHOST=" + server()->host() +
                           "|FREEHOSTUSERNAME=" + server()->options().user +
                           "|FREEHOSTPASSWORD=" + server()->options().password;
    struct Case {
        const char* name;
        QString checkAnswer, changeAnswer;
        SharingPasswordChange fields;
        // This is the value returned, and it means that the window closes, not that the change
        // worked: a wrong current password and a refused change give true as well. Mistakes in the
        // new password give false, so the user can correct them.
        bool closes;
        const char* message;
        int requests;  // after the record's look-up
    };
    // The request counts show how far each change gets: none when the new password is at fault,
    // one when the check of the current password fails, two when the change itself is sent.
    // "short" and "SHORT" agree in lower case, so that row reaches the length check instead of the
    // mismatch.
    const Case cases[] = {
        {"new_passwords_differ", record, "", {"annabel", "oldpassword", "newpassword", "newpassworx"},
         false, "The new passwords you have entered do not match.", 0},
        {"new_password_short", record, "", {"annabel", "oldpassword", "short", "SHORT"}, false,
         "Your password must be at least 8 characters long.", 0},
        {"current_password_wrong", "USERNAME=annabel|PASSWORD=other", "",
         {"annabel", "oldpassword", "newpassword", "newpassword"}, true,
         "The current username or password does not match that in our database.  Correct and retry.", 1},
        {"change_refused", record, "||||", {"annabel", "oldpassword", "newpassword", "newpassword"},
         true, "Password change unsuccessful.  Please retry.", 2},
        {"changed", record, "USERNAME=annabel|PASSWORD=newpassword",
         {"Annabel", "OldPassword", "NewPassword", "newpassword"}, true,
         "The your password has been successfully changed.", 2},
    };
    for (const Case& c : cases) {
        HttpsStub stub(HttpsStub::Answers{{"/getftpuserdatabyname.php", record},
                        {"/kvpsharingreg/getftpuserdatabyusernameandpw.php", c.checkAnswer},
                        {"/kvpsharingreg/updateftpuserdatapw.php", c.changeAnswer}});
        REQUIRE_STUB(stub);
        SharingService service(app.prompter, app.paths, settingsFor(stub), stub.authority());
        ASSERT_TRUE(service.GetSharingAccountByName("annabel").valid);  // the record's account
        // Drops the look-up that loaded the record, so the count covers just what
        // ChangeSharingPassword sends.
        stub.clearRequests();
        prompter.expectAlert(c.message, "Error Alert");
        EXPECT_EQ(ChangeSharingPassword(app.prompter, service, c.fields), c.closes) << c.name;
        EXPECT_EQ(stub.requests().size(), c.requests) << c.name;
        EXPECT_TRUE(prompter.allShown()) << c.name;
    }

    // Without an account record to connect with, nothing is asked of the service.
    HttpsStub stub(HttpsStub::Answers{});
    REQUIRE_STUB(stub);
    // This service has made no look-up, so it holds no record. The fields are good ones, which
    // leaves the missing account as the reason for the alert, and the window closes.
    SharingService fresh(app.prompter, app.paths, settingsFor(stub), stub.authority());
    prompter.expectAlert("Unable to connect to the sharing site server.  Try again later.", "Error Alert");
    EXPECT_TRUE(ChangeSharingPassword(app.prompter, fresh, {"annabel", "oldpassword", "newpassword", "newpassword"}));
    EXPECT_TRUE(stub.requests().isEmpty());
}

// SignUpForSharingSite has rules of its own: the name needs 8 characters, not 6, so "annabel" with
// 7 is refused and "annabel1" passes, while the one-letter password "p" is let through. It ends
// with the look-up; no shared file is fetched and no record is stored.
TEST_F(SharingServiceTest, SecondSignUpChecksThenLooksTheNameUp)
{
    HttpsStub stub(HttpsStub::Answers{{"/getftpuserdatabyname.php", "USERNAME="}});
    REQUIRE_STUB(stub);
    SharingService service(app.prompter, app.paths, settingsFor(stub), stub.authority());
    prompter.expectAlert("Your user name must be at least 8 characters in length", "Error Alert");
    SignUpForSharingSite(app.prompter, service, {"annabel", "p", "p"});
    prompter.expectAlert("The two passwords you have entered do no match", "Error Alert");
    SignUpForSharingSite(app.prompter, service, {"annabel1", "p", "q"});
    // Both refusals come before this point, so the one request found at the end belongs to the
    // third call.
    EXPECT_TRUE(stub.requests().isEmpty());
    SignUpForSharingSite(app.prompter, service, {"annabel1", "p", "p"});
    EXPECT_EQ(stub.requests(), QStringList{"/getftpuserdatabyname.php?username=annabel1"});
}

TEST_F(SharingServiceTest, SettingsComeFromTheProgramDataFileOrAreEmpty)
{
    // Read before the file is written: a missing file gives empty settings, from which no request
    // can be built.
    EXPECT_TRUE(LoadSharingServiceSettings(app.paths.programDataDir).scriptHost.isEmpty());
    // The two lines end differently and the second value has spaces around it, which must be gone
    // when it is read. The keys are again taken from the table, since the scan of the tree covers
    // this file too.
    put(kSharingSettingsFile, QByteArray(kSharingSettingKeys[0]) + "=https://s.test\r\n" +
                                  kSharingSettingKeys[4] + "= code \n");
    const SharingServiceSettings s = LoadSharingServiceSettings(app.paths.programDataDir);
    EXPECT_EQ(s.scriptHost, "https://s.test");
    EXPECT_EQ(s.accountCode, "code");
}

}  // namespace
