#pragma once

#include "publish/FtpClient.h"

#include <QString>

namespace kv::publish {

struct PublishSettings;

// The page-level routines on the user's site: base/siteSubdomain/folder holds the pages
// (page.html) with their files folders (pageFiles/, the flip book's in pageFiles/bkFiles/);
// base/siteSubdomain/secure holds the password access files.
//
// Each routine connects the client when it is not connected and finds the web root once
// per connection; none disconnects, so a long sequence (an upload, a folder's deletion)
// runs on one log-in and the caller ends it. None shows a message: every failure comes
// back as the FtpReply of the step that failed, with the server's words. Folder and page
// names must be one path segment (IsServerPathSegment); others are refused unsent.

// Connects when needed and finds the web root once per connection.
platform::FtpReply PrepareServer(FtpClient& client);

// base/siteSubdomain/folder and base/siteSubdomain/secure, with the web root last found.
QString PageFolderPath(const FtpClient& client, const PublishSettings& s, const QString& folder);
QString SecureFolderPath(const FtpClient& client, const PublishSettings& s);

// Whether the folder "secure", or the page folder, lists exactly `fileName` (letter case
// counts). A folder that does not exist holds nothing (Missing); any other failure is
// Error, with "Error occurred in testing if internet file exists." before the server's
// words in `reply`.
Presence SecureFileExists(FtpClient& client, const PublishSettings& s, const QString& fileName,
                          platform::FtpReply* reply = nullptr);
Presence ServerPageExists(FtpClient& client, const PublishSettings& s, const QString& folder,
                          const QString& fileName, platform::FtpReply* reply = nullptr);

// Deletes a server folder whole: its files, its sub-folders with everything in them (told
// apart by the listing's type facts, or, without them, by whether the server changes into
// the entry), then the folder. "." and ".." and the listing's own entries for the folder
// and its parent are never touched. A folder that does not exist is already deleted.
// Stops at the first refusal; `deleted` counts the files and folders removed before it.
platform::FtpReply DeleteServerDirectoryTree(FtpClient& client, const QString& path,
                                             int* deleted = nullptr);

// Deletes folder/pageFiles whole (the flip book's bkFiles and embedded pages' folders in
// it included).
platform::FtpReply DeletePageFilesFolders(FtpClient& client, const PublishSettings& s,
                                          const QString& folder, const QString& page,
                                          int* deleted = nullptr);

// Deletes a page: its files folder whole first, the page file last. When the files folder
// could not be deleted whole, the page file stays only if nothing of its files was gone;
// otherwise it is deleted too, so a failed deletion never leaves a live page that lacks
// pictures. Failed whenever anything of the page is left.
platform::FtpReply DeleteServerPage(FtpClient& client, const PublishSettings& s,
                                    const QString& folder, const QString& page);

// Deletes every page of a folder (the files ending ".html", each with its files folder, as
// DeleteServerPage does); with `removeFolder` then the folder whole, with whatever else
// it holds, once every page went. Every name of the folder's tree is checked first: when
// any cannot be sent back to the server as listed (a line break in it, ...), nothing is
// deleted and the failure's message is UnusableNamesMessage of those names, shown escaped.
// Past that check, goes on past a page that could not be deleted and answers with the
// first failure.
QString UnusableNamesMessage(const QStringList& shownNames);
platform::FtpReply DeleteServerFolder(FtpClient& client, const PublishSettings& s,
                                      const QString& folder, bool removeFolder);

// Stores a local page file (page.html) into the page folder, replacing the server's copy
// in one transfer: the old page stays until the new one is there.
platform::FtpReply UploadPageFile(FtpClient& client, const PublishSettings& s, const QString& folder,
                                  const QString& localPageFile);

// Stores a local file under its own name into a server folder (an absolute path), byte for
// byte (binary).
platform::FtpReply UploadFileToServerDir(FtpClient& client, const QString& folderPath,
                                         const QString& localFile);

// Fetches folderPath/page.html, and secure/name.php, byte for byte into `localFile`
// (replaced whole, only once the transfer is complete).
platform::FtpReply DownloadServerPage(FtpClient& client, const QString& folderPath,
                                      const QString& page, const QString& localFile);
platform::FtpReply DownloadSecureFile(FtpClient& client, const PublishSettings& s,
                                      const QString& name, const QString& localFile);

inline constexpr const char* kSecureFolder = "secure";
inline constexpr const char* kFileTestFailedMessage =
    "Error occurred in testing if internet file exists.";

}  // namespace kv::publish
