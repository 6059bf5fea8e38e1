// The FTP client against a real server on the loopback address: web root, folders,
// listings, transfer types, refusals with the server's words, time-outs and the question
// before a password goes out unencrypted.
#include "publish/PublishFixture.h"

#include <QTcpServer>
#include <QThread>

#include <chrono>
#include <thread>

using namespace kv::platform;
using namespace kv::publish;

namespace {

// --- Listing lines -------------------------------------------------------------------------

struct ListingCase {
    // GoogleTest finds this by argument-dependent lookup and prints the case name when a test
    // fails; without it the parameter would appear as a dump of its raw bytes.
    friend void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* line;
    FtpListing kind;
    const char* want;
};
// For Mlsd the name is what follows the facts and one blank, so "type=file;size=1; a;b.html" gives
// "a;b.html": later semicolons and blanks belong to the name. A blank alone doesn't split, as
// "plain name" shows. For Nlst any folder in front is cut off, because some servers answer with
// full paths.
const ListingCase kListingCases[] = {
    {"mlsd_file", "type=file;size=12;modify=20260101000000; page.html", FtpListing::Mlsd,
     "page.html"},
    {"mlsd_inner_blank", "type=file;size=1; my page.html", FtpListing::Mlsd, "my page.html"},
    {"mlsd_name_with_semicolon", "type=file;size=1; a;b.html", FtpListing::Mlsd, "a;b.html"},
    {"mlsd_current_folder", "type=cdir;perm=el; .", FtpListing::Mlsd, "."},
    {"mlsd_trailing_cr", "type=dir;perm=el; root\r", FtpListing::Mlsd, "root"},
    {"line_without_semicolon_is_whole", "plain name", FtpListing::Mlsd, "plain name"},
    {"nlst_bare", "mypages", FtpListing::Nlst, "mypages"},
    {"nlst_with_folder_in_front", "/public_html/kvf/anna/root", FtpListing::Nlst, "root"},
};

class ListingLines : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ListingLines, GiveTheEntryName)
{
    const ListingCase& c = GetParam();
    EXPECT_EQ(ListingEntryName(QString::fromUtf8(c.line), c.kind), QString::fromUtf8(c.want));
}
// The case name becomes the last part of the test name, so it has to be unique in its table and
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ftp, ListingLines, ::testing::ValuesIn(kListingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the last extension counts, in any letter case: "x.pdf.html" is text and "page.html.png" is
// binary. A name without a dot, such as "html", has no extension and goes as binary, which leaves
// its bytes unchanged.
TEST(FtpTransferType, TextFilesAsciiEverythingElseBinary)
{
    for (const char* text : {"page.html", "old.HTM", "notes.txt", "style.css", "menu.js",
                             "secure.php", "x.pdf.html"})
        EXPECT_TRUE(IsTextTransfer(QLatin1String(text))) << text;
    for (const char* binary : {"photo.jpg", "PHOTO.JPEG", "song.MP3", "clip.mp4", "doc.pdf",
                               "pic.webp", "html", "archive.zip", "page.html.png"})
        EXPECT_FALSE(IsTextTransfer(QLatin1String(binary))) << binary;
}

// --- Against pyftpdlib ---------------------------------------------------------------------

class FtpClientTest : public PublishTest
{
protected:
    // The last TYPE the server received before the STOR of `name`.
    QString typeBeforeStor(const QString& name) const
    {
        // TYPE stays in force on an FTP connection until the next one, so the log is walked from
        // the oldest command and the latest type is remembered. With "TYPE I", "STOR a.jpg", "TYPE
        // A", "STOR b.html" the answer for b.html is "A".
        QString type;
        for (const QString& c : server()->commands()) {
            if (c.startsWith(QLatin1String("TYPE ")))
                type = c.mid(5);
            // The whole command is compared, so this matches only a STOR with the bare name, not
            // one with a folder path. The first such STOR ends the search.
            if (c == QLatin1String("STOR ") + name)
                return type;
        }
        // A marker that equals no real type, so an upload that never happened shows up as such in
        // the failure text.
        return QStringLiteral("<no STOR>");
    }
};

struct WebRootCase {
    friend void PrintTo(const WebRootCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool publicHtml;
    bool htdocs;
    const char* want;
};
const WebRootCase kWebRootCases[] = {
    {"public_html", true, false, "/public_html"},
    {"htdocs", false, true, "/htdocs"},
    {"both_prefer_public_html", true, true, "/public_html"},
    {"neither_uses_account_root", false, false, ""},
};

// FtpClientTest is a GoogleTest fixture already, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FtpWebRoot : public FtpClientTest, public ::testing::WithParamInterface<WebRootCase> {};

TEST_P(FtpWebRoot, IsFound)
{
    const WebRootCase& c = GetParam();
    // The folders are made on the server's disk and not through the client, so the search meets
    // them as a site owner would have left them.
    if (c.publicHtml)
        server()->makeFolder("/public_html");
    if (c.htdocs)
        server()->makeFolder("/htdocs");
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    const FtpReply r = client.findServerBaseDirectory();
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(client.baseDirectory(), QString::fromUtf8(c.want));
    // Paths below the web root are built from the base just found: with "/public_html" the result
    // is "/public_html/kvfu". This must therefore come after findServerBaseDirectory.
    EXPECT_EQ(client.underBase("kvfu"), QString::fromUtf8(c.want) + "/kvfu");
}
INSTANTIATE_TEST_SUITE_P(Ftp, FtpWebRoot, ::testing::ValuesIn(kWebRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FtpClientTest, FoldersAreTestedMadeListedAndRemoved)
{
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    // Presence has three answers. Missing means that the server was asked and the folder is not
    // there; Error, checked further down, means that the question could not be settled.
    EXPECT_EQ(client.directoryExists("/site"), Presence::Missing);
    ASSERT_TRUE(client.ensureDirectory("/site").ok);
    ASSERT_TRUE(client.ensureDirectory("/site").ok);  // present: nothing to do
    ASSERT_TRUE(client.makeDirectory("/site/my pages").ok);
    EXPECT_EQ(client.directoryExists("/site/my pages"), Presence::Present);
    // Written straight to the disk, so the listing has to come from the server and not from
    // anything the client remembers. The semicolon in the name is also the separator of MLSD
    // facts.
    server()->writeFile("/site/a;b.html", "x");

    QStringList names;
    ASSERT_TRUE(client.listNames("/site", names).ok);
    // Servers may or may not list the folder itself and its parent; removeAll does nothing when
    // they are absent, so the test accepts both.
    names.removeAll(".");
    names.removeAll("..");
    names.sort();
    EXPECT_EQ(names, QStringList({"a;b.html", "my pages"}));
    EXPECT_TRUE(server()->commands().contains("MLSD"));

    EXPECT_EQ(client.entryExists("/site", "a;b.html"), Presence::Present);
    EXPECT_EQ(client.entryExists("/site", "A;b.html"), Presence::Missing);  // case counts
    // The folder to look in doesn't exist, so nothing can be said about the entry. Answering
    // Missing here would let a caller take a failed listing for a free name.
    EXPECT_EQ(client.entryExists("/nowhere", "a;b.html"), Presence::Error);

    ASSERT_TRUE(client.deleteFile("/site/a;b.html").ok);
    ASSERT_TRUE(client.removeDirectory("/site/my pages").ok);
    // Looks at the disk instead of asking the client, so a wrong success reply can't hide a file
    // that was left behind.
    EXPECT_FALSE(server()->exists("/site/my pages"));
    EXPECT_FALSE(server()->exists("/site/a;b.html"));

    const FtpReply missing = client.listNames("/nowhere", names);
    EXPECT_FALSE(missing.ok);
    // A refusal keeps the server's own line in serverText, reply code included, and repeats it
    // within the message meant for the user.
    EXPECT_EQ(missing.failure, FtpFailure::Refused);
    EXPECT_TRUE(missing.serverText.startsWith("550")) << missing.serverText.toStdString();
    EXPECT_TRUE(missing.message.contains(missing.serverText));
}

// The test server lists by name from Z to A; both listings come by name ignoring letter
// case, letter case deciding between names that differ only in it.
TEST_F(FtpClientTest, ListingsComeByNameIgnoringCaseWhateverOrderTheServerSends)
{
    for (const char* f : {"zoo.html", "XMas.html", "beach.html", "a.txt", "A.txt", "10.html", "9.html"})
        server()->writeFile(QStringLiteral("/o/") + f, "x");
    server()->makeFolder("/o/Autumn");
    // Names are compared character by character, not as numbers, so "10.html" precedes "9.html".
    // "A.txt" and "a.txt" tie when case is ignored, and the capital goes first. Both precede
    // "Autumn" because the dot sorts before "u".
    const QStringList wanted{"10.html", "9.html", "A.txt", "a.txt", "Autumn",
                             "beach.html", "XMas.html", "zoo.html"};
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    QStringList names;
    ASSERT_TRUE(client.listNames("/o", names).ok);
    names.removeAll(".");
    names.removeAll("..");
    // The list is deliberately not sorted here, unlike in the other listing tests: the order is
    // what is being checked.
    EXPECT_EQ(names, wanted);
    // listEntries also tells the kind of each entry, so the folder itself and its parent are
    // dropped by kind and not by name.
    QList<ListedEntry> entries;
    ASSERT_TRUE(client.listEntries("/o", entries).ok);
    names.clear();
    for (const ListedEntry& e : entries)
        if (e.kind != EntryKind::CurrentOrParent)
            names.append(e.name);
    EXPECT_EQ(names, wanted);
}

TEST_F(FtpClientTest, EachStoreGoesWithTheTypeOfItsFile)
{
    server()->makeFolder("/up");
    const QString dir = app.paths.tempFilesDir;
    QDir().mkpath(dir);
    struct Upload {
        const char* name;
        const char* type;
    };
    const Upload uploads[] = {{"photo.JPG", "I"},  {"song.mp3", "I"},   {"clip.mp4", "I"},
                              {"doc.pdf", "I"},    {"page.html", "A"},  {"style.css", "A"},
                              {"x.pdf.html", "A"}, {"image.jpeg", "I"}, {"notes.txt", "A"}};
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    for (const Upload& u : uploads) {
        QFile f(dir + u.name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("content\n");
        // Closing flushes QFile's buffer; putFile opens the file by its path and could otherwise
        // find it empty.
        f.close();
        const FtpReply r = client.putFile("/up", dir + u.name);
        ASSERT_TRUE(r.ok) << u.name << ": " << r.message.toStdString();
    }
    for (const Upload& u : uploads)
        EXPECT_EQ(typeBeforeStor(u.name), QLatin1String(u.type)) << u.name;
}

TEST_F(FtpClientTest, CommandsRunAsOnePieceOffTheWindowThreadAndReportBackInOrder)
{
    server()->makeFolder("/up");
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    QThread* const caller = QThread::currentThread();
    QThread* worker = nullptr;
    QList<std::pair<int, QThread*>> heard;
    bool stored = true;
    // The lambda writes to local variables by reference. That works only because runAsOne returns
    // after the whole piece has finished, so they are still alive and can be read without a lock
    // afterwards.
    client.transport().runAsOne([&] {
        worker = QThread::currentThread();
        for (int i = 0; i < 3; ++i) {
            // After a first failure the && skips the remaining uploads, and stored stays false.
            stored = stored && client.putBytes("/up", QStringLiteral("f%1.txt").arg(i), "x", false).ok;
            // The counter is captured by value because the loop moves on and i ends before the
            // test does. The list is appended to on the caller's thread only, which is why it
            // needs no lock.
            FtpTransport::toCaller([&, i] { heard.append({i, QThread::currentThread()}); });
        }
    });
    // The window's thread kept its loop while the commands ran beside it, and heard of every
    // step, in order, on its own thread, before the piece returned.
    EXPECT_NE(worker, caller);
    EXPECT_TRUE(stored);
    EXPECT_EQ(heard, (QList<std::pair<int, QThread*>>{{0, caller}, {1, caller}, {2, caller}}));
    EXPECT_EQ(server()->readFile("/up/f2.txt"), "x");
    // One USER for three uploads shows that the piece used the login made before it, although it
    // ran on another thread.
    EXPECT_EQ(server()->commands().filter("USER ").size(), 1);
    // Outside a piece the call is made at once.
    int now = 0;
    // The value is checked on the very next line without running an event loop, so a queued call
    // would still leave it at 0.
    FtpTransport::toCaller([&] { now = 1; });
    EXPECT_EQ(now, 1);
}

TEST_F(FtpClientTest, BinaryContentComesBackByteForByte)
{
    // All 256 byte values and then line ends in several combinations, 260 bytes in all. A transfer
    // that translated line ends or stopped at a zero byte would change them.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    bytes += "\r\n\n\r";
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    ASSERT_TRUE(client.putBytes("/", "all.bin", bytes, false).ok);
    // The stored bytes are checked before the download, so an error in sending can't be cancelled
    // out by the opposite error in receiving.
    EXPECT_EQ(server()->readFile("/all.bin"), bytes);
    QByteArray back;
    ASSERT_TRUE(client.getFile("/all.bin", back).ok);
    EXPECT_EQ(back, bytes);
    ASSERT_TRUE(client.putBytes("/", "empty.html", QByteArray(), true).ok);
    // readFile returns "<missing>" for a file it can't open, so an empty result proves that the
    // empty upload did create the file.
    EXPECT_EQ(server()->readFile("/empty.html"), QByteArray());
}

TEST_F(FtpClientTest, NamesThatCouldCarryACommandAreNeverSent)
{
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    // FTP commands end at a line break, so the first name would reach the server as an MKD for
    // "/a" followed by a separate DELE for "/x". A lone line feed and a tab are turned down in the
    // same way.
    for (const char* bad : {"/a\r\nDELE /x", "/a\nb", "/tab\there"}) {
        const FtpReply r = client.makeDirectory(QString::fromUtf8(bad));
        EXPECT_EQ(r.failure, FtpFailure::BadInput) << bad;
    }
    QByteArray none;
    EXPECT_EQ(client.getFile("/x\r\n", none).failure, FtpFailure::BadInput);
    // The log can't be expected to be empty, since connecting sends commands too. Only the
    // commands of the refused calls must be absent, which also rules out sending a shortened or
    // cleaned-up name.
    for (const QString& c : server()->commands())
        EXPECT_FALSE(c.startsWith("MKD") || c.startsWith("DELE") || c.startsWith("RETR"))
            << c.toStdString();
}

TEST_F(FtpClientTest, WrongPasswordIsReportedWithTheServersReply)
{
    FtpAccount a = account();
    a.password = "wrong";
    FtpClient client(app.prompter, app.paths, a);
    const FtpReply r = client.connect();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, FtpFailure::Login);
    EXPECT_TRUE(r.serverText.startsWith("530")) << r.serverText.toStdString();
    EXPECT_TRUE(r.message.contains("127.0.0.1"));
    // After a failed login the client must not count as connected, or later calls would run
    // without a session.
    EXPECT_FALSE(client.connected());
}

TEST_F(FtpClientTest, EmptyAccountFailsWithoutTouchingTheNetwork)
{
    FtpClient client(app.prompter, app.paths, FtpAccount{server()->host(), "", "x", {}});
    EXPECT_EQ(client.connect().failure, FtpFailure::BadInput);
    EXPECT_TRUE(server()->commands().isEmpty());
}

// The loopback server offers no TLS: the password goes out only after a Yes, and the
// answer is asked once per host.
TEST_F(FtpClientTest, ServerWithoutTlsGetsNoPasswordAfterNo)
{
    // A kept answer suppresses the question, so the test has to start without the file that holds
    // the answers.
    QFile::remove(app.paths.programDataDir + "PlainFTPHosts.txt");
    const QString question =
        "The FTP server 127.0.0.1 does not offer an encrypted connection.  Send your FTP "
        "password unencrypted to this server from now on?";
    prompter.expectYesNo(question, false);
    FtpClient client(app.prompter, app.paths, account());
    const FtpReply r = client.connect();
    EXPECT_EQ(r.failure, FtpFailure::TlsRefused);
    EXPECT_TRUE(r.message.contains("127.0.0.1"));
    const QStringList sent = server()->commands();
    // Encryption was asked for first; the question to the user follows from the server's refusal
    // of this command.
    EXPECT_TRUE(sent.contains("AUTH TLS"));
    for (const QString& c : sent)
        EXPECT_FALSE(c.startsWith("USER") || c.startsWith("PASS")) << c.toStdString();
    // The answer is looked up by the bare address, without the port that the server's host() adds.
    EXPECT_EQ(PlainLoginAnswer(app.paths.programDataDir, "127.0.0.1"), false);

    // Not asked again: the kept No stands.
    FtpClient again(app.prompter, app.paths, account());
    EXPECT_EQ(again.connect().failure, FtpFailure::TlsRefused);
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(FtpClientTest, ServerWithoutTlsLogsInAfterYesAndRemembersIt)
{
    QFile::remove(app.paths.programDataDir + "PlainFTPHosts.txt");
    prompter.expectYesNo("", true);
    FtpClient client(app.prompter, app.paths, account());
    EXPECT_TRUE(client.connect().ok);
    EXPECT_TRUE(server()->commands().contains("USER webuser"));
    EXPECT_EQ(PlainLoginAnswer(app.paths.programDataDir, "127.0.0.1"), true);
    FtpClient again(app.prompter, app.paths, account());
    EXPECT_TRUE(again.connect().ok);  // no second question
}

TEST(FtpTimeouts, ServerThatNeverAnswersIsGivenUp)
{
    QTcpServer silent;  // accepts connections and never says a word
    // Port 0 lets the system choose a free one. The system completes the TCP handshake by itself,
    // so the connection succeeds and it is the wait for the greeting that runs out.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    FtpEndpoint e;
    e.host = "127.0.0.1";
    e.port = silent.serverPort();
    e.user = "u";
    e.password = "p";
    FtpTransport transport(e, FtpTimeouts{2, 1, 1});
    const FtpReply r = transport.connect();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, FtpFailure::Timeout) << r.message.toStdString();
}

class FtpWithoutMlsd : public FtpClientTest
{
protected:
    // Runs once before the first test of this suite and hides the function of the base class.
    // Faults are passed to the server on its command line, so a different fault needs a server,
    // and therefore a suite, of its own.
    static void SetUpTestSuite() { startServer({{"no-mlsd"}}); }
};

TEST_F(FtpWithoutMlsd, ListsBareNames)
{
    server()->makeFolder("/public_html/kvf/anna/root");
    server()->makeFolder("/public_html/kvf/anna/my pages");
    server()->writeFile("/public_html/kvf/anna/page.html", "x");
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    QStringList names;
    for (int round = 0; round < 2; ++round) {  // the second listing goes to NLST at once
        // The list still holds the first round's names in the second round; the exact comparison
        // shows that listNames replaces its contents instead of adding to them.
        const FtpReply r = client.listNames("/public_html/kvf/anna", names);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        names.sort();
        EXPECT_EQ(names, QStringList({"my pages", "page.html", "root"}));
    }
    const QStringList sent = server()->commands();
    // The first round tries MLSD, is turned down and falls back to NLST; the second sends NLST
    // only. count compares whole commands, so both go out without a path.
    EXPECT_EQ(sent.count("MLSD"), 1);
    EXPECT_EQ(sent.count("NLST"), 2);
    EXPECT_FALSE(sent.contains("LIST"));
}

class FtpRefusals : public FtpClientTest
{
protected:
    static void SetUpTestSuite() { startServer({{"refuse-stor", "refuse-dele"}}); }
};

TEST_F(FtpRefusals, AreReportedWithTheServersText)
{
    server()->writeFile("/old.html", "x");
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    const FtpReply stored = client.putBytes("/", "new.jpg", "data", false);
    EXPECT_FALSE(stored.ok);
    // The numeric code is taken from the server's reply, so callers can tell refusals apart
    // without reading the text.
    EXPECT_EQ(stored.code, 553);
    EXPECT_TRUE(stored.message.contains("553 Storing refused by the test server."))
        << stored.message.toStdString();
    EXPECT_FALSE(server()->exists("/new.jpg"));

    const FtpReply deleted = client.deleteFile("/old.html");
    EXPECT_FALSE(deleted.ok);
    EXPECT_TRUE(deleted.message.contains("550 Deleting refused by the test server."))
        << deleted.message.toStdString();
    EXPECT_TRUE(server()->exists("/old.html"));

    // The connection is still good after a refusal.
    EXPECT_EQ(client.directoryExists("/"), Presence::Present);
}

class FtpStalledTransfer : public FtpClientTest
{
protected:
    static void SetUpTestSuite() { startServer({{"stall-retr"}}); }
};

TEST_F(FtpStalledTransfer, IsAbortedAfterItsTimeout)
{
    server()->writeFile("/big.jpg", QByteArray(1000, 'x'));
    FtpClient client(app.prompter, app.paths, account(), FtpTimeouts{5, 5, 1});
    ASSERT_TRUE(client.connect().ok);
    QByteArray content;
    const FtpReply r = client.getFile("/big.jpg", content);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, FtpFailure::Timeout) << r.message.toStdString();
    // A failed download hands over no partial content that a caller could take for the whole file.
    EXPECT_TRUE(content.isEmpty());
}

class FtpIdleDrop : public FtpClientTest
{
protected:
    static void SetUpTestSuite() { startServer({{"idle=1"}}); }
};

TEST_F(FtpIdleDrop, NextCommandAfterTheServerDroppedTheConnectionWorks)
{
    server()->makeFolder("/public_html");
    FtpClient client(app.prompter, app.paths, account());
    ASSERT_TRUE(client.connect().ok);
    // Long enough for the server to close the idle connection. The client makes no call meanwhile,
    // so it meets the loss only with its next command.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    FtpReply r = client.findServerBaseDirectory();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(client.baseDirectory(), "/public_html");
    // One login from connect and at least one more after the drop. The comparison is not exact,
    // since a slow run could be dropped again.
    EXPECT_GE(server()->commands().count("USER webuser"), 2);  // logged in afresh
}

}  // namespace
