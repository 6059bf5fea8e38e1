// The local build of an Action Page: the render split at the active layer, the files
// written beside the chosen page, the questions before anything is replaced, and the
// page's own files left as they were.
#include "page/PageDocument.h"
#include "web/actionpage/ActionPageBuilder.h"
#include "pixels/JpegFiles.h"
#include "web/actionpage/EmbeddedPages.h"
#include "web/actionpage/LocalCopy.h"

#include "render/Compositor.h"
#include "render/RenderFixture.h"

#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>

using namespace kv::web;
using kv::page::HolderType;
using kv::page::LinkType;
using kv::page::TCollageGraphic;
using kv::pixels::Bitmap;

namespace {

// Both sides have to be below 4000 for the doubling: 3999 x 3000 becomes 7998 x 6000, while 100 x
// 4000 stays as it is because of its height alone.
TEST(ActionPageSizes, MainPictureIsDoubledBelow4000)
{
    struct Case { int w, h; QSize want; };
    for (const Case& c : {Case{980, 640, {1960, 1280}}, Case{3999, 3000, {7998, 6000}},
                          Case{4000, 3000, {4000, 3000}}, Case{100, 4000, {100, 4000}}})
        EXPECT_EQ(MainPictureSize(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST(ActionPageSizes, SizeFieldsAndPictureTypes)
{
    struct Case { const char* text; std::optional<int> want; };
    // Only a whole number above zero counts, with blanks around it ignored. "12a" and "9.5" give
    // no value; they are not cut down to 12 or 9.
    for (const Case& c : {Case{"980", 980}, Case{" 640 ", 640}, Case{"", std::nullopt}, Case{"12a", std::nullopt},
                          Case{"0", std::nullopt}, Case{"-5", std::nullopt}, Case{"9.5", std::nullopt}})
        EXPECT_EQ(PageSizeFromText(c.text), c.want) << c.text;
    struct Ext { const char* stored; const char* want; };
    // PNG stays PNG in lower case; the other endings here, the empty one included, are published
    // as .jpg.
    for (const Ext& e : {Ext{".png", ".png"}, Ext{".PNG", ".png"}, Ext{".jpg", ".jpg"}, Ext{".JPG", ".jpg"},
                         Ext{".jpeg", ".jpg"}, Ext{"", ".jpg"}})
        EXPECT_EQ(PublishedPictureExt(e.stored), QString(e.want)) << e.stored;
}

// Keeps the chosen page's folder apart from the application's working folders, so a test can list
// each tree and tell what a build wrote, replaced or left alone.
class ActionPageBuildTest : public RenderTest
{
protected:
    // The base class is constructed first, so t and app() can already be used here.
    ActionPageBuildTest()
    {
        out = t.root() + "/site/";
        QDir().mkpath(out);
        QDir().mkpath(app().paths.tempHTMLDir);
    }

    // A request that passes the checks; tests spoil single fields of it. The sizes are text
    // because the build itself has to parse them. For "Holiday" the build writes Holiday.html and
    // the folder HolidayFiles beside it.
    LocalBuildRequest request(const QString& name = "Holiday")
    {
        LocalBuildRequest r;
        r.pageFile = out + name + ".html";
        r.widthText = "200";
        r.heightText = "150";
        return r;
    }

    // Returns the number of the new object, which tests compare with the layer numbers. The
    // picture is opaque green, so a holder drawn by mistake would show up in a render.
    int holder(HolderType kind, double x1, double y1, double x2, double y2)
    {
        return addPicture(x1, y1, x2, y2, 0xFF00FF00, [&](TCollageGraphic& g) { g.holderType = kind; });
    }

    // Every file below `folder`, relative to it, sorted.
    static QStringList tree(const QString& folder)
    {
        QStringList files;
        // Hidden files are listed too, because the marker a build leaves in its files folder
        // starts with a dot. QDirIterator promises no order, hence the sort below.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // Ends in a slash, so file names are appended to it directly.
    QString out;
};

// 0 stands for no active layer, which a plain picture and a book holder leave unchanged. The video
// holder is added before the photo holder, so it lies lower and wins.
TEST_F(ActionPageBuildTest, ActiveLayerIsTheLowestSlideshowPhotoOrVideoHolder)
{
    addPicture(0.0, 0.0, 0.1, 0.1);
    EXPECT_EQ(ActiveLayer(page()), 0);
    holder(HolderType::BookHolder, 0.1, 0.1, 0.2, 0.2);
    EXPECT_EQ(ActiveLayer(page()), 0);
    const int video = holder(HolderType::VideoHolder, 0.1, 0.1, 0.2, 0.2);
    holder(HolderType::PhotoHolder, 0.1, 0.1, 0.2, 0.2);
    EXPECT_EQ(ActiveLayer(page()), video);
    EXPECT_EQ(VideoHolderZ(page()), video);
    // With a closing position set, the holder's level rises by 200, so object 3 would give 203.
    page().webPage.vidClosingX = 1;
    EXPECT_EQ(VideoHolderZ(page()), video + 200);
}

// On the 400 x 300 page, pixel (40,30) lies at 0.1 in the red picture, (280,210) at 0.7 in the
// blue one and (160,120) at 0.4 in the holder. The lower picture is white where nothing is drawn,
// while the upper one is clear there, since it is laid over the live content.
TEST_F(ActionPageBuildTest, RenderSplitsAtTheActiveLayerAndRestoresTheScreen)
{
    addPicture(0.0, 0.0, 0.2, 0.2, 0xFFFF0000);  // below
    holder(HolderType::SlideshowHolder, 0.3, 0.3, 0.5, 0.5);
    addPicture(0.6, 0.6, 0.8, 0.8, 0xFF0000FF);  // above
    // A selection has to exist for the test to see that the render puts it back.
    page().currentGraphic = 1;

    const SplitRender split = RenderAtActiveLayer(app());
    ASSERT_FALSE(split.failed);
    ASSERT_EQ(split.lower.size(), QSize(400, 300));
    ASSERT_EQ(split.upper.size(), QSize(400, 300));
    EXPECT_TRUE(isRed(split.lower.pixel(40, 30)));
    EXPECT_TRUE(isWhite(split.lower.pixel(280, 210)));
    EXPECT_TRUE(isClear(split.upper.pixel(40, 30)));
    EXPECT_TRUE(isBlue(split.upper.pixel(280, 210)));
    EXPECT_TRUE(isClear(split.upper.pixel(160, 120))) << "holders are not drawn";
    EXPECT_EQ(page().currentGraphic, 1) << "the selection comes back";
    EXPECT_FALSE(render().fullResolutionPending);
    EXPECT_EQ(app().doc.pageImage.size(), QSize(400, 300)) << "the view is composed again";
    EXPECT_TRUE(render().overlayVisible) << "around its selection";

    // Object 3 is the only one above the holder; the red picture below it does not call for an
    // overlay.
    page().graphic(3).visible = false;
    EXPECT_TRUE(RenderAtActiveLayer(app()).upper.isEmpty()) << "nothing visible above: no overlay";
}

// The renders leave the screen renderings as they were: after them the view is composed
// from those of the objects that were current, to the same picture, and only an object
// that had changed before the build is rendered.
TEST_F(ActionPageBuildTest, TheScreenIsComposedAgainFromTheRenderingsItHad)
{
    addPicture(0.0, 0.0, 0.2, 0.2, 0xFFFF0000);
    holder(HolderType::SlideshowHolder, 0.3, 0.3, 0.5, 0.5);
    addPicture(0.6, 0.6, 0.8, 0.8, 0xFF0000FF);
    // The first composition gives each object a rendering for the screen, which the build may then
    // reuse.
    kv::render::ApplyGraphics(app());
    const Bitmap before = app().doc.pageImage;
    // Marks one object as changed since that composition, without altering how it looks.
    page().object(3).graphicChanged = true;

    ASSERT_FALSE(RenderAtActiveLayer(app()).failed);
    // Of the three objects, the changed one is rendered for the screen and the other two are
    // pasted from what they had. Higher numbers here would mean that the full-size renders had
    // cost the objects their screen renderings.
    EXPECT_EQ(render().counts.rendered, 1);
    EXPECT_EQ(render().counts.pastedCached, 2);
    EXPECT_EQ(app().doc.pageImage, before);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(page().object(i).graphicChanged) << i;
}

TEST_F(ActionPageBuildTest, AFailedRenderIsReportedAndBuildsNothing)
{
    addPicture(0.1, 0.1, 0.3, 0.3);
    // Throws for every picture, so neither the full-size render nor the screen composition can
    // succeed.
    render().loadPicture = [](const QString&) -> Bitmap { throw std::runtime_error("damaged"); };
    // The full render fails, then the view's own composition, which fails alike.
    t.prompter.expectAlert("Error occurred in Apply Graphics routine", "Error Alert");
    t.prompter.expectAlert("Error occurred in Apply Graphics routine", "Error Alert");
    // Besides the two alerts from rendering, the build reports its own failure once.
    t.prompter.expectMessage(kBuildFailedMessage);
    EXPECT_FALSE(BuildLocalActionPage(app(), request()).built);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_FALSE(QFile::exists(out + "Holiday.html"));
    // The flag has to be cleared on the failing path as well as after a good render.
    EXPECT_FALSE(render().fullResolutionPending);
}

TEST_F(ActionPageBuildTest, BadSizeFieldsAndNamesStopBeforeAnythingRenders)
{
    addPicture(0.1, 0.1, 0.3, 0.3);
    int composed = 0;
    // Called for each composition; a count still at 0 at the end shows that the fields and the
    // name are checked first.
    render().composed = [&] { ++composed; };
    struct Case { const char* name; const char* width; const char* height; const char* message; };
    // Each row spoils one thing only, so the message tells which check stopped the build. The
    // sizes in the last row are good, which leaves the quote in the name as the cause.
    const Case cases[] = {
        {"Holiday", "", "150", kPageSizeMessage},
        {"Holiday", "200", "abc", kPageSizeMessage},
        {"a\"b", "200", "150", kPageNameMessage},
    };
    for (const Case& c : cases) {
        LocalBuildRequest r = request(c.name);
        r.widthText = c.width;
        r.heightText = c.height;
        t.prompter.expectMessage(c.message);
        EXPECT_FALSE(BuildLocalActionPage(app(), r).built) << c.name << c.width << c.height;
    }
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(composed, 0);
    EXPECT_TRUE(tree(out).isEmpty());
}

TEST_F(ActionPageBuildTest, MinimalBuildWritesThePageAndItsFilesFolderAndRebuildsTheSame)
{
    addPicture(0.0, 0.0, 0.5, 0.5, 0xFFFF0000);
    // Taken before the build, so the test can show that no working file was removed by it.
    const QStringList before = tree(app().paths.tempFilesDir);
    QStringList progress;
    bool nested = false;
    const BuildOutcome first = BuildLocalActionPage(app(), request(), [&](const QString& p) {
        progress << p;
        // Only the first progress report tries a second build, as each try brings up a message and
        // just one is expected.
        if (!nested) {
            // A click pumped while the build shows its progress starts no second build.
            nested = true;
            t.prompter.expectMessage(kBuildRunningMessage);
            EXPECT_FALSE(BuildLocalActionPage(app(), request()).built);
        }
    });
    ASSERT_TRUE(first.built);
    // The list names what belongs to the page, relative to the folder the page is in. The hidden
    // marker is found on disk but is not in the list.
    EXPECT_EQ(first.files, (QStringList{"Holiday.html", "HolidayFiles/main.jpg"}));
    EXPECT_EQ(tree(out), (QStringList{"Holiday.html", "HolidayFiles/.kolvane-action-page", "HolidayFiles/main.jpg"}));
    // The fields say 200 x 150, and the main picture is doubled to 400 x 300.
    EXPECT_EQ(QImageReader(out + "HolidayFiles/main.jpg").size(), QSize(400, 300));
    EXPECT_EQ(progress.first(), "PreparingFiles");
    EXPECT_EQ(progress.last(), "File Build Complete");
    const QStringList after = tree(app().paths.tempFilesDir);
    for (const QString& f : before)
        EXPECT_TRUE(after.contains(f)) << f.toStdString();
    EXPECT_FALSE(after.contains("main.jpg")) << "build outputs stay out of the working folder";

    QFile html(out + "Holiday.html");
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    // Kept for the comparison after the second build: the same page has to give the same bytes, so
    // nothing that changes from run to run may enter the HTML.
    const QByteArray firstHtml = html.readAll();
    html.close();
    EXPECT_TRUE(firstHtml.contains("HolidayFiles/main.jpg"));

    // Again: the overwrite question, then the same files.
    t.prompter.expectWarningYesNo(kOverwriteQuestion, true);
    // Only the overwrite question is expected. HolidayFiles came from a build, so replacing it
    // needs no question of its own.
    const BuildOutcome second = BuildLocalActionPage(app(), request());
    ASSERT_TRUE(second.built);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(second.files, first.files);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_EQ(html.readAll(), firstHtml);
}

TEST_F(ActionPageBuildTest, OverwriteIsAskedEvenOnAnEmptyPageAndNoKeepsEverything)
{
    QFile old(out + "Holiday.html");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("mine");
    old.close();
    // With no objects on the page the build might have stopped early; the question has to come all
    // the same.
    ASSERT_EQ(page().graphicCount, 0);
    // Answering no leads to the hint to choose another name, and the old file keeps its bytes.
    t.prompter.expectWarningYesNo(kOverwriteQuestion, false);
    t.prompter.expectMessage(kDifferentNameMessage);
    EXPECT_FALSE(BuildLocalActionPage(app(), request()).built);
    EXPECT_TRUE(t.prompter.allShown());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "mine");
}

TEST_F(ActionPageBuildTest, AFilesFolderNoBuildMadeIsReplacedOnlyAfterAsking)
{
    addPicture(0.0, 0.0, 0.5, 0.5);
    QDir().mkpath(out + "HolidayFiles");
    QFile mine(out + "HolidayFiles/notes.txt");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    // The question names the folder by its absolute path, so the text is put together the same way
    // here to match.
    const QString question = QString::fromLatin1(kReplaceFolderQuestion).arg(QFileInfo(out + "HolidayFiles").absoluteFilePath());
    // After a no, neither the folder nor the page may have been touched, so the page must not be
    // written before this question is answered.
    t.prompter.expectWarningYesNo(question, false);
    EXPECT_FALSE(BuildLocalActionPage(app(), request()).built);
    EXPECT_TRUE(QFile::exists(out + "HolidayFiles/notes.txt"));
    EXPECT_FALSE(QFile::exists(out + "Holiday.html"));

    // After a yes the whole folder is replaced, and files that no build made go with it. There is
    // still no Holiday.html, so the overwrite question does not come up.
    t.prompter.expectWarningYesNo(question, true);
    EXPECT_TRUE(BuildLocalActionPage(app(), request()).built);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_FALSE(QFile::exists(out + "HolidayFiles/notes.txt"));
}

// Both holders cover half the page each way, so with fields of 200 x 150 they measure 100 x 75.
// The landscape, portrait and square sources all have to come out at exactly that size; it is not
// doubled as the main picture is.
TEST_F(ActionPageBuildTest, HoldersGetTheirPicturesUnderPublishedNamesAndEditorFilesStay)
{
    const QString work = app().paths.tempFilesDir;
    kv::pixels::SaveBitmapFile(Bitmap(80, 60, 0xFFFF0000), work + "SSImage1.png");
    kv::pixels::SaveBitmapFile(Bitmap(60, 80, 0xFF0000FF), work + "SSImage2.png");
    kv::pixels::SaveBitmapFile(Bitmap(50, 50, 0xFF00FF00), work + "PH-1.png");
    holder(HolderType::SlideshowHolder, 0.0, 0.0, 0.5, 0.5);
    holder(HolderType::PhotoHolder, 0.5, 0.0, 1.0, 0.5);
    // The object's number goes into the published name: as the third object this link gives
    // PHImg3.png.
    const int link = addPicture(0.5, 0.5, 0.6, 0.6, 0xFFFF0000, [](TCollageGraphic& g) {
        g.link.type = LinkType::PopupPhoto;
        g.link.target = "PH-1.png";
    });
    // This target leads out of the working folder, so no copy of it may be listed among the built
    // files.
    addPicture(0.7, 0.7, 0.8, 0.8, 0xFFFF0000, [](TCollageGraphic& g) {
        g.link.type = LinkType::Audio;
        g.link.target = "../outside.mp3";
    });
    auto& mp = page().multiPage;
    // The position in this list gives the published number, the first entry becoming SSImg1.
    // slides counts from 1 instead, so slides[1] holds the caption of that same picture.
    mp.ssEditorFiles = {"SSImage1.png", "SSImage2.png"};
    // The upper-case ending has to be brought to .jpg, both in the published names and in the
    // page's own field, although the sources are PNG files.
    mp.slideshowHolder.ext = ".JPG";
    mp.photoHolder.ext = ".png";
    mp.slides[1].captionUpper = "Top";
    // Read before the build, to compare the editor's slide byte for byte afterwards.
    const QByteArray editorSlide = [&] {
        QFile f(work + "SSImage1.png");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    const BuildOutcome built = BuildLocalActionPage(app(), request());
    ASSERT_TRUE(built.built);
    const QString files = out + "HolidayFiles/";
    EXPECT_EQ(QImageReader(files + "SSImg1.jpg").size(), QSize(100, 75));
    EXPECT_EQ(QImageReader(files + "SSImg2.jpg").size(), QSize(100, 75));
    EXPECT_EQ(QImageReader(files + "PHImg" + QString::number(link) + ".png").size(), QSize(100, 75));
    EXPECT_TRUE(QFile::exists(files + "overlay.png"));
    // The script is demanded only where the slick folder has it, so the test also passes without
    // the library.
    EXPECT_TRUE(QFile::exists(files + "slickfiles/slick/slick.min.js") ||
                !QFile::exists(app().paths.slickDir + "slick.min.js"));
    EXPECT_FALSE(built.files.contains("HolidayFiles/outside.mp3"));
    EXPECT_EQ(mp.slideshowHolder.ext, ".jpg");
    // The slide's caption is drawn into the published slide only.
    const Bitmap slide = kv::pixels::ReadPictureFile(files + "SSImg1.jpg");
    // The source is red all over, so a pixel at the top middle that is not red belongs to the
    // upper caption.
    EXPECT_FALSE(isRed(slide.pixel(50, 2)));
    QFile kept(work + "SSImage1.png");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), editorSlide);
    // The working folder must not keep renders under their working names either.
    EXPECT_FALSE(QFile::exists(work + "PHImage" + QString::number(link) + ".png"));
    EXPECT_FALSE(QFile::exists(work + "main.jpg"));
}

TEST_F(ActionPageBuildTest, LocalPageIsOpenedByItsWholeEncodedPath)
{
    // A bare # would start a fragment and a bare % an escape, so the path reaches the file only if
    // it is encoded as a whole.
    const QString folder = t.root() + "/a #1 100%/";
    QDir().mkpath(folder);
    QFile page(folder + "p.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    EXPECT_TRUE(LinkToLocalWebPage(app(), folder + "p.html"));
    ASSERT_EQ(t.desktop.openedUrls.size(), 1);
    const QUrl url = t.desktop.openedUrls.first();
    EXPECT_EQ(url.toLocalFile(), QFileInfo(folder + "p.html").absoluteFilePath());
    EXPECT_TRUE(url.fragment().isEmpty());
    // A missing file and a folder are both turned down before the desktop is asked, so the count
    // of opened addresses stays at 1.
    EXPECT_FALSE(LinkToLocalWebPage(app(), folder + "missing.html"));
    EXPECT_FALSE(LinkToLocalWebPage(app(), folder));
    EXPECT_EQ(t.desktop.openedUrls.size(), 1);
}

}  // namespace

namespace {

// Makes the folders on the way, so "Folder.html/x" yields a folder called Folder.html. It returns
// void because ASSERT_TRUE needs that; a failed assertion leaves only this helper, and the calling
// test runs on.
void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The files a page loads by a relative address (src= and href=) that are not in its folder.
QStringList missingReferences(const QString& html)
{
    QFile f(html);
    // An entry in the list makes the caller's comparison with an empty list fail; an empty result
    // would look like a page with nothing missing.
    if (!f.open(QIODevice::ReadOnly))
        return {"unreadable " + html};
    const QString text = QString::fromUtf8(f.readAll());
    QStringList missing;
    // Finds only attribute values in double quotes. Being static, the pattern is compiled once.
    static const QRegularExpression ref(QStringLiteral("(?:src|href)\\s*=\\s*\"([^\"]*)\""));
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const QString address = it.next().captured(1);
        // Addresses within the page and those with a scheme, such as https: or data:, name no file
        // in the folder. The colon alone decides the latter.
        if (address.isEmpty() || address.startsWith('#') || address.contains(':'))
            continue;
        // Looked up from the folder of the HTML file itself, as a browser does, so bk.html is
        // checked against HolidayFiles and the main page against its parent.
        if (!QFileInfo::exists(QFileInfo(html).absolutePath() + '/' + address))
            missing << address;
    }
    return missing;
}

}  // namespace

TEST_F(ActionPageBuildTest, BookAndRedirectScriptsLieWhereThePagesLoadThem)
{
    // Gives the build scripts and styles to copy, whatever is installed. Only their names matter,
    // so one byte each will do.
    for (const char* name : {"jquery-1.4.min.js", "css_page_flip.js", "css_page_flip_fast.css",
                             "css_page_flip_medium.css", "css_page_flip_slow.css", "redirection-mobile.js",
                             "slick.min.js", "jquery-3.3.1.min.js"})
        writeFile(app().paths.slickDir + name);
    writeFile(app().paths.programDataDir + "blank.gif");
    holder(HolderType::BookHolder, 0.1, 0.1, 0.9, 0.9);
    // The page count shows in the last picture's name, BKBGImage-3.jpg, and flip speed 2 picks the
    // slow style. The fast style is there to be copied too but must be left out.
    page().multiPage.bookPageCount = 3;
    page().multiPage.bookFlipSpeed = 2;
    LocalBuildRequest r = request();
    r.includeMobileRedirect = true;
    r.mobileRedirectPage = "phone";
    const BuildOutcome built = BuildLocalActionPage(app(), r);
    ASSERT_TRUE(built.built);
    for (const char* file : {"HolidayFiles/slickfiles/bklib/jquery-1.4.min.js",
                             "HolidayFiles/slickfiles/bklib/css_page_flip.js",
                             "HolidayFiles/slickfiles/bklib/css_page_flip_slow.css",
                             "HolidayFiles/slickfiles/slick/redirection-mobile.js", "HolidayFiles/bk.html",
                             "HolidayFiles/bkFiles/BKBGImage-3.jpg"})
        EXPECT_TRUE(built.files.contains(file)) << file;
    EXPECT_FALSE(built.files.contains("HolidayFiles/slickfiles/bklib/css_page_flip_fast.css"));
    EXPECT_FALSE(built.files.contains("HolidayFiles/slickfiles/slick/slick.min.js")) << "no slideshow";
    EXPECT_EQ(missingReferences(out + "HolidayFiles/bk.html"), QStringList());
    EXPECT_EQ(missingReferences(out + "Holiday.html"), QStringList());

    // Without the redirect the page neither loads nor gets its script.
    t.prompter.expectWarningYesNo(kOverwriteQuestion, true);
    const BuildOutcome plain = BuildLocalActionPage(app(), request());
    ASSERT_TRUE(plain.built);
    EXPECT_FALSE(plain.files.contains("HolidayFiles/slickfiles/slick/redirection-mobile.js"));
    EXPECT_EQ(missingReferences(out + "Holiday.html"), QStringList());
}

// Each page differs from the good one in a single respect, so a refusal points to one rule.
// FindLinkedPages is checked first by itself, then through two builds, one where the user agrees
// to the copies and one where the user declines.
TEST_F(ActionPageBuildTest, LinkedPagesAreCheckedBeforeTheyAreRead)
{
    const QString elsewhere = t.root() + "/elsewhere/";
    writeFile(elsewhere + "Good.html", "<html>good</html>");
    writeFile(elsewhere + "GoodFiles/main.jpg");
    writeFile(elsewhere + "GoodFiles/slickfiles/slick/a.js");
    writeFile(elsewhere + "Bare.html");  // no files folder
    writeFile(elsewhere + "Linked.html");
    writeFile(elsewhere + "LinkedFiles/main.jpg");
    // QFile::link takes the target first, so this puts a link inside LinkedFiles that leads out of
    // it. Linked.html has its files folder like Good.html, and this entry is what gets it refused.
    ASSERT_TRUE(QFile::link(t.root() + "/secret.txt", elsewhere + "LinkedFiles/leak.txt"));
    writeFile(elsewhere + "Folder.html/x");  // a folder named like a page
    writeFile(elsewhere + "notes.txt");
    // The files folder is in place, which leaves the ending .txt as the reason for the refusal.
    writeFile(elsewhere + "notesFiles/a");
    writeFile(elsewhere + "Turned.html");
    QDir().mkpath(elsewhere + "real");
    // Here the files folder itself is a link, which is refused even though it leads to a real
    // folder.
    ASSERT_TRUE(QFile::link(elsewhere + "real", elsewhere + "TurnedFiles"));
    writeFile(t.root() + "/other/Good.html");  // the same name from elsewhere
    writeFile(t.root() + "/other/GoodFiles/main.jpg");

    // The order matters, because the refused list follows the order of the objects. Good.html
    // comes first and again last: the repeat must give neither a second entry nor a refusal. The
    // Good.html from the other folder would take the same place in HolidayFiles, so it is refused.
    const QStringList links = {elsewhere + "Good.html", elsewhere + "Bare.html", elsewhere + "Linked.html",
                               elsewhere + "Folder.html", elsewhere + "notes.txt", elsewhere + "Turned.html",
                               "relative/Good.html", t.root() + "/other/Good.html", elsewhere + "Good.html"};
    for (const QString& link : links)
        addPicture(0.1, 0.1, 0.2, 0.2, 0xFFFF0000, [&](TCollageGraphic& g) {
            g.link.type = LinkType::EmbeddedPage;
            g.link.target = link;
        });
    // A page kept in the working folder is the page's own: no question for it.
    writeFile(app().paths.tempFilesDir + "Inside.html");
    writeFile(app().paths.tempFilesDir + "InsideFiles/main.jpg");
    addPicture(0.1, 0.1, 0.2, 0.2, 0xFFFF0000, [&](TCollageGraphic& g) {
        g.link.type = LinkType::EmbeddedPage;
        g.link.target = "Inside.html";
    });
    // A popup photo that names a page is one too.
    addPicture(0.1, 0.1, 0.2, 0.2, 0xFFFF0000, [&](TCollageGraphic& g) {
        g.link.type = LinkType::PopupPhoto;
        g.link.target = elsewhere + "Good.HTML";
    });
    // The file exists and has GoodFiles beside it, so it is not refused for being missing.
    writeFile(elsewhere + "Good.HTML");

    const LinkedPages found = FindLinkedPages(page(), app().paths.tempFilesDir);
    ASSERT_EQ(found.usable.size(), 2);
    EXPECT_EQ(found.usable[0].path, elsewhere + "Good.html");
    // outside marks a page from beyond the working folder, the kind the user is asked about.
    EXPECT_TRUE(found.usable[0].outside);
    EXPECT_EQ(found.usable[1].fileName, "Inside.html");
    EXPECT_FALSE(found.usable[1].outside);
    EXPECT_EQ(found.refused,
              (QStringList{elsewhere + "Bare.html", elsewhere + "Linked.html", elsewhere + "Folder.html",
                           elsewhere + "notes.txt", elsewhere + "Turned.html", "relative/Good.html",
                           t.root() + "/other/Good.html", elsewhere + "Good.HTML"}));

    // Refused pages are named; the rest are copied only when the user agrees.
    const QString refused = QString::fromLatin1(kLinkedPagesRefusedMessage).arg(found.refused.join('\n'));
    // Only Good.html is named in the question, since Inside.html belongs to the page and is copied
    // without asking.
    const QString question = QString::fromLatin1(kLinkedPagesQuestion).arg(elsewhere + "Good.html");
    t.prompter.expectMessage(refused);
    t.prompter.expectYesNo(question, true);
    const BuildOutcome agreed = BuildLocalActionPage(app(), request());
    ASSERT_TRUE(agreed.built);
    // Files in nested folders come along with their paths. The filter matches part of a name, so a
    // copy of Good.HTML would show up in this list too.
    QStringList linkedFiles = agreed.files.filter("Good");
    EXPECT_EQ(linkedFiles, (QStringList{"HolidayFiles/Good.html", "HolidayFiles/GoodFiles/main.jpg",
                                        "HolidayFiles/GoodFiles/slickfiles/slick/a.js"}));
    EXPECT_TRUE(agreed.files.filter("leak").isEmpty());

    // The second build asks everything again; the earlier yes to the linked page is not
    // remembered.
    t.prompter.expectWarningYesNo(kOverwriteQuestion, true);
    t.prompter.expectMessage(refused);
    t.prompter.expectYesNo(question, false);
    const BuildOutcome declined = BuildLocalActionPage(app(), request());
    ASSERT_TRUE(declined.built) << "the page is built without them";
    EXPECT_TRUE(declined.files.filter("Good").isEmpty());
    EXPECT_TRUE(declined.files.contains("HolidayFiles/InsideFiles/main.jpg")) << "but with its own";
    // The copy from the first build has to vanish as well, which shows that the files folder is
    // made anew and not added to.
    EXPECT_FALSE(QFile::exists(out + "HolidayFiles/Good.html"));
    EXPECT_TRUE(t.prompter.allShown());
}

// The year is taken from the text file each popup link names: "Born: 3 May 1901" gives 1901, and a
// text without a date leaves the end of the address empty.
TEST_F(ActionPageBuildTest, HistoryEventsLookUpTheBirthYearOfEachPopupText)
{
    writeFile(app().paths.tempFilesDir + "text7.txt", "Anna\nBorn: 3 May 1901\n");
    writeFile(app().paths.tempFilesDir + "text8.txt", "No dates here\n");
    page().treeTemplate.addHistoryEventsBtn = 1;
    // The holder is object 1, so the two popup links become objects 2 and 3.
    holder(HolderType::TextHolder, 0.5, 0.5, 0.9, 0.9);
    for (const char* text : {"text7.txt", "text8.txt"})
        addPicture(0.1, 0.1, 0.2, 0.2, 0xFFFF0000, [&](TCollageGraphic& g) {
            g.link.type = LinkType::PopupText;
            g.link.target = text;
        });
    ASSERT_TRUE(BuildLocalActionPage(app(), request()).built);
    QFile html(out + "Holiday.html");
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.contains("/events/date/1901\")")) << "object 2's text";
    // The closing quote is part of the search; without it the address ending in 1901 would match
    // here as well.
    EXPECT_TRUE(text.contains("/events/date/\")")) << "object 3's text names no year";
}
