/*
 * Carries a set of files onto the server through one list, mStaged, whose entries move from Staged
 * to Placed to Done. stage() and stageBytes() append entries, commit() turns them into live files,
 * and rollBack() undoes the earlier entries when one fails. The state tells what is left to clean
 * up: discard(), which the destructor also runs, handles just the Staged entries. The FtpClient is
 * held by reference, so it must outlive this object and still be connected for that clean-up to
 * reach the server.
 */
#include "publish/StagedUpload.h"

#include "publish/FtpClient.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>

using namespace kv::platform;

namespace kv::publish {

namespace {

// Gives "/www/a" for "/www/a/main.jpg", and an empty string for a path without a slash.
QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

// Without a slash lastIndexOf() gives -1, so mid(0) returns the whole string as the name.
QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

}  // namespace

QString StoreFailureReason(const FtpReply& reply, const QString& name)
{
    switch (reply.failure) {
    case FtpFailure::Refused:
        return reply.serverText.isEmpty() ? QStringLiteral("the server refused %1").arg(name)
                                          : QStringLiteral("the server refused %1: %2").arg(name, reply.serverText);
    case FtpFailure::Login:
        return QStringLiteral("the server refused the log-in while storing %1").arg(name);
    case FtpFailure::Timeout:
        return QStringLiteral("the server stopped answering while storing %1").arg(name);
    case FtpFailure::Local:
        return QStringLiteral("%1 could not be read on this computer").arg(name);
    case FtpFailure::BadInput:
        return QStringLiteral("%1 is not a name the server can be sent").arg(name);
    // A reply can have failed without a failure kind; its own message is then used, if it has one.
    case FtpFailure::None:
        if (reply.ok)
            return QString();
        return reply.message.isEmpty() ? QStringLiteral("%1 was not stored").arg(name) : reply.message;
    // These kinds leave the switch for the shared "connection lost" wording below it.
    case FtpFailure::Connect:
    case FtpFailure::TlsRefused:
    case FtpFailure::Certificate:
    case FtpFailure::Other:
        break;
    }
    return QStringLiteral("connection lost while storing %1").arg(name);
}

// The mask keeps 24 random bits, so the token has at most six hex digits, without leading zeros.
// One token serves the whole object: with 3fa9c1, main.jpg goes up as "kvtmp-3fa9c1-main.jpg" and
// the old file moves to "kvold-3fa9c1-main.jpg".
StagedUpload::StagedUpload(FtpClient& client)
    : mClient(client), mToken(QString::number(QRandomGenerator::global()->generate() & 0xffffff, 16))
{
}

StagedUpload::~StagedUpload()
{
    discard();
}

QString StagedUpload::temporaryName(const QString& name) const
{
    return QLatin1String(kTemporaryPrefix) + mToken + u'-' + name;
}

void StagedUpload::setExisting(const QStringList& paths)
{
    // The flag tells an empty listing from none at all: after an empty one each file counts as new
    // and goes up under its final name.
    mExistingKnown = true;
    mExisting.clear();
    for (const QString& path : paths)
        mExisting.insert(path.toCaseFolded());
}

QString StagedUpload::uploadPath(const QString& folder, const QString& remoteName) const
{
    const QString final = folder + u'/' + remoteName;
    // With "/www/Main.jpg" listed, "/www/main.jpg" folds to the same key and counts as a
    // replacement, so it gets a temporary name.
    if (mExistingKnown && !mExisting.contains(final.toCaseFolded()))
        return final;
    return folder + u'/' + temporaryName(remoteName);
}

FtpReply StagedUpload::stage(const QString& localPath, const QString& folder, const QString& remoteName, bool text)
{
    const QString temporary = uploadPath(folder, remoteName);
    // Without a connection the reply is a default-constructed FtpReply, and the entry is recorded
    // all the same. commit() goes by the entry's state and not by this reply, so call it only when
    // every stage succeeded.
    FtpReply r = mClient.connected() ? mClient.transport().put(localPath, temporary, text) : FtpReply();
    // A failed transfer may leave part of the file: it is deleted with the rest.
    mStaged.append({temporary, folder + u'/' + remoteName, QString(), State::Staged});
    if (!r.ok)
        r.message = StoreFailureReason(r, remoteName);
    return r;
}

FtpReply StagedUpload::stageBytes(const QByteArray& content, const QString& folder, const QString& remoteName,
                                  bool text)
{
    const QString temporary = uploadPath(folder, remoteName);
    FtpReply r = mClient.connected() ? mClient.transport().putBytes(content, temporary, text) : FtpReply();
    mStaged.append({temporary, folder + u'/' + remoteName, QString(), State::Staged});
    if (!r.ok)
        r.message = StoreFailureReason(r, remoteName);
    return r;
}

FtpReply StagedUpload::commit(QStringList* placed)
{
    // The names each folder holds now, read once: an old file is moved aside only when
    // there is one.
    QHash<QString, QSet<QString>> present;
    for (const Staged& s : mStaged) {
        // Skips files already under their final name and folders listed before, so ten images for
        // one folder cost one listing.
        if (s.state != State::Staged || s.temporary == s.final || present.contains(folderOf(s.final)))
            continue;
        QStringList names;
        FtpReply listed = mClient.listNames(folderOf(s.final), names);
        // Nothing has been renamed at this point, so the entries stay Staged and discard() can
        // still delete them.
        if (!listed.ok) {
            listed.message = listed.failure == FtpFailure::Refused
                                 ? QStringLiteral("the server refused to list the folder of %1: %2")
                                       .arg(nameOf(s.final), listed.serverText)
                                 : QStringLiteral("connection lost while putting %1 in place").arg(nameOf(s.final));
            return listed;
        }
        present.insert(folderOf(s.final), QSet<QString>(names.begin(), names.end()));
    }

    auto refusal = [](const FtpReply& r, const QString& name) {
        FtpReply out = r;
        out.message = r.failure == FtpFailure::Refused
                          ? QStringLiteral("the server refused to put %1 in place: %2").arg(name, r.serverText)
                          : QStringLiteral("connection lost while putting %1 in place").arg(name);
        return out;
    };
    for (qsizetype i = 0; i < mStaged.size(); ++i) {
        Staged& s = mStaged[i];
        if (s.state != State::Staged)
            continue;
        if (s.temporary == s.final) {
            s.state = State::Placed;  // a new file, in place since it was stored
            continue;
        }
        const QString name = nameOf(s.final);
        const QString aside = folderOf(s.final) + u'/' + QLatin1String(kOldFilePrefix) + mToken + u'-' + name;
        FtpReply r = FtpReply::success();
        const bool listed = present.value(folderOf(s.final)).contains(name);
        if (listed) {
            r = mClient.rename(s.final, aside);
            // The aside path is recorded only once the rename succeeded, because the undo steps
            // take a filled `aside` to mean that the old file is there.
            if (r.ok)
                s.aside = aside;
        }
        if (r.ok) {
            r = mClient.rename(s.temporary, s.final);
            // A file the listing did not show (some servers hide dot files) may still be there.
            if (!r.ok && !listed && r.failure == FtpFailure::Refused && mClient.rename(s.final, aside).ok) {
                s.aside = aside;
                r = mClient.rename(s.temporary, s.final);
            }
            // The failed entry remains Staged, so discard() later deletes its temporary file; only
            // its old file has to be moved back here.
            if (!r.ok && !s.aside.isEmpty() && mClient.rename(s.aside, s.final).ok)
                s.aside.clear();  // the old file is back where it was
        }
        if (!r.ok) {
            FtpReply out = refusal(r, name);
            QStringList kept = rollBack(i);
            // rollBack(i) begins at entry i - 1, so an old file of entry i that is still aside has
            // to be added to the message here.
            if (!s.aside.isEmpty())
                kept.prepend(QStringLiteral("%1 (as %2)").arg(s.final, nameOf(s.aside)));
            if (!kept.isEmpty())
                out.message += QStringLiteral("; the old files not put back: ") + kept.join(QStringLiteral(", "));
            // Entries that rollBack() undid are Done by now; those still Placed are the ones it
            // could not undo.
            if (placed)
                for (const Staged& p : std::as_const(mStaged))
                    if (p.state == State::Placed)
                        placed->append(p.final);
            return out;
        }
        s.state = State::Placed;
    }
    // Every new file is in place: the old ones go. One that the server keeps is harmless
    // (nothing links to its name) and goes with the folder's next cleaning.
    for (Staged& s : mStaged) {
        if (s.state != State::Placed)
            continue;
        if (placed)
            placed->append(s.final);
        if (!s.aside.isEmpty())
            mClient.deleteFile(s.aside);
        // Clearing `aside` and setting Done makes a later commit() pass over this entry.
        s.aside.clear();
        s.state = State::Done;
    }
    return FtpReply::success();
}

QStringList StagedUpload::rollBack(qsizetype failed)
{
    QStringList kept;
    // Starts just before the failed entry and works back to the first, undoing the latest
    // placement first.
    for (qsizetype j = failed - 1; j >= 0; --j) {
        Staged& s = mStaged[j];
        if (s.state != State::Placed)
            continue;
        if (s.aside.isEmpty()) {
            // The old page had no such file: the new one goes.
            if (mClient.deleteFile(s.final).ok)
                s.state = State::Done;
            continue;
        }
        // Back over the new file; a server that renames onto no taken name gets it deleted first.
        bool back = mClient.rename(s.aside, s.final).ok;
        if (!back && mClient.deleteFile(s.final).ok)
            back = mClient.rename(s.aside, s.final).ok;
        if (back) {
            s.aside.clear();
            s.state = State::Done;
        } else {
            kept << QStringLiteral("%1 (as %2)").arg(s.final, nameOf(s.aside));
        }
    }
    return kept;
}

QStringList StagedUpload::discard()
{
    QStringList left;
    for (Staged& s : mStaged) {
        if (s.state != State::Staged)
            continue;
        // Set before the deletion is tried, so a second discard(), such as the destructor's after
        // an explicit call, does not repeat it.
        s.state = State::Done;
        // A file that never reached the server is not listed; only a refused deletion of a
        // file that is there, or a server that is gone, leaves one behind.
        if (mClient.deleteFile(s.temporary).ok)
            continue;
        QStringList names;
        const FtpReply listed = mClient.listNames(folderOf(s.temporary), names);
        if (!listed.ok || names.contains(nameOf(s.temporary)))
            left << s.temporary;
    }
    return left;
}

}  // namespace kv::publish
