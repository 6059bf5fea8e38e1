#include "publish/ServerLogin.h"

#include "base/AppContext.h"
#include "publish/PublishSettings.h"

void VerifyServerUserLogin(AppContext& app)
{
    PublishSettings& s = app.publish;
    s.serverUserFound = false;
    s.serverUserLoggedIn = false;
    if (s.ftpHost.isEmpty() || s.ftpUser.isEmpty() || s.ftpPassword.isEmpty())
        return;
    // The FTP client that reads the server's user list is not part of this build yet;
    // until it is, the check behaves as an unreachable server: both flags stay false and
    // start-up goes on at once.
}
