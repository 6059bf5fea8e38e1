#include "support/ScriptedWindows.h"

#include <gtest/gtest.h>

using namespace kv::base;

namespace {

template <class Result, class Entry, class... Args>
Result answer(const char* window, const Entry& entry, AppContext& app, Args&&... args)
{
    if (entry)
        return entry(app, std::forward<Args>(args)...);
    ADD_FAILURE() << "unexpected window: " << window;
    return Result();
}

}  // namespace

void ScriptedWindows::showColorPanel(AppContext& app, ColorTarget target, QRgb colour)
{
    answer<void>("showColorPanel", onShowColorPanel, app, target, colour);
}

void ScriptedWindows::applyPickedColor(AppContext& app, QRgb colour)
{
    answer<void>("applyPickedColor", onApplyPickedColor, app, colour);
}

QSize ScriptedWindows::askCustomPageSize(AppContext& app)
{
    return answer<QSize>("askCustomPageSize", onAskCustomPageSize, app);
}

QSize ScriptedWindows::askResizePageSize(AppContext& app)
{
    return answer<QSize>("askResizePageSize", onAskResizePageSize, app);
}

QSize ScriptedWindows::askJpegSize(AppContext& app)
{
    return answer<QSize>("askJpegSize", onAskJpegSize, app);
}

void ScriptedWindows::showSaveImageSize(AppContext& app, QSize pictureSize)
{
    answer<void>("showSaveImageSize", onShowSaveImageSize, app, pictureSize);
}

QString ScriptedWindows::chooseRecentPage(AppContext& app)
{
    return answer<QString>("chooseRecentPage", onChooseRecentPage, app);
}

QString ScriptedWindows::chooseFavoriteFolder(AppContext& app)
{
    return answer<QString>("chooseFavoriteFolder", onChooseFavoriteFolder, app);
}

int ScriptedWindows::askLineThickness(AppContext& app)
{
    return answer<int>("askLineThickness", onAskLineThickness, app);
}

void ScriptedWindows::showCutoutPanel(AppContext& app)
{
    answer<void>("showCutoutPanel", onShowCutoutPanel, app);
}

void ScriptedWindows::showImageAdjust(AppContext& app)
{
    answer<void>("showImageAdjust", onShowImageAdjust, app);
}

void ScriptedWindows::showWebServerSettings(AppContext& app)
{
    answer<void>("showWebServerSettings", onShowWebServerSettings, app);
}

bool ScriptedWindows::showServerLogin(AppContext& app, bool clearFields)
{
    return answer<bool>("showServerLogin", onShowServerLogin, app, clearFields);
}

void ScriptedWindows::showFamilyDatabase(AppContext& app)
{
    answer<void>("showFamilyDatabase", onShowFamilyDatabase, app);
}

void ScriptedWindows::showAutoTreeManager(AppContext& app)
{
    answer<void>("showAutoTreeManager", onShowAutoTreeManager, app);
}

void ScriptedWindows::showAboutWindow(AppContext& app)
{
    answer<void>("showAboutWindow", onShowAboutWindow, app);
}

void ScriptedWindows::showPopupHelp(AppContext& app, const QString& topic)
{
    answer<void>("showPopupHelp", onShowPopupHelp, app, topic);
}

void ScriptedWindows::showPopupHelpModal(AppContext& app)
{
    answer<void>("showPopupHelpModal", onShowPopupHelpModal, app);
}

void ScriptedWindows::showFontManager(AppContext& app)
{
    answer<void>("showFontManager", onShowFontManager, app);
}

void ScriptedWindows::showCaptionManager(AppContext& app)
{
    answer<void>("showCaptionManager", onShowCaptionManager, app);
}

void ScriptedWindows::showLinkDialog(AppContext& app, int kind)
{
    answer<void>("showLinkDialog", onShowLinkDialog, app, kind);
}

void ScriptedWindows::showMediaLinksManager(AppContext& app)
{
    answer<void>("showMediaLinksManager", onShowMediaLinksManager, app);
}

void ScriptedWindows::showSlideshowEditor(AppContext& app)
{
    answer<void>("showSlideshowEditor", onShowSlideshowEditor, app);
}

void ScriptedWindows::showPanoImageMaker(AppContext& app)
{
    answer<void>("showPanoImageMaker", onShowPanoImageMaker, app);
}

void ScriptedWindows::showHolderPictureEditor(AppContext& app, const kv::page::HolderPictureSetup& setup)
{
    answer<void>("showHolderPictureEditor", onShowHolderPictureEditor, app, setup);
}

void ScriptedWindows::showBookPageEditor(AppContext& app)
{
    answer<void>("showBookPageEditor", onShowBookPageEditor, app);
}

void ScriptedWindows::showScrollingBanner(AppContext& app)
{
    answer<void>("showScrollingBanner", onShowScrollingBanner, app);
}

void ScriptedWindows::showMenuEditor(AppContext& app)
{
    answer<void>("showMenuEditor", onShowMenuEditor, app);
}

void ScriptedWindows::showQRCodeMaker(AppContext& app)
{
    answer<void>("showQRCodeMaker", onShowQRCodeMaker, app);
}

void ScriptedWindows::showActionPageDialog(AppContext& app)
{
    answer<void>("showActionPageDialog", onShowActionPageDialog, app);
}

void ScriptedWindows::showSiteManager(AppContext& app)
{
    answer<void>("showSiteManager", onShowSiteManager, app);
}

void ScriptedWindows::showLinkRepair(AppContext& app)
{
    answer<void>("showLinkRepair", onShowLinkRepair, app);
}

void ScriptedWindows::showAudioManager(AppContext& app)
{
    answer<void>("showAudioManager", onShowAudioManager, app);
}
