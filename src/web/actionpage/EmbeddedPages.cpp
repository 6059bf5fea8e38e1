/*
 * Gathers the ".html" pages that a page's graphics link to and sorts the links into usable pages
 * and refused ones. Each link text is resolved to a file on disk, which must have a "Files" folder
 * beside it, and that folder is walked to its full depth to make sure it holds only plain files
 * and folders. Symbolic links are refused at every one of these steps.
 */
#include "web/actionpage/EmbeddedPages.h"

#include "page/Page.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

using kv::page::LinkType;
using kv::page::Page;

namespace kv::web {

namespace {

// The ".html" page a link names, or nothing for links of other kinds.
QString linkedPageOf(const page::ObjectLink& link)
{
    if (link.target.isEmpty())
        return {};
    if (link.type == LinkType::EmbeddedPage)
        return link.target;
    // The match is loose on purpose of sorting only: "a.html.jpg" passes here, fails the stricter
    // ending test in check and so is listed as refused.
    if (link.type == LinkType::PopupPhoto && link.target.contains(QStringLiteral(".html"), Qt::CaseInsensitive))
        return link.target;
    return {};
}

// isDir follows symbolic links, so a link to a folder needs the second test to be turned down.
bool realFolder(const QFileInfo& info)
{
    return info.isDir() && !info.isSymLink();
}

// A bare name is looked up in the working folder, which must end with a slash. An absolute path is
// taken after cleaning; a relative path with folders, such as "sub/a.html", or one with a
// backslash gives nothing.
std::optional<LinkedPage> check(const QString& link, const QString& workingFolder)
{
    const bool plainName = !link.contains(u'/') && !link.contains(u'\\');
    QString path;
    if (plainName)
        path = workingFolder + link;
    else if (QDir::isAbsolutePath(link) && !link.contains(u'\\'))
        path = QDir::cleanPath(link);
    else
        return std::nullopt;
    const QFileInfo page(path);
    if (!page.isFile() || page.isSymLink() || !page.fileName().endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
        return std::nullopt;
    // Drops the five characters of ".html": "tour.html" needs the folder "tourFiles". A file named
    // just ".html" has no stem and is refused.
    const QString stem = page.fileName().chopped(5);
    if (stem.isEmpty())
        return std::nullopt;
    const QFileInfo files(page.absolutePath() + u'/' + stem + QStringLiteral("Files"));
    if (!realFolder(files) || !PlainFilesBelow(files.absoluteFilePath()))
        return std::nullopt;
    // Canonical paths make different spellings of one folder compare equal. They are empty for a
    // folder that does not exist, and the page then counts as outside.
    const QString working = QFileInfo(workingFolder).canonicalFilePath();
    const bool outside = working.isEmpty() || QFileInfo(page.absolutePath()).canonicalFilePath() != working;
    return LinkedPage{page.absoluteFilePath(), page.fileName(), files.absoluteFilePath(), outside};
}

}  // namespace

// Nothing means that a link or special file was found; a folder without files gives an empty list
// instead.
std::optional<QStringList> PlainFilesBelow(const QString& folder)
{
    QStringList files;
    // Hidden and system entries are included so that dot files, broken links and special files are
    // examined rather than passed over.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        // Must come before the other tests, since isDir and isFile answer for a link's target.
        if (entry.isSymLink())
            return std::nullopt;
        if (entry.isDir())
            continue;
        if (!entry.isFile())
            return std::nullopt;
        files << QDir(folder).relativeFilePath(entry.absoluteFilePath());
    }
    // The iterator promises no order, so sorting makes the result repeatable.
    files.sort();
    return files;
}

LinkedPages FindLinkedPages(const Page& page, const QString& workingFolder)
{
    LinkedPages out;
    QStringList seen;
    for (int i = 1; i <= page.graphicCount; ++i) {
        const QString link = linkedPageOf(page.graphic(i).link);
        if (link.isEmpty() || seen.contains(link))
            continue;
        seen << link;
        const std::optional<LinkedPage> checked = check(link, workingFolder);
        // File names must be unique regardless of folder and letter case, and the first one wins:
        // after "/a/Tour.html", "/b/tour.html" is refused.
        const bool nameTaken = checked && std::any_of(out.usable.cbegin(), out.usable.cend(), [&](const LinkedPage& p) {
            return p.fileName.compare(checked->fileName, Qt::CaseInsensitive) == 0 && p.path != checked->path;
        });
        // Two spellings of a link can lead to the same file; the second is then neither added
        // again nor refused.
        const bool same = checked && std::any_of(out.usable.cbegin(), out.usable.cend(),
                                                 [&](const LinkedPage& p) { return p.path == checked->path; });
        if (!checked || nameTaken)
            out.refused << link;
        else if (!same)
            out.usable << *checked;
    }
    return out;
}

}  // namespace kv::web
