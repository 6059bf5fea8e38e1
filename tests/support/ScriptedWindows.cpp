/*
 * Routes window requests to the entries a test has set. Each override passes its own name, its
 * `on...` entry, the attached context and its arguments to answer(), which either calls the entry
 * or fails the test and returns a default value. The name serves only the failure text, so a
 * copied override needs both its name and its entry changed. Nothing is queued or counted here,
 * unlike in ScriptedPrompter: windows may open in any order and as often as the code asks.
 */
#include "support/ScriptedWindows.h"

#include <gtest/gtest.h>

using namespace kv::base;

namespace {

// Result is named by the caller, while the entry and argument types are deduced. Result() must
// make sense as a cancelled answer: false for bool, 0 for int, a null QString, and for QSize an
// invalid size of -1 by -1 rather than 0 by 0. It is also valid for void, so one template serves
// the windows that return nothing.
template <class Result, class Entry, class... Args>
Result answer(const char* window, const Entry& entry, AppContext* app, Args&&... args)
{
    // Tested before the context, so an unset entry is reported as an unexpected window even when
    // nothing was attached. Calling an empty std::function would throw std::bad_function_call
    // instead.
    if (!entry) {
        ADD_FAILURE() << "unexpected window: " << window;
        return Result();
    }
    // The entry takes the context by reference, so a null pointer has to be stopped here.
    if (!app) {
        ADD_FAILURE() << "windows attached to no context: " << window;
        return Result();
    }
    return entry(*app, std::forward<Args>(args)...);
}

}  // namespace

void ScriptedWindows::showColorPanel(ColorTarget target, QRgb colour)
{
    answer<void>("showColorPanel", onShowColorPanel, mApp, target, colour);
}

void ScriptedWindows::applyPickedColor(QRgb colour)
{
    answer<void>("applyPickedColor", onApplyPickedColor, mApp, colour);
}

QSize ScriptedWindows::askCustomPageSize()
{
    // The entry's size is handed on unchecked, so a test can also play a cancelled or odd answer.
    return answer<QSize>("askCustomPageSize", onAskCustomPageSize, mApp);
}

QSize ScriptedWindows::askResizePageSize()
{
    return answer<QSize>("askResizePageSize", onAskResizePageSize, mApp);
}

QSize ScriptedWindows::askJpegSize()
{
    return answer<QSize>("askJpegSize", onAskJpegSize, mApp);
}

void ScriptedWindows::showSaveImageSize(QSize pictureSize)
{
    answer<void>("showSaveImageSize", onShowSaveImageSize, mApp, pictureSize);
}

QString ScriptedWindows::chooseRecentPage()
{
    return answer<QString>("chooseRecentPage", onChooseRecentPage, mApp);
}

QString ScriptedWindows::chooseFavoriteFolder()
{
    return answer<QString>("chooseFavoriteFolder", onChooseFavoriteFolder, mApp);
}

int ScriptedWindows::askLineThickness()
{
    return answer<int>("askLineThickness", onAskLineThickness, mApp);
}

void ScriptedWindows::showCutoutPanel()
{
    answer<void>("showCutoutPanel", onShowCutoutPanel, mApp);
}

void ScriptedWindows::showImageAdjust()
{
    answer<void>("showImageAdjust", onShowImageAdjust, mApp);
}

void ScriptedWindows::showWebServerSettings()
{
    answer<void>("showWebServerSettings", onShowWebServerSettings, mApp);
}

bool ScriptedWindows::showServerLogin(bool clearFields)
{
    // The entry receives clearFields and decides the login's outcome; without an entry the login
    // counts as refused.
    return answer<bool>("showServerLogin", onShowServerLogin, mApp, clearFields);
}

void ScriptedWindows::showFamilyDatabase()
{
    answer<void>("showFamilyDatabase", onShowFamilyDatabase, mApp);
}

void ScriptedWindows::showAutoTreeManager()
{
    answer<void>("showAutoTreeManager", onShowAutoTreeManager, mApp);
}

void ScriptedWindows::showAboutWindow()
{
    answer<void>("showAboutWindow", onShowAboutWindow, mApp);
}

void ScriptedWindows::showPopupHelp(const QString& topic)
{
    answer<void>("showPopupHelp", onShowPopupHelp, mApp, topic);
}

void ScriptedWindows::showPopupHelpModal()
{
    answer<void>("showPopupHelpModal", onShowPopupHelpModal, mApp);
}

void ScriptedWindows::showFontManager()
{
    answer<void>("showFontManager", onShowFontManager, mApp);
}

void ScriptedWindows::showCaptionManager()
{
    answer<void>("showCaptionManager", onShowCaptionManager, mApp);
}

void ScriptedWindows::showLinkDialog(int kind)
{
    answer<void>("showLinkDialog", onShowLinkDialog, mApp, kind);
}

void ScriptedWindows::showMediaLinksManager()
{
    answer<void>("showMediaLinksManager", onShowMediaLinksManager, mApp);
}

void ScriptedWindows::showSlideshowEditor()
{
    answer<void>("showSlideshowEditor", onShowSlideshowEditor, mApp);
}

void ScriptedWindows::showPanoImageMaker()
{
    answer<void>("showPanoImageMaker", onShowPanoImageMaker, mApp);
}

void ScriptedWindows::showHolderPictureEditor(const kv::page::HolderPictureSetup& setup)
{
    // The setup travels by reference all the way to the entry, so an entry that wants to look at
    // it after the call must keep a copy.
    answer<void>("showHolderPictureEditor", onShowHolderPictureEditor, mApp, setup);
}

void ScriptedWindows::showBookPageEditor()
{
    answer<void>("showBookPageEditor", onShowBookPageEditor, mApp);
}

void ScriptedWindows::showScrollingBanner()
{
    answer<void>("showScrollingBanner", onShowScrollingBanner, mApp);
}

void ScriptedWindows::showMenuEditor()
{
    answer<void>("showMenuEditor", onShowMenuEditor, mApp);
}

void ScriptedWindows::showQRCodeMaker()
{
    answer<void>("showQRCodeMaker", onShowQRCodeMaker, mApp);
}

void ScriptedWindows::showActionPageDialog()
{
    answer<void>("showActionPageDialog", onShowActionPageDialog, mApp);
}

void ScriptedWindows::showSiteManager()
{
    answer<void>("showSiteManager", onShowSiteManager, mApp);
}

void ScriptedWindows::showLinkRepair()
{
    answer<void>("showLinkRepair", onShowLinkRepair, mApp);
}

void ScriptedWindows::showAudioManager()
{
    answer<void>("showAudioManager", onShowAudioManager, mApp);
}
