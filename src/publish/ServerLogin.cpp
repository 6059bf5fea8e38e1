#include "publish/ServerLogin.h"

#include "shell/AppContext.h"

void VerifyServerUserLogin(AppContext& app)
{
    KVGlobals& s = app.settings;
    s.serverUserFound = false;
    s.serverUserLoggedIn = false;
    if (s.ftpHost.isEmpty() || s.ftpUser.isEmpty() || s.ftpPassword.isEmpty())
        return;
    // The FTP client that reads the server's user list is not part of this build yet;
    // until it is, the check behaves as an unreachable server: both flags stay false and
    // start-up goes on at once.
}
