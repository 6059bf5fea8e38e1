#pragma once

#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "family/FamilyData.h"
#include "page/PageDocument.h"
#include "projects/ProjectSettings.h"
#include "publish/PublishSettings.h"
#include "render/RenderState.h"
#include "shell/ShellState.h"
#include "web/WebSettings.h"
#include "web/links/ServerQueries.h"

namespace kv::shell {

// The real upward operations: each entry calls the operation of its subsystem on the
// context the operations were attached to. The context refers to the operations, so
// AppInstance attaches it once both exist; a test double or a tool that derives from this
// class is attached the same way.
class StandardPageOperations : public base::PageOperations
{
public:
    void attach(base::AppContext& app) { mApp = &app; }

    pixels::Bitmap renderTextBox(int i, QSize size) override;
    void drawMaskMarker(pixels::Bitmap& picture) override;
    void addCaptionsToImage(pixels::Bitmap& picture, const page::TCollageGraphic& g) override;
    pixels::Bitmap composeVisibleLayers() override;
    int mergeSelectedObjects(bool hideMerged) override;
    bool computePNG() override;
    bool flattenPage() override;
    void mergeSelectedIntoBackground() override;
    void resetPage() override;
    void clearTreeState() override;
    bool savePageFile(const QString& path) override;
    void setMediaButtonLink(int index, const QString& fileName) override;
    void clearFilmstripSet() override;
    bool buildActionPage(base::ActionPageTarget target) override;
    bool uploadActivePage(const web::ActionPageUpload& upload) override;

protected:
    base::AppContext& context() const;

private:
    base::AppContext* mApp = nullptr;
};

// The server queries answered by the publishing routines over the user's FTP settings:
// the prompter asks what a connection needs (whether a password may go unencrypted) and the
// program data folder of the folders computed at start-up keeps the answers.
class PublishedServerQueries : public web::ServerQueries
{
public:
    PublishedServerQueries(publish::PublishSettings& publish, platform::Prompter& prompter,
                           platform::ProductPaths paths);

    std::optional<QStringList> pageFolders() override;
    std::optional<QStringList> audioFiles() override;
    QString audioFileAddress(const QString& name) override;
    std::optional<QStringList> folderEntries(const QString& folder, QString* why = nullptr) override;
    web::ServerSite site() override;
    void setCurrentFolder(const QString& folder) override;
    bool downloadPage(const QString& folder, const QString& page, const QString& localFile) override;
    bool storePage(const QString& folder, const QString& localFile) override;

private:
    publish::PublishSettings& mPublish;
    platform::Prompter& mPrompter;
    const platform::ProductPaths mPaths;
};

// The windows of a program that has none (the command-line tools, the benchmarks): no
// window opens and every dialog answers as cancelled.
class HeadlessWindows : public base::Windows
{
public:
    void showColorPanel(base::ColorTarget, QRgb) override {}
    void applyPickedColor(QRgb) override {}
    QSize askCustomPageSize() override { return {}; }
    QSize askResizePageSize() override { return {}; }
    QSize askJpegSize() override { return {}; }
    void showSaveImageSize(QSize) override {}
    QString chooseRecentPage() override { return {}; }
    QString chooseFavoriteFolder() override { return {}; }
    int askLineThickness() override { return 0; }
    void showCutoutPanel() override {}
    void showImageAdjust() override {}
    void showWebServerSettings() override {}
    bool showServerLogin(bool) override { return false; }
    void showFamilyDatabase() override {}
    void showAutoTreeManager() override {}
    void showAboutWindow() override {}
    void showPopupHelpModal() override {}
    void showPopupHelp(const QString&) override {}
    void showFontManager() override {}
    void showCaptionManager() override {}
    void showLinkDialog(int) override {}
    void showMediaLinksManager() override {}
    void showSlideshowEditor() override {}
    void showPanoImageMaker() override {}
    void showHolderPictureEditor(const page::HolderPictureSetup&) override {}
    void showBookPageEditor() override {}
    void showScrollingBanner() override {}
    void showMenuEditor() override {}
    void showQRCodeMaker() override {}
    void showActionPageDialog() override {}
    void showSiteManager() override {}
    void showLinkRepair() override {}
    void showAudioManager() override {}
};

// The owner of every subsystem's state and of the context that refers to it, over the
// given windows and with the real operations and server queries (a test may hand its own,
// which is attached to the context made here). The
// compositor listens to the page's requests to be composed again. The application makes
// one; so does each test.
class AppInstance
{
public:
    AppInstance(platform::Prompter& prompter, platform::Desktop& desktop, platform::CredentialStore& credentials,
                platform::ProductPaths paths, base::Windows& windows, StandardPageOperations* operations = nullptr,
                web::ServerQueries* server = nullptr);

    base::AppContext& context() { return mContext; }

private:
    StandardPageOperations mOperations;
    page::PageDocument mDoc;
    web::WebSettings mWeb;
    publish::PublishSettings mPublish;
    projects::ProjectSettings mProjects;
    family::FamilyData mFamily;
    ShellState mShell;
    render::RenderState mRender;
    PublishedServerQueries mServer;
    base::AppContext mContext;
};

}  // namespace kv::shell
