#pragma once

#include <QString>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// What the web-server settings window holds when "Save" is pressed.
struct WebServerFields
{
    QString ftpHost;
    QString ftpUser;
    QString ftpPassword;
    QString domain;
    QString userFolder;     // empty: "mypages"
    QString defaultFolder;  // may stay empty
    QString programUserName;
    QString programUserPassword;
    bool savePassword = false;
};

// The fields the window is filled with from the current settings.
WebServerFields WebServerFieldsFromSettings(const PublishSettings& s);

enum class WebServerSave { KeepWindowOpen, CloseWindow };

// "Save" of the web-server settings window. With the typed account it logs in, finds the
// web root, confirms the program user on the account's list or adds it, builds the
// program's folder tree, and only then takes the settings over and writes them. A
// connection that fails, a wrong password for a listed user or a full list keep the
// window open and the old settings. The log-in flags become true only when the user was
// confirmed or added; folders the server refused are named; "Web Server successfully
// configured." comes only when every step succeeded.
WebServerSave SaveWebServerSettings(base::AppContext& app, const WebServerFields& fields);

// An account that an administrator prepared for an access word. The program ships
// none: they come only from "ServerAccounts.txt" in the program data folder, a file
// readable by its owner alone (mode 0600), one account a line: access word, host, user,
// password and domain, separated by tabs.
struct BuiltInAccount
{
    QString ftpHost;
    QString ftpUser;
    QString ftpPassword;
    QString domain;
};
std::optional<BuiltInAccount> FindBuiltInAccount(const platform::ProductPaths& paths, const QString& typed);

// The warning of the window: the user list on the server is readable over FTP.
inline constexpr const char* kUserListWarning =
    "Anyone with this FTP log-in can read the Kolvane user names and passwords kept on "
    "the server.";

}  // namespace kv::publish
