#include "platform/FtpTransport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <thread>

namespace kv::platform {

namespace {

void ensureCurl()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(ready);
}

}  // namespace

struct FtpTransport::Handle
{
    CURL* curl = nullptr;
    // The commands run through a multi handle of our own, whose connection cache keeps
    // the control connection (and so the one log-in) from one command to the next.
    CURLM* multi = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    QStringList replies;       // the server's reply lines of the running command
    QByteArray received;       // listing or downloaded file
    std::FILE* upload = nullptr;
    curl_slist* quote = nullptr;

    ~Handle()
    {
        if (quote)
            curl_slist_free_all(quote);
        if (multi)
            curl_multi_cleanup(multi);  // closes the kept connection
        if (curl)
            curl_easy_cleanup(curl);
    }
};

namespace {

size_t takeReply(char* data, size_t size, size_t count, void* target)
{
    auto* h = static_cast<FtpTransport::Handle*>(target);
    const QString line = QString::fromUtf8(data, qsizetype(size * count)).trimmed();
    if (!line.isEmpty())
        h->replies.append(line);
    return size * count;
}

size_t takeData(char* data, size_t size, size_t count, void* target)
{
    static_cast<FtpTransport::Handle*>(target)->received.append(data, qsizetype(size * count));
    return size * count;
}

size_t giveData(char* buffer, size_t size, size_t count, void* source)
{
    std::FILE* file = static_cast<FtpTransport::Handle*>(source)->upload;
    const size_t n = std::fread(buffer, 1, size * count, file);
    if (n == 0 && std::ferror(file))
        return CURL_READFUNC_ABORT;
    return n;
}

// The longest wait for socket activity between two steps of libcurl. After the passive-mode
// reply libcurl opens the data connection without waking its own wait for it, and then
// sleeps out its idle second: with one data connection per stored file that was most of
// an upload's time. A short wait bounds that stall and costs nothing while data flows.
constexpr int kMaxPollMilliseconds = 5;

// One command on the handle's multi handle, to its end.
CURLcode performOn(FtpTransport::Handle& h)
{
    if (!h.multi && !(h.multi = curl_multi_init()))
        return CURLE_OUT_OF_MEMORY;
    if (curl_multi_add_handle(h.multi, h.curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode code = CURLE_OK;
    for (int running = 1; running;) {
        if (curl_multi_perform(h.multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (!running)
            break;
        long wanted = -1;
        curl_multi_timeout(h.multi, &wanted);
        const int wait = wanted < 0 || wanted > kMaxPollMilliseconds ? kMaxPollMilliseconds : int(wanted);
        if (curl_multi_poll(h.multi, nullptr, 0, wait, nullptr) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
    }
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(h.multi, &left))
        if (m->msg == CURLMSG_DONE && m->easy_handle == h.curl)
            code = m->data.result;
    curl_multi_remove_handle(h.multi, h.curl);
    return code;
}

// The event loop waiting for the helper thread that runs the current piece of work; set on
// that helper only.
thread_local QEventLoop* tCallerLoop = nullptr;

// Runs `work` off the calling thread when that thread runs the event loop, and keeps the
// loop going (paint, timer and posted events only) until it is done, so a slow server never
// freezes a window. libcurl's own time-outs bound the wait. On any other thread, or on a
// helper already, `work` runs at once.
void runOffEventLoop(const std::function<void()>& work)
{
    QCoreApplication* qapp = QCoreApplication::instance();
    if (tCallerLoop || !qapp || QThread::currentThread() != qapp->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::thread worker([&] {
        tCallerLoop = &loop;
        work();
        tCallerLoop = nullptr;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
}

CURLcode runTransfer(FtpTransport::Handle& h)
{
    CURLcode code = CURLE_OK;
    runOffEventLoop([&] { code = performOn(h); });
    return code;
}

FtpFailure classify(CURLcode code, int replyCode)
{
    switch (code) {
    case CURLE_OK:
        return FtpFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_URL_MALFORMAT:
        return FtpFailure::Connect;
    case CURLE_USE_SSL_FAILED:
        return FtpFailure::TlsRefused;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return FtpFailure::Certificate;
    case CURLE_LOGIN_DENIED:
        return FtpFailure::Login;
    case CURLE_OPERATION_TIMEDOUT:
        return FtpFailure::Timeout;
    case CURLE_READ_ERROR:
    case CURLE_WRITE_ERROR:
        return FtpFailure::Local;
    default:
        return replyCode >= 400 ? FtpFailure::Refused : FtpFailure::Other;
    }
}

}  // namespace

FtpTransport::FtpTransport(FtpEndpoint endpoint, FtpTimeouts timeouts)
    : mEndpoint(std::move(endpoint)), mTimeouts(timeouts)
{
}

FtpTransport::~FtpTransport() = default;

void FtpTransport::runAsOne(const std::function<void()>& work)
{
    runOffEventLoop(work);
}

void FtpTransport::toCaller(std::function<void()> f)
{
    if (tCallerLoop)
        QMetaObject::invokeMethod(tCallerLoop, std::move(f), Qt::QueuedConnection);
    else
        f();
}

bool FtpTransport::safeForCommand(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

void FtpTransport::close()
{
    mHandle.reset();
}

QByteArray FtpTransport::urlFor(const QString& path, bool folder) const
{
    QByteArray host = mEndpoint.host.toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';  // an IPv6 address
    QByteArray url = "ftp://" + host + ':' + QByteArray::number(mEndpoint.port) + '/';
    // "%2F" makes the path absolute instead of relative to the log-in folder.
    url += "%2F";
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QByteArrayList encoded;
    for (const QString& part : parts)
        encoded.append(QUrl::toPercentEncoding(part));
    url += encoded.join('/');
    if (folder)
        url += '/';
    return url;
}

FtpReply FtpTransport::badInput(const QString& what) const
{
    FtpReply r;
    r.failure = FtpFailure::BadInput;
    r.message = QStringLiteral("%1: the name is not allowed on the server.").arg(what);
    return r;
}

FtpReply FtpTransport::perform(const QString& what)
{
    Handle& h = *mHandle;
    h.replies.clear();
    h.errorText[0] = '\0';
    CURLcode code = runTransfer(h);
    long replyCode = 0;
    curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &replyCode);
    long newConnections = 0;
    curl_easy_getinfo(h.curl, CURLINFO_NUM_CONNECTS, &newConnections);
    // A kept connection that the server closed while it sat idle (421, or a socket that
    // is gone) failed before the command ran: the command goes once more on a new one.
    const bool dropped = replyCode == 421 || code == CURLE_GOT_NOTHING ||
                         code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR;
    if (code != CURLE_OK && newConnections == 0 && dropped) {
        h.replies.clear();
        h.received.clear();
        if (h.upload)
            std::rewind(h.upload);
        curl_easy_setopt(h.curl, CURLOPT_FRESH_CONNECT, 1L);
        code = runTransfer(h);
        replyCode = 0;
        curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &replyCode);
    }
    if (h.quote) {
        curl_slist_free_all(h.quote);
        h.quote = nullptr;
    }

    FtpReply r;
    r.code = int(replyCode);
    r.serverText = h.replies.isEmpty() ? QString() : h.replies.last();
    r.ok = code == CURLE_OK;
    if (r.ok)
        return r;
    r.failure = classify(code, r.code);
    const QString host = mEndpoint.host;
    const QString detail = QString::fromUtf8(h.errorText[0] ? h.errorText : curl_easy_strerror(code));
    const QString said = r.serverText.isEmpty()
                             ? QString()
                             : QStringLiteral(" The server said: \"%1\"").arg(r.serverText);
    switch (r.failure) {
    case FtpFailure::Connect:
        r.message = QStringLiteral("Could not connect to the FTP server %1: %2.").arg(host, detail);
        break;
    case FtpFailure::TlsRefused:
        r.message = QStringLiteral("The FTP server %1 does not offer an encrypted connection.%2")
                        .arg(host, said);
        break;
    case FtpFailure::Certificate:
        r.message = QStringLiteral("The certificate of the FTP server %1 could not be verified, so "
                                   "no password was sent: %2.")
                        .arg(host, detail);
        break;
    case FtpFailure::Login:
        r.message = QStringLiteral("The FTP server %1 refused the log-in.%2").arg(host, said);
        break;
    case FtpFailure::Timeout:
        r.message = QStringLiteral("%1: the FTP server %2 did not answer in time.").arg(what, host);
        break;
    case FtpFailure::Local:
        r.message = QStringLiteral("%1: a local file could not be read or written.").arg(what);
        break;
    case FtpFailure::Refused:
        r.message = QStringLiteral("%1 failed.%2").arg(what, said);
        break;
    default:
        r.message = QStringLiteral("%1 failed: %2.%3").arg(what, detail, said);
        break;
    }
    // A connection that failed in an unknown state is not reused.
    if (r.failure != FtpFailure::Refused)
        close();
    return r;
}

// Sets the options every command shares; the handle keeps its open connection across
// `curl_easy_reset`.
static bool prepare(FtpTransport::Handle& h, const FtpEndpoint& e, const FtpTimeouts& t,
                    const QByteArray& url)
{
    ensureCurl();
    if (!h.curl)
        h.curl = curl_easy_init();
    if (!h.curl)
        return false;
    CURL* c = h.curl;
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    const QByteArray user = e.user.toUtf8();
    const QByteArray password = e.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());  // libcurl copies strings
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(e.allowPlain ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!e.caFile.isEmpty()) {
        const QByteArray ca = QFile::encodeName(e.caFile);
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(t.connectSeconds));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(t.responseSeconds));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(t.stallSeconds));
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, takeReply);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &h);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, h.errorText);
    return true;
}

FtpReply FtpTransport::connect()
{
    if (mEndpoint.host.isEmpty() || !safeForCommand(mEndpoint.host) ||
        !safeForCommand(mEndpoint.user) || !safeForCommand(mEndpoint.password) ||
        mEndpoint.host.contains(QRegularExpression(QStringLiteral("[/@?#\\s]"))))
        return badInput(QStringLiteral("Connecting to the FTP server"));
    if (!mHandle)
        mHandle = std::make_unique<Handle>();
    if (!prepare(*mHandle, mEndpoint, mTimeouts, urlFor(QStringLiteral("/"), true)))
        return badInput(QStringLiteral("Connecting to the FTP server"));
    curl_easy_setopt(mHandle->curl, CURLOPT_NOBODY, 1L);
    return perform(QStringLiteral("Connecting to %1").arg(mEndpoint.host));
}

FtpReply FtpTransport::changeFolder(const QString& path)
{
    if (!safeForCommand(path))
        return badInput(QStringLiteral("Changing into a folder"));
    if (!mHandle)
        mHandle = std::make_unique<Handle>();
    if (!prepare(*mHandle, mEndpoint, mTimeouts, urlFor(path, true)))
        return badInput(QStringLiteral("Changing into a folder"));
    curl_easy_setopt(mHandle->curl, CURLOPT_NOBODY, 1L);
    return perform(QStringLiteral("Changing into the folder %1").arg(path));
}

namespace {

// The path of a remote file or folder as sent in a command: absolute, one "/" between parts.
QString commandPath(const QString& path)
{
    return QLatin1Char('/') + path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

}  // namespace

FtpReply FtpTransport::runCommand(const char* verb, const QString& path, const QString& what)
{
    return runCommands({{verb, path}}, what);
}

FtpReply FtpTransport::runCommands(const QList<std::pair<const char*, QString>>& commands,
                                   const QString& what)
{
    for (const auto& [verb, path] : commands)
        if (path.split(QLatin1Char('/'), Qt::SkipEmptyParts).isEmpty() || !safeForCommand(path))
            return badInput(what);
    if (!mHandle)
        mHandle = std::make_unique<Handle>();
    if (!prepare(*mHandle, mEndpoint, mTimeouts, urlFor(QStringLiteral("/"), true)))
        return badInput(what);
    for (const auto& [verb, path] : commands) {
        const QByteArray command = QByteArray(verb) + ' ' + commandPath(path).toUtf8();
        mHandle->quote = curl_slist_append(mHandle->quote, command.constData());
    }
    curl_easy_setopt(mHandle->curl, CURLOPT_QUOTE, mHandle->quote);
    curl_easy_setopt(mHandle->curl, CURLOPT_NOBODY, 1L);
    return perform(what);
}

FtpReply FtpTransport::makeFolder(const QString& path)
{
    return runCommand("MKD", path, QStringLiteral("Making the folder %1").arg(path));
}

FtpReply FtpTransport::removeFolder(const QString& path)
{
    return runCommand("RMD", path, QStringLiteral("Removing the folder %1").arg(path));
}

FtpReply FtpTransport::deleteFile(const QString& path)
{
    return runCommand("DELE", path, QStringLiteral("Deleting %1").arg(path));
}

FtpReply FtpTransport::rename(const QString& from, const QString& to)
{
    return runCommands({{"RNFR", from}, {"RNTO", to}},
                       QStringLiteral("Renaming %1 to %2").arg(from, to));
}

FtpReply FtpTransport::list(const QString& folder, QStringList& lines, FtpListing& kind)
{
    lines.clear();
    const QString what = QStringLiteral("Listing the folder %1").arg(folder);
    if (!safeForCommand(folder))
        return badInput(what);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!mHandle)
            mHandle = std::make_unique<Handle>();
        if (!prepare(*mHandle, mEndpoint, mTimeouts, urlFor(folder, true)))
            return badInput(what);
        const bool mlsd = mListing != FtpListing::Nlst;
        if (mlsd)
            curl_easy_setopt(mHandle->curl, CURLOPT_CUSTOMREQUEST, "MLSD");
        else
            curl_easy_setopt(mHandle->curl, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(mHandle->curl, CURLOPT_WRITEFUNCTION, takeData);
        curl_easy_setopt(mHandle->curl, CURLOPT_WRITEDATA, mHandle.get());
        mHandle->received.clear();
        FtpReply r = perform(what);
        // Servers without the machine-readable listing (vsftpd, ...) answer 500, 502 or
        // 504; their names then come from NLST, never from the long LIST lines.
        if (!r.ok && mlsd && mListing == FtpListing::Unknown &&
            (r.code == 500 || r.code == 501 || r.code == 502 || r.code == 504)) {
            mListing = FtpListing::Nlst;
            continue;
        }
        if (!r.ok)
            return r;
        if (mlsd)
            mListing = FtpListing::Mlsd;
        kind = mListing;
        // Every machine-readable line starts with its facts ("type=file;size=3; name"). A
        // name that holds a line break arrives as a facts line and pieces without facts:
        // the pieces go back onto that name, line break included, so they never pass for
        // entries of their own (a file "a\nb.html" is not "b.html").
        QList<QByteArray> entries;
        QByteArray received = mHandle->received;
        while (received.endsWith('\n') || received.endsWith('\r'))
            received.chop(1);
        for (const QByteArray& piece : received.split('\n')) {
            const qsizetype factsEnd = piece.indexOf("; ");
            const bool facts = factsEnd > 0 && piece.left(factsEnd).contains('=');
            if (mlsd && !facts && !entries.isEmpty())
                entries.last() += '\n' + piece;
            else
                entries.append(piece);
        }
        for (QByteArray& l : entries) {
            if (l.endsWith('\r'))
                l.chop(1);
            if (!l.isEmpty())
                lines.append(QString::fromUtf8(l));
        }
        return r;
    }
    return badInput(what);
}

FtpReply FtpTransport::put(const QString& localPath, const QString& remotePath, bool text)
{
    const QString what = QStringLiteral("Storing %1").arg(remotePath);
    std::FILE* file = std::fopen(QFile::encodeName(localPath).constData(), "rb");
    if (!file) {
        FtpReply r;
        r.failure = FtpFailure::Local;
        r.message = QStringLiteral("%1: the local file %2 could not be read.").arg(what, localPath);
        return r;
    }
    FtpReply r = putStream(file, remotePath, text, what);
    std::fclose(file);
    return r;
}

FtpReply FtpTransport::putBytes(const QByteArray& content, const QString& remotePath, bool text)
{
    const QString what = QStringLiteral("Storing %1").arg(remotePath);
    QByteArray copy = content;
    // An empty buffer cannot back a stream; a one-byte one read as empty can.
    std::FILE* file = copy.isEmpty() ? std::fopen("/dev/null", "rb")
                                     : fmemopen(copy.data(), size_t(copy.size()), "rb");
    if (!file) {
        FtpReply r;
        r.failure = FtpFailure::Local;
        r.message = QStringLiteral("%1: out of memory.").arg(what);
        return r;
    }
    FtpReply r = putStream(file, remotePath, text, what);
    std::fclose(file);
    return r;
}

FtpReply FtpTransport::putStream(std::FILE* file, const QString& remotePath, bool text,
                                 const QString& what)
{
    if (remotePath.split(QLatin1Char('/'), Qt::SkipEmptyParts).isEmpty() ||
        !safeForCommand(remotePath))
        return badInput(what);
    if (!mHandle)
        mHandle = std::make_unique<Handle>();
    if (!prepare(*mHandle, mEndpoint, mTimeouts, urlFor(remotePath, false)))
        return badInput(what);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    mHandle->upload = file;
    CURL* c = mHandle->curl;
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, giveData);
    curl_easy_setopt(c, CURLOPT_READDATA, mHandle.get());
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size < 0 ? 0 : size));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, text ? 1L : 0L);
    FtpReply r = perform(what);
    if (mHandle)
        mHandle->upload = nullptr;
    return r;
}

FtpReply FtpTransport::get(const QString& remotePath, QByteArray& content)
{
    content.clear();
    const QString what = QStringLiteral("Fetching %1").arg(remotePath);
    if (remotePath.split(QLatin1Char('/'), Qt::SkipEmptyParts).isEmpty() ||
        !safeForCommand(remotePath))
        return badInput(what);
    if (!mHandle)
        mHandle = std::make_unique<Handle>();
    if (!prepare(*mHandle, mEndpoint, mTimeouts, urlFor(remotePath, false)))
        return badInput(what);
    curl_easy_setopt(mHandle->curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(mHandle->curl, CURLOPT_WRITEFUNCTION, takeData);
    curl_easy_setopt(mHandle->curl, CURLOPT_WRITEDATA, mHandle.get());
    mHandle->received.clear();
    FtpReply r = perform(what);
    if (r.ok && mHandle)
        content = std::move(mHandle->received);
    return r;
}

}  // namespace kv::platform
