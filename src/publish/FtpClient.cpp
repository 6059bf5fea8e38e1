/*
 * Puts one FTP session behind simple calls and turns raw listing lines into names and kinds.
 * connect() builds the FtpTransport and decides, with the per-host answers kept in a text file,
 * whether an unencrypted log-in is allowed. The server operations test mConnected before they
 * touch mTransport and otherwise return notConnected(), so a call without a session fails with a
 * reply instead of crashing. findServerBaseDirectory has to succeed before underBase gives usable
 * paths. Failures come back as FtpReply values; the one thing asked of the user here is the
 * question about unencrypted log-ins.
 */
#include "publish/FtpClient.h"

#include "platform/ProductPaths.h"
#include "base/TextFiles.h"
#include "platform/Prompter.h"
#include "publish/PublishSettings.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace kv::platform;
using namespace kv::base;

namespace kv::publish {

namespace {

// Appended directly to programDataDir, which therefore has to end with a separator.
const char* const kPlainHostsFile = "PlainFTPHosts.txt";

// Reading and saving both go through this form, so " FTP.Example.com" and "ftp.example.com" share
// one answer.
QString hostKey(const QString& host)
{
    return host.trimmed().toLower();
}

}  // namespace

FtpAccount AccountFromSettings(const PublishSettings& s)
{
    return {s.ftpHost, s.ftpUser, s.ftpPassword, s.ftpCaFile};
}

// Judges by the ending alone, in any case: "INDEX.HTML" is text, "song.mp3" is not. The put
// methods pass the result on as the transfer's text flag, so a binary format added to this list
// would risk having its bytes changed as line ends.
bool IsTextTransfer(const QString& fileName)
{
    static const char* const kText[] = {".html", ".htm", ".txt", ".css", ".js", ".php"};
    for (const char* ext : kText)
        if (fileName.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return true;
    return false;
}

// Gets the bare name out of one listing line. NLST lines are names or paths; other lines are read
// as MLSD facts if they contain a ";" and are otherwise returned untouched, blanks included.
QString ListingEntryName(const QString& line, FtpListing kind)
{
    auto trimmed = [](QString s) {
        // Blanks and control characters at either end are not part of a name.
        qsizetype b = 0, e = s.size();
        while (b < e && s[b].unicode() <= 0x20)
            ++b;
        while (e > b && s[e - 1].unicode() <= 0x20)
            --e;
        return s.mid(b, e - b);
    };
    if (kind == FtpListing::Nlst) {
        // Some servers answer NLST with the folder in front of each name.
        const QString name = trimmed(line);
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        // "/htdocs/audio/a.mp3" gives "a.mp3". A line that ends in "/" is returned whole, since
        // cutting there would leave an empty name.
        return slash >= 0 && slash + 1 < name.size() ? name.mid(slash + 1) : name;
    }
    if (!line.contains(QLatin1Char(';')))
        return line;
    // "fact=value;fact=value; name": the facts end at the first blank.
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // Searching for the first blank keeps blanks and semicolons inside names: "type=file;size=12;
    // my;song 1.mp3" gives "my;song 1.mp3". The test for blank > 0 also protects the index before
    // it.
    if (blank > 0 && line[blank - 1] == QLatin1Char(';') && line.left(blank).contains('='))
        return trimmed(line.mid(blank + 1));
    // Reached when no blank follows the facts directly: "type=file;my song.mp3" has its first
    // blank inside the name, so the text after the last ";" is taken.
    return trimmed(line.mid(line.lastIndexOf(QLatin1Char(';')) + 1));
}

bool ListingNameLess(const QString& a, const QString& b)
{
    // Not locale-aware: the order is the same whatever language the machine is set to.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // Names that differ only in case are ordered by character code, "A.mp3" before "a.mp3". Only
    // identical names compare as equal, so the sorted order does not depend on the order the
    // server sent.
    return folded != 0 ? folded < 0 : a < b;
}

void SortListingNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), ListingNameLess);
}

// Makes control characters visible, so a name cannot break a list row: code 7 becomes the four
// characters "\x07". Where something was replaced, the result is no longer the name the server
// knows.
QString ShownEntryName(const QString& name)
{
    QString shown;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'\r')
            shown += QLatin1String("\\r");
        else if (u == u'\n')
            shown += QLatin1String("\\n");
        else if (u == u'\t')
            shown += QLatin1String("\\t");
        else if (u < 0x20 || u == 0x7f)
            shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

ListedEntry ListingEntry(const QString& line, FtpListing kind)
{
    ListedEntry e{ListingEntryName(line, kind), EntryKind::Unknown};
    if (kind != FtpListing::Mlsd)
        return e;
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // The same form that ListingEntryName expects, facts closed by ";" and then a blank. Without
    // it the kind stays Unknown and the name is still returned.
    if (blank <= 0 || line[blank - 1] != QLatin1Char(';'))
        return e;
    for (const QString& fact : line.left(blank).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!fact.startsWith(QLatin1String("type="), Qt::CaseInsensitive))
            continue;
        // Skips the five characters of "type=". For "type=dir;modify=1; audio" the kind is Folder;
        // a type not named below leaves it Unknown.
        const QString type = fact.mid(5).toLower();
        if (type == QLatin1String("file"))
            e.kind = EntryKind::File;
        else if (type == QLatin1String("dir"))
            e.kind = EntryKind::Folder;
        else if (type == QLatin1String("cdir") || type == QLatin1String("pdir"))
            e.kind = EntryKind::CurrentOrParent;
    }
    return e;
}

// Three results: true, false, or no value when this host has not been asked about. connect()
// relies on the difference between false and no value to decide whether to ask.
std::optional<bool> PlainLoginAnswer(const QString& programDataDir, const QString& host)
{
    const QString path = programDataDir + QLatin1String(kPlainHostsFile);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QString key = hostKey(host);
    std::optional<bool> answer;
    for (const QString& line : ReadTextLines(path)) {
        const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
        // The key is compared as it stands in the file, so a line edited by hand must have the
        // host in lower case without blanks. If a host has several lines the last one wins, and
        // any value but "yes" means no.
        if (eq > 0 && line.left(eq) == key)
            answer = line.mid(eq + 1).trimmed() == QLatin1String("yes");
    }
    return answer;
}

bool SavePlainLoginAnswer(const QString& programDataDir, const QString& host, bool allow)
{
    const QString path = programDataDir + QLatin1String(kPlainHostsFile);
    const QString key = hostKey(host);
    QStringList kept;
    if (QFileInfo::exists(path))
        for (const QString& line : ReadTextLines(path))
            if (!line.isEmpty() && !line.startsWith(key + QLatin1Char('=')))
                kept.append(line);
    kept.append(key + (allow ? QStringLiteral("=yes") : QStringLiteral("=no")));
    return WriteTextLines(path, kept);
}

FtpClient::FtpClient(Prompter& prompter, const ProductPaths& paths, FtpAccount account, FtpTimeouts timeouts)
    : mPrompter(prompter), mPaths(paths), mAccount(std::move(account)), mTimeouts(timeouts)
{
}

// The failure is Connect, not Refused, so directoryExists reports Error and nobody takes a folder
// for missing just because there is no session.
FtpReply FtpClient::notConnected() const
{
    FtpReply r;
    r.failure = FtpFailure::Connect;
    r.message = QStringLiteral("Not connected to server");
    return r;
}

FtpReply FtpClient::connect(bool askAgain)
{
    if (mConnected)
        return FtpReply::success();
    FtpEndpoint e;
    e.host = mAccount.host.trimmed();
    // "host:port" picks another port than 21 (one ":" only: IPv6 addresses have several).
    static const QRegularExpression withPort(QStringLiteral("^([^:]+):(\\d{1,5})$"));
    // "ftp.example.com:2121" gives that host and port 2121. From here on e.host is without the
    // port, so one stored answer covers all ports of a host.
    if (const auto m = withPort.match(e.host); m.hasMatch()) {
        e.host = m.captured(1);
        e.port = m.captured(2).toInt();
    }
    e.user = mAccount.user;
    e.password = mAccount.password;
    e.caFile = mAccount.caFile;
    // Stops before any network traffic. The CA file is not among the required values.
    if (e.host.isEmpty() || e.user.isEmpty() || e.password.isEmpty()) {
        FtpReply r;
        r.failure = FtpFailure::BadInput;
        r.message = QStringLiteral("The FTP host, user name and password are not all set.");
        return r;
    }
    std::optional<bool> stored = PlainLoginAnswer(mPaths.programDataDir, e.host);
    // Forgets only a stored no, so the question below can come up again; a stored yes stays in
    // force.
    if (askAgain && stored == false)
        stored.reset();
    // Without an answer the first attempt allows encrypted log-ins only. That makes the server's
    // lack of TLS show up as TlsRefused, which is what triggers the question.
    e.allowPlain = stored.value_or(false);
    mTransport = std::make_unique<FtpTransport>(e, mTimeouts);
    FtpReply r = mTransport->connect();
    // `!stored` tests for a missing answer, not for a no: a host the user has already declined
    // fails here without another question.
    if (r.failure == FtpFailure::TlsRefused && !stored) {
        // Asked once per host; the answer is kept either way.
        const bool allow = mPrompter.askYesNo(
            QStringLiteral("The FTP server %1 does not offer an encrypted connection.  Send "
                           "your FTP password unencrypted to this server from now on?")
                .arg(e.host));
        SavePlainLoginAnswer(mPaths.programDataDir, e.host, allow);
        if (allow) {
            // The endpoint was already handed to the first transport, so a new one is built with
            // the changed setting.
            e.allowPlain = true;
            mTransport = std::make_unique<FtpTransport>(e, mTimeouts);
            r = mTransport->connect();
        }
    }
    if (r.failure == FtpFailure::TlsRefused)
        r.message += QStringLiteral("  The password was not sent.");
    // The two members change together: mConnected is true only while mTransport exists. The other
    // methods test the flag alone before using the pointer, so setting one without the other would
    // break them.
    mConnected = r.ok;
    if (!r.ok)
        mTransport.reset();
    return r;
}

void FtpClient::disconnect()
{
    if (mTransport)
        mTransport->close();
    mTransport.reset();
    mConnected = false;
    // Another connect() may reach a changed server, so the web root counts as unknown until it is
    // looked for again.
    mBaseKnown = false;
}

// An empty mBase works too: "audio" becomes "/audio", and with "/htdocs" it becomes
// "/htdocs/audio".
QString FtpClient::underBase(const QString& relative) const
{
    return mBase + QLatin1Char('/') + relative;
}

// Tests a folder by trying to change into it. A refusal counts as Missing and any other failure as
// Error, so a dropped connection is not mistaken for an absent folder. `reply` may be null.
Presence FtpClient::directoryExists(const QString& path, FtpReply* reply)
{
    FtpReply r = mConnected ? mTransport->changeFolder(path) : notConnected();
    const Presence p = r.ok                                ? Presence::Present
                       : r.failure == FtpFailure::Refused ? Presence::Missing
                                                          : Presence::Error;
    if (reply)
        *reply = r;
    return p;
}

FtpReply FtpClient::findServerBaseDirectory()
{
    for (const char* candidate : {"/public_html", "/htdocs"}) {
        FtpReply r;
        switch (directoryExists(QLatin1String(candidate), &r)) {
        case Presence::Present:
            mBase = QLatin1String(candidate);
            mBaseKnown = true;
            return r;
        case Presence::Missing:
            // Leaves the switch only; the loop goes on to the next candidate.
            break;
        // Ends the search, because going on would end in the fallback below and take the account's
        // root for the web root merely because the connection failed.
        case Presence::Error:
            mBase.clear();
            mBaseKnown = false;
            return r;
        }
    }
    mBase.clear();  // the account's root is the web root
    mBaseKnown = true;
    return FtpReply::success();
}

FtpReply FtpClient::makeDirectory(const QString& path)
{
    return mConnected ? mTransport->makeFolder(path) : notConnected();
}

// Creates the folder only after the server refused to enter it; on an Error nothing is created and
// the failed reply is returned. Parent folders are not made here.
FtpReply FtpClient::ensureDirectory(const QString& path)
{
    FtpReply r;
    switch (directoryExists(path, &r)) {
    case Presence::Present:
        return r;
    case Presence::Missing:
        return makeDirectory(path);
    case Presence::Error:
        break;
    }
    return r;
}

FtpReply FtpClient::removeDirectory(const QString& path)
{
    return mConnected ? mTransport->removeFolder(path) : notConnected();
}

// An empty result means the failure was not about the log-in, so a caller can test for that and
// use its own wording.
QString LogInFailureText(const FtpReply& reply)
{
    if (reply.ok || reply.failure != FtpFailure::Login)
        return QString();
    return QStringLiteral("The FTP server refused the log-in: check the FTP user name and password.") +
           (reply.serverText.isEmpty() ? QString()
                                       : QStringLiteral(" The server said: \"%1\"").arg(reply.serverText));
}

FtpReply FtpClient::deleteFile(const QString& path)
{
    return mConnected ? mTransport->deleteFile(path) : notConnected();
}

FtpReply FtpClient::rename(const QString& from, const QString& to)
{
    return mConnected ? mTransport->rename(from, to) : notConnected();
}

FtpReply FtpClient::listNames(const QString& folder, QStringList& names)
{
    names.clear();
    if (!mConnected)
        return notConnected();
    QStringList lines;
    FtpListing kind = FtpListing::Unknown;
    FtpReply r = mTransport->list(folder, lines, kind);
    // Lines that arrived before a failure are still turned into names, so a caller has to check
    // the reply before treating the list as complete.
    for (const QString& line : lines) {
        const QString name = ListingEntryName(line, kind);
        if (!name.isEmpty())
            names.append(ShownEntryName(name));
    }
    SortListingNames(names);
    return r;
}

FtpReply FtpClient::listEntries(const QString& folder, QList<ListedEntry>& entries)
{
    entries.clear();
    if (!mConnected)
        return notConnected();
    QStringList lines;
    FtpListing kind = FtpListing::Unknown;
    FtpReply r = mTransport->list(folder, lines, kind);
    for (const QString& line : lines) {
        ListedEntry e = ListingEntry(line, kind);
        e.name = ShownEntryName(e.name);
        if (!e.name.isEmpty())
            entries.append(e);
    }
    // Sorted after the names were made visible, so the order matches what is shown and agrees with
    // that of listNames.
    std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        return ListingNameLess(a.name, b.name);
    });
    return r;
}

// Looks through the folder's listing instead of asking for the one file. Missing is returned only
// after a complete listing, and the match is case-sensitive.
Presence FtpClient::entryExists(const QString& folder, const QString& name, FtpReply* reply)
{
    QStringList names;
    const FtpReply r = listNames(folder, names);
    if (reply)
        *reply = r;
    if (!r.ok)
        return Presence::Error;
    for (const QString& listed : names)
        if (listed.trimmed() == name)
            return Presence::Present;
    return Presence::Missing;
}

FtpReply FtpClient::putFile(const QString& folder, const QString& localPath)
{
    if (!mConnected)
        return notConnected();
    const QString name = QFileInfo(localPath).fileName();
    return mTransport->put(localPath, folder + QLatin1Char('/') + name, IsTextTransfer(name));
}

// The remote name decides between text and binary, unlike putFile, where the local name is also
// the remote one. Storing "page.html" under a name with another ending can therefore change the
// mode.
FtpReply FtpClient::putFileAs(const QString& localPath, const QString& remotePath)
{
    if (!mConnected)
        return notConnected();
    return mTransport->put(localPath, remotePath, IsTextTransfer(QFileInfo(remotePath).fileName()));
}

// For files that must arrive byte for byte although their ending would make putFile send them as
// text.
FtpReply FtpClient::putFileBinary(const QString& folder, const QString& localPath)
{
    if (!mConnected)
        return notConnected();
    return mTransport->put(localPath, folder + QLatin1Char('/') + QFileInfo(localPath).fileName(),
                           false);
}

// There is no local file to judge by, so the caller states whether the content is text.
FtpReply FtpClient::putBytes(const QString& folder, const QString& name,
                             const QByteArray& content, bool text)
{
    if (!mConnected)
        return notConnected();
    return mTransport->putBytes(content, folder + QLatin1Char('/') + name, text);
}

FtpReply FtpClient::getFile(const QString& remotePath, QByteArray& content)
{
    return mConnected ? mTransport->get(remotePath, content) : notConnected();
}

}  // namespace kv::publish
