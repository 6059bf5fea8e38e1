/*
 * Moves one page file of the site over an FTP session that lasts for a single call. Both functions
 * check the account and the names before building a client, so a refused call opens no session.
 * `&&` stops the work at the first failed step, and disconnect() then runs whatever the result.
 */
#include "publish/SitePageTransfers.h"

#include "publish/FtpClient.h"
#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"
#include "publish/StagedUpload.h"

#include <QFileInfo>

using namespace kv::platform;

namespace kv::publish {

namespace {

bool accountSaved(const PublishSettings& s)
{
    return !s.ftpHost.isEmpty() && !s.ftpUser.isEmpty() && !s.ftpPassword.isEmpty();
}

}  // namespace

bool DownloadSitePage(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths, const QString& folder,
                      const QString& page, const QString& localFile)
{
    if (!accountSaved(s) || !IsServerPathSegment(folder) || !IsServerPathSegment(page))
        return false;
    FtpClient client(prompter, paths, AccountFromSettings(s));
    bool ok = PrepareServer(client).ok &&
              DownloadServerPage(client, PageFolderPath(client, s, folder), page, localFile).ok;
    client.disconnect();
    return ok;
}

bool StoreSitePage(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths, const QString& folder,
                   const QString& localFile)
{
    if (!accountSaved(s) || !IsServerPathSegment(folder))
        return false;
    FtpClient client(prompter, paths, AccountFromSettings(s));
    bool ok = PrepareServer(client).ok;
    // This block ends the life of StagedUpload before disconnect(), so its destructor can still
    // delete a staged file over the open connection. commit() runs only when stage() succeeded.
    if (ok) {
        // Under a temporary name first: a transfer cut short never leaves half a page live.
        StagedUpload staged(client);
        ok = staged.stage(localFile, PageFolderPath(client, s, folder), QFileInfo(localFile).fileName(), false).ok &&
             staged.commit().ok;
    }
    client.disconnect();
    return ok;
}

}  // namespace kv::publish
