/*
 * Turns what is typed or picked for a link into the link fields of the selected object, and reads
 * those fields back to prefill the same inputs. The setters that can refuse check the input first,
 * tell the user through the prompter and return false with the object's link unchanged; accepted
 * input goes through SetObjectLink. For PDF, audio and HTML text, a file that has to be added is
 * put in the page's working folder before the link is set. The file named by an earlier link of
 * the same kind is dropped only afterwards.
 */
#include "web/links/LinkTargets.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/TextFiles.h"
#include "page/ObjectLinks.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "platform/AudioPreview.h"
#include "platform/Prompter.h"
#include "web/Escape.h"
#include "web/MediaLinksFile.h"
#include "web/WebSettings.h"
#include "web/links/LinkMenu.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;

namespace kv::web {

namespace {

// The number of characters PageInFolder keeps of a name that follows a slash.
constexpr qsizetype kMaxPageNameInFolder = 64;

// Null when the current index is not an object's; the prefill functions then fall back to their
// default values.
const TCollageGraphic* selectedGraphic(const PageDocument& doc)
{
    const Page& page = doc.page;
    return page.isObjectIndex(page.currentGraphic) ? &page.graphic(page.currentGraphic) : nullptr;
}

// A name of a file of the page: a bare name, and no scheme ("javascript:x" is no file, and a
// page would read it as an address).
bool isPageFileName(const QString& name)
{
    return WorkingFolder::isBareName(name) && !name.contains(u':');
}


bool sameContent(const QString& a, const QString& b)
{
    // Comparing sizes first settles most cases without reading. A file that cannot be opened
    // counts as different, so CopyIntoWorkingFolder moves on to another name.
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    // Reads blocks of 65536 bytes, so that a large media file is never held whole in memory.
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

// The file that object `i` named before a dialog gave it `now`, gone unless still in use.
void dropReplacedFile(PageDocument& doc, int i, const QString& before, const QString& now)
{
    // Call this after the link is set. An unchanged name must be left alone, or the file the
    // object has just been given would be deleted.
    if (!before.isEmpty() && before != now)
        DeleteLinkFileUnlessShared(doc, i, before);
}

}  // namespace

QString SelectedLinkTarget(const PageDocument& doc)
{
    const TCollageGraphic* g = selectedGraphic(doc);
    return g ? g->link.target : QString();
}

QString PageNameWithoutHtml(const QString& typed)
{
    // The search ignores case but the cut is made in the typed text, so "News.Html" gives "News"
    // with its capitals kept. Whatever follows the first ".html" goes too.
    const qsizetype at = typed.toUpper().indexOf(QLatin1String(".HTML"));
    return at >= 0 ? typed.left(at) : typed;
}

QString PageInFolder(const QString& typed, const QString& folder)
{
    // What stands before the first slash is replaced by the chosen folder: "old/news" with
    // "sports" gives "sports/news", and with "root" just "news". Later slashes stay, so "a/b/c"
    // with "f" gives "f/b/c".
    const qsizetype slash = typed.indexOf(u'/');
    const QString page = slash >= 0 ? typed.mid(slash + 1, kMaxPageNameInFolder) : typed;
    return folder == QLatin1String("root") ? page : folder + u'/' + page;
}

void SetPageLink(PageDocument& doc, const QString& typed)
{
    // Empty text removes the link instead of leaving a page link without a target.
    if (typed.isEmpty())
        SetObjectLink(doc, doc.page.currentGraphic, LinkType::None, QString());
    else
        SetObjectLink(doc, doc.page.currentGraphic, LinkType::ActionPage, PageNameWithoutHtml(typed));
}

void RefuseAddress(Prompter& prompter, const QString& typed)
{
    RefuseAddress(prompter, typed, typed);
}

// The fault is found in `address`, the form that was tested, while the message shows `typed`, the
// user's own words. The two differ when a scheme was put in front.
void RefuseAddress(Prompter& prompter, const QString& typed, const QString& address)
{
    prompter.message(MessageNaming(webAddressFault(address), typed));
}

namespace {

// The typed address, trimmed, with "http://" in front when it names no scheme.
QString webAddressWithScheme(const QString& typed)
{
    QString address = typed.trimmed();
    if (!hasAddressScheme(address))
        address.prepend(QLatin1String("http://"));
    return address;
}

}  // namespace

QString WebAddressFromTyped(const QString& typed)
{
    const QString address = webAddressWithScheme(typed);
    return isWebUrl(address) ? address : QString();
}

bool SetUrlLink(PageDocument& doc, Prompter& prompter, const QString& typed)
{
    // Blank text is a valid answer that clears the link, so it must be caught before the check,
    // which would refuse it.
    if (typed.trimmed().isEmpty()) {
        SetObjectLink(doc, doc.page.currentGraphic, LinkType::None, QString());
        return true;
    }
    const QString address = WebAddressFromTyped(typed);
    if (address.isEmpty()) {
        // The tested form is built again because WebAddressFromTyped returns nothing for a refused
        // address.
        RefuseAddress(prompter, typed, webAddressWithScheme(typed));
        return false;
    }
    SetObjectLink(doc, doc.page.currentGraphic, LinkType::ExternalUrl, address);
    return true;
}

QString EmailPrefill(const PageDocument& doc, const WebSettings& web, const QString& lastText)
{
    const TCollageGraphic* g = selectedGraphic(doc);
    // Later steps win: the last text used, then the stored e-mail default if the object has an
    // e-mail link, then the object's own target, whatever kind of link it belongs to.
    QString text = lastText;
    if (g && g->link.type == LinkType::Email)
        text = web.mediaLinkDefaults[size_t(MediaLinkEmail)];
    if (g && !g->link.target.isEmpty())
        text = g->link.target;
    return text;
}

bool SetEmailLink(PageDocument& doc, Prompter& prompter, const QString& typed)
{
    const QString address = typed.trimmed();
    // An empty address passes and gives an e-mail link with an empty target; unlike in SetUrlLink,
    // it does not clear the link.
    if (!address.isEmpty() && !isMailAddress(address)) {
        prompter.message(MessageNaming(
            QStringLiteral("This is not an e-mail address such as name@example.com:"), typed));
        return false;
    }
    SetObjectLink(doc, doc.page.currentGraphic, LinkType::Email, address);
    return true;
}

EmbeddedPageFields EmbeddedPagePrefill(const PageDocument& doc)
{
    EmbeddedPageFields fields;
    if (const TCollageGraphic* g = selectedGraphic(doc)) {
        fields.fileSpec = g->link.target;
        // The record holds numbers, and only 1 counts as on.
        fields.fit = g->link.actionPageFit == 1;
        fields.showOnOpen = g->link.actionPageShowOnOpen == 1;
    }
    return fields;
}

void SetEmbeddedPageLink(PageDocument& doc, const EmbeddedPageFields& fields, bool forPopupPhoto)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return;
    SetObjectLink(doc, c, forPopupPhoto ? LinkType::PopupPhoto : LinkType::EmbeddedPage, fields.fileSpec);
    // Only one embedded page opens with the page.
    if (fields.showOnOpen)
        for (int k = 1; k <= page.graphicCount; ++k)
            page.graphic(k).link.actionPageShowOnOpen = 0;
    // Set after the loop, which clears this object's flag along with the others.
    page.graphic(c).link.actionPageShowOnOpen = fields.showOnOpen ? 1 : 0;
    // A popup photo is fitted whatever the field says.
    page.graphic(c).link.actionPageFit = (fields.fit || forPopupPhoto) ? 1 : 0;
}

PdfFields PdfPrefill(const PageDocument& doc)
{
    PdfFields fields;
    if (const TCollageGraphic* g = selectedGraphic(doc)) {
        fields.name = g->link.target;
        fields.showFirst = g->link.pdfShowOnOpen == 1;
    }
    // These two settings belong to the page, not the object, so all PDF links of the page share
    // them and they are filled in without a selection too.
    fields.visibleAtStartup = doc.page.webPage.pdfVisible == 1;
    fields.closingX = doc.page.webPage.pdfClosingX == 1;
    return fields;
}

bool SetPdfLink(PageDocument& doc, Prompter& prompter, const PdfFields& fields)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return false;
    QString name = fields.name.trimmed();
    // Three forms pass: nothing, the bare name of a page file, or a web address. A path is refused
    // here.
    if (!name.isEmpty() && !isPageFileName(name) && !isWebUrl(name)) {
        RefuseAddress(prompter, name);
        return false;
    }
    // The picked file counts only while the name field still shows its name. If another name was
    // typed after picking, nothing is copied.
    if (!fields.pickedPath.isEmpty() && name == QFileInfo(fields.pickedPath).fileName()) {
        // The copy may get another name, such as "menu-1.pdf" when a different "menu.pdf" is
        // already there, so the link must use the returned one.
        name = CopyIntoWorkingFolder(doc, fields.pickedPath);
        if (name.isEmpty()) {
            ShowAlert(prompter, QStringLiteral("Error copying PDF"), AlertKind::Error);
            return false;
        }
    }
    // Read before SetObjectLink overwrites it. A link of another kind leaves this empty, so its
    // target is not dropped as a PDF.
    const QString before = page.graphic(c).link.type == LinkType::Pdf ? page.graphic(c).link.target : QString();
    SetObjectLink(doc, c, LinkType::Pdf, name);
    dropReplacedFile(doc, c, before, name);
    // Without a name, the PDF settings of the page and its objects stay as they were.
    if (!name.isEmpty()) {
        // Only one PDF is shown first.
        if (fields.showFirst)
            for (int k = 1; k <= page.graphicCount; ++k)
                page.graphic(k).link.pdfShowOnOpen = 0;
        page.graphic(c).link.pdfShowOnOpen = fields.showFirst ? 1 : 0;
        page.webPage.pdfClosingX = fields.closingX ? 1 : 0;
        page.webPage.pdfVisible = fields.visibleAtStartup ? 1 : 0;
    }
    return true;
}

AudioFields AudioPrefill(const PageDocument& doc)
{
    AudioFields fields;
    const TCollageGraphic* g = selectedGraphic(doc);
    if (g && g->link.type == LinkType::Audio) {
        if (isPageFileName(g->link.target))
            fields.localFile = g->link.target;
        else
            fields.internetAddress = g->link.target;
    }
    return fields;
}

bool SetAudioLink(PageDocument& doc, Prompter& prompter, const AudioFields& fields)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return false;
    const QString local = fields.localFile.trimmed();
    const QString address = fields.internetAddress.trimmed();
    QString target;
    // A local file wins over an address when both are given.
    if (local.isEmpty()) {
        // With both fields empty the call succeeds and leaves the present link alone.
        if (address.isEmpty())
            return true;
        if (!isWebUrl(address)) {
            RefuseAddress(prompter, address);
            return false;
        }
        target = address;
    } else {
        const WorkingFolder folder = doc.folder;
        // A file already in the folder is linked under its own name without a copy, and a path is
        // copied in. A bare name not found there leaves the target empty, which is reported below.
        const std::optional<QString> own = folder.filePath(local);
        if (own && isPageFileName(local) && QFileInfo::exists(*own))
            target = local;
        else if (!WorkingFolder::isBareName(local))
            target = CopyIntoWorkingFolder(doc, local);
        if (target.isEmpty()) {
            ShowAlert(prompter, MessageNaming(QStringLiteral("Error copying audio file"), local),
                      AlertKind::Error);
            return false;
        }
    }
    const QString before = page.graphic(c).link.type == LinkType::Audio ? page.graphic(c).link.target : QString();
    SetObjectLink(doc, c, LinkType::Audio, target);
    dropReplacedFile(doc, c, before, target);
    return true;
}

void PreviewAudio(PageDocument& doc, Prompter& prompter, AudioPreview& player, const QString& pickedPath,
                  const QString& fieldText)
{
    const QString previewError = QStringLiteral(
        "An Error occurred in audio preview.  Please check for proper file specification");
    const QString chosen = pickedPath.isEmpty() ? fieldText.trimmed() : pickedPath;
    // Tested before the source is looked up, so this type gets its own message even when the file
    // does not exist.
    if (chosen.toUpper().contains(QLatin1String(".M4A"))) {
        ShowAlert(prompter,
                  QStringLiteral("Unable to preview this type of audio file.  You may still use it in Action Pages."),
                  AlertKind::Information);
        return;
    }
    // Stays empty when no branch finds something to play, so one test below reports all those
    // cases.
    QUrl source;
    if (!pickedPath.isEmpty()) {
        if (QFileInfo(pickedPath).isFile())
            source = QUrl::fromLocalFile(pickedPath);
    } else if (chosen.contains(QLatin1String("HTTP"), Qt::CaseInsensitive)) {
        if (isWebUrl(chosen))
            source = QUrl(chosen);
    } else if (const std::optional<QString> own = doc.folder.filePath(chosen);
               own && QFileInfo(*own).isFile()) {
        source = QUrl::fromLocalFile(*own);
    }
    if (source.isEmpty()) {
        ShowAlert(prompter, previewError, AlertKind::Error);
        return;
    }
    // The callback holds its own copy of the text but only a reference to the prompter, which must
    // live as long as the player may call back.
    player.play(source, [&prompter, previewError] { ShowAlert(prompter, previewError, AlertKind::Error); });
}

QStringList HtmlInsertPrefill(const PageDocument& doc)
{
    const TCollageGraphic* g = selectedGraphic(doc);
    // Only for this kind of link is the target read as a text file in the working folder.
    if (!g || g->link.type != LinkType::HtmlCode)
        return {};
    const std::optional<QString> path = doc.folder.filePath(g->link.target);
    return path ? ReadTextLines(*path) : QStringList();
}

bool SetHtmlInsertLink(PageDocument& doc, Prompter& prompter, const QStringList& lines)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return false;
    const QString before =
        page.graphic(c).link.type == LinkType::HtmlCode ? page.graphic(c).link.target : QString();
    // Joined without separators, so any number of empty lines counts as no text, while a single
    // space counts as text.
    if (lines.join(QString()).isEmpty()) {
        SetObjectLink(doc, c, LinkType::None, QString());
        dropReplacedFile(doc, c, before, QString());
        return true;
    }
    const WorkingFolder folder = doc.folder;
    folder.ensureExists();
    // A drawn number whose file exists, or that an object names, is drawn again; after many
    // misses the numbers are walked in order.
    QString name;
    auto isFree = [&](int n) {
        // The object's present file is not reused either. The old text stays whole until the link
        // has moved to the new file, and dropReplacedFile then sees two different names.
        const QString candidate = QStringLiteral("HTMLText%1.txt").arg(n);
        if (candidate == before || QFileInfo::exists(folder.path() + candidate)
            || LinkFileInUse(page, -1, candidate))
            return false;
        name = candidate;
        return true;
    };
    bool found = false;
    // Draws from 0 to 9999, the same range the walk below covers, so the save gives up only when
    // every number is taken.
    for (int tries = 0; tries < 1000 && !found; ++tries)
        found = isFree(int(QRandomGenerator::global()->bounded(10000)));
    for (int n = 0; n < 10000 && !found; ++n)
        found = isFree(n);
    // Nothing of the object has changed yet, so after a failure the old link and its file are
    // still in place.
    if (!found || !WriteTextLines(folder.path() + name, lines)) {
        ShowAlert(prompter, QStringLiteral("The HTML text could not be saved in the page's folder."),
                  AlertKind::Error);
        return false;
    }
    SetObjectLink(doc, c, LinkType::HtmlCode, name);
    dropReplacedFile(doc, c, before, name);
    return true;
}

// Returns the name the file has in the folder, which may differ from its own, or an empty string
// on failure. Callers must link to the returned name.
QString CopyIntoWorkingFolder(const PageDocument& doc, const QString& source)
{
    const QFileInfo from(source);
    if (!from.isFile())
        return {};
    const WorkingFolder folder = doc.folder;
    if (!folder.ensureExists())
        return {};
    const QString name = from.fileName();
    if (!WorkingFolder::isBareName(name))
        return {};
    // Split at the last dot, so the number goes before the ending: "tour.final.mp3" becomes
    // "tour.final-1.mp3". A name without a suffix just gets "-1" at its end.
    const QString base = from.completeBaseName();
    const QString suffix = from.suffix();
    for (int k = 0; k < 10000; ++k) {
        QString candidate = name;
        if (k > 0) {
            candidate = base + QStringLiteral("-%1").arg(k);
            if (!suffix.isEmpty())
                candidate += u'.' + suffix;
        }
        const QString path = folder.path() + candidate;
        // The first free name is taken, so no existing file is overwritten. If the copy fails, no
        // further name is tried.
        if (!QFileInfo::exists(path))
            return QFile::copy(source, path) ? candidate : QString();
        // The folder's own copy (the same file, or one with the same bytes) is used as it is.
        if (QFileInfo(path).canonicalFilePath() == from.canonicalFilePath() || sameContent(path, source))
            return candidate;
    }
    // Reached when all 10000 names belong to files with other contents.
    return {};
}

}  // namespace kv::web
