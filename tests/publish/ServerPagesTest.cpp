// The page routines on the user's site against pyftpdlib: existence tests, deleting pages
// and folders whole, and transfers that keep every byte.
#include "publish/PublishFixture.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"

#include <QDir>
#include <QRegularExpression>

using namespace kv::platform;
using namespace kv::publish;

namespace {

struct EntryCase {
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* line;
    FtpListing listing;
    const char* want;
    EntryKind kind;
};
const EntryCase kEntryCases[] = {
    {"file", "type=file;size=3;modify=20260101000000; main.jpg", FtpListing::Mlsd, "main.jpg",
     EntryKind::File},
    {"folder_with_blank", "type=dir;perm=elc; my Files", FtpListing::Mlsd, "my Files",
     EntryKind::Folder},
    {"upper_case_fact", "Type=DIR;Size=0; bkFiles", FtpListing::Mlsd, "bkFiles", EntryKind::Folder},
    // Some servers name the listed folder by its full path: it must never look like an entry.
    {"current_folder_full_path", "type=cdir;perm=el; /public_html/kvf", FtpListing::Mlsd,
     "/public_html/kvf", EntryKind::CurrentOrParent},
    {"parent", "type=pdir; ..", FtpListing::Mlsd, "..", EntryKind::CurrentOrParent},
    {"link_is_unknown", "type=OS.unix=slink:/x; link", FtpListing::Mlsd, "link", EntryKind::Unknown},
    {"bare_name", "main.jpg", FtpListing::Nlst, "main.jpg", EntryKind::Unknown},
};

class ListingEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ListingEntries, TellFilesFromFolders)
{
    const EntryCase& c = GetParam();
    const ListedEntry e = ListingEntry(QString::fromUtf8(c.line), c.listing);
    EXPECT_EQ(e.name, QString::fromUtf8(c.want));
    EXPECT_EQ(e.kind, c.kind);
}
INSTANTIATE_TEST_SUITE_P(Ftp, ListingEntries, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The site is /public_html/kvf/anna; the page folder "mypages".
class ServerPagesTest : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        if (IsSkipped())
            return;
        configure();
        app.publish.siteSubdomain = "kvf/anna";
        server()->makeFolder("/public_html/kvf/anna/mypages");
    }
    static QString site(const QString& rest) { return "/public_html/kvf/anna/" + rest; }
    FtpClient client() { return FtpClient(app.prompter, app.paths, account()); }

    // A page with pictures, its flip book and an embedded page's folder, and files whose
    // names are 4 characters or fewer.
    void writePage(const QString& folder, const QString& page)
    {
        const QString p = site(folder + "/");
        server()->writeFile(p + page + ".html", "<html>" + page.toUtf8() + "</html>");
        for (const char* f : {"main.jpg", "overlay.png", "a.js", "x", "bk.html",
                              "bkFiles/BKImage1.jpg", "bkFiles/blank.gif",
                              "tripFiles/trip.html", "tripFiles/bkFiles/BKImage1.jpg"})
            server()->writeFile(p + page + "Files/" + f, "data");
    }
};

TEST_F(ServerPagesTest, PageAndSecureFileExistOnlyUnderTheirExactName)
{
    server()->writeFile(site("mypages/Trip.html"), "x");
    server()->writeFile(site("secure/family.php"), "x");
    struct Case { const char* folder; const char* name; Presence want; };
    const Case pages[] = {
        {"mypages", "Trip.html", Presence::Present},
        {"mypages", "trip.html", Presence::Missing},  // letter case counts
        {"mypages", "Trip", Presence::Missing},
        {"nofolder", "Trip.html", Presence::Missing},
    };
    FtpClient c = client();
    for (const Case& k : pages) {
        SCOPED_TRACE(std::string(k.folder) + "/" + k.name);
        FtpReply r;
        EXPECT_EQ(ServerPageExists(c, app.publish, k.folder, k.name, &r), k.want);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
    EXPECT_EQ(SecureFileExists(c, app.publish, "family.php"), Presence::Present);
    EXPECT_EQ(SecureFileExists(c, app.publish, "Family.php"), Presence::Missing);
    // A name that would leave the folder is never sent.
    FtpReply r;
    EXPECT_EQ(ServerPageExists(c, app.publish, "..", "Trip.html", &r), Presence::Error);
    EXPECT_EQ(r.failure, FtpFailure::BadInput);
    // One log-in for all of it.
    EXPECT_EQ(server()->commands().filter(QRegularExpression("^USER ")).size(), 1);
}

TEST_F(ServerPagesTest, NoSecureFolderMeansNoFileAndAFailedLogInIsAnError)
{
    FtpClient c = client();
    EXPECT_EQ(SecureFileExists(c, app.publish, "family.php"), Presence::Missing);
    FtpClient wrong(app.prompter, app.paths, {server()->host(), "webuser", "wrong", {}});
    FtpReply r;
    EXPECT_EQ(ServerPageExists(wrong, app.publish, "mypages", "a.html", &r), Presence::Error);
    EXPECT_TRUE(r.message.startsWith(kFileTestFailedMessage)) << r.message.toStdString();
}

TEST_F(ServerPagesTest, DeletingAPageRemovesItsFilesFolderWholeAndThePageFileLast)
{
    writePage("mypages", "trip");
    writePage("mypages", "tripx");  // a neighbour whose name starts alike stays
    FtpClient c = client();
    const FtpReply r = DeleteServerPage(c, app.publish, "mypages", "trip");
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_FALSE(server()->exists(site("mypages/trip.html")));
    EXPECT_FALSE(server()->exists(site("mypages/tripFiles")));
    EXPECT_TRUE(server()->exists(site("mypages/tripx.html")));
    EXPECT_TRUE(server()->exists(site("mypages/tripxFiles/tripFiles/bkFiles/BKImage1.jpg")));
    QStringList deletes = server()->commands().filter(QRegularExpression("^(DELE|RMD) "));
    ASSERT_FALSE(deletes.isEmpty());
    EXPECT_EQ(deletes.last(), "DELE " + site("mypages/trip.html"));
    // A page that is not there is not deleted.
    EXPECT_FALSE(DeleteServerPage(c, app.publish, "mypages", "trip").ok);
}

TEST_F(ServerPagesTest, EmptyingAFolderDeletesItsPagesAndDeletingItRemovesEverything)
{
    writePage("mypages", "a");
    writePage("mypages", "b");
    server()->writeFile(site("mypages/pic.jpg"), "x");
    server()->makeFolder(site("mypages/other"));
    writePage("root", "a");  // the same name in another folder stays
    FtpClient c = client();
    FtpReply r = DeleteServerFolder(c, app.publish, "mypages", false);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    QStringList left = QDir(server()->local(site("mypages"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, QStringList({"other", "pic.jpg"}));
    EXPECT_TRUE(server()->exists(site("root/aFiles/main.jpg")));

    writePage("mypages", "c");
    r = DeleteServerFolder(c, app.publish, "mypages", true);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_FALSE(server()->exists(site("mypages")));
    EXPECT_TRUE(server()->exists(site("root/a.html")));
}

// Names a server lets hold line breaks and other control characters: each stays one
// entry, shown escaped, and no folder operation acts on it or on a name it looks like.
TEST_F(ServerPagesTest, NamesWithControlCharactersStayOneEntryAndStopAFolderDeletionBeforeItActs)
{
    writePage("mypages", "line");
    writePage("mypages", "keep");
    const QStringList hostile = {"evil\nline.html", "tab\tname.html", "bell\x07.html"};
    for (const QString& name : hostile)
        server()->writeFile(site("mypages/") + name, "hostile");
    FtpClient c = client();
    ASSERT_TRUE(PrepareServer(c).ok);
    QStringList names;
    ASSERT_TRUE(c.listNames(site("mypages"), names).ok);
    names.removeAll(".");
    names.removeAll("..");
    names.sort();
    // Each is one entry, shown escaped; "line.html" is listed only for the real file.
    EXPECT_EQ(names, QStringList({"bell\\x07.html", "evil\\nline.html", "keep.html", "keepFiles", "line.html",
                                  "lineFiles", "tab\\tname.html"}));
    EXPECT_EQ(ShownEntryName("a\r\nb\x7f"), "a\\r\\nb\\x7f");

    // Emptying or deleting the folder checks every name first and deletes nothing.
    const auto before = QDir(server()->local(site("mypages"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (bool remove : {false, true}) {
        const FtpReply r = DeleteServerFolder(c, app.publish, "mypages", remove);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith("Nothing was deleted: the server lists names that cannot be sent back to it"))
            << r.message.toStdString();
        EXPECT_TRUE(r.message.contains("\nevil\\nline.html\n")) << r.message.toStdString();
        EXPECT_EQ(QDir(server()->local(site("mypages"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(server()->readFile(site("mypages/lineFiles/main.jpg")), "data");
    }
}

TEST_F(ServerPagesTest, TransfersKeepEveryByte)
{
    const QByteArray bytes("line one\r\nline two\nthree\r\0\xff\xfe end", 31);
    QTemporaryDir local;
    const QString notes = local.filePath("notes.txt");  // a text name, sent binary all the same
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    FtpClient c = client();
    ASSERT_TRUE(PrepareServer(c).ok);
    FtpReply r = UploadFileToServerDir(c, PageFolderPath(c, app.publish, "mypages"), notes);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(server()->readFile(site("mypages/notes.txt")), bytes);

    server()->writeFile(site("mypages/trip.html"), bytes);
    server()->writeFile(site("secure/family.php"), bytes);
    const QString got = local.filePath("tempdl.html");
    r = DownloadServerPage(c, PageFolderPath(c, app.publish, "mypages"), "trip", got);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    QFile page(got);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), bytes);
    r = DownloadSecureFile(c, app.publish, "family", local.filePath("temp.php"));
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    QFile php(local.filePath("temp.php"));
    ASSERT_TRUE(php.open(QIODevice::ReadOnly));
    EXPECT_EQ(php.readAll(), bytes);

    // A missing file leaves the local copy as it was.
    EXPECT_FALSE(DownloadSecureFile(c, app.publish, "nobody", local.filePath("temp.php")).ok);
    EXPECT_TRUE(QFile::exists(local.filePath("temp.php")));
}

TEST_F(ServerPagesTest, UploadingAPageFileReplacesItWithoutDeletingItFirst)
{
    server()->writeFile(site("mypages/trip.html"), "old");
    QTemporaryDir local;
    QFile f(local.filePath("trip.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html>new</html>");
    f.close();
    FtpClient c = client();
    const FtpReply r = UploadPageFile(c, app.publish, "mypages", local.filePath("trip.html"));
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(server()->readFile(site("mypages/trip.html")), "<html>new</html>");
    EXPECT_TRUE(server()->commands().filter(QRegularExpression("^DELE ")).isEmpty());
}

// Without MLSD the listing gives bare names; the server's answer to a change of folder
// tells the sub-folders.
class ServerPagesWithoutMlsd : public ServerPagesTest
{
protected:
    static void SetUpTestSuite() { startServer({{"no-mlsd"}}); }
};

TEST_F(ServerPagesWithoutMlsd, DeletingAPageStillRemovesItsSubFolders)
{
    writePage("mypages", "trip");
    FtpClient c = client();
    const FtpReply r = DeleteServerPage(c, app.publish, "mypages", "trip");
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_FALSE(server()->exists(site("mypages/tripFiles")));
    EXPECT_FALSE(server()->exists(site("mypages/trip.html")));
}

// Deletions the server refuses: the page is either still whole or gone, never live without
// its pictures.
class ServerPagesRefusedDelete : public ServerPagesTest
{
protected:
    static void SetUpTestSuite() { startServer({{"refuse-dele=overlay.png"}}); }
};

TEST_F(ServerPagesRefusedDelete, AFailedDeletionNeverLeavesALivePageWithoutItsPictures)
{
    // Only the refused file: nothing can go, so the page stays whole.
    server()->writeFile(site("mypages/solo.html"), "x");
    server()->writeFile(site("mypages/soloFiles/overlay.png"), "x");
    // The refused file among others: whichever the server lists first, the page never
    // stays on the site with pictures missing.
    const char* const files[] = {"main.jpg", "overlay.png", "a.png", "b.png", "bkFiles/BKImage1.jpg"};
    server()->writeFile(site("mypages/trip.html"), "x");
    for (const char* f : files)
        server()->writeFile(site("mypages/tripFiles/") + f, "x");
    FtpClient c = client();

    FtpReply r = DeleteServerPage(c, app.publish, "mypages", "solo");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, 550) << r.message.toStdString();
    EXPECT_TRUE(server()->exists(site("mypages/solo.html")));
    EXPECT_TRUE(server()->exists(site("mypages/soloFiles/overlay.png")));

    r = DeleteServerPage(c, app.publish, "mypages", "trip");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(server()->exists(site("mypages/tripFiles/overlay.png")));
    if (server()->exists(site("mypages/trip.html"))) {
        for (const char* f : files)
            EXPECT_TRUE(server()->exists(site("mypages/tripFiles/") + f)) << f;
    }

    // A folder whose page could not go is not removed.
    r = DeleteServerFolder(c, app.publish, "mypages", true);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(server()->exists(site("mypages/soloFiles/overlay.png")));
}

class ServerPagesNoDeletes : public ServerPagesTest
{
protected:
    static void SetUpTestSuite() { startServer({{"refuse-dele"}}); }
};

TEST_F(ServerPagesNoDeletes, ARefusedDeletionLeavesThePageWhole)
{
    writePage("mypages", "trip");
    FtpClient c = client();
    const FtpReply r = DeleteServerPage(c, app.publish, "mypages", "trip");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.serverText.contains("550")) << r.serverText.toStdString();
    EXPECT_TRUE(server()->exists(site("mypages/trip.html")));
    EXPECT_TRUE(server()->exists(site("mypages/tripFiles/main.jpg")));
    EXPECT_TRUE(server()->exists(site("mypages/tripFiles/bkFiles/BKImage1.jpg")));
}

}  // namespace
