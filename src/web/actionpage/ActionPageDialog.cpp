/*
 * Fills the Action Page window's fields from the open page, keeps both sizes in the page's
 * proportion, and turns the fields into a build request for the site, a chosen local file or the
 * quick preview. The shared state is app.web.actionPage: PrepareActionPageDialog copies the page's
 * texts into it, and BuildActionPageFromFields writes them back before it hands over to the
 * builder. The size functions change only the fields passed to them and leave changed.notify() to
 * the caller. The remaining functions list the server's folders and pages in the same fields and
 * open a finished page in the browser.
 */
#include "web/actionpage/ActionPageDialog.h"

#include "base/AppContext.h"
#include "base/Alerts.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "base/Windows.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "web/WebSettings.h"
#include "web/actionpage/ActionPageBuilder.h"
#include "web/links/ServerQueries.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

using kv::base::ActionPageTarget;
using kv::base::AppContext;
using kv::base::NearestInt;

using namespace kv::platform;

namespace kv::web {

namespace {

// Width divided by height, so a height is width / r and a width is height * r. A page without
// height counts as square, which keeps the division defined.
double shapeOf(int pageWidth, int pageHeight)
{
    return pageHeight > 0 ? double(pageWidth) / double(pageHeight) : 1.0;
}

// The field's whole number, 0 when it holds none.
int fieldNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Building and refreshing run inside one call, so events are pumped here to let the window show
// the text meanwhile. Other user actions can therefore run in the middle of a build; the builds
// work from a request filled beforehand, not from the live fields.
void showProgress(AppContext& app, const QString& text)
{
    app.web.actionPage.progress = text;
    app.web.actionPage.changed.notify();
    app.prompter.pumpEvents();
}

}  // namespace

// One side is fixed and the other follows the page's shape. A 1600 x 900 page has r = 1.778 and
// gets 1636 x 920; a 900 x 1600 page gets 980 x 1742. A square page takes the second branch and
// becomes 980 x 980. The label names the size now set, while the caption offers the other one.
SizePreset FirstBuildPreset(int pageWidth, int pageHeight)
{
    const double r = shapeOf(pageWidth, pageHeight);
    if (pageHeight < pageWidth)
        return {QString::number(NearestInt(r * 920.0)), QStringLiteral("920"), QString::fromLatin1(kBuildForMobile),
                QString::fromLatin1(kSizedForDeskTop)};
    return {QStringLiteral("980"), QString::number(NearestInt(980.0 / r)), QString::fromLatin1(kBuildForDeskTop),
            QString::fromLatin1(kSizedForMobile)};
}

// Works as a toggle whose state is the caption itself: the caption's offer is carried out, then
// replaced by the opposite offer. Three captions count as the desktop offer, and both
// FirstBuildPreset and the else branch below set one of them, so a new caption for that offer must
// be added to this test or the toggle stays on the mobile size.
void ApplySizePreset(ActionPageFields& fields, int pageWidth, int pageHeight)
{
    const double r = shapeOf(pageWidth, pageHeight);
    const QString& offer = fields.configurationCaption;
    if (offer == QLatin1String(kOfferDesktop) || offer == QLatin1String(kOfferDeskTop) ||
        offer == QLatin1String(kBuildForDeskTop)) {
        fields.pageHeight = QStringLiteral("920");
        fields.pageWidth = QString::number(NearestInt(r * 920.0));
        fields.configurationCaption = QString::fromLatin1(kBuildForMobile);
        fields.sizeOptimized = QString::fromLatin1(kSizedForDeskTop);
    } else {
        fields.pageWidth = QStringLiteral("980");
        fields.pageHeight = QString::number(NearestInt(980.0 / r));
        fields.configurationCaption = QString::fromLatin1(kOfferDeskTop);
        fields.sizeOptimized = QString::fromLatin1(kSizedForMobile);
    }
}

// Recomputes the side that was not typed. For a 1600 x 900 page, a typed width of 800 gives height
// 450; a typed 2000 is first cut to 1600 and gives 900.
void KeepAspect(ActionPageFields& fields, int pageWidth, int pageHeight, bool widthTyped)
{
    const double r = shapeOf(pageWidth, pageHeight);
    QString& typed = widthTyped ? fields.pageWidth : fields.pageHeight;
    const int limit = widthTyped ? pageWidth : pageHeight;
    // The limit is the page's own size, and it must be applied before the other side is computed
    // from the typed one.
    if (fieldNumber(typed) > limit)
        typed = QString::number(limit);
    // A field being cleared leaves the other side alone, so the user can empty it and type a new
    // number.
    if (typed.isEmpty())
        return;
    const int value = fieldNumber(typed);
    if (widthTyped)
        fields.pageHeight = QString::number(NearestInt(double(value) / r));
    else
        fields.pageWidth = QString::number(NearestInt(r * double(value)));
}

// The match is exact, letter case included; any other item gives nothing and leaves the decision
// to the caller. The colours are opaque, and LightBlue is this list's own 0099FF, not the web
// colour of that name.
std::optional<QRgb> BackgroundListColor(const QString& item)
{
    struct Entry { const char* name; QRgb colour; };
    static constexpr Entry kColours[] = {
        {"Black", 0xFF000000}, {"White", 0xFFFFFFFF},     {"Gray", 0xFF808080},
        {"LightGray", 0xFFD3D3D3}, {"LightBlue", 0xFF0099FF}, {"Tan", 0xFFD2B48C},
    };
    for (const Entry& e : kColours)
        if (item == QLatin1String(e.name))
            return e.colour;
    return std::nullopt;
}

// Eight upper-case hex digits, alpha first and padded with zeros: 0x000099FF becomes "000099FF".
// There is no leading "$", unlike the values PrepareActionPageDialog writes to webPageBGColor.
QString BackgroundColorText(QRgb colour)
{
    return QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QString> ProjectPageName(const QString& captionName)
{
    if (captionName.isEmpty() || captionName.toUpper().contains(QLatin1String("UNTITLED")))
        return std::nullopt;
    // Either kind of slash may end the folder part. With neither, both searches give -1 and the
    // name starts at 0. "C:\Pages\Trip.kvp" leaves "Trip.kvp" here and "Trip" after the cut below.
    QString name = captionName.mid(std::max(captionName.lastIndexOf(u'/'), captionName.lastIndexOf(u'\\')) + 1)
                       .left(256);
    const qsizetype cut = name.toUpper().indexOf(QStringLiteral(".KVP"));
    if (cut >= 0)
        name = name.left(cut);
    return name;
}

bool PrepareActionPageDialog(AppContext& app)
{
    if (!app.lifecycle.projectOpened) {
        base::ShowAlert(app, QString::fromLatin1(kNoOpenPageMessage), base::AlertKind::Information);
        return false;
    }
    ActionPageFields& f = app.web.actionPage;
    page::PageWebSettings& web = app.page.webPage;
    // An empty name means no local build has named the page yet, so the sizes start from the
    // preset. Once there is a name, the sizes already in the fields are kept.
    if (f.pageName.isEmpty()) {
        const SizePreset preset = FirstBuildPreset(app.page.pageWidth, app.page.pageHeight);
        f.pageWidth = preset.width;
        f.pageHeight = preset.height;
        f.configurationCaption = preset.caption;
        f.sizeOptimized = preset.label;
    }
    f.progress.clear();
    // The two colour words are rewritten in the page's own settings, not in a copy, as "$" with
    // alpha, red, green and blue. Other values stay as they are.
    if (web.webPageBGColor == QLatin1String("black"))
        web.webPageBGColor = QStringLiteral("$FF000000");
    else if (web.webPageBGColor == QLatin1String("white"))
        web.webPageBGColor = QStringLiteral("$FFFFFFFF");
    f.title = web.internetPageTitle;
    f.description = web.internetPageDescription;
    f.keywords = web.internetPageKeywords;
    f.changed.notify();
    return true;
}

// The reverse of the copying in PrepareActionPageDialog. The build requests have no title,
// description or keywords, so the document must hold them before a build starts.
void StorePageTexts(page::PageDocument& doc, const ActionPageFields& fields)
{
    doc.page.webPage.internetPageTitle = fields.title;
    doc.page.webPage.internetPageDescription = fields.description;
    doc.page.webPage.internetPageKeywords = fields.keywords;
}

// Returns true only when a page was built; a refused, cancelled or failed build gives false. The
// page texts are stored even when the build then comes to nothing.
bool BuildActionPageFromFields(AppContext& app, ActionPageTarget target)
{
    ActionPageFields& f = app.web.actionPage;
    // showProgress pumps events during a build, so a second build command can arrive before the
    // first has returned; it is turned away here.
    if (app.web.actionPageBuildRunning) {
        app.prompter.message(QString::fromLatin1(kBuildRunningMessage));
        return false;
    }
    if (app.page.pageWidth < 1 || app.page.pageHeight < 1) {
        app.prompter.message(QString::fromLatin1(kNoPageMessage));
        return false;
    }
    StorePageTexts(app.doc, f);
    const BuildProgress progress = [&app](const QString& text) { showProgress(app, text); };

    if (target == ActionPageTarget::Server) {
        ServerBuildRequest request;
        request.pageName = f.pageName;
        request.serverFolder = f.folder;
        request.widthText = f.pageWidth;
        request.heightText = f.pageHeight;
        request.fullResolution = f.fullResolution;
        request.includeMobileRedirect = f.includeMobileRedirect;
        request.mobileRedirectPage = f.mobileRedirectPage;
        request.site = app.server.site();
        // A blank folder field means the root, the same meaning the request gives an empty
        // serverFolder. The current folder is set before the build and only for a logged-in user,
        // and it stays set if the build fails.
        const QString folder = f.folder.trimmed().isEmpty() ? QStringLiteral("root") : f.folder.trimmed();
        if (request.site.loggedIn())
            app.server.setCurrentFolder(folder);
        const BuildOutcome outcome = BuildServerActionPage(app, request, progress);
        if (!outcome.built)
            return false;
        f.url = outcome.pageFile;
        f.viewEnabled = true;
        f.changed.notify();
        return true;
    }

    LocalBuildRequest request;
    request.fullResolution = f.fullResolution;
    request.includeMobileRedirect = f.includeMobileRedirect;
    request.mobileRedirectPage = f.mobileRedirectPage;
    if (target == ActionPageTarget::QuickView) {
        // The preview has its own size and leaves the window's fields as the user set them:
        // the next build for the site must not take the preview's size without a word.
        request.pageFile = app.paths.tempHTMLDir + QStringLiteral("quickview.html");
        request.replaceWithoutAsking = true;
        request.heightText = QStringLiteral("640");
        // The width follows from the fixed height: a 1600 x 900 page is previewed at 1138 x 640.
        request.widthText = QString::number(NearestInt(640.0 * shapeOf(app.page.pageWidth, app.page.pageHeight)));
        const BuildOutcome outcome = BuildLocalActionPage(app, request, progress);
        if (!outcome.built)
            return false;
        LinkToLocalWebPage(app, outcome.pageFile);
        return true;
    }
    request.pageFile = app.prompter.chooseSaveFile(QStringLiteral("Save Action Page"),
                                                   platform::ChooserStart(app.paths.htmlPagesDir + f.pageName),
                                                   QStringLiteral("Action Pages (*.html)"));
    // An empty name means the file chooser was cancelled; the address and sizes in the fields are
    // still untouched.
    if (request.pageFile.isEmpty())
        return false;
    request.widthText = f.pageWidth;
    request.heightText = f.pageHeight;
    // The target is shown while the build runs, with the ending the builder would add, and is
    // replaced afterwards by the file actually written.
    f.url = request.pageFile.contains(QLatin1String(".html")) ? request.pageFile
                                                               : request.pageFile + QStringLiteral(".html");
    f.changed.notify();
    const BuildOutcome outcome = BuildLocalActionPage(app, request, progress);
    if (!outcome.built)
        return false;
    f.url = outcome.pageFile;
    f.viewEnabled = true;
    // The page has a name now: the next opening keeps the sizes the user built with.
    f.pageName = QFileInfo(outcome.pageFile).completeBaseName();
    f.changed.notify();
    return true;
}

void UpdateInternetPages(ActionPageFields& f, ServerQueries& server, Prompter& prompter, const QString& folder)
{
    const std::optional<QStringList> listed = server.folderEntries(folder.isEmpty() ? QStringLiteral("root") : folder);
    // Cleared before the result is checked, so a failed query shows an empty list rather than the
    // pages of another folder.
    f.pagesInFolder.clear();
    if (!listed) {
        f.changed.notify();
        prompter.message(QString::fromLatin1(kFolderPagesFailedMessage));
        return;
    }
    for (const QString& entry : *listed) {
        const QString name = entry.trimmed();
        const qsizetype html = name.indexOf(QStringLiteral(".html"));
        // Entries without ".html", such as a page's files folder, give -1 and are skipped, and so
        // is a bare ".html" at 0. "trip.html" is listed as "trip".
        if (html > 0)
            f.pagesInFolder << name.left(html);
    }
    f.pagesInFolder.sort();
    f.changed.notify();
}

void RefreshServerFolders(AppContext& app)
{
    ActionPageFields& f = app.web.actionPage;
    const ServerSite site = app.server.site();
    // Without a log-in only the log-in window is opened; the lists are not refreshed in this call.
    if (!site.loggedIn()) {
        app.windows.showServerLogin(false);
        return;
    }
    const std::optional<QStringList> folders = app.server.pageFolders();
    if (folders) {
        showProgress(app, QStringLiteral("Refreshing Server Folders"));
        // The box shows the folder the page goes to: the one it holds, else the site's
        // current folder, else the root, never an empty box over a full list.
        QString kept = f.folder.trimmed();
        if (kept.isEmpty())
            kept = site.currentServerFolder;
        if (kept.isEmpty())
            kept = QStringLiteral("root");
        f.folders = *folders;
        f.folders.sort();
        f.folder = kept;
    } else {
        base::ShowAlert(app, QString::fromLatin1(kRefreshFoldersFailedMessage), base::AlertKind::Error);
    }
    // Must come after the folder is settled above, since it lists that folder's pages. When the
    // folder query failed, the old folder list and choice stay and the pages are still asked for.
    UpdateInternetPages(f, app.server, app.prompter, f.folder);
    showProgress(app, QStringLiteral("Folder Refresh Complete"));
}

void ChooseServerFolder(ActionPageFields& fields, ServerQueries& server, Prompter& prompter, const QString& folder)
{
    if (folder.isEmpty())
        return;
    fields.folder = folder;
    server.setCurrentFolder(folder);
    UpdateInternetPages(fields, server, prompter, folder);
}

// Sends a web address to the desktop and treats everything else as a local file. True means the
// address was accepted; a browser that fails to start is reported by an alert, not by the result.
bool ViewActivePage(AppContext& app, const QString& url)
{
    const QString address = url.trimmed();
    if (address.isEmpty()) {
        app.prompter.message(QString::fromLatin1(kNoURLMessage));
        return false;
    }
    if (!address.toUpper().contains(QLatin1String(".HTML"))) {
        app.prompter.message(QString::fromLatin1(kNotAWebPageMessage));
        return false;
    }
    const QUrl web(address);
    const QString scheme = web.scheme().toLower();
    // Only these two schemes count as web addresses. A path such as "C:/pages/trip.html" parses
    // with the scheme "c" and so goes on to the local file check below.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (!web.isValid() || web.host().isEmpty()) {
            app.prompter.message(QString::fromLatin1(kNotAWebPageMessage));
            return false;
        }
        base::OpenThroughDesktop(app, web, QString::fromLatin1(kBrowserFailedMessage), base::AlertKind::Error);
        return true;
    }
    if (!LinkToLocalWebPage(app, address)) {
        app.prompter.message(QString::fromLatin1(kNotAWebPageMessage));
        return false;
    }
    return true;
}

void OpenLocalWebPage(AppContext& app)
{
    const QString file = app.prompter.chooseOpenFile(QStringLiteral("Open Local Web Page"),
                                                     platform::ChooserStart(app.settings.lastSavedHTMLDir),
                                                     QStringLiteral("Local Web Pages (*.html)"));
    if (file.isEmpty())
        return;
    // absolutePath() ends without a slash, so one is added to keep the setting a folder path. It
    // is remembered before the page is opened, so it holds even if opening fails; a cancelled
    // chooser leaves it alone.
    app.settings.lastSavedHTMLDir = QFileInfo(file).absolutePath() + u'/';
    if (!LinkToLocalWebPage(app, file))
        app.prompter.message(QString::fromLatin1(kNotAWebPageMessage));
}

}  // namespace kv::web
