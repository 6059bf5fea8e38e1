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

void ApplicationWindows::attach(AppContext& app, TForm1& mainWindow)
{
    mMain = &mainWindow;
    mHelp = new TPopupHelpForm(&mainWindow);
    mFonts = new TFontSelectionForm(app, &mainWindow);
}

void ApplicationWindows::showColorPanel(AppContext&, ColorTarget target, QRgb colour)
{
    mMain->ShowColorPanel(target, colour);
}

void ApplicationWindows::applyPickedColor(AppContext&, QRgb)
{
    // The page has recorded the colour (canvas.pickedColor); the squares and the panel
    // show it from there.
    ShowPickedColor(mMain, mMain->ColorPanel);
}

QSize ApplicationWindows::askCustomPageSize(AppContext& app)
{
    return AskCustomPageSize(app, mMain);
}

QSize ApplicationWindows::askResizePageSize(AppContext& app)
{
    return AskResizePageSize(app, mMain);
}

QSize ApplicationWindows::askJpegSize(AppContext&)
{
    return mMain->AskJpegSize();
}

void ApplicationWindows::showSaveImageSize(AppContext& app, QSize pictureSize)
{
    ShowSaveImageSize(app, mMain, pictureSize);
}

QString ApplicationWindows::chooseRecentPage(AppContext& app)
{
    return ChooseRecentPage(app, mMain);
}

QString ApplicationWindows::chooseFavoriteFolder(AppContext& app)
{
    return ShowFavoriteFoldersDialog(app, mMain);
}

int ApplicationWindows::askLineThickness(AppContext& app)
{
    return AskLineThickness(app, mMain);
}

void ApplicationWindows::showCutoutPanel(AppContext& app)
{
    ShowCutoutPanel(app, mMain);
    mMain->RefreshPageView();
}

void ApplicationWindows::showImageAdjust(AppContext&)
{
    mMain->ShowImageAdjustPanel();
}

void ApplicationWindows::showWebServerSettings(AppContext& app)
{
    ShowWebServerInfoForm(app, mMain);
}

void ApplicationWindows::showMediaLinksManager(AppContext& app)
{
    ShowMediaLinksForm(app, mMain, false);
}

bool ApplicationWindows::showServerLogin(AppContext& app, bool clearFields)
{
    return ShowFTPServerLoginForm(app, mMain, clearFields);
}

void ApplicationWindows::showFamilyDatabase(AppContext& app)
{
    ShowFamilyDatabase(app, mFamilyDatabase, mMain, [main = mMain] { main->RefreshPageView(); });
}

void ApplicationWindows::showAutoTreeManager(AppContext& app)
{
    ShowAutoTreeManager(app, mMain);
}

void ApplicationWindows::showAboutWindow(AppContext& app)
{
    ShowAboutWindow(app, mMain);
}

void ApplicationWindows::showPopupHelp(AppContext& app, const QString& topic)
{
    ShowPopupHelp(app, *mHelp, topic);
}

void ApplicationWindows::showPopupHelpModal(AppContext& app)
{
    ShowPopupHelpModal(app, *mHelp);
}

void ApplicationWindows::showFontManager(AppContext&)
{
    mFonts->show();
    mFonts->raise();
}

void ApplicationWindows::showCaptionManager(AppContext& app)
{
    ShowCaptionManager(app, mCaptions, mMain,
                       mMain->findChild<QWidget*>(QStringLiteral("btnImageCaption")),
                       [main = mMain] { main->RefreshPageView(); });
}

void ApplicationWindows::showLinkDialog(AppContext& app, int kind)
{
    ShowLinkDialog(app, mMain, kind);
}

void ApplicationWindows::showSlideshowEditor(AppContext& app)
{
    ShowSlideshowEditor(app, mSlideshowEditor, mMain);
}

void ApplicationWindows::showPanoImageMaker(AppContext& app)
{
    ShowPanoImageMaker(app, mPanoMaker, mMain);
}

void ApplicationWindows::showHolderPictureEditor(AppContext& app, const kv::page::HolderPictureSetup& setup)
{
    ShowHolderPictureEditor(app, mHolderPictureEditor, mMain, setup);
}

void ApplicationWindows::showBookPageEditor(AppContext& app)
{
    ShowBookPageEditor(app, mBookEditor, mMain);
}

void ApplicationWindows::showScrollingBanner(AppContext& app)
{
    ShowScrollingBanner(app, mMain);
}

void ApplicationWindows::showMenuEditor(AppContext& app)
{
    ShowMenuEditor(app, mMain);
}

void ApplicationWindows::showQRCodeMaker(AppContext& app)
{
    ShowQRCodeMaker(app, mMain);
}

void ApplicationWindows::showActionPageDialog(AppContext& app)
{
    ShowActionPageDialog(app, mMain);
}

void ApplicationWindows::showSiteManager(AppContext& app)
{
    ShowFTPManagerForm(app, mMain);
}

void ApplicationWindows::showLinkRepair(AppContext& app)
{
    ShowLinkChangeManager(app, mMain);
}

void ApplicationWindows::showAudioManager(AppContext& app)
{
    ShowServerAudioManagerForm(app, mMain);
}
