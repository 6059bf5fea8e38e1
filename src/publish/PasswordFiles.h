#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// Password access files: small server scripts in the folder "secure" of the user's site
// that ask for a password and send the visitor on to one page. The FTP site manager's
// password rows call these; each shows its own messages through the prompter.

// A link name is [A-Za-z0-9_-]{1,64}: it becomes a file name on the server and part of an
// address.
bool IsPasswordLinkName(const QString& name);

// The public address of an access file: siteDomain/siteSubdomain/secure/link.php.
QString PasswordLinkAddress(const PublishSettings& s, const QString& link);

// "Create Password Access File": checks the fields, asks before replacing an existing
// file, writes the file and stores it in "secure" (under a temporary name renamed over the
// old file once stored); shows "Success" or "Failed". The link to show in the link field,
// or nothing when the user stopped, a field was missing or the file was not stored (the
// field then keeps what it showed).
std::optional<QString> CreatePasswordAccessFile(const PublishSettings& s, platform::Prompter& prompter,
                                                const platform::ProductPaths& paths,
                                                const QString& password, const QString& pageAddress,
                                                const QString& linkName);

// The link names of the access files in "secure", sorted; nothing when no connection could
// be made (the messages of the page listing are shown).
std::optional<QStringList> ListPasswordFiles(const PublishSettings& s, platform::Prompter& prompter,
                                             const platform::ProductPaths& paths);

// Downloads one access file and reads its password back; nothing after "Unable to get PHP
// File info".
std::optional<QString> ReadPasswordAccessFile(const PublishSettings& s, platform::Prompter& prompter,
                                              const platform::ProductPaths& paths,
                                              const QString& link);

inline constexpr const char* kPasswordFieldsMessage =
    "You must include values for both the Password and the PHP File Name.";
inline constexpr const char* kPasswordLinkNameMessage =
    "The PHP File Name may hold only letters, digits, \"-\" and \"_\", at most 64 of them.";
inline constexpr const char* kPasswordOverwriteQuestion = "This PHP password file already exists.  Overwrite?";
inline constexpr const char* kPasswordStoredMessage = "Success";
inline constexpr const char* kPasswordFailedMessage = "Failed";
inline constexpr const char* kPasswordInfoFailedMessage = "Unable to get PHP File info";
inline constexpr const char* kPasswordListFailedMessage = "Unable to successfully connect to server.";

}  // namespace kv::publish
