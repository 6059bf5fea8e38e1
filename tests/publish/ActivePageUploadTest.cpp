// The upload of a built Action Page to a real FTP server: the tree the server build laid
// out, byte for byte, on one log-in; replacing a page; refused files named.
#include "publish/ActivePageUpload.h"
#include "pixels/JpegFiles.h"
#include "publish/PublishFixture.h"
#include "web/actionpage/LocalCopy.h"

#include "page/Page.h"
#include "pixels/Bitmap.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace kv::publish;
using kv::page::LinkType;
using kv::pixels::Bitmap;

namespace {

class ActivePageUploadTest : public PublishTest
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
        server()->makeFolder(kRoot);
        makeBuild();
    }

    // A built page as the server build leaves it: its HTML and pictures in the build's
    // folder, a slide with a caption, a one-page flip book, an audio link in the working
    // folder and a PDF link that points outside it, laid out by the local copy.
    void makeBuild()
    {
        folders = {app.paths.tempFilesDir, app.paths.tempHTMLDir + "ActionPageBuild/", app.paths.programDataDir,
                   app.paths.bookThemesDir};
        QDir().mkpath(folders.output);
        QDir().mkpath(folders.working);
        write(folders.output + "Holiday.html", "<html>Holiday</html>\n");
        kv::pixels::SaveBitmapFile(Bitmap(40, 30, 0xFF336699), folders.output + "main.jpg");
        kv::pixels::SaveBitmapFile(Bitmap(40, 30, 0x80FF0000), folders.output + "overlay.png");
        kv::pixels::SaveBitmapFile(Bitmap(60, 40, 0xFF00AA00), folders.output + "SSImage1.png");
        kv::pixels::SaveBitmapFile(Bitmap(30, 40, 0xFF0000AA), folders.output + "BKBGImage-1.jpg");
        write(folders.output + "bk.html", "<html>book</html>\n");
        write(folders.working + "song.mp3", QByteArray(3000, '\x7f'));
        write(app.paths.tempFilesDir + "../secret.txt", "do not publish");
        write(folders.programData + "blank.gif", "GIF89a");
        auto& page = app.page;
        page.pageWidth = 400;
        page.pageHeight = 300;
        page.holderPresentFlags.slideshowHolder = true;
        page.holderPresentFlags.bookHolder = true;
        page.multiPage.ssCount = 1;
        page.multiPage.slideshowHolder.ext = ".jpg";
        page.multiPage.slides[1].captionUpper = "Top";
        page.multiPage.slides[1].captionTextSize = 12;
        page.multiPage.bookBuildPageCount = 1;
        for (auto [kind, target] : {std::pair{LinkType::Audio, "song.mp3"}, std::pair{LinkType::Pdf, "../secret.txt"}}) {
            kv::page::PageObject object;
            object.graphic.visible = 1;
            object.graphic.link.type = kind;
            object.graphic.link.target = target;
            object.graphic.pictureSlot = page.lowestFreePictureSlot();
            object.graphic.savedImageID = page.lowestFreeRenderSlot();
            ASSERT_GT(page.appendObject(object), 0);
        }
        built = app.paths.tempHTMLDir + "ActionPageUpload/";
        const auto copied = kv::web::WriteLocalPage(app, folders, {built, "Holiday", false, {}}, {});
        ASSERT_EQ(copied.outcome, kv::web::LocalCopyOutcome::Copied);
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Every file below a local folder, relative to it, with its bytes.
    static std::map<QString, QByteArray> manifest(const QString& folder)
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(kv::web::kBuildMarkerFileName))
                continue;
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files[QDir(folder).relativeFilePath(path)] = f.readAll();
        }
        return files;
    }


    UploadReport upload(std::optional<bool> overwrite = std::nullopt)
    {
        progress.clear();
        return UploadActivePage(app.publish, app.prompter, app.paths, {"Holiday", "root", built, overwrite},
                                [&](const QString& text) { progress << text; });
    }

    int logins() const { return int(server()->commands().filter(QRegularExpression("^USER ")).size()); }

    const QString kRoot = "/public_html/kvf/anna/root";
    kv::web::BuildFolders folders;
    QString built;
    QStringList progress;
};

TEST_F(ActivePageUploadTest, TheServerHoldsTheLocalCopysTreeByteForByteAfterOneLogIn)
{
    // A link in the built tree is never followed.
    ASSERT_TRUE(QFile::link(app.paths.tempFilesDir + "../secret.txt", built + "HolidayFiles/secret.txt"));
    const auto want = manifest(built);
    ASSERT_TRUE(want.count("HolidayFiles/SSImg1.jpg"));
    ASSERT_TRUE(want.count("HolidayFiles/bkFiles/BKBGImage-1.jpg"));
    ASSERT_TRUE(want.count("HolidayFiles/song.mp3"));

    const UploadReport report = upload();
    EXPECT_EQ(report.outcome, UploadOutcome::Complete);
    EXPECT_EQ(report.notStored, QStringList());
    EXPECT_EQ(report.pageAddress, "https://example.com/kvf/anna/root/Holiday.html");
    EXPECT_EQ(manifest(server()->local(kRoot)), want);
    EXPECT_EQ(progress.last(), "Uploading Complete!!!");
    EXPECT_TRUE(progress.contains("Uploading Slideshow"));
    EXPECT_EQ(logins(), 1);
    // The page file goes last, after everything it shows.
    const QStringList stores = server()->commands().filter(QRegularExpression("^STOR "));
    EXPECT_TRUE(stores.last().endsWith("Holiday.html")) << stores.last().toStdString();
    // Nothing was there to replace: every file went up under its own name.
    EXPECT_EQ(stores.filter("kvtmp-").size(), 0);
    EXPECT_EQ(server()->commands().filter(QRegularExpression("^RNFR ")).size(), 0);
    // The captioned slide and the overlay's transparency are what the server holds.
    const Bitmap overlay = kv::pixels::ReadPictureFile(server()->local(kRoot + "/HolidayFiles/overlay.png"));
    EXPECT_EQ(qAlpha(overlay.pixel(5, 5)), 0x80);
    EXPECT_EQ(kv::pixels::ReadPictureFile(server()->local(kRoot + "/HolidayFiles/SSImg1.jpg")).size(), QSize(60, 40));
    // Nothing outside the working folder is published.
    EXPECT_EQ(server()->commands().filter("secret").size(), 0);
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(ActivePageUploadTest, ReplacingAPageAsksOnceUnlessTheBuildAskedAndRemovesOnlyLeftovers)
{
    server()->writeFile(kRoot + "/Holiday.html", "old page");
    server()->writeFile(kRoot + "/HolidayFiles/main.jpg", "old picture");
    server()->writeFile(kRoot + "/HolidayFiles/old-song.mp3", "old");
    server()->writeFile(kRoot + "/HolidayFiles/Trip/page.html", "old embedded page");
    server()->writeFile(kRoot + "/Other.html", "another page");

    prompter.expectWarningYesNo(kUploadOverwriteQuestion, false);
    EXPECT_EQ(upload().outcome, UploadOutcome::Cancelled);
    EXPECT_EQ(progress.last(), "Upload cancelled");
    EXPECT_EQ(server()->readFile(kRoot + "/Holiday.html"), "old page");
    EXPECT_EQ(server()->commands().filter(QRegularExpression("^(STOR|DELE|RMD) ")).size(), 0);

    prompter.expectWarningYesNo(kUploadOverwriteQuestion, true);
    UploadReport report = upload();
    EXPECT_EQ(report.outcome, UploadOutcome::Complete);
    // Only the files that replace one go up under a temporary name and are renamed.
    EXPECT_EQ(server()->commands().filter(QRegularExpression("^RNTO (?!.*/kvold-)")),
              QStringList({"RNTO " + kRoot + "/HolidayFiles/main.jpg", "RNTO " + kRoot + "/Holiday.html"}));
    QStringList removed = report.removed;
    removed.sort();
    EXPECT_EQ(removed, QStringList({"HolidayFiles/Trip/page.html", "HolidayFiles/old-song.mp3"}));
    auto want = manifest(built);
    want["Other.html"] = "another page";
    EXPECT_EQ(manifest(server()->local(kRoot)), want);
    EXPECT_FALSE(server()->exists(kRoot + "/HolidayFiles/Trip"));

    // The build's own answer stands: no second question.
    server()->clearCommands();
    report = upload(true);
    EXPECT_EQ(report.outcome, UploadOutcome::Complete);
    EXPECT_EQ(report.removed, QStringList());
    // Only the old copies moved aside while the new files went in place are deleted.
    EXPECT_EQ(server()->commands().filter(QRegularExpression("^(DELE|RMD) (?!.*/kvold-[0-9a-f]+-)")).size(), 0);
    EXPECT_EQ(server()->commands().filter(QRegularExpression("^RNTO (?!.*/kvold-)")).size(),
              qsizetype(manifest(built).size()));
    EXPECT_EQ(upload(false).outcome, UploadOutcome::Cancelled);
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(ActivePageUploadTest, NoLogInOrNoPageFolderStopsBeforeAnythingIsStored)
{
    app.publish.ftpPassword = "wrong";  // said as it is, not as a failed connection
    prompter.expectMessage("The FTP server refused the log-in: check the FTP user name and password. The server "
                           "said: \"530 Authentication failed.\"");
    EXPECT_EQ(upload().outcome, UploadOutcome::NotConnected);

    configure();
    app.publish.siteSubdomain = "kvf/nobody";  // its parent is missing: the page folder cannot be made
    prompter.expectMessage(kNoPageFolderMessage);
    EXPECT_EQ(upload().outcome, UploadOutcome::Stopped);
    EXPECT_EQ(progress.last(), "Upload stopped");
    EXPECT_EQ(server()->commands().filter(QRegularExpression("^STOR ")).size(), 0);
    EXPECT_TRUE(prompter.allShown());
}

// A page already on the server, as an earlier upload left it.
class FaultyServerUploadTest : public ActivePageUploadTest
{
protected:
    void putOldPage()
    {
        server()->writeFile(kRoot + "/Holiday.html", "<html>old Holiday</html>\n");
        server()->writeFile(kRoot + "/HolidayFiles/main.jpg", QByteArray(70000, 'o'));
        server()->writeFile(kRoot + "/HolidayFiles/overlay.png", "old overlay");
        server()->writeFile(kRoot + "/HolidayFiles/bkFiles/BKBGImage-1.jpg", "old book page");
        oldSite = manifest(server()->local(kRoot));
    }

    // After a failed upload: every old file byte-identical and no temporary file anywhere.
    void expectOldPageWhole(const UploadReport& report, const QString& file, const QString& cause)
    {
        EXPECT_EQ(report.outcome, UploadOutcome::Incomplete);
        EXPECT_EQ(manifest(server()->local(kRoot)), oldSite);
        EXPECT_EQ(report.left, QStringList());
        EXPECT_FALSE(progress.contains("Uploading Complete!!!"));
        EXPECT_TRUE(progress.last().endsWith("; the page on the server was not changed")) << progress.last().toStdString();
        ASSERT_FALSE(report.notStored.isEmpty());
        EXPECT_EQ(report.notStored[0], file + ": " + cause) << report.notStored[0].toStdString();
        EXPECT_EQ(report.stored, QStringList());
    }

    std::map<QString, QByteArray> oldSite;
};

class RefusingServerUploadTest : public FaultyServerUploadTest
{
protected:
    static void SetUpTestSuite()
    {
        FtpTestServer::Options options;
        options.faults = {"refuse-stor=overlay.png", "refuse-mkd=bkFiles"};
        startServer(options);
    }
};

TEST_F(RefusingServerUploadTest, ARefusedFileKeepsTheOldPageWholeAndIsNamed)
{
    // The flip book's folder cannot be made: the upload stops before the page goes up.
    prompter.expectMessage(kNoBookFolderMessage);
    UploadReport report = upload();
    EXPECT_EQ(report.outcome, UploadOutcome::Stopped);
    EXPECT_EQ(progress.last(), "Upload stopped");
    EXPECT_FALSE(server()->exists(kRoot + "/Holiday.html"));

    // A refused overlay: nothing is put in place, the old page with its pictures stays.
    putOldPage();
    prompter.expectMessage("");
    report = upload(true);
    expectOldPageWhole(report, "HolidayFiles/overlay.png",
                       "the server refused overlay.png: 553 Storing refused by the test server.");
    ASSERT_EQ(report.notStored.size(), 1);
    EXPECT_EQ(prompter.log.filter("message: Upload finished: 1 file(s) not stored; the page on the server was not "
                                  "changed\nHolidayFiles/overlay.png: the server refused overlay.png: 553")
                  .size(),
              1);

    // A good upload after the failed one puts the new page in place.
    ASSERT_TRUE(QFile::remove(built + "HolidayFiles/overlay.png"));
    report = upload(true);
    EXPECT_EQ(report.outcome, UploadOutcome::Complete) << report.notStored.join('\n').toStdString();
    EXPECT_EQ(server()->readFile(kRoot + "/Holiday.html"), "<html>Holiday</html>\n");
    EXPECT_EQ(server()->readFile(kRoot + "/HolidayFiles/main.jpg"), manifest(built)["HolidayFiles/main.jpg"]);
    EXPECT_FALSE(server()->exists(kRoot + "/HolidayFiles/overlay.png"));  // no longer named
    EXPECT_EQ(report.stored.last(), "Holiday.html");  // the page file goes in place last
    EXPECT_TRUE(prompter.allShown());
}

class DroppingServerUploadTest : public FaultyServerUploadTest
{
protected:
    static void SetUpTestSuite()
    {
        FtpTestServer::Options options;
        options.faults = {"drop-stor=main.jpg"};
        startServer(options);
    }
};

TEST_F(DroppingServerUploadTest, AConnectionLostMidFileKeepsTheOldPageWhole)
{
    write(built + "HolidayFiles/main.jpg", QByteArray(200000, 'n'));  // more than the 64 KiB that arrive
    putOldPage();
    prompter.expectMessage("");
    const UploadReport report = upload(true);
    expectOldPageWhole(report, "HolidayFiles/main.jpg", "connection lost while storing main.jpg");
    EXPECT_EQ(report.notStored.size(), 1);  // nothing more is tried on a lost connection

    // Once the picture no longer goes up, the same server takes the page.
    ASSERT_TRUE(QFile::remove(built + "HolidayFiles/main.jpg"));
    EXPECT_EQ(upload(true).outcome, UploadOutcome::Complete);
    EXPECT_EQ(server()->readFile(kRoot + "/Holiday.html"), "<html>Holiday</html>\n");
    EXPECT_TRUE(prompter.allShown());
}

// A file the account may not replace or move (another account's file in a shared folder):
// the files put in place before it was met go back as they were.
class LockedFileServerUploadTest : public FaultyServerUploadTest
{
protected:
    static void SetUpTestSuite()
    {
        FtpTestServer::Options options;
        options.faults = {"locked=overlay.png"};
        startServer(options);
    }
};

TEST_F(LockedFileServerUploadTest, AFileThatCannotBePutInPlaceLeavesEveryOldFileAsItWas)
{
    putOldPage();
    prompter.expectMessage("");
    const UploadReport report = upload(true);
    EXPECT_EQ(report.outcome, UploadOutcome::Incomplete);
    // The book page and main.jpg were put in place before the overlay: they are back.
    EXPECT_EQ(manifest(server()->local(kRoot)), oldSite);
    EXPECT_EQ(report.stored, QStringList());
    EXPECT_EQ(report.notStored,
              QStringList{"the server refused to put overlay.png in place: 550 Renaming refused by the test server."});
    EXPECT_TRUE(progress.last().endsWith("; the page on the server was not changed")) << progress.last().toStdString();

    // Without the overlay the page goes up, and no old copy is left beside the new files.
    ASSERT_TRUE(QFile::remove(built + "HolidayFiles/overlay.png"));
    EXPECT_EQ(upload(true).outcome, UploadOutcome::Complete);
    EXPECT_EQ(server()->readFile(kRoot + "/HolidayFiles/main.jpg"), manifest(built)["HolidayFiles/main.jpg"]);
    for (const auto& [path, bytes] : manifest(server()->local(kRoot)))
        EXPECT_FALSE(path.contains("kvtmp-") || path.contains("kvold-")) << path.toStdString();
    EXPECT_TRUE(prompter.allShown());
}

// Some servers rename onto no name that is taken: the old files are moved aside first.
class NoRenameOverServerUploadTest : public FaultyServerUploadTest
{
protected:
    static void SetUpTestSuite()
    {
        FtpTestServer::Options options;
        options.faults = {"no-rename-over"};
        startServer(options);
    }
};

TEST_F(NoRenameOverServerUploadTest, APageIsReplacedOnAServerThatRenamesOntoNoTakenName)
{
    putOldPage();
    const UploadReport report = upload(true);
    EXPECT_EQ(report.outcome, UploadOutcome::Complete) << report.notStored.join('\n').toStdString();
    EXPECT_EQ(manifest(server()->local(kRoot)), manifest(built));  // every old name now holds the new file
    EXPECT_TRUE(prompter.allShown());
}

}  // namespace
