#pragma once

#include "base/Windows.h"

#include <QPointer>

#include <functional>

class TDatabaseForm;
class TFontSelectionForm;
class TForm1;
class TImageCaptionForm;
class TPopupHelpForm;
class TSSForm;

// The application's windows: each entry opens the real window over the main window.
// The main window attaches itself once its controls exist; the windows that keep their
// state between openings (popup help, fonts manager, family database) are made then or on
// first use and live as children of the main window.
class ApplicationWindows : public Windows
{
public:
    void attach(AppContext& app, TForm1& mainWindow);
    // The step the main window runs once its controls exist: attach to it.
    std::function<void(TForm1&)> attacher(AppContext& app)
    {
        return [this, &app](TForm1& mainWindow) { attach(app, mainWindow); };
    }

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
    void showMediaLinksManager(AppContext& app) override;
    bool showServerLogin(AppContext& app, bool clearFields) override;
    void showFamilyDatabase(AppContext& app) override;
    void showAboutWindow(AppContext& app) override;
    void showPopupHelp(AppContext& app, const QString& topic) override;
    void showFontManager(AppContext& app) override;
    void showCaptionManager(AppContext& app) override;
    void showLinkDialog(AppContext& app, int kind) override;
    void showSlideshowEditor(AppContext& app) override;

private:
    TForm1* mMain = nullptr;
    QPointer<TPopupHelpForm> mHelp;
    QPointer<TFontSelectionForm> mFonts;
    QPointer<TDatabaseForm> mFamilyDatabase;
    QPointer<TImageCaptionForm> mCaptions;
    QPointer<TSSForm> mSlideshowEditor;
};
