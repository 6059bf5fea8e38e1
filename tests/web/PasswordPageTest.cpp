// The password page: a PHP script that must parse whatever the user typed, let in exactly
// the right password, and give its password back to the program unchanged.
#include "web/PasswordPage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kv::web;

namespace {

// This one absolute path is checked by the PhpTest fixture and run by every test that starts PHP,
// so the PATH of the machine plays no part.
const char* const kPhp = "/usr/bin/php";

// Passwords and targets that could end a PHP literal, name a variable or start an escape.
const char* const kHostile[] = {
    "plain",
    "quote\"inside",
    "back\\slash\\",
    "$dollar and {$x} and ${y}",
    "single'quote",
    "\\\"; echo 'owned'; //",
    "?> <?php echo 1;",
    "\\n\\x41\\u{42}\\101",
    "ünïcødé €",
    "0e1",
};

// The rows fix both ends of the length, 1 and 64 characters, and allow ASCII letters only: the ï
// in "naïve" is enough for a refusal. "x\n" has its own row because a pattern ending in $ would
// let one final line break through.
TEST(PasswordPage, LinkNamesAreShortPlainWords)
{
    struct Case { QString name; bool ok; };
    const Case cases[] = {
        {"family-2024_x", true}, {QString(64, u'a'), true}, {"", false}, {QString(65, u'a'), false},
        {"a.b", false},          {"../up", false},          {"a b", false}, {"naïve", false},
        {"a/b", false},          {"x\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPasswordLinkName(c.name), c.ok) << c.name.toStdString();
}

// A round trip through writer and reader, with no PHP needed. It shows that the two agree on the
// escapes; whether PHP agrees too is left to the PhpTest cases.
TEST(PasswordPage, PasswordsComeBackAsTypedWhateverTheyHold)
{
    for (const char* typed : kHostile) {
        const QString password = QString::fromUtf8(typed);
        EXPECT_EQ(PasswordFromPage(PasswordPageText(password, "https://example.com/p.html")), password) << typed;
    }
    // At 73 characters this is longer than a link name may be, and the three characters that need
    // escaping come last, where a cut would lose them.
    const QString longPassword = QString(70, u'x') + "\"$\\";
    EXPECT_EQ(PasswordFromPage(PasswordPageText(longPassword, "t")), longPassword);
    // Line breaks cannot stand in the literal; they are left out.
    EXPECT_EQ(PasswordFromPage(PasswordPageText("two\r\nlines", "t")), "twolines");
    // A PHP file without the password line gives an empty text, not an error.
    EXPECT_EQ(PasswordFromPage("<?php\necho 1;\n?>\n"), "");
}

TEST(PasswordPage, WriterReplacesTheFileAndRefusesBadNames)
{
    QTemporaryDir dir;
    // The folder goes in with its closing slash and the name without an ending; the writer adds
    // ".php".
    const QString folder = dir.path() + "/";
    ASSERT_TRUE(WritePHPPasswordFile(folder, "first", "t", "page"));
    // The second write under the same name must succeed and leave nothing of the first, which the
    // comparison with the whole page text below proves.
    ASSERT_TRUE(WritePHPPasswordFile(folder, "second", "t", "page"));
    QFile f(folder + "page.php");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text, PasswordPageText("second", "t"));
    // The start is fixed byte for byte: the password stands in a double-quoted literal on the
    // second line. At the end, PHP swallows the single line break that follows the closing tag, so
    // it adds nothing to the answer.
    EXPECT_TRUE(text.startsWith("<?php\n$password = \"second\";\n"));
    EXPECT_TRUE(text.endsWith("}\n?>\n"));
    // With this name the file would land beside the temporary folder, so both the refusal and the
    // absence of the file there are checked.
    EXPECT_FALSE(WritePHPPasswordFile(folder, "p", "t", "../escape"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/../escape.php"));
}

// Only tests that run the interpreter use this fixture; the plain TEST cases above also run where
// PHP is missing.
class PhpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running. isExecutable is also false when the
        // file does not exist.
        if (!QFileInfo(QString::fromLatin1(kPhp)).isExecutable())
            GTEST_SKIP() << "php-cli is not installed";
    }
};

TEST_F(PhpTest, HostileTextsGiveScriptsThatParse)
{
    QTemporaryDir dir;
    // Each text once as the password and once as the target.
    const int n = int(std::size(kHostile));
    // With ten texts, i = 0 pairs "plain" with the target "0e1" and i = 9 does the reverse. The
    // count is even, so no text is ever paired with itself.
    for (int i = 0; i < n; ++i) {
        const char* password = kHostile[i];
        const char* target = kHostile[n - 1 - i];
        const QString name = QStringLiteral("p%1").arg(i);
        ASSERT_TRUE(WritePHPPasswordFile(dir.path() + "/", QString::fromUtf8(password), QString::fromUtf8(target),
                                         name));
        QProcess php;
        // The -l switch only checks the syntax and exits with 0 when the script parses; none of
        // the hostile code is run.
        php.start(QString::fromLatin1(kPhp), {"-l", dir.path() + "/" + name + ".php"});
        // The exit code means something only once the process has ended, hence the ASSERT.
        ASSERT_TRUE(php.waitForFinished(20000));
        EXPECT_EQ(php.exitCode(), 0) << password << " / " << target << "\n"
                                     << php.readAllStandardOutput().toStdString();
    }
}

// PHP's own web server over a folder, on a port the system picks.
class PhpServer
{
public:
    // Blocks until the server has named its port. When it never does, port() stays 0, and the
    // caller has to check that before sending a request.
    explicit PhpServer(const QString& root)
    {
        // Only one channel is read below, so the start message must arrive there whichever stream
        // PHP writes it to.
        mProcess.setProcessChannelMode(QProcess::MergedChannels);
        mProcess.start(QString::fromLatin1(kPhp), {"-S", "127.0.0.1:0", "-t", root});
        static const QRegularExpression started(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)"));
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        // The wait ends with a port, after about 15 seconds, or as soon as one second passes
        // without output, as when PHP fails to start.
        while (mPort == 0 && clock.elapsed() < 15000 && mProcess.waitForReadyRead(1000)) {
            out += mProcess.readAll();
            if (const auto m = started.match(QString::fromUtf8(out)); m.hasMatch())
                mPort = m.captured(1).toInt();
        }
    }
    // The server never ends by itself. It is killed and waited for here, before the QProcess
    // member is destroyed.
    ~PhpServer()
    {
        mProcess.kill();
        mProcess.waitForFinished(5000);
    }
    int port() const { return mPort; }

    // One request; the whole answer, head and body.
    QByteArray request(const QByteArray& method, const QString& path, const QByteArray& body = {}) const
    {
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", quint16(mPort));
        if (!socket.waitForConnected(5000))
            return {};
        // HTTP/1.0 without keep-alive makes the server close the connection after its answer, and
        // that close is what ends the read loop below.
        QByteArray head = method + " " + path.toUtf8() + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
        if (method == "POST")
            head += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n";
        socket.write(head + "\r\n" + body);
        QByteArray answer;
        while (socket.waitForReadyRead(5000))
            answer += socket.readAll();
        // The loop stops on the close or after 5 silent seconds; the last readAll collects what
        // may still be buffered.
        return answer + socket.readAll();
    }

private:
    QProcess mProcess;
    int mPort = 0;
};

// Encoding keeps characters such as & and = from splitting the form: s3cr$t "x" is sent as
// s3cr%24t%20%22x%22.
QByteArray form(const QString& password)
{
    return "password=" + QUrl::toPercentEncoding(password) + "&submit=Submit";
}

TEST_F(PhpTest, OnlyTheRightPasswordIsSentOnToTheTarget)
{
    QTemporaryDir dir;
    const QString target = "https://example.com/kvf/anna/root/holiday.html";
    // The dollar sign and the quotes make PHP itself undo the escapes, so a wrong escape would
    // shut out the right password.
    ASSERT_TRUE(WritePHPPasswordFile(dir.path() + "/", "s3cr$t \"x\"", target, "holiday"));
    // PHP reads 0e1 as 0 times ten, which is 0, so a loose comparison would take "0" for this
    // password.
    ASSERT_TRUE(WritePHPPasswordFile(dir.path() + "/", "0e1", target, "magic"));
    // Declared after the folder, so it is destroyed first and the server has stopped before its
    // files are removed.
    PhpServer php(dir.path());
    ASSERT_GT(php.port(), 0);

    const QByteArray firstVisit = php.request("GET", "/holiday.php");
    EXPECT_TRUE(firstVisit.contains("<input type=\"password\" name=\"password\" />")) << firstVisit.toStdString();

    // The bodies are raw form data, so a row can also leave the field out or send it as
    // password[], which PHP turns into an array instead of a string.
    struct Case { const char* page; QByteArray body; bool opens; };
    const Case cases[] = {
        {"/holiday.php", form("s3cr$t \"x\""), true},
        {"/holiday.php", form("s3cr$t"), false},
        {"/holiday.php", form(""), false},
        {"/holiday.php", "submit=Submit", false},            // no password field at all
        {"/holiday.php", "submit=Submit&password[]=x", false},
        {"/magic.php", form("0"), false},                   // "0" == "0e1" in loose PHP
        {"/magic.php", form("0e1"), true},
    };
    for (const Case& c : cases) {
        const QByteArray answer = php.request("POST", c.page, c.body);
        // Only the first line is searched for the code, so a number elsewhere in the answer cannot
        // match.
        const QByteArray status = answer.left(answer.indexOf("\r\n"));
        if (c.opens) {
            EXPECT_TRUE(status.contains(" 302 ")) << c.body.toStdString() << ": " << status.toStdString();
            // The line breaks on both sides make this the whole header line: the target must
            // arrive with nothing added or cut.
            EXPECT_TRUE(answer.contains("\r\nLocation: " + target.toUtf8() + "\r\n")) << c.body.toStdString();
        } else {
            EXPECT_TRUE(status.contains(" 200 ")) << c.body.toStdString() << ": " << status.toStdString();
            EXPECT_TRUE(answer.contains(kWrongPasswordText)) << c.body.toStdString();
            // The search covers head and body, so a refused visitor gets no redirect header at
            // all.
            EXPECT_FALSE(answer.contains("Location:")) << c.body.toStdString();
        }
    }
}

}  // namespace
