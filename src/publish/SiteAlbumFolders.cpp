/*
 * Makes or deletes one folder directly under the web root of the account in the publish settings.
 * Both operations run the checks that need no network first, then build a local FtpClient, log in
 * through openAccount, do the work and disconnect. Nothing is kept between calls, and the result
 * is true only when the server reported the change as done.
 */
#include "publish/SiteAlbumFolders.h"

#include "base/Alerts.h"
#include "platform/Prompter.h"
#include "publish/FtpClient.h"
#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"

using namespace kv::base;
using namespace kv::platform;

namespace kv::publish {

namespace {

// Logs in and finds the web root; says so when it cannot.
bool openAccount(Prompter& prompter, FtpClient& client)
{
    // This must come before a caller uses baseDirectory or underBase, because the paths built
    // there start from the web root found here.
    if (PrepareServer(client).ok)
        return true;
    prompter.message(QString::fromLatin1(kAlbumConnectionLostMessage));
    return false;
}

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

}  // namespace

bool MakeAlbumFolder(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths, const QString& typed)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return false;
    if (!IsServerPathSegment(name)) {
        prompter.message(BadServerNameMessage(name));
        return false;
    }
    FtpClient client(prompter, paths, AccountFromSettings(s));
    if (!openAccount(prompter, client))
        return false;
    const QString base = client.baseDirectory().isEmpty() ? QStringLiteral("/") : client.baseDirectory();
    // The look-up has three outcomes, and only Missing leads to makeDirectory. A failed look-up is
    // not taken as a free name: it falls through to the general failure message. An existing album
    // gives false, as nothing was made.
    const Presence listed = client.entryExists(base, name);
    bool made = false;
    if (listed == Presence::Present) {
        ShowAlert(prompter, QString::fromLatin1(kAlbumExistsMessage), AlertKind::Error);
    } else if (listed == Presence::Missing && client.makeDirectory(client.underBase(name)).ok) {
        made = true;
        ShowAlert(prompter, QStringLiteral("The album ") + quoted(name) + QStringLiteral(" has been created"),
                  AlertKind::Information);
    } else {
        prompter.message(QString::fromLatin1(kAlbumFailedMessage));
    }
    client.disconnect();
    return made;
}

bool DeleteAlbumFolder(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths, bool albumsListed,
                       const QString& album)
{
    if (!albumsListed) {
        prompter.message(QString::fromLatin1(kAlbumsNotListedMessage));
        return false;
    }
    if (album.isEmpty()) {
        prompter.message(QString::fromLatin1(kNoAlbumSelectedMessage));
        return false;
    }
    // Refused before the question: no one is asked to confirm what cannot be done.
    if (album == QLatin1String("MyPages")) {
        prompter.message(QString::fromLatin1(kMyPagesAlbumMessage));
        return false;
    }
    // The name is joined to the web root and the whole tree below it is deleted, so a name of
    // several segments could reach another folder. Unlike in MakeAlbumFolder the name is not
    // trimmed here.
    if (!IsServerPathSegment(album)) {
        prompter.message(BadServerNameMessage(album));
        return false;
    }
    if (!prompter.askYesNo(QString::fromLatin1(kDeleteAlbumQuestion)))
        return false;
    FtpClient client(prompter, paths, AccountFromSettings(s));
    if (!openAccount(prompter, client))
        return false;
    const bool deleted = DeleteServerDirectoryTree(client, client.underBase(album)).ok;
    client.disconnect();
    prompter.message(deleted ? QStringLiteral("The album ") + quoted(album) + QStringLiteral(" has been deleted.")
                             : QString::fromLatin1(kAlbumFailedMessage));
    return deleted;
}

}  // namespace kv::publish
