// The flip book's own page: the blank page that lets an even book close on its back cover,
// the sounds that page clicks select, the binding overlays and close zones, and the
// panorama boxes.
#include "web/actionpage/BookPage.h"

#include "pixels/Bitmap.h"
#include "pixels/JpegFiles.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv::web;
using kv::page::Page;
using kv::pixels::Bitmap;

namespace {

// Checks the HTML of a flip book at two levels. The first test runs the whole writer on real page
// pictures, then reads bk.html and the pictures back. The others fill in page and check the lines
// BookPageLines returns, with the number of built pages passed in by hand. Each test has its own
// folder and page, as gtest makes a new fixture object per test. folder has to end in a slash,
// since file names are appended straight to it.
class BookPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without this stop, a directory that could not be made would leave folder as "/", the
        // root.
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/";
    }

    // Gives each picture its page number as colour, in the blue channel, so red stays near 0 and a
    // white page stands out.
    void pages(int count, QSize size = {40, 60})
    {
        page.multiPage.bookPageCount = count;
        for (int k = 1; k <= count; ++k)
            ASSERT_TRUE(kv::pixels::SaveBitmapFile(Bitmap(size.width(), size.height(), 0xFF000000 | QRgb(k)), 
                folder + "BKBGImage-" + QString::number(k) + ".jpg", 100));
    }

    // built is handed over as it is, so the caller counts in the blank page of an even book: 4
    // pages are passed as 5.
    QStringList lines(int built, QSize size = {200, 300})
    {
        return BookPageLines(page, size, built, ".", folder);
    }

    // Counts occurrences, not matching lines. Each line is searched alone, so a part that runs
    // over a line end is not found.
    static int count(const QStringList& text, const QString& part)
    {
        int n = 0;
        for (const QString& line : text)
            n += line.count(part);
        return n;
    }

    QTemporaryDir dir;
    QString folder;
    Page page;
};

TEST_F(BookPage, EvenBookGetsABlankPageBeforeItsBackCover)
{
    struct Case { const char* name; int pages; bool lastMissing; int built; };
    const Case cases[] = {
        {"four_pages", 4, false, 5},
        {"three_pages", 3, false, 3},
        {"last_picture_missing", 4, true, 4},
    };
    for (const Case& c : cases) {
        // A new folder per case keeps the pictures and bk.html of one case out of the next. It is
        // removed when the round ends, so folder has to be set again each time.
        QTemporaryDir fresh;
        folder = fresh.path() + "/";
        pages(c.pages);
        if (c.lastMissing)
            QFile::remove(folder + "BKBGImage-" + QString::number(c.pages) + ".jpg");
        const auto built = WriteBookPageHTML(page, {40, 60}, ".", folder);
        ASSERT_TRUE(built.has_value()) << c.name;
        EXPECT_EQ(*built, c.built) << c.name;
        const QString html = QString::fromUtf8([&] {
            QFile f(folder + "bk.html");
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
        EXPECT_EQ(html.count("<li>"), c.built) << c.name;
        // Only the case that grew has a blank. It takes the name of page 4, and the old back
        // cover, whose red is 0, moves to number 5. The limits 240 and 16 leave room for JPEG
        // loss.
        if (c.built == 5) {
            const Bitmap blank = kv::pixels::ReadPictureFile(folder + "BKBGImage-4.jpg");
            const Bitmap back = kv::pixels::ReadPictureFile(folder + "BKBGImage-5.jpg");
            EXPECT_EQ(blank.size(), QSize(40, 60));
            EXPECT_GT(qRed(blank.pixel(20, 30)), 240);
            EXPECT_LT(qRed(back.pixel(20, 30)), 16);  // the former page 4
        }
    }
}

TEST_F(BookPage, BookWithoutAudioHasNoSoundsButItsPanoramaClicksStillWork)
{
    page.multiPage.bookPageCount = 3;
    const QStringList text = lines(3);
    EXPECT_EQ(count(text, "var audio"), 0);
    // Matches the tail of the leftaudio and rightaudio tags alike, so one count covers both.
    EXPECT_EQ(count(text, "audio\">"), 0);
    EXPECT_TRUE(text.contains("      <div class=\"pagestyle\"><img src=\"bkFiles/BKBGImage-1.jpg\"></div>"));
    // The empty function has to stay, because panorama boxes call it on a click even in a silent
    // book.
    EXPECT_TRUE(text.contains("function audio_stop_all() {}"));
    EXPECT_TRUE(text.contains("  <script src=\"./slickfiles/bklib/css_page_flip.js\" type=\"text/javascript\"></script>"));
    EXPECT_TRUE(text.contains("  <link href=\"./slickfiles/bklib/css_page_flip_medium.css\" media=\"screen\" rel=\"stylesheet\"/>"));
    EXPECT_EQ(text.first(), "<!--Page written with Kolvane Pro-->");
    EXPECT_EQ(text.last(), "</html>");
}

TEST_F(BookPage, PageClicksSelectTheSoundsOfTheSpreadTheyOpen)
{
    page.multiPage.bookPageCount = 4;
    page.multiPage.bookPages[1].BKPageAudioLink = "song.mp3";
    page.multiPage.bookPages[3].BKPageAudioLink = "https://example.org/a\".mp3";
    const QStringList text = lines(5);
    // Every sound a click can name, audio0 (page 2) to audio7 (page 5), is declared.
    for (int k = 0; k <= 7; ++k)
        EXPECT_EQ(count(text, QString("var audio%1 = ").arg(k)), 1) << k;
    // Page 1's sound is audio1 and page 3's is audio3; page 2 has none and is declared as 0. A
    // file name gets the bkFiles/ prefix, while a web address is kept, with its quote escaped.
    EXPECT_TRUE(text.contains("var audio1 = new Audio(\"bkFiles/song.mp3\");"));
    EXPECT_TRUE(text.contains("var audio2 = 0;"));
    EXPECT_TRUE(text.contains("var audio3 = new Audio(\"https://example.org/a\\u0022.mp3\");"));
    struct Click { int page, left, right; };
    // An odd page p turns forward and names p+1 and p+2; an even one turns back and names p-2 and
    // p-1. So page 5 names 6 and 7, past the end of the book, and these must be declared too.
    for (const Click& c : {Click{1, 2, 3}, Click{2, 0, 1}, Click{5, 6, 7}}) {
        const QString line = QString("      <div class=\"pagestyle\"><a href=\"#/\" onclick=\"page_audio_set(audio%1, audio%2)\">"
                                     "<img src=\"bkFiles/BKBGImage-%3.jpg\"></div>")
                                 .arg(c.left).arg(c.right).arg(c.page);
        EXPECT_TRUE(text.contains(line)) << c.page;
    }
    EXPECT_EQ(count(text, "<div id=\"rightaudio\">"), 1);
    EXPECT_EQ(count(text, "<div id=\"leftaudio\">"), 1);
    // In JavaScript a later function replaces an earlier one of the same name, so a second, empty
    // audio_stop_all would silence the real one.
    for (const char* function : {"function playaudio(which)", "function audio_stop()", "function audio_stop_all()",
                                 "function page_audio_set(whichl, whichr)"})
        EXPECT_EQ(count(text, function), 1) << function;
}

TEST_F(BookPage, BindingOverlaysAndCloseZonesByStyle)
{
    // The four shadowed pages split into two left and two right. Close tabs need style 1 as well
    // as the button: styles 0 and 3 have the button on and still get none.
    struct Case { const char* name; int style; int closeButton; int shadowsLeft, shadowsRight, closeTabs, spirals; };
    // Seven built pages: shadows on 3..6, spirals on every page.
    const Case cases[] = {
        {"plain", 0, 1, 0, 0, 0, 0},
        {"spinal_with_close", 1, 1, 2, 2, 2, 0},
        {"lay_flat", 2, 0, 2, 2, 0, 0},
        {"spiral", 3, 1, 0, 0, 0, 7},
    };
    for (const Case& c : cases) {
        page.multiPage.bookPageCount = 6;
        page.multiPage.bookStyle = c.style;
        page.multiPage.bookPageCloseBtn = c.closeButton;
        const QStringList text = lines(7);
        EXPECT_EQ(count(text, "<div class=\"shadowleft\">"), c.shadowsLeft) << c.name;
        EXPECT_EQ(count(text, "<div class=\"shadowright\">"), c.shadowsRight) << c.name;
        EXPECT_EQ(count(text, "<div class=\"closetab\">"), c.closeTabs) << c.name;
        // The class name is left open, so any class that begins with "spiral" is counted.
        EXPECT_EQ(count(text, "<div class=\"spiral"), c.spirals) << c.name;
        EXPECT_EQ(count(text, "FrontOverlay.png"), c.style == 3 ? 1 : 0) << c.name;
        EXPECT_EQ(count(text, "<div id=\"closezone\">"), 1) << c.name;
        const int zone = text.indexOf("      <div id=\"closezone\"><a href=\"#/\" onclick=\"location.reload()\">"
                                      "<img src=\"bkFiles/blank.gif\" width=\"200\" height=\"300\" border=\"0\"></a></div>");
        EXPECT_GT(zone, text.indexOf("<img src=\"bkFiles/BKBGImage-7.jpg\"", 0)) << c.name;
    }
}

TEST_F(BookPage, SizesOfTheBookItsButtonsAndItsPanoramaBoxes)
{
    page.multiPage.bookPageCount = 2;
    page.multiPage.bookFlipSpeed = 7;
    auto& pano = page.multiPage.bookPages[1];
    // The HTML does not show this name but BKImage1.jpg, numbered by page, so the pictures are
    // saved under such names.
    pano.BKimageFileSpec = "p.png";
    pano.BKisPano = 1;
    pano.ImageX1Str = "0.1";
    pano.ImageY1Str = "0.2";
    pano.ImageX2Str = "0.9";
    pano.ImageY2Str = "0.6";
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(Bitmap(300, 100), folder + "BKImage1.jpg"));
    auto& fixed = page.multiPage.bookPages[2];
    fixed.BKimageFileSpec = "q.png";
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(Bitmap(30, 100), folder + "BKImage2.jpg"));

    const QStringList text = lines(2);
    // Joined, so that one check can span several lines of a style rule.
    const QString css = text.join('\n');
    EXPECT_TRUE(css.contains("  #container {\n    width:400px;"));
    // The tab sits 6px inside the page's lower right corner: 200 - 26 - 6 = 168 and 300 - 12 - 6 =
    // 282.
    EXPECT_TRUE(css.contains("  .closetab {\n    position: absolute;\n    left:168px;\n    top:282px;\n"
                             "    width:26px;\n    height:12px;"));
    EXPECT_TRUE(css.contains("  #rightaudio {\n    position: absolute;\n    left:370px;\n    top:3px;"));
    EXPECT_TRUE(css.contains("    height: 300px;\n    background: #DBD8D1;"));
    EXPECT_EQ(count(text, "<link href="), 0);  // no sheet for an unknown speed
    // The corners are fractions of the 200 by 300 page: left 0.1 * 200 = 20, top 0.2 * 300 = 60,
    // width 0.8 * 200 = 160. The height is 0.4 * 300 = 120 plus 22 for a scrolling box.
    EXPECT_TRUE(text.contains("      <div style=\"position:absolute; left:20px; top:60px; width:160px; "
                              "height:142px; overflow-x: scroll\" scrolling=\"yes\"><a href=\"#/\" "
                              "onclick=\"audio_stop_all()\"><img src=\"bkFiles/BKImage1.jpg\"></div>"));
    // With no corners set and no panorama flag, the box is the whole page and does not scroll,
    // though the picture is only 30 by 100.
    EXPECT_TRUE(text.contains("      <div style=\"position:absolute; left:0px; top:0px; width:200px; "
                              "height:300px; overflow: hidden\" scrolling=\"yes\"><a href=\"#/\" "
                              "onclick=\"audio_stop_all()\"><img src=\"bkFiles/BKImage2.jpg\"></div>"));
}

}  // namespace
