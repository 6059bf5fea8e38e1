#pragma once

#include "publish/FtpClient.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Desktop;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// The server audio manager's work on the program user's audio folder, base/audioFolder
// ("Server Audio Files"): listing the sounds, uploading one (asking before it replaces),
// deleting one, and its address copied, played in the browser or made into a QR code.
// Each server operation logs in with the saved settings, works and logs out.

// The sound files among the audio folder's entries, in the entries' order (the client's
// listing-name order), blanks around a name dropped: every file, whatever the length of
// its name ("a.au" is a sound too); never "." or "..", the listing's own entries for the
// folder and its parent, or a sub-folder.
QStringList AudioFileNames(const QList<ListedEntry>& entries);

// The sound files of the audio folder. Nothing when no connection could be made or no
// audio folder is set (no message); a listing that failed once connected shows
// `failureMessage` and gives an empty list.
std::optional<QStringList> ListServerAudioFiles(const PublishSettings& s, platform::Prompter& prompter,
                                                const platform::ProductPaths& paths, const QString& failureMessage);

// The name a replacing upload is stored under before it is renamed over the old file.
QString AudioUploadTemporaryName(const QString& name);

enum class AudioWork { NotStarted, Done, Failed };

// "Upload New Audio File" once a file was chosen: the file goes into the audio folder
// under its own name. A name already there asks "This page file already exists.  Do you
// wish to replace it?" (a warning; anything but Yes changes nothing). The bytes go up
// under a temporary name first and are renamed onto the name only once complete, so a
// failed or refused upload leaves the old file as it was and no partial file behind. A
// missing local file, a refusal or a lost connection shows "Upload of <name> failed"
// with the reason.
AudioWork UploadAudioFile(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths,
                          const QString& localPath);

// "Delete Selected Audio File": after the guard for commands that cannot be undone,
// deletes the file and says how it went: "<name> was successfully deleted.", without a
// connection "Deletion of <name> was unsuccessful. <name> is longer be accessible.", a
// refusal "An error occurred in deleting page" with the server's words.
AudioWork DeleteAudioFile(base::AppContext& app, const QString& name);

// "Copy URL To Clipboard": "No URL to copy" for an empty address.
void CopyAudioURL(platform::Desktop& desktop, platform::Prompter& prompter, const QString& address);

// "Play Audio in Browser": "No audio file selected." for an empty address; otherwise the
// address ("http://" put in front when it names no scheme) opens in the default browser.
void PlayServerAudio(base::AppContext& app, const QString& address);

// "Make QR Code": the address's QR code on the clipboard; an empty address does nothing.
void MakeAudioQRCode(platform::Desktop& desktop, platform::Prompter& prompter, const QString& address);

inline constexpr const char* kAudioListFailedMessage = "Unable to successfully connect to server.";

}  // namespace kv::publish
