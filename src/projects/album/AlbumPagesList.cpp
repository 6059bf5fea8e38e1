/*
 * Keeps a list of page files in memory and writes it to disk when it changes. Names and paths are
 * parallel lists: an index means the same page in both, so adding and removing must touch them
 * together. The functions that change the list call SaveAlbumList, which writes the whole file
 * anew; AlbumPageToOpen does so only when a search has found a new path for the selected page.
 */
#include "projects/album/AlbumPagesList.h"

#include "base/Alerts.h"
#include "platform/ProductPaths.h"
#include "pagefile/OpenAndSave.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace kv::base;
using namespace kv::platform;

namespace kv::projects {

QString AlbumPageName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The first ".kvp" in any letter case ends the name: "Trip.KVP" gives "Trip".
    const qsizetype at = name.indexOf(QLatin1String(".kvp"), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : name.left(at);
}

bool SaveAlbumList(const ProductPaths& paths, const AlbumPagesList& list)
{
    const QString dir = paths.programDataDir;
    if (!QDir().mkpath(dir))
        return false;
    // The file name is appended as it is, so programDataDir has to end in a separator.
    QSaveFile file(dir + QLatin1String(kAlbumListFile));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = list.albumName.toUtf8() + '\n';
    for (qsizetype i = 0; i < list.names.size(); ++i)
        text += list.names[i].toUtf8() + ':' + list.paths[i].toUtf8() + '\n';
    file.write(text);
    // The commit also fails when an earlier write did, so the write needs no check of its own.
    return file.commit();
}

bool AddAlbumListPage(const ProductPaths& paths, AlbumPagesList& list, const QString& path)
{
    if (path.isEmpty() || list.names.size() >= kAlbumListLimit)
        return false;
    list.names << AlbumPageName(path);
    list.paths << path;
    SaveAlbumList(paths, list);
    return true;
}

void RemoveAlbumListPage(const ProductPaths& paths, AlbumPagesList& list)
{
    if (list.selected < 1 || list.selected > list.names.size())
        return;
    list.names.removeAt(list.selected - 1);
    list.paths.removeAt(list.selected - 1);
    list.selected = 0;
    SaveAlbumList(paths, list);
}

QString AlbumPageToOpen(Prompter& prompter, const ProductPaths& paths, AlbumPagesList& list, const QString& path)
{
    if (path.isEmpty()) {
        ShowAlert(prompter, QString::fromLatin1(kAlbumNoPageMessage), AlertKind::Information);
        return QString();
    }
    if (QFileInfo(path).isFile())
        return path;
    if (!AskYesNo(prompter, QString::fromLatin1(kAlbumSearchQuestion)))
        return QString();
    const QString found = prompter.chooseOpenFile(QStringLiteral("Open"), QFileInfo(path).absolutePath(),
                                                  QString::fromLatin1(pagefile::kPageFileFilter));
    if (found.isEmpty())
        return QString();
    // The path is passed in apart from the selection, so a search can succeed with no page
    // selected; the found file is then returned without being stored.
    if (list.selected >= 1 && list.selected <= list.paths.size()) {
        list.paths[list.selected - 1] = found;
        SaveAlbumList(paths, list);
    }
    return found;
}

}  // namespace kv::projects
