#pragma once

#include "base/Windows.h"

#include <QPointer>

#include <functional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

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

    void showColorPanel(kv::base::ColorTarget target, QRgb colour) override;
    void applyPickedColor(QRgb colour) override;
    QSize askCustomPageSize() override;
    QSize askResizePageSize() override;
    QSize askJpegSize() override;
    void showSaveImageSize(QSize pictureSize) override;
    QString chooseRecentPage() override;
    QString chooseFavoriteFolder() override;
    int askLineThickness() override;
    void showCutoutPanel() override;
    void showImageAdjust() override;
    void showWebServerSettings() override;
    void showMediaLinksManager() override;
    bool showServerLogin(bool clearFields) override;
    void showFamilyDatabase() override;
    void showAutoTreeManager() override;
    void showAboutWindow() override;
    void showPopupHelpModal() override;
    void showPopupHelp(const QString& topic) override;
    void showFontManager() override;
    void showCaptionManager() override;
    void showLinkDialog(int kind) override;
    void showSlideshowEditor() override;
    void showPanoImageMaker() override;
    void showHolderPictureEditor(const kv::page::HolderPictureSetup& setup) override;
    void showBookPageEditor() override;
    void showScrollingBanner() override;
    void showMenuEditor() override;
    void showQRCodeMaker() override;
    void showActionPageDialog() override;
    void showSiteManager() override;
    void showLinkRepair() override;
    void showAudioManager() override;

private:
    kv::base::AppContext* mApp = nullptr;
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
