#include "publish/ActivePageUpload.h"

#include "base/AppContext.h"
#include "platform/Prompter.h"
#include "publish/FtpClient.h"
#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"
#include "publish/StagedUpload.h"
#include "web/actionpage/LocalCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace kv::base;
using namespace kv::platform;

namespace kv::publish {

namespace {

// The progress text for a file of the tree, by what it is.
QString progressFor(const QString& relative, const QString& filesFolder)
{
    const QString inFiles = relative.mid(filesFolder.size() + 1);
    const QString name = QFileInfo(relative).fileName();
    if (!relative.startsWith(filesFolder + u'/'))
        return QStringLiteral("Uploading Active Page");
    if (inFiles.startsWith(QLatin1String("bkFiles/")) || name == QLatin1String("bk.html"))
        return QStringLiteral("Uploading Flip Book");
    if (inFiles.startsWith(QLatin1String("slickfiles/")) || name.startsWith(QLatin1String("SSImg")))
        return QStringLiteral("Uploading Slideshow");
    if (name.startsWith(QLatin1String("MPHImg")))
        return QStringLiteral("Uploading Menu Photos");
    if (name.startsWith(QLatin1String("PHImg")))
        return QStringLiteral("Uploading Popup Photos");
    if (name.startsWith(QLatin1String("GMImg")))
        return QStringLiteral("Uploading Graphic Messages");
    if (name == QLatin1String("main.jpg") || name == QLatin1String("overlay.png"))
        return QStringLiteral("Uploading Main Image");
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return QStringLiteral("Uploading PDF File");
    for (const char* audio : {".mp3", ".m4a", ".wav", ".ogg", ".aac"})
        if (name.endsWith(QLatin1String(audio), Qt::CaseInsensitive))
            return QStringLiteral("Uploading Audio File");
    if (name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        return QStringLiteral("Uploading Popup Text");
    return QStringLiteral("Uploading Support Files");
}

bool isRegularFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

// Every part of a relative path is one plain name.
bool plainRelativePath(const QString& relative)
{
    const QStringList parts = relative.split(u'/');
    return std::all_of(parts.begin(), parts.end(), [](const QString& p) { return IsServerPathSegment(p); });
}

// The files and folders below `path`, relative to `base` ("nameFiles/x.jpg"), folders
// before what they hold. A folder that is not there holds nothing.
FtpReply listTree(FtpClient& client, const QString& base, const QString& relative, int depth, QStringList& files,
                  QStringList& folders)
{
    QList<ListedEntry> entries;
    FtpReply r = client.listEntries(base + u'/' + relative, entries);
    if (!r.ok || depth > 16)
        return r;
    for (const ListedEntry& e : entries) {
        if (e.kind == EntryKind::CurrentOrParent || e.name == QLatin1String(".") || e.name == QLatin1String("..") ||
            e.name.contains(u'/'))
            continue;
        const QString child = relative + u'/' + e.name;
        bool folder = e.kind == EntryKind::Folder;
        if (e.kind == EntryKind::Unknown)
            folder = client.directoryExists(base + u'/' + child) == Presence::Present;
        if (folder) {
            folders << child;
            r = listTree(client, base, child, depth + 1, files, folders);
            if (!r.ok)
                return r;
        } else {
            files << child;
        }
    }
    return r;
}

}  // namespace

QString UploadFinishedText(const QStringList& notStored, bool pagePlaced, const QStringList& left)
{
    QString text = QStringLiteral("Upload finished: %1 file(s) not stored").arg(notStored.size());
    if (!pagePlaced)
        text += QStringLiteral("; the page on the server was not changed");
    if (!notStored.isEmpty())
        text += u'\n' + notStored.join(u'\n');
    if (!left.isEmpty())
        text += QStringLiteral("\nTemporary files left on the server (the server could not be reached to delete "
                               "them):\n") +
                left.join(u'\n');
    return text;
}

UploadReport UploadActivePage(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths,
                              const UploadRequest& request, const UploadProgress& progress)
{
    QString shown;
    auto say = [&](const QString& text) {
        if (text == shown)
            return;
        shown = text;
        if (progress)
            progress(text);
    };
    UploadReport report;
    const QString pageFile = request.name + QStringLiteral(".html");
    const QString filesFolder = request.name + QStringLiteral("Files");
    report.pageAddress = s.siteDomain + u'/' + s.siteSubdomain + u'/' + request.folder + u'/' + pageFile;
    auto stop = [&](UploadOutcome outcome, const char* message) {
        if (message)
            prompter.message(QString::fromLatin1(message));
        report.outcome = outcome;
        say(QString::fromLatin1(outcome == UploadOutcome::Cancelled ? kUploadCancelledText : kUploadStoppedText));
        return report;
    };
    if (!IsServerPathSegment(request.folder) || !IsServerPathSegment(filesFolder))
        return stop(UploadOutcome::Stopped, kNoPageFolderMessage);

    FtpClient client(prompter, paths, AccountFromSettings(s));
    struct LogOut
    {
        FtpClient& client;
        ~LogOut() { client.disconnect(); }
    } logOut{client};
    const FtpReply logIn = client.connect();
    if (!logIn.ok) {
        const QString refused = LogInFailureText(logIn);
        prompter.message(refused.isEmpty() ? QString::fromLatin1(kConnectFailedMessage) : refused);
        report.outcome = UploadOutcome::NotConnected;
        return report;
    }
    // The commands between the questions run as one piece on the connection: see runAsOne.
    const char* failure = nullptr;
    QString P;
    Presence exists = Presence::Error;
    Presence filesFolderThere = Presence::Error;
    client.transport().runAsOne([&] {
        if (!PrepareServer(client).ok) {
            failure = kNoBaseDirectoryMessage;
            return;
        }
        P = PageFolderPath(client, s, request.folder);
        if (!client.ensureDirectory(P).ok) {
            failure = kNoPageFolderMessage;
            return;
        }
        // One listing of the page folder tells whether the page is there and whether its
        // files folder is, without asking the server for a folder it may not have (some
        // servers answer a missing folder only after a pause).
        QList<ListedEntry> entries;
        if (!client.listEntries(P, entries).ok) {
            failure = kNoPageFolderMessage;
            return;
        }
        exists = Presence::Missing;
        filesFolderThere = Presence::Missing;
        for (const ListedEntry& e : entries) {
            if (e.name.trimmed() == pageFile)
                exists = Presence::Present;
            if (e.name == filesFolder)
                filesFolderThere = e.kind == EntryKind::Folder    ? Presence::Present
                                   : e.kind == EntryKind::Unknown ? client.directoryExists(P + u'/' + filesFolder)
                                                                  : Presence::Missing;
        }
    });
    if (failure)
        return stop(UploadOutcome::Stopped, failure);
    if (exists == Presence::Present) {
        const bool replace = request.overwrite.has_value()
                                 ? *request.overwrite
                                 : prompter.askWarningYesNo(QString::fromLatin1(kUploadOverwriteQuestion));
        if (!replace)
            return stop(UploadOutcome::Cancelled, nullptr);
    }

    // The built tree.
    QStringList files;
    const QString local = request.builtFolder;
    if (!isRegularFile(local + pageFile))
        return stop(UploadOutcome::Stopped, kUploadNothingBuiltMessage);
    if (QFileInfo(local + filesFolder).isDir() && !QFileInfo(local + filesFolder).isSymLink()) {
        QDirIterator it(local + filesFolder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName() != QLatin1String(web::kBuildMarkerFileName))
                files << QDir(local).relativeFilePath(path);
        }
    }
    std::sort(files.begin(), files.end());

    // Folders first, parents before children; then the files, the page file last.
    QSet<QString> folders;
    for (const QString& f : files)
        for (qsizetype slash = f.indexOf(u'/'); slash > 0; slash = f.indexOf(u'/', slash + 1))
            folders.insert(f.left(slash));
    folders.insert(filesFolder);
    QStringList folderList(folders.begin(), folders.end());
    std::sort(folderList.begin(), folderList.end());  // a parent sorts before its children
    files << pageFile;

    // Every file that replaces one on the server goes up under a temporary name beside it;
    // only when all of them are stored are they renamed into place, the page file last. A
    // new file goes up under its own name, which no page uses yet. A file that does not go up
    // leaves the page on the server as it was, and the new files are deleted again.
    StagedUpload staged(client);
    client.transport().runAsOne([&] {
        // The files already in the page's files folder: the old page's, when it is replaced.
        QStringList oldFiles, oldFolders;
        if (filesFolderThere == Presence::Present) {
            oldFolders << filesFolder;
            if (!listTree(client, P, filesFolder, 0, oldFiles, oldFolders).ok) {
                failure = kNoFilesFolderMessage;
                return;
            }
        }
        // The listing named every folder there is, so the others are made without asking.
        const QSet<QString> oldFolderSet(oldFolders.begin(), oldFolders.end());
        for (const QString& folder : folderList) {
            if (oldFolderSet.contains(folder))
                continue;
            if (!plainRelativePath(folder) || !client.makeDirectory(P + u'/' + folder).ok) {
                failure = folder.endsWith(QLatin1String("/bkFiles")) ? kNoBookFolderMessage : kNoFilesFolderMessage;
                return;
            }
        }
        QStringList onServer;
        for (const QString& f : oldFiles)
            onServer << P + u'/' + f;
        if (exists == Presence::Present)
            onServer << P + u'/' + pageFile;
        staged.setExisting(onServer);

        // The window hears of each new part of the page only: every message handed to it
        // wakes its thread, which on a busy machine can take the core from this one.
        QString told;
        for (const QString& f : files) {
            if (QString text = progressFor(f, filesFolder); text != told) {
                told = text;
                FtpTransport::toCaller([&, text] { say(text); });
            }
            const qsizetype slash = f.lastIndexOf(u'/');
            const QString remoteFolder = P + (slash > 0 ? u'/' + f.left(slash) : QString());
            const QString name = f.mid(slash + 1);
            if (!plainRelativePath(f)) {
                report.notStored << f + QStringLiteral(": ") + BadServerNameMessage(f);
                continue;
            }
            const FtpReply r = staged.stage(local + f, remoteFolder, name, false);
            if (r.ok)
                continue;
            report.notStored << f + QStringLiteral(": ") + r.message;
            // After a lost connection nothing more would go up; a refused file lets the rest
            // be tried, so the report names every file the server refuses.
            if (r.failure != FtpFailure::Refused)
                break;
        }
        QStringList placed;
        if (report.notStored.isEmpty()) {
            const FtpReply committed = staged.commit(&placed);
            for (const QString& path : placed)
                report.stored << path.mid(P.size() + 1);
            if (!committed.ok)
                report.notStored << committed.message;
        }
        if (!report.notStored.isEmpty()) {
            report.left = staged.discard();
            // Folders made for this upload go again when they are empty.
            QStringList made;
            for (const QString& folder : folderList)
                if (!oldFolderSet.contains(folder))
                    made << folder;
            std::sort(made.begin(), made.end(), std::greater<>());  // children first
            for (const QString& folder : made)
                client.removeDirectory(P + u'/' + folder);
        }

        // The old page's files that the new page no longer names, once the new page is there.
        if (exists == Presence::Present && report.stored.contains(pageFile)) {
            const QSet<QString> named(files.begin(), files.end());
            for (const QString& f : oldFiles)
                if (!named.contains(f) && client.deleteFile(P + u'/' + f).ok)
                    report.removed << f;
            std::sort(oldFolders.begin(), oldFolders.end(), std::greater<>());  // children first
            for (const QString& folder : oldFolders)
                if (!folders.contains(folder))
                    client.removeDirectory(P + u'/' + folder);
        }
    });
    if (failure)
        return stop(UploadOutcome::Stopped, failure);

    if (report.notStored.isEmpty()) {
        report.outcome = UploadOutcome::Complete;
        say(QString::fromLatin1(kUploadCompleteText));
    } else {
        report.outcome = UploadOutcome::Incomplete;
        const QString text = UploadFinishedText(report.notStored, report.stored.contains(pageFile), report.left);
        say(text.section(u'\n', 0, 0));
        prompter.message(text);
    }
    return report;
}

}  // namespace kv::publish
