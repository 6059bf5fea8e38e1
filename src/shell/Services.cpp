#include "pagefile/PageFileSave.h"
#include "publish/ServerLogin.h"
#include "shell/AppContext.h"

void InstallDefaultServices(AppContext& app)
{
    app.services.savePageFile = [](AppContext& a, const QString& path) {
        return SavePageFile(a, path);
    };
    // Nothing can be selected until page objects exist; committing is then a no-op.
    app.services.registerSelectedGraphic = [](AppContext&) {};
    app.services.verifyServerUserLogin = [](AppContext& a) { VerifyServerUserLogin(a); };
}
