// Password access files on a real FTP server: made for a page, listed, and read back.
#include "publish/PasswordFiles.h"
#include "publish/PublishFixture.h"
#include "web/PasswordPage.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace kv::publish;

namespace {

// Gives each test a site with an empty secure folder. The folder has to be made here, because
// creating a password file does not create it.
class PasswordFilesTest : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        if (IsSkipped())
            return;
        configure();
        app.publish.siteDomain = "https://example.com";
        app.publish.siteSubdomain = "kvf/anna";
        server()->makeFolder(kSecure);
    }
    // Each login sends one USER command, so counting those lines in the server's log counts the
    // logins.
    int logins() const { return int(server()->commands().filter(QRegularExpression("^USER ")).size()); }
    // Files under a local folder, at any depth.
    static QStringList filesUnder(const QString& dir)
    {
        // Hidden files are included, so that a leftover whose name starts with a dot is found too.
        QStringList out;
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }

    // Must agree with the subdomain set in SetUp, since the code under test builds its own path
    // from that setting.
    const QString kSecure = "/public_html/kvf/anna/secure";
    const QString kTarget = "https://example.com/kvf/anna/trips/holiday.html";
};

// The passwords hold quotes, backslashes and dollar signs, which have a meaning of their own
// inside a double-quoted PHP string. Each must be stored in the page and still read back exactly
// as typed.
TEST_F(PasswordFilesTest, FilesAreMadeListedAndReadBackUnchanged)
{
    struct Case { const char* link; QString password; };
    const Case cases[] = {
        {"holiday", "plain"},
        {"quotes", "say \"hi\""},
        {"slashes", "back\\slash\\"},
        {"money", "$x and ${y}"},
    };
    for (const Case& c : cases) {
        // Clearing the log makes the login count below hold for this case alone.
        server()->clearCommands();
        prompter.expectMessage("Success");
        const std::optional<QString> made = CreatePasswordAccessFile(app.publish, app.prompter, app.paths,
                                                                     c.password, kTarget, c.link);
        EXPECT_EQ(made, QStringLiteral("https://example.com/kvf/anna/secure/%1.php").arg(c.link));
        EXPECT_EQ(made, PasswordLinkAddress(app.publish, c.link));
        EXPECT_EQ(server()->readFile(QStringLiteral("%1/%2.php").arg(kSecure, QString::fromLatin1(c.link))),
                  kv::web::PasswordPageText(c.password, kTarget));
        // Checked before the file is read back, as this counts only the logins needed to create
        // it. One login covers the whole job.
        EXPECT_EQ(logins(), 1);

        EXPECT_EQ(ReadPasswordAccessFile(app.publish, app.prompter, app.paths, c.link), c.password);
    }
    server()->writeFile(QStringLiteral("%1/notes.txt").arg(kSecure), "x");
    // The files were made in another order, so the list comes back sorted. The names lack .php,
    // and notes.txt does not appear.
    EXPECT_EQ(ListPasswordFiles(app.publish, app.prompter, app.paths),
              QStringList({"holiday", "money", "quotes", "slashes"}));
    EXPECT_TRUE(prompter.allShown());
    // The page held the password in the clear: no copy stays on this computer.
    EXPECT_EQ(filesUnder(app.paths.tempFilesDir), QStringList());
    EXPECT_EQ(filesUnder(app.paths.tempHTMLDir), QStringList());
}

// After No the function returns nothing and the stored file keeps its text. The same call goes
// through after Yes, which shows that the answer alone decides.
TEST_F(PasswordFilesTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    const QString remote = QStringLiteral("%1/page.php").arg(kSecure);
    server()->writeFile(remote, "old");
    prompter.expectWarningYesNo("This PHP password file already exists.  Overwrite?", false);
    EXPECT_FALSE(CreatePasswordAccessFile(app.publish, app.prompter, app.paths, "new", kTarget, "page"));
    EXPECT_EQ(server()->readFile(remote), "old");

    prompter.expectWarningYesNo("This PHP password file already exists.  Overwrite?", true);
    prompter.expectMessage("Success");
    EXPECT_TRUE(CreatePasswordAccessFile(app.publish, app.prompter, app.paths, "new", kTarget, "page"));
    EXPECT_EQ(server()->readFile(remote), kv::web::PasswordPageText("new", kTarget));
    EXPECT_TRUE(prompter.allShown());
}

// An empty field and an unusable link name have different messages; a slash or a blank makes a
// name unusable. No login may appear in the server's log, so these checks come before any
// connection.
TEST_F(PasswordFilesTest, MissingInputIsRefusedBeforeAnythingIsSent)
{
    struct Case { const char* password; const char* link; const char* message; };
    const Case cases[] = {
        {"", "page", kPasswordFieldsMessage},
        {"pw", "", kPasswordFieldsMessage},
        {"pw", "../page", kPasswordLinkNameMessage},
        {"pw", "my page", kPasswordLinkNameMessage},
    };
    for (const Case& c : cases) {
        prompter.expectMessage(c.message);
        EXPECT_FALSE(CreatePasswordAccessFile(app.publish, app.prompter, app.paths, c.password, kTarget, c.link));
    }
    EXPECT_TRUE(prompter.allShown());
    EXPECT_EQ(logins(), 0);
}

TEST_F(PasswordFilesTest, WithoutTheSecureFolderTheUploadFailsAndNoLinkIsGiven)
{
    server()->clearFiles();
    // Another folder is made in its place, so the site itself exists and only the secure folder is
    // absent.
    server()->makeFolder("/public_html/kvf/anna/root");
    prompter.expectMessage("Failed");
    EXPECT_EQ(CreatePasswordAccessFile(app.publish, app.prompter, app.paths, "pw", kTarget, "page"),
              std::nullopt);  // the field keeps its text
    EXPECT_FALSE(server()->exists(QStringLiteral("%1/page.php").arg(kSecure)));

    prompter.expectMessage(kPasswordListFailedMessage);
    // With a working login and no folder the result is an empty list, not nullopt; nullopt is what
    // a failed login gives.
    EXPECT_EQ(ListPasswordFiles(app.publish, app.prompter, app.paths), QStringList());
    prompter.expectMessage(kPasswordInfoFailedMessage);
    EXPECT_FALSE(ReadPasswordAccessFile(app.publish, app.prompter, app.paths, "page"));

    server()->makeFolder(kSecure);
    prompter.expectMessage("Success");
    EXPECT_EQ(CreatePasswordAccessFile(app.publish, app.prompter, app.paths, "pw", kTarget, "page"),
              "https://example.com/kvf/anna/secure/page.php");
    // Exactly one file is there after the retry, so neither the failed attempt nor this one left a
    // partial or temporary file.
    EXPECT_EQ(QDir(server()->local(kSecure)).entryList(QDir::Files), QStringList({"page.php"}));
    EXPECT_TRUE(prompter.allShown());
}

// An empty string means that the file was read and holds no password, while nullopt means that it
// could not be read. The wrong FTP password brings about the second case for the same file.
TEST_F(PasswordFilesTest, AFileWithoutAPasswordLineReadsAsEmpty)
{
    server()->writeFile(QStringLiteral("%1/bare.php").arg(kSecure), "<?php echo 1; ?>\n");
    EXPECT_EQ(ReadPasswordAccessFile(app.publish, app.prompter, app.paths, "bare"), "");
    app.publish.ftpPassword = "wrong";
    prompter.expectMessage(kPasswordInfoFailedMessage);
    EXPECT_FALSE(ReadPasswordAccessFile(app.publish, app.prompter, app.paths, "bare"));
    EXPECT_FALSE(ListPasswordFiles(app.publish, app.prompter, app.paths));
    EXPECT_TRUE(prompter.allShown());
}

}  // namespace
