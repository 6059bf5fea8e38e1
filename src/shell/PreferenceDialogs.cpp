#include "shell/PreferenceDialogs.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Preferences.h"

#include <QFileInfo>

using namespace kv::base;

namespace kv::shell {

namespace {

QChar upperAscii(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}

bool startsWithAsciiNoCase(const QString& family, const QString& prefix)
{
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
    for (qsizetype i = 0; i < systemFonts.size(); ++i)
        if (startsWithAsciiNoCase(systemFonts[i], text))
            return int(i);
    return -1;
}

void CommitPreferredFonts(AppContext& app, const QStringList& rows)
{
    QStringList& fonts = app.settings.preferredFonts;
    fonts.clear();
    for (const QString& name : rows)
        AddSortedUnique(fonts, name);
}

std::optional<QStringList> PrepareRecentPages(AppContext& app)
{
    if (!PruneRecentPages(app.paths, app.settings.recentPages)) {
        ShowAlert(app, QStringLiteral("No recent pages to select"), AlertKind::Information);
        return std::nullopt;
    }
    return app.settings.recentPages;
}

QString RecentPageRowPath(AppContext& app, const QString& path)
{
    if (QFileInfo(path).isFile())
        return path;
    ShowAlert(app, QStringLiteral("File Not Found"), AlertKind::Information);
    return {};
}

void RemoveRecentPage(AppContext& app, int index)
{
    QStringList& pages = app.settings.recentPages;
    if (index < 0 || index >= pages.size())
        return;
    pages.removeAt(index);
    WriteRecentPagesFile(app.paths, app.settings.recentPages);
}

void ClearRecentPagesList(AppContext& app)
{
    if (QFileInfo::exists(app.paths.programDataDir + QStringLiteral("RecentPages.txt")))
        ClearRecentPages(app.paths, app.settings.recentPages);
}

bool AddLastFolderToFavorites(AppContext& app)
{
    const QString folder = app.settings.lastOpenedImageDir;
    if (folder.isEmpty())
        return false;
    QStringList& folders = app.settings.favoriteFolders;
    if (folders.contains(folder)) {
        ShowAlert(app, QStringLiteral("This folder already is in your Favorite Folders List"),
                  AlertKind::Information);
        return false;
    }
    folders << folder;
    WriteFavoriteFoldersFile(app.paths, app.settings.favoriteFolders);
    return true;
}

void RemoveFavoriteFolder(AppContext& app, int index)
{
    QStringList& folders = app.settings.favoriteFolders;
    if (index < 0 || index >= folders.size())
        return;
    folders.removeAt(index);
    WriteFavoriteFoldersFile(app.paths, app.settings.favoriteFolders);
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
