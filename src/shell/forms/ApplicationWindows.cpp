/*
 * Opens the program's windows for callers that know only the abstract Windows interface. Some
 * requests go to the main window itself, and others to a free function that receives the context
 * and the main window to open over. Windows that outlive one opening are held in QPointer members,
 * which turn null by themselves if Qt deletes the window. attach must come first, because the
 * other entries rely on the pointers it sets.
 */
#include "shell/forms/ApplicationWindows.h"

#include "base/AppContext.h"
#include "editing/forms/ColorTools.h"
#include "editing/forms/CropWindows.h"
#include "editing/forms/TColorPanel.h"
#include "family/forms/FamilyWindows.h"
#include "family/forms/TAutoTreeManagerForm.h"
#include "family/forms/TDatabaseForm.h"
#include "page/forms/PageWindows.h"
#include "pagefile/forms/PageFileWindows.h"
#include "projects/forms/FilmstripWindows.h"
#include "projects/forms/TImageCaptionForm.h"
#include "projects/forms/TPanoMakerForm.h"
#include "projects/forms/TPhotoHolderCropForm.h"
#include "projects/forms/SlideshowWindows.h"
#include "projects/forms/TBookForm.h"
#include "projects/forms/TSSForm.h"
#include "publish/forms/PublishWindows.h"
#include "shell/forms/HelpWindows.h"
#include "shell/forms/PreferenceWindows.h"
#include "shell/forms/TForm1.h"
#include "web/forms/LinkWindows.h"
#include "web/forms/MediaAndTextWindows.h"
#include "web/forms/MenuWindows.h"
#include "web/forms/TLinkChangeManager.h"

using namespace kv::base;
using namespace kv::editing;

// Help and fonts windows are made here rather than on first use, since showPopupHelp,
// showPopupHelpModal and showFontManager dereference them without a check. The main window is
// their parent and so deletes them; this class never does. Call it once per main window: a second
// call would make a second pair.
void ApplicationWindows::attach(AppContext& app, TForm1& mainWindow)
{
    mApp = &app;
    mMain = &mainWindow;
    mHelp = new TPopupHelpForm(&mainWindow);
    mFonts = new TFontSelectionForm(app, &mainWindow);
}

void ApplicationWindows::showColorPanel(ColorTarget target, QRgb colour)
{
    mMain->ShowColorPanel(target, colour);
}

// The argument is left unnamed because it is not used; the colour is read from the page's record,
// which must be set before this call.
void ApplicationWindows::applyPickedColor(QRgb)
{
    // The page has recorded the colour (canvas.pickedColor); the squares and the panel
    // show it from there.
    ShowPickedColor(mMain, mMain->ColorPanel);
}

QSize ApplicationWindows::askCustomPageSize()
{
    return AskCustomPageSize(*mApp, mMain);
}

QSize ApplicationWindows::askResizePageSize()
{
    return AskResizePageSize(*mApp, mMain);
}

QSize ApplicationWindows::askJpegSize()
{
    return mMain->AskJpegSize();
}

void ApplicationWindows::showSaveImageSize(QSize pictureSize)
{
    ShowSaveImageSize(*mApp, mMain, pictureSize);
}

QString ApplicationWindows::chooseRecentPage()
{
    return ChooseRecentPage(*mApp, mMain);
}

QString ApplicationWindows::chooseFavoriteFolder()
{
    return ShowFavoriteFoldersDialog(*mApp, mMain);
}

int ApplicationWindows::askLineThickness()
{
    return AskLineThickness(*mApp, mMain);
}

void ApplicationWindows::showCutoutPanel()
{
    ShowCutoutPanel(*mApp, mMain);
    // The page view is redrawn after the panel call returns, so it shows what the page holds by
    // then.
    mMain->RefreshPageView();
}

void ApplicationWindows::showImageAdjust()
{
    mMain->ShowImageAdjustPanel();
}

void ApplicationWindows::showWebServerSettings()
{
    ShowWebServerInfoForm(*mApp, mMain);
}

void ApplicationWindows::showMediaLinksManager()
{
    ShowMediaLinksForm(*mApp, mMain, false);
}

bool ApplicationWindows::showServerLogin(bool clearFields)
{
    return ShowFTPServerLoginForm(*mApp, mMain, clearFields);
}

void ApplicationWindows::showFamilyDatabase()
{
    // The callback captures the main window pointer by value instead of this object, so it stays
    // usable as long as the main window lives. The member pointer is handed over so that the same
    // window can serve the next opening.
    ShowFamilyDatabase(*mApp, mFamilyDatabase, mMain, [main = mMain] { main->RefreshPageView(); });
}

void ApplicationWindows::showAutoTreeManager()
{
    ShowAutoTreeManager(*mApp, mMain);
}

void ApplicationWindows::showAboutWindow()
{
    ShowAboutWindow(*mApp, mMain);
}

void ApplicationWindows::showPopupHelp(const QString& topic)
{
    ShowPopupHelp(*mApp, *mHelp, topic);
}

void ApplicationWindows::showPopupHelpModal()
{
    ShowPopupHelpModal(*mApp, *mHelp);
}

void ApplicationWindows::showFontManager()
{
    // show alone does not bring an already visible window forward, hence the raise. The call
    // returns at once, without waiting for the window to close.
    mFonts->show();
    mFonts->raise();
}

void ApplicationWindows::showCaptionManager()
{
    // The caption button is looked up by its object name. findChild returns null when no child has
    // that name, so renaming the button in the main window breaks this link without a compile
    // error. The callback redraws the page view.
    ShowCaptionManager(*mApp, mCaptions, mMain,
                       mMain->findChild<QWidget*>(QStringLiteral("btnImageCaption")),
                       [main = mMain] { main->RefreshPageView(); });
}

void ApplicationWindows::showLinkDialog(int kind)
{
    ShowLinkDialog(*mApp, mMain, kind);
}

void ApplicationWindows::showSlideshowEditor()
{
    ShowSlideshowEditor(*mApp, mSlideshowEditor, mMain);
}

void ApplicationWindows::showPanoImageMaker()
{
    ShowPanoImageMaker(*mApp, mPanoMaker, mMain);
}

void ApplicationWindows::showHolderPictureEditor(const kv::page::HolderPictureSetup& setup)
{
    // The setup is passed through unchanged, while the editor window itself is remembered in its
    // member between calls.
    ShowHolderPictureEditor(*mApp, mHolderPictureEditor, mMain, setup);
}

void ApplicationWindows::showBookPageEditor()
{
    ShowBookPageEditor(*mApp, mBookEditor, mMain);
}

void ApplicationWindows::showScrollingBanner()
{
    ShowScrollingBanner(*mApp, mMain);
}

void ApplicationWindows::showMenuEditor()
{
    ShowMenuEditor(*mApp, mMain);
}

void ApplicationWindows::showQRCodeMaker()
{
    ShowQRCodeMaker(*mApp, mMain);
}

void ApplicationWindows::showActionPageDialog()
{
    ShowActionPageDialog(*mApp, mMain);
}

void ApplicationWindows::showSiteManager()
{
    ShowFTPManagerForm(*mApp, mMain);
}

void ApplicationWindows::showLinkRepair()
{
    ShowLinkChangeManager(*mApp, mMain);
}

void ApplicationWindows::showAudioManager()
{
    ShowServerAudioManagerForm(*mApp, mMain);
}
