/*
 * Pairs the overrides of the Windows interface with std::function members that tests fill in. A
 * call on the interface ends in the member of the same name with `on` in front, which gets the
 * attached context first and then the override's own arguments. attach() has to come before the
 * first window opens, because the entries cannot be called without a context. The entries are
 * public and can be replaced at any point in a test, for instance to answer a second opening
 * differently.
 */
#pragma once

#include "base/Windows.h"
#include "page/HolderPictureSetup.h"

#include <QRgb>
#include <QSize>
#include <QString>

#include <functional>

namespace kv::base {
// A declaration is enough here, since this header uses the context only through references and a
// pointer.
struct AppContext;
}  // namespace kv::base

// Windows for tests: a test says how each window it expects answers by setting its `on...`
// entry (which may check what it was opened with); a window that no test expected fails
// the running test and answers as cancelled, so a test never opens a real window.
class ScriptedWindows : public kv::base::Windows
{
public:
    // The context the windows open over, handed to each `on...` entry; set where the test's
    // application is made.
    void attach(kv::base::AppContext& app) { mApp = &app; }

    // Adding a window takes three matching parts: the override here, its `on...` entry below and a
    // definition that joins them through answer(). `override` makes the compiler reject a
    // signature that differs from the interface.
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
    bool showServerLogin(bool clearFields) override;
    void showFamilyDatabase() override;
    void showAutoTreeManager() override;
    void showAboutWindow() override;
    void showPopupHelpModal() override;
    void showPopupHelp(const QString& topic) override;
    void showFontManager() override;
    void showCaptionManager() override;
    void showLinkDialog(int kind) override;
    void showMediaLinksManager() override;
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

    // The entries start empty, which is what marks a window as unexpected. Once set, an entry
    // stays and answers again at each opening. One that is never called goes unreported, so a test
    // that requires a window to open must record that inside the entry.
    std::function<void(kv::base::AppContext&, kv::base::ColorTarget, QRgb)> onShowColorPanel;
    std::function<void(kv::base::AppContext&, QRgb)> onApplyPickedColor;
    // For the size questions the entry's return value is the user's answer; returning QSize()
    // plays a cancelled window.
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
    // The bool passed in is clearFields; the one returned is the result of the login.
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
    // The setup belongs to the caller and is only lent for the length of the call.
    std::function<void(kv::base::AppContext&, const kv::page::HolderPictureSetup&)> onShowHolderPictureEditor;
    std::function<void(kv::base::AppContext&)> onShowBookPageEditor;
    std::function<void(kv::base::AppContext&)> onShowScrollingBanner;
    std::function<void(kv::base::AppContext&)> onShowMenuEditor;
    std::function<void(kv::base::AppContext&)> onShowQRCodeMaker;
    std::function<void(kv::base::AppContext&)> onShowActionPageDialog;
    std::function<void(kv::base::AppContext&)> onShowSiteManager;
    std::function<void(kv::base::AppContext&)> onShowLinkRepair;
    std::function<void(kv::base::AppContext&)> onShowAudioManager;

private:
    // Not owned, and null until attach(). In TestApp the context comes from the instance, which is
    // declared after these windows and so destroyed before them; no window may be opened from then
    // on.
    kv::base::AppContext* mApp = nullptr;
};
