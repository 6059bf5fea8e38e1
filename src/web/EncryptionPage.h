#pragma once

#include <QString>
#include <QStringList>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::web {

// The outside page-encryption tool is a setting that ships empty: the line
// "EncryptionToolHost=" of "WebServices.txt" in the program data folder names its host.
inline constexpr const char* kWebServicesFile = "WebServices.txt";
inline constexpr const char* kEncryptionToolKey = "EncryptionToolHost";
inline constexpr const char* kNoEncryptionToolMessage =
    "No page-encryption tool is set.  Give its address on the line EncryptionToolHost= of "
    "WebServices.txt in the program data folder.";

// The host named by the settings lines (the value after the first "=" of the key's line,
// trimmed); empty when no line names one.
QString EncryptionToolHost(const QStringList& settingsLines);

// The tool's address: the host with "/staticrypt/", and "http://" in front when the host
// holds no "HTTP" in any letter case; empty when that is no http or https address.
QString EncryptionToolAddress(const QString& host);

// Opens the tool's address in the browser as one argument; with no tool set (or one that is
// no web address) says so and opens nothing. False when nothing was opened.
bool LinkToEncryptionPage(base::AppContext& app);

// The Action Page window's encrypt button: deletes "encrypted.html" of the folder of the
// page last built (the folder of a local page, else the folder of the last saved web page),
// then opens the tool.
bool EncryptPage(base::AppContext& app);

}  // namespace kv::web
