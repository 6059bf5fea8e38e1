/*
 * Fetches folder and file names from the user's FTP server, one connection per call. The listing
 * code refuses blank log-in fields before it connects, then finds the web root, since underBase
 * builds its paths on that, and disconnects once it has the names. Callers must tell no value from
 * an empty list, and the two helpers draw that line differently.
 */
#include "publish/ServerLists.h"

#include "publish/AudioManager.h"
#include "platform/Prompter.h"
#include "publish/FtpClient.h"
#include "publish/PublishSettings.h"

using namespace kv::platform;

namespace kv::publish {

namespace {

std::optional<QStringList> listUnderBase(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths,
                                         const QString& relative)
{
    if (s.ftpHost.isEmpty() || s.ftpUser.isEmpty() || s.ftpPassword.isEmpty())
        return std::nullopt;
    FtpClient client(prompter, paths, AccountFromSettings(s));
    if (!client.connect().ok)
        return std::nullopt;
    QStringList names;
    // When the web root is not found the listing is skipped, so the list stays empty and this
    // message is not shown. After a failed listing the names are cleared, so that no partial
    // result gets out.
    if (client.findServerBaseDirectory().ok && !client.listNames(client.underBase(relative), names).ok) {
        names.clear();
        prompter.message(QStringLiteral("Error in GetDirectoryFiles"));
    }
    client.disconnect();
    return names;
}

}  // namespace

std::optional<QStringList> ListServerFolders(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths)
{
    std::optional<QStringList> entries = listUnderBase(s, prompter, paths, s.siteSubdomain);
    if (!entries)
        return std::nullopt;
    return SiteFolderNames(*entries);
}

QStringList SiteFolderNames(const QStringList& entries)
{
    QStringList folders;
    // Of ".", "..", "ab", "a.txt" and "secure" only "secure" is kept: the first three are too
    // short and "a.txt" holds a dot.
    for (const QString& name : entries)
        if (name.size() > 2 && !name.contains(u'.'))
            folders << name;
    return folders;
}

std::optional<QStringList> ListServerFolderEntries(const PublishSettings& s, Prompter& prompter,
                                                   const ProductPaths& paths, const QString& folder, QString* why)
{
    if (s.ftpHost.isEmpty() || s.ftpUser.isEmpty() || s.ftpPassword.isEmpty())
        return std::nullopt;
    FtpClient client(prompter, paths, AccountFromSettings(s));
    const FtpReply logIn = client.connect();
    // Only a failed log-in fills `why`. Blank fields and failures after the log-in leave it
    // untouched, so a caller cannot count on a reason with every missing result.
    if (!logIn.ok) {
        if (why)
            *why = LogInFailureText(logIn);
        return std::nullopt;
    }
    // Stays without a value unless the server gives a clear answer, so an error is not mistaken
    // for an empty folder.
    std::optional<QStringList> names;
    if (client.findServerBaseDirectory().ok) {
        const QString path = client.underBase(s.siteSubdomain + u'/' + folder);
        switch (client.directoryExists(path)) {
        case Presence::Missing: names = QStringList(); break;
        case Presence::Present: {
            QStringList listed;
            if (client.listNames(path, listed).ok)
                names = listed;
            break;
        }
        case Presence::Error: break;
        }
    }
    client.disconnect();
    return names;
}

std::optional<QStringList> ListAudioFolderFiles(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths)
{
    return ListServerAudioFiles(s, prompter, paths, QStringLiteral("Error in GetDirectoryFiles"));
}

QString ServerAudioFileAddress(const PublishSettings& s, const QString& name)
{
    return s.siteDomain + u'/' + s.audioFolder + u'/' + name;
}

}  // namespace kv::publish
