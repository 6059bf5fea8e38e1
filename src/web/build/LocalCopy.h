#pragma once

#include "web/build/HolderPictures.h"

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
// links are never followed, and a file that two hot spots share is copied once.

inline constexpr const char* kReplaceFolderQuestion =
    "The folder \"%1\" was not made by an Action Page build.  Delete it and everything in it?";

// The file that marks a files folder as one a build made, so that the next build of the
// same page may replace it without asking.
inline constexpr const char* kBuildMarkerFileName = ".kolvane-action-page";

struct LocalCopyTarget
{
    QString pageDir;  // ends in "/"
    QString name;     // without ".html"
};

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
