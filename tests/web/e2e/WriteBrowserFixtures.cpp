// Writes the pages the browser tests open: the kitchen-sink page, a self-playing
// slideshow, a page of hostile texts and a start page, each with the files its folder
// names, every outside service pointed at the test server's origin.
//   action_page_fixtures <out-folder> <origin>     (origin: http://127.0.0.1:<port>)
#include "web/PopupTextPage.h"
#include "web/html/ActionPage.h"

#include "../ActionPageFixtures.h"
#include "../BuildFixturePages.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

using namespace kv_test;

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Opening truncates an older file, and a short write counts as a failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writePicture(const QString& path, int w, int h, QColor colour, const QString& label)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter painter(&image);
    if (!label.isEmpty()) {  // the overlay stays clear
        painter.setPen(Qt::white);
        // A one-pixel outline reaches one pixel beyond the given size: for w = 300 it runs from 2
        // to 297, which leaves two pixels free on both sides.
        painter.drawRect(2, 2, w - 5, h - 5);
        painter.drawText(image.rect(), Qt::AlignCenter, label);
    }
    // Painting has to end before the image is saved. The ending of the path picks the file format.
    painter.end();
    return image.save(path);
}

// The files a page's folder holds for the browser: pictures, the popup text pages, the
// linked pages, the book page and the sounds.
bool writeFiles(const PageUnderTest& p, const QString& folder)
{
    // For the page "kitchen" this is kitchenFiles, beside kitchen.html. No folder below it is
    // created, so in() needs plain file names.
    const QString files = QDir(folder).filePath(p.build.name + "Files");
    QDir().mkpath(files);
    const auto in = [&files](const QString& name) { return QDir(files).filePath(name); };
    // A 1 x 1 transparent GIF.
    static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04,
                                        0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                                        0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // From here on ok short-circuits: after the first failure nothing more is written.
    bool ok = writeBytes(in("blank.gif"), QByteArray(reinterpret_cast<const char*>(gif), sizeof gif));
    ok = ok && writePicture(in("main.jpg"), p.build.width, p.build.height, QColor(40, 90, 140), "main.jpg");
    ok = ok && writePicture(in("overlay.png"), 10, 10, QColor(0, 0, 0, 0), QString());
    ok = ok && writePicture(in("ClosePopupBtn.jpg"), 30, 30, Qt::red, "X");
    ok = ok && writePicture(in("EventsInHistoryBtn.jpg"), 135, 30, Qt::darkGreen, "Events");
    // Slides count from 1. Red grows by 60 a slide (60, 120, ...), which stays a valid colour up
    // to slide 4 at 240.
    for (int n = 1; n <= p.page.multiPage.ssCount; ++n)
        ok = ok && writePicture(in(QStringLiteral("SSImg%1.jpg").arg(n)), 392, 240,
                                QColor(60 * n, 40, 100), QStringLiteral("slide %1").arg(n));
    for (int i = 1; i <= p.page.graphicCount; ++i) {
        const ObjectLink& link = p.page.graphic(i).link;
        if (link.type == LinkType::PopupPhoto)
            ok = ok && writePicture(in(QStringLiteral("PHImg%1.jpg").arg(i)), 300, 200, Qt::darkRed, "photo");
        if (link.type == LinkType::GraphicMessage)
            ok = ok && writePicture(in(QStringLiteral("GMImg%1.jpg").arg(i)), 300, 200, Qt::darkBlue, "message");
        // One object can need two texts, its link's own and its caption's. The target counts only
        // when the link is a popup text, since other types keep other things there.
        for (const QString& text : {link.type == LinkType::PopupText ? link.target : QString(), link.popupText}) {
            if (!text.isEmpty())
                ok = ok && writeBytes(in(PopupTextPageName(text)),
                                      PopupTextPageLines({"A popup text", "Born 1901"}, PopupTextStyle{})
                                              .join(u'\n').toUtf8());
        }
        if (link.type == LinkType::EmbeddedPage || link.target.endsWith(".html"))
            ok = ok && writeBytes(in(link.target), "<!DOCTYPE html><html><body>linked page</body></html>\n");
        if (link.type == LinkType::Audio)
            ok = ok && writeBytes(in(link.target), fixtureWav(6));
    }
    const PageWebSettings& web = p.page.webPage;
    // Items count from 1. Only those of type 2 need a picture, which is named by the item's
    // number.
    for (int i = 1; i <= web.menuItemCount; ++i)
        if (web.menuItemTypes[size_t(i)] == 2)
            ok = ok && writePicture(in(QStringLiteral("MPHImg%1.jpg").arg(i)), 300, 200, Qt::darkGreen, "menu photo");
    ok = ok && writeBytes(in("bk.html"), "<!DOCTYPE html><html><body>book</body></html>\n");
    const QString html = QDir(folder).filePath(p.build.name + ".html");
    // p is const, so the writer gets a copy of the page. The page itself comes last, and only if
    // the files before it were all written.
    Page page = p.page;
    return ok && WriteActionPageHTML(page, p.build, p.files, folder).ok() && QFile::exists(html);
}

void pointAt(PageUnderTest& p, const QString& origin, const QString& name)
{
    p.build.name = name;
    p.build.server = true;
    p.build.hosts.youTube = origin + "/yt";
    p.build.hosts.vimeo = origin + "/vm";
    p.build.hosts.pdfViewer = origin + "/pdf";
    p.build.hosts.script = origin + "/scripts";
    p.build.hosts.pinButton = origin + "/pinb";
    // The scheme is cut off here: behind "http:" the "//" is found at 5 and the text from 7 on is
    // kept, so the result starts with the host. An origin without "//" would lose its first
    // character instead.
    p.build.hosts.pinScript = origin.mid(origin.indexOf("//") + 2) + "/pins";
    p.build.hosts.historyEvents = origin + "/events";
    p.build.site = {origin, "site", "root"};
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable when the application object is built, so it must be set before that.
    // With "offscreen" no display is needed, and a platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: action_page_fixtures <out-folder> <origin>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString origin = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);

    PageUnderTest kitchen = kitchenSink();
    pointAt(kitchen, origin, "kitchen");
    kitchen.g(9).link.target = "Song.wav";
    // writeFiles makes a sound file for an Audio object under its target name, so Song2.wav needs
    // no further step.
    kitchen.add({0.0, 0.9, 0.05, 0.95}, HolderType::None, LinkType::Audio, "Song2.wav");

    PageUnderTest autoplay = kitchenSink();
    pointAt(autoplay, origin, "autoplay");
    autoplay.page.multiPage.ssType = 0;
    autoplay.page.multiPage.slideshowHolder.visible = 1;
    autoplay.page.multiPage.ssDuration = 0.3f;
    autoplay.page.multiPage.ssTransition = 0.05f;
    autoplay.g(9).link.target = "Song.wav";

    PageUnderTest hostile = kitchenSink();
    pointAt(hostile, origin, "hostile");
    // The quote and bracket would end an attribute and its tag, and the script would then leave a
    // mark, window.__pwned. Where the text is properly escaped, it sets no mark.
    const QString payload = "\"><script>window.__pwned=1</script>";
    hostile.page.webPage.internetPageTitle = payload;
    hostile.page.webPage.internetPageDescription = payload;
    hostile.page.webPage.webPageBGColor = payload;
    // The text depends on the link's type: an address with markup, a script scheme where a web
    // address belongs, or a quote that ends a script's string. Types not named here keep their
    // targets, some of which writeFiles uses as file names.
    for (int i = 1; i <= hostile.page.graphicCount; ++i) {
        ObjectLink& link = hostile.g(i).link;
        if (link.type == LinkType::Email)
            link.target = "x@y.test\"><script>window.__pwned=1</script>";
        else if (link.type == LinkType::SocialMedia || link.type == LinkType::ExternalUrl ||
                 link.type == LinkType::ActionPage || link.type == LinkType::Pdf)
            link.target = "javascript:window.__pwned=1";
        else if (link.type == LinkType::Video)
            link.target = "https://youtu.be/x');window.__pwned=1;//";
        link.videoStartMin = payload;
    }
    hostile.g(9).link.target = "Song.wav";
    // Added after the loop, so the loop does not touch its link. The menu's items are set in the
    // page settings, not in this object.
    hostile.add({0.0, 0.55, 0.05, 0.6}, HolderType::None, LinkType::Menu);
    PageWebSettings& hostileMenu = hostile.page.webPage;
    hostileMenu.menuItemCount = 2;
    hostileMenu.menuItemNames[1] = "<img src=x onerror=\"window.__pwned=1\">";
    hostileMenu.menuItemTypes[1] = 1;
    hostileMenu.menuItemLinks[1] = "javascript:window.__pwned=1";
    hostileMenu.menuItemNames[2] = "  ');window.__pwned=1;('";
    hostileMenu.menuItemTypes[2] = 1;
    // Starts like a web address in capitals, then a quote tries to end the attribute.
    hostileMenu.menuItemLinks[2] = "HTTP\" onmouseover=\"window.__pwned=1";
    // This text is meant for a style sheet, so it closes the rule and the style element before its
    // script.
    hostileMenu.menuTextSize = "20px;}</style><script>window.__pwned=1</script>";
    hostileMenu.bannerText = payload;
    hostileMenu.bannerColor = "red;}</style><script>window.__pwned=1</script> on x";
    // Contains "http", but only behind "//", which starts a comment in script: a mere search for
    // the word would accept it.
    hostileMenu.bannerURLLink = "javascript:window.__pwned=1//http";
    hostileMenu.hasBannerURLLink = 1;

    PageUnderTest menu = menuAndBanner();
    pointAt(menu, origin, "menu");
    menu.page.webPage.bannerURLLink = origin + "/start.html";
    // Must come before the loop below, which writes the page. The quote and bracket would end a
    // string argument in a script call.
    hostile.build.birthYears[13] = "1901\");window.__pwned=1;(\"";

    // Pointers avoid copying the pages. The first page that fails ends the run with 1, and those
    // written before it stay on disk.
    for (const PageUnderTest* p : {&kitchen, &autoplay, &hostile, &menu}) {
        if (!writeFiles(*p, folder)) {
            err << "could not write " << p->build.name << "\n";
            return 1;
        }
    }
    // Both lie beside the pages rather than in a page's Files folder; the menu page's banner links
    // to start.html.
    if (!writeBytes(QDir(folder).filePath("start.html"),
                    "<!DOCTYPE html><html><head><title>start</title></head><body>start</body></html>\n") ||
        !writeBytes(QDir(folder).filePath("prices.html"),
                    "<!DOCTYPE html><html><head><title>prices</title></head><body>prices</body></html>\n"))
        return 1;
    return 0;
}
