#pragma once

#include <QString>

namespace kv::publish {

// Names that become parts of server paths (the program user, the user's page folder, the
// default folder, and the folders read back from "ftpinfo.txt") are one path segment:
// not empty, at most 64 characters, no "/", "\" or control characters (so no CR or LF can
// reach an FTP command), and not "." or "..".
bool IsServerPathSegment(const QString& name);

// True for "<prefix>/<segment>", as "kvf/anna".
bool IsPrefixedServerFolder(const QString& value, const QString& prefix);

// The message for a name that cannot be a server folder.
QString BadServerNameMessage(const QString& name);

// The folders the program keeps on the account, relative to the web root.
inline constexpr const char* kUserListFolder = "kvfu";
inline constexpr const char* kSitesFolder = "kvf";
inline constexpr const char* kAudioFolder = "kvfa";
inline constexpr const char* kProjectFolder = "kvfp";
inline constexpr const char* kUserListFile = "user_data.txt";
inline constexpr const char* kRootPageFolder = "root";
inline constexpr const char* kDefaultUserFolder = "mypages";

}  // namespace kv::publish
