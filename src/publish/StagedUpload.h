#pragma once

#include "platform/FtpTransport.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kv::publish {

class FtpClient;

// Files that replace what a live page uses go up under temporary names beside the files
// they replace ("kvtmp-<token>-main.jpg" in the same folder) and are renamed into place
// only once every one of them is stored, in the order they were staged (so the caller
// stages the page file last). An upload that fails part-way leaves every old file as it
// was: the temporary files are deleted and nothing is renamed.
//
// Putting a file in place moves the old one aside first ("kvold-<token>-main.jpg") rather
// than renaming over it: a rename over a file cannot be undone, so a server that refuses
// one file (someone else's file, a locked one) after others went in would leave the page
// half replaced; and some servers refuse to rename onto a name that is taken. When one file
// cannot be put in place, the files already placed are put back as they were. A file is
// missing from its name only between those two renames.
class StagedUpload
{
public:
    explicit StagedUpload(FtpClient& client);
    // Deletes whatever is still staged and was not committed.
    ~StagedUpload();
    StagedUpload(const StagedUpload&) = delete;
    StagedUpload& operator=(const StagedUpload&) = delete;

    // The final paths the server holds already, when the caller listed them. A file that
    // replaces none of them (letter case ignored, as some servers' disks ignore it) goes up
    // under its own name at once, no page using it yet, and needs no rename; one that fails
    // or is not committed is deleted as a temporary file is. Without a listing every file
    // goes up under a temporary name.
    void setExisting(const QStringList& paths);

    // Stores a local file as folder/<temporary name of remoteName>, text or binary as asked.
    // A failure comes back with `message` set to StoreFailureReason.
    platform::FtpReply stage(const QString& localPath, const QString& folder, const QString& remoteName,
                             bool text);
    // Stores bytes the same way.
    platform::FtpReply stageBytes(const QByteArray& content, const QString& folder, const QString& remoteName,
                                  bool text);

    // Renames every staged file into place, in staging order. At the first file that cannot
    // be placed it stops, puts back the old files of those already placed (and removes the
    // ones that are new), and returns the refusal, whose message names the file (and any old
    // file that could not be put back). `placed` gets the final paths that hold new files.
    platform::FtpReply commit(QStringList* placed = nullptr);
    // Deletes every staged file not yet renamed. Gives the temporary paths it could not
    // delete (a server that is gone).
    QStringList discard();

    int stagedCount() const { return int(mStaged.size()); }
    // The temporary name that `name` goes up under.
    QString temporaryName(const QString& name) const;

private:
    enum class State
    {
        Staged,  // the temporary file is there (or a part of it)
        Placed,  // renamed into place; the old file, if any, is at `aside`
        Done,    // finished with: in place for good, put back after a refusal, or deleted
    };
    struct Staged
    {
        QString temporary;  // absolute remote paths; the final one for a new file
        QString final;
        QString aside;  // where the old file was moved; empty when there was none
        State state = State::Staged;
    };
    // The remote path `folder/remoteName` goes up under.
    QString uploadPath(const QString& folder, const QString& remoteName) const;
    // Puts back what the entries before `failed` placed; names what could not be put back.
    QStringList rollBack(qsizetype failed);

    FtpClient& mClient;
    QString mToken;
    QList<Staged> mStaged;
    bool mExistingKnown = false;
    QSet<QString> mExisting;  // case-folded
};

// The prefix every temporary name starts with.
inline constexpr const char* kTemporaryPrefix = "kvtmp-";
// The prefix of the name an old file has while its replacement is put in place.
inline constexpr const char* kOldFilePrefix = "kvold-";

// Why a file did not go up, in words that name the file: "the server refused main.jpg:
// 553 ...", "connection lost while storing main.jpg", ...; never a server line that only
// happened to come last.
QString StoreFailureReason(const platform::FtpReply& reply, const QString& name);

}  // namespace kv::publish
