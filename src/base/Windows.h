#pragma once

#include "base/ColorTarget.h"

#include <QRgb>
#include <QSize>
#include <QString>

namespace kv::page {
struct HolderPictureSetup;
}  // namespace kv::page

namespace kv::base {

// The windows and dialogs that code below the window layer opens: a menu row of the page
// layer opens the colour panel, a new page asks for its custom size, [KFT] opens the family
// database. The application implements every entry over its real windows, which know the
// context they open over, so a caller passes only what the window is opened with; a test scripts
// them, and a window nobody expected fails the test. Each entry is pure, so a build without
// one of them does not compile, and no menu row can be silently dead.
class Windows
{
public:
    virtual ~Windows() = default;

    // The colour panel, opened preset to `colour`, not modal; its OK applies the colour to
    // `target`.
    virtual void showColorPanel(ColorTarget target, QRgb colour) = 0;
    // The colour the eyedropper took from the page becomes the colour panel's current
    // colour (PickedColorRectClick).
    virtual void applyPickedColor(QRgb colour) = 0;
    // The custom page size dialog of a new page; an empty size when it was cancelled.
    virtual QSize askCustomPageSize() = 0;
    // The custom page size dialog for "Resize Page" (its OK records the new print size and
    // rescales the text boxes); an empty size when it was cancelled.
    virtual QSize askResizePageSize() = 0;
    // The JPEG size dialog of the "User Defined" export; an empty size when cancelled.
    virtual QSize askJpegSize() = 0;
    // The image size dialog of "Save Selected Image", modal, opened with the selected
    // picture's size; its OK writes the picture.
    virtual void showSaveImageSize(QSize pictureSize) = 0;
    // The recent pages dialog; the chosen page's path, "" when none was chosen.
    virtual QString chooseRecentPage() = 0;
    // The favourite folders dialog, modal; the folder chosen, "" when none was.
    virtual QString chooseFavoriteFolder() = 0;
    // The line thickness dialog, modal; the thickness chosen (0 when cancelled).
    virtual int askLineThickness() = 0;
    // The cut-out panel over the selected picture or colour panel, modal.
    virtual void showCutoutPanel() = 0;
    // The image adjustment panel for the selected picture, modal.
    virtual void showImageAdjust() = 0;
    // The web-server settings window, filled from the settings, not modal.
    virtual void showWebServerSettings() = 0;
    // The server log-in window, modal (empty fields when asked); true on a log-in.
    virtual bool showServerLogin(bool clearFields) = 0;
    // The family database window.
    virtual void showFamilyDatabase() = 0;
    // The Auto-Tree Manager, modal: the kind of the tree template just made (standard or
    // couples, and the couples' child places), stored in the page's tree template.
    virtual void showAutoTreeManager() = 0;
    // The about window, modal.
    virtual void showAboutWindow() = 0;
    // The popup help window showing one topic of the help file beside the asking window.
    virtual void showPopupHelp(const QString& topic) = 0;
    // The popup help window as it stands (the topic it showed last), modal.
    virtual void showPopupHelpModal() = 0;
    // The preferred fonts manager, not modal.
    virtual void showFontManager() = 0;
    // The caption manager, not modal, on the selected picture's captions or, with nothing
    // selected, the page's; a selected object of another kind is refused with an alert.
    virtual void showCaptionManager() = 0;
    // The link dialog of one link kind (the record's `linkType` number: 1 audio, 3 page,
    // 8 PDF, 9 e-mail, 10 inserted HTML, 16 embedded page, 17 address; 2 popup text, 7 video,
    // 11 media link) for the selected object, pre-filled from it; the popup text window is
    // modal, the others are not. The [Link] menu has made its checks before.
    virtual void showLinkDialog(int kind) = 0;
    // The slideshow editor over the page's slides, not modal.
    virtual void showSlideshowEditor() = 0;
    // The Media Links window ([Internet] "Media Links Manager"), not modal.
    virtual void showMediaLinksManager() = 0;
    // The "Filmstrip Image Maker" over the filmstrip picture set, not modal.
    virtual void showPanoImageMaker() = 0;
    // The holder picture editor ("Popup Photo Manager") filled from `setup`, modal when the
    // setup says so.
    virtual void showHolderPictureEditor(const page::HolderPictureSetup& setup) = 0;
    // The book editor over the page's flip book, not modal.
    virtual void showBookPageEditor() = 0;
    // The banner dialog ("Banner Definition") over the page's banner settings, modal.
    virtual void showScrollingBanner() = 0;
    // The menu editor ("Menu Manager") on the selected object, not modal.
    virtual void showMenuEditor() = 0;
    // The "QR Code Maker", not modal.
    virtual void showQRCodeMaker() = 0;
    // The Action Page window ("Build Action Page"), not modal, over the fields the command
    // filled for the open page; the server folder chosen in it becomes the current server
    // folder.
    virtual void showActionPageDialog() = 0;
    // The FTP site manager ("Action Pages Manager"), modal; the log-in window instead while
    // the program user is not logged in.
    virtual void showSiteManager() = 0;
    // The link repair window ("Link Change Manager"), not modal, reset at each opening.
    virtual void showLinkRepair() = 0;
    // The server audio manager ("Audio Files Manager"), modal, its list filled at once.
    virtual void showAudioManager() = 0;
};

}  // namespace kv::base
