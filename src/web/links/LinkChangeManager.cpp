/*
 * Carries out the steps of the link repair window on one LinkChangeState. A source is chosen
 * first, then a local page or a site folder fills actionPages, and the links of a chosen page fill
 * linkNames. DoLinkChange finally repairs the selected entries of actionPages, using
 * fixInternetPages to decide between local files and the server. The site steps build on each
 * other: ChooseInternetPage does nothing until ChooseInternetFolder has set the folder.
 */
#include "web/links/LinkChangeManager.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "platform/Prompter.h"
#include "web/WebSettings.h"
#include "web/links/ServerQueries.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kv::web {

namespace {

// The site folder of password access files holds no pages.
constexpr const char* kSecureFolder = "secure";

// Leaves linkNames and actionPages alone; callers clear those themselves where needed.
void emptyServerBoxes(LinkChangeState& state)
{
    state.internetFolders.clear();
    state.folder.clear();
    state.folderText.clear();
    state.internetPages.clear();
    state.pageText.clear();
}

// The pages of a site folder: the entries holding ".html", each cut before it, sorted.
QStringList pageNamesOf(QStringList entries)
{
    entries.sort();
    QStringList pages;
    for (const QString& entry : entries) {
        const QString name = entry.trimmed();
        const qsizetype html = name.indexOf(QLatin1String(".html"));
        // A name must come before ".html", so an entry that is only ".html" is skipped.
        if (html > 0)
            pages << name.left(html);
    }
    return pages;
}

}  // namespace

void ResetLinkChange(LinkChangeState& state)
{
    // The mode has to be saved first, because the assignment replaces the whole state, including
    // the last chosen page's folder.
    const bool mode = state.fixInternetPages;
    state = LinkChangeState{};
    state.fixInternetPages = mode;
}

void ChooseLinkSource(LinkChangeState& state, bool internetPages)
{
    state.linkNames.clear();
    state.actionPages.clear();
    emptyServerBoxes(state);
    state.fixInternetPages = internetPages;
}

QStringList ListLocalActionPages(platform::Prompter& prompter, const QString& folder)
{
    const QDir dir(folder);
    // An empty path has to be caught here, since QDir would take it as the current directory.
    if (folder.isEmpty() || !dir.exists())
        return {};
    if (!QFileInfo(folder).isReadable()) {
        prompter.message(QString::fromLatin1(kLocalPagesListFailed));
        return {};
    }
    return dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

bool SelectLocalPage(platform::Prompter& prompter, const base::KVGlobals& settings, LinkChangeState& state)
{
    const QString start = !state.fixPageDir.isEmpty() ? state.fixPageDir : settings.lastSavedHTMLDir;
    const QString chosen = prompter.chooseOpenFile(QStringLiteral("Select Local Page"), platform::ChooserStart(start),
                                                   QStringLiteral("Action Pages (*.html);;All Files (*)"));
    if (chosen.isEmpty())
        return false;
    const QFileInfo info(chosen);
    state.fixPageSpec = info.absoluteFilePath();
    state.fixPageName = info.fileName();
    // The closing "/" is needed because DoLinkChange forms each path by joining this folder and a
    // file name.
    state.fixPageDir = info.absolutePath() + u'/';
    state.actionPages = ListLocalActionPages(prompter, state.fixPageDir);
    // Names of earlier chosen pages stay listed: a user may gather the links of several.
    if (!GatherLinkNamesFromFile(state.fixPageSpec, state.linkNames))
        prompter.message(QStringLiteral("The page %1 could not be read.").arg(state.fixPageName));
    return true;
}

void GetInternetFolders(base::AppContext& app, LinkChangeState& state)
{
    ServerQueries& server = app.server;
    const ServerSite site = server.site();
    if (!site.loggedIn()) {
        app.windows.showServerLogin(false);
        return;
    }
    const std::optional<QStringList> folders = server.pageFolders();
    // An empty optional means the request failed, which differs from a site without folders. After
    // a failure the earlier folder list stays; only the box text goes back to its prompt.
    if (folders) {
        emptyServerBoxes(state);
        state.actionPages.clear();
        state.internetFolders = *folders;
        state.internetFolders.removeAll(QLatin1String(kSecureFolder));
        state.internetFolders.sort();
    } else {
        app.prompter.message(QString::fromLatin1(kServerListFailed));
    }
    state.folderText = QString::fromLatin1(kSelectInternetFolder);
}

void ChooseInternetFolder(ServerQueries& server, platform::Prompter& prompter, LinkChangeState& state,
                          const QString& folder)
{
    // The prompt shown in the box is not a folder name, so choosing it changes nothing.
    if (folder.isEmpty() || folder == QLatin1String(kSelectInternetFolder))
        return;
    state.folder = folder;
    state.folderText = folder;
    server.setCurrentFolder(folder);
    // Both lists are emptied before the server is asked, so a failed request cannot leave the
    // previous folder's pages under the new folder's name.
    state.internetPages.clear();
    state.actionPages.clear();
    const std::optional<QStringList> entries = server.folderEntries(folder);
    if (entries) {
        state.internetPages = pageNamesOf(*entries);
        state.actionPages = state.internetPages;
    } else {
        prompter.message(QString::fromLatin1(kServerListFailed));
    }
    state.pageText = QString::fromLatin1(kSelectActionPage);
}

void ChooseInternetPage(ServerQueries& server, platform::Prompter& prompter, LinkChangeState& state,
                        const QString& page)
{
    if (page.isEmpty() || page == QLatin1String(kSelectActionPage) || state.folder.isEmpty())
        return;
    state.pageText = page;
    // Cleared before the download, so a failure leaves no names from another page.
    state.linkNames.clear();
    server.setCurrentFolder(state.folder);
    // Fetched apart from the working folder, whose files a page could be named like.
    QTemporaryDir scratch;
    const QString downloaded = scratch.filePath(QStringLiteral("tempdl.html"));
    // The tests run in order: nothing is downloaded without a valid temporary folder, and nothing
    // is read unless the download succeeded. The folder is removed when scratch goes out of scope.
    if (!scratch.isValid() || !server.downloadPage(state.folder, page, downloaded) ||
        !GatherLinkNamesFromFile(downloaded, state.linkNames)) {
        prompter.message(QString::fromLatin1(kServerPageNotRetrieved));
    }
}

LinkRepairResult DoLinkChange(ServerQueries& server, platform::Prompter& prompter, const LinkChangeState& state,
                              const QString& from, const QString& to, const QStringList& selectedPages,
                              const std::function<void(const QString&)>& progress)
{
    // The pages go in the list's order, whatever order they were selected in.
    QStringList chosen;
    // With a, b, c listed and c, a selected, the repair gets a, c. A selected name that is no
    // longer listed is dropped.
    for (const QString& entry : state.actionPages)
        if (selectedPages.contains(entry))
            chosen << entry;
    // Passed on even without a progress function, so that events are still handled during a long
    // repair.
    const auto shown = [&](const QString& page) {
        if (progress)
            progress(page);
        prompter.pumpEvents();
    };
    LinkRepairResult result;
    if (state.fixInternetPages) {
        result = RepairServerLinks(server, state.folder, chosen, from, to, shown);
    } else {
        QStringList paths;
        // Local entries are file names that already end in ".html", while the server branch passes
        // page names without it.
        for (const QString& entry : chosen)
            paths << state.fixPageDir + entry;
        result = RepairLocalLinks(paths, from, to, shown);
    }
    if (result.ok()) {
        prompter.message(LinkRepairDoneMessage(result.pagesChanged));
    } else {
        for (const QString& message : result.errors)
            prompter.message(message);
    }
    return result;
}

}  // namespace kv::web
