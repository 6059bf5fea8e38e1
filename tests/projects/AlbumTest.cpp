/*
 * Builds albums from real page files written under the test root and compares the resulting folder
 * tree, the rewritten home page and the page records with exact expectations. A test adds pages to
 * an AlbumBuilder, sets `selected`, calls the function that acts on that selection, and builds.
 * The limit, link and list tests work on paths that are not created, because those calls need
 * names alone. Each expected alert, message or question is queued on t.prompter before the call
 * that raises it.
 */
#include "base/AppContext.h"
#include "projects/album/AlbumBuilder.h"
#include "projects/album/AlbumPagesList.h"
#include "support/TestApp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::projects;

namespace {

struct AlbumTest : ::testing::Test
{
    // googletest constructs a new fixture for each TEST_F, so one test's queued prompts and
    // settings do not reach the next.
    TestApp t;
    AppContext& app() { return t.app(); }
    QString site() { return t.root() + "/site"; }

    void write(const QString& relative, const QByteArray& text)
    {
        const QString path = site() + "/" + relative;
        // QFile::open does not create missing folders, so the parents are made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A generated page P with its files folder: a script, a main picture, a slide picture.
    void page(const QString& name, const QByteArray& body)
    {
        write(name + ".html", body);
        write(name + "Files/scripts/run.js", "js");
        write(name + "Files/scripts/notes.txt", "not copied");
        // The page's name is repeated in its picture folders: page "a" gives
        // aFiles/amainimage/main.jpg.
        write(name + "Files/" + name + "mainimage/main.jpg", "jpg");
        write(name + "Files/" + name + "ssimages/slide.JPG", "upper-case extension: not copied");
        write(name + "Files/" + name + "ssimages/slide.png", "png");
    }
    // Every file under the album folder, relative to the site.
    QStringList albumFiles(const QString& album)
    {
        QStringList files;
        QDirIterator it(site() + "/" + album, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(site()).relativeFilePath(it.next());
        // QDirIterator promises no order, and the caller compares whole lists.
        files.sort();
        return files;
    }
};

TEST_F(AlbumTest, BuildsTheLayoutFromThreePages)
{
    // Covers four kinds of reference: two page links on one line, an outside address and a
    // picture. The expected home page below changes the first link and keeps the rest as written.
    page("home", "<html>\n<!-- has slideshow -->\n<a href=\"a.html\">A</a> <a href=\"b.html\">B</a>\n"
                 "<a href=\"http://example.com/x.html\">out</a>\n<img src=\"homeFiles/homemainimage/main.jpg\">\n");
    page("a", "<html>a</html>\n");
    page("b", "<html>b</html>\n");
    AlbumBuilder album;
    ASSERT_EQ(AddAlbumPages(app().prompter, album, {site() + "/a.html", site() + "/home.html", site() + "/b.html"}),
              3);
    // Zero-based: home.html was added second.
    album.selected = 1;
    SetAlbumCover(album);
    EXPECT_EQ(album.albumName, "home");
    EXPECT_EQ(album.pages[1].listText(), "home.html (Home)");
    // Replaces the name just taken from the cover. It shapes the output as the folder Trip, the
    // file Trip-Home.html and the subfolder TripPages.
    album.albumName = "Trip";

    const QStringList written = BuildAlbum(app().prompter, album);
    // Three pages with four files each: the HTML, the main picture, the PNG slide and the script.
    // notes.txt and slide.JPG are left out.
    EXPECT_EQ(written.size(), 12);
    EXPECT_EQ(albumFiles("Trip"),
              (QStringList{"Trip/Trip-Home.html", "Trip/TripPages/a.html", "Trip/TripPages/aFiles/amainimage/main.jpg",
                           "Trip/TripPages/aFiles/assimages/slide.png", "Trip/TripPages/aFiles/scripts/run.js",
                           "Trip/TripPages/b.html", "Trip/TripPages/bFiles/bmainimage/main.jpg",
                           "Trip/TripPages/bFiles/bssimages/slide.png", "Trip/TripPages/bFiles/scripts/run.js",
                           "Trip/homeFiles/homemainimage/main.jpg", "Trip/homeFiles/homessimages/slide.png",
                           "Trip/homeFiles/scripts/run.js"}));
    // Every folder of each page is there, filled or not.
    EXPECT_TRUE(QDir(site() + "/Trip/TripPages/aFiles/aphimages").exists());
    // The cover differs here: its phimages folder is not made, while the one of a.html exists
    // though it is empty.
    EXPECT_FALSE(QDir(site() + "/Trip/homeFiles/homephimages").exists());
    QFile home(site() + "/Trip/Trip-Home.html");
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    EXPECT_EQ(home.readAll(),
              "<html>\n<!-- has slideshow -->\n<a href=\"TripPages/a.html\">A</a> <a href=\"b.html\">B</a>\n"
              "<a href=\"http://example.com/x.html\">out</a>\n<img src=\"homeFiles/homemainimage/main.jpg\">\n");
}

TEST_F(AlbumTest, ALongLineIsRewrittenWhole)
{
    // Long enough that reading the line in smaller pieces, or cutting it, would lose part of the
    // tail or the newline.
    const QByteArray tail(3000, 'x');
    const QByteArray line = "<a href=\"p.html\">" + tail + "</a>\n";
    EXPECT_EQ(RewriteAlbumHomeLine(line, "APages/"), "<a href=\"APages/p.html\">" + tail + "</a>\n");
    EXPECT_EQ(RewriteAlbumHomeLine("<img src=\"x.jpg\">\n", "APages/"), "<img src=\"x.jpg\">\n");
}

TEST_F(AlbumTest, OneHundredPagesAtMost)
{
    QStringList hundred;
    for (int i = 0; i < 100; ++i)
        hundred << QString("/pages/p%1.html").arg(i);
    AlbumBuilder album;
    t.prompter.expectAlert(kAlbumTooManyMessage, "Information");
    // 101 pages in one call are refused as a whole: none of the first hundred is kept.
    EXPECT_EQ(AddAlbumPages(app().prompter, album, hundred + QStringList{"/pages/one-more.html"}), 0);
    EXPECT_TRUE(album.pages.empty());
    EXPECT_EQ(AddAlbumPages(app().prompter, album, hundred), 100);
    t.prompter.expectAlert(kAlbumTooManyMessage, "Information");
    // The limit counts pages already held, so one more on top of 100 is refused too.
    EXPECT_EQ(AddAlbumPages(app().prompter, album, {"/pages/one-more.html"}), 0);
    EXPECT_EQ(album.pages.size(), 100u);
}

TEST_F(AlbumTest, LinksBetweenPages)
{
    AlbumBuilder album;
    AddAlbumPages(app().prompter, album, {"/s/p1.html", "/s/p2.html", "/s/p3.html"});
    // Setting Next from page 1 to page 2 also fills the reverse link, Previous, on page 2.
    ASSERT_TRUE(SetAlbumLink(app().prompter, album, 1, 2, AlbumLink::Next));
    EXPECT_EQ(album.pages[1].nextLink, "p3.html");
    EXPECT_EQ(album.pages[2].previousLink, "p2.html");
    ASSERT_TRUE(SetAlbumLink(app().prompter, album, 0, 2, AlbumLink::Jumpback));
    t.prompter.expectAlert(kAlbumNeedsTwoMessage, "Error Alert");
    // An index of -1 stands for a second page that was not chosen.
    EXPECT_FALSE(SetAlbumLink(app().prompter, album, 1, -1, AlbumLink::Previous));
    // Removing page 3 empties every link that named it.
    album.selected = 2;
    // Links hold file names, so clearing them means matching "p3.html" in the remaining pages.
    RemoveAlbumPage(album);
    EXPECT_EQ(album.pages.size(), 2u);
    EXPECT_EQ(album.pages[1].nextLink, "");
    EXPECT_EQ(album.pages[0].jumpbackLink, "");
    EXPECT_EQ(album.selected, -1);
    // A second cover replaces the first.
    album.selected = 0;
    SetAlbumCover(album);
    album.selected = 1;
    SetAlbumCover(album);
    EXPECT_FALSE(album.pages[0].home);
    EXPECT_TRUE(album.pages[1].home);
}

TEST_F(AlbumTest, NoHomePageCreatesNothing)
{
    page("a", "<html>a</html>\n");
    AlbumBuilder album;
    AddAlbumPages(app().prompter, album, {site() + "/a.html"});
    album.albumName = "Trip";
    t.prompter.expectMessage(kAlbumNoHomeMessage);
    // No cover was set, and the refusal comes before any folder is made.
    EXPECT_TRUE(BuildAlbum(app().prompter, album).isEmpty());
    EXPECT_FALSE(QDir(site() + "/Trip").exists());
}

TEST_F(AlbumTest, PagesManagerList)
{
    AlbumPagesList list;
    ASSERT_TRUE(AddAlbumListPage(app().paths, list, "/pages/Summer.kvp"));
    ASSERT_TRUE(AddAlbumListPage(app().paths, list, "/pages/noextension"));
    EXPECT_EQ(list.names, (QStringList{"Summer", ""}));
    QFile file(app().paths.programDataDir + kAlbumListFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file starts with an empty line, then holds name:path lines. A path without an extension
    // gets an empty name, which leaves its line starting with the colon.
    EXPECT_EQ(file.readAll(), "\nSummer:/pages/Summer.kvp\n:/pages/noextension\n");
    file.close();
    // Counts from 1, unlike AlbumBuilder's selection: 1 removes Summer, the first entry, and the
    // selection then falls to 0.
    list.selected = 1;
    RemoveAlbumListPage(app().paths, list);
    EXPECT_EQ(list.paths, QStringList{"/pages/noextension"});
    EXPECT_EQ(list.selected, 0);

    t.prompter.expectAlert(kAlbumNoPageMessage, "Information");
    EXPECT_EQ(AlbumPageToOpen(app().prompter, app().paths, list, ""), "");
    // Answering no to the search question yields an empty path, so nothing is opened.
    t.prompter.expectYesNo(kAlbumSearchQuestion, false);
    EXPECT_EQ(AlbumPageToOpen(app().prompter, app().paths, list, "/pages/noextension"), "");
}

}  // namespace
