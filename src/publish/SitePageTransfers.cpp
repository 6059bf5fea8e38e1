#include "publish/SitePageTransfers.h"

#include "base/AppContext.h"
#include "publish/FtpClient.h"
#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"
#include "publish/StagedUpload.h"

#include <QFileInfo>

using namespace kv::base;

namespace kv::publish {

namespace {

bool accountSaved(const PublishSettings& s)
{
    return !s.ftpHost.isEmpty() && !s.ftpUser.isEmpty() && !s.ftpPassword.isEmpty();
}

}  // namespace

bool DownloadSitePage(AppContext& app, const QString& folder, const QString& page,
                      const QString& localFile)
{
    const PublishSettings& s = app.publish;
    if (!accountSaved(s) || !IsServerPathSegment(folder) || !IsServerPathSegment(page))
        return false;
    FtpClient client(app.prompter, app.paths, AccountFromSettings(s));
    bool ok = PrepareServer(client).ok &&
              DownloadServerPage(client, PageFolderPath(client, s, folder), page, localFile).ok;
    client.disconnect();
    return ok;
}

bool StoreSitePage(AppContext& app, const QString& folder, const QString& localFile)
{
    const PublishSettings& s = app.publish;
    if (!accountSaved(s) || !IsServerPathSegment(folder))
        return false;
    FtpClient client(app.prompter, app.paths, AccountFromSettings(s));
    bool ok = PrepareServer(client).ok;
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
