#pragma once

#include "base/Windows.h"
#include "page/HolderPictureSetup.h"

#include <QRgb>
#include <QSize>
#include <QString>

#include <functional>

// Windows for tests: a test says how each window it expects answers by setting its `on...`
// entry (which may check what it was opened with); a window that no test expected fails
// the running test and answers as cancelled, so a test never opens a real window.
class ScriptedWindows : public kv::base::Windows
{
public:
    void showColorPanel(kv::base::AppContext& app, kv::base::ColorTarget target, QRgb colour) override;
    void applyPickedColor(kv::base::AppContext& app, QRgb colour) override;
    QSize askCustomPageSize(kv::base::AppContext& app) override;
    QSize askResizePageSize(kv::base::AppContext& app) override;
    QSize askJpegSize(kv::base::AppContext& app) override;
    void showSaveImageSize(kv::base::AppContext& app, QSize pictureSize) override;
    QString chooseRecentPage(kv::base::AppContext& app) override;
    QString chooseFavoriteFolder(kv::base::AppContext& app) override;
    int askLineThickness(kv::base::AppContext& app) override;
    void showCutoutPanel(kv::base::AppContext& app) override;
    void showImageAdjust(kv::base::AppContext& app) override;
    void showWebServerSettings(kv::base::AppContext& app) override;
    bool showServerLogin(kv::base::AppContext& app, bool clearFields) override;
    void showFamilyDatabase(kv::base::AppContext& app) override;
    void showAutoTreeManager(kv::base::AppContext& app) override;
    void showAboutWindow(kv::base::AppContext& app) override;
    void showPopupHelpModal(kv::base::AppContext& app) override;
    void showPopupHelp(kv::base::AppContext& app, const QString& topic) override;
    void showFontManager(kv::base::AppContext& app) override;
    void showCaptionManager(kv::base::AppContext& app) override;
    void showLinkDialog(kv::base::AppContext& app, int kind) override;
    void showMediaLinksManager(kv::base::AppContext& app) override;
    void showSlideshowEditor(kv::base::AppContext& app) override;
    void showPanoImageMaker(kv::base::AppContext& app) override;
    void showHolderPictureEditor(kv::base::AppContext& app, const kv::page::HolderPictureSetup& setup) override;
    void showBookPageEditor(kv::base::AppContext& app) override;
    void showScrollingBanner(kv::base::AppContext& app) override;
    void showMenuEditor(kv::base::AppContext& app) override;
    void showQRCodeMaker(kv::base::AppContext& app) override;
    void showActionPageDialog(kv::base::AppContext& app) override;
    void showSiteManager(kv::base::AppContext& app) override;
    void showLinkRepair(kv::base::AppContext& app) override;
    void showAudioManager(kv::base::AppContext& app) override;

    std::function<void(kv::base::AppContext&, kv::base::ColorTarget, QRgb)> onShowColorPanel;
    std::function<void(kv::base::AppContext&, QRgb)> onApplyPickedColor;
    std::function<QSize(kv::base::AppContext&)> onAskCustomPageSize;
    std::function<QSize(kv::base::AppContext&)> onAskResizePageSize;
    std::function<QSize(kv::base::AppContext&)> onAskJpegSize;
    std::function<void(kv::base::AppContext&, QSize)> onShowSaveImageSize;
    std::function<QString(kv::base::AppContext&)> onChooseRecentPage;
    std::function<QString(kv::base::AppContext&)> onChooseFavoriteFolder;
    std::function<int(kv::base::AppContext&)> onAskLineThickness;
    std::function<void(kv::base::AppContext&)> onShowCutoutPanel;
    std::function<void(kv::base::AppContext&)> onShowImageAdjust;
    std::function<void(kv::base::AppContext&)> onShowWebServerSettings;
    std::function<bool(kv::base::AppContext&, bool)> onShowServerLogin;
    std::function<void(kv::base::AppContext&)> onShowFamilyDatabase;
    std::function<void(kv::base::AppContext&)> onShowAutoTreeManager;
    std::function<void(kv::base::AppContext&)> onShowAboutWindow;
    std::function<void(kv::base::AppContext&, const QString&)> onShowPopupHelp;
    std::function<void(kv::base::AppContext&)> onShowPopupHelpModal;
    std::function<void(kv::base::AppContext&)> onShowFontManager;
    std::function<void(kv::base::AppContext&)> onShowCaptionManager;
    std::function<void(kv::base::AppContext&, int)> onShowLinkDialog;
    std::function<void(kv::base::AppContext&)> onShowMediaLinksManager;
    std::function<void(kv::base::AppContext&)> onShowSlideshowEditor;
    std::function<void(kv::base::AppContext&)> onShowPanoImageMaker;
    std::function<void(kv::base::AppContext&, const kv::page::HolderPictureSetup&)> onShowHolderPictureEditor;
    std::function<void(kv::base::AppContext&)> onShowBookPageEditor;
    std::function<void(kv::base::AppContext&)> onShowScrollingBanner;
    std::function<void(kv::base::AppContext&)> onShowMenuEditor;
    std::function<void(kv::base::AppContext&)> onShowQRCodeMaker;
    std::function<void(kv::base::AppContext&)> onShowActionPageDialog;
    std::function<void(kv::base::AppContext&)> onShowSiteManager;
    std::function<void(kv::base::AppContext&)> onShowLinkRepair;
    std::function<void(kv::base::AppContext&)> onShowAudioManager;
};
