/*
 * Checks a program user against the "name:password" list on the FTP server and leaves the result
 * as two flags in the shared PublishSettings. LogInProgramUser puts the typed name and password
 * into those settings, VerifyServerUserLogin reads them there, downloads the list and has
 * MatchProgramUser compare its lines, and the flags then decide the log-in. Uploading writes the
 * list in the form that UserListLines splits again.
 */
#include "publish/ServerLogin.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "platform/Prompter.h"
#include "publish/FtpClient.h"
#include "publish/FtpInfoFile.h"
#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"

using namespace kv::platform;
using namespace kv::base;

namespace kv::publish {

namespace {

// Counted as QString::size does, in UTF-16 units, so a character such as an emoji takes two.
constexpr int kMaxPasswordLength = 64;

// Apache 2.4 reads the "Require" form and older servers the "Order" form. The IfModule guards keep
// each server from meeting a directive it does not know, which would make it answer with an error.
const char* const kHtaccess =
    "# The program-user list of this folder is for Kolvane Pro only.\n"
    "<IfModule mod_authz_core.c>\n"
    "Require all denied\n"
    "</IfModule>\n"
    "<IfModule !mod_authz_core.c>\n"
    "Order allow,deny\n"
    "Deny from all\n"
    "</IfModule>\n";

}  // namespace

UserListMatch MatchProgramUser(const QStringList& lines, const QString& name,
                               const QString& password)
{
    UserListMatch m;
    // A line such as ":x" has an empty name before its colon, so an empty name would count as
    // found.
    if (name.isEmpty())
        return m;
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // The colon test must come first: left(-1) returns the whole string, so a bare line "ann"
        // would pass for the user "ann". A line "ann:a:b" gives the name "ann" and the password
        // "a:b".
        if (colon < 0 || line.left(colon) != name)
            continue;
        m.found = true;
        const QString stored = line.mid(colon + 1);
        // Every line is examined: a later line never clears what an earlier one set.
        if (stored.size() <= kMaxPasswordLength && stored == password)
            m.passwordMatches = true;
    }
    return m;
}

QStringList UserListLines(const QByteArray& content)
{
    QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line.remove(QLatin1Char('\r'));
    // "a:1\nb:2\n" splits into three parts, the last one empty, and that one is dropped. Empty
    // content splits into one empty part and so gives no lines. Blank lines further up stay in the
    // list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

FtpReply DownloadUserDataFile(FtpClient& client, const QString& folder, QStringList& lines)
{
    // Cleared before the download, so a failed one leaves no entries from an earlier call.
    lines.clear();
    QByteArray content;
    FtpReply r = client.getFile(folder + QLatin1Char('/') + QLatin1String(kUserListFile), content);
    if (r.ok)
        lines = UserListLines(content);
    return r;
}

FtpReply UploadUserDataFile(FtpClient& client, const QString& folder, const QStringList& lines)
{
    QByteArray content;
    for (const QString& line : lines)
        content += line.toUtf8() + '\n';
    return client.putBytes(folder, QLatin1String(kUserListFile), content, false);
}

FtpReply ProtectUserListFolder(FtpClient& client, const QString& folder)
{
    // The access rule goes up first. If it is refused, its reply is returned and "index.html" is
    // not sent.
    FtpReply r = client.putBytes(folder, QStringLiteral(".htaccess"), kHtaccess, true);
    if (!r.ok)
        return r;
    return client.putBytes(folder, QStringLiteral("index.html"), QByteArray(), true);
}

void VerifyServerUserLogin(PublishSettings& s, Prompter& prompter, const ProductPaths& paths)
{
    // Both flags are cleared ahead of every early return, so an earlier log-in does not outlast a
    // check that could not be made.
    s.serverUserFound = false;
    s.serverUserLoggedIn = false;
    // The name must also be usable as a path segment, because LogInProgramUser makes it the last
    // part of the site folder.
    if (s.ftpHost.isEmpty() || s.ftpUser.isEmpty() || s.ftpPassword.isEmpty() ||
        !IsServerPathSegment(s.programUserName))
        return;
    FtpClient client(prompter, paths, AccountFromSettings(s));
    if (!client.connect().ok || !client.findServerBaseDirectory().ok)
        return;
    const QString folder = client.underBase(QLatin1String(kUserListFolder));
    if (client.directoryExists(folder) == Presence::Present) {
        QStringList lines;
        const FtpReply r = DownloadUserDataFile(client, folder, lines);
        if (!r.ok) {
            prompter.message(QStringLiteral("Not able to confirm user data\n\n") + r.message);
        } else {
            const UserListMatch m = MatchProgramUser(lines, s.programUserName, s.programUserPassword);
            s.serverUserFound = m.found;
            s.serverUserLoggedIn = m.found && m.passwordMatches;
        }
    }
    client.disconnect();
}

bool LogInProgramUser(AppContext& app, const QString& name, const QString& password,
                      bool saveLoginInfo)
{
    PublishSettings& s = app.publish;
    // Stored before the check, which takes both from the settings. They stay there even when the
    // log-in is refused.
    s.programUserName = name;
    s.programUserPassword = password;
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    VerifyServerUserLogin(app.publish, app.prompter, app.paths);
    ShowComputingPanel(app, QStringLiteral("Computing"), false);
    // A server that could not be reached or a list that could not be read also ends here, since
    // both leave the flags false.
    if (!s.serverUserFound || !s.serverUserLoggedIn) {
        app.prompter.message(
            QStringLiteral("This user name and password combination is not valid."));
        return false;
    }
    // Changed only after a successful check, so a refused log-in keeps the previous site folder.
    s.siteSubdomain = QLatin1String(kSitesFolder) + QLatin1Char('/') + s.programUserName;
    if (saveLoginInfo) {
        // Whatever this returns, the log-in itself stands; a result other than Everything or No
        // adds no message here.
        const LoginInfoKept kept = WriteFTPLoginInfo(app.publish, app.credentials, app.paths, true);
        if (kept == LoginInfoKept::Everything)
            app.prompter.message(QStringLiteral("Login In Info Saved."));
        else if (kept == LoginInfoKept::No)
            app.prompter.message(QLatin1String(kLoginInfoNotKeptMessage));
    }
    app.prompter.message(QStringLiteral("Logged in as: ") + s.programUserName);
    return true;
}

}  // namespace kv::publish
