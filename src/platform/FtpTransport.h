#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace kv::platform {

// One FTP control connection on libcurl, kept open between commands (the easy handle and
// the multi handle whose connection cache holds it live as long as the transport).
// Passive mode; explicit FTPS (AUTH TLS) with the server's certificate checked against the
// system's authorities unless the caller allowed a plain connection for this host. Every
// call waits with a time-out, and when it is made on the thread of the event loop it keeps
// that loop running (without user input) while the network works, so windows still paint.

struct FtpEndpoint
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    // A file of certificate authorities used instead of the system's (tests, kvprobe).
    QString caFile;
    // The user agreed to log in without encryption when the server offers none. TLS is
    // still used when the server offers it.
    bool allowPlain = false;
};

struct FtpTimeouts
{
    int connectSeconds = 15;
    int responseSeconds = 30;
    // A transfer that moves no byte for this long is aborted.
    int stallSeconds = 30;
};

enum class FtpFailure {
    None,
    BadInput,     // a name or path the client refuses to send (empty, CR or LF, ...)
    Connect,      // no connection to the host (name, refused, time-out while connecting)
    TlsRefused,   // the server offers no TLS and plain log-in was not allowed
    Certificate,  // the server's certificate did not verify
    Login,        // user name or password refused
    Refused,      // the server refused the command
    Timeout,      // no answer in time, or a stalled transfer
    Local,        // a local file could not be read or written
    Other,
};

// The outcome of one command, with the server's own words when it answered.
struct FtpReply
{
    bool ok = false;
    FtpFailure failure = FtpFailure::None;
    int code = 0;          // the last reply code of the server, 0 when none came
    QString serverText;    // the server's last reply line(s), e.g. "553 Could not create file."
    QString message;       // a sentence for the user: what failed, with the server's text

    explicit operator bool() const { return ok; }
    static FtpReply success()
    {
        FtpReply r;
        r.ok = true;
        return r;
    }
};

enum class FtpListing { Unknown, Mlsd, Nlst };

class FtpTransport
{
public:
    explicit FtpTransport(FtpEndpoint endpoint, FtpTimeouts timeouts = {});
    ~FtpTransport();
    FtpTransport(const FtpTransport&) = delete;
    FtpTransport& operator=(const FtpTransport&) = delete;

    const FtpEndpoint& endpoint() const { return mEndpoint; }

    // Logs in (or checks that the kept connection still answers).
    FtpReply connect();
    // Closes the control connection; the next command opens a new one.
    void close();

    // Paths are absolute ("/public_html/kvf"); "/" is the account's root.
    FtpReply changeFolder(const QString& path);
    FtpReply makeFolder(const QString& path);
    FtpReply removeFolder(const QString& path);
    FtpReply deleteFile(const QString& path);
    // Renames a file (RNFR, RNTO); a file already named `to` is replaced where the server
    // allows it, in one step, so that name never stands empty.
    FtpReply rename(const QString& from, const QString& to);
    // The listing's raw lines: MLSD when the server has it, NLST (bare names) otherwise.
    // `kind` tells which one answered. A machine-readable line whose name holds a line break
    // comes whole, the break inside it.
    FtpReply list(const QString& folder, QStringList& lines, FtpListing& kind);
    // Stores a local file; `text` sends it as ASCII (TYPE A), otherwise binary (TYPE I).
    FtpReply put(const QString& localPath, const QString& remotePath, bool text);
    FtpReply putBytes(const QByteArray& content, const QString& remotePath, bool text);
    // Fetches a remote file in binary mode.
    FtpReply get(const QString& remotePath, QByteArray& content);

    // Runs `work`, which sends commands on this transport, as one piece. Called on the
    // thread of the event loop, it runs on a helper thread while the loop keeps going, as a
    // single command does, and every command inside it runs straight on that helper: a
    // run of commands then waits for one hand-over between threads instead of two per
    // command, which on a busy machine (each hand-over waiting for a core) took longer than
    // the transfers of small files themselves. `work` must not touch windows; what it has to
    // tell them goes through toCaller.
    void runAsOne(const std::function<void()>& work);
    // Inside runAsOne's work: calls `f` on the thread that called runAsOne, later, in the
    // order given and before runAsOne returns. Anywhere else: calls `f` at once.
    static void toCaller(std::function<void()> f);

    // True when every character may go into an FTP command line.
    static bool safeForCommand(const QString& text);

    // libcurl's handle and what it gathers; internal.
    struct Handle;

private:
    FtpReply perform(const QString& what);
    FtpReply putStream(std::FILE* file, const QString& remotePath, bool text, const QString& what);
    FtpReply runCommand(const char* verb, const QString& path, const QString& what);
    // Commands sent one after the other on the control connection (libcurl's quote list).
    FtpReply runCommands(const QList<std::pair<const char*, QString>>& commands, const QString& what);
    QByteArray urlFor(const QString& path, bool folder) const;
    FtpReply badInput(const QString& what) const;

    FtpEndpoint mEndpoint;
    FtpTimeouts mTimeouts;
    FtpListing mListing = FtpListing::Unknown;
    std::unique_ptr<Handle> mHandle;
};

}  // namespace kv::platform
