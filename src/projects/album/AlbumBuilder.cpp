/*
 * Keeps an ordered list of web pages with links between them and copies the pages into an album
 * folder. The editing functions change only the AlbumBuilder passed in, and links are stored as
 * file names, so reordering pages leaves them intact. BuildAlbum does the writing: it needs a home
 * page, which SetAlbumCover marks, copies that page with its links rewritten, then copies the
 * others with their files folders. Once the album folder exists, a failed copy raises an alert and
 * the build carries on.
 */
#include "projects/album/AlbumBuilder.h"

#include "base/Alerts.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

using namespace kv::base;
using namespace kv::platform;

namespace kv::projects {

namespace {

bool valid(const AlbumBuilder& album, int index)
{
    return index >= 0 && index < int(album.pages.size());
}

// Gives a reference, so one lookup serves both setting and clearing a link.
QString& linkOf(AlbumPage& page, AlbumLink which)
{
    switch (which) {
    case AlbumLink::Next:
        return page.nextLink;
    case AlbumLink::Previous:
        return page.previousLink;
    case AlbumLink::Jumpback:
        break;
    }
    return page.jumpbackLink;
}

// A page's own name: its file name without ".html".
QString pageName(const AlbumPage& page)
{
    QString name = page.fileName;
    if (name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        name.chop(5);
    return name;
}

// Compares the text from the last dot on, in its exact letter case: "a.min.js" gives ".js" and is
// kept, "notes.txt" is not, and neither is a name without a dot.
bool copiedType(const QString& fileName)
{
    static const char* const kTypes[] = {".html", ".jpg", ".png", ".js", ".gif"};
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString extension = fileName.mid(dot);
    return std::any_of(std::begin(kTypes), std::end(kTypes),
                       [&](const char* t) { return extension == QLatin1String(t); });
}

// Copies the files of the kept types from `from` into `to` (made when missing), over
// what is there. A missing source folder has nothing to copy.
void copyFolderFiles(Prompter& prompter, const QString& from, const QString& to, QStringList& written)
{
    const QDir source(from);
    if (!source.exists())
        return;
    if (!QDir().mkpath(to)) {
        ShowAlert(prompter, QString::fromLatin1(kAlbumCopyErrorMessage), AlertKind::Error);
        return;
    }
    // Failures are gathered so that a folder raises one alert at most, and the files after a
    // failed one are still copied.
    bool failed = false;
    for (const QString& name : source.entryList(QDir::Files, QDir::Name)) {
        if (!copiedType(name))
            continue;
        const QString target = to + u'/' + name;
        // QFile::copy refuses to overwrite, so a copy left by an earlier build has to be removed
        // first.
        QFile::remove(target);
        if (QFile::copy(source.filePath(name), target))
            written << target;
        else
            failed = true;
    }
    if (failed)
        ShowAlert(prompter, QString::fromLatin1(kAlbumCopyErrorMessage), AlertKind::Error);
}

// A page's folders: "scripts" and its page-named picture folders inside PFiles.
QStringList pageFolders(const QString& name, bool slideshow, bool photoHolder)
{
    QStringList folders{QStringLiteral("scripts"), name + QStringLiteral("mainimage")};
    if (slideshow)
        folders << name + QStringLiteral("ssimages");
    if (photoHolder)
        folders << name + QStringLiteral("phimages");
    return folders;
}

// Finds the page's files by name: "D/P.html" has its folders in "D/PFiles". The target folders are
// made before copying, so they are there, perhaps empty, even when the page has no such folder.
void copyPageFolders(Prompter& prompter, const AlbumPage& page, const QString& filesFolder, bool slideshow,
                     bool photoHolder, QStringList& written)
{
    const QString name = pageName(page);
    const QString source = QFileInfo(page.path).absolutePath() + u'/' + name + QStringLiteral("Files");
    QDir().mkpath(filesFolder);
    for (const QString& folder : pageFolders(name, slideshow, photoHolder)) {
        QDir().mkpath(filesFolder + u'/' + folder);
        copyFolderFiles(prompter, source + u'/' + folder, filesFolder + u'/' + folder, written);
    }
}

bool copyOver(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

int AddAlbumPages(Prompter& prompter, AlbumBuilder& album, const QStringList& files)
{
    if (files.isEmpty())
        return 0;
    // All or nothing: with 95 pages, 5 files fill the album to 100, while 6 would make 101 and
    // none is added.
    if (int(album.pages.size()) + files.size() > kAlbumPageLimit) {
        ShowAlert(prompter, QString::fromLatin1(kAlbumTooManyMessage), AlertKind::Information);
        return 0;
    }
    for (const QString& file : files) {
        AlbumPage page;
        page.path = file;
        page.fileName = QFileInfo(file).fileName();
        album.pages.push_back(page);
    }
    return int(files.size());
}

bool SetAlbumLink(Prompter& prompter, AlbumBuilder& album, int page, int linkPage, AlbumLink which)
{
    if (!valid(album, page) || !valid(album, linkPage)) {
        ShowAlert(prompter, QString::fromLatin1(kAlbumNeedsTwoMessage), AlertKind::Error);
        return false;
    }
    AlbumPage& from = album.pages[size_t(page)];
    AlbumPage& to = album.pages[size_t(linkPage)];
    linkOf(from, which) = to.fileName;
    // Only a next link is mirrored; a previous or jump-back link leaves the other page unchanged.
    if (which == AlbumLink::Next)
        to.previousLink = from.fileName;
    return true;
}

void ClearAlbumLink(AlbumBuilder& album, AlbumLink which)
{
    if (valid(album, album.selected))
        linkOf(album.pages[size_t(album.selected)], which).clear();
}

void SetAlbumCover(AlbumBuilder& album)
{
    if (!valid(album, album.selected))
        return;
    // One home page: a page marked before would otherwise be neither the home page nor
    // copied as a page of the album.
    for (AlbumPage& page : album.pages)
        page.home = false;
    AlbumPage& cover = album.pages[size_t(album.selected)];
    cover.home = true;
    cover.previousLink.clear();
    cover.jumpbackLink.clear();
    album.albumName = pageName(cover);
}

bool MoveAlbumPage(AlbumBuilder& album, int delta)
{
    const int to = album.selected + delta;
    // The selection is tested by itself because -1 with a delta of 1 gives 0, a valid target
    // although nothing is selected.
    if (!valid(album, album.selected) || !valid(album, to) || delta == 0)
        return false;
    std::swap(album.pages[size_t(album.selected)], album.pages[size_t(to)]);
    album.selected = to;
    return true;
}

void RemoveAlbumPage(AlbumBuilder& album)
{
    if (!valid(album, album.selected))
        return;
    // A copy, because erasing takes the page's own string away while the name is still needed to
    // find the links to it.
    const QString gone = album.pages[size_t(album.selected)].fileName;
    album.pages.erase(album.pages.begin() + album.selected);
    for (AlbumPage& page : album.pages)
        for (QString* link : {&page.nextLink, &page.previousLink, &page.jumpbackLink})
            if (*link == gone)
                link->clear();
    album.selected = -1;
}

AlbumPageParts ScanAlbumPage(const QString& path)
{
    AlbumPageParts parts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return parts;
    while (!file.atEnd()) {
        // Upper case makes the search ignore letter case. The markers are matched without their
        // closing, so more text may follow inside the HTML comment.
        const QByteArray line = file.readLine().toUpper();
        parts.slideshow = parts.slideshow || line.contains("<!-- HAS SLIDESHOW");
        parts.photoHolder = parts.photoHolder || line.contains("<!-- HAS PHOTOHOLDER");
    }
    return parts;
}

// With the prefix "TripPages/", href="P2.html" becomes href="TripPages/P2.html". A line whose href
// is not followed directly by an equals sign and a double quote comes back unchanged.
QByteArray RewriteAlbumHomeLine(const QByteArray& line, const QByteArray& prefix)
{
    if (!line.contains("href") || !line.contains(".html"))
        return line;
    const qsizetype at = line.indexOf("href=\"");
    if (at < 0)
        return line;
    const qsizetype value = at + 6;
    const qsizetype end = line.indexOf('"', value);
    const QByteArray target = line.mid(value, end < 0 ? -1 : end - value);
    if (target.contains("://"))
        return line;
    return line.left(value) + prefix + line.mid(value);
}

QStringList BuildAlbum(Prompter& prompter, AlbumBuilder& album)
{
    QStringList written;
    const auto home = std::find_if(album.pages.begin(), album.pages.end(), [](const AlbumPage& p) { return p.home; });
    if (home == album.pages.end()) {
        prompter.message(QString::fromLatin1(kAlbumNoHomeMessage));
        return written;
    }
    const QString homeName = pageName(*home);
    QString name = album.albumName.trimmed();
    if (name.isEmpty())
        name = homeName;
    // The album name becomes folder and file names: nothing in it may leave the album's
    // place beside the home page.
    name.replace(u'/', u'_').replace(u'\\', u'_');
    // These two would name the home page's own folder or its parent instead of a new folder.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name = homeName;
    const QString folder = QFileInfo(home->path).absolutePath() + u'/' + name;
    const QString pagesName = name + QStringLiteral("Pages");
    const QString pagesFolder = folder + u'/' + pagesName;
    if (!QDir().mkpath(pagesFolder)) {
        ShowAlert(prompter, QString::fromLatin1(kAlbumCopyErrorMessage), AlertKind::Error);
        return written;
    }

    // The home page, its page links rewritten into the pages folder.
    QFile source(home->path);
    const QString homeCopy = folder + u'/' + name + QStringLiteral("-Home.html");
    if (source.open(QIODevice::ReadOnly)) {
        // QSaveFile puts the page in place only on commit, so an earlier copy survives a failed
        // write.
        QSaveFile copy(homeCopy);
        if (copy.open(QIODevice::WriteOnly)) {
            const QByteArray prefix = pagesName.toUtf8() + '/';
            while (!source.atEnd())
                copy.write(RewriteAlbumHomeLine(source.readLine(), prefix));
            if (copy.commit())
                written << homeCopy;
        }
    }
    // The list doubles as the success flag: the copy's name is missing if the page could not be
    // read, or the copy could not be opened or committed.
    if (!written.contains(homeCopy))
        ShowAlert(prompter, QString::fromLatin1(kAlbumCopyErrorMessage), AlertKind::Error);
    const AlbumPageParts homeParts = ScanAlbumPage(home->path);
    // The files folder keeps the home page's own name although the copy is named after the album:
    // "Start.html" in the album "Trip" becomes "Trip-Home.html" with "StartFiles" beside it.
    copyPageFolders(prompter, *home, folder + u'/' + homeName + QStringLiteral("Files"), homeParts.slideshow,
                    homeParts.photoHolder, written);

    for (const AlbumPage& page : album.pages) {
        if (page.home)
            continue;
        const QString p = pageName(page);
        const QString target = pagesFolder + u'/' + p + QStringLiteral(".html");
        if (copyOver(page.path, target))
            written << target;
        else
            ShowAlert(prompter, QString::fromLatin1(kAlbumCopyErrorMessage), AlertKind::Error);
        // These pages are not scanned: both optional folders are asked for, and copyFolderFiles
        // passes over those the page lacks.
        copyPageFolders(prompter, page, pagesFolder + u'/' + p + QStringLiteral("Files"), true, true, written);
    }
    return written;
}

}  // namespace kv::projects
