#include "PageFileTestSupport.h"

#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "pagefile/PageReset.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(PageReset, LeavesANewPageAndAnEmptyWorkingFolder)
{
    TestApp t;
    PageDocument& page = t.app().page;
    const WorkingFolder folder(t.app().paths.tempFilesDir);
    ASSERT_TRUE(folder.ensureExists());
    FillEveryField(page);
    WritePageFiles(page, folder.path());
    QFile(folder.path() + kPanoTextFileName).open(QIODevice::WriteOnly);

    // A full page: 150 objects, 30 menu items, 100 slides, every holder and guide.
    page.graphicCount = kMaxObjectSlots;
    for (int i = 1; i <= kMaxObjectSlots; ++i) {
        page.graphic(i).jpgID = i;
        page.graphic(i).savedImageID = i;
        page.object(i).undoCoordinates[0].corners = PageCorners{0.5, 0, 0, 0};
        page.object(i).undoCoordinates[0].undoCnt = 3;
    }
    page.currentGraphic = 150;
    page.webPage.menuItemCount = kMaxMenuItems;
    page.webPage.menuItemNames[30] = "Last";
    page.webPage.menuItemTypes[30] = 2;
    page.webPage.menuItemLinks[30] = "MP-1.png";
    page.multiPage.ssCount = kMaxSlides;
    page.multiPage.ssImages[100] = "SSImage9.png";
    page.multiPage.ssCaptionUppers[100] = "caption";
    page.multiPage.ssEditorFiles << "SSImage9.png";
    HolderPresentFlags& flags = page.holderPresentFlags;
    flags.embeddedPageHolder = flags.menuPhotoHolder = flags.menuPhotoGuide = true;
    flags.userGuide = flags.bookHolderAdded = flags.slideshowGuide = true;
    page.openedProject = page.isCardProject = true;
    page.zoomFactor = 3;
    page.pageName = "Trip";
    page.webPage.vidVisible = 1;  // not a new-page setting: kept
    page.multiPage.msgVisible = 1;

    ResetPage(t.app());

    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(page.graphicCount, 0);
    EXPECT_EQ(page.currentGraphic, 0);
    EXPECT_EQ(page.lowestFreePictureSlot(), 1);
    EXPECT_EQ(page.graphic(150).jpgID, 0);
    EXPECT_EQ(page.object(150).undoCoordinates[0], TGraphicCoordinates{});
    EXPECT_TRUE(page.object(150).graphicChanged);
    EXPECT_EQ(page.holderPresentFlags, HolderPresentFlags{});
    EXPECT_FALSE(page.openedProject);
    EXPECT_FALSE(page.isCardProject);
    EXPECT_FALSE(page.isTemplate);
    EXPECT_EQ(page.zoomFactor, 1.0);
    EXPECT_EQ(page.borderColor, 0xFF000000u);
    EXPECT_EQ(page.borderWidthNum, 0);
    EXPECT_TRUE(page.pageName.isEmpty());
    EXPECT_TRUE(page.pageFileSpec.isEmpty());
    EXPECT_TRUE(page.internetPageName.isEmpty());
    EXPECT_FALSE(page.isPageTemplate);
    EXPECT_TRUE(page.videoTutorialSpec.isEmpty());

    PageWebSettings web;  // the new page's web settings, but for what a reset keeps
    web.vidClosingX = web.vidVisible = web.pdfClosingX = web.pdfVisible = 1;
    web.menuTextSize = "24";
    web.menuWidth = "Wide";
    EXPECT_EQ(page.webPage, web);

    const PageProjectSettings& m = page.multiPage;
    EXPECT_EQ(m.ssCount, 0);
    EXPECT_TRUE(m.ssImages[100].isEmpty());
    EXPECT_TRUE(m.ssCaptionUppers[100].isEmpty());
    EXPECT_TRUE(m.ssEditorFiles.isEmpty());
    EXPECT_EQ(m.ssType, 0);
    EXPECT_EQ(m.ssVisible, 1);
    EXPECT_EQ(m.ssExt, ".jpg");
    EXPECT_EQ(m.ssFillColor, 0xFF000000u);
    EXPECT_EQ(m.popupPhotoVisible, 1);
    EXPECT_EQ(m.popupPhotoExt, ".jpg");
    EXPECT_EQ(m.msgExt, ".jpg");
    EXPECT_EQ(m.phRatio, 0.0f);
    EXPECT_EQ(m.msgVisible, 1);
    EXPECT_TRUE(m.pageCaptionUpper.isEmpty());
    EXPECT_EQ(m.pageCaptionColor, 0);
    EXPECT_EQ(m.bookPageCount, 0);
    EXPECT_EQ(m.bookPages[2], TBookPageRec{});
    EXPECT_EQ(m.bookStyle, 1);
    EXPECT_EQ(m.bookFlipSpeed, 1);
    EXPECT_EQ(m.bookPageRatio, 1.0f);
    EXPECT_EQ(m.bookHolderRatio, 0.0f);
    EXPECT_TRUE(m.bookThemeName.isEmpty());
    EXPECT_EQ(page.treeTemplate, PageTreeTemplate{});
}

}  // namespace
