#pragma once

#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "family/FamilyData.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "projects/ProjectSettings.h"
#include "publish/PublishSettings.h"
#include "render/RenderState.h"
#include "shell/ShellState.h"
#include "web/WebSettings.h"

// The real upward operations: each entry calls the operation of its subsystem.
class StandardPageOperations : public PageOperations
{
public:
    Bitmap renderTextBox(AppContext& app, int i, QSize size) override;
    void drawMaskMarker(AppContext& app, Bitmap& picture) override;
    void addCaptionsToImage(AppContext& app, Bitmap& picture, const TCollageGraphic& g) override;
    Bitmap composeVisibleLayers(AppContext& app) override;
    int mergeSelectedObjects(AppContext& app, bool hideMerged) override;
    bool computePNG(AppContext& app) override;
    bool flattenPage(AppContext& app) override;
    void mergeSelectedIntoBackground(AppContext& app) override;
    void resetPage(AppContext& app) override;
    bool savePageFile(AppContext& app, const QString& path) override;
    void setMediaButtonLink(AppContext& app, int index, const QString& fileName) override;
};

// The windows of a program that has none (the command-line tools, the benchmarks): no
// window opens and every dialog answers as cancelled.
class HeadlessWindows : public Windows
{
public:
    void showColorPanel(AppContext&, ColorTarget, QRgb) override {}
    void applyPickedColor(AppContext&, QRgb) override {}
    QSize askCustomPageSize(AppContext&) override { return {}; }
    QSize askResizePageSize(AppContext&) override { return {}; }
    QSize askJpegSize(AppContext&) override { return {}; }
    void showSaveImageSize(AppContext&, QSize) override {}
    QString chooseRecentPage(AppContext&) override { return {}; }
    QString chooseFavoriteFolder(AppContext&) override { return {}; }
    int askLineThickness(AppContext&) override { return 0; }
    void showCutoutPanel(AppContext&) override {}
    void showImageAdjust(AppContext&) override {}
    void showWebServerSettings(AppContext&) override {}
    bool showServerLogin(AppContext&, bool) override { return false; }
    void showFamilyDatabase(AppContext&) override {}
    void showAboutWindow(AppContext&) override {}
    void showPopupHelp(AppContext&, const QString&) override {}
    void showFontManager(AppContext&) override {}
    void showCaptionManager(AppContext&) override {}
    void showLinkDialog(AppContext&, int) override {}
    void showSlideshowEditor(AppContext&) override {}
};

// The owner of every subsystem's state and of the context that refers to it, over the
// given windows and with the real operations (a test may hand its own operations). The
// compositor listens to the page's requests to be composed again. The application makes
// one; so does each test.
class AppInstance
{
public:
    AppInstance(Prompter& prompter, Desktop& desktop, CredentialStore& credentials,
                ProductPaths paths, Windows& windows, PageOperations* operations = nullptr);

    AppContext& context() { return mContext; }

private:
    StandardPageOperations mOperations;
    Page mPage;
    PageView mView;
    PageCommandState mCommand;
    PageLifecycle mLifecycle;
    WebSettings mWeb;
    PublishSettings mPublish;
    ProjectSettings mProjects;
    FamilyData mFamily;
    ShellState mShell;
    RenderState mRender;
    AppContext mContext;
};
