#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// The FTP manager's "Upload a New Page": a page that was built on disk in a layout of its
// own goes to the server with every file of that layout, its script addresses pointed at
// the script host. The local layout of a page "Trip.html":
//
//   Trip.html                                  the page; its comment header names the main type
//   TripFiles/Tripmainimage/Trip.jpg, TripBG.jpg    the main picture and the background
//   TripFiles/auximages/blank.gif, CloseBtn.png     support pictures
//   TripFiles/Tripssimages/Trip-001.jpg ...         slides, three digits from 001 (more past 999)
//   TripFiles/Tripphimages/*.png|*.jpg              popup photos
//   TripFiles/Triptagtexts/*.html                   tag texts
//   TripFiles/Tripaudio/*.mp3|*.wav                 audio
//
// On the server the same files go below target/TripFiles/, and the four carousel files of
// the factory "slick" folder into TripFiles/slick/ when the page has slides. No window
// shows the button that starts it.

// What the page's comment header says: lines starting "<!--numssimages:",
// "<!--numphimages:", "<!--numtags:", "<!--MainType:", "<!--PageHeight=" and
// "<!--PageWidth=", each value running to the closing "-->". Numbers that do not read
// are 0. The main type is kept in lower case and only when it is a plain extension
// (".png"); otherwise it stays ".jpg". Height and width are absent without their line.
struct PageCommentHeader
{
    int slideCount = 0;
    int popupPhotoCount = 0;
    int tagCount = 0;
    QString mainType = QStringLiteral(".jpg");
    std::optional<int> pageHeight;
    std::optional<int> pageWidth;
};
PageCommentHeader ReadPageCommentHeader(const QByteArray& page);

// False when the page mentions a ".txt" file anywhere: a page built for local viewing
// keeps its popup texts in ".txt" files.
bool PageBuiltForServer(const QByteArray& page);

// The script host's folder, "https://host/kvpscripts/"; nothing unless `scriptHost` is a
// plain https address (a host, no path beyond "/", no query).
std::optional<QString> ScriptFolderAddress(const QString& scriptHost);

// The page with its script addresses rewritten, line by line (each line's end kept, the
// bytes of every other line untouched): "var blankSrc" lines, the script elements of
// "scripts/jspngfix.js", "scripts/fadeslideshowgoogle.js" and the three
// "scripts/fadeslideshow*.js", each pointed at `scriptFolder`; a popup frame's source
// "../folder/x.html" becomes "x.html", and a link "<a href="../folder/x.html"" becomes
// "<a href="x.html"". When a line matches several rules the last of that order wins.
QByteArray RewriteScriptAddresses(const QByteArray& page, const QString& scriptFolder);

// page + "-" + the number in at least three digits + extension: ("Trip", 7, ".png") gives
// "Trip-007.png".
QString SlideFileName(const QString& page, int number, const QString& extension);

// The slides of a slides folder, from its file names in listing order: every name ending
// ".jpg" or ".png" in any letter case counts, and the n-th gives slide n its extension, in
// lower case.
QStringList SlideExtensions(const QStringList& names);

// The names of one kind of file among a folder's names, in listing order: popup photos
// (".png" or ".jpg" anywhere in the name, any case), tag texts (".html"), audio (".mp3" or
// ".wav", any case).
QStringList PopupPhotoNames(const QStringList& names);
QStringList TagTextNames(const QStringList& names);
QStringList AudioNames(const QStringList& names);

// One file of the upload: where it is on disk and the server folder it goes into, under
// its own name.
struct FullPageFile
{
    QString local;
    QString serverFolder;
};

// What the upload does for one page: the server folders to make, parents first, and the
// files to store, main picture first and audio last. `target` is the server folder the
// page goes into ("" for the account's root). The header's slide and popup-photo counts
// become those of their folders when the folders are there.
struct FullPagePlan
{
    QString page;        // the page's name, without ".html"
    QString pageFolder;  // the page file's folder, ending in "/"
    PageCommentHeader header;
    QStringList serverFolders;
    QList<FullPageFile> files;  // every file but the page itself
    QStringList missing;        // what the page needs and its layout lacks, each "name: why"
    // The hidden logs of the window: the step log and the FTP log.
    QStringList stepLog, ftpLog;
};
FullPagePlan PlanFullPageUpload(const QString& pageFile, const PageCommentHeader& header, const QString& target,
                                const QString& slickDir);

inline constexpr const char* kUploadNewPageLostConnection =
    "This action could not be completed because the connection to the server was lost.";
inline constexpr const char* kNotBuiltForServerMessage =
    "This page has not been built for internet server.  Rebuild for internet.";
inline constexpr const char* kUploadNewPageFailedMessage =
    "An error occurred while attempting this action.  Please try again.";
inline constexpr const char* kUploadNewPageErrorMessage = "Error occurred uploading this page";
inline constexpr const char* kFullPageUploadErrorMessage = "An error occurred while uploading this page";
inline constexpr const char* kConvertingFailedMessage = "Error in Converting File to HTML";

enum class FullPageOutcome {
    Complete,         // every file and the page stored
    Incomplete,       // the page is up; some of its files were missing here (named in notStored)
    Stopped,          // a server folder could not be made, or a file or the page could not be
                      // stored: the page on the server was left as it was
    NotConverted,     // the page could not be read or its addresses not rewritten
    NotConnected,
};

struct FullPageUploadReport
{
    FullPageOutcome outcome = FullPageOutcome::NotConnected;
    QString pageFileName;   // page + ".html"
    QStringList stored;     // server paths
    QStringList notStored;  // each "local file name: why"
    // The hidden logs of the window: the path log ("Starting"), the plan's step and FTP logs.
    QStringList pathLog, stepLog, ftpLog;

    bool ok() const { return outcome == FullPageOutcome::Complete; }
};

struct FullPageUploadRequest
{
    QString pageFile;      // the chosen dir/page.html
    QString targetFolder;  // the server folder ("" puts the page at the account's root)
    QString scriptHost;    // "https://host"
};

// Uploads the page on one log-in, every file byte for byte: the folders first, then the
// files, and the rewritten page last, so the page never stands before its pictures. A file
// that is missing or that the server refuses is named and the upload goes on with the next
// one. Failures show "An error occurred while uploading this page" (an Error alert, with
// the files not stored), or "Error in Converting File to HTML". The rewritten page is
// written in a private temporary folder, never beside the user's page.
FullPageUploadReport UploadFullPage(const PublishSettings& s, platform::Prompter& prompter,
                                    const platform::ProductPaths& paths, const FullPageUploadRequest& request);

// "Upload a New Page": logs in to check the connection, asks for the page, refuses one
// not built for the server, uploads it and says when it failed. The upload's report when
// one ran.
std::optional<FullPageUploadReport> UploadNewPage(base::AppContext& app, const QString& targetFolder,
                                                  const QString& scriptHost);

}  // namespace kv::publish
