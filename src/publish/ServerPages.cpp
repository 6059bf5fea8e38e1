/*
 * Works on the pages of a web site through an FtpClient: it looks for files, deletes pages and
 * folder trees, and moves files up and down. A routine that builds its own path runs PrepareServer
 * first, because the path hangs off the web root found there. Failures travel back as FtpReply
 * values, whether they come from the server, a refused name or the local disk. Folder deletion is
 * layered: a scan for unusable names, then page by page, each page's files folder through the
 * recursive tree deletion, and last the folder itself when asked.
 */
#include "publish/ServerPages.h"

#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

using namespace kv::platform;

namespace kv::publish {

namespace {

// Deeper trees than this are not the program's layout (and a server that loops through a
// link must not keep the deletion going for ever).
constexpr int kMaxTreeDepth = 16;

// Makes a reply in the same form as the server's failures, so callers handle a local refusal (bad
// name, too deep, unusable names) in the one way they handle the rest.
FtpReply refused(const QString& message)
{
    FtpReply r;
    r.failure = FtpFailure::BadInput;
    r.message = message;
    return r;
}

FtpReply badName(const QString& name)
{
    return refused(BadServerNameMessage(name));
}

// A file name made from a page or link name (page.html, link.php): the rule of one path
// segment, with room for the suffix.
bool isEntryName(const QString& name)
{
    // The segment rule stops at 64 characters, which a full-length page name passes once its
    // suffix is on: 64 plus ".html" is 69. Hence the wider limit here.
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || u == 0x7f || u == u'/' || u == u'\\';
    });
}

QString pageFileName(const QString& page)
{
    return page + QStringLiteral(".html");
}

// Callers test the bare page name and not this result: a 64-character page becomes a 69-character
// folder name, which IsServerPathSegment would refuse.
QString filesFolderName(const QString& page)
{
    return page + QStringLiteral("Files");
}

Presence listedIn(FtpClient& client, const QString& folder, const QString& fileName, FtpReply* reply)
{
    FtpReply r = PrepareServer(client);
    // Starting from Error lets a failed preparation skip the look-up and still reach the common
    // error message below.
    Presence p = Presence::Error;
    if (r.ok) {
        p = client.entryExists(folder, fileName, &r);
        // A folder that is not there holds nothing; only a failure beside that is an error.
        if (p == Presence::Error && client.directoryExists(folder) == Presence::Missing) {
            p = Presence::Missing;
            r = FtpReply::success();
        }
    }
    // The callers put the same words before their own connection failures and return without
    // coming here, so the prefix is not doubled.
    if (p == Presence::Error)
        r.message = QLatin1String(kFileTestFailedMessage) + QStringLiteral("  ") + r.message;
    if (reply)
        *reply = r;
    return p;
}

// Works depth first, so a folder's contents go before the folder, which FTP servers commonly
// refuse to remove while it holds entries. The count is shared by reference through the recursion
// and stays correct after a failure; DeleteServerPage relies on that to tell an untouched folder
// from a half-deleted one.
FtpReply deleteTree(FtpClient& client, const QString& path, int depth, int& deleted)
{
    // The starting folder is depth 0, so sixteen nested levels are worked and the seventeenth is
    // refused.
    if (depth > kMaxTreeDepth)
        return refused(QStringLiteral("Deleting %1: the folder is nested too deeply.").arg(path));
    QList<ListedEntry> entries;
    FtpReply r = client.listEntries(path, entries);
    if (!r.ok)
        return r;
    for (const ListedEntry& e : entries) {
        // Following the parent entry would lead the deletion out of the tree, and a name holding a
        // slash would make a path to some other place. Such entries are passed over, not treated
        // as failures.
        if (e.name == QLatin1String(".") || e.name == QLatin1String("..") ||
            e.kind == EntryKind::CurrentOrParent || e.name.contains(QLatin1Char('/')))
            continue;
        const QString child = path + QLatin1Char('/') + e.name;
        bool folder = e.kind == EntryKind::Folder;
        if (e.kind == EntryKind::Unknown) {
            // A bare name: the server tells a folder by letting the client change into it.
            FtpReply probe;
            const Presence p = client.directoryExists(child, &probe);
            // An unclear probe ends the run, since going on would mean guessing between a file
            // deletion and a descent.
            if (p == Presence::Error)
                return probe;
            folder = p == Presence::Present;
        }
        r = folder ? deleteTree(client, child, depth + 1, deleted) : client.deleteFile(child);
        if (!r.ok)
            return r;
        // A sub-folder was counted by its own call when it was removed; adding it here would count
        // it twice. A folder with two files comes to 3.
        if (!folder)
            ++deleted;
    }
    r = client.removeDirectory(path);
    if (r.ok)
        ++deleted;
    return r;
}

}  // namespace

// Call this before PageFolderPath or SecureFolderPath on a new connection, as both build on the
// base directory settled here. When the client already knows its base, the search is skipped.
FtpReply PrepareServer(FtpClient& client)
{
    FtpReply r = client.connect();
    if (r.ok && !client.baseDirectoryKnown())
        r = client.findServerBaseDirectory();
    return r;
}

QString PageFolderPath(const FtpClient& client, const PublishSettings& s, const QString& folder)
{
    // A siteSubdomain of "kvf/anna" and the folder "mypages" hand "kvf/anna/mypages" to the
    // client, which places it under the web root.
    return client.underBase(s.siteSubdomain + QLatin1Char('/') + folder);
}

QString SecureFolderPath(const FtpClient& client, const PublishSettings& s)
{
    return PageFolderPath(client, s, QLatin1String(kSecureFolder));
}

Presence SecureFileExists(FtpClient& client, const PublishSettings& s, const QString& fileName,
                          FtpReply* reply)
{
    // The name is tested before any connection is made, so a bad one gives Error and its own
    // message even when the server cannot be reached.
    if (!isEntryName(fileName)) {
        if (reply)
            *reply = badName(fileName);
        return Presence::Error;
    }
    // The web root is found before the path is built from it.
    FtpReply r = PrepareServer(client);
    if (!r.ok) {
        r.message = QLatin1String(kFileTestFailedMessage) + QStringLiteral("  ") + r.message;
        if (reply)
            *reply = r;
        return Presence::Error;
    }
    return listedIn(client, SecureFolderPath(client, s), fileName, reply);
}

Presence ServerPageExists(FtpClient& client, const PublishSettings& s, const QString& folder,
                          const QString& fileName, FtpReply* reply)
{
    if (!IsServerPathSegment(folder) || !isEntryName(fileName)) {
        // The folder is tested a second time to pick the name to report: if it passes, the file
        // name was at fault; if both are bad, the folder is named.
        if (reply)
            *reply = badName(IsServerPathSegment(folder) ? fileName : folder);
        return Presence::Error;
    }
    FtpReply r = PrepareServer(client);
    if (!r.ok) {
        r.message = QLatin1String(kFileTestFailedMessage) + QStringLiteral("  ") + r.message;
        if (reply)
            *reply = r;
        return Presence::Error;
    }
    return listedIn(client, PageFolderPath(client, s, folder), fileName, reply);
}

FtpReply DeleteServerDirectoryTree(FtpClient& client, const QString& path, int* deleted)
{
    int count = 0;
    FtpReply r;
    // No PrepareServer here: the path comes in finished, so the web root was needed before the
    // call. Missing turns the probe's reply into success with a count of 0, which lets a deletion
    // be repeated; Error hands the probe's reply back.
    switch (client.directoryExists(path, &r)) {
    case Presence::Missing:
        r = FtpReply::success();
        break;
    case Presence::Error:
        break;
    case Presence::Present:
        r = deleteTree(client, path, 0, count);
        break;
    }
    if (deleted)
        *deleted = count;
    return r;
}

FtpReply DeletePageFilesFolders(FtpClient& client, const PublishSettings& s, const QString& folder,
                                const QString& page, int* deleted)
{
    // Zeroed before the checks, so the early returns below also report that nothing was deleted.
    if (deleted)
        *deleted = 0;
    if (!IsServerPathSegment(folder))
        return badName(folder);
    if (!IsServerPathSegment(page))
        return badName(page);
    FtpReply r = PrepareServer(client);
    if (!r.ok)
        return r;
    return DeleteServerDirectoryTree(
        client, PageFolderPath(client, s, folder) + QLatin1Char('/') + filesFolderName(page), deleted);
}

FtpReply DeleteServerPage(FtpClient& client, const PublishSettings& s, const QString& folder,
                          const QString& page)
{
    int deleted = 0;
    const FtpReply files = DeletePageFilesFolders(client, s, folder, page, &deleted);
    if (!files.ok && deleted == 0)
        return files;  // nothing was touched: the page stays whole
    // The path is built after the call above has found the web root. If, say, three files went and
    // the fourth was refused, the page file is still deleted, but the answer is the failure from
    // the files folder. A files folder that never existed counts as success, so a page without one
    // is deleted too.
    const FtpReply pageFile =
        client.deleteFile(PageFolderPath(client, s, folder) + QLatin1Char('/') + pageFileName(page));
    return files.ok ? pageFile : files;
}

namespace {

// Every name below `path` that cannot be sent back to the server as it is listed (a line
// break or another control character in it, a "/"), shown escaped, relative to `path`.
FtpReply unusableNames(FtpClient& client, const QString& path, const QString& shownAs, int depth,
                       QStringList& unusable)
{
    // The same limit as in deleteTree, met here while the tree is still whole.
    if (depth > kMaxTreeDepth)
        return refused(QStringLiteral("Deleting %1: the folder is nested too deeply.").arg(path));
    QList<ListedEntry> entries;
    FtpReply r = client.listEntries(path, entries);
    if (!r.ok)
        return r;
    for (const ListedEntry& e : entries) {
        if (e.name == QLatin1String(".") || e.name == QLatin1String("..") || e.kind == EntryKind::CurrentOrParent)
            continue;
        // Two names run side by side: the escaped one goes into the message, the raw one into the
        // server path. Mixing them would ask the server for a name it does not have.
        const QString shown = shownAs.isEmpty() ? ShownEntryName(e.name) : shownAs + u'/' + ShownEntryName(e.name);
        // A bad name is not descended into, as its path could not be sent. The walk goes on, so
        // one message can list the others as well.
        if (!IsServerPathSegment(e.name)) {
            unusable << shown;
            continue;
        }
        bool folder = e.kind == EntryKind::Folder;
        if (e.kind == EntryKind::Unknown)
            folder = client.directoryExists(path + u'/' + e.name) == Presence::Present;
        if (folder) {
            r = unusableNames(client, path + u'/' + e.name, shown, depth + 1, unusable);
            if (!r.ok)
                return r;
        }
    }
    return r;
}

}  // namespace

QString UnusableNamesMessage(const QStringList& names)
{
    return QStringLiteral("Nothing was deleted: the server lists names that cannot be sent back to it as they "
                          "are:\n") +
           names.join(u'\n');
}

FtpReply DeleteServerFolder(FtpClient& client, const PublishSettings& s, const QString& folder,
                            bool removeFolder)
{
    if (!IsServerPathSegment(folder))
        return badName(folder);
    FtpReply r = PrepareServer(client);
    if (!r.ok)
        return r;
    const QString path = PageFolderPath(client, s, folder);
    QList<ListedEntry> entries;
    // This one listing, taken before any deletion, drives the page loop below, so entries that
    // vanish along the way do not disturb it.
    r = client.listEntries(path, entries);
    if (!r.ok)
        return r;
    // Every name is checked before anything is deleted, so a name the client must refuse
    // never leaves the folder half emptied.
    {
        QStringList unusable;
        r = unusableNames(client, path, QString(), 0, unusable);
        if (!r.ok)
            return r;
        if (!unusable.isEmpty())
            return refused(UnusableNamesMessage(unusable));
    }
    FtpReply first = FtpReply::success();
    const QString ext = QStringLiteral(".html");
    for (const ListedEntry& e : entries) {
        // Entries of unknown kind are let through, otherwise a server that lists bare names would
        // seem to have no pages. "tour.html" yields the page "tour"; a file called just ".html"
        // has no page name and is left to the whole-folder deletion.
        if (e.kind == EntryKind::Folder || e.kind == EntryKind::CurrentOrParent ||
            !e.name.endsWith(ext) || e.name.size() == ext.size())
            continue;
        const FtpReply one = DeleteServerPage(client, s, folder, e.name.chopped(ext.size()));
        if (!one.ok && first.ok)
            first = one;
    }
    // With a page left over, the folder's remaining contents are kept too instead of being deleted
    // around it.
    if (!first.ok || !removeFolder)
        return first;
    return DeleteServerDirectoryTree(client, path);
}

FtpReply UploadPageFile(FtpClient& client, const PublishSettings& s, const QString& folder,
                        const QString& localPageFile)
{
    if (!IsServerPathSegment(folder))
        return badName(folder);
    FtpReply r = PrepareServer(client);
    if (!r.ok)
        return r;
    // STOR replaces the server's file in one step; deleting it first would leave the site
    // without the page whenever the transfer then failed.
    return client.putFile(PageFolderPath(client, s, folder), localPageFile);
}

FtpReply UploadFileToServerDir(FtpClient& client, const QString& folderPath, const QString& localFile)
{
    // The folder path was fixed by the caller before this point, so a web root found here no
    // longer shapes it; the call makes sure of the connection.
    FtpReply r = PrepareServer(client);
    if (!r.ok)
        return r;
    return client.putFileBinary(folderPath, localFile);
}

namespace {

FtpReply download(FtpClient& client, const QString& remotePath, const QString& localFile)
{
    FtpReply r = PrepareServer(client);
    if (!r.ok)
        return r;
    // The whole file is held in memory first, so a failed transfer ends before the local file is
    // touched.
    QByteArray content;
    r = client.getFile(remotePath, content);
    if (!r.ok)
        return r;
    QSaveFile file(localFile);
    // QSaveFile writes to a temporary file and puts it in place at commit. The tests run in order,
    // so a short write never reaches commit and the former local file survives. The failure is
    // marked Local to set it apart from a server's refusal.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        FtpReply local;
        local.failure = FtpFailure::Local;
        local.message = QStringLiteral("The downloaded file could not be written to %1.").arg(localFile);
        return local;
    }
    return r;
}

}  // namespace

FtpReply DownloadServerPage(FtpClient& client, const QString& folderPath, const QString& page,
                            const QString& localFile)
{
    if (!IsServerPathSegment(page))
        return badName(page);
    return download(client, folderPath + QLatin1Char('/') + pageFileName(page), localFile);
}

FtpReply DownloadSecureFile(FtpClient& client, const PublishSettings& s, const QString& name,
                            const QString& localFile)
{
    const QString fileName = name + QStringLiteral(".php");
    if (!IsServerPathSegment(name))
        return badName(name);
    // Needed although download prepares the server as well: the secure folder's path is worked out
    // before download is entered.
    FtpReply r = PrepareServer(client);
    if (!r.ok)
        return r;
    return download(client, SecureFolderPath(client, s) + QLatin1Char('/') + fileName, localFile);
}

}  // namespace kv::publish
