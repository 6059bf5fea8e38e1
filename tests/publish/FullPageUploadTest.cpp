// The FTP manager's full-page upload: the page's comment header, the script-address
// rewrite, the slide names and the upload plan of a page laid out on disk, and the upload
// itself against a real FTP server.
#include "publish/FullPageUpload.h"
#include "publish/PublishFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace kv::publish;

namespace {

// Makes missing parent folders first, so a test can name a deep path in one call. The ASSERT needs
// a void function and leaves only this helper: after a failed open the calling test runs on, with
// the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// One page text with the values the reader must find in it. Counts that are not given read as 0
// and a main type that is not given reads as .jpg.
struct HeaderCase
{
    const char* name;
    const char* page;
    int slides, photos, tags;
    const char* mainType;
    // Optional, because a missing line and an unreadable value differ: "<!--PageHeight=-->" gives
    // 0, while no PageHeight line at all gives nullopt.
    std::optional<int> height, width;
};
// The rows pin down the reader's rules: a key counts only at the very start of a line, the closing
// "-->" may be missing, and blanks and a carriage return around a value are dropped, so " 12 "
// reads as 12. A main type is lowered (.PNG becomes .png). One without a dot or with a path in it
// leaves .jpg in force, and of two main type lines the later one holds.
const HeaderCase kHeaderCases[] = {
    {"every_key",
     "<html>\n<!--numssimages:3-->\n<!--numphimages:2-->\n<!--numtags:4-->\n<!--MainType:.PNG-->\n"
     "<!--PageHeight=600-->\n<!--PageWidth=800-->\n",
     3, 2, 4, ".png", 600, 800},
    {"nothing_given", "<html><body></body></html>\n", 0, 0, 0, ".jpg", std::nullopt, std::nullopt},
    {"crlf_lines_and_blanks", "<!--numssimages: 12 -->\r\n<!--PageWidth=1024-->  \r\n", 12, 0, 0, ".jpg",
     std::nullopt, 1024},
    {"bad_numbers_read_as_zero", "<!--numssimages:many-->\n<!--PageHeight=-->\n", 0, 0, 0, ".jpg", 0,
     std::nullopt},
    {"key_must_start_the_line", "  <!--numssimages:5-->\n<p><!--MainType:.png--></p>\n", 0, 0, 0, ".jpg",
     std::nullopt, std::nullopt},
    {"no_closing_comment", "<!--numtags:7\n", 0, 0, 7, ".jpg", std::nullopt, std::nullopt},
    {"main_type_not_a_plain_extension", "<!--MainType:../../secret-->\n", 0, 0, 0, ".jpg", std::nullopt,
     std::nullopt},
    {"main_type_without_dot", "<!--MainType:png-->\n", 0, 0, 0, ".jpg", std::nullopt, std::nullopt},
    {"last_line_wins", "<!--MainType:.png-->\n<!--MainType:.gif-->\n", 0, 0, 0, ".gif", std::nullopt,
     std::nullopt},
};

TEST(FullPageHeader, ReadsTheCommentHeader)
{
    for (const HeaderCase& c : kHeaderCases) {
        SCOPED_TRACE(c.name);
        const PageCommentHeader h = ReadPageCommentHeader(c.page);
        EXPECT_EQ(h.slideCount, c.slides);
        EXPECT_EQ(h.popupPhotoCount, c.photos);
        EXPECT_EQ(h.tagCount, c.tags);
        EXPECT_EQ(h.mainType, c.mainType);
        EXPECT_EQ(h.pageHeight, c.height);
        EXPECT_EQ(h.pageWidth, c.width);
    }
}

// A link to a .txt popup is what marks a page as not made for the server; a popup frame that loads
// an .html file passes.
TEST(FullPageHeader, APageWithTextFilesIsNotBuiltForTheServer)
{
    EXPECT_FALSE(PageBuiltForServer("<html>\n<a href=\"popup1.txt\">x</a>\n"));
    EXPECT_TRUE(PageBuiltForServer("<html>\n<iframe id=\"phframe1\" src=\"tag1.html\">\n"));
}

TEST(FullPageHeader, KvprobePrintsWhatTheReaderReads)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("Trip.html");
    writeFile(page, "<!--numssimages:4-->\r\n<!--MainType:.PNG-->\n<!--PageWidth=800-->\n<a href=\"p1.txt\">\n");
    QProcess p;
    p.start(QStringLiteral(KVPROBE_EXE), {"page-header", page});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              "numssimages=4\nnumphimages=0\nnumtags=0\nMainType=.png\nPageHeight=none\nPageWidth=800\n"
              "built for server=no\n");
}

// Accepts https with a host, an optional port and an optional final slash, and appends kvpscripts/
// to it. Another path, a query, a user name or another scheme gives nullopt. So does a quote,
// which would end the src attribute that the address is written into.
TEST(FullPageRewrite, ScriptFolderIsOnlyAnHttpsHost)
{
    EXPECT_EQ(ScriptFolderAddress("https://scripts.example.org"), "https://scripts.example.org/kvpscripts/");
    EXPECT_EQ(ScriptFolderAddress("https://scripts.example.org:8443/"),
              "https://scripts.example.org:8443/kvpscripts/");
    for (const char* bad : {"", "http://scripts.example.org", "https://", "https://h.org/other",
                            "https://h.org/?x=1", "https://user:pw@h.org", "https://h.org\"onload=\"x",
                            "ftp://h.org"})
        EXPECT_EQ(ScriptFolderAddress(bad), std::nullopt) << bad;
}

// One line of a page and the whole line expected in its place, without line ends, so each rule is
// tested by itself.
struct RewriteCase
{
    const char* name;
    const char* line;
    const char* want;
};
// A macro and not a constant, because the compiler joins it with the string literals beside it in
// the table. It is undefined again after the last test that uses it.
#define HOST "https://s.example.org/kvpscripts/"
// Some rules replace the whole line and others only an address in it. The blank source row loses
// its indent and its semicolon, and the plain show row loses its closing script tag, while the
// google row gains one. Popup frames and page links keep only the file name:
// "../TripFiles/tag2.html" becomes "tag2.html". Full http addresses, links to pictures and unknown
// scripts stay as they are. Where a line matches both the link rule and the blank rule, only the
// link is changed.
const RewriteCase kRewriteCases[] = {
    {"blank_source", "  var blankSrc = \"scripts/blank.gif\";", "var blankSrc = \"" HOST "blank.gif\""},
    {"png_fix", "<script src=\"scripts/jspngfix.js\"></script>", "<script src=\"" HOST "jspngfix.js\"></script>"},
    {"google_show", "<script src=\"scripts/fadeslideshowgoogle.js\">",
     "<script type=\"text/javascript\" src=\"" HOST "fadeslideshowgoogle.js\"></script>"},
    {"plain_show_opening_only", "<script src='scripts/fadeslideshow.js'></script>",
     "<script type=\"text/javascript\" src=\"" HOST "fadeslideshow.js\">"},
    {"std_show", "<script src=\"scripts/fadeslideshow-std.js\">",
     "<script type=\"text/javascript\" src=\"" HOST "fadeslideshow-std.js\">"},
    {"mouseover_show", "<script src=\"scripts/fadeslideshow-mouseover.js\">",
     "<script type=\"text/javascript\" src=\"" HOST "fadeslideshow-mouseover.js\">"},
    {"popup_frame", "<iframe id=\"phframe2\" src=\"../TripFiles/tag2.html\" width=\"300\"></iframe>",
     "<iframe id=\"phframe2\" src=\"tag2.html\" width=\"300\"></iframe>"},
    {"popup_frame_on_the_web", "<iframe id=\"phframe2\" src=\"http://x.org/a/tag2.html\"></iframe>",
     "<iframe id=\"phframe2\" src=\"http://x.org/a/tag2.html\"></iframe>"},
    {"page_link", "<a href=\"../trips/next.html\">Next</a>", "<a href=\"next.html\">Next</a>"},
    {"page_link_after_markup", "<td></td><a href=\"../trips/next.html\">Next</a>",
     "<td></td><a href=\"next.html\">Next</a>"},
    {"page_link_without_folder", "<a href=\"../next.html\">Next</a>", "<a href=\"next.html\">Next</a>"},
    {"link_rule_wins_over_blank", "var blankSrc; <a href=\"../t/n.html\">", "var blankSrc; <a href=\"n.html\">"},
    {"link_to_a_picture_untouched", "<a href=\"../trips/big.jpg\">", "<a href=\"../trips/big.jpg\">"},
    {"other_script_untouched", "<script src=\"scripts/menu.js\"></script>",
     "<script src=\"scripts/menu.js\"></script>"},
};

TEST(FullPageRewrite, RewritesEachKindOfLine)
{
    for (const RewriteCase& c : kRewriteCases)
        EXPECT_EQ(RewriteScriptAddresses(c.line, HOST), QByteArray(c.want)) << c.name;
}

// The byte E9 standing alone is not valid UTF-8, so decoding and encoding the page as UTF-8 text
// would damage it. The page also mixes both kinds of line end and has none after its last line,
// and all of that must come back unchanged.
TEST(FullPageRewrite, KeepsLineEndsAndTheBytesOfOtherLines)
{
    const QByteArray page = "<p>caf\xe9</p>\r\n<script src=\"scripts/jspngfix.js\"></script>\r\n"
                            "\xe2\x82\xac\n<a href=\"../f/p.html\">p</a>";
    EXPECT_EQ(RewriteScriptAddresses(page, HOST),
              QByteArray("<p>caf\xe9</p>\r\n<script src=\"" HOST "jspngfix.js\"></script>\r\n"
                         "\xe2\x82\xac\n<a href=\"p.html\">p</a>"));
}
#undef HOST

// Slide numbers are padded to at least three digits and never cut: 7 gives 007 and 1000 stays
// 1000. The extensions come back in the order of the listing, in lower case, with notes.txt left
// out.
TEST(FullPageSlides, NamesAndExtensionsFollowTheListing)
{
    EXPECT_EQ(SlideFileName("Trip", 7, ".png"), "Trip-007.png");
    EXPECT_EQ(SlideFileName("Trip", 101, ".jpg"), "Trip-101.jpg");
    EXPECT_EQ(SlideFileName("Trip", 1000, ".jpg"), "Trip-1000.jpg");
    EXPECT_EQ(SlideExtensions({"b.PNG", "a.jpg", "notes.txt", "c.JPEG", "d.Jpg"}),
              QStringList({".png", ".jpg", ".jpg"}));
    // One listing is sorted into three kinds by name. The photo extension need not be at the end,
    // as b.jpg.bak counts as a photo, and case does not matter for a.PNG and d.MP3. The names
    // f.txt and g.htm fall into none of the lists.
    const QStringList names{"a.PNG", "b.jpg.bak", "c.html", "d.MP3", "e.wav", "f.txt", "g.htm"};
    EXPECT_EQ(PopupPhotoNames(names), QStringList({"a.PNG", "b.jpg.bak"}));
    EXPECT_EQ(TagTextNames(names), QStringList({"c.html"}));
    EXPECT_EQ(AudioNames(names), QStringList({"d.MP3", "e.wav"}));
}

// A page laid out on disk as the upload reads it.
class FullPageLayout : public ::testing::Test
{
protected:
    // The page file need not exist: the plan is made from its path and from the folder beside it.
    // Another name passed here does not change files(), which stays with TripFiles.
    QString page(const char* name = "Trip") const { return dir.path() + "/" + name + ".html"; }
    QString files(const QString& rest) const { return dir.path() + "/TripFiles/" + rest; }
    QTemporaryDir dir;
};

// Covers a page with every optional folder filled and checks the order of the plan as well as its
// size, since the upload works from that list.
TEST_F(FullPageLayout, APageOf101SlidesPlansEverySlide)
{
    for (int n = 1; n <= 101; ++n)
        writeFile(files("Tripssimages/" + SlideFileName("Trip", n, n == 101 ? ".PNG" : ".jpg")), "s");
    for (int n = 1; n <= 60; ++n)
        writeFile(files(QString("Tripphimages/PH%1.png").arg(n)), "p");
    writeFile(files("Triptagtexts/tag1.html"), "t");
    writeFile(files("Tripaudio/song.mp3"), "a");
    PageCommentHeader header;
    // Deliberately lower than the 101 slides on disk: the plan must count the folder and replace
    // this number. The popup photo count goes from 0 to 60 in the same way.
    header.slideCount = 3;
    header.mainType = ".png";
    const FullPagePlan plan = PlanFullPageUpload(page(), header, "/web", "/content/slick/");

    EXPECT_EQ(plan.page, "Trip");
    EXPECT_EQ(plan.header.slideCount, 101);
    EXPECT_EQ(plan.header.popupPhotoCount, 60);
    // A parent stands before its subfolders, so creating them in this order never needs a folder
    // that is not there yet.
    EXPECT_EQ(plan.serverFolders,
              QStringList({"/web/TripFiles", "/web/TripFiles/Tripmainimage", "/web/TripFiles/auximages",
                           "/web/TripFiles/Tripssimages", "/web/TripFiles/slick", "/web/TripFiles/Tripphimages",
                           "/web/TripFiles/Triptagtexts", "/web/TripFiles/Tripaudio"}));
    QStringList planned;
    // Paths are made relative to the temporary folder, whose name changes with each run. The slick
    // files lie outside that folder, so the test compares one of them through plan.files instead.
    for (const FullPageFile& f : plan.files)
        planned << QDir(dir.path()).relativeFilePath(f.local) + " -> " + f.serverFolder;
    // Four fixed pictures, 101 slides, four slick files, 60 popup photos, one tag text and one
    // sound: 171 in all.
    EXPECT_EQ(planned.size(), 4 + 101 + 4 + 60 + 1 + 1);
    EXPECT_EQ(planned.mid(0, 4),
              QStringList({"TripFiles/Tripmainimage/Trip.png -> /web/TripFiles/Tripmainimage",
                           "TripFiles/Tripmainimage/TripBG.jpg -> /web/TripFiles/Tripmainimage",
                           "TripFiles/auximages/blank.gif -> /web/TripFiles/auximages",
                           "TripFiles/auximages/CloseBtn.png -> /web/TripFiles/auximages"}));
    // Slide n stands at index 4 + n - 1, after the four pictures, so slide 7 is at 10 and slide
    // 101 at 104. Index 105 is then the first slick file.
    EXPECT_EQ(planned[4 + 6], "TripFiles/Tripssimages/Trip-007.jpg -> /web/TripFiles/Tripssimages");
    EXPECT_EQ(planned[4 + 100], "TripFiles/Tripssimages/Trip-101.png -> /web/TripFiles/Tripssimages");
    EXPECT_EQ(plan.files[105].local, "/content/slick/jquery.min.js");
    EXPECT_EQ(planned.last(), "TripFiles/Tripaudio/song.mp3 -> /web/TripFiles/Tripaudio");
    // The main pictures and the two auxiliary ones were never written to disk here, yet nothing is
    // reported: the plan lists them without looking for them.
    EXPECT_TRUE(plan.missing.isEmpty());
    EXPECT_EQ(plan.ftpLog, QStringList({"Finding PH Files:", "Num PH Images: 60", "Done Finding PH Files"}));
    EXPECT_EQ(plan.stepLog, QStringList({"tag1.html", "num tests=1"}));
}

// Without slides, photos, tags or sounds, their folders and the slick folder are left out of the
// plan. An empty server folder means the root, so the paths start with "/TripFiles", and the
// default main type makes the picture Trip.jpg.
TEST_F(FullPageLayout, APageWithoutSlidesOrExtrasPlansItsPicturesOnly)
{
    PageCommentHeader header;  // no "<!--MainType:" line
    const FullPagePlan plan = PlanFullPageUpload(page(), header, "", "/slick/");
    EXPECT_EQ(plan.serverFolders, QStringList({"/TripFiles", "/TripFiles/Tripmainimage", "/TripFiles/auximages"}));
    ASSERT_EQ(plan.files.size(), 4);
    EXPECT_EQ(QFileInfo(plan.files[0].local).fileName(), "Trip.jpg");
    EXPECT_TRUE(plan.missing.isEmpty());

    // The same layout is complete with a count of 0 and incomplete with a count of 2: an absent
    // slides folder matters only when the header announces slides.
    header.slideCount = 2;  // the header promises slides that are not there
    EXPECT_EQ(PlanFullPageUpload(page(), header, "", "/slick/").missing,
              QStringList({"Tripssimages: the slides folder is missing"}));
}

// The upload against a real server, of a small page laid out on disk.
class FullPageUploadServer : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // A skip raised in the base SetUp returns only from that function. Without this check the
        // lines below would go on to use a server that may not be running.
        if (IsSkipped())
            return;
        configure();
        server()->makeFolder("/web");
        local = dir.path() + "/site/";
        // The page holds a line to rewrite, a Latin-1 byte and two kinds of line end, so a change
        // to any other byte shows up in the comparison.
        writeFile(local + "Trip.html",
                  "<!--MainType:.png-->\n<script src=\"scripts/jspngfix.js\"></script>\n<p>caf\xe9</p>\r\n");
        const QString f = local + "TripFiles/";
        writeFile(f + "Tripmainimage/Trip.png", "main-png");
        // The length is given because of the zero byte: built from the bare literal, the array
        // would end after "bg\r\n". The 8 bytes also show whether a transfer changes line ends.
        writeFile(f + "Tripmainimage/TripBG.jpg", QByteArray("bg\r\n\0jpg", 8));
        writeFile(f + "auximages/blank.gif", "GIF89a");
        writeFile(f + "auximages/CloseBtn.png", "close");
        writeFile(f + "Tripssimages/Trip-001.jpg", "slide1");
        writeFile(f + "Tripssimages/Trip-002.png", "slide2");
        writeFile(f + "Triptagtexts/tag1.html", "<p>tag\r\n</p>");
        writeFile(f + "Tripaudio/song.mp3", QByteArray(5000, '\x7f'));
        // Each script holds its own name as content, which tells the test which file arrived. The
        // folder and the name are joined without a separator, so slickDir has to end in one.
        for (const char* script : {"jquery.min.js", "slick.css", "slick.min.js", "slick-theme.css"})
            writeFile(app.paths.slickDir + script, script);
    }
    QString local;
    // Only the host is given here; the kvpscripts folder is added during the upload, as the
    // expected page text shows.
    const QString host = "https://s.example.org";
};

TEST_F(FullPageUploadServer, EveryFileGoesUpByteForByteAndThePageLast)
{
    const FullPageUploadReport report = UploadFullPage(app.publish, app.prompter, app.paths,
                                                       {local + "Trip.html", "/web", host});
    EXPECT_EQ(report.outcome, FullPageOutcome::Complete) << report.notStored.join('\n').toStdString();
    EXPECT_EQ(server()->readFile("/web/Trip.html"),
              "<!--MainType:.png-->\n<script src=\"https://s.example.org/kvpscripts/jspngfix.js\"></script>\n"
              "<p>caf\xe9</p>\r\n");
    // Each stored file is compared with the one on disk and not with a literal, so what SetUp
    // writes can change without touching this test.
    for (const char* file : {"Tripmainimage/Trip.png", "Tripmainimage/TripBG.jpg", "auximages/CloseBtn.png",
                             "Tripssimages/Trip-002.png", "Triptagtexts/tag1.html", "Tripaudio/song.mp3"}) {
        QFile original(local + "TripFiles/" + file);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(server()->readFile(QString("/web/TripFiles/") + file), original.readAll()) << file;
    }
    EXPECT_EQ(server()->readFile("/web/TripFiles/slick/slick.css"), "slick.css");
    // The rewritten copy of the page must leave no tempHTML.html behind, neither on the server nor
    // beside the local page.
    EXPECT_FALSE(server()->exists("/web/tempHTML.html"));
    EXPECT_FALSE(QFile::exists(local + "tempHTML.html"));
    // With the page stored last, the new page never refers to files that are still on their way.
    EXPECT_EQ(report.stored.last(), "/web/Trip.html");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A page that fails the check gives no report at all, which differs from a report of a failed
// upload. The second half sends a proper page with an empty server folder, so its files land
// directly under the root.
TEST_F(FullPageUploadServer, AskedFromTheWindowThePageMustBeBuiltForTheServer)
{
    writeFile(local + "Local.html", "<a href=\"popup1.txt\">x</a>\n");
    prompter.expectOpenFile(local + "Local.html");
    prompter.expectAlert("This page has not been built for internet server.  Rebuild for internet.", "Information");
    EXPECT_EQ(UploadNewPage(app, "", host), std::nullopt);

    prompter.expectOpenFile(local + "Trip.html");
    const std::optional<FullPageUploadReport> report = UploadNewPage(app, "", host);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->ok());
    EXPECT_EQ(server()->readFile("/TripFiles/Tripssimages/Trip-001.jpg"), "slide1");
    EXPECT_TRUE(server()->exists("/Trip.html"));
    EXPECT_TRUE(prompter.allShown());
}

class FullPageUploadRefused : public FullPageUploadServer
{
protected:
    // Runs once, before the first test of this class, so all its tests share a server that refuses
    // to store this one name.
    static void SetUpTestSuite() { startServer({{"refuse-stor=Trip-002.png"}}); }
};

// The refused file is the second slide, so others may already have been sent by then. The old page
// and the old first slide must survive all the same, which works because files go up under
// temporary names and are put in place only when all have arrived.
TEST_F(FullPageUploadRefused, ARefusedFileIsNamedAndKeepsThePageOnTheServerWhole)
{
    prompter.expectOpenFile(local + "Trip.html");
    prompter.expectAlert("", "Error Alert");
    prompter.expectMessage("An error occurred while attempting this action.  Please try again.");
    server()->writeFile("/web/Trip.html", "old page");
    server()->writeFile("/web/TripFiles/Tripssimages/Trip-001.jpg", "old slide");
    const std::optional<FullPageUploadReport> report = UploadNewPage(app, "/web", host);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->outcome, FullPageOutcome::Stopped);
    ASSERT_EQ(report->notStored.size(), 1);
    EXPECT_EQ(report->notStored[0], "Trip-002.png: the server refused Trip-002.png: 553 Storing refused by the test "
                                    "server.");
    // value(0) gives an empty string when no alert was logged, so the check below then fails with
    // a message instead of reading past the end of the list.
    const QString alert = prompter.log.filter("alert: ").value(0);
    EXPECT_TRUE(alert.startsWith("alert: An error occurred while uploading this page\n\n"
                                 "Upload finished: 1 file(s) not stored; the page on the server was not changed\n"
                                 "Trip-002.png: "))
        << alert.toStdString();
    // Nothing was put in place: the old page and its slide stand, and no temporary file is left.
    EXPECT_EQ(server()->readFile("/web/Trip.html"), "old page");
    EXPECT_EQ(server()->readFile("/web/TripFiles/Tripssimages/Trip-001.jpg"), "old slide");
    // Walks the server's folder on the local disk, with all its subfolders, so leftovers are found
    // wherever the upload was working when it stopped.
    QDirIterator it(server()->local("/web"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_FALSE(it.next().contains("kvtmp-")) << it.filePath().toStdString();
}

}  // namespace
