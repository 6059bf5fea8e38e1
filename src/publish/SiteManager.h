#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Desktop;
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// The FTP site manager's work on the user's site ("Action Pages Manager"): listing the
// pages of a page folder and the page folders, deleting pages, adding, emptying and
// deleting folders, the page's address, and the default folder for uploads. Each
// operation logs in with the saved settings, works, and logs out; messages go through
// the prompter with the manager's own texts.

// What the manager's list shows.
enum class SiteListMode { Pages = 0, Folders = 1, PasswordFiles = 2 };

// True when the program user is known on the server and logged in; otherwise the command
// shows the log-in window instead of the manager.
bool SiteManagerMayOpen(const PublishSettings& s);

// The listed names of the entries ending in `extension` (".html" pages, ".php" access
// files): the text before it, sorted. Folders never count.
QStringList NamesWithExtension(const QStringList& entries, const QString& extension);

// The pages of a page folder, sorted; nothing when no connection could be made (no
// message). A failed listing shows "Unable to successfully connect to server.".
std::optional<QStringList> ListServerPages(const PublishSettings& s, platform::Prompter& prompter,
                                           const platform::ProductPaths& paths,
                                           const QString& folder);

// The page folders of the user's site without "secure"; nothing when no connection could
// be made.
std::optional<QStringList> ListPageFolders(const PublishSettings& s, platform::Prompter& prompter,
                                           const platform::ProductPaths& paths);

// siteDomain/siteSubdomain/folder/page.html, without a scheme.
QString ServerPageAddress(const PublishSettings& s, const QString& folder, const QString& page);

// "Delete Page": asks "This operation is not reversible.  Proceed?" (a warning, every
// time), deletes the page with its files folder and says how it went. True when deleted.
bool DeleteSitePage(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths,
                    const QString& folder,
                    const QString& page);

// "Add New Folder": a one-segment name, made when it is missing. True when the folder is
// there afterwards.
bool AddSiteFolder(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths,
                   const QString& name);

// "Delete Folder" (`removeFolder`) and "Empty Folder": ask, then delete the folder's pages,
// and the folder whole when asked. "root" is never deleted, only emptied.
enum class FolderWork { NotStarted, Done, Failed };
FolderWork RemoveSiteFolder(const PublishSettings& s, platform::Prompter& prompter,
                            const platform::ProductPaths& paths,
                            const QString& folder, bool removeFolder);

// "Copy Full URL" and "Copy Page Name Only": the text to the clipboard, or the manager's
// message when there is nothing to copy.
void CopyPageURL(platform::Desktop& desktop, platform::Prompter& prompter, const QString& address);
void CopyPageName(platform::Desktop& desktop, platform::Prompter& prompter, const QString& address, const QString& pageName);

// "View This Page": opens a page's address in the browser ("http://" put in front of an
// address without a scheme); refuses an empty address and one that is not a page.
void ViewServerPage(base::AppContext& app, const QString& address);

// The manager's URL-shortening site (a setting of the sharing service), opened the same
// way; nothing without an address. No control of the window is bound to it.
void OpenShortenerSite(base::AppContext& app, const QString& address);

// "Set this folder as Default Folder": in the page list the folder shown, in the folder
// list the selected folder (nothing selected: unchanged); in any other list nothing
// changes. The settings file is rewritten in every list but the password list. The
// default folder afterwards.
QString SetDefaultFolder(base::AppContext& app, SiteListMode mode, const QString& selectedEntry);

}  // namespace kv::publish
