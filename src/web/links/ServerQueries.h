#pragma once

#include "web/ServerSite.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::web {

// What the link dialogs and the Action Page window ask of the user's server. The
// publishing layer answers (the application wires its routines in); a test may hand its
// own answers. A list is nothing when no connection could be made.
struct ServerQueries
{
    // "Get Folders": the page folders of the user's site.
    std::function<std::optional<QStringList>(base::AppContext&)> pageFolders;
    // "Server Files": the entries of the user's audio folder.
    std::function<std::optional<QStringList>(base::AppContext&)> audioFiles;
    // The web address of a file of the audio folder.
    std::function<QString(base::AppContext&, const QString&)> audioFileAddress;
    // The entries of one page folder of the site ("root" or a sub-folder); an empty list
    // for a folder that does not exist yet. Without a list, `why` (when given) says why in
    // words for the user (a refused log-in, no connection), or stays empty.
    std::function<std::optional<QStringList>(base::AppContext&, const QString&, QString* why)> folderEntries;
    // The site settings and the log-in state of the program user, as they are now.
    std::function<ServerSite(base::AppContext&)> site;
    // The folder chosen in the Action Page window becomes the current server folder.
    std::function<void(base::AppContext&, const QString&)> setCurrentFolder;
    // Fetches "page.html" of a page folder into a local file (written only once complete);
    // false when it could not be fetched. Each call makes its own connection.
    std::function<bool(base::AppContext&, const QString& folder, const QString& page,
                       const QString& localFile)>
        downloadPage;
    // Stores a local page file under its own name into a page folder, replacing the
    // server's copy in one transfer; false when the server refused it.
    std::function<bool(base::AppContext&, const QString& folder, const QString& localFile)>
        storePage;
};

}  // namespace kv::web
