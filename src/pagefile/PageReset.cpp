#include "pagefile/PageReset.h"

#include "base/AppContext.h"
#include "base/FolderOps.h"
#include "page/MoveUndo.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"

#include <QFile>

void ResetPageSettings(PageDocument& page)
{
    ResetAllUndoCounters(page);
    page.resetObjects();  // records re-initialised, slots freed, present flags cleared
    for (int i = 1; i <= kMaxObjectSlots; ++i)
        page.object(i).graphicChanged = true;

    page.pageFileSpec.clear();
    page.currentProjectSpec.clear();
    page.savedFileSpec.clear();
    page.savedPNGSpec.clear();
    page.pageName.clear();
    page.pageNameLower.clear();
    page.openedProject = false;
    page.borderColor = 0xFF000000;
    page.borderWidthNum = 0;
    page.isTemplate = false;
    page.isCardProject = false;
    page.zoomFactor = 1.0;
    page.canvas.tools = CanvasToolState{};
    page.internetPageName.clear();
    page.isPageTemplate = false;
    page.hasTemplateVideoTutorial = false;
    page.hasTemplateTextTutorial = false;
    page.videoTutorialSpec.clear();
    page.textTutorialSpec.clear();

    PageWebSettings& w = page.webPage;
    w.internetPageTitle.clear();
    w.internetPageDescription.clear();
    w.internetPageKeywords.clear();
    w.webPageBGColor = QStringLiteral("$FFFFFFFF");
    w.popupTextBold = 0;
    w.popupTextScript = 0;
    w.popupTextTransparent = 1;
    w.popupTextClosingX = 0;
    w.popupTextBorder = 0;
    w.popupTextVisible = 1;
    w.popupTextFixedPosition = 0;
    w.popupTextSizeMultiplier = QStringLiteral("1");
    w.popupTextDefaultColorID = 0;
    w.captionForPopupPhoto = false;
    w.menuItemCount = 0;
    w.menuItemNames.fill({});
    w.menuItemTypes.fill(0);
    w.menuItemLinks.fill({});
    w.menuItemIsPano.fill(0);
    w.menuCaptionUpper.fill({});
    w.menuCaptionLower.fill({});
    w.menuCaptionTextSize.fill(0);
    w.menuCaptionColor.fill(0);
    w.menuCaptionSemi.fill(0);
    w.menuCaptionBanner.fill(0);
    w.menuCaptionOutline.fill(0);
    w.bannerText.clear();
    w.bannerURLLink.clear();
    w.bannerBackgroundColor.clear();
    w.bannerTextColor.clear();
    w.bannerColor = QStringLiteral("Blue on Blue");
    w.hasBannerURLLink = 0;
    w.scrollSpeed = 1;

    PageProjectSettings& m = page.multiPage;
    m.pageCaptionUpper.clear();
    m.pageCaptionLower.clear();
    m.pageCaptionOutline = 0;
    m.pageCaptionColor = 0;
    m.pageCaptionSemi = 0;
    m.pageCaptionBanner = 0;
    m.pageCaptionTextSize = 0;
    m.phRatio = 0.0f;
    m.photoHolderPixelWidth = 0;
    m.photoHolderPixelHeight = 0;
    m.popupPhotoVisible = 1;
    m.popupPhotoExt = QStringLiteral(".jpg");
    m.msgExt = QStringLiteral(".jpg");
    m.menuPhotoExt = QStringLiteral(".jpg");
    m.ssCount = 0;
    m.ssEditCount = 0;
    m.ssType = 0;
    m.ssCarouselDirection = 0;
    m.ssVisible = 1;
    m.ssFillColor = 0xFF000000;
    m.ssExt = QStringLiteral(".jpg");
    m.ssImages.fill({});
    m.ssFileSpecs.fill({});
    m.ssCaptionUppers.fill({});
    m.ssCaptionLowers.fill({});
    m.ssCaptionOutlines.fill(0);
    m.ssCaptionColors.fill(0);
    m.ssCaptionSemis.fill(0);
    m.ssCaptionBanners.fill(0);
    m.ssCaptionTextSizes.fill(0);
    m.ssIsPano.fill(0);
    m.ssEditorFiles.clear();
    m.bookPageCount = 0;
    m.bookBuildPageCount = 0;
    for (TBookPageRec& book : m.bookPages)
        InitBook(book);
    m.bookLayout = 0;
    m.bookStyle = 1;
    m.bookFlipSpeed = 1;
    m.bookLastPageNotice = 1;
    m.bookTapToOpenNotice = 1;
    m.bookPageCloseBtn = 0;
    m.bookVisibleAtOpen = 1;
    m.bookOpenDirection = 0;
    m.bookHolderRatio = 0.0f;
    m.bookPageRatio = 1.0f;
    m.bookThemeName.clear();

    page.treeTemplate = PageTreeTemplate{};
}

void ResetPage(AppContext& app)
{
    ResetPageSettings(app.page);
    const WorkingFolder folder = WorkingFolder::of(app);
    if (const auto pano = folder.filePath(QLatin1String(kPanoTextFileName)))
        QFile::remove(*pano);
    ClearFolder(app, folder.path());
}
