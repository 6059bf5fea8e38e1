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

// The two lists the link dialogs show from the user's server: the page folders of the
// site ("Get Folders") and the audio folder's files ("Server Files"). Each connects with
// the saved settings, finds the web root, lists, and disconnects.
// The entries of base/siteSubdomain longer than 2 characters that hold no ".", in the
// listing-name order ("secure" among them); nothing when no connection could be made. A failed
// listing shows "Error in GetDirectoryFiles" and gives an empty list.
std::optional<QStringList> ListServerFolders(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths);
// The page folders among the entries of base/siteSubdomain: longer than 2 characters, no ".".
QStringList SiteFolderNames(const QStringList& entries);

// The entries of one page folder of the site, base/siteSubdomain/folder ("root" or a
// sub-folder); an empty list for a folder that is not there yet; nothing when no
// connection could be made, with `why` (when given) set to LogInFailureText of the log-in
// that failed.
std::optional<QStringList> ListServerFolderEntries(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths,
                                                   const QString& folder, QString* why = nullptr);

// The sound files of base/audioFolder (AudioFileNames); nothing when no connection could
// be made or no audio folder is set. A failed listing shows "Error in GetDirectoryFiles".
std::optional<QStringList> ListAudioFolderFiles(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths);

// The web address of a file of the audio folder: siteDomain/audioFolder/name.
QString ServerAudioFileAddress(const PublishSettings& s, const QString& name);

}  // namespace kv::publish
