/*
 * Assembles the program's state and connects the subsystems that must call each other. AppInstance
 * owns the states and one context referring to them; the operations reach that context through a
 * pointer set by attach, and each passes its call on to the subsystem that does the work. The
 * server queries work on the same publishing settings as the context, so a change made through
 * either is seen by both. A request from the page to be recomposed comes back through the signal
 * connected in the constructor.
 */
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

AppContext& StandardPageOperations::context() const
{
    // Q_ASSERT does nothing in a release build, so attach must have run before the first operation
    // is called.
    Q_ASSERT(mApp);
    return *mApp;
}

Bitmap StandardPageOperations::renderTextBox(int i, QSize size)
{
    return RenderTextBox(context(), i, size);
}

void StandardPageOperations::drawMaskMarker(Bitmap& picture)
{
    DrawMaskMarker(picture);
}

void StandardPageOperations::addCaptionsToImage(Bitmap& picture, const TCollageGraphic& g)
{
    // The captions are worked out from the object passed in, while the page and render state come
    // from the attached context.
    const AppContext& app = context();
    AddCaptionsToImage(app.page, app.render, picture, ObjectCaptions(g));
}

Bitmap StandardPageOperations::composeVisibleLayers()
{
    return ComposeVisibleLayers(context());
}

int StandardPageOperations::mergeSelectedObjects(bool hideMerged)
{
    return MergeSelectedObjects(context(), hideMerged);
}

bool StandardPageOperations::computePNG()
{
    return ComputePNG(context());
}

bool StandardPageOperations::flattenPage()
{
    return FlattenAll(context());
}

void StandardPageOperations::mergeSelectedIntoBackground()
{
    MergeSelectedIntoBackground(context());
}

void StandardPageOperations::resetPage()
{
    ResetPage(context());
}

void StandardPageOperations::clearTreeState()
{
    ClearTreeState(context().family);
}

bool StandardPageOperations::savePageFile(const QString& path)
{
    return SavePageFile(context().doc, context().paths, context().prompter, path);
}

void StandardPageOperations::setMediaButtonLink(int index, const QString& fileName)
{
    AppContext& app = context();
    SetMediaButtonLink(app.doc, app.web, index, fileName);
}

void StandardPageOperations::clearFilmstripSet()
{
    kv::projects::ClearFilmstripSet(context().projects.filmstrip);
}

bool StandardPageOperations::buildActionPage(ActionPageTarget target)
{
    return BuildActionPageFromFields(context(), target);
}

bool StandardPageOperations::uploadActivePage(const ActionPageUpload& upload)
{
    AppContext& app = context();
    // The build asked before replacing a page; its answer stands.
    const kv::publish::UploadReport report = kv::publish::UploadActivePage(
        app.publish, app.prompter, app.paths, {upload.pageName, upload.serverFolder, upload.builtFolder, true},
        [&app](const QString& text) {
            // The text is stored before the notification, so a listener that reads it back gets
            // the new step and not the previous one.
            app.web.actionPage.progress = text;
            app.web.actionPage.changed.notify();
            app.prompter.pumpEvents();
        });
    // Only Complete counts as success; every other outcome becomes false, and the rest of the
    // report goes no further.
    return report.outcome == kv::publish::UploadOutcome::Complete;
}

// The settings are held by reference, so each query uses their current values; the paths are this
// object's own copy and stay fixed.
PublishedServerQueries::PublishedServerQueries(kv::publish::PublishSettings& publish, Prompter& prompter,
                                               ProductPaths paths)
    : mPublish(publish), mPrompter(prompter), mPaths(std::move(paths))
{
}

std::optional<QStringList> PublishedServerQueries::pageFolders()
{
    return kv::publish::ListServerFolders(mPublish, mPrompter, mPaths);
}

std::optional<QStringList> PublishedServerQueries::audioFiles()
{
    return kv::publish::ListAudioFolderFiles(mPublish, mPrompter, mPaths);
}

QString PublishedServerQueries::audioFileAddress(const QString& name)
{
    return kv::publish::ServerAudioFileAddress(mPublish, name);
}

std::optional<QStringList> PublishedServerQueries::folderEntries(const QString& folder, QString* why)
{
    return kv::publish::ListServerFolderEntries(mPublish, mPrompter, mPaths, folder, why);
}

ServerSite PublishedServerQueries::site()
{
    // The values are matched to the fields of ServerSite by position, so their order must follow
    // its declaration.
    const kv::publish::PublishSettings& s = mPublish;
    return ServerSite{s.siteDomain,          s.siteSubdomain,   s.userFolder,        s.defaultFolder,
                      s.currentServerFolder, s.serverUserFound, s.serverUserLoggedIn};
}

void PublishedServerQueries::setCurrentFolder(const QString& folder)
{
    // This writes to the shared settings, so the next call of site() reports the new folder.
    mPublish.currentServerFolder = folder;
}

bool PublishedServerQueries::downloadPage(const QString& folder, const QString& page, const QString& localFile)
{
    return kv::publish::DownloadSitePage(mPublish, mPrompter, mPaths, folder, page, localFile);
}

bool PublishedServerQueries::storePage(const QString& folder, const QString& localFile)
{
    return kv::publish::StoreSitePage(mPublish, mPrompter, mPaths, folder, localFile);
}

// Members are built in the order the header declares them, not the order written here. The
// document and the server queries read paths before the context, declared last, moves it away;
// placing the context earlier would hand them emptied paths. The context also needs the states and
// default operations it refers to, so they come before it.
AppInstance::AppInstance(Prompter& prompter, Desktop& desktop, CredentialStore& credentials,
                         ProductPaths paths, Windows& windows, StandardPageOperations* operations,
                         kv::web::ServerQueries* server)
    : mDoc(paths.tempFilesDir),
      mServer(mPublish, prompter, paths),
      mContext(prompter, desktop, credentials, windows, operations ? *operations : mOperations,
               server ? *server : mServer, std::move(paths),
               SubsystemStates{mDoc, mDoc.page, mDoc.view, mDoc.command, mDoc.lifecycle, mWeb, mPublish, mProjects, mFamily, mShell, mRender})
{
    // The built-in operations are attached even when the caller supplies its own. The caller's set
    // must be attached separately, because the context calls that one and it has its own pointer.
    mOperations.attach(mContext);
    if (operations)
        operations->attach(mContext);
    // The lambda captures this, so the instance must stay at one address while the page can ask
    // for a recompose. The document argument goes unused because mContext already refers to mDoc.
    mDoc.recomposeRequested.connect([this](PageDocument&) { ApplyGraphics(mContext); });
    ConnectLayerStrip(mDoc);
}

}  // namespace kv::shell
