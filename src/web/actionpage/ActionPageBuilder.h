#pragma once

#include "pixels/Bitmap.h"
#include "web/Escape.h"
#include "web/ServerSite.h"
#include "web/html/ActionPage.h"
#include "web/html/ActionPageBuild.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct Page;
}  // namespace kv::page

namespace kv::web {

// The local build of an Action Page: the page rendered at full resolution and split at its
// active layer into "main.jpg" (every object) and "overlay.png" (the objects above the
// lowest slideshow, photo or video holder), the popup text pages, the holder pictures,
// "bk.html" and the page's HTML, all made in the build's own folder and then copied beside
// the chosen file: "<name>.html" and the files folder "<name>Files".

inline constexpr const char* kOverwriteQuestion = "This active page already exists.  Overwrite?";
inline constexpr const char* kDifferentNameMessage = "Specify a different Action Page name";
inline constexpr const char* kBuildFailedMessage = "Active Page build failed";
inline constexpr const char* kLocalCopyFailedMessage =
    "An error occurred while build this page for local viewing.";
inline constexpr const char* kPageSizeMessage =
    "The page width and height must be whole numbers from 1 to 16000.";
inline constexpr const char* kBuildRunningMessage = "An Action Page is being built already.";
inline constexpr const char* kNoPageMessage = "There is no page to build.";
inline constexpr const char* kNoServerConnectionMessage = "Unable to connect to server.";
inline constexpr const char* kNoServerPageNameMessage = "You must provide a page name to build an Active Page";
inline constexpr const char* kServerFolderMessage =
    "The server folder name may not hold quotes, angle brackets or folder signs.";
inline constexpr const char* kReadyToUpload = "Ready to Upload";

// What the user asked for.
struct LocalBuildRequest
{
    QString pageFile;  // "<folder>/<name>.html"; ".html" is added when missing
    QString widthText;
    QString heightText;
    bool fullResolution = false;  // keep the render's own size for "main.jpg"
    ServiceHosts hosts;           // the script host is the page's files folder
    bool includeMobileRedirect = false;
    QString mobileRedirectPage;
    // The quick preview: an earlier page and files folder of the same name are replaced
    // without asking (they live in the program's own folder).
    bool replaceWithoutAsking = false;
};

// What the user asked for a page of the site.
struct ServerBuildRequest
{
    QString pageName;      // as typed: a trailing ".html" in any letter case is dropped
    QString serverFolder;  // "root" or a sub-folder of the user's area; empty is "root"
    QString widthText;
    QString heightText;
    bool fullResolution = false;
    ServiceHosts hosts;    // the script host is the page's files folder
    bool includeMobileRedirect = false;
    QString mobileRedirectPage;
    ServerSite site;
};

struct BuildOutcome
{
    bool built = false;
    QString pageFile;     // the page written beside the user's file; a site page's address
    QStringList files;    // the files written, relative to the page's folder, sorted
    bool uploaded = false;  // a site page went to the server
};

using BuildProgress = std::function<void(const QString&)>;

// The stacking index of the lowest slideshow, photo or video holder; 0 when there is none.
int ActiveLayer(const page::Page& page);
// The video holder's stacking number that the page's video close button stands above: its
// stacking index, plus 200 when the player has its close button; 0 without a video holder.
int VideoHolderZ(const page::Page& page);
// "main.jpg"'s size for a web page of W x H: doubled, unless a side is above 3999.
QSize MainPictureSize(int width, int height);
// A whole number 1..16000 from a size field; nothing for anything else.
std::optional<int> PageSizeFromText(const QString& text);
// A picture type from a page file as the web page writes it: ".png" for any spelling of
// PNG, else ".jpg".
QString PublishedPictureExt(const QString& ext);

// The two renders: below the active layer (the whole page without holders) and, when a
// visible object lies above it, the objects from it up on a transparent page. The page's
// view is composed again afterwards, also when a render fails; empty pictures then.
struct SplitRender
{
    pixels::Bitmap lower;
    pixels::Bitmap upper;  // empty without objects above the active layer
    bool failed = false;
};
SplitRender RenderAtActiveLayer(base::AppContext& app);

// Builds the page for local viewing. Questions and messages go through the prompter:
// an existing page is replaced only after "This active page already exists.  Overwrite?";
// an existing files folder that no build made is deleted only after its own question.
// Progress texts go to `progress`. One build at a time.
BuildOutcome BuildLocalActionPage(base::AppContext& app, const LocalBuildRequest& request,
                                  const BuildProgress& progress = {});

// Builds a page of the user's site. Nothing is asked of the server or built without the
// program user's log-in (the log-in window opens instead). An existing page of that name
// in the server folder is replaced only after "This active page already exists.
// Overwrite?", and nothing is deleted there: the page is built whole in the program's own
// folder first, then "Ready to Upload" hands it to the upload, which replaces the old one.
BuildOutcome BuildServerActionPage(base::AppContext& app, const ServerBuildRequest& request,
                                   const BuildProgress& progress = {});

// The page name of a site page as typed: cut before its first ".html" in any letter case.
QString ServerPageName(const QString& typed);
// The public address of a site page: http:// is added to a domain typed without it.
QString ServerPageAddress(const ServerSite& site, const QString& folder, const QString& name);

// Opens a local ".html" file in the browser, the whole path encoded ("#" and "%" in a
// folder name stay part of the path); false when it is no existing ".html" file. When
// the desktop cannot open it, an Error alert says so, naming the file.
bool LinkToLocalWebPage(base::AppContext& app, const QString& file);

}  // namespace kv::web
