/*
 * Builds the flip book page "bk.html" as a list of text lines and writes it into the build's
 * folder. The page pictures are settled first: an even count may gain a blank page by renaming
 * files, and the count that results, not the book's own, drives the loop over the pages. The lines
 * then follow the order of the document: head, style rules, script, one list item per page, and
 * the call that starts the flip script. Panorama pictures are looked up on disk while the lines
 * are made, so they must be in the folder beforehand.
 */
#include "web/actionpage/BookPage.h"

#include "base/Numbers.h"
#include "base/TextFiles.h"
#include "pixels/Bitmap.h"
#include "pixels/JpegFiles.h"
#include "web/Escape.h"
#include "web/actionpage/PopupPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

using kv::base::NearestInt;

namespace kv::web {

namespace {

QString num(int value)
{
    return QString::number(value);
}

// The indentation and the closing semicolon are part of the result, so it can stand as a whole
// line of a rule: px("left", 0) gives "    left:0px;".
QString px(const char* property, int value)
{
    return QStringLiteral("    %1:%2px;").arg(QLatin1String(property)).arg(value);
}

// The properties go out unchanged, one line each, so callers must bring their own indentation and
// semicolons.
void rule(QStringList& out, const char* selector, const QStringList& properties, bool gapAfter)
{
    out << QStringLiteral("  ") + QLatin1String(selector) + QStringLiteral(" {");
    out << properties;
    out << QStringLiteral("  }");
    if (gapAfter)
        out << QString();
}

QStringList boxProperties(int left, int top, int width, int height)
{
    return {QStringLiteral("    position: absolute;"), px("left", left), px("top", top),
            px("width", width), px("height", height), QStringLiteral("    overflow:hidden;"),
            QStringLiteral("    display:block;")};
}

// An overlay covers the whole page and is painted above its picture. "pointer-events:none" lets
// clicks through to the links underneath, which would otherwise be out of reach.
QStringList overlayProperties(int pw, int ph, const char* opacity)
{
    return {QStringLiteral("    position: absolute;"),
            QStringLiteral("    background-repeat:no-repeat;"),
            QStringLiteral("    pointer-events:none;"),
            px("left", 0),
            px("top", 0),
            px("width", pw),
            px("height", ph),
            QStringLiteral("    overflow:hidden;"),
            QStringLiteral("    display:block;"),
            QStringLiteral("    opacity:%1;").arg(QLatin1String(opacity))};
}

// Null for a speed outside 0 to 2; the caller then writes no style sheet link at all.
const char* speedSheet(int speed)
{
    switch (speed) {
    case 0: return "/slickfiles/bklib/css_page_flip_fast.css";
    case 1: return "/slickfiles/bklib/css_page_flip_medium.css";
    case 2: return "/slickfiles/bklib/css_page_flip_slow.css";
    default: return nullptr;
    }
}

// A link with "http" anywhere in it, in any letter case, is kept as an address. Any other is taken
// as a file beside the pictures, so "chime.mp3" gets the prefix and becomes "bkFiles/chime.mp3".
// The quotes are added after the escaping and belong to the result.
QString audioSource(const QString& link)
{
    const QString source = link.toUpper().contains(QStringLiteral("HTTP")) ? link : "bkFiles/" + link;
    return u'"' + jsString(source) + u'"';
}

// Stopping is done by reloading the audio element, which also rewinds it. Every page
// click and every panorama click may name a sound, so each of those functions exists
// whether or not the book has audio.
const QStringList kPlayerScript = {
    QStringLiteral("var audioTimer=0;"),
    QStringLiteral("var current_right_audio=0;"),
    QStringLiteral("var current_left_audio=0;"),
    QStringLiteral("var playing_audio=0;"),
    QStringLiteral("function playaudio(which) {"),
    QStringLiteral("  if (which == 0 || audioTimer > 0) return;"),
    QStringLiteral("  if (which == playing_audio && !which.paused) { which.load(); playing_audio = 0; return; }"),
    QStringLiteral("  if (playing_audio != 0) playing_audio.load();"),
    QStringLiteral("  which.play();"),
    QStringLiteral("  playing_audio = which;"),
    QStringLiteral("  audioTimer = 1;"),
    QStringLiteral("  setTimeout(function () { audioTimer = 0; }, 3000);"),
    QStringLiteral("}"),
    QStringLiteral("function audio_stop() {"),
    QStringLiteral("  if (playing_audio != 0) playing_audio.load();"),
    QStringLiteral("}"),
    QStringLiteral("function audio_stop_all() {"),
    QStringLiteral("  audio_stop();"),
    QStringLiteral("  playing_audio = 0;"),
    QStringLiteral("}"),
    QStringLiteral("function page_audio_set(whichl, whichr) {"),
    QStringLiteral("  audio_stop();"),
    QStringLiteral("  current_right_audio = whichr;"),
    QStringLiteral("  current_left_audio = whichl;"),
    QStringLiteral("  playing_audio = 0;"),
    QStringLiteral("}"),
};

}  // namespace

// With 8 pages, picture 8 becomes picture 9, a white picture 8 is saved and 9 is returned. An odd
// count, a count below 2 or a step that fails returns the count it was given, so the caller can't
// tell these cases apart. File names are appended directly to the folder, which must therefore end
// with a slash.
int AddBookBlankPage(const QString& folder, int pageCount)
{
    if (pageCount < 2 || pageCount % 2 != 0)
        return pageCount;
    const QString first = folder + "BKBGImage-1.jpg";
    const QString last = folder + "BKBGImage-" + num(pageCount) + ".jpg";
    const QString back = folder + "BKBGImage-" + num(pageCount + 1) + ".jpg";
    if (!QFileInfo(first).isFile() || !QFileInfo(last).isFile())
        return pageCount;
    // The reader takes the size without decoding the whole picture. An unreadable file gives an
    // invalid size, which counts as empty.
    const QSize size = QImageReader(first).size();
    if (size.isEmpty())
        return pageCount;
    // QFile::rename does not overwrite, so a picture left under the new number would make the next
    // step fail.
    QFile::remove(back);
    if (!QFile::rename(last, back))
        return pageCount;
    pixels::Bitmap blank(size.width(), size.height(), 0xFFFFFFFF);
    if (!pixels::SaveBitmapFile(blank, last)) {
        QFile::rename(back, last);
        return pageCount;
    }
    return pageCount + 1;
}

// Two counts are in play: builtPages is the number of pages written, while n is the number of
// pages that have settings in the book. The built count can be one higher, so each lookup in
// bookPages inside the loops below is guarded by k <= n. Settings are numbered from 1, like the
// pictures.
QStringList BookPageLines(const page::Page& page, QSize pageSize, int builtPages,
                          const QString& scriptHost, const QString& folder)
{
    const auto& book = page.multiPage;
    const int pw = pageSize.width();
    const int ph = pageSize.height();
    // The clamp keeps the index into bookPages in range whatever count the page holds.
    const int n = std::clamp(book.bookPageCount, 0, page::kMaxBookPages);
    // Size of the close tab and the two audio boxes. A page of 700 x 900 gives 91 x 36.
    const int bw = NearestInt(0.13 * pw);
    const int bh = NearestInt(0.04 * ph);
    // One sound anywhere in the book switches on three things that depend on each other: the
    // player script, the two audio buttons and the page clicks that call page_audio_set.
    bool hasAudio = false;
    for (int k = 1; k <= n; ++k)
        hasAudio = hasAudio || !book.bookPages[size_t(k)].BKPageAudioLink.isEmpty();

    QStringList out = {
        QStringLiteral("<!--Page written with Kolvane Pro-->"),
        QString(),
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"en\">"),
        QStringLiteral("<head>"),
        QStringLiteral("  <meta charset=\"utf-8\">"),
        QStringLiteral("  <title>book</title>"),
        QStringLiteral("  <meta name=\"description\" content=\"\">"),
    };
    // The paths begin with a slash, so scriptHost must not end with one: "." gives
    // "./slickfiles/bklib/...".
    for (const char* script : {"/slickfiles/bklib/jquery-1.4.min.js", "/slickfiles/bklib/css_page_flip.js"})
        out << "  <script src=\"" + scriptHost + QLatin1String(script) + "\" type=\"text/javascript\"></script>";
    if (const char* sheet = speedSheet(book.bookFlipSpeed))
        out << "  <link href=\"" + scriptHost + QLatin1String(sheet) + "\" media=\"screen\" rel=\"stylesheet\"/>";

    out << QStringLiteral("<style>");
    // The container holds an open spread, two pages side by side, hence twice the page width.
    rule(out, "#container",
         {px("width", 2 * pw), QStringLiteral("    margin: 0px auto 0px auto;"),
          QStringLiteral("    text-align: left;"), QStringLiteral("    position: absolute;"),
          QStringLiteral("    top: 0px;"), QStringLiteral("    left: 0px;"),
          QStringLiteral("    transform: rotate(0deg);")},
         true);
    rule(out, ".pagestyle",
         {QStringLiteral("    position: absolute;"), QStringLiteral("    left:0px;"),
          QStringLiteral("    top:0px;"), px("width", pw), px("height", ph),
          QStringLiteral("    overflow:hidden;"), QStringLiteral("    display:block;")},
         true);
    rule(out, ".shadowleft", overlayProperties(pw, ph, "40%"), true);
    rule(out, ".shadowright", overlayProperties(pw, ph, "80%"), true);
    rule(out, ".spiralleft", overlayProperties(pw, ph, "100%"), true);
    rule(out, ".spiralright", overlayProperties(pw, ph, "100%"), true);
    rule(out, "#closezone", boxProperties(0, 0, pw, ph), false);
    // On a page of 700 x 900 the tab starts at 588, 846 and ends at 679, 882, inside the lower
    // right corner.
    rule(out, ".closetab", boxProperties(NearestInt(0.84 * pw), NearestInt(0.94 * ph), bw, bh), false);
    // The audio boxes are placed against the whole spread, not a single page, so the right one is
    // moved over by one page width: for 700 pixels, 595 + 700 = 1295. The high z-index keeps them
    // above the pages.
    rule(out, "#rightaudio",
         boxProperties(NearestInt(0.85 * pw) + pw, NearestInt(0.01 * ph), bw, bh)
             << QStringLiteral("    z-index: 10000;"),
         false);
    rule(out, "#leftaudio",
         boxProperties(NearestInt(0.03 * pw), NearestInt(0.01 * ph), bw, bh)
             << QStringLiteral("    z-index: 10000;"),
         false);
    rule(out, "ol li .page",
         {QStringLiteral("    height: ") + num(ph) + QStringLiteral("px;"),
          QStringLiteral("    background: #DBD8D1;"), QStringLiteral("    font-size: 15px;"),
          QStringLiteral("    padding: 0px;")},
         false);
    out << QStringLiteral("</style>") << QString();

    out << QStringLiteral("<script>");
    if (hasAudio) {
        // Page clicks name the sounds of the pages next to them, from audio0 (page 2) to
        // audio(N+2) (the last page): every one of those is declared.
        for (int k = 0; k <= builtPages + 2; ++k) {
            // For 8 pages built as 9, k runs from 0 to 11. Index 0 and those above n have no
            // settings and are declared as 0, a value on which playaudio returns at once.
            const QString link = k >= 1 && k <= n ? book.bookPages[size_t(k)].BKPageAudioLink : QString();
            out << (link.isEmpty() ? "var audio" + num(k) + " = 0;"
                                   : "var audio" + num(k) + " = new Audio(" + audioSource(link) + ");");
        }
        // After a sound starts, the player ignores further audio clicks for 3000 milliseconds. A
        // later click on the same sound while it still plays stops and rewinds it.
        out << kPlayerScript;
    } else {
        // The panorama links call this function in silent books too. The other player functions
        // are only named by lines written when there is audio.
        out << QStringLiteral("function audio_stop_all() {}");
    }
    out << QStringLiteral("</script>") << QStringLiteral("</head>") << QString();

    out << "<body text=\"#000000\" style=\"background: transparent; text-align:center; height:" +
               num(ph) + "px;\">"
        << "<div ondragstart=\"return false;\" style=\"background: transparent; "
           "position:absolute;top:0px;left:0px;width:" +
               num(2 * pw) + "px;height:" + num(ph) + "px;margin-left:0px;margin-right:0px;\">"
        << QString() << QStringLiteral("<div id=\"container\">") << QStringLiteral("  <ol id=\"pages\">");
    if (hasAudio) {
        // The buttons play whatever the last page click stored. Both stored sounds start as 0, so
        // the buttons do nothing until a page has been clicked.
        out << QStringLiteral("    <div id=\"rightaudio\"><a href=\"#/\" onclick=\"playaudio(current_right_audio)\">"
                              "<img src=\"bkFiles/blank.gif\" width=\"663px\" height=\"26px\" border=\"0\"></a></div>")
            << QStringLiteral("    <div id=\"leftaudio\"><a href=\"#/\" onclick=\"playaudio(current_left_audio)\">"
                              "<img src=\"bkFiles/blank.gif\" width=\"63px\" height=\"26px\" border=\"0\"></a></div>");
    }

    const int style = book.bookStyle;
    for (int k = 1; k <= builtPages; ++k) {
        out << QStringLiteral("    <li>");
        const QString picture = "<img src=\"bkFiles/BKBGImage-" + num(k) + ".jpg\">";
        if (hasAudio) {
            // The left and right sounds of the spread that a click leads to. Odd pages lie on the
            // right and turn forward: page 3 leads to 4 and 5. Even pages lie on the left and turn
            // back: page 4 leads to 2 and 3, and page 2 to the front cover, which gives audio0 and
            // audio1.
            const int a = k % 2 == 1 ? k + 1 : k - 2;
            const int b = k % 2 == 1 ? k + 2 : k - 1;
            out << "      <div class=\"pagestyle\"><a href=\"#/\" onclick=\"page_audio_set(audio" + num(a) +
                       ", audio" + num(b) + ")\">" + picture + "</div>";
        } else {
            out << "      <div class=\"pagestyle\">" + picture + "</div>";
        }

        // The file's presence alone decides whether the page gets a panorama box; BKisPano only
        // decides whether that box scrolls.
        const QString panorama = folder + "BKImage" + num(k) + ".jpg";
        if (QFileInfo(panorama).isFile()) {
            QString scroll = QStringLiteral("overflow: hidden");
            int extraW = 0;
            int extraH = 0;
            if (k <= n && book.bookPages[size_t(k)].BKisPano == 1) {
                const QSize size = QImageReader(panorama).size();
                // A wide picture scrolls sideways and its box grows 22 pixels taller; a tall or
                // square one scrolls up and down and its box grows 20 pixels wider. A scroll bar
                // takes its room from inside the box, across the scrolling direction.
                if (size.width() > size.height()) {
                    scroll = QStringLiteral("overflow-x: scroll");
                    extraH = 22;
                } else {
                    scroll = QStringLiteral("overflow-y: scroll");
                    extraW = 20;
                }
            }
            // Without coordinates the box stays at 0, 0 with no width or height of its own.
            QRect box;
            if (k <= n) {
                if (const auto computed = ComputeBKImageCoordinates(book.bookPages[size_t(k)], pageSize))
                    box = *computed;
            }
            out << "      <div style=\"position:absolute; left:" + num(box.x()) + "px; top:" + num(box.y()) +
                       "px; width:" + num(box.width() + extraW) + "px; height:" + num(box.height() + extraH) +
                       "px; " + scroll +
                       "\" scrolling=\"yes\"><a href=\"#/\" onclick=\"audio_stop_all()\"><img src=\"bkFiles/BKImage" +
                       num(k) + ".jpg\"></div>";
        }

        // The first two pages and the last get no shadow: of 9 pages, 3 to 8 do. The close tab is
        // written only within these two styles, on right-hand pages, and reloads the page to bring
        // the book back to its start.
        if ((style == 1 || style == 2) && k >= 3 && k < builtPages) {
            if (k % 2 == 0) {
                out << QStringLiteral("      <div class=\"shadowleft\"><img src=\"bkFiles/LeftOverlay.png\"></div>");
            } else {
                out << QStringLiteral("      <div class=\"shadowright\"><img src=\"bkFiles/RightOverlay.png\"></div>");
                if (book.bookPageCloseBtn == 1)
                    out << "      <div class=\"closetab\"><a href=\"#/\" onclick=\"location.reload()\">"
                           "<img src=\"bkFiles/blank.gif\" width=\"" +
                               num(bw) + "px\" height=\"" + num(bh) + "px\" border=\"0\"></a></div>";
            }
        }
        // In this style the covers get an overlay as well. Page 1 shares the class of the other
        // right-hand pages and differs only in its picture.
        if (style == 3) {
            if (k == 1)
                out << QStringLiteral("      <div class=\"spiralright\"><img src=\"bkFiles/FrontOverlay.png\"></div>");
            else if (k % 2 == 1)
                out << QStringLiteral("      <div class=\"spiralright\"><img src=\"bkFiles/RightOverlay.png\"></div>");
            else
                out << QStringLiteral("      <div class=\"spiralleft\"><img src=\"bkFiles/LeftOverlay.png\"></div>");
        }
        // Lies over the whole last page, above the picture's own link, so a click there reloads
        // the book instead of turning a page. It is styled by id and so must occur only once.
        if (k == builtPages)
            out << "      <div id=\"closezone\"><a href=\"#/\" onclick=\"location.reload()\">"
                   "<img src=\"bkFiles/blank.gif\" width=\"" +
                       num(pw) + "\" height=\"" + num(ph) + "\" border=\"0\"></a></div>";
        out << QStringLiteral("    </li>");
    }
    // The start call stands after the list because the script runs as soon as it is read, and the
    // element "pages" must exist by then.
    out << QStringLiteral("  </ol>") << QStringLiteral("</div>") << QStringLiteral("<script>")
        << QStringLiteral("  CSSPageFlip.init(\"pages\")") << QStringLiteral("</script>")
        << QStringLiteral("</div>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

std::optional<int> WriteBookPageHTML(const page::Page& page, QSize pageSize, const QString& scriptHost,
                                     const QString& folder)
{
    // This must come before the lines are made: it may rename the last picture, and the count it
    // returns sets how many pages are written.
    const int built = AddBookBlankPage(folder, std::clamp(page.multiPage.bookPageCount, 0, page::kMaxBookPages));
    if (!base::WriteTextLines(folder + "bk.html", BookPageLines(page, pageSize, built, scriptHost, folder)))
        return std::nullopt;
    return built;
}

}  // namespace kv::web
