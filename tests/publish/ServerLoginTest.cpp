// The program user against the account's user list: matching rules, the start-up check
// and the log-in window's core.
#include "publish/FtpInfoFile.h"
#include "publish/PublishFixture.h"
#include "publish/ServerLogin.h"

using namespace kv::publish;

namespace {

const QString k65 = QString(65, QLatin1Char('p'));

struct MatchCase {
    friend void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QStringList lines;
    QString user;
    QString password;
    bool found;
    // Expected value of found and passwordMatches together, not of passwordMatches alone.
    bool loggedIn;
};
// With duplicate names one matching line is enough, in either order. A 65-character entry matches
// neither itself nor its first 64 characters, so it is not cut to fit; an entry of exactly 64 does
// match.
const MatchCase kMatchCases[] = {
    {"exact", {"bob:x", "anna:anna42"}, "anna", "anna42", true, true},
    {"wrong_password", {"anna:other"}, "anna", "anna42", true, false},
    {"duplicate_wrong_then_right", {"anna:wrong", "anna:anna42"}, "anna", "anna42", true, true},
    {"duplicate_right_then_wrong", {"anna:anna42", "anna:wrong"}, "anna", "anna42", true, true},
    {"carriage_return_stripped", {"anna:anna42\r"}, "anna", "anna42", true, true},
    {"password_of_65_never_matches", {"anna:" + k65}, "anna", k65, true, false},
    {"prefix_of_65_never_matches", {"anna:" + k65}, "anna", k65.left(64), true, false},
    {"password_of_64_matches", {"anna:" + k65.left(64)}, "anna", k65.left(64), true, true},
    {"name_is_exact", {"annabel:anna42", "Anna:anna42"}, "anna", "anna42", false, false},
    {"line_without_colon_names_nobody", {"anna"}, "anna", "", false, false},
    {"empty_name_matches_nothing", {":x"}, "", "x", false, false},
    {"password_after_first_colon", {"anna:a:b"}, "anna", "a:b", true, true},
};

class UserListMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(UserListMatching, SetsTheFlags)
{
    const MatchCase& c = GetParam();
    const UserListMatch m = MatchProgramUser(c.lines, c.user, c.password);
    EXPECT_EQ(m.found, c.found);
    // passwordMatches counts only together with found, so its value for a user who is not listed
    // is left open.
    EXPECT_EQ(m.found && m.passwordMatches, c.loggedIn);
}
INSTANTIATE_TEST_SUITE_P(Login, UserListMatching, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UserListLines, DropCarriageReturnsAndTheLastEmptyLine)
{
    EXPECT_EQ(UserListLines("a:1\r\nb:2\r\n"), QStringList({"a:1", "b:2"}));
    // Only the empty piece after the final line end is dropped; a blank line in the middle stays
    // as an empty entry.
    EXPECT_EQ(UserListLines("a:1\n\nb:2"), QStringList({"a:1", "", "b:2"}));
    EXPECT_TRUE(UserListLines("").isEmpty());
}

class ServerLoginTest : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // lines below would use a server that may not exist.
        if (IsSkipped())
            return;
        configure();
        server()->makeFolder("/public_html");
    }
    // The kvfu folder is not made in SetUp, so a test that does not call this starts without a
    // list folder.
    void putList(const QByteArray& content)
    {
        server()->writeFile("/public_html/kvfu/user_data.txt", content);
    }
};

TEST_F(ServerLoginTest, UserOnTheListIsLoggedIn)
{
    // The wrong entry comes first and the line endings are mixed, so the check has to read past
    // the first anna and strip the carriage return.
    putList("bob:x\nanna:wrong\r\nanna:anna42\r\n");
    VerifyServerUserLogin(app.publish, app.prompter, app.paths);
    EXPECT_TRUE(app.publish.serverUserFound);
    EXPECT_TRUE(app.publish.serverUserLoggedIn);
}

TEST_F(ServerLoginTest, WrongPasswordFindsTheUserOnly)
{
    putList("anna:other\n");
    app.publish.serverUserLoggedIn = true;  // cleared by the check
    VerifyServerUserLogin(app.publish, app.prompter, app.paths);
    EXPECT_TRUE(app.publish.serverUserFound);
    EXPECT_FALSE(app.publish.serverUserLoggedIn);
}

TEST_F(ServerLoginTest, AccountWithoutTheListFolderGivesNoFlagsAndNoMessage)
{
    // A leftover flag from an earlier check, which must be cleared even when there is no list to
    // read.
    app.publish.serverUserFound = true;
    VerifyServerUserLogin(app.publish, app.prompter, app.paths);
    EXPECT_FALSE(app.publish.serverUserFound);
    EXPECT_FALSE(app.publish.serverUserLoggedIn);
    EXPECT_TRUE(prompter.log.isEmpty()) << prompter.log.join("|").toStdString();
}

TEST_F(ServerLoginTest, ListThatCannotBeReadIsReportedWithTheServersReply)
{
    // The folder exists but the list does not. Unlike a missing folder, which stays silent, this
    // must be reported.
    server()->makeFolder("/public_html/kvfu");
    prompter.expectMessage("");
    VerifyServerUserLogin(app.publish, app.prompter, app.paths);
    // Stops the test here unless there is exactly one message, since the next line takes the
    // first.
    ASSERT_EQ(messages().size(), 1);
    const QString shown = messages()[0];
    EXPECT_TRUE(shown.contains("Not able to confirm user data")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("user_data.txt")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("550")) << shown.toStdString();
    EXPECT_FALSE(app.publish.serverUserFound);
}

TEST_F(ServerLoginTest, UnreachableServerGivesNoFlagsAndNoMessage)
{
    // This is the FTP account's password, not the program user's, so the log-in to the server
    // itself fails and no list is read.
    app.publish.ftpPassword = "wrong";
    VerifyServerUserLogin(app.publish, app.prompter, app.paths);
    EXPECT_FALSE(app.publish.serverUserFound);
    EXPECT_TRUE(prompter.log.isEmpty());
}

TEST_F(ServerLoginTest, LogInWithSaveWritesTheSettingsWithoutPasswords)
{
    putList("anna:anna42\n");
    prompter.expectMessage("Login In Info Saved.");
    prompter.expectMessage("Logged in as: anna");
    EXPECT_TRUE(LogInProgramUser(app, "anna", "anna42", true));
    // configure() leaves the site folder unset; the log-in derives it from the user name, "kvf/"
    // plus "anna".
    EXPECT_EQ(app.publish.siteSubdomain, "kvf/anna");
    const QByteArray file = get("ftpinfo.txt");
    EXPECT_EQ(file.count('\n'), 11);
    // Neither the program user's password nor the FTP account's may reach the file; the program
    // user's is looked for in the credential store instead.
    EXPECT_FALSE(file.contains("anna42")) << file.toStdString();
    EXPECT_FALSE(file.contains("ftp-secret")) << file.toStdString();
    EXPECT_EQ(creds.read(kProgramUserPasswordKey), "anna42");
}

TEST_F(ServerLoginTest, LogInWithoutSaveChangesNothingOnDisk)
{
    putList("anna:anna42\n");
    prompter.expectMessage("Logged in as: anna");
    EXPECT_TRUE(LogInProgramUser(app, "anna", "anna42", false));
    EXPECT_FALSE(exists("ftpinfo.txt"));
}

TEST_F(ServerLoginTest, FailedLogInKeepsTheWindowOpen)
{
    putList("anna:anna42\n");
    prompter.expectMessage("This user name and password combination is not valid.");
    // Saving is asked for, yet the failed match must come before any writing, so no settings file
    // appears.
    EXPECT_FALSE(LogInProgramUser(app, "anna", "nope", true));
    EXPECT_FALSE(exists("ftpinfo.txt"));
}

TEST_F(ServerLoginTest, StoreThatCannotKeepPasswordsIsNotSaidTwice)
{
    // The store without a keyring tells the user itself; the log-in neither repeats it
    // nor claims the log-in was saved.
    putList("anna:anna42\n");
    creds.keeps = false;
    prompter.expectMessage("Logged in as: anna");
    EXPECT_TRUE(LogInProgramUser(app, "anna", "anna42", true));
    EXPECT_TRUE(prompter.allShown());
    EXPECT_FALSE(prompter.log.join('|').contains("Login In Info Saved."));
    // The settings are still written, with a marker as the last line in place of the password; the
    // leading newline in the pattern makes it match a whole line.
    EXPECT_TRUE(get("ftpinfo.txt").endsWith("\nKVPASSWORD=notsaved\n"));
}

}  // namespace
