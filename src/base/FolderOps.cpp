/*
 * Guards and carries out the removal of files and folders. DeleteFolderTree and ClearFolder both
 * ask IsFolderSafeToDelete first, then work on the canonical path, the same form the check
 * compared. That check accepts a real folder below the library folder, or the caller's own output
 * folder and what lies below it. IsBareName stands apart, testing a single name before it is
 * joined to a folder.
 */
#include "base/FolderOps.h"

#include "base/Alerts.h"
#include "platform/ProductPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kv::base {

bool IsBareName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == u'/' || u == u'\\')
            return false;
    }
    return true;
}

namespace {

// True when `path` lies strictly inside `root` (both canonical, without a final "/").
bool isInside(const QString& path, const QString& root, bool allowEqual)
{
    if (root.isEmpty() || path.isEmpty())
        return false;
    if (path == root)
        return allowEqual;
    // The added "/" keeps "/data/lib2" from counting as inside "/data/lib".
    return path.startsWith(root + '/');
}

QString canonicalFolder(const QString& folder)
{
    // Resolves links and ".." so that comparisons see the real location; a path that does not
    // exist gives an empty string, which isInside refuses.
    return QFileInfo(folder).canonicalFilePath();
}

void deleteTree(const QString& folder)
{
    QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        // isDir() follows links, so the link test must come first or the recursion would enter the
        // target.
        if (entry.isSymLink() || !entry.isDir())
            QFile::remove(entry.absoluteFilePath());  // a link goes, its target stays
        else
            deleteTree(entry.absoluteFilePath());
    }
    // rmdir removes only an empty folder, so one entry that could not be deleted keeps its parents
    // too.
    QDir().rmdir(folder);
}

}  // namespace

bool IsFolderSafeToDelete(const platform::ProductPaths& paths, const QString& folder, const QString& ownOutputFolder)
{
    if (folder.trimmed().isEmpty())
        return false;
    const QFileInfo info(folder);
    // Tested on the path as given, because the canonical form no longer shows that it was a link.
    if (info.isSymLink() || !info.isDir())
        return false;
    const QString path = canonicalFolder(folder);
    if (path.isEmpty() || path == "/")
        return false;
    const QString library = canonicalFolder(paths.libraryDir);
    // The library folder itself is refused; the own output folder below may be equal.
    if (isInside(path, library, false))
        return true;
    if (!ownOutputFolder.trimmed().isEmpty()) {
        const QString own = canonicalFolder(ownOutputFolder);
        if (own != "/" && isInside(path, own, true))
            return true;
    }
    return false;
}

bool DeleteFolderTree(const platform::ProductPaths& paths, const QString& folder, const QString& ownOutputFolder)
{
    if (!IsFolderSafeToDelete(paths, folder, ownOutputFolder))
        return false;
    deleteTree(canonicalFolder(folder));
    // True means the folder was accepted and the deletion attempted, even if some entries remain.
    return true;
}

bool ClearFolder(const platform::ProductPaths& paths, platform::Prompter& prompter, const QString& folder,
                 const QString& ownOutputFolder, const QSet<QString>& keep)
{
    if (folder.trimmed().isEmpty())
        return false;
    if (!QFileInfo::exists(folder))
        return true;  // nothing to clear
    if (!IsFolderSafeToDelete(paths, folder, ownOutputFolder))
        return false;
    QDir dir(canonicalFolder(folder));
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            continue;
        // A link is removed even when its name is in `keep`, so a later write under that name does
        // not go through to the link's target.
        if (!keep.isEmpty() && entry.isFile() && !entry.isSymLink() && keep.contains(entry.fileName()))
            continue;
        if (!QFile::remove(entry.absoluteFilePath())) {
            ShowAlert(prompter, QStringLiteral("Error: Main - Module 2"), AlertKind::Error);
            // Files removed before the failure stay removed.
            return false;
        }
    }
    return true;
}

}  // namespace kv::base
