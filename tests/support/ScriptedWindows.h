#pragma once

#include "base/Windows.h"

#include <QRgb>
#include <QSize>
#include <QString>

#include <functional>

// Windows for tests: a test says how each window it expects answers by setting its `on...`
// entry (which may check what it was opened with); a window that no test expected fails
// the running test and answers as cancelled, so a test never opens a real window. The
// windows still to come keep their "... is not available yet." message.
class ScriptedWindows : public Windows
{
public:
    void showColorPanel(AppContext& app, ColorTarget target, QRgb colour) override;
    void applyPickedColor(AppContext& app, QRgb colour) override;
    QSize askCustomPageSize(AppContext& app) override;
    QSize askResizePageSize(AppContext& app) override;
    QSize askJpegSize(AppContext& app) override;
    void showSaveImageSize(AppContext& app, QSize pictureSize) override;
    QString chooseRecentPage(AppContext& app) override;
    QString chooseFavoriteFolder(AppContext& app) override;
    int askLineThickness(AppContext& app) override;
    void showCutoutPanel(AppContext& app) override;
    void showImageAdjust(AppContext& app) override;
    void showWebServerSettings(AppContext& app) override;
    bool showServerLogin(AppContext& app, bool clearFields) override;
    void showFamilyDatabase(AppContext& app) override;
    void showAboutWindow(AppContext& app) override;
    void showPopupHelp(AppContext& app, const QString& topic) override;
    void showFontManager(AppContext& app) override;
    void showCaptionManager(AppContext& app) override;
    void showLinkDialog(AppContext& app, int kind) override;
    void showSlideshowEditor(AppContext& app) override;

    std::function<void(AppContext&, ColorTarget, QRgb)> onShowColorPanel;
    std::function<void(AppContext&, QRgb)> onApplyPickedColor;
    std::function<QSize(AppContext&)> onAskCustomPageSize;
    std::function<QSize(AppContext&)> onAskResizePageSize;
    std::function<QSize(AppContext&)> onAskJpegSize;
    std::function<void(AppContext&, QSize)> onShowSaveImageSize;
    std::function<QString(AppContext&)> onChooseRecentPage;
    std::function<QString(AppContext&)> onChooseFavoriteFolder;
    std::function<int(AppContext&)> onAskLineThickness;
    std::function<void(AppContext&)> onShowCutoutPanel;
    std::function<void(AppContext&)> onShowImageAdjust;
    std::function<void(AppContext&)> onShowWebServerSettings;
    std::function<bool(AppContext&, bool)> onShowServerLogin;
    std::function<void(AppContext&)> onShowFamilyDatabase;
    std::function<void(AppContext&)> onShowAboutWindow;
    std::function<void(AppContext&, const QString&)> onShowPopupHelp;
    std::function<void(AppContext&)> onShowFontManager;
    std::function<void(AppContext&)> onShowCaptionManager;
    std::function<void(AppContext&, int)> onShowLinkDialog;
    std::function<void(AppContext&)> onShowSlideshowEditor;
};
