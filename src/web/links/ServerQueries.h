#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::web {

// What the link dialogs ask of the user's server. The publishing layer answers (the
// application wires its routines in); a test may hand its own answers. A list is nothing
// when no connection could be made.
struct ServerQueries
{
    // "Get Folders": the page folders of the user's site.
    std::function<std::optional<QStringList>(base::AppContext&)> pageFolders;
    // "Server Files": the entries of the user's audio folder.
    std::function<std::optional<QStringList>(base::AppContext&)> audioFiles;
    // The web address of a file of the audio folder.
    std::function<QString(base::AppContext&, const QString&)> audioFileAddress;
};

}  // namespace kv::web
