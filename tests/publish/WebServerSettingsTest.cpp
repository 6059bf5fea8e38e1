// "Save" of the web-server settings window against a loopback account: the user list,
// the folder tree, and when the settings are taken over and written.
#include "publish/FtpInfoFile.h"
#include "publish/PublishFixture.h"
#include "publish/WebServerSettings.h"

using namespace kv::publish;

namespace {

// Unlike the other fixtures, this one does not call configure(), because filling app.publish is
// the work of the save under test. The account starts with just the web root. A test takes the
// fields from typed(), changes what it is about, places a user list on the server if it needs one,
// and calls SaveWebServerSettings(). It then checks whether the window may close, what lies on the
// server, and whether app.publish and ftpinfo.txt were changed or left alone.
class WebServerSaveTest : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        if (IsSkipped())
            return;
        server()->makeFolder("/public_html");
    }
    // Host, user and password are the test server's own, so these fields log in as they stand. A
    // test that wants a failure spoils a single field and knows what caused it.
    WebServerFields typed() const
    {
        WebServerFields f;
        f.ftpHost = server()->host();
        f.ftpUser = server()->options().user;
        f.ftpPassword = server()->options().password;
        f.domain = "http://www.example.org";
        f.userFolder = "pages";
        f.programUserName = "anna";
        f.programUserPassword = "anna42";
        f.savePassword = true;
        return f;
    }
    // Settings of an earlier configuration, to see that a stopped save keeps them.
    void oldSettings()
    {
        // A save that goes through would replace all three: the host by the test server's, the
        // user by the typed one and the subdomain by "kvf/anna". A value taken over too early
        // therefore shows.
        app.publish.ftpHost = "old.example.org";
        app.publish.ftpUser = "olduser";
        app.publish.siteSubdomain = "kvf/old";
    }
    // A stopped save must leave memory and disk alike: the three old values in place, no
    // ftpinfo.txt written, and neither user flag set.
    void expectOldSettingsKept()
    {
        EXPECT_EQ(app.publish.ftpHost, "old.example.org");
        EXPECT_EQ(app.publish.ftpUser, "olduser");
        EXPECT_EQ(app.publish.siteSubdomain, "kvf/old");
        EXPECT_FALSE(exists("ftpinfo.txt"));
        EXPECT_FALSE(app.publish.serverUserFound);
        EXPECT_FALSE(app.publish.serverUserLoggedIn);
    }
    // The list has one "name:password" line for each program user; it is read whole so that tests
    // can compare it byte for byte.
    QByteArray list() const { return server()->readFile("/public_html/kvfu/user_data.txt"); }
};

TEST_F(WebServerSaveTest, FirstSaveOnAnEmptyAccountRegistersTheUserAndBuildsTheTree)
{
    prompter.expectMessage("New user added to this account.");
    prompter.expectMessage("Web Server successfully configured.");
    EXPECT_EQ(SaveWebServerSettings(app, typed()), WebServerSave::CloseWindow);

    EXPECT_EQ(list(), "anna:anna42\n");
    // The list holds passwords in plain text and lies under the web root, so this Apache rule has
    // to keep the folder from being served to browsers.
    EXPECT_TRUE(server()->readFile("/public_html/kvfu/.htaccess").contains("Require all denied"));
    EXPECT_EQ(server()->readFile("/public_html/kvfu/index.html"), "");
    // The typed user folder "pages" is made beside "root"; the audio and project folders get the
    // user's name under separate roots, matching the AUDIOFOLDER and PROJECTFOLDER lines below.
    for (const char* folder : {"/public_html/kvf/anna/pages", "/public_html/kvf/anna/root",
                               "/public_html/kvfa/anna", "/public_html/kvfp/anna"})
        EXPECT_TRUE(server()->exists(folder)) << folder;

    EXPECT_TRUE(app.publish.serverUserFound);
    EXPECT_TRUE(app.publish.serverUserLoggedIn);
    // Written whole, eleven lines, no password in it.
    EXPECT_EQ(get("ftpinfo.txt"),
              QByteArray("HOST=") + server()->host().toUtf8() +
                  "\nUSER=webuser\nPW=\nDOMAIN=http://www.example.org\nSUBDOMAIN=kvf/anna\n"
                  "USERFOLDER=pages\nAUDIOFOLDER=kvfa/anna\nPROJECTFOLDER=kvfp/anna\n"
                  "DEFAULTFOLDER=\nKVUSERNAME=anna\nKVPASSWORD=\n");
    // With savePassword set, both passwords go to the credential store in place of the file.
    EXPECT_EQ(creds.read(kFtpPasswordKey), "ftp-secret");
    EXPECT_EQ(creds.read(kProgramUserPasswordKey), "anna42");
}

TEST_F(WebServerSaveTest, ListedUserWithTheSamePasswordAddsNothing)
{
    // The user stands on the second line, so the search has to go past "bob" to find the matching
    // password.
    server()->writeFile("/public_html/kvfu/user_data.txt", "bob:b0b\nanna:anna42\n");
    WebServerFields f = typed();
    f.userFolder.clear();  // becomes "mypages"
    f.savePassword = false;
    // A message about a new user is not queued, because the user is already listed with this
    // password.
    prompter.expectMessage("Web Server successfully configured.");
    EXPECT_EQ(SaveWebServerSettings(app, f), WebServerSave::CloseWindow);
    EXPECT_EQ(list(), "bob:b0b\nanna:anna42\n");
    EXPECT_TRUE(server()->exists("/public_html/kvf/anna/mypages"));
    EXPECT_TRUE(get("ftpinfo.txt").contains("\nUSERFOLDER=mypages\n"));
    // With savePassword off, the file's last line says "notsaved" and the store gets no program
    // password.
    EXPECT_TRUE(get("ftpinfo.txt").endsWith("\nKVPASSWORD=notsaved\n"));
    EXPECT_TRUE(creds.read(kProgramUserPasswordKey).isEmpty());
}

TEST_F(WebServerSaveTest, WrongPasswordForAListedUserKeepsTheWindowAndTheOldSettings)
{
    server()->writeFile("/public_html/kvfu/user_data.txt", "anna:other\n");
    oldSettings();
    prompter.expectMessage("The Password you entered is not valid for this user.");
    EXPECT_EQ(SaveWebServerSettings(app, typed()), WebServerSave::KeepWindowOpen);
    expectOldSettingsKept();
    // The password is compared before the folder tree is built, so a refused user leaves no
    // folders behind.
    EXPECT_FALSE(server()->exists("/public_html/kvf"));
    EXPECT_EQ(list(), "anna:other\n");
}

TEST_F(WebServerSaveTest, FullListRefusesANewUser)
{
    // The lines run from user0 to user29, 30 users without "anna", which is the limit. The user is
    // both unknown and one too many.
    QByteArray full;
    for (int i = 0; i < 30; ++i)
        full += "user" + QByteArray::number(i) + ":pw\n";
    server()->writeFile("/public_html/kvfu/user_data.txt", full);
    oldSettings();
    prompter.expectMessage("The max number of users has been reached for this account.");
    EXPECT_EQ(SaveWebServerSettings(app, typed()), WebServerSave::KeepWindowOpen);
    expectOldSettingsKept();
    EXPECT_EQ(list(), full);
}

TEST_F(WebServerSaveTest, ListOf29TakesOneMore)
{
    // The lines run from user0 to user28, so "anna" becomes user number 30 and still fits.
    // Together with the full list above this fixes the limit from both sides: 29 takes one more,
    // 30 does not.
    QByteArray lines;
    for (int i = 0; i < 29; ++i)
        lines += "user" + QByteArray::number(i) + ":pw\n";
    server()->writeFile("/public_html/kvfu/user_data.txt", lines);
    prompter.expectMessage("New user added to this account.");
    prompter.expectMessage("Web Server successfully configured.");
    EXPECT_EQ(SaveWebServerSettings(app, typed()), WebServerSave::CloseWindow);
    // The new line goes to the end, and the lines of the other users stay as they were.
    EXPECT_EQ(list(), lines + "anna:anna42\n");
}

TEST_F(WebServerSaveTest, AccountThatDoesNotConnectKeepsTheWindowAndTheOldSettings)
{
    oldSettings();
    WebServerFields f = typed();
    f.ftpPassword = "wrong";
    prompter.expectMessage("");
    EXPECT_EQ(SaveWebServerSettings(app, f), WebServerSave::KeepWindowOpen);
    // A single message also means that no success is claimed after the failure. ASSERT is needed
    // because messages()[0] is read next.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(
        "Unable to connect to server.  Check your server info and try again.\n\n"));
    // The server's own reply is part of the text; 530 is FTP's code for "not logged in".
    EXPECT_TRUE(messages()[0].contains("530")) << messages()[0].toStdString();
    expectOldSettingsKept();
}

TEST_F(WebServerSaveTest, ConfiguringAgainAsksAgainAboutAPlainServerRefusedBefore)
{
    // Stores a "no" from an earlier time for this host. Saving the settings again must put the
    // question once more, or the user could not get past that answer from this window.
    SavePlainLoginAnswer(app.paths.programDataDir, "127.0.0.1", false);
    prompter.expectYesNo("The FTP server 127.0.0.1 does not offer an encrypted connection.  "
                         "Send your FTP password unencrypted to this server from now on?",
                         true);
    prompter.expectMessage("New user added to this account.");
    prompter.expectMessage("Web Server successfully configured.");
    EXPECT_EQ(SaveWebServerSettings(app, typed()), WebServerSave::CloseWindow);
    // The new "yes" has replaced the stored "no", so later connections find it.
    EXPECT_EQ(PlainLoginAnswer(app.paths.programDataDir, "127.0.0.1"), true);
}

struct InputCase {
    // GoogleTest finds this by argument lookup and prints the row's name in a failure; without it
    // the raw bytes of the struct would be shown.
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* user;
    const char* password;
    const char* userFolder;
    const char* defaultFolder;
    const char* message;
};
// A folder field must be one plain name: "..", a slash and a backslash are each refused. A line
// feed in the user name would split its entry in the list, which has one user to a line, and the
// last row is refused for its length alone.
const InputCase kInputCases[] = {
    {"no_user", "", "pw", "pages", "", "You must enter both a Kolvane Pro User Name and a "
                                        "Kolvane Password."},
    {"no_password", "anna", "", "pages", "", "You must enter both a Kolvane Pro User Name "
                                             "and a Kolvane Password."},
    {"user_folder_climbs", "anna", "pw", "..", "", nullptr},
    {"user_folder_with_slash", "anna", "pw", "a/b", "", nullptr},
    {"default_folder_with_backslash", "anna", "pw", "pages", "a\\b", nullptr},
    {"user_with_line_feed", "an\nna", "pw", "pages", "", nullptr},
    {"user_of_65", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "pw",
     "pages", "", nullptr},
};

// The interface is added beside the fixture since WebServerSaveTest already derives from a test
// class; this gives TEST_P both its helpers and GetParam().
class WebServerInput : public WebServerSaveTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(WebServerInput, BadFieldsStopBeforeTheNetwork)
{
    const InputCase& c = GetParam();
    WebServerFields f = typed();
    // Only the fields of the row are replaced. The FTP account stays valid, so a save that failed
    // to stop would reach the server and leave commands there.
    f.programUserName = QString::fromUtf8(c.user);
    f.programUserPassword = QString::fromUtf8(c.password);
    f.userFolder = QString::fromUtf8(c.userFolder);
    f.defaultFolder = QString::fromUtf8(c.defaultFolder);
    prompter.expectMessage(c.message ? QString::fromUtf8(c.message) : QString());
    EXPECT_EQ(SaveWebServerSettings(app, f), WebServerSave::KeepWindowOpen);
    // The server has seen no command at all, not even a log-in.
    EXPECT_TRUE(server()->commands().isEmpty());
    EXPECT_FALSE(exists("ftpinfo.txt"));
}
// The row's name becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Publish, WebServerInput, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebServerSaveTest, StoreThatCannotKeepPasswordsIsNotSaidTwiceAndNoSuccessClaimed)
{
    // The store without a keyring has told the user once already: no second message.
    creds.keeps = false;
    // The message of success is not queued: the settings are saved and the window closes, but the
    // passwords were not kept.
    prompter.expectMessage("New user added to this account.");
    EXPECT_EQ(SaveWebServerSettings(app, typed()), WebServerSave::CloseWindow);
    EXPECT_EQ(prompter.log.filter("message").size(), 1) << prompter.log.join('|').toStdString();
    // A password that the store cannot keep must not end up in the settings file instead.
    EXPECT_FALSE(get("ftpinfo.txt").contains("ftp-secret"));
}

class WebServerRefusedFolder : public WebServerSaveTest
{
protected:
    // The server of this suite refuses to make a folder named "blocked" and makes others as usual.
    static void SetUpTestSuite() { startServer({{"refuse-mkd=blocked"}}); }
};

TEST_F(WebServerRefusedFolder, IsNamedAndNoSuccessIsClaimed)
{
    WebServerFields f = typed();
    f.userFolder = "blocked";
    prompter.expectMessage("New user added to this account.");
    prompter.expectMessage("");
    // A refused folder does not hold the window open, unlike a wrong password or a full list,
    // because the user is already registered by then.
    EXPECT_EQ(SaveWebServerSettings(app, f), WebServerSave::CloseWindow);
    // The second message is read by its index below, so the test must end here if there are fewer.
    ASSERT_EQ(messages().size(), 2);
    const QString shown = messages()[1];
    EXPECT_TRUE(shown.contains("/public_html/kvf/anna/blocked")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("550 Making this folder refused")) << shown.toStdString();
    // The message names the refused folder but not "root", which was made in spite of the refusal.
    EXPECT_FALSE(shown.contains("/public_html/kvf/anna/root"));
    EXPECT_TRUE(server()->exists("/public_html/kvf/anna/root"));
    // The user was added, so the log-in holds; the settings are saved.
    EXPECT_TRUE(app.publish.serverUserLoggedIn);
    EXPECT_TRUE(exists("ftpinfo.txt"));
}

// --- Access words ---------------------------------------------------------------------------

using AccessWords = PrefTest;

// A line of the file holds the word, FTP host, user, password and web address, separated by tabs.
// The word finds the account only if the file exists, the word matches exactly, and other users of
// the computer cannot read the file.
TEST_F(AccessWords, ComeOnlyFromAPrivateFile)
{
    EXPECT_FALSE(FindBuiltInAccount(app.paths, "freehost"));
    put("ServerAccounts.txt", "freehost\tftp.free.example\tfreeuser\tsecret99\thttp://free.example\n");
    // Set outright, because a new file's permissions depend on the umask and could let others read
    // it, which the last check of this test shows to be refused.
    QFile::setPermissions(path("ServerAccounts.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto account = FindBuiltInAccount(app.paths, "freehost");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->ftpHost, "ftp.free.example");
    EXPECT_EQ(account->ftpUser, "freeuser");
    EXPECT_EQ(account->ftpPassword, "secret99");
    EXPECT_EQ(account->domain, "http://free.example");
    EXPECT_FALSE(FindBuiltInAccount(app.paths, "freehos"));   // only the whole word
    EXPECT_FALSE(FindBuiltInAccount(app.paths, "FreeHost"));  // letter case counts

    // Content and word are as before and only the read right for others is added, so the
    // permissions alone turn the result.
    QFile::setPermissions(path("ServerAccounts.txt"), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ReadOther);
    EXPECT_FALSE(FindBuiltInAccount(app.paths, "freehost"));
}

}  // namespace
