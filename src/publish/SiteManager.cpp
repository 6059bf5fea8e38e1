/*
 * Carries out the site manager's commands on the user's server pages and folders, on the clipboard
 * and browser, and on the saved default folder. A server operation checks its input, asks where
 * something will be deleted, opens its own connection, works, disconnects, and then reports the
 * outcome. No connection outlives a call, so the operations can be called in any order. The
 * lasting state is in the settings, which SetDefaultFolder changes and writes out; the other
 * functions only read them.
 */
#include "publish/SiteManager.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "publish/FtpClient.h"
#include "publish/FtpInfoFile.h"
#include "publish/PublishSettings.h"
#include "publish/ServerLists.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"

#include <QUrl>

using namespace kv::base;
using namespace kv::platform;

namespace kv::publish {

namespace {

// Host, user and password are all needed; with one of them empty, openSite returns nothing before
// a client is even built.
bool accountSet(const PublishSettings& s)
{
    return !s.ftpHost.isEmpty() && !s.ftpUser.isEmpty() && !s.ftpPassword.isEmpty();
}

// Logs in with the saved settings and finds the web root; nothing when either failed.
std::optional<FtpClient> openSite(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths)
{
    if (!accountSet(s))
        return std::nullopt;
    // The client is built in place inside the optional, so callers get a ready, logged-in client
    // or nothing. A caller that receives one has to disconnect it on every path.
    std::optional<FtpClient> client(std::in_place, prompter, paths, AccountFromSettings(s));
    if (!PrepareServer(*client).ok) {
        // The log-in may have worked even though the web root was not found, so the session is
        // closed here too.
        client->disconnect();
        return std::nullopt;
    }
    return client;
}

// An address that does not name its scheme is opened as "http://" + address.
QString withScheme(const QString& address)
{
    return address.toUpper().contains(QLatin1String("HTTP")) ? address : QStringLiteral("http://") + address;
}

// Shows the text alone, or with the server's own reply below it after a blank line when there is
// one.
void showFailure(Prompter& prompter, const QString& message, const FtpReply& r)
{
    prompter.message(r.message.isEmpty() ? message : message + QStringLiteral("\n\n") + r.message);
}

}  // namespace

bool SiteManagerMayOpen(const PublishSettings& s)
{
    return s.serverUserFound && s.serverUserLoggedIn;
}

QStringList NamesWithExtension(const QStringList& entries, const QString& extension)
{
    QStringList names;
    for (const QString& entry : entries) {
        const QString name = entry.trimmed();
        // The name must be longer than the extension, so that something is left after cutting it
        // off: with ".html" (5 characters), "a.html" gives "a" but a bare ".html" is dropped. The
        // comparison is case-sensitive, so "a.HTML" is skipped.
        if (name.size() > extension.size() && name.endsWith(extension))
            names.append(name.chopped(extension.size()));
    }
    SortListingNames(names);
    return names;
}

// Callers must tell the two empty-looking results apart. No value means no connection; an empty
// list means a refused folder name, a failed listing (both already reported) or a folder without
// pages.
std::optional<QStringList> ListServerPages(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths,
                                           const QString& folder)
{
    if (!IsServerPathSegment(folder)) {
        prompter.message(BadServerNameMessage(folder));
        return QStringList();
    }
    std::optional<FtpClient> client = openSite(s, prompter, paths);
    if (!client)
        return std::nullopt;
    QList<ListedEntry> entries;
    const FtpReply r = client->listEntries(PageFolderPath(*client, s, folder), entries);
    client->disconnect();
    if (!r.ok) {
        showFailure(prompter, QStringLiteral("Unable to successfully connect to server."), r);
        return QStringList();
    }
    // Folders are dropped by kind before the names are looked at; otherwise a folder called
    // "old.html" would be listed as the page "old".
    QStringList files;
    for (const ListedEntry& e : entries)
        if (e.kind != EntryKind::Folder && e.kind != EntryKind::CurrentOrParent)
            files.append(e.name);
    return NamesWithExtension(files, QStringLiteral(".html"));
}

std::optional<QStringList> ListPageFolders(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths)
{
    // A missing value is passed on unchanged, so "no connection" stays distinct from "no folders".
    std::optional<QStringList> folders = ListServerFolders(s, prompter, paths);
    if (folders)
        folders->removeAll(QLatin1String(kSecureFolder));
    return folders;
}

QString ServerPageAddress(const PublishSettings& s, const QString& folder, const QString& page)
{
    // The parts are joined as given: "d", "u", "f" and "p" make "d/u/f/p.html". Since no scheme is
    // added, ViewServerPage puts one in front before opening such an address.
    return s.siteDomain + u'/' + s.siteSubdomain + u'/' + folder + u'/' + page + QStringLiteral(".html");
}

bool DeleteSitePage(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths, const QString& folder,
                    const QString& page)
{
    if (page.isEmpty())
        return false;
    // The question names what goes, so a page chosen by mistake is seen before it is gone.
    if (!prompter.askWarningYesNo(QStringLiteral("This deletes the page %1.html and its files from %2.  "
                                                 "This operation is not reversible.  Proceed?")
                                      .arg(page, folder)))
        return false;
    std::optional<FtpClient> client = openSite(s, prompter, paths);
    // Without a connection only the message is filled in, so reaching the failure text below
    // relies on a default-built FtpReply not being ok.
    FtpReply r;
    if (client) {
        r = DeleteServerPage(*client, s, folder, page);
        client->disconnect();
    } else {
        r.message = QStringLiteral("Not connected to server");
    }
    if (r.ok) {
        prompter.message(page + QStringLiteral(" was successfully deleted."));
        return true;
    }
    showFailure(prompter,
                QStringLiteral("Deletion of ") + page + QStringLiteral(" was unsuccessful. ") + page +
                    QStringLiteral(" is longer be accessible."),
                r);
    return false;
}

bool AddSiteFolder(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths, const QString& name)
{
    if (name.isEmpty()) {
        prompter.message(QStringLiteral("You must enter a name for a new folder."));
        return false;
    }
    // The name becomes a folder of the user's site: one segment, never a way out of it.
    if (!IsServerPathSegment(name)) {
        prompter.message(BadServerNameMessage(name));
        return false;
    }
    std::optional<FtpClient> client = openSite(s, prompter, paths);
    if (!client) {
        prompter.message(QStringLiteral("Unable to connect to FTP Server to test if directory exists"));
        return false;
    }
    const QString path = PageFolderPath(*client, s, name);
    FtpReply r;
    bool made = false;
    // The look-up also fills r, so on Error the failure message can carry the server's reason, and
    // no folder is made while its existence is unknown. Missing replaces r with the reply of
    // makeDirectory. Present counts as success, so adding the same name twice returns true both
    // times.
    switch (client->directoryExists(path, &r)) {
    case Presence::Present:
        ShowAlert(prompter, QStringLiteral("This folder already exists on the server"), AlertKind::Information);
        made = true;
        break;
    case Presence::Missing:
        r = client->makeDirectory(path);
        made = r.ok;
        break;
    case Presence::Error:
        break;
    }
    client->disconnect();
    if (!made)
        showFailure(prompter, QStringLiteral("The folder could not be made on the server."), r);
    return made;
}

// NotStarted means that the server was not touched: no folder given, the root folder refused, or
// the question answered with no. Failed covers both a missing connection, which gets no message
// here, and an error during deletion.
FolderWork RemoveSiteFolder(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths,
                            const QString& folder, bool removeFolder)
{
    if (folder.isEmpty())
        return FolderWork::NotStarted;
    // Only removal is refused for the root folder; with removeFolder false it goes on to the
    // question and is emptied like the others.
    if (removeFolder && folder == QLatin1String(kRootPageFolder)) {
        prompter.message(QStringLiteral("You cannot delete the root folder.  But you can empty it."));
        return FolderWork::NotStarted;
    }
    const QString question =
        removeFolder ? QStringLiteral("This will remove this folder and all the files in it.  It is "
                                      "non-reversible. Proceed?")
                     : QStringLiteral("This will remove all the files in this folder.  It is "
                                      "non-reversible. Proceed?");
    if (!prompter.askYesNo(question))
        return FolderWork::NotStarted;
    std::optional<FtpClient> client = openSite(s, prompter, paths);
    if (!client)
        return FolderWork::Failed;
    // The flag that chose the wording of the question also decides what is deleted, so the user
    // gets what was confirmed.
    const FtpReply r = DeleteServerFolder(*client, s, folder, removeFolder);
    client->disconnect();
    if (!r.ok)
        showFailure(prompter, QStringLiteral("Error in deleteing this folder"), r);
    return r.ok ? FolderWork::Done : FolderWork::Failed;
}

void CopyPageURL(Desktop& desktop, Prompter& prompter, const QString& address)
{
    if (address.isEmpty()) {
        ShowAlert(prompter, QStringLiteral("No URL to copy"), AlertKind::Information);
        return;
    }
    desktop.setClipboardText(address);
}

void CopyPageName(Desktop& desktop, Prompter& prompter, const QString& address, const QString& pageName)
{
    // The address decides whether there is something to copy, although it is the page name that
    // goes to the clipboard.
    if (address.isEmpty()) {
        ShowAlert(prompter, QStringLiteral("Unable to copy page name"), AlertKind::Information);
        return;
    }
    desktop.setClipboardText(pageName);
}

void ViewServerPage(AppContext& app, const QString& address)
{
    if (address.isEmpty()) {
        ShowAlert(app, QStringLiteral("No URL is available to open"), AlertKind::Information);
        return;
    }
    // The extension may stand anywhere and in any case, so an address with "#top" or a query after
    // ".html" still passes.
    if (!address.toUpper().contains(QLatin1String(".HTML"))) {
        ShowAlert(app, QStringLiteral("This is not a web page"), AlertKind::Information);
        return;
    }
    // The scheme is added before the QUrl is built; without it "site/main/a.html" would be parsed
    // as a relative path with no host.
    OpenThroughDesktop(app, QUrl(withScheme(address)), QStringLiteral("Unable to open this page."),
                       AlertKind::Information);
}

void OpenShortenerSite(AppContext& app, const QString& address)
{
    // An address of blanks counts as none and is passed over silently. There is no ".html" test
    // here, as the target is a site and not one of the user's pages.
    if (!address.trimmed().isEmpty())
        OpenThroughDesktop(app, QUrl(withScheme(address.trimmed())), QStringLiteral("Unable to open this page."),
                           AlertKind::Information);
}

QString SetDefaultFolder(AppContext& app, SiteListMode mode, const QString& selectedEntry)
{
    PublishSettings& s = app.publish;
    // The password list holds access files, not folders: nothing there can be the default.
    if (mode == SiteListMode::PasswordFiles)
        return s.defaultFolder;
    // In the page list the selected entry is ignored and the folder on display is taken. In the
    // folder list an empty selection keeps the old default, but the file is still written below.
    if (mode == SiteListMode::Pages)
        s.defaultFolder = s.currentServerFolder;
    else if (!selectedEntry.isEmpty())
        s.defaultFolder = selectedEntry;
    // The new default is already in app.publish at this point, so it stays in force for the
    // running program even when the file could not be written; the message is then the only sign
    // of it.
    if (WriteFTPLoginInfo(app.publish, app.credentials, app.paths, s.programUserPasswordSaved) == LoginInfoKept::No)
        app.prompter.message(QLatin1String(kLoginInfoNotKeptMessage));
    return s.defaultFolder;
}

}  // namespace kv::publish
