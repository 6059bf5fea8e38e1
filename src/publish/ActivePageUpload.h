#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// The upload of a built Action Page to the user's site: base/siteSubdomain/folder/name.html
// and everything below folder/nameFiles/, the tree that the server build laid out in the
// program's own folder ("Ready to Upload"), byte for byte, on one log-in. Only regular
// files of that tree go (no links are followed, the build's marker stays behind), each
// part of their paths one plain name. Every file goes up under a temporary name in its own
// folder and is renamed into place only once every file is stored, the page file last, so
// a visitor never meets a page whose pictures are still to come and an upload that fails
// part-way (a refused file, a lost connection) leaves the old page whole: its temporary
// files are deleted and nothing is renamed. Once the new page is in place the old page's
// files that it no longer names are removed.

inline constexpr const char* kConnectFailedMessage = "Connection to Server failed";
inline constexpr const char* kNoBaseDirectoryMessage = "Unable to locate base directory on server";
inline constexpr const char* kNoPageFolderMessage = "Unable to find server directory for Active Pages";
inline constexpr const char* kUploadOverwriteQuestion =
    "This page already exists on the sharing site.  Do you wish to overwrite it?";
inline constexpr const char* kNoFilesFolderMessage = "Unable to upload the Active Page";
inline constexpr const char* kNoBookFolderMessage = "Unable to upload the Flip Book";
inline constexpr const char* kUploadNothingBuiltMessage = "The built page is missing; build it again.";
inline constexpr const char* kUploadCompleteText = "Uploading Complete!!!";
inline constexpr const char* kUploadCancelledText = "Upload cancelled";
inline constexpr const char* kUploadStoppedText = "Upload stopped";
// "Upload finished: N file(s) not stored", "; the page on the server was not changed" when
// nothing was put in place, then one line per file, then the temporary files that could
// not be deleted.
QString UploadFinishedText(const QStringList& notStored, bool pagePlaced = false,
                           const QStringList& left = {});

struct UploadRequest
{
    QString name;    // the page's name, without ".html"
    QString folder;  // the page folder: "root" or a folder of the user's site
    QString builtFolder;  // holds "name.html" and "nameFiles/"; ends in "/"
    // The answer the build already got to replacing an existing page; asked here when unset.
    std::optional<bool> overwrite;
};

enum class UploadOutcome {
    Complete,      // every file stored ("Uploading Complete!!!")
    Incomplete,    // some files did not go up, so the old page was kept (UploadFinishedText)
    Cancelled,     // the user kept the existing page
    Stopped,       // a folder could not be made or found, or the built page is not there
    NotConnected,  // no log-in ("Connection to Server failed")
};

struct UploadReport
{
    UploadOutcome outcome = UploadOutcome::NotConnected;
    // Paths relative to the page folder ("nameFiles/main.jpg", "name.html").
    QStringList stored;
    QStringList notStored;  // each "path: why"
    QStringList left;       // temporary files that could not be deleted (a server gone)
    QStringList removed;    // the old page's files the new one no longer names
    QString pageAddress;    // siteDomain/siteSubdomain/folder/name.html
};

using UploadProgress = std::function<void(const QString&)>;

// Uploads the page. Messages and the question go through the prompter; progress texts,
// ending with the outcome's text, go to `progress`.
UploadReport UploadActivePage(const PublishSettings& s, platform::Prompter& prompter,
                              const platform::ProductPaths& paths, const UploadRequest& request,
                              const UploadProgress& progress = {});

}  // namespace kv::publish
