/*
 * Turns a page's data into the lines of one HTML document and saves them as UTF-8.
 * WriteActionPageHTML checks the name, has ActionPageHtml build the whole text in memory through a
 * fresh Writer, saves it, and after a successful save copies the values used back into the page's
 * settings. The Writer's constructor works out the holder boxes and what is shown at open; write()
 * then calls the section writers in document order. They share a button counter and the stacking
 * counter mZ, so moving a call changes ids and z-index values. FolderFiles answers the questions
 * about files on disk.
 */
#include "web/html/ActionPage.h"

#include "base/FolderOps.h"
#include "base/Numbers.h"
#include "base/TextFiles.h"
#include "web/Escape.h"
#include "web/html/ActionPageWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>

#include <charconv>

using namespace kv::base;
using namespace kv::page;

namespace kv::web {

namespace html {

QString Number(float value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buffer, end - buffer);
}

Writer::Writer(const Page& page, const ActionPageBuild& build, const ActionPageFiles& files)
    : mPage(page), mBuild(build), mFiles(files), mMenu(MenuAndBannerOf(page.webPage)), mName(build.name)
{
    HolderPresentFlags flags = page.holderPresentFlags;
    // Objects count from 1. A type outside the table is skipped, and when two objects have the
    // same holder type the later one wins.
    for (int i = 1; i <= page.graphicCount; ++i) {
        const int type = int(page.graphic(i).holderType);
        if (type > 0 && type < int(mHolders.size()))
            mHolders[size_t(type)].index = i;
    }
    // The page's flag decides whether a holder is present, while its box and angle come from the
    // object found above. A flagged holder without an object stays present with its box unfilled.
    for (size_t type = 1; type < mHolders.size(); ++type) {
        Holder& h = mHolders[type];
        const bool* flag = HolderPresentFlag(flags, HolderType(type));
        h.present = flag && *flag;
        if (h.present && h.index > 0) {
            h.box = boxOf(h.index);
            h.degrees = page.graphic(h.index).geometry.rotation;
        }
    }
    // Raises mFlyOut to 50 px below the lowest bottom edge among these holders: top 400 and height
    // 300 give 750.
    for (HolderType type : {HolderType::SlideshowHolder, HolderType::PhotoHolder,
                            HolderType::MenuPhotoHolder, HolderType::GraphicMessageHolder,
                            HolderType::TextHolder, HolderType::PdfHolder, HolderType::VideoHolder}) {
        const Holder& h = holder(type);
        if (h.present)
            mFlyOut = std::max(mFlyOut, h.box.top + h.box.height + 50);
    }
    const PageProjectSettings& mp = page.multiPage;
    for (int i = 1; i <= page.graphicCount; ++i) {
        const ObjectLink& link = page.graphic(i).link;
        // A photo shown at open brings its popup text along, so a photo link can turn on the text
        // holder as well as the photo holder.
        if (link.type == LinkType::PopupPhoto && link.photoShowOnOpen) {
            mPhotoShownAtOpen = mp.photoHolder.visible == 1;
            mTextShownAtOpen = mTextShownAtOpen || !link.popupText.isEmpty();
        }
        if (link.type == LinkType::GraphicMessage && link.messageShowOnOpen)
            mMessageShownAtOpen = mp.messageHolder.visible == 1;
        if (link.type == LinkType::PopupText && link.textShowOnOpen && !link.target.isEmpty())
            mTextShownAtOpen = true;
    }
    // Comes after the loop because the page's own setting overrules what the links asked for.
    mTextShownAtOpen = mTextShownAtOpen && page.webPage.popupTextVisible == 1;
    // Without a book the book's values stay empty, as the book frame's size does.
    const Box& book = holder(HolderType::BookHolder).box;
    // Parks the book above the page: top 100 and height 400 give "-550", which puts its bottom
    // edge at -150.
    if (book.valid)
        mBookHiddenTop = QStringLiteral("-%1").arg(book.top + book.height + 50);
}

// The title goes into an HTML comment unescaped, so pass fixed text and not page data.
void Writer::banner(const QString& title)
{
    blank();
    line(QStringLiteral("<!--**********************-->"));
    line(QStringLiteral("<!--") + title + QStringLiteral("-->"));
    line(QStringLiteral("<!--**********************-->"));
    blank();
}

bool Writer::anyLink(LinkType type) const
{
    for (int i = 1; i <= mPage.graphicCount; ++i)
        if (kind(i) == type)
            return true;
    return false;
}

// The corners are fractions of the page. They are rounded to pixels before subtracting, and both
// end pixels count, hence the + 1: on a page 1000 wide, 0.1 to 0.3 gives left 100 and width 201.
Box Writer::boxOf(int i) const
{
    const PageCorners& c = g(i).geometry.corners;
    const int w = mBuild.width;
    const int h = mBuild.height;
    const int x1 = NearestInt(c.x1 * w);
    const int x2 = NearestInt(c.x2 * w);
    const int y1 = NearestInt(c.y1 * h);
    const int y2 = NearestInt(c.y2 * h);
    return Box{true, x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

// The result is already escaped for an attribute; escaping it again would spoil a name that holds
// an ampersand.
QString Writer::file(const QString& name) const
{
    return htmlAttr(mName + QStringLiteral("Files/") + name);
}

namespace {

// A page of the site: a name, or a folder and a name; no scheme, no way up or out.
bool isSitePageName(const QString& address)
{
    static const QRegularExpression name(
        QStringLiteral("^[^/\\\\:?#\"'<>\\s]+(/[^/\\\\:?#\"'<>\\s]+)?$"));
    if (!name.match(address).hasMatch())
        return false;
    // The pattern lets dots through, so "../x.html" matches it and is refused here.
    // "trips/paris.html" passes both tests, while "a/b/c.html" has one folder too many for the
    // pattern.
    for (const QString& part : address.split(u'/'))
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    return true;
}

}  // namespace

// The address is escaped but the fallback is returned as given, so it must be fixed text that can
// stand in an attribute.
QString Writer::href(const QString& address, const QString& fallback) const
{
    if (isWebUrl(address) || isSitePageName(address))
        return htmlAttr(address);
    return fallback;
}

// Tells whether the link's target passes the checks for its kind. Kinds without a case here pass
// unchecked.
bool Writer::linkWritten(int i) const
{
    const auto& link = g(i).link;
    switch (kind(i)) {
    case LinkType::Audio:
        return link.target.toUpper().contains(QLatin1String("HTTP")) ? isWebUrl(link.target)
                                                                      : mFiles.hasLinkedFile(link.target);
    // The test for "http" has to stay the same as the one in pdfAddress, or a target would be
    // checked one way and written another.
    case LinkType::Pdf:
        // A document on the web is shown through the viewer; one of the page's own files
        // must be among them, on the site too.
        return link.target.contains(QLatin1String("http")) ? isWebUrl(pdfAddress(i))
                                                            : mFiles.hasLinkedFile(link.target);
    case LinkType::ActionPage: {
        const QString url = LinkedPageURL(link.target, mBuild.site);
        const QString upper = url.toUpper();
        return upper == QLatin1String("BACK.HTML") || upper == QLatin1String("HOME.HTML") || isWebUrl(url) ||
               isSitePageName(url);
    }
    default:
        return true;
    }
}

// The result is not escaped; pdfDiv passes it through href, which checks and escapes it. In a
// local copy named "trip" the target "map.pdf" becomes "tripFiles/map.pdf", while a site build
// sends it through the viewer.
QString Writer::pdfAddress(int i) const
{
    const QString& target = g(i).link.target;
    if (mBuild.server || target.contains(QLatin1String("http")))
        return PdfViewerURL(mName, target, mBuild.site, mBuild.hosts);
    return mName + QStringLiteral("Files/") + target;
}

// Meant for one run per Writer, as the button and stacking counters are not reset at the start.
ActionPageText Writer::write()
{
    head();
    styles();
    if (mPage.webPage.menuItemCount > 0)
        menuStyles();
    if (present(HolderType::SlideshowHolder))
        carouselStyles();
    headScript();
    if (mBuild.includeMobileRedirect)
        mobileRedirect();
    blank();
    line(QStringLiteral("</head>"));
    bodyFrame();
    if (present(HolderType::VideoHolder))
        videoDiv();
    if (present(HolderType::PhotoHolder))
        photoDiv();
    if (present(HolderType::MenuPhotoHolder))
        menuPhotoDiv();
    if (textSection())
        textDiv();
    if (anyLink(LinkType::EmbeddedPage))
        embeddedDiv();
    if (present(HolderType::SlideshowHolder))
        slideshowDiv();
    overlay();
    if (present(HolderType::SlideshowHolder))
        slideshowTriggers();
    if (present(HolderType::PdfHolder))
        pdfDiv();
    if (present(HolderType::GraphicMessageHolder))
        messageDiv();
    if (present(HolderType::BookHolder))
        bookDiv();
    hotSpotsFirst();
    if (anyLink(LinkType::Menu))
        menuDiv();
    hotSpotsSecond();
    if (mMenu.banner)
        bannerDiv();
    trailingScripts();
    blank();
    // Closes the page-sized div that bodyFrame leaves open around the holders.
    line(QStringLiteral("</div>"));
    line(QStringLiteral("</body>"));
    line(QStringLiteral("</html>"));
    return ActionPageText{mOut, mPdfViewerWritten};
}

void Writer::head()
{
    const PageWebSettings& web = mPage.webPage;
    line(QStringLiteral("<!DOCTYPE html>"));
    line(QStringLiteral("<html lang=\"en\">"));
    line(QStringLiteral("<head>"));
    // The character set first, where a browser looks for it; one title, the page's name
    // when the user gave it none.
    line(QStringLiteral("  <meta charset=\"utf-8\">"));
    const QString title = web.internetPageTitle.isEmpty() ? mName : web.internetPageTitle;
    line(QStringLiteral("  <title>") + htmlText(title) + QStringLiteral("</title>"));
    line(QStringLiteral("  <meta name=\"description\" content=\"") +
         htmlAttr(web.internetPageDescription) + QStringLiteral("\">"));
    line(QStringLiteral("  <meta name=\"keywords\" content=\"") + htmlAttr(web.internetPageKeywords) +
         QStringLiteral("\">"));
    line(QStringLiteral("  <meta name=\"apple-mobile-web-app-capable\" content=\"yes\">"));
}

void Writer::bodyFrame()
{
    const QString w = QString::number(mBuild.width);
    const QString h = QString::number(mBuild.height);
    banner(QStringLiteral("Body with dimensions of page"));
    line(QStringLiteral("<body class=\"noselect\" text=\"#000000\" style=\"background: ") +
         htmlAttr(PageBackgroundColour(mPage.webPage.webPageBGColor)) +
         QStringLiteral("; text-align:center; height:") + h +
         QStringLiteral("px;margin: 0px; padding: 0px\">"));
    blank();
    // With position:relative this div is the origin for the absolutely placed boxes inside it, so
    // their pixels count from the page's corner although the page is centred in the window.
    line(QStringLiteral("<div ondragstart=\"return false;\" style=\"background: transparent; "
                        "position:relative;width:") +
         w + QStringLiteral("px;height:") + h +
         QStringLiteral("px;margin-left:auto;margin-right:auto;\">"));
    banner(QStringLiteral("Fill page with main image"));
    line(QStringLiteral("<div class=\"fill\" style=\"position:absolute; left:0px; top:0px; width:") + w +
         QStringLiteral("px; height:") + h + QStringLiteral("px;\">"));
    line(QStringLiteral("</div>"));
}

void Writer::overlay()
{
    // With 12 objects the overlay gets z-index 112. The video and slideshow holders use their
    // object's index plus 100, so they are not stacked above it.
    if (mFiles.hasOverlay()) {
        banner(QStringLiteral("Add Page Overlay"));
        line(QStringLiteral("<div class=\"filloverlay\" style=\"position:absolute; left:0px; top:0px; "
                            "width:%1px; height:%2px;z-index: %3\"></div>")
                 .arg(mBuild.width)
                 .arg(mBuild.height)
                 .arg(mPage.graphicCount + 100));
    }
    // Set with or without an overlay. The sections after this one number from here, so the next
    // ++mZ gives 111.
    mZ = 110;
}

}  // namespace html

ActionPageText ActionPageHtml(const Page& page, const ActionPageBuild& build,
                              const ActionPageFiles& files)
{
    return html::Writer(page, build, files).write();
}

bool IsActionPageName(const QString& name)
{
    // Besides folder signs and quotes this refuses "&", "%" and control characters; a percent sign
    // would read as the start of an escape in an address. Spaces pass.
    static const QRegularExpression plain(QStringLiteral("^[^/\\\\:?#\"'<>&%\\x00-\\x1f]+$"));
    return plain.match(name).hasMatch() && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

Status WriteActionPageHTML(Page& page, const ActionPageBuild& build, const ActionPageFiles& files,
                           const QString& folder)
{
    // Checked before the page is built or a file opened, because the name becomes part of the file
    // path and of the addresses in the text.
    if (!IsActionPageName(build.name))
        return Status::failure(QStringLiteral("\"%1\" cannot be the name of a web page").arg(build.name));
    const ActionPageText text = ActionPageHtml(page, build, files);
    const QString path = QDir(folder).filePath(build.name + QStringLiteral(".html"));
    QSaveFile out(path);
    QByteArray bytes = text.lines.join(u'\n').toUtf8();
    bytes += '\n';
    // The order matters: commit() renames the temporary file over the target, and it is not
    // reached when opening fails or fewer bytes than expected were taken. QSaveFile then drops the
    // temporary file.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return Status::failure(QStringLiteral("The web page %1 could not be written").arg(path));
    // The page is changed from here on, so the failures above return with its settings untouched.
    if (text.pdfViewerWritten)
        page.webPage.pdfClosingX = 1;
    PageWebSettings& web = page.webPage;
    // A copy from the same function that fills the Writer's mMenu, so the assignments to web below
    // do not alter it.
    const MenuAndBanner used = MenuAndBannerOf(web);
    if (web.menuTextSize.isEmpty())
        web.menuTextSize = used.textSize;
    web.menuWidth = used.width;
    if (used.bannerLink)
        web.bannerURLLink = used.bannerURL;
    if (used.banner) {
        web.bannerTextColor = used.textColour;
        web.bannerBackgroundColor = used.backgroundColour;
    }
    return Status::success();
}

QString PageBackgroundColour(const QString& stored)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    static const QRegularExpression word(QStringLiteral("^[A-Za-z]+$"));
    QString digits = stored.trimmed();
    if (digits.startsWith(u'$') || digits.startsWith(u'#'))
        digits.remove(0, 1);
    // Digits are tried before words, so a word of hex letters such as "FADE" is taken as a number.
    // "$FF336699" gives "#336699"; six digits or fewer are kept whole, "$FFF" as "#FFF".
    if (hex.match(digits).hasMatch())
        return u'#' + digits.right(6);
    if (word.match(stored).hasMatch())
        return stored;
    return QStringLiteral("#FFFFFF");
}

// --- The working folder's files ----------------------------------------------------------

QString FolderFiles::inFolder(const QString& relative) const
{
    // An empty result means the name was refused; it says nothing about whether the file exists.
    // Just a whole ".." part is refused, so "a..b.html" passes.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(u'\\') ||
        relative.split(u'/').contains(QStringLiteral("..")))
        return {};
    return QDir(mFolder).filePath(relative);
}

// The default for a source with no folder to look in: the form of the name alone decides.
bool ActionPageFiles::hasLinkedFile(const QString& name) const
{
    return base::IsBareName(name);
}

bool FolderFiles::hasLinkedFile(const QString& name) const
{
    if (!base::IsBareName(name))
        return false;
    // Without a working folder there is nowhere to look, so the name check above is the whole
    // test.
    if (mWorking.isEmpty())
        return true;
    const QFileInfo info(QDir(mWorking).filePath(name));
    // A folder or a symbolic link of that name does not count as the file.
    return info.isFile() && !info.isSymLink();
}

bool FolderFiles::hasOverlay() const
{
    return QFileInfo::exists(inFolder(QStringLiteral("overlay.png")));
}

std::optional<QSize> FolderFiles::linkedPageSize(const QString& linkPointer) const
{
    // Upper case serves the search alone and the path keeps its spelling: "trips/menu.HTML" gives
    // "trips/menuFiles/main.jpg". A pointer without the extension is used whole.
    const qsizetype html = linkPointer.toUpper().indexOf(QLatin1String(".HTML"));
    const QString path =
        inFolder((html < 0 ? linkPointer : linkPointer.left(html)) + QStringLiteral("Files/main.jpg"));
    if (path.isEmpty())
        return std::nullopt;
    QImageReader reader(path);
    // Asks for the size without loading the picture's pixels, which keeps this cheap for large
    // pictures.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

std::optional<QStringList> FolderFiles::htmlInsert(const QString& fileName) const
{
    const QString path = inFolder(fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    // Keeps a failed read apart from an empty file, which returns an empty list and not nothing.
    bool ok = false;
    QStringList lines = ReadTextLines(path, &ok);
    if (!ok)
        return std::nullopt;
    return lines;
}

}  // namespace kv::web
