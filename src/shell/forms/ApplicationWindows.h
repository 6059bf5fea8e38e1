#pragma once

#include "base/Windows.h"

#include <QPointer>

#include <functional>

class TDatabaseForm;
class TFontSelectionForm;
class TForm1;
class TImageCaptionForm;
class TPhotoHolderCropForm;
class TPopupHelpForm;
class TPanoMakerForm;
class TSSForm;
class TBookForm;

// The application's windows: each entry opens the real window over the main window.
// The main window attaches itself once its controls exist; the windows that keep their
// state between openings (popup help, fonts manager, family database) are made then or on
// first use and live as children of the main window.
class ApplicationWindows : public kv::base::Windows
{
public:
    void attach(kv::base::AppContext& app, TForm1& mainWindow);
    // The step the main window runs once its controls exist: attach to it.
    std::function<void(TForm1&)> attacher(kv::base::AppContext& app)
    {
        return [this, &app](TForm1& mainWindow) { attach(app, mainWindow); };
    }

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
    void showMediaLinksManager(kv::base::AppContext& app) override;
    bool showServerLogin(kv::base::AppContext& app, bool clearFields) override;
    void showFamilyDatabase(kv::base::AppContext& app) override;
    void showAutoTreeManager(kv::base::AppContext& app) override;
    void showAboutWindow(kv::base::AppContext& app) override;
    void showPopupHelpModal(kv::base::AppContext& app) override;
    void showPopupHelp(kv::base::AppContext& app, const QString& topic) override;
    void showFontManager(kv::base::AppContext& app) override;
    void showCaptionManager(kv::base::AppContext& app) override;
    void showLinkDialog(kv::base::AppContext& app, int kind) override;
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

private:
    TForm1* mMain = nullptr;
    QPointer<TPopupHelpForm> mHelp;
    QPointer<TFontSelectionForm> mFonts;
    QPointer<TDatabaseForm> mFamilyDatabase;
    QPointer<TImageCaptionForm> mCaptions;
    QPointer<TSSForm> mSlideshowEditor;
    QPointer<TPanoMakerForm> mPanoMaker;
    QPointer<TPhotoHolderCropForm> mHolderPictureEditor;
    QPointer<TBookForm> mBookEditor;
};
