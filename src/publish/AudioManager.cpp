/*
 * Does the work on a site's audio folder as short separate sessions. A server job builds its own
 * FtpClient, lets openAudioFolder log in and work out the folder's path, acts on names below it,
 * and disconnects before it reports the outcome. Nothing is kept between calls, so every job
 * starts from the settings again. The FtpReply carries the first failed step to the end, where
 * withReason adds its text to the message the user sees. The address functions at the end need no
 * server session.
 */
#include "publish/AudioManager.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/Confirmations.h"
#include "page/PageDocument.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"
#include "web/QRCode.h"

#include <QFileInfo>
#include <QUrl>

using namespace kv::base;
using namespace kv::platform;

namespace kv::publish {

namespace {

// The settings name no audio folder: base + "/" would be the web root itself.
FtpReply noAudioFolder()
{
    // BadInput keeps this apart from a server's refusal, so UploadAudioFile words it as a failed
    // upload and shows this text as the reason.
    FtpReply r;
    r.failure = FtpFailure::BadInput;
    r.message = QStringLiteral("No audio folder is set for this site: Media -> Config Web Server");
    return r;
}

// Logs in, finds the web root and gives the audio folder's path.
FtpReply openAudioFolder(const PublishSettings& s, FtpClient& client, QString& folder)
{
    // Checked before PrepareServer, so a missing setting costs no log-in.
    if (s.audioFolder.isEmpty())
        return noAudioFolder();
    // The order matters: underBase joins onto the web root, which has to be found first. With the
    // root "/public_html" and the audio folder "sounds", `folder` becomes "/public_html/sounds".
    // On failure `folder` stays as the caller passed it.
    FtpReply r = PrepareServer(client);
    if (r.ok)
        folder = client.underBase(s.audioFolder);
    return r;
}

// A reply without text leaves the message as it is, with no empty lines hanging below it.
QString withReason(const QString& message, const FtpReply& r)
{
    return r.message.isEmpty() ? message : message + QStringLiteral("\n\n") + r.message;
}

// The sound files of the folder, or the listing's failure.
FtpReply listAudioFiles(FtpClient& client, const QString& folder, QStringList& names)
{
    QList<ListedEntry> entries;
    const FtpReply r = client.listEntries(folder, entries);
    // A failed listing may still have delivered some lines; they are dropped, so `names` holds
    // either the sounds of a complete listing or nothing.
    names = r.ok ? AudioFileNames(entries) : QStringList();
    return r;
}

// Both names lie in the same folder, so the last step is a plain rename. The added ending also
// decides the transfer mode: putFileAs looks at the remote name, and "notes.txt.uploading" has
// none of the text endings, so the bytes go up in binary.
FtpReply storeReplacing(FtpClient& client, const QString& folder, const QString& localPath,
                        const QString& name)
{
    const QString target = folder + u'/' + name;
    const QString temporary = folder + u'/' + AudioUploadTemporaryName(name);
    FtpReply r = client.putFileAs(localPath, temporary);
    if (r.ok)
        r = client.rename(temporary, target);
    // The reply of this deletion is ignored on purpose: `r` must go on saying why the upload or
    // the rename failed.
    if (!r.ok && client.connected())
        client.deleteFile(temporary);  // whatever arrived of it; the old file is untouched
    return r;
}

}  // namespace

QStringList AudioFileNames(const QList<ListedEntry>& entries)
{
    QStringList names;
    for (const ListedEntry& e : entries) {
        const QString name = e.name.trimmed();
        // Entries of unknown kind are kept, since only an MLSD listing states types. For the other
        // listings the comparisons with "." and ".." do what the CurrentOrParent test does here.
        if (e.kind == EntryKind::Folder || e.kind == EntryKind::CurrentOrParent || name.isEmpty() ||
            name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        names.append(name);
    }
    return names;
}

std::optional<QStringList> ListServerAudioFiles(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths,
                                                const QString& failureMessage)
{
    FtpClient client(prompter, paths, AccountFromSettings(s));
    QString folder;
    FtpReply r = openAudioFolder(s, client, folder);
    // No value tells the caller that there was no folder to list, while an empty list can mean an
    // empty folder or a listing that failed.
    if (!r.ok) {
        client.disconnect();
        return std::nullopt;
    }
    QStringList names;
    r = listAudioFiles(client, folder, names);
    client.disconnect();
    if (!r.ok)
        prompter.message(failureMessage);
    return names;
}

QString AudioUploadTemporaryName(const QString& name)
{
    return name + QStringLiteral(".uploading");
}

AudioWork UploadAudioFile(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths,
                          const QString& localPath)
{
    if (localPath.isEmpty())
        return AudioWork::NotStarted;
    const QString name = QFileInfo(localPath).fileName();
    const QString failed = QStringLiteral("Upload of ") + name + QStringLiteral(" failed");
    // Everything that can be judged on this machine is checked before the client is built, so a
    // bad file or name never opens a connection.
    if (!QFileInfo(localPath).isFile()) {
        prompter.message(failed + QStringLiteral(": the file ") + localPath +
                         QStringLiteral(" was not found."));
        return AudioWork::Failed;
    }
    // Both names are sent to the server, so both have to pass: the temporary one is ten characters
    // longer than the final one.
    if (!IsServerPathSegment(name) || !IsServerPathSegment(AudioUploadTemporaryName(name))) {
        prompter.message(BadServerNameMessage(name));
        return AudioWork::Failed;
    }
    FtpClient client(prompter, paths, AccountFromSettings(s));
    QString folder;
    FtpReply r = openAudioFolder(s, client, folder);
    QStringList present;
    if (r.ok)
        r = listAudioFiles(client, folder, present);
    if (!r.ok) {
        client.disconnect();
        // Refused means the server answered and said no, here while the folder was being opened or
        // listed. Other failures, such as a lost connection or no folder set, get the general
        // upload wording.
        prompter.message(withReason(r.failure == FtpFailure::Refused
                                        ? QStringLiteral("Error occurred in testing if internet audio file exists.")
                                        : failed,
                                    r));
        return AudioWork::Failed;
    }
    // The comparison is case-sensitive: with "Song.mp3" on the server, "song.mp3" counts as new
    // and raises no question. The session stays open while the user answers, because the upload
    // goes on with it.
    if (present.contains(name) &&
        !prompter.askWarningYesNo(
            QStringLiteral("This page file already exists.  Do you wish to replace it?"))) {
        client.disconnect();
        return AudioWork::NotStarted;
    }
    r = storeReplacing(client, folder, localPath, name);
    client.disconnect();
    if (!r.ok) {
        prompter.message(withReason(failed, r));
        return AudioWork::Failed;
    }
    return AudioWork::Done;
}

AudioWork DeleteAudioFile(AppContext& app, const QString& name)
{
    if (name.isEmpty())
        return AudioWork::NotStarted;
    // The question comes before the log-in, so declining it leaves the server untouched.
    if (!page::DoNonReversibleOperation(app.doc, app.prompter, QLatin1String(page::kNotReversibleQuestion)))
        return AudioWork::NotStarted;
    FtpClient client(app.prompter, app.paths, AccountFromSettings(app.publish));
    QString folder;
    FtpReply r = openAudioFolder(app.publish, client, folder);
    if (!r.ok) {
        client.disconnect();
        app.prompter.message(withReason(QStringLiteral("Deletion of ") + name +
                                            QStringLiteral(" was unsuccessful. ") + name +
                                            QStringLiteral(" is longer be accessible."),
                                        r));
        return AudioWork::Failed;
    }
    // A name that is not a single path segment is never joined to the folder, as it could point
    // outside it. It becomes a BadInput reply instead, and so takes the same path to the user as a
    // refusal by the server.
    r = IsServerPathSegment(name) ? client.deleteFile(folder + u'/' + name)
                                  : FtpReply{false, FtpFailure::BadInput, 0, {}, BadServerNameMessage(name)};
    client.disconnect();
    if (!r.ok) {
        app.prompter.message(withReason(QStringLiteral("An error occurred in deleting page"), r));
        return AudioWork::Failed;
    }
    app.prompter.message(name + QStringLiteral(" was successfully deleted."));
    return AudioWork::Done;
}

void CopyAudioURL(Desktop& desktop, Prompter& prompter, const QString& address)
{
    if (address.isEmpty()) {
        prompter.message(QStringLiteral("No URL to copy"));
        return;
    }
    desktop.setClipboardText(address);
}

void PlayServerAudio(AppContext& app, const QString& address)
{
    if (address.isEmpty()) {
        app.prompter.message(QStringLiteral("No audio file selected."));
        return;
    }
    const QString full = address.toUpper().contains(QLatin1String("HTTP"))
                             ? address
                             : QStringLiteral("http://") + address;
    OpenThroughDesktop(app, QUrl(full), QStringLiteral("The browser could not open the page."),
                       AlertKind::Information);
}

void MakeAudioQRCode(Desktop& desktop, Prompter& prompter, const QString& address)
{
    if (!address.isEmpty())
        web::MakeQRCodeToClipboard(desktop, prompter, address, false);
}

}  // namespace kv::publish
