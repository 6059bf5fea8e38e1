/*
 * Edits the font, recent-page and favourite-folder lists that callers pass in by reference, and
 * has the matching text file rewritten after a removal or an addition. Memory changes first and
 * the file is then written from it, so the list is the source and the file its copy. Committing
 * fonts changes the list alone. Messages go to the user through the Prompter of the call, and the
 * lookups report failure by -1, an empty string or nullopt.
 */
#include "shell/PreferenceDialogs.h"

#include "base/Alerts.h"
#include "base/KVGlobals.h"
#include "base/Preferences.h"
#include "platform/ProductPaths.h"

#include <QFileInfo>

using namespace kv::base;
using namespace kv::platform;

namespace kv::shell {

namespace {

// Capitals sit 32 below small letters, so 'a' (97) becomes 'A' (65); an accented letter comes back
// unchanged.
QChar upperAscii(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}

bool startsWithAsciiNoCase(const QString& family, const QString& prefix)
{
    // Keeps the loop below from indexing past the end of a family shorter than the typed text.
    if (family.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (upperAscii(family[i]) != upperAscii(prefix[i]))
            return false;
    return true;
}

}  // namespace

int FindSystemFontByPrefix(const QStringList& systemFonts, const QString& text)
{
    // The first hit wins: "ari" in {"Tahoma", "Arial", "Arial Black"} gives 1.
    for (qsizetype i = 0; i < systemFonts.size(); ++i)
        if (startsWithAsciiNoCase(systemFonts[i], text))
            return int(i);
    return -1;
}

void CommitPreferredFonts(QStringList& preferredFonts, const QStringList& rows)
{
    // `rows` must not be the same list as `preferredFonts`, because this would empty it before it
    // is read.
    preferredFonts.clear();
    for (const QString& name : rows)
        AddSortedUnique(preferredFonts, name);
}

std::optional<QStringList> PrepareRecentPages(const ProductPaths& paths, Prompter& prompter, QStringList& recentPages)
{
    if (!PruneRecentPages(paths, recentPages)) {
        ShowAlert(prompter, QStringLiteral("No recent pages to select"), AlertKind::Information);
        return std::nullopt;
    }
    return recentPages;
}

QString RecentPageRowPath(Prompter& prompter, const QString& path)
{
    // A folder at that path fails this test as well.
    if (QFileInfo(path).isFile())
        return path;
    ShowAlert(prompter, QStringLiteral("File Not Found"), AlertKind::Information);
    return {};
}

void RemoveRecentPage(const ProductPaths& paths, QStringList& recentPages, int index)
{
    if (index < 0 || index >= recentPages.size())
        return;
    recentPages.removeAt(index);
    WriteRecentPagesFile(paths, recentPages);
}

void ClearRecentPagesList(const ProductPaths& paths, QStringList& recentPages)
{
    // The name is appended directly, so programDataDir has to end with a separator.
    if (QFileInfo::exists(paths.programDataDir + QStringLiteral("RecentPages.txt")))
        ClearRecentPages(paths, recentPages);
}

bool AddLastFolderToFavorites(const ProductPaths& paths, Prompter& prompter, KVGlobals& settings)
{
    const QString folder = settings.lastOpenedImageDir;
    if (folder.isEmpty())
        return false;
    QStringList& folders = settings.favoriteFolders;
    // The comparison is exact, letter case included.
    if (folders.contains(folder)) {
        ShowAlert(prompter, QStringLiteral("This folder already is in your Favorite Folders List"),
                  AlertKind::Information);
        return false;
    }
    folders << folder;
    WriteFavoriteFoldersFile(paths, folders);
    return true;
}

void RemoveFavoriteFolder(const ProductPaths& paths, QStringList& favoriteFolders, int index)
{
    if (index < 0 || index >= favoriteFolders.size())
        return;
    favoriteFolders.removeAt(index);
    WriteFavoriteFoldersFile(paths, favoriteFolders);
}

QString AboutVersionText()
{
    return QStringLiteral("Version ") + QStringLiteral(KOLVANE_VERSION_TEXT);
}

QString AboutNoticeText()
{
    return QStringLiteral("Copyright \u00A9 Kolvane Software. All rights reserved.");
}

}  // namespace kv::shell
