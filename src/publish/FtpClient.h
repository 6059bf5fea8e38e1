#pragma once

#include "platform/FtpTransport.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// The hosting account the client logs in to. The host may carry a port ("host:2121").
struct FtpAccount
{
    QString host;
    QString user;
    QString password;
    QString caFile;  // empty: the system's certificate authorities
};

FtpAccount AccountFromSettings(const PublishSettings& s);

// Text files go as ASCII, everything else (pictures, audio, video, PDF, ...) as binary.
bool IsTextTransfer(const QString& fileName);

// One entry name from a listing line. MLSD lines ("type=dir;modify=...; name") give the
// name after the facts, inner blanks and ";" kept; other lines with ";" give the text
// after the last ";"; lines without ";" are names already (NLST). Blanks and control
// characters around the name are dropped.
QString ListingEntryName(const QString& line, platform::FtpListing kind);

// A listed name as it is shown: control characters (a line break a server let into a file
// name) written as "\r", "\n", "\t" or "\xNN", so one entry never looks like two, or like
// another file.
QString ShownEntryName(const QString& name);

// What a listed entry is, from the "type" fact of an MLSD line. A bare name (NLST) says
// nothing (Unknown). The folder itself and its parent ("cdir", "pdir") are never entries
// to work on, whatever name the server gives them.
enum class EntryKind { File, Folder, CurrentOrParent, Unknown };
struct ListedEntry
{
    QString name;
    EntryKind kind = EntryKind::Unknown;
};
ListedEntry ListingEntry(const QString& line, platform::FtpListing kind);

// The one order of every list the program shows from a server listing: by name ignoring
// letter case, then letter case deciding ("a" before "B", "B" before "b"). Servers list in
// whatever order their disk gives (newest first on a tmpfs, hash order on others), so
// without it a row would be a different entry from one server to the next.
bool ListingNameLess(const QString& a, const QString& b);
void SortListingNames(QStringList& names);

// The stored answer to "send the password unencrypted?" for a host, kept in its own
// file of the program data folder (host=yes / host=no), asked once per host.
std::optional<bool> PlainLoginAnswer(const QString& programDataDir, const QString& host);
bool SavePlainLoginAnswer(const QString& programDataDir, const QString& host, bool allow);

enum class Presence { Present, Missing, Error };

// For a log-in the server refused (a wrong user name or password): a sentence saying so,
// with the server's words; empty for every other failure, whose callers keep their own
// message ("Unable to connect to server.").
QString LogInFailureText(const platform::FtpReply& reply);

// The FTP client of the publishing subsystem: the account's web root and the program's
// folder layout on top of the transport's commands. Every failure keeps the server's
// reply in the returned FtpReply.
class FtpClient
{
public:
    // The prompter asks whether the password may go unencrypted; the answers are kept in the
    // program data folder of `paths`.
    FtpClient(platform::Prompter& prompter, const platform::ProductPaths& paths, FtpAccount account,
              platform::FtpTimeouts timeouts = {});

    // Logs in. A server without TLS makes the client ask, once per host, whether the
    // password may go unencrypted; without that consent nothing is sent. `askAgain` (the
    // user configuring the account) asks even when the host was refused before.
    platform::FtpReply connect(bool askAgain = false);
    void disconnect();
    bool connected() const { return mConnected; }

    // Finds the web root: "/public_html", else "/htdocs", else the account's root ("").
    platform::FtpReply findServerBaseDirectory();
    // True once the web root was found on this connection.
    bool baseDirectoryKnown() const { return mBaseKnown; }
    const QString& baseDirectory() const { return mBase; }
    // base + "/" + relative (relative may hold several parts).
    QString underBase(const QString& relative) const;

    Presence directoryExists(const QString& path, platform::FtpReply* reply = nullptr);
    // Makes the folder when it is missing.
    platform::FtpReply ensureDirectory(const QString& path);
    platform::FtpReply makeDirectory(const QString& path);
    platform::FtpReply removeDirectory(const QString& path);
    platform::FtpReply deleteFile(const QString& path);
    platform::FtpReply rename(const QString& from, const QString& to);
    // The entry names of a folder in listing-name order ("." and ".." included when the
    // server lists them). A name holding control characters comes as ShownEntryName
    // gives it: shown so, it can never be sent back as another file's name (its "\" makes
    // every command refuse it).
    platform::FtpReply listNames(const QString& folder, QStringList& names);
    // The entries of a folder with what each is, in listing-name order.
    platform::FtpReply listEntries(const QString& folder, QList<ListedEntry>& entries);
    // Whether `name` is an entry of the folder (exact, letter case counts; blanks around a
    // listed name do not count). Not Present when the listing failed (Error).
    Presence entryExists(const QString& folder, const QString& name, platform::FtpReply* reply = nullptr);
    // Stores a local file under its own name in the folder, text or binary by its name.
    platform::FtpReply putFile(const QString& folder, const QString& localPath);
    // Stores a local file as `remotePath`, text or binary by the remote name.
    platform::FtpReply putFileAs(const QString& localPath, const QString& remotePath);
    // Stores a local file under its own name in the folder in binary mode, byte for byte.
    platform::FtpReply putFileBinary(const QString& folder, const QString& localPath);
    // Stores bytes as folder/name; `text` picks the transfer type.
    platform::FtpReply putBytes(const QString& folder, const QString& name, const QByteArray& content,
                      bool text);
    platform::FtpReply getFile(const QString& remotePath, QByteArray& content);

    platform::FtpTransport& transport() { return *mTransport; }

private:
    platform::FtpReply notConnected() const;

    platform::Prompter& mPrompter;
    const platform::ProductPaths& mPaths;
    FtpAccount mAccount;
    platform::FtpTimeouts mTimeouts;
    std::unique_ptr<platform::FtpTransport> mTransport;
    bool mConnected = false;
    QString mBase;
    bool mBaseKnown = false;
};

}  // namespace kv::publish
