// The Action Page's HTML: a minimal page byte for byte, a page with every holder and link
// kind against its golden file, the layout rules as tables, every script block through
// node's syntax check, and hostile text kept inert.
#include "page/Page.h"
#include "web/html/ActionPage.h"

#include "ActionPageFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace kv::page;
using namespace kv::web;
using namespace kv_test;

namespace {

// The path is joined with forward slashes, which Qt accepts on every platform.
// KOLVANE_TEST_DATA_DIR has to be a string literal macro, because QStringLiteral is evaluated at
// compile time.
QString dataPath(const QString& name)
{
    return QStringLiteral(KOLVANE_TEST_DATA_DIR) + "/web/action-page/" + name;
}

// Compares with the golden file; UPDATE_GOLDEN=1 rewrites it for a reviewed diff.
void expectGolden(const QString& name, const QString& text)
{
    QFile file(dataPath(name));
    // The variable is read as a number, so any value that does not parse to 1, and an unset
    // variable, leaves the comparison on. In update mode nothing is compared.
    if (qEnvironmentVariableIntValue("UPDATE_GOLDEN") == 1) {
        // A golden file for a new folder can be recorded at once, because the missing folders are
        // made before the file is opened.
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return;
    }
    // The file is opened without the Text flag, so line endings are not translated and a changed
    // line ending counts as a difference.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // Both sides become std::string so that a failure prints readable text and a line diff, which
    // gtest cannot do for a QString.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), text.toStdString()) << name.toStdString();
}

TEST(ActionPage, AMinimalPageByteForByte)
{
    // Reviewed line by line: head, styles, the head script, the body and page boxes.
    expectGolden("minimal.html", PageUnderTest().text());
}

TEST(ActionPage, AKitchenSinkPageMatchesItsGoldenFile)
{
    expectGolden("kitchen-sink.html", kitchenSink().text());
}

// Each script block of a page, as node reads a script file, and one file of its inline
// handlers.
QStringList scriptBlocks(const QString& html)
{
    // The lookahead skips tags with a src attribute, since they carry no code of their own. The
    // lazy group stops at the first closing tag, so two blocks never merge into one, and the dot
    // has to match newlines because a block spans many lines.
    static const QRegularExpression block(
        QStringLiteral("<script(?![^>]*\\ssrc=)[^>]*>(.*?)</script>"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList scripts;
    for (auto it = block.globalMatch(html); it.hasNext();)
        scripts << it.next().captured(1);
    // The event handlers and "javascript:" addresses, each as the body of a function, as
    // the browser compiles them, after the attribute's entities are read.
    static const QRegularExpression handler(
        QStringLiteral("\\s(?:on\\w+=\"([^\"]*)\"|href=\"javascript:([^\"]*)\")"));
    QString handlers;
    for (auto it = handler.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only one of the two groups takes part in a match: group 1 for an on... attribute, group
        // 2 for a javascript: address. An empty handler also falls through to group 2 and gives an
        // empty function, which is valid.
        QString body = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        // The ampersand entity is decoded last. Done first, it would turn &amp;lt; into &lt; and
        // then into <, which is one decoding more than a browser does.
        body.replace("&quot;", "\"").replace("&#39;", "'").replace("&lt;", "<").replace("&gt;", ">")
            .replace("&amp;", "&");
        // The text gathered so far gives each function its number: the first is handler0 and the
        // next takes the length at that moment, so names differ because the text only grows. The
        // body goes in with the last arg call, so a percent sign followed by a digit inside it is
        // not taken for a placeholder.
        handlers += QStringLiteral("function handler%1() {\n%2\n}\n").arg(handlers.size()).arg(body);
    }
    // The handlers form one extra entry at the end of the list, after the real blocks, and it is
    // added even when a page has none.
    scripts << handlers;
    return scripts;
}

TEST(ActionPage, EveryScriptBlockAndHandlerIsValidJavaScript)
{
    // The check depends on a tool outside the build, so a machine without node skips the test and
    // does not fail it.
    const QString node = QStandardPaths::findExecutable("node");
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed";
    QTemporaryDir dir;
    PageUnderTest minimal;
    PageUnderTest redirect = kitchenSink();
    // The redirect is switched on for this copy of the full page so that its script is among those
    // checked. The page compared with the golden file is built separately and is not affected.
    redirect.build.includeMobileRedirect = true;
    redirect.build.mobileRedirectPage = "phone";
    PageUnderTest menu = menuAndBanner();
    int checked = 0;
    // Looping over pointers avoids copying the three pages.
    for (const PageUnderTest* p : {&minimal, &redirect, &menu}) {
        const QStringList scripts = scriptBlocks(p->text());
        ASSERT_FALSE(scripts.isEmpty());
        for (const QString& script : scripts) {
            // The counter is raised before use and runs on across all three pages, so the files
            // are block1.js, block2.js and so on, and no page overwrites the blocks of another.
            const QString path = dir.filePath(QStringLiteral("block%1.js").arg(++checked));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(script.toUtf8());
            // The file must be closed before node starts, or text still in the buffer would be
            // missing from what node reads.
            f.close();
            QProcess check;
            // Node reports syntax errors on its error channel. Merging the channels lets the
            // single readAll below put that message into the failure text.
            check.setProcessChannelMode(QProcess::MergedChannels);
            // With --check node parses the file and does not run it, so browser names such as
            // document need not exist.
            check.start(node, {"--check", path});
            // The wait is limited to 30 seconds, so a node process that hangs fails the test and
            // does not block the run.
            ASSERT_TRUE(check.waitForFinished(30000));
            EXPECT_EQ(check.exitCode(), 0) << script.toStdString() << "\n" << check.readAll().toStdString();
        }
    }
    // A lower bound on the number of files checked. If the patterns in scriptBlocks stopped
    // matching the page's markup, the loop would have little to check and would pass without this
    // line.
    EXPECT_GE(checked, 12);
}

// One row of a layout table: a change to a default page and the lines that must or must not
// result. The setup is a std::function so that a row can also hold a lambda that captures the
// helpers local to its test, as the menu and banner rows do.
struct LayoutCase {
    const char* name;
    std::function<void(PageUnderTest&)> setUp;
    QStringList present;  // lines the page holds
    QStringList absent;   // lines it must not hold
};

void expectLayout(const LayoutCase& c)
{
    // Each row starts from a new default page, so rows do not affect each other and can be
    // reordered or removed freely.
    PageUnderTest p;
    c.setUp(p);
    // Lines are compared whole, including leading blanks, tabs and the closing character. An
    // expected string therefore has to be the complete line, and a change of indentation in the
    // writer shows up here.
    const QStringList lines = p.lines();
    // These are EXPECT checks, so one run reports every wrong line of a row, and the rows after it
    // still run.
    for (const QString& l : c.present)
        EXPECT_TRUE(lines.contains(l)) << c.name << ": missing " << l.toStdString();
    for (const QString& l : c.absent)
        EXPECT_FALSE(lines.contains(l)) << c.name << ": has " << l.toStdString();
}

TEST(ActionPage, BoxesColoursAndStyles)
{
    // Corners are fractions of the page in the order left, top, right, bottom, and both corner
    // pixels belong to the box. On the default page of 980 by 600 the first row gives left 245 and
    // right 735, so the width is 735 - 245 + 1 = 491, and top 300 and bottom 600 give a height of
    // 301.
    const LayoutCase cases[] = {
        {"box_is_one_pixel_larger",
         [](PageUnderTest& p) { p.add({0.25, 0.5, 0.75, 1.0}, HolderType::None, LinkType::ExternalUrl, "https://a.test/"); },
         {"<div style=\"position:absolute; left:245px; top:300px; width:491px; height:301px; z-index: 111\">"}, {}},
        {"corners_round_halves_to_even",
         [](PageUnderTest& p) {
             p.build.height = 988;  // 122.5 and 123.5 exactly
             // The left edge is 0.125 * 980 = 122.5 and rounds down to 122, while the top is 0.125
             // * 988 = 123.5 and rounds up to 124. The far corner is 245, 247, so both sides come
             // to 124. Plain rounding up would give a left edge of 123 and a width of 123.
             p.add({0.125, 0.125, 0.25, 0.25}, HolderType::None, LinkType::ExternalUrl, "https://a.test/");
         },
         {"<div style=\"position:absolute; left:122px; top:124px; width:124px; height:124px; z-index: 111\">"}, {}},
        {"colour_drops_alpha", [](PageUnderTest& p) { p.page.webPage.webPageBGColor = "FF336699"; },
         {"<body class=\"noselect\" text=\"#000000\" style=\"background: #336699; text-align:center; "
          "height:600px;margin: 0px; padding: 0px\">"}, {}},
        {"colour_word_stays", [](PageUnderTest& p) { p.page.webPage.webPageBGColor = "navy"; },
         {"<body class=\"noselect\" text=\"#000000\" style=\"background: navy; text-align:center; "
          "height:600px;margin: 0px; padding: 0px\">"}, {}},
        {"colour_markup_is_white", [](PageUnderTest& p) { p.page.webPage.webPageBGColor = "red;\"><b"; },
         {"<body class=\"noselect\" text=\"#000000\" style=\"background: #FFFFFF; text-align:center; "
          "height:600px;margin: 0px; padding: 0px\">"}, {}},
        {"photo_hidden_at_its_centre",
         [](PageUnderTest& p) {
             // A photo popup that starts hidden is one pixel wide and sits at the middle of its
             // box. The corners are 100, 50 and 400, 250 here, so the middle is (100 + 400) / 2 =
             // 250 and (50 + 250) / 2 = 150.
             p.page.multiPage.photoHolder.visible = 0;
             p.build.width = 1000;
             p.build.height = 1000;
             p.add({0.1, 0.05, 0.4, 0.25}, HolderType::PhotoHolder);
         },
         {"  width: 1px;", "  left: 250px;", "  top: 150px;", "  opacity: 0;", "  margin-left: 0;",
          "  z-index: 101;"}, {}},
        {"photo_fixed_on_a_portrait_page",
         [](PageUnderTest& p) {
             // On a page taller than wide the fixed photo is centred across: left is 50% and the
             // margin pulls it back by half the box, 301 / 2 cut to 150. The top is a fixed 40px
             // and needs no margin.
             p.build.width = 600;
             p.build.height = 900;
             // Fixing the position also raises the layer: the same first object has z-index 101 in
             // the hidden case above and 201 here.
             p.page.multiPage.photoHolder.fixedPosition = 1;
             p.page.multiPage.photoHolder.boundingRect = 1;
             // The colour White is written as a black border.
             p.page.multiPage.photoHolder.boundingRectColor = "White";
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PhotoHolder);
         },
         {"  position: fixed;", "  left: 50%;", "  top: 40px;", "  margin-left: -150px;", "  margin-top: 0;",
          "  border: thick solid black;", "  z-index: 201;"}, {}},
        {"photo_fixed_on_a_landscape_page",
         [](PageUnderTest& p) {
             // On a page wider than tall the centring is vertical instead. The box runs from 60 to
             // 260, so it is 201 high and the margin is -100, while the left edge stays at the
             // box's own 98.
             p.page.multiPage.photoHolder.fixedPosition = 1;
             p.add({0.1, 0.1, 0.4, 0.43333333}, HolderType::PhotoHolder);
         },
         {"  left: 98px;", "  top: 50%;", "  margin-top: -100px;"}, {}},
        {"book_size_made_even",
         [](PageUnderTest& p) {
             p.build.width = 1000;
             p.build.height = 1000;
             // The box is 100 to 500 across, which makes 401 pixels, and the book gets 400. Its
             // height, 120 to 419, is already an even 300 and stays.
             p.add({0.1, 0.12, 0.5, 0.419}, HolderType::BookHolder);
         },
         {"    width: 400px;", "    height: 300px;"}, {}},
        {"book_parked_above_the_page",
         [](PageUnderTest& p) {
             p.build.height = 1000;
             // A book that is closed at the start is kept outside the page, not removed. With a
             // height of 300, a top of -470px puts its lower edge at -170, and the page's script
             // recognises the parked state by comparing with that exact text.
             p.page.multiPage.bookVisibleAtOpen = 0;
             p.add({0.1, 0.12, 0.5, 0.419}, HolderType::BookHolder);
         },
         {"if (which.style.top==\"-470px\")"}, {}},
        {"transparent_text_has_no_border",
         [](PageUnderTest& p) {
             // Both settings are on, and transparency wins over the border.
             p.page.webPage.popupTextTransparent = 1;
             p.page.webPage.popupTextBorder = 1;
             p.add({0.1, 0.1, 0.4, 0.4}, HolderType::TextHolder);
         },
         {"  border: none;", "  background: transparent;"}, {"  border: medium solid black;"}},
    };
    for (const LayoutCase& c : cases)
        expectLayout(c);
}

TEST(ActionPage, HoldersAndHotSpots)
{
    const LayoutCase cases[] = {
        {"video_box_and_frame",
         [](PageUnderTest& p) {
             p.build.width = 1000;
             p.build.height = 1000;
             // Object numbers count every object on the page, and ids and layers are built from
             // them. Four small fillers make the video holder number 5, hence z-index 105, and
             // three more make the link number 9, hence the id video_9.
             for (int k = 0; k < 4; ++k)
                 p.add({0.0, 0.0, 0.01, 0.01});
             // The corners give 100 to 739 and 80 to 439, a video of 640 by 360. The surrounding
             // box is 4 pixels larger each way, 644 by 364, while the frame keeps the video's own
             // size.
             p.add({0.1, 0.08, 0.739, 0.439}, HolderType::VideoHolder);  // 5
             for (int k = 0; k < 3; ++k)
                 p.add({0.0, 0.0, 0.01, 0.01});
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::Video, "https://vimeo.com/77");  // 9
         },
         {"<div id=\"myvideo\" style=\"position:absolute; left:100px; top:80px; width:644px; height:364px; "
          "background: transparent; z-index:105;",
          "<iframe id=\"video_9\" width=\"640px\" height=\"360px\" style=\"display:none\" "
          "src=\"https://player.vimeo.com/video/77\"></iframe>"}, {}},
        {"text_frames_below_the_button_row",
         [](PageUnderTest& p) {
             // The close button takes a row of 30 pixels at the top, so each text frame starts at
             // 30px and is 300 - 30 = 270 high.
             p.page.webPage.popupTextClosingX = 1;
             p.add({0.0, 0.0, 0.3, 0.4983333}, HolderType::TextHolder);  // 300 high
             // Only the last suffix of the name is replaced, so my.notes.txt is read from
             // my.notes.html and the inner dot survives.
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::PopupText, "my.notes.txt");
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::PhotoHolder);
             // A photo link can bring a text of its own, which needs a frame in the text holder as
             // well. add gives the object's number and g turns it into the object. The two
             // expected style lines differ only in the blank after display:, which tells the text
             // link's frame from the photo's.
             p.g(p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::PopupPhoto, "p.jpg")).link.popupText =
                 "text7.txt";
         },
         {"  <iframe id=\"text_2\" name=\"text_2\" src=\"homeFiles/my.notes.html\" allowtransparency=\"true\"",
          "  style=\"position:absolute; top:30px; left:0px; width:295px; height:270px; overflow: scroll; "
          "display: none;\" marginheight=\"8\" marginwidth=\"8\" frameborder=\"0\" scrolling=\"yes\"></iframe>",
          "  style=\"position:absolute; top:30px; left:0px; width:295px; height:270px; overflow: scroll; "
          "display:none;\" marginheight=\"8\" marginwidth=\"8\" frameborder=\"0\" scrolling=\"yes\"></iframe>"},
         {}},
        // "Visible at open" with nothing to show would show an empty frame and its close
        // button before any popup is opened: such a popup waits for its first item.
        {"popups_visible_at_open_wait_for_an_item_to_show",
         [](PageUnderTest& p) {
             p.page.multiPage.photoHolder.visible = 1;
             p.page.multiPage.messageHolder.visible = 1;
             p.page.webPage.popupTextVisible = 1;
             p.page.webPage.pdfVisible = 1;
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PhotoHolder);
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::GraphicMessageHolder);
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::TextHolder);
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PdfHolder);
             // Each holder has a link that could fill it, but none of the links is marked to show
             // at open. Having links is not enough to make a popup visible.
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::PopupPhoto, "p.jpg");
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::GraphicMessage, "m.jpg");
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::PopupText, "t.txt");
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::Pdf, "Menu.pdf");
         },
         {"var ph_showing = 0;", "var msg_showing = 0;", "  display: none;", "  width: 1px;",
          "transform: rotate(0deg); -webkit-transform: rotate(0deg); background-color: white; display: none; "
          "margin-left: auto; margin-right: auto; overflow: auto!important; -webkit-overflow-scrolling: touch!important;\">"},
         {"var ph_showing = 1;", "var msg_showing = 1;"}},
        {"a_popup_visible_at_open_with_its_item_shows",
         [](PageUnderTest& p) {
             p.page.multiPage.photoHolder.visible = 1;
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PhotoHolder);
             // This is the counterpart of the row above: the holder is visible at open and one
             // link is marked to show then, so the popup starts open with ph_showing at 1.
             p.g(p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::PopupPhoto, "p.jpg")).link.photoShowOnOpen =
                 true;
         },
         {"var ph_showing = 1;", "  opacity: 1;"}, {}},
        {"pdf_viewer_always_closes",
         [](PageUnderTest& p) {
             p.page.webPage.pdfClosingX = 1;
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PdfHolder);
         },
         {"<div id=\"pdfframe\" style=\"position:absolute; left:0px; top:0px; width:491px; height:301px; "
          "z-index:311;",
          "  <iframe id=\"ifrm_pdf\" name=\"ifrm_pdf\" src=\"about:blank\""}, {}},
        {"first_hot_spot_without_overlay_is_111",
         [](PageUnderTest& p) {
             p.build.width = 1000;
             p.build.height = 1000;
             // The corners give 10 to 109 and 20 to 69, a box of 100 by 50. The clickable blank
             // image repeats that size so that it covers the whole box, and the audio variable
             // carries the object's number.
             p.add({0.01, 0.02, 0.109, 0.069}, HolderType::None, LinkType::Audio, "Song.mp3");
         },
         {"<div style=\"position:absolute; left:10px; top:20px; width:100px; height:50px; z-index: 111; "
          "-webkit-tap-highlight-color: transparent\">",
          "<a href=\"javascript:playaudio(audio1)\"><img src=\"homeFiles/blank.gif\" width=\"100px\" "
          "height=\"50px\" border=\"0\" id=\"hs_1\" name=\"hs1\" ></a></div>",
          "var audio1 = new Audio(\"homeFiles/Song.mp3\");"}, {}},
        {"page_links",
         [](PageUnderTest& p) {
             // Three forms of page target: the word back steps through the history, a full web
             // address opens in a new window, and a plain page name gets .html and stays in the
             // window. The boxes are 99 by 61 because 98 and 60 each gain one pixel.
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::ActionPage, "back");
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::ActionPage, "https://other.test/x.html");
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::ActionPage, "about");
         },
         {"<a href=\"#/\" onClick=\"history.go(-(1+num_clicks))\"><img src=\"homeFiles/blank.gif\" width=\"99px\" "
          "height=\"61px\" border=\"0\" id=\"hs_1\" name=\"hs1\" ></a></div>",
          "<a target=\"_blank\"href=\"https://other.test/x.html\"><img src=\"homeFiles/blank.gif\" width=\"99px\" "
          "height=\"61px\" border=\"0\" id=\"hs_2\" name=\"hs2\" ></a></div>",
          "<a href=\"about.html\"><img src=\"homeFiles/blank.gif\" width=\"99px\" height=\"61px\" border=\"0\" "
          "id=\"hs_3\" name=\"hs3\" ></a></div>"}, {}},
        {"own_ids_and_same_window_media",
         [](PageUnderTest& p) {
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::Email, "me@site.test");
             // With mediaNewPage off, the link is written without a target and opens in the same
             // window.
             p.g(p.add({0.0, 0.0, 0.1, 0.2}, HolderType::None, LinkType::SocialMedia, "https://s.test/"))
                 .link.mediaNewPage = false;
         },
         {"<a href=\"mailto:me@site.test\"><img src=\"homeFiles/blank.gif\" width=\"99px\" height=\"61px\" "
          "border=\"0\" id=\"hs_1\" name=\"hs1\" ></a></div>",
          "<a href=\"https://s.test/\"><img src=\"homeFiles/blank.gif\" width=\"99px\" height=\"121px\" "
          "border=\"0\" id=\"hs_2\" name=\"hs2\" ></a></div>"}, {}},
        {"local_build_reads_pdf_files_beside_the_page",
         [](PageUnderTest& p) {
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PdfHolder);
             // The link's target names the viewer's frame, so the file loads inside the page, and
             // the click handler then shows the frame's container. This is why the page needs the
             // PDF holder as well as the link.
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::Pdf, "Menu.pdf");
         },
         {"<a href=\"homeFiles/Menu.pdf\" target=\"ifrm_pdf\"; onclick=\"javascript:doshow(document.getElementById("
          "'pdfframe'))\"><img src=\"homeFiles/blank.gif\" width=\"99px\" height=\"61px\" border=\"0\" id=\"hs_2\" "
          "name=\"hs2\" ></a></div>"}, {}},
        {"refused_link_targets_are_not_written",
         [](PageUnderTest& p) {
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PdfHolder);
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::Audio, "../secret.mp3");
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::Pdf, "../private/tax.pdf");
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::ActionPage, "javascript:alert(1)");
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::ActionPage, "a/b/c");
         },
         {"<!--Set Audio triggers-->"},
         {"playaudio(audio2)", "var audio2", "secret.mp3", "tax.pdf", "<a href=\"#/\"><img", "alert(1)", "a/b/c"}},
        {"local_build_has_no_pinterest",
         [](PageUnderTest& p) { p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::Pinterest); },
         {}, {"<!--Add Pinterest Button-->", "<!--Handle Pinterest request-->"}},
        {"missing_insert_leaves_an_empty_box",
         [](PageUnderTest& p) { p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::HtmlCode, "HTMLText1.txt"); },
         {"<!--Add Embedded HTML Code-->", "<div style=\"position:absolute; left:0px; top:0px; width:99px; "
          "height:61px; z-index: 111\">", "</div>"}, {}},
        {"next_on_a_self_playing_slideshow_writes_nothing",
         [](PageUnderTest& p) {
             // Slideshow type 0 advances by itself, so a Next control has nothing to do and its
             // link is left out.
             p.page.multiPage.ssType = 0;
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::SlideshowHolder);
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::SlideshowControl, "Next");
         },
         {"      autoplay: true,", "      speed: 750,", "      autoplaySpeed: 2500,"},
         {"<a href=\"#/\" onclick=\"javascript:next_slide()\"><img src=\"homeFiles/blank.gif\" width=\"99px\" "
          "height=\"61px\" border=\"0\"></a></div>"}},
        {"stepped_slideshow_zones_inside_the_box_with_a_close_button",
         [](PageUnderTest& p) {
             p.page.multiPage.ssType = 1;
             p.page.multiPage.ssLRTap = 1;
             p.page.multiPage.slideshowHolder.closingX = 1;
             // The box is 201 wide and is halved with the remainder dropped: the left zone covers
             // 0 to 99 and the right zone starts at 100, also 100 wide. The odd pixel at the right
             // edge belongs to neither.
             p.build.slideshowBox = {0, 0, 201, 100};
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::SlideshowHolder);
         },
         {"  <div style=\"position:absolute; left:0px; top: 0px; width:100px; height:100px; "
          "-webkit-tap-highlight-color: transparent\">",
          "  <div style=\"position:absolute; left:100px; top: 0px; width:100px; height:100px; "
          "-webkit-tap-highlight-color: transparent\">"},
         {"<a href=\"#/\" onclick=\"javascript:next_slide()\"><img src=\"homeFiles/blank.gif\" width=\"100\" "
          "height=\"100\" border=\"0\"></a></div>"}},
        {"slideshow_type_2_has_no_speed",
         [](PageUnderTest& p) {
             // Type 2 has no autoplay and no speed line, so its option list has to close correctly
             // after the arrows setting, which carries no trailing comma.
             p.page.multiPage.ssType = 2;
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::SlideshowHolder);
         },
         {"      arrows: false"}, {"      speed: 750,", "      autoplay: true,"}},
        {"panorama_photo_keeps_the_holder_height",
         [](PageUnderTest& p) {
             p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PhotoHolder);
             // Only the panorama gets a fixed height, 301 from the holder's 0 to 300, so that it
             // scrolls sideways inside it. The image files are named after the object numbers,
             // PHImg2 and PHImg3, and not after a.jpg and b.jpg.
             p.g(p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::PopupPhoto, "a.jpg")).link.popupIsPano = true;
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::PopupPhoto, "b.jpg");
         },
         {"  <div id=\"photo_2\" style=\"overflow:auto; height: 301px; -webkit-overflow-scrolling:touch; "
          "display:none\"><img src=\"homeFiles/PHImg2.jpg\"></div>",
          "  <div id=\"photo_3\" style=\"overflow:auto; -webkit-overflow-scrolling:touch; display:none\"><img "
          "src=\"homeFiles/PHImg3.jpg\"></div>"}, {}},
        {"no_photo_links_start_at_photo_1",
         [](PageUnderTest& p) { p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PhotoHolder); },
         {"var currentPH = document.getElementById(\"photo_1\");"}, {}},
        {"mobile_redirect_drops_the_scheme",
         [](PageUnderTest& p) {
             p.build.includeMobileRedirect = true;
             p.build.mobileRedirectPage = "phone";
         },
         {"\t\tmobile_url: \"site.test/kv/root/phone.html\","}, {}},
        {"mobile_redirect_without_a_site_stays_beside_the_page",
         [](PageUnderTest& p) {
             // With no site to build an address from, the redirect target is relative to the page
             // itself.
             p.build.site = {};
             p.build.includeMobileRedirect = true;
             p.build.mobileRedirectPage = "phone";
         },
         {"\t\tmobile_url: \"./phone.html\","}, {}},
    };
    for (const LayoutCase& c : cases)
        expectLayout(c);
}

// Text typed into the page or read from a page file never becomes markup or script: the
// title, the texts and names end up escaped, addresses that are no web, mail or page
// address become "#/".
TEST(ActionPage, HostileTextStaysInert)
{
    // The text first closes an attribute and its tag and then opens a script, so it would take
    // effect wherever a value is written without escaping.
    const QString payload = "\"><script>window.__pwned=1</script>";
    // The full page is used because the loop below can only spoil kinds of link that the page
    // already has.
    PageUnderTest p = kitchenSink();
    Page& page = p.page;
    page.webPage.internetPageTitle = payload;
    page.webPage.internetPageDescription = payload;
    page.webPage.internetPageKeywords = payload;
    page.webPage.webPageBGColor = payload;
    // Graphics are numbered from 1 up to and including graphicCount.
    for (int i = 1; i <= page.graphicCount; ++i) {
        ObjectLink& link = page.graphic(i).link;
        switch (link.type) {
        case LinkType::HtmlCode:
            break;  // inserted HTML is the user's own markup
        case LinkType::Email:
            // The target begins like a real mail address, so a check of its beginning alone would
            // let the rest through.
            link.target = "me@site.test\"><script>window.__pwned=1</script>";
            break;
        case LinkType::SocialMedia:
        case LinkType::ExternalUrl:
        case LinkType::Pdf:
        case LinkType::Audio:
            // The // turns the markup after it into a script comment, so the address would be
            // valid code if it were kept as a link.
            link.target = "javascript:window.__pwned=1//" + payload;
            break;
        case LinkType::ActionPage:
            link.target = "javascript:window.__pwned=1";
            break;
        case LinkType::None:
            break;
        default:
            link.target = payload;
            break;
        }
        // Empty texts stay empty, so the spoiled page keeps the same objects and frames as before.
        // The break statements above leave only the switch, so this line and the next also apply
        // to the kinds that keep their target.
        link.popupText = link.popupText.isEmpty() ? QString() : payload;
        link.videoStartMin = payload;
    }
    p.build.birthYears[13] = payload;
    p.build.mobileRedirectPage = payload;
    p.build.includeMobileRedirect = true;
    // The server and local builds write some links differently, so the same page is checked in
    // both forms.
    for (bool server : {true, false}) {
        p.build.server = server;
        const QString html = p.text();
        EXPECT_FALSE(html.contains("<script>window.__pwned")) << html.toStdString();
        // The page has javascript: links of its own, such as the one that plays audio. The checks
        // therefore look for the start of the planted code and not for the scheme alone.
        EXPECT_FALSE(html.contains("\"javascript:window")) << html.toStdString();
        EXPECT_FALSE(html.contains("'javascript:window")) << html.toStdString();
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        // Every href is also checked one by one, so that a failure names the offending address.
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString h = it.next().captured(1);
            EXPECT_FALSE(h.startsWith("javascript:window")) << h.toStdString();
        }
    }
}

TEST(ActionPage, WritingReplacesThePageWholeOrNotAtAll)
{
    QTemporaryDir dir;
    PageUnderTest p;
    p.add({0.0, 0.0, 0.5, 0.5}, HolderType::PdfHolder);
    // The expected text is taken before writing, because WriteActionPageHTML may change settings
    // of the page it is given.
    const QString want = p.text();
    ASSERT_TRUE(WriteActionPageHTML(p.page, p.build, p.files, dir.path()));
    QFile written(dir.filePath("home.html"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).toStdString(), want.toStdString());
    written.close();
    EXPECT_EQ(p.page.webPage.pdfClosingX, 1) << "the PDF viewer keeps its close button";
    // The exact file list shows that the write leaves no helper file beside the page.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"home.html"});

    // The folder does not exist. The failure comes back as a status, and its message has to name
    // the file that could not be written.
    const kv::base::Status missing = WriteActionPageHTML(p.page, p.build, p.files, dir.filePath("none/x"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message().contains("home.html"));

    // The page name becomes part of a file name and of links, so a slash, a colon, a quote and an
    // empty name are each refused. The list after the loop shows that no refused call left a file
    // behind.
    for (const char* bad : {"a/b", "javascript:x", "x\"y", ""}) {
        p.build.name = bad;
        EXPECT_FALSE(WriteActionPageHTML(p.page, p.build, p.files, dir.path()).ok()) << bad;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"home.html"});
}

TEST(ActionPage, AMenuAndABannerMatchTheirGoldenFile)
{
    expectGolden("menu-and-banner.html", menuAndBanner().text());
}

TEST(ActionPage, MenuAndBannerRules)
{
    // Adds a menu button as object 1, covering 100 to 299 and 40 to 69, so 200 by 30 pixels.
    // Dividing by the page size lets the rows be read in pixels. The item lists count from 1, and
    // slot 0 is not used.
    const auto menuOn = [](PageUnderTest& p) {
        p.add({100 / 980.0, 40 / 600.0, 299 / 980.0, 69 / 600.0}, HolderType::None, LinkType::Menu);
        p.page.webPage.menuItemCount = 1;
        p.page.webPage.menuItemNames[1] = "Item";
    };
    // The theme reads as text colour, the word on, then background colour. The background is
    // written in a lighter shade where needed: Blue becomes lightblue and Red becomes pink, so Red
    // on Red can still be read.
    const auto banner = [](PageUnderTest& p, const char* theme) {
        p.page.webPage.bannerText = "News";
        p.page.webPage.bannerColor = theme;
    };
    // The menu's width follows from its text size: 10 times the size for Standard, 8 for Narrow
    // and 12 for Wide, so Wide at 24 gives 288 and Standard at 25 gives 250. The padding is half
    // the size with halves to even, so 12.5 becomes 12. The lambdas hold references to the two
    // helpers above, so they must run inside this test.
    const LayoutCase cases[] = {
        {"wide_24", [&](PageUnderTest& p) { menuOn(p); p.page.webPage.menuTextSize = "24"; p.page.webPage.menuWidth = "Wide"; },
         {"  width: 288px; /* Set a width if you like */", "  padding: 12px; /* Add some padding */",
          "  font-size: 24px;"}, {}},
        {"padding_halves_to_even", [&](PageUnderTest& p) { menuOn(p); p.page.webPage.menuTextSize = "25"; },
         {"  padding: 12px; /* Add some padding */", "  width: 250px; /* Set a width if you like */"}, {}},
        {"empty_size_is_30", [&](PageUnderTest& p) { menuOn(p); p.page.webPage.menuWidth = "Narrow"; },
         {"  font-size: 30px;", "  padding: 15px; /* Add some padding */", "  width: 240px; /* Set a width if you like */"}, {}},
        {"size_that_is_no_number_is_30", [&](PageUnderTest& p) { menuOn(p); p.page.webPage.menuTextSize = "20px;}body{x"; },
         {"  font-size: 30px;"}, {}},
        {"unknown_width_is_standard", [&](PageUnderTest& p) { menuOn(p); p.page.webPage.menuWidth = "Huge"; },
         {"  width: 300px; /* Set a width if you like */"}, {"  width: px; /* Set a width if you like */"}},
        // 300 px of menu under a button at 800 px would end at 1100 on a 980 page: it opens inward.
        {"menu_near_the_right_edge_opens_inward",
         [&](PageUnderTest& p) {
             menuOn(p);
             // The left edge moves to 980 - 300 = 680. The top remains 40 + 30 = 70, directly
             // below the button, and the div keeps the button's 100 by 30 and not the width of the
             // menu.
             p.g(1).geometry.corners = {800 / 980.0, 40 / 600.0, 899 / 980.0, 69 / 600.0};
         },
         {"<div id=\"aMenu\" style=\"position:absolute; left:680px; top:70px; width:100px; height:30px; "
          "text-align:left; z-index: 2000; display: none;\">"}, {}},
        {"menu_wider_than_the_page_starts_at_its_left",
         [&](PageUnderTest& p) {
             menuOn(p);
             p.page.webPage.menuWidth = "Extra Wide";
             // At this size and width the menu is wider than 980 pixels, so moving it inward would
             // give a negative left edge. It stops at 0.
             p.page.webPage.menuTextSize = "70";
         },
         {"<div id=\"aMenu\" style=\"position:absolute; left:0px; top:70px; width:200px; height:30px; "
          "text-align:left; z-index: 2000; display: none;\">"}, {}},
        {"menu_opens_under_its_object",
         [&](PageUnderTest& p) { menuOn(p); },
         {"<div id=\"aMenu\" style=\"position:absolute; left:100px; top:70px; width:200px; height:30px; "
          "text-align:left; z-index: 2000; display: none;\">",
          "<div style=\"position:absolute; left:100px; top:40px; width:200px; height:30px; z-index: 111; "
          "-webkit-tap-highlight-color: transparent\">",
          "<a href=\"javascript:hideshow(document.getElementById('aMenu'))\"><img src=\"homeFiles/blank.gif\" "
          "width=\"200px\" height=\"30px\" border=\"0\" id=\"hs_1\" name=\"hs1\" ></a></div>",
          "<a href=\"#/\" onClick=\"javascript:dohide(document.getElementById('aMenu'))\">Item</a>",
          "<!--script to hide menu with clicked outside-->"}, {}},
        {"blanks_become_levels",
         [&](PageUnderTest& p) { menuOn(p); p.page.webPage.menuItemNames[1] = "  Prices"; },
         {"<a href=\"#/\" onClick=\"javascript:dohide(document.getElementById('aMenu'))\">- - Prices</a>"}, {}},
        {"photo_item_after_a_back_link",
         [&](PageUnderTest& p) {
             menuOn(p);
             p.add({0.5, 0.5, 0.9, 0.9}, HolderType::MenuPhotoHolder);
             p.add({0.0, 0.0, 0.1, 0.1}, HolderType::None, LinkType::ActionPage, "back");
             // Type 2 is an item that opens a photo. It needs a menu photo holder on the page; the
             // next row has none, and its item becomes a heading that only closes the menu.
             p.page.webPage.menuItemTypes[1] = 2;
             p.page.webPage.menuItemLinks[1] = "MP-1.png";
         },
         {"<a href=\"#/\" onclick=\"javascript:doshowmph(document.getElementById('menuphoto_1'))\">Item</a>"}, {}},
        {"photo_item_without_its_holder_is_a_heading",
         [&](PageUnderTest& p) { menuOn(p); p.page.webPage.menuItemTypes[1] = 2; },
         {"<a href=\"#/\" onClick=\"javascript:dohide(document.getElementById('aMenu'))\">Item</a>"}, {}},
        {"links_follow_the_href_rule",
         [&](PageUnderTest& p) {
             menuOn(p);
             PageWebSettings& w = p.page.webPage;
             w.menuItemCount = 4;
             for (int i = 1; i <= 4; ++i) {
                 w.menuItemNames[size_t(i)] = QStringLiteral("i%1").arg(i);
                 // Type 1 is an item with a link.
                 w.menuItemTypes[size_t(i)] = 1;
             }
             // The first entry fills the unused slot 0. Back is accepted with a capital letter,
             // the ampersand in the web address is escaped, and the script address turns its item
             // into a heading. The last one starts with HTTP and so is treated as a web link, but
             // it is no valid address and is written as #/.
             w.menuItemLinks = {"", "Back", "https://a.test/x.html?y=1&z=2", "javascript:alert(1)", "HTTP\"><b>"};
         },
         {"<a href=\"#/\" onClick=\"history.back()\">i1</a>",
          "<a target=\"_blank\" href=\"https://a.test/x.html?y=1&amp;z=2\" onClick=\"javascript:hideshow("
          "document.getElementById('aMenu'))\">i2</a>",
          "<a href=\"#/\" onClick=\"javascript:dohide(document.getElementById('aMenu'))\">i3</a>",
          "<a target=\"_blank\" href=\"#/\" onClick=\"javascript:hideshow(document.getElementById('aMenu'))\">i4</a>"},
         {}},
        {"no_menu_object_no_menu_div", [&](PageUnderTest& p) { p.page.webPage.menuItemCount = 1; },
         {".vertical-menu {"}, {"<!--Set up the Menu Div-->", "<!--script to hide menu with clicked outside-->"}},
        {"banner_strip_at_the_bottom", [&](PageUnderTest& p) { banner(p, "Black on Blue"); },
         {"top: 560px;", "width: 980px;", "background: lightblue;", "color: black;", "z-index: 20000;",
          "<marquee style=\"font-size:30px;\" behavior=\"scroll\" direction=\"left\" scrollamount=\"10\">News</marquee>"},
         {".gototw {"}},
        {"same_colour_themes_stay_readable", [&](PageUnderTest& p) { banner(p, "Red on Red"); },
         {"background: pink;", "color: red;"}, {}},
        {"typed_theme_outside_the_words_is_the_default", [&](PageUnderTest& p) { banner(p, "red;} body {x on #fff"); },
         {"background: lightblue;", "color: blue;"}, {}},
        {"speeds", [&](PageUnderTest& p) { banner(p, "Blue on White"); p.page.webPage.scrollSpeed = 7; },
         {"<marquee style=\"font-size:30px;\" behavior=\"scroll\" direction=\"left\" scrollamount=\"\">News</marquee>"}, {}},
        {"link_off_keeps_the_address_unused",
         [&](PageUnderTest& p) { banner(p, "Blue on White"); p.page.webPage.bannerURLLink = "https://a.test/"; },
         {}, {".gototw {", "<div class=\"gototw\">"}},
        {"link_gets_http",
         [&](PageUnderTest& p) {
             banner(p, "Blue on White");
             p.page.webPage.bannerURLLink = "a.test/x";
             p.page.webPage.hasBannerURLLink = 1;
         },
         {".gototw {", "<a target=\"_blank\" href=\"http://a.test/x\"><img src=\"homeFiles/blank.gif\" width=\"980\" "
          "height=\"40\" border=\"0\"></a>"}, {}},
        {"link_that_is_no_web_address_is_left_out",
         [&](PageUnderTest& p) {
             banner(p, "Blue on White");
             // It begins like a web address but contains a quote that would end the attribute. The
             // link is dropped completely, and the banner's text still scrolls.
             p.page.webPage.bannerURLLink = "HTTP\" onclick=\"x";
             p.page.webPage.hasBannerURLLink = 1;
         },
         {"<div class=\"scroll-left\">"}, {".gototw {", "<div class=\"gototw\">"}},
        {"no_text_no_banner",
         [&](PageUnderTest& p) { p.page.webPage.bannerURLLink = "https://a.test/"; p.page.webPage.hasBannerURLLink = 1; },
         {}, {".scroll-left {", "<div class=\"scroll-left\">"}},
    };
    for (const LayoutCase& c : cases)
        expectLayout(c);
}

TEST(ActionPage, WritingTheMenuAndBannerLeavesTheSettingsItUsed)
{
    QTemporaryDir dir;
    struct Case { const char* size; const char* width; const char* url; const char* wantSize; const char* wantUrl; };
    // The first row leaves everything to the defaults. The second shows that given values are kept
    // as typed, and that a scheme in capitals is recognised, so no second one is put in front.
    const Case cases[] = {
        {"", "", "site.test/x", "30", "http://site.test/x"},
        {"18", "Wide", "HTTPS://site.test/", "18", "HTTPS://site.test/"},
    };
    for (const Case& c : cases) {
        PageUnderTest p = menuAndBanner();
        // This is a reference into the page, so the checks below read what the write left there
        // and not a copy made before it.
        PageWebSettings& w = p.page.webPage;
        w.menuTextSize = c.size;
        w.menuWidth = c.width;
        w.bannerURLLink = c.url;
        w.bannerColor = "Blue on Blue";
        ASSERT_TRUE(WriteActionPageHTML(p.page, p.build, p.files, dir.path()));
        EXPECT_EQ(w.menuTextSize, c.wantSize);
        // The test looks at the first character, which is the terminating zero for an empty
        // string, so an empty width is expected to become Standard.
        EXPECT_EQ(w.menuWidth, *c.width ? c.width : "Standard");
        EXPECT_EQ(w.bannerURLLink, c.wantUrl);
        // The two colours are derived from the theme and stored in fields of their own, which is
        // why the theme itself can stay unchanged.
        EXPECT_EQ(w.bannerTextColor, "blue");
        EXPECT_EQ(w.bannerBackgroundColor, "lightblue");
        EXPECT_EQ(w.bannerColor, "Blue on Blue") << "the theme stays as typed";
    }
}

TEST(ActionPage, MenuItemTextLevels)
{
    // Each leading blank becomes a dash and a blank, so two blanks give "- - ", and a text of
    // blanks only is converted in the same way. Dashes that were typed are left alone. The last
    // row shows the length limit: of the 70 letters 64 remain, which makes 66 characters with the
    // level mark.
    const std::pair<QString, QString> cases[] = {
        {"", ""}, {"   ", "- - - "}, {"  Prices", "- - Prices"}, {"--Prices", "--Prices"},
        {" " + QString(70, u'x'), "- " + QString(64, u'x')},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(IndentMenuItemText(text), want) << text.toStdString();
}

}  // namespace
