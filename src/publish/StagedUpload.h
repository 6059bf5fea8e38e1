#pragma once

#include "platform/FtpTransport.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kv::publish {

class FtpClient;

// Files that replace what a live page uses go up under temporary names beside the files
// they replace ("kvtmp-<token>-main.jpg" in the same folder) and are renamed into place
// only once every one of them is stored, in the order they were staged (so the caller
// stages the page file last). An upload that fails part-way leaves every old file as it
// was: the temporary files are deleted and nothing is renamed.
class StagedUpload
{
public:
    explicit StagedUpload(FtpClient& client);
    // Deletes whatever is still staged and was not committed.
    ~StagedUpload();
    StagedUpload(const StagedUpload&) = delete;
    StagedUpload& operator=(const StagedUpload&) = delete;

    // Stores a local file as folder/<temporary name of remoteName>, text or binary as asked.
    // A failure comes back with `message` set to StoreFailureReason.
    platform::FtpReply stage(const QString& localPath, const QString& folder, const QString& remoteName,
                             bool text);
    // Stores bytes the same way.
    platform::FtpReply stageBytes(const QByteArray& content, const QString& folder, const QString& remoteName,
                                  bool text);

    // Renames every staged file into place, in staging order, stopping at the first refusal
    // (whose message names the file). `placed` gets the final paths renamed so far.
    platform::FtpReply commit(QStringList* placed = nullptr);
    // Deletes every staged file not yet renamed. Gives the temporary paths it could not
    // delete (a server that is gone).
    QStringList discard();

    int stagedCount() const { return int(mStaged.size()); }
    // The temporary name that `name` goes up under.
    QString temporaryName(const QString& name) const;

private:
    struct Staged
    {
        QString temporary;  // absolute remote paths
        QString final;
    };
    FtpClient& mClient;
    QString mToken;
    QList<Staged> mStaged;
    qsizetype mCommitted = 0;
};

// The prefix every temporary name starts with.
inline constexpr const char* kTemporaryPrefix = "kvtmp-";

// Why a file did not go up, in words that name the file: "the server refused main.jpg:
// 553 ...", "connection lost while storing main.jpg", ...; never a server line that only
// happened to come last.
QString StoreFailureReason(const platform::FtpReply& reply, const QString& name);

}  // namespace kv::publish
