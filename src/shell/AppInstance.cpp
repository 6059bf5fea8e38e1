#include "shell/AppInstance.h"

#include "pagefile/PageFileSave.h"
#include "publish/ServerLogin.h"
#include "render/Compositor.h"

AppInstance::AppInstance(Prompter& prompter, Desktop& desktop, CredentialStore& credentials,
                         ProductPaths paths)
    : mContext(prompter, desktop, credentials, std::move(paths),
               SubsystemStates{mPage, mWeb, mPublish, mProjects, mFamily, mShell, mRender})
{
    InstallDefaultServices(mContext);
}

void InstallDefaultServices(AppContext& app)
{
    app.services.savePageFile = [](AppContext& a, const QString& path) {
        return SavePageFile(a, path);
    };
    // Nothing can be selected until page objects exist; committing is then a no-op.
    app.services.registerSelectedGraphic = [](AppContext&) {};
    app.services.verifyServerUserLogin = [](AppContext& a) { VerifyServerUserLogin(a); };
    app.services.applyGraphics = [](AppContext& a) { ApplyGraphics(a); };
}
