#pragma once

#include <QSet>
#include <QString>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::base {

// The one test for a name read from a page file, a settings file or a link that is joined
// to a folder to make a path (a working-folder file, a book theme): a bare name, so the
// path stays in that folder. Refused: empty, ".", anything holding "..", "/" or "\", a
// drive ("C:..."), a control character.
bool IsBareName(const QString& name);

// Deletes every file and subfolder of a folder, then the folder itself; entries that
// cannot be deleted are skipped. Returns false, deleting nothing, for an empty path,
// "/", a symbolic link, or a folder outside the product folder tree unless it lies in
// `ownOutputFolder`, the caller's own output folder. Symbolic links inside are removed
// as links and never followed.
bool DeleteFolderTree(const platform::ProductPaths& paths, const QString& folder, const QString& ownOutputFolder = {});

// Deletes each file directly inside a folder; subfolders stay, and so do the plain files
// (not links) named in `keep`, which the caller is about to write over. The same refusals
// as DeleteFolderTree. A failure shows "Error: Main - Module 2" and stops the clearing.
bool ClearFolder(const platform::ProductPaths& paths, platform::Prompter& prompter, const QString& folder,
                 const QString& ownOutputFolder = {}, const QSet<QString>& keep = {});

// True when `folder` may be cleared or deleted under the rules above.
bool IsFolderSafeToDelete(const platform::ProductPaths& paths, const QString& folder, const QString& ownOutputFolder);

}  // namespace kv::base
