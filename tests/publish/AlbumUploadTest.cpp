// The album upload: its server paths, addresses, script-line rewrite and log-in answer as
// tables, then the log-in against a loopback HTTPS server and the album work against the
// loopback FTP server.
#include "publish/AlbumUpload.h"
#include "publish/HttpsStub.h"
#include "publish/PublishFixture.h"

#include <QDir>

using namespace kv::publish;

namespace {

// The expected strings spell out the tree that the upload tests later look for on the FTP server.
// A page called NAME has its file NAME.html beside a NAMEFiles folder, which holds its main
// picture and its slides. A change to a path here must go together with the served() checks
// further down.
TEST(AlbumUploadPaths, LayoutOfAnAlbum)
{
    // The cover is a page named after its album, so "summer" occurs twice in its paths. An inner
    // page has the same shape one folder deeper, under summerPages.
    const AlbumPageLayout cover = AlbumCoverLayout("anna", "summer");
    const AlbumPageLayout inner = AlbumPageLayoutIn("anna", "summer", "beach");
    // Slides 1, 12 and 100 pin the number's padding: it is filled with zeros to three digits,
    // giving 001, 012 and 100.
    const std::pair<QString, const char*> cases[] = {
        {AlbumUserFolder("anna"), "/anna"},
        {AlbumFolder("anna", "summer"), "/anna/summer"},
        {cover.pageFile(), "/anna/summer/summer.html"},
        {cover.mainImage(), "/anna/summer/summerFiles/summermainimage/summer.png"},
        {cover.slide(1), "/anna/summer/summerFiles/summerssimages/summer-001.jpg"},
        {cover.slide(12), "/anna/summer/summerFiles/summerssimages/summer-012.jpg"},
        {cover.slide(100), "/anna/summer/summerFiles/summerssimages/summer-100.jpg"},
        {AlbumScriptsFolder("anna", "summer"), "/anna/summer/scripts"},
        {AlbumPagesFolder("anna", "summer"), "/anna/summer/summerPages"},
        {inner.pageFile(), "/anna/summer/summerPages/beach.html"},
        {inner.mainImage(), "/anna/summer/summerPages/beachFiles/beachmainimage/beach.png"},
        {inner.slide(3), "/anna/summer/summerPages/beachFiles/beachssimages/beach-003.jpg"},
    };
    for (const auto& [got, want] : cases)
        EXPECT_EQ(got, want);
}

TEST(AlbumUploadPaths, AddressesOfAlbumsAndPages)
{
    // One address ends with a slash and the other does not. Both must be joined to the path with
    // exactly one slash, so the expected addresses look alike in that place.
    AlbumUploadSettings s;
    s.sharingSiteAddress = "https://share.example.test/";
    s.pageHostAddress = "https://pages.example.test";
    const std::pair<QString, const char*> cases[] = {
        {AlbumAddress(s, "anna", "summer"),
         "https://share.example.test/kvpsharing/anna/summer/summer.html"},
        {AlbumPageAddress(s, "anna", "summer", "beach"),
         "https://share.example.test/kvpsharing/anna/summer/summerPages/beach.html"},
        {SinglePageAddress(s, "anna", "home"),
         "https://pages.example.test/KolvanePro/anna/home/home.html"},
        // Names are path parts of the address, whatever they hold.
        {AlbumPageAddress(s, "anna", "my album", "a#b?c"),
         "https://share.example.test/kvpsharing/anna/my%20album/my%20albumPages/a%23b%3Fc.html"},
    };
    for (const auto& [got, want] : cases)
        EXPECT_EQ(got, want);
}

// The number of "../" steps follows from the depth of the page. A cover lies in anna/summer and
// goes up two folders, an inner page lies in anna/summer/summerPages and goes up three, so both
// reach the same scripts folder beside the user folders.
TEST(AlbumUploadPaths, ScriptLinesLoadFromTheSharedScriptsFolder)
{
    struct Case {
        const char* line;
        AlbumPageKind kind;
        const char* want;
    };
    // Whatever stood before the script's file name is dropped: a full address, "scripts/" or
    // "homeFiles/scripts/". The quote character, the rest of the line and its line end stay. The
    // blank.gif row shows that a variable's value is rewritten too, not just a script tag.
    const Case cases[] = {
        {"<script src=\"http://h.test/x/scripts/jspngfix.js\"></script>\n", AlbumPageKind::Cover,
         "<script src=\"../../scripts/jspngfix.js\"></script>\n"},
        {"<script src='scripts/fadeslideshow.js'></script>\r\n", AlbumPageKind::Inner,
         "<script src='../../../scripts/fadeslideshow.js'></script>\r\n"},
        {"<script src=\"homeFiles/scripts/fadeslideshowgoogle.js\">", AlbumPageKind::Cover,
         "<script src=\"../../scripts/fadeslideshowgoogle.js\">"},
        {"  var blankSrc = \"scripts/blank.gif\";", AlbumPageKind::Inner,
         "  var blankSrc = \"../../../scripts/blank.gif\";"},
        // Lines that load nothing of the four stay as they are.
        {"<script src=\"scripts/jquery.js\"></script>", AlbumPageKind::Cover,
         "<script src=\"scripts/jquery.js\"></script>"},
        {"<p>scripts/jspngfix.js</p>", AlbumPageKind::Cover, "<p>scripts/jspngfix.js</p>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewriteAlbumScriptLine(c.line, c.kind), QByteArray(c.want)) << c.line;

    // A whole page: only the marked lines change, the rest (bytes of any encoding, line
    // ends, a last line without one) stays.
    const QByteArray page = "<p>caf\xe9</p>\r\n<script src=\"scripts/jspngfix.js\"></script>\nend";
    // The byte e9 on its own is not valid UTF-8, so a rewrite that decoded the page to text and
    // encoded it again would fail here. The page therefore has to be handled as bytes from end to
    // end.
    EXPECT_EQ(RewriteAlbumScriptLines(page, AlbumPageKind::Cover),
              QByteArray("<p>caf\xe9</p>\r\n<script src=\"../../scripts/jspngfix.js\"></script>\nend"));
}

// These are the pure parts of the log-in and of the list shown to the user, checked without a
// server. They turn raw answers and folder listings into a verdict or into rows.
TEST(AlbumUploadPaths, LogInAnswersAndListRows)
{
    struct Case {
        const char* answer;
        AlbumLoginCheck want;
    };
    // The answer is split at the bars. The first field tells whether there is a record and the
    // third is compared with the typed password, case included. The first field counts before the
    // password: "|anna|secret" carries the right password and is still NoRecord. "7|anna" has a
    // record but no third field, so it is WrongPassword.
    const Case cases[] = {
        {"7|anna|secret|anna@x", AlbumLoginCheck::Ok},
        {"7|anna|Secret|anna@x", AlbumLoginCheck::WrongPassword},
        {"7|anna", AlbumLoginCheck::WrongPassword},
        {"|anna|secret", AlbumLoginCheck::NoRecord},
        {"no record", AlbumLoginCheck::NoRecord},
        {"", AlbumLoginCheck::NoRecord},
        {"||||", AlbumLoginCheck::NoRecord},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAlbumLoginAnswer(c.answer, "secret"), c.want) << c.answer;

    AlbumUploadSettings s;
    // A host reached by plain http, or one that already carries a query, gives no request at all,
    // so the log-in cannot go out over an unencrypted connection.
    for (const char* host : {"", "http://acc.test", "https://acc.test/?q=1"}) {
        s.accountServiceHost = host;
        EXPECT_FALSE(AlbumLoginRequest(s, "anna")) << host;
    }
    s.accountServiceHost = "https://acc.test/";
    // The user name is percent-encoded as a query value. Left as it is, the "&" in "a&b c" would
    // end the username parameter after "a" and the service would look up another user.
    EXPECT_EQ(AlbumLoginRequest(s, "a&b c"),
              "https://acc.test/KolvanePro/getuserdatabyname.php?username=a%26b%20c");

    // Listing names shorter than five characters are dropped, which also removes the dot entry:
    // "abcd" has four and goes, "abcde" has five and stays.
    EXPECT_EQ(AlbumNamesFromListing({"abcd", "abcde", ".", "summer"}),
              (QStringList{"abcde", "summer"}));
    // The cover row comes first and is made from the album name, not from the listing. Of the
    // listing, names ending in .html with something before the ending become rows, shown without
    // the ending, so a page's picture folder does not appear as a page.
    EXPECT_EQ(AlbumPageRows("summer", QStringList{"beach.html", "beachFiles", ".html", "x.htm"}),
              (QStringList{"summer - CoverPage", "beach"}));
    // No listing at all is different from a listing without pages: nullopt marks the album as a
    // single page.
    EXPECT_EQ(AlbumPageRows("summer", std::nullopt), QStringList{"summer - Single Page Album"});
    // The way back from a row to a page name. Both suffixes must be cut off again, because the
    // name is what paths and addresses are built from.
    EXPECT_EQ(PageNameOfRow("summer - CoverPage"), "summer");
    EXPECT_EQ(PageNameOfRow("summer - Single Page Album"), "summer");
    EXPECT_EQ(PageNameOfRow("beach"), "beach");
}

class AlbumUploadTest : public PublishTest
{
protected:
    // The account service is the stub, so its base address must be passed in. The FTP password is
    // not part of the settings; a test writes it to the credential store under
    // kAlbumPasswordCredential before it logs in.
    AlbumUploadSettings settings(const HttpsStub& stub) const
    {
        AlbumUploadSettings s;
        s.ftpHost = server()->host();
        s.ftpUser = server()->options().user;
        s.sharingSiteAddress = "https://share.example.test";
        s.pageHostAddress = "https://pages.example.test";
        s.accountServiceHost = stub.base();
        return s;
    }
    // A local page with its main picture, `slides` slides and the four scripts beside it.
    QString writePage(const QString& folder, const QString& name, const QByteArray& html, int slides)
    {
        QDir().mkpath(folder + "/scripts");
        // The layout class used for server paths also builds the local tree here, so the files lie
        // where the same relative paths lead on the server.
        const AlbumPageLayout local{folder, name};
        QDir().mkpath(local.mainImageFolder());
        QDir().mkpath(local.slidesFolder());
        // ASSERT_TRUE leaves the enclosing function with a plain return, which compiles only where
        // the return type is void. Inside this lambda it ends just the one write, not writePage.
        // The QFile closes when the lambda ends, so the bytes are on disk before an upload reads
        // them.
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write(local.pageFile(), html);
        // The content names the page it belongs to, so a picture stored under another page's path
        // would show up in the comparison.
        write(local.mainImage(), "PNG-" + name.toUtf8());
        for (int n = 1; n <= slides; ++n)
            write(local.slide(n), "JPG" + QByteArray::number(n));
        // Each script holds its own file name as content, which lets a test compare the served
        // file with the name it asked for.
        for (const char* script : kAlbumScriptFiles)
            write(folder + "/scripts/" + script, script);
        return local.pageFile();
    }
    // Reads the file straight from the server's root folder on disk, not over FTP. A file that
    // cannot be opened gives "<missing>", so one EXPECT_EQ can tell an absent file from an empty
    // one.
    QByteArray served(const QString& path) const
    {
        QFile f(server()->rootDir() + path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList shown() const { return messages(); }
};

// Two passwords are in play. The typed one, "secret", is compared with the account service's
// answer; the stored one opens the FTP connection. The test breaks one at a time to show which
// check stops the log-in.
TEST_F(AlbumUploadTest, LogInChecksTheAccountThenConnects)
{
    // The answer is registered for the path alone, while the recorded requests further down
    // include the query.
    HttpsStub stub(HttpsStub::Answers{{"/KolvanePro/getuserdatabyname.php", "7|anna|secret|a@x"}});
    if (!stub.running())
        GTEST_SKIP() << stub.problem().toStdString();
    creds.write(kAlbumPasswordCredential, server()->options().password);
    struct Case {
        const char* user;
        const char* password;
        const char* message;  // "" = logged in
    };
    const Case cases[] = {
        {"anna", "", "You must enter both a user name and a password to log in"},
        {"anna", "wrong", "Login Failed. Incorrect Password. Please try again."},
        {"anna", "secret", ""},
    };
    for (const Case& c : cases) {
        // A new uploader for each case keeps a connection made by one case from counting for the
        // next.
        AlbumUploader uploader(app.prompter, app.paths, app.credentials, settings(stub), stub.authority());
        if (*c.message)
            prompter.expectMessage(c.message);
        // The message decides the expected result: a case with a message must fail and stay
        // unconnected, the case without one must log in.
        EXPECT_EQ(uploader.logIn(c.user, c.password), !*c.message) << c.user << c.password;
        EXPECT_EQ(uploader.connected(), !*c.message);
        EXPECT_TRUE(prompter.allShown());
    }
    // Three cases but two requests: without a password the log-in stops before it asks the
    // service. The wrong password does cause a request, since it is compared here with the answer
    // and is not sent along.
    EXPECT_EQ(stub.requests(), (QStringList{"/KolvanePro/getuserdatabyname.php?username=anna",
                                            "/KolvanePro/getuserdatabyname.php?username=anna"}));

    // A certificate that does not verify is no answer: no record, nothing connected.
    AlbumUploader untrusted(app.prompter, app.paths, app.credentials, settings(stub), stub.otherAuthority());
    prompter.expectMessage("No record found for this user name.  Please re-enter user name");
    // User, password and stub are the same as in the case that succeeded; the certificate
    // authority is the only difference.
    EXPECT_FALSE(untrusted.logIn("anna", "secret"));

    // A wrong account password stops at the FTP log-in.
    creds.write(kAlbumPasswordCredential, "not-it");
    AlbumUploader refused(app.prompter, app.paths, app.credentials, settings(stub), stub.authority());
    prompter.expectMessage("Login failed.  Please check your user name and password and try again.");
    // The account check passes as before, so the refusal can come only from the FTP server, which
    // does not accept the stored password.
    EXPECT_FALSE(refused.logIn("anna", "secret"));
}

// One album goes through its whole life in a single session. The steps build on each other: each
// list, selection and address check relies on what the previous step left on the server and in the
// uploader.
TEST_F(AlbumUploadTest, AlbumsAreUploadedListedChangedAndDeleted)
{
    HttpsStub stub(HttpsStub::Answers{{"/KolvanePro/getuserdatabyname.php", "7|anna|secret"}});
    if (!stub.running())
        GTEST_SKIP() << stub.problem().toStdString();
    creds.write(kAlbumPasswordCredential, server()->options().password);
    QDir(server()->rootDir()).mkdir("anna");
    QTemporaryDir local;
    const QByteArray script = "<script src=\"scripts/jspngfix.js\"></script>\n";
    // Both pages are written to one folder on purpose. uploadAlbum is given the cover's path alone
    // and takes XMas.html from beside it as an inner page.
    const QString cover = writePage(local.path(), "summer", "<h1>cover</h1>\n" + script, 2);
    writePage(local.path(), "XMas", script, 0);  // "Release.html" is not there

    AlbumUploader uploader(app.prompter, app.paths, app.credentials, settings(stub), stub.authority());
    ASSERT_TRUE(uploader.logIn("anna", "secret"));
    prompter.expectMessage("The album \"summer\" has been successfully added to the album.");
    ASSERT_TRUE(uploader.uploadAlbum(cover));
    // Both local pages hold the same script line, but the cover comes out with two steps up and
    // the inner page with three.
    EXPECT_EQ(served("/anna/summer/summer.html"),
              "<h1>cover</h1>\n<script src=\"../../scripts/jspngfix.js\"></script>\n");
    EXPECT_EQ(served("/anna/summer/summerPages/XMas.html"),
              "<script src=\"../../../scripts/jspngfix.js\"></script>\n");
    EXPECT_EQ(served("/anna/summer/summerFiles/summermainimage/summer.png"), "PNG-summer");
    EXPECT_EQ(served("/anna/summer/summerFiles/summerssimages/summer-002.jpg"), "JPG2");
    // After an upload the uploader is back at the list of albums, mode 1, and the new album is
    // already in its rows.
    EXPECT_EQ(uploader.listMode(), 1);
    EXPECT_EQ(uploader.rows(), QStringList{"summer"});

    // address() follows the selected row, and showAlbumPages() opens the album selected here.
    uploader.selectRow(0);
    EXPECT_EQ(uploader.address(), "https://share.example.test/kvpsharing/anna/summer/summer.html");
    ASSERT_TRUE(uploader.showAlbumPages());
    EXPECT_EQ(uploader.rows(), (QStringList{"summer - CoverPage", "XMas"}));

    // A page of a name the album holds is refused; a new one is added.
    QTemporaryDir other;
    const QString again = writePage(other.path(), "XMas", "new", 0);
    prompter.expectMessage("This album already contains a page by this name - XMas.  You can "
                           "either upload this file as an Update Album Page, or rename it and "
                           "upload it as a new page.");
    EXPECT_FALSE(uploader.addAlbumPage(again));
    // The local file holds "new", so finding the first seven characters of the old page proves
    // that the refused upload did not overwrite it.
    EXPECT_EQ(served("/anna/summer/summerPages/XMas.html").left(7), "<script");
    // The rows come by name ignoring letter case, the cover first, whatever order the
    // server lists the pages in (the test server lists them from Z to A).
    const QString zoo = writePage(other.path(), "zoo", "zoo", 1);
    prompter.expectMessage("The page \"zoo\" has been successfully added to the album.");
    ASSERT_TRUE(uploader.addAlbumPage(zoo));
    EXPECT_EQ(uploader.rows(), (QStringList{"summer - CoverPage", "XMas", "zoo"}));

    // The cover cannot be deleted; a page can, after the question.
    uploader.selectRow(0);
    prompter.expectMessage("You cannot remove the album cover page.  You can, however, choose to replace it");
    EXPECT_FALSE(uploader.deleteAlbumPage());
    // Row 1 is XMas, as the sorted list above shows. The address now leads into summerPages, while
    // the cover's did not.
    uploader.selectRow(1);
    EXPECT_EQ(uploader.address(),
              "https://share.example.test/kvpsharing/anna/summer/summerPages/XMas.html");
    // The answer No gives false without any further message; the same call is then repeated with
    // Yes.
    prompter.expectYesNo("This will delete this page from the album stored on the server. Do you wish to do this?", false);
    EXPECT_FALSE(uploader.deleteAlbumPage());
    prompter.expectYesNo("This will delete this page from the album stored on the server. Do you wish to do this?", true);
    prompter.expectMessage("The page \"XMas\" has been deleted.");
    ASSERT_TRUE(uploader.deleteAlbumPage());
    // Deleting a page has to remove its file and its picture folder, or pictures would stay behind
    // that no list shows.
    EXPECT_EQ(served("/anna/summer/summerPages/XMas.html"), "<missing>");
    EXPECT_FALSE(QFileInfo::exists(server()->rootDir() + "/anna/summer/summerPages/XMasFiles"));
    EXPECT_EQ(uploader.rows(), (QStringList{"summer - CoverPage", "zoo"}));

    // Deleting an album needs the album list and a selection.
    prompter.expectMessage("You are currently not displaying your albums.");
    // The uploader still shows the pages of an album here, so a row number would not stand for an
    // album.
    EXPECT_FALSE(uploader.deleteAlbum());
    // Going back to the albums leaves no row selected, and deleteAlbum() says so before it asks
    // its question.
    ASSERT_TRUE(uploader.showAllAlbums());
    prompter.expectMessage("You must select an album to delete.");
    EXPECT_FALSE(uploader.deleteAlbum());
    uploader.selectRow(0);
    prompter.expectYesNo("This will completely delete this album from the server. Do you wish to do this?", true);
    prompter.expectMessage("The album \"summer\" has been deleted.");
    ASSERT_TRUE(uploader.deleteAlbum());
    EXPECT_FALSE(QFileInfo::exists(server()->rootDir() + "/anna/summer"));
    EXPECT_TRUE(uploader.rows().isEmpty());
    EXPECT_TRUE(prompter.allShown());
}

// A single page differs from an album: its scripts are uploaded into its own scripts folder, so
// the relative address "scripts/fadeslideshow.js" still works and the page is sent byte for byte,
// line end included. Its address also starts from the page host instead of the sharing site.
TEST_F(AlbumUploadTest, SinglePageGoesUpUnchangedWithItsScripts)
{
    HttpsStub stub(HttpsStub::Answers{{"/KolvanePro/getuserdatabyname.php", "7|anna|secret"}});
    if (!stub.running())
        GTEST_SKIP() << stub.problem().toStdString();
    creds.write(kAlbumPasswordCredential, server()->options().password);
    QDir(server()->rootDir()).mkdir("anna");
    QTemporaryDir local;
    const QByteArray html = "<script src=\"scripts/fadeslideshow.js\"></script>\r\n";
    const QString page = writePage(local.path(), "home", html, 1);

    AlbumUploader uploader(app.prompter, app.paths, app.credentials, settings(stub), stub.authority());
    ASSERT_TRUE(uploader.logIn("anna", "secret"));
    ASSERT_TRUE(uploader.uploadPage(page));
    EXPECT_EQ(served("/anna/home/home.html"), html);
    EXPECT_EQ(served("/anna/home/homeFiles/homessimages/home-001.jpg"), "JPG1");
    for (const char* script : kAlbumScriptFiles)
        EXPECT_EQ(served(QStringLiteral("/anna/home/scripts/") + script), script);
    EXPECT_EQ(uploader.address(), "https://pages.example.test/KolvanePro/anna/home/home.html");

    // "Create a New User" makes the folder; a name that is not one path part makes none.
    EXPECT_TRUE(uploader.createUser("bert"));
    EXPECT_TRUE(QFileInfo(server()->rootDir() + "/bert").isDir());
    prompter.expectMessage(kAlbumActionFailed);
    // As a path, "../x" would lead out of the folder in which users are made, so the name is
    // refused.
    EXPECT_FALSE(uploader.createUser("../x"));
    EXPECT_TRUE(prompter.allShown());
}

// A refused file names what failed and the album is not announced as added.
class AlbumUploadRefused : public AlbumUploadTest
{
protected:
    // GoogleTest calls this once, before the suite's first test, so all its tests share this
    // server. The two faults hit different stages: summer-002.jpg is a slide of a cover, XMas.html
    // is an inner page's file.
    static void SetUpTestSuite()
    {
        startServer({{"refuse-stor=summer-002.jpg", "refuse-stor=XMas.html"}});
    }
};

TEST_F(AlbumUploadRefused, ARefusedFileIsNamedInsteadOfSuccess)
{
    HttpsStub stub(HttpsStub::Answers{{"/KolvanePro/getuserdatabyname.php", "7|anna|secret"}});
    if (!stub.running())
        GTEST_SKIP() << stub.problem().toStdString();
    creds.write(kAlbumPasswordCredential, server()->options().password);
    QDir(server()->rootDir()).mkdir("anna");
    QTemporaryDir local, other;
    AlbumUploader uploader(app.prompter, app.paths, app.credentials, settings(stub), stub.authority());
    ASSERT_TRUE(uploader.logIn("anna", "secret"));

    // With two slides the first is accepted and the second refused, so the upload fails partway
    // through the pictures.
    const QString slides = writePage(local.path(), "summer", "cover", 2);
    prompter.expectMessage("Error uploading home page Slideshow Images");
    EXPECT_FALSE(uploader.uploadAlbum(slides));
    // The page file goes last, so an album whose pictures failed never shows its page.
    EXPECT_EQ(served("/anna/summer/summer.html"), "<missing>");

    // "winter" has no slides, so neither fault touches its cover. The upload gets as far as the
    // inner page XMas and fails there.
    const QString cover = writePage(other.path(), "winter", "cover", 0);
    writePage(other.path(), "XMas", "xmas", 0);
    prompter.expectMessage("Error uploading - XMas.html");
    EXPECT_FALSE(uploader.uploadAlbum(cover));
    // A failure in an inner page does not take back the cover, which was already stored.
    EXPECT_EQ(served("/anna/winter/winter.html"), "cover");
    EXPECT_TRUE(prompter.allShown());
}

}  // namespace
