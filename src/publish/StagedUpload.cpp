#include "publish/StagedUpload.h"

#include "publish/FtpClient.h"

#include <QRandomGenerator>

using namespace kv::platform;

namespace kv::publish {

namespace {

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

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
    case FtpFailure::None:
        if (reply.ok)
            return QString();
        return reply.message.isEmpty() ? QStringLiteral("%1 was not stored").arg(name) : reply.message;
    case FtpFailure::Connect:
    case FtpFailure::TlsRefused:
    case FtpFailure::Certificate:
    case FtpFailure::Other:
        break;
    }
    return QStringLiteral("connection lost while storing %1").arg(name);
}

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

FtpReply StagedUpload::stage(const QString& localPath, const QString& folder, const QString& remoteName, bool text)
{
    const QString temporary = folder + u'/' + temporaryName(remoteName);
    FtpReply r = mClient.connected() ? mClient.transport().put(localPath, temporary, text) : FtpReply();
    // A failed transfer may leave part of the file: it is deleted with the rest.
    mStaged.append({temporary, folder + u'/' + remoteName});
    if (!r.ok)
        r.message = StoreFailureReason(r, remoteName);
    return r;
}

FtpReply StagedUpload::stageBytes(const QByteArray& content, const QString& folder, const QString& remoteName,
                                  bool text)
{
    const QString temporary = folder + u'/' + temporaryName(remoteName);
    FtpReply r = mClient.connected() ? mClient.transport().putBytes(content, temporary, text) : FtpReply();
    mStaged.append({temporary, folder + u'/' + remoteName});
    if (!r.ok)
        r.message = StoreFailureReason(r, remoteName);
    return r;
}

FtpReply StagedUpload::commit(QStringList* placed)
{
    for (; mCommitted < mStaged.size(); ++mCommitted) {
        const Staged& s = mStaged[mCommitted];
        FtpReply r = mClient.rename(s.temporary, s.final);
        if (!r.ok) {
            r.message = r.failure == FtpFailure::Refused
                            ? QStringLiteral("the server refused to put %1 in place: %2").arg(nameOf(s.final),
                                                                                               r.serverText)
                            : QStringLiteral("connection lost while putting %1 in place").arg(nameOf(s.final));
            return r;
        }
        if (placed)
            placed->append(s.final);
    }
    return FtpReply::success();
}

QStringList StagedUpload::discard()
{
    QStringList left;
    for (qsizetype i = mCommitted; i < mStaged.size(); ++i) {
        const QString& temporary = mStaged[i].temporary;
        // A file that never reached the server is not listed; only a refused deletion of a
        // file that is there, or a server that is gone, leaves one behind.
        if (mClient.deleteFile(temporary).ok)
            continue;
        QStringList names;
        const FtpReply listed = mClient.listNames(folderOf(temporary), names);
        if (!listed.ok || names.contains(nameOf(temporary)))
            left << temporary;
    }
    mStaged.resize(mCommitted);
    return left;
}

}  // namespace kv::publish
