#pragma once

#include "web/actionpage/EmbeddedPages.h"
#include "web/actionpage/PopupPictures.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::web {

// The local copy of a built Action Page: "<name>.html" in the chosen folder and everything
// it shows in "<name>Files" beside it, the holder pictures under their published names
// with their captions drawn and their final picture type. A files folder is replaced
// without asking only when a build made it (it holds the build's marker file); symbolic
// links are never followed, and a file that two hot spots share is copied once. The scripts
// the pages ask for come from the content folder "slick" into "slickfiles/slick/" (the
// carousel, the phone redirect) and "slickfiles/bklib/" (the flip book) of the files
// folder, where the pages look for them.

inline constexpr const char* kReplaceFolderQuestion =
    "The folder \"%1\" was not made by an Action Page build.  Delete it and everything in it?";

// The file that marks a files folder as one a build made, so that the next build of the
// same page may replace it without asking.
inline constexpr const char* kBuildMarkerFileName = ".kolvane-action-page";

struct LocalCopyTarget
{
    QString pageDir;  // ends in "/"
    QString name;     // without ".html"
    bool mobileRedirect = false;  // the page loads the phone redirect script
    // The other Action Pages the page shows, checked (and, from outside the working
    // folder, agreed to) for this build: each comes along with its files folder.
    QList<LinkedPage> linkedPages;
};

// The scripts a page loads from its files folder, as { source in the content folder
// "slick", place below the files folder }: the carousel's for a slideshow, the flip
// book's (the speed sheet of `flipSpeed` alone) for a book, the phone redirect.
struct PageScript
{
    QString source;
    QString target;
};
QList<PageScript> SlideshowScripts();
QList<PageScript> BookScripts(int flipSpeed);
PageScript MobileRedirectScript();

enum class LocalCopyOutcome { Copied, Failed, Cancelled };

struct LocalCopyResult
{
    LocalCopyOutcome outcome = LocalCopyOutcome::Failed;
    QStringList files;  // relative to pageDir, sorted
};

// Copies the build in `folders.output` (and the link files of the working folder) beside
// the page file; progress texts go to `progress`. "File Build Complete" only when every
// step ran.
LocalCopyResult WriteLocalPage(base::AppContext& app, const BuildFolders& folders,
                               const LocalCopyTarget& target,
                               const std::function<void(const QString&)>& progress);

}  // namespace kv::web
