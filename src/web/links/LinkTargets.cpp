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

constexpr qsizetype kMaxPageNameInFolder = 64;

const TCollageGraphic* selectedGraphic(const AppContext& app)
{
    const Page& page = app.page;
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
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

// The file that object `i` named before a dialog gave it `now`, gone unless still in use.
void dropReplacedFile(AppContext& app, int i, const QString& before, const QString& now)
{
    if (!before.isEmpty() && before != now)
        DeleteLinkFileUnlessShared(app.doc, i, before);
}

}  // namespace

QString SelectedLinkTarget(const AppContext& app)
{
    const TCollageGraphic* g = selectedGraphic(app);
    return g ? g->link.target : QString();
}

QString PageNameWithoutHtml(const QString& typed)
{
    const qsizetype at = typed.toUpper().indexOf(QLatin1String(".HTML"));
    return at >= 0 ? typed.left(at) : typed;
}

QString PageInFolder(const QString& typed, const QString& folder)
{
    const qsizetype slash = typed.indexOf(u'/');
    const QString page = slash >= 0 ? typed.mid(slash + 1, kMaxPageNameInFolder) : typed;
    return folder == QLatin1String("root") ? page : folder + u'/' + page;
}

void SetPageLink(AppContext& app, const QString& typed)
{
    if (typed.isEmpty())
        SetObjectLink(app, app.page.currentGraphic, LinkType::None, QString());
    else
        SetObjectLink(app, app.page.currentGraphic, LinkType::ActionPage, PageNameWithoutHtml(typed));
}

void RefuseAddress(AppContext& app, const QString& typed)
{
    RefuseAddress(app, typed, typed);
}

void RefuseAddress(AppContext& app, const QString& typed, const QString& address)
{
    app.prompter.message(MessageNaming(webAddressFault(address), typed));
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

bool SetUrlLink(AppContext& app, const QString& typed)
{
    if (typed.trimmed().isEmpty()) {
        SetObjectLink(app, app.page.currentGraphic, LinkType::None, QString());
        return true;
    }
    const QString address = WebAddressFromTyped(typed);
    if (address.isEmpty()) {
        RefuseAddress(app, typed, webAddressWithScheme(typed));
        return false;
    }
    SetObjectLink(app, app.page.currentGraphic, LinkType::ExternalUrl, address);
    return true;
}

QString EmailPrefill(const AppContext& app, const QString& lastText)
{
    const TCollageGraphic* g = selectedGraphic(app);
    QString text = lastText;
    if (g && g->link.type == LinkType::Email)
        text = app.web.mediaLinkDefaults[size_t(MediaLinkEmail)];
    if (g && !g->link.target.isEmpty())
        text = g->link.target;
    return text;
}

bool SetEmailLink(AppContext& app, const QString& typed)
{
    const QString address = typed.trimmed();
    if (!address.isEmpty() && !isMailAddress(address)) {
        app.prompter.message(MessageNaming(
            QStringLiteral("This is not an e-mail address such as name@example.com:"), typed));
        return false;
    }
    SetObjectLink(app, app.page.currentGraphic, LinkType::Email, address);
    return true;
}

EmbeddedPageFields EmbeddedPagePrefill(const AppContext& app)
{
    EmbeddedPageFields fields;
    if (const TCollageGraphic* g = selectedGraphic(app)) {
        fields.fileSpec = g->link.target;
        fields.fit = g->link.actionPageFit == 1;
        fields.showOnOpen = g->link.actionPageShowOnOpen == 1;
    }
    return fields;
}

void SetEmbeddedPageLink(AppContext& app, const EmbeddedPageFields& fields, bool forPopupPhoto)
{
    Page& page = app.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return;
    SetObjectLink(app, c, forPopupPhoto ? LinkType::PopupPhoto : LinkType::EmbeddedPage, fields.fileSpec);
    // Only one embedded page opens with the page.
    if (fields.showOnOpen)
        for (int k = 1; k <= page.graphicCount; ++k)
            page.graphic(k).link.actionPageShowOnOpen = 0;
    page.graphic(c).link.actionPageShowOnOpen = fields.showOnOpen ? 1 : 0;
    page.graphic(c).link.actionPageFit = (fields.fit || forPopupPhoto) ? 1 : 0;
}

PdfFields PdfPrefill(const AppContext& app)
{
    PdfFields fields;
    if (const TCollageGraphic* g = selectedGraphic(app)) {
        fields.name = g->link.target;
        fields.showFirst = g->link.pdfShowOnOpen == 1;
    }
    fields.visibleAtStartup = app.page.webPage.pdfVisible == 1;
    fields.closingX = app.page.webPage.pdfClosingX == 1;
    return fields;
}

bool SetPdfLink(AppContext& app, const PdfFields& fields)
{
    Page& page = app.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return false;
    QString name = fields.name.trimmed();
    if (!name.isEmpty() && !isPageFileName(name) && !isWebUrl(name)) {
        RefuseAddress(app, name);
        return false;
    }
    if (!fields.pickedPath.isEmpty() && name == QFileInfo(fields.pickedPath).fileName()) {
        name = CopyIntoWorkingFolder(app, fields.pickedPath);
        if (name.isEmpty()) {
            ShowAlert(app, QStringLiteral("Error copying PDF"), AlertKind::Error);
            return false;
        }
    }
    const QString before = page.graphic(c).link.type == LinkType::Pdf ? page.graphic(c).link.target : QString();
    SetObjectLink(app, c, LinkType::Pdf, name);
    dropReplacedFile(app, c, before, name);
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

AudioFields AudioPrefill(const AppContext& app)
{
    AudioFields fields;
    const TCollageGraphic* g = selectedGraphic(app);
    if (g && g->link.type == LinkType::Audio) {
        if (isPageFileName(g->link.target))
            fields.localFile = g->link.target;
        else
            fields.internetAddress = g->link.target;
    }
    return fields;
}

bool SetAudioLink(AppContext& app, const AudioFields& fields)
{
    Page& page = app.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return false;
    const QString local = fields.localFile.trimmed();
    const QString address = fields.internetAddress.trimmed();
    QString target;
    if (local.isEmpty()) {
        if (address.isEmpty())
            return true;
        if (!isWebUrl(address)) {
            RefuseAddress(app, address);
            return false;
        }
        target = address;
    } else {
        const WorkingFolder folder = app.doc.folder;
        const std::optional<QString> own = folder.filePath(local);
        if (own && isPageFileName(local) && QFileInfo::exists(*own))
            target = local;
        else if (!WorkingFolder::isBareName(local))
            target = CopyIntoWorkingFolder(app, local);
        if (target.isEmpty()) {
            ShowAlert(app, MessageNaming(QStringLiteral("Error copying audio file"), local),
                      AlertKind::Error);
            return false;
        }
    }
    const QString before = page.graphic(c).link.type == LinkType::Audio ? page.graphic(c).link.target : QString();
    SetObjectLink(app, c, LinkType::Audio, target);
    dropReplacedFile(app, c, before, target);
    return true;
}

void PreviewAudio(AppContext& app, AudioPreview& player, const QString& pickedPath,
                  const QString& fieldText)
{
    const QString previewError = QStringLiteral(
        "An Error occurred in audio preview.  Please check for proper file specification");
    const QString chosen = pickedPath.isEmpty() ? fieldText.trimmed() : pickedPath;
    if (chosen.toUpper().contains(QLatin1String(".M4A"))) {
        ShowAlert(app,
                  QStringLiteral("Unable to preview this type of audio file.  You may still use it in Action Pages."),
                  AlertKind::Information);
        return;
    }
    QUrl source;
    if (!pickedPath.isEmpty()) {
        if (QFileInfo(pickedPath).isFile())
            source = QUrl::fromLocalFile(pickedPath);
    } else if (chosen.contains(QLatin1String("HTTP"), Qt::CaseInsensitive)) {
        if (isWebUrl(chosen))
            source = QUrl(chosen);
    } else if (const std::optional<QString> own = app.doc.folder.filePath(chosen);
               own && QFileInfo(*own).isFile()) {
        source = QUrl::fromLocalFile(*own);
    }
    if (source.isEmpty()) {
        ShowAlert(app, previewError, AlertKind::Error);
        return;
    }
    player.play(source, [&app, previewError] { ShowAlert(app, previewError, AlertKind::Error); });
}

QStringList HtmlInsertPrefill(const AppContext& app)
{
    const TCollageGraphic* g = selectedGraphic(app);
    if (!g || g->link.type != LinkType::HtmlCode)
        return {};
    const std::optional<QString> path = app.doc.folder.filePath(g->link.target);
    return path ? ReadTextLines(*path) : QStringList();
}

bool SetHtmlInsertLink(AppContext& app, const QStringList& lines)
{
    Page& page = app.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return false;
    const QString before =
        page.graphic(c).link.type == LinkType::HtmlCode ? page.graphic(c).link.target : QString();
    if (lines.join(QString()).isEmpty()) {
        SetObjectLink(app, c, LinkType::None, QString());
        dropReplacedFile(app, c, before, QString());
        return true;
    }
    const WorkingFolder folder = app.doc.folder;
    folder.ensureExists();
    // A drawn number whose file exists, or that an object names, is drawn again; after many
    // misses the numbers are walked in order.
    QString name;
    auto isFree = [&](int n) {
        const QString candidate = QStringLiteral("HTMLText%1.txt").arg(n);
        if (candidate == before || QFileInfo::exists(folder.path() + candidate)
            || LinkFileInUse(page, -1, candidate))
            return false;
        name = candidate;
        return true;
    };
    bool found = false;
    for (int tries = 0; tries < 1000 && !found; ++tries)
        found = isFree(int(QRandomGenerator::global()->bounded(10000)));
    for (int n = 0; n < 10000 && !found; ++n)
        found = isFree(n);
    if (!found || !WriteTextLines(folder.path() + name, lines)) {
        ShowAlert(app, QStringLiteral("The HTML text could not be saved in the page's folder."),
                  AlertKind::Error);
        return false;
    }
    SetObjectLink(app, c, LinkType::HtmlCode, name);
    dropReplacedFile(app, c, before, name);
    return true;
}

QString CopyIntoWorkingFolder(const AppContext& app, const QString& source)
{
    const QFileInfo from(source);
    if (!from.isFile())
        return {};
    const WorkingFolder folder = app.doc.folder;
    if (!folder.ensureExists())
        return {};
    const QString name = from.fileName();
    if (!WorkingFolder::isBareName(name))
        return {};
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
        if (!QFileInfo::exists(path))
            return QFile::copy(source, path) ? candidate : QString();
        // The folder's own copy (the same file, or one with the same bytes) is used as it is.
        if (QFileInfo(path).canonicalFilePath() == from.canonicalFilePath() || sameContent(path, source))
            return candidate;
    }
    return {};
}

}  // namespace kv::web
