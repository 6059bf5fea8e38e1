#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::base {
struct KVGlobals;
}  // namespace kv::base
namespace kv::platform {
struct ProductPaths;
class Prompter;
}  // namespace kv::platform

namespace kv::shell {

// The work behind the small preference windows: the preferred fonts manager, the recent
// pages and favourite folders dialogs and the about window. The windows keep the lists
// the user sees; these functions keep the settings and their files in step.

// --- Preferred fonts manager ---------------------------------------------------------

// The index in `systemFonts` of the first family whose first characters equal `text`,
// letters a to z compared without case; an empty text matches the first family; -1
// when none matches.
int FindSystemFontByPrefix(const QStringList& systemFonts, const QString& text);
// The manager's OK: `preferredFonts` becomes the rows of its list, sorted and each name
// once (the list itself may show a name twice). The file is written at the close.
void CommitPreferredFonts(QStringList& preferredFonts, const QStringList& rows);

// --- Recent pages ---------------------------------------------------------------------

// The pages the dialog lists, after the pages whose file is gone were dropped from
// "RecentPages.txt"; nothing (with "No recent pages to select") when there is no list.
std::optional<QStringList> PrepareRecentPages(const platform::ProductPaths& paths, platform::Prompter& prompter,
                                              QStringList& recentPages);
// The path a clicked row stands for, when its file still exists; "" after "File Not Found".
QString RecentPageRowPath(platform::Prompter& prompter, const QString& path);
// "Remove Item": drops entry `index` of the recent pages and rewrites the file.
void RemoveRecentPage(const platform::ProductPaths& paths, QStringList& recentPages, int index);
// "Clear List": empties the recent pages and deletes the file, when there is one.
void ClearRecentPagesList(const platform::ProductPaths& paths, QStringList& recentPages);

// --- Favourite folders ---------------------------------------------------------------

// "Add Last Folder": appends the folder of the last added picture and rewrites
// "FavoriteFolders.txt"; a folder already listed is refused with a message, and with
// no last folder nothing is added. True when it was added.
bool AddLastFolderToFavorites(const platform::ProductPaths& paths, platform::Prompter& prompter,
                              base::KVGlobals& settings);
// "Remove Folder": drops entry `index` and rewrites the file.
void RemoveFavoriteFolder(const platform::ProductPaths& paths, QStringList& favoriteFolders, int index);

// --- About window ---------------------------------------------------------------------

// "Version " and the program's version.
QString AboutVersionText();
// The maker's notice line.
QString AboutNoticeText();

}  // namespace kv::shell
