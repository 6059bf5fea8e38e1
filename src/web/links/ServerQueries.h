#pragma once

#include "web/ServerSite.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::web {

// What the link dialogs, the link repair and the Action Page window ask of the user's
// server. The publishing layer answers (the application hands its implementation to the
// context, made over the settings, prompter and folders it uses); a test hands its own. A
// list is nothing when no connection could be made.
class ServerQueries
{
public:
    virtual ~ServerQueries() = default;

    // "Get Folders": the page folders of the user's site.
    virtual std::optional<QStringList> pageFolders() = 0;
    // "Server Files": the entries of the user's audio folder.
    virtual std::optional<QStringList> audioFiles() = 0;
    // The web address of a file of the audio folder.
    virtual QString audioFileAddress(const QString& name) = 0;
    // The entries of one page folder of the site ("root" or a sub-folder); an empty list
    // for a folder that does not exist yet. Without a list, `why` (when given) says why in
    // words for the user (a refused log-in, no connection), or stays empty.
    virtual std::optional<QStringList> folderEntries(const QString& folder, QString* why = nullptr) = 0;
    // The site settings and the log-in state of the program user, as they are now.
    virtual ServerSite site() = 0;
    // The folder chosen in the Action Page window becomes the current server folder.
    virtual void setCurrentFolder(const QString& folder) = 0;
    // Fetches "page.html" of a page folder into a local file (written only once complete);
    // false when it could not be fetched. Each call makes its own connection.
    virtual bool downloadPage(const QString& folder, const QString& page, const QString& localFile) = 0;
    // Stores a local page file under its own name into a page folder, replacing the
    // server's copy in one transfer; false when the server refused it.
    virtual bool storePage(const QString& folder, const QString& localFile) = 0;
};

}  // namespace kv::web
