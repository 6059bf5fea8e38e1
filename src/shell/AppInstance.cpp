#include "shell/AppInstance.h"

#include "family/trees/TreeBuilder.h"
#include "page/LayerStrip.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/PageReset.h"
#include "render/Captions.h"
#include "render/Compositor.h"
#include "render/Flatten.h"
#include "render/ObjectRenderer.h"
#include "render/TextBoxRenderer.h"
#include "publish/ActivePageUpload.h"
#include "publish/ServerLists.h"
#include "publish/SitePageTransfers.h"
#include "platform/Prompter.h"
#include "projects/filmstrip/FilmstripSet.h"
#include "web/MediaButtonLinks.h"
#include "web/actionpage/ActionPageDialog.h"

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::pagefile;
using namespace kv::web;
using namespace kv::family;

namespace kv::shell {

Bitmap StandardPageOperations::renderTextBox(AppContext& app, int i, QSize size)
{
    return RenderTextBox(app, i, size);
}

void StandardPageOperations::drawMaskMarker(AppContext&, Bitmap& picture)
{
    DrawMaskMarker(picture);
}

void StandardPageOperations::addCaptionsToImage(AppContext& app, Bitmap& picture,
                                                const TCollageGraphic& g)
{
    AddCaptionsToImage(app.page, app.render, picture, ObjectCaptions(g));
}

Bitmap StandardPageOperations::composeVisibleLayers(AppContext& app)
{
    return ComposeVisibleLayers(app);
}

int StandardPageOperations::mergeSelectedObjects(AppContext& app, bool hideMerged)
{
    return MergeSelectedObjects(app, hideMerged);
}

bool StandardPageOperations::computePNG(AppContext& app)
{
    return ComputePNG(app);
}

bool StandardPageOperations::flattenPage(AppContext& app)
{
    return FlattenAll(app);
}

void StandardPageOperations::mergeSelectedIntoBackground(AppContext& app)
{
    MergeSelectedIntoBackground(app);
}

void StandardPageOperations::resetPage(AppContext& app)
{
    ResetPage(app);
}

void StandardPageOperations::clearTreeState(AppContext& app)
{
    ClearTreeState(app.family);
}

bool StandardPageOperations::savePageFile(AppContext& app, const QString& path)
{
    return SavePageFile(app, path);
}

void StandardPageOperations::setMediaButtonLink(AppContext& app, int index, const QString& fileName)
{
    SetMediaButtonLink(app, index, fileName);
}

void StandardPageOperations::clearFilmstripSet(AppContext& app)
{
    kv::projects::ClearFilmstripSet(app.projects.filmstrip);
}

bool StandardPageOperations::buildActionPage(AppContext& app, ActionPageTarget target)
{
    return BuildActionPageFromFields(app, target);
}

bool StandardPageOperations::uploadActivePage(AppContext& app, const ActionPageUpload& upload)
{
    // The build asked before replacing a page; its answer stands.
    const kv::publish::UploadReport report = kv::publish::UploadActivePage(
        app, {upload.pageName, upload.serverFolder, upload.builtFolder, true}, [&app](const QString& text) {
            app.web.actionPage.progress = text;
            app.web.actionPage.changed.notify();
            app.prompter.pumpEvents();
        });
    return report.outcome == kv::publish::UploadOutcome::Complete;
}

std::optional<QStringList> PublishedServerQueries::pageFolders(AppContext& app)
{
    return kv::publish::ListServerFolders(app);
}

std::optional<QStringList> PublishedServerQueries::audioFiles(AppContext& app)
{
    return kv::publish::ListAudioFolderFiles(app);
}

QString PublishedServerQueries::audioFileAddress(AppContext& app, const QString& name)
{
    return kv::publish::ServerAudioFileAddress(app.publish, name);
}

std::optional<QStringList> PublishedServerQueries::folderEntries(AppContext& app, const QString& folder, QString* why)
{
    return kv::publish::ListServerFolderEntries(app, folder, why);
}

ServerSite PublishedServerQueries::site(AppContext& app)
{
    const kv::publish::PublishSettings& s = app.publish;
    return ServerSite{s.siteDomain,          s.siteSubdomain,   s.userFolder,        s.defaultFolder,
                      s.currentServerFolder, s.serverUserFound, s.serverUserLoggedIn};
}

void PublishedServerQueries::setCurrentFolder(AppContext& app, const QString& folder)
{
    app.publish.currentServerFolder = folder;
}

bool PublishedServerQueries::downloadPage(AppContext& app, const QString& folder, const QString& page,
                                          const QString& localFile)
{
    return kv::publish::DownloadSitePage(app, folder, page, localFile);
}

bool PublishedServerQueries::storePage(AppContext& app, const QString& folder, const QString& localFile)
{
    return kv::publish::StoreSitePage(app, folder, localFile);
}

AppInstance::AppInstance(Prompter& prompter, Desktop& desktop, CredentialStore& credentials,
                         ProductPaths paths, Windows& windows, PageOperations* operations,
                         kv::web::ServerQueries* server)
    : mDoc(paths.tempFilesDir),
      mContext(prompter, desktop, credentials, windows, operations ? *operations : mOperations,
               server ? *server : mServer, std::move(paths),
               SubsystemStates{mDoc, mDoc.page, mDoc.view, mDoc.command, mDoc.lifecycle, mWeb, mPublish, mProjects, mFamily, mShell, mRender})
{
    mDoc.recomposeRequested.connect([this](PageDocument&) { ApplyGraphics(mContext); });
    ConnectLayerStrip(mDoc);
}

}  // namespace kv::shell
