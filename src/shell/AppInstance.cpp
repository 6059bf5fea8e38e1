#include "shell/AppInstance.h"

#include "page/Selection.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/PageReset.h"
#include "publish/ServerLogin.h"
#include "render/Captions.h"
#include "render/Compositor.h"
#include "render/Flatten.h"
#include "render/ObjectRenderer.h"
#include "render/TextBoxRenderer.h"
#include "web/MediaButtonLinks.h"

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
    app.services.registerSelectedGraphic = [](AppContext& a) { RegisterSelectedGraphic(a); };
    app.services.verifyServerUserLogin = [](AppContext& a) { VerifyServerUserLogin(a); };
    app.services.applyGraphics = [](AppContext& a) { ApplyGraphics(a); };
    app.services.renderTextBox = [](AppContext& a, int i, QSize size) { return RenderTextBox(a, i, size); };
    app.services.drawMaskMarker = [](AppContext&, Bitmap& b) { DrawMaskMarker(b); };
    app.services.addCaptionsToImage = [](AppContext& a, Bitmap& b, const TCollageGraphic& g) {
        AddCaptionsToImage(a, b, ObjectCaptions(g));
    };
    app.services.composeVisibleLayers = [](AppContext& a) { return ComposeVisibleLayers(a); };
    app.services.mergeSelectedObjects = [](AppContext& a, int mode) {
        return MergeSelectedObjects(a, mode == 1);
    };
    app.services.computePNG = [](AppContext& a) { return ComputePNG(a); };
    app.services.flattenPage = [](AppContext& a) { return FlattenAll(a); };
    app.services.mergeSelectedIntoBackground = [](AppContext& a) { MergeSelectedIntoBackground(a); };
    app.services.resetPage = [](AppContext& a) { ResetPage(a); };
    app.services.setMediaButtonLink = [](AppContext& a, int i, const QString& fileName) {
        SetMediaButtonLink(a, i, fileName);
    };
}
