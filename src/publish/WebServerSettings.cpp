/*
 * Checks and applies what the user typed in the web-server window, and looks up prepared accounts
 * in a local file. SaveWebServerSettings() works on a copy of the fields: it validates them,
 * connects, lets checkProgramUser() settle the user list, makes the folders, and copies the values
 * into app.publish only after the connection is closed. Failures before that point return early
 * with the window open. Later ones, such as a refused folder, are collected in one list and
 * reported at the end. FindBuiltInAccount() stands apart and uses no server.
 */
#include "publish/WebServerSettings.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/TextFiles.h"
#include "platform/Prompter.h"
#include "publish/FtpClient.h"
#include "publish/FtpInfoFile.h"
#include "publish/PublishSettings.h"
#include "publish/ServerLogin.h"
#include "publish/ServerNames.h"

#include <QFileDevice>
#include <QFileInfo>

using namespace kv::platform;
using namespace kv::base;

namespace kv::publish {

namespace {

QString withReason(const QString& message, const FtpReply& r)
{
    return r.message.isEmpty() ? message : message + QStringLiteral("\n\n") + r.message;
}

// Confirmed and Unconfirmed both let the save go on; they differ in the log-in flags and in
// whether the success message can appear.
enum class UserCheck { Confirmed, Unconfirmed, Stop };

// Confirms the program user on the account's list, or adds it. Stop means the window
// stays open and nothing is taken over.
UserCheck checkProgramUser(AppContext& app, FtpClient& client, const WebServerFields& f,
                           QStringList& problems)
{
    Prompter& p = app.prompter;
    const QString folder = client.underBase(QLatin1String(kUserListFolder));
    FtpReply r;
    QStringList lines;
    switch (client.directoryExists(folder, &r)) {
    case Presence::Error:
        p.message(withReason(QStringLiteral("Not able to confirm user data"), r));
        return UserCheck::Unconfirmed;
    // A new folder has no list yet, so `lines` stays empty, the match below finds nobody and this
    // user becomes the first entry.
    case Presence::Missing:
        r = client.makeDirectory(folder);
        if (!r.ok) {
            problems.append(folder);
            p.message(withReason(
                QStringLiteral("Error occurred in adding new user to this account."), r));
            return UserCheck::Unconfirmed;
        }
        break;
    case Presence::Present:
        r = DownloadUserDataFile(client, folder, lines);
        if (!r.ok) {
            p.message(withReason(QStringLiteral("Not able to confirm user data"), r));
            return UserCheck::Unconfirmed;
        }
        break;
    }

    // The match comes before the count, so a user already listed is still confirmed when the list
    // is full.
    const UserListMatch m = MatchProgramUser(lines, f.programUserName, f.programUserPassword);
    if (m.found && m.passwordMatches)
        return UserCheck::Confirmed;
    if (m.found) {
        p.message(QStringLiteral("The Password you entered is not valid for this user."));
        return UserCheck::Stop;
    }
    if (lines.size() >= kMaxProgramUsers) {
        p.message(QStringLiteral("The max number of users has been reached for this account."));
        return UserCheck::Stop;
    }
    // An entry is name, colon, password, which is why the caller refuses a password that contains
    // a colon.
    lines.append(f.programUserName + QLatin1Char(':') + f.programUserPassword);
    r = UploadUserDataFile(client, folder, lines);
    if (!r.ok) {
        p.message(withReason(
            QStringLiteral("Error occurred in adding new user to this account."), r));
        return UserCheck::Unconfirmed;
    }
    // A failure here does not undo the confirmation, as the user is already on the stored list. It
    // is added to `problems`, which holds back the success message.
    const FtpReply guard = ProtectUserListFolder(client, folder);
    if (!guard.ok)
        problems.append(folder + QStringLiteral(" (.htaccess, index.html)"));
    p.message(QStringLiteral("New user added to this account."));
    return UserCheck::Confirmed;
}

}  // namespace

WebServerFields WebServerFieldsFromSettings(const PublishSettings& s)
{
    WebServerFields f;
    f.ftpHost = s.ftpHost;
    f.ftpUser = s.ftpUser;
    f.ftpPassword = s.ftpPassword;
    f.domain = s.siteDomain;
    f.userFolder = s.userFolder;
    f.defaultFolder = s.defaultFolder;
    f.programUserName = s.programUserName;
    f.programUserPassword = s.programUserPassword;
    f.savePassword = s.programUserPasswordSaved;
    return f;
}

WebServerSave SaveWebServerSettings(AppContext& app, const WebServerFields& typed)
{
    PublishSettings& s = app.publish;
    Prompter& p = app.prompter;
    // Cleared before the first check, so each early return leaves both flags false while the other
    // settings keep their values.
    s.serverUserFound = false;
    s.serverUserLoggedIn = false;

    WebServerFields f = typed;
    f.ftpHost = f.ftpHost.trimmed();
    if (f.userFolder.isEmpty())
        f.userFolder = QLatin1String(kDefaultUserFolder);
    if (f.programUserName.isEmpty() || f.programUserPassword.isEmpty()) {
        p.message(QStringLiteral(
            "You must enter both a Kolvane Pro User Name and a Kolvane Password."));
        return WebServerSave::KeepWindowOpen;
    }
    // These names become single folders in server paths or part of them, so each must pass as one
    // path segment before a connection is made.
    for (const QString& name : {f.programUserName, f.userFolder, f.defaultFolder}) {
        if (name.isEmpty())
            continue;  // only the default folder may stay empty here
        if (!IsServerPathSegment(name)) {
            p.message(BadServerNameMessage(name));
            return WebServerSave::KeepWindowOpen;
        }
    }
    if (!FtpTransport::safeForCommand(f.programUserPassword) ||
        f.programUserPassword.contains(QLatin1Char(':'))) {
        p.message(QStringLiteral("The Kolvane password may hold letters and digits only."));
        return WebServerSave::KeepWindowOpen;
    }

    // From here on each return has to hide the panel again first.
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    // The log-in comes from the typed fields, but the CA file comes from the current settings
    // because the window has no field for it.
    FtpClient client(app.prompter, app.paths, FtpAccount{f.ftpHost, f.ftpUser, f.ftpPassword, s.ftpCaFile});
    FtpReply r = client.connect(true);
    if (r.ok)
        r = client.findServerBaseDirectory();
    if (!r.ok) {
        client.disconnect();
        ShowComputingPanel(app, QStringLiteral("Computing"), false);
        p.message(withReason(
            QStringLiteral("Unable to connect to server.  Check your server info and try again."),
            r));
        return WebServerSave::KeepWindowOpen;
    }

    // Shared by the user check and the folder loop, so one message at the end names the problems
    // of both.
    QStringList refused;
    const UserCheck check = checkProgramUser(app, client, f, refused);
    if (check == UserCheck::Stop) {
        client.disconnect();
        ShowComputingPanel(app, QStringLiteral("Computing"), false);
        return WebServerSave::KeepWindowOpen;
    }

    const QString user = f.programUserName;
    const QString site = QLatin1String(kSitesFolder) + QLatin1Char('/') + user;
    const QString audio = QLatin1String(kAudioFolder) + QLatin1Char('/') + user;
    const QString project = QLatin1String(kProjectFolder) + QLatin1Char('/') + user;
    // Parents stand before their children, since the loop makes the folders in this order. For
    // user "anna" and folder "mypages" the sites folder comes first, then its "anna", then
    // "mypages" inside that.
    const QString tree[] = {QLatin1String(kSitesFolder),
                            site,
                            site + QLatin1Char('/') + f.userFolder,
                            site + QLatin1Char('/') + QLatin1String(kRootPageFolder),
                            QLatin1String(kAudioFolder),
                            audio,
                            QLatin1String(kProjectFolder),
                            project};
    FtpReply firstRefusal;
    for (const QString& folder : tree) {
        const FtpReply made = client.ensureDirectory(client.underBase(folder));
        if (!made.ok) {
            refused.append(client.underBase(folder));
            // Keeps the first refusal that has a message text; one without text is replaced by the
            // next.
            if (firstRefusal.message.isEmpty())
                firstRefusal = made;
        }
    }
    client.disconnect();

    // Only now are the settings taken over and written.
    const bool confirmed = check == UserCheck::Confirmed;
    s.serverUserFound = confirmed;
    s.serverUserLoggedIn = confirmed;
    s.ftpHost = f.ftpHost;
    s.ftpUser = f.ftpUser;
    s.ftpPassword = f.ftpPassword;
    s.siteDomain = f.domain;
    // The stored site, audio and project paths are the relative ones; underBase() was applied only
    // for the server calls.
    s.siteSubdomain = site;
    s.userFolder = f.userFolder;
    s.defaultFolder = f.defaultFolder;
    s.audioFolder = audio;
    s.projectFolder = project;
    s.programUserName = user;
    s.programUserPassword = f.programUserPassword;
    // Takes app.publish, the same object as `s`, so the assignments above must come first.
    const LoginInfoKept kept = WriteFTPLoginInfo(app.publish, app.credentials, app.paths, f.savePassword);
    const bool written = kept == LoginInfoKept::Everything;
    ShowComputingPanel(app, QStringLiteral("Computing"), false);

    if (!refused.isEmpty())
        p.message(withReason(QStringLiteral("The server refused to make these folders:\n") +
                                 refused.join(QLatin1Char('\n')),
                             firstRefusal));
    if (kept == LoginInfoKept::No)
        p.message(QLatin1String(kLoginInfoNotKeptMessage));
    if (confirmed && refused.isEmpty() && written)
        p.message(QStringLiteral("Web Server successfully configured."));
    // Also reached when folders were refused or the user was not confirmed, because the settings
    // have been taken over by then.
    return WebServerSave::CloseWindow;
}

std::optional<BuiltInAccount> FindBuiltInAccount(const ProductPaths& paths, const QString& typed)
{
    // An empty word would otherwise match a line that begins with a tab.
    if (typed.isEmpty())
        return std::nullopt;
    // The directory and the file name are joined as they are, so programDataDir has to end with a
    // separator.
    const QString path = paths.programDataDir + QStringLiteral("ServerAccounts.txt");
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    // Passwords in a file that others can read are not used.
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One group or other bit is enough to refuse the file: mode 0640 fails on ReadGroup, 0600
    // passes.
    if (info.permissions() & others)
        return std::nullopt;
    for (const QString& line : ReadTextLines(path)) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        // Exactly four tabs make five parts; lines with more or fewer are skipped. The word is
        // compared with case, and the first match wins.
        if (parts.size() == 5 && parts[0] == typed)
            return BuiltInAccount{parts[1], parts[2], parts[3], parts[4]};
    }
    return std::nullopt;
}

}  // namespace kv::publish
