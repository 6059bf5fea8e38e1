#pragma once

#include "base/AppContext.h"
#include "family/FamilyData.h"
#include "page/PageDocument.h"
#include "projects/ProjectSettings.h"
#include "publish/PublishSettings.h"
#include "render/RenderState.h"
#include "shell/ShellState.h"
#include "web/WebSettings.h"

// The owner of every subsystem's state and of the context that refers to it, with the
// subsystems' real operations installed. The application makes one; so does each test.
class AppInstance
{
public:
    AppInstance(Prompter& prompter, Desktop& desktop, CredentialStore& credentials,
                ProductPaths paths);

    AppContext& context() { return mContext; }

private:
    PageDocument mPage;
    WebSettings mWeb;
    PublishSettings mPublish;
    ProjectSettings mProjects;
    FamilyData mFamily;
    ShellState mShell;
    RenderState mRender;
    AppContext mContext;
};

// Installs the subsystems' own operations into `app.services`.
void InstallDefaultServices(AppContext& app);
