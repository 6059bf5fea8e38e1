#pragma once

#include "platform/FtpTransport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

class FtpClient;
struct PublishSettings;

// The program users of a hosting account: "user_data.txt" in base/kvfu, one
// "name:password" line each, read by every installation that shares the account. The
// name is the text before the first ":", the password the rest of the line; a password
// longer than 64 characters never matches. Line ends may be LF or CR LF.
struct UserListMatch
{
    bool found = false;            // the name is on the list
    bool passwordMatches = false;  // ... on a line whose password matches as well
};
UserListMatch MatchProgramUser(const QStringList& lines, const QString& name,
                               const QString& password);

// The lines of a downloaded list: CR dropped, no empty last line.
QStringList UserListLines(const QByteArray& content);

// A new user is added only while the list has fewer lines than this.
inline constexpr int kMaxProgramUsers = 30;

// The list of `folder` ("/public_html/kvfu", ...), fetched in binary mode.
platform::FtpReply DownloadUserDataFile(FtpClient& client, const QString& folder, QStringList& lines);
// Replaces the folder's list with `lines`, each ended by a line feed.
platform::FtpReply UploadUserDataFile(FtpClient& client, const QString& folder, const QStringList& lines);
// The list holds passwords: its folder gets an ".htaccess" that denies web access and an
// empty "index.html", so that a web server neither serves nor indexes it.
platform::FtpReply ProtectUserListFolder(FtpClient& client, const QString& folder);

// Checks the program user against the account's list and sets `serverUserFound` and
// `serverUserLoggedIn`; both are cleared first. An unreachable server, or an account
// without the list's folder, leaves them false without a message; a list that cannot be
// read says "Not able to confirm user data". Every network wait has a time-out and keeps
// the event loop running.
void VerifyServerUserLogin(PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths);

// The log-in window's "Log In": takes the typed user, checks it on the server and, on
// success, sets the site folder, writes the settings when `saveLoginInfo` and confirms.
// True when the window may close.
bool LogInProgramUser(base::AppContext& app, const QString& name, const QString& password,
                      bool saveLoginInfo);

}  // namespace kv::publish
