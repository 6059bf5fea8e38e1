/*
 * Builds the state that page file tests start from, in memory and on disk. StartPage readies an
 * app with an open page and its two background images. FillEveryField gives a Page recognisable
 * values, so that a field lost or swapped on the way through a file shows up in a comparison.
 * WritePageFiles then creates files for names taken from that page, so it has to run after the
 * page is filled.
 */
#pragma once

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pixels/Bitmap.h"
#include "pixels/JpegFiles.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

// A made page of `size` shown at `view`: its working folder holds the background of
// `colour` and its screen copy at the view's size, as after a new page.
inline ::testing::AssertionResult StartPage(kv::base::AppContext& app, QSize size, QSize view, QRgb colour)
{
    // The result is an AssertionResult, so a caller can wrap the call in ASSERT_TRUE and see which
    // step failed.
    QDir().mkpath(app.paths.programDataDir);
    const kv::page::WorkingFolder folder = app.doc.folder;
    if (!folder.ensureExists())
        return ::testing::AssertionFailure() << "no working folder";
    app.page.pageWidth = size.width();
    app.page.pageHeight = size.height();
    app.view.viewImageSize = QSizeF(view);
    app.lifecycle.projectOpened = true;
    // The two images differ in size: the background has the page's pixels and the screen copy the
    // view's. If the first cannot be written the second is not tried, and the page and view fields
    // set above stay set.
    if (!kv::pixels::SaveBitmapFile(kv::pixels::Bitmap(size.width(), size.height(), colour), folder.path() + "_img_00.png")
        || !kv::pixels::SaveBitmapFile(kv::pixels::Bitmap(view.width(), view.height(), colour), folder.path() + "refBMP.jpg"))
        return ::testing::AssertionFailure() << "the background could not be written";
    return ::testing::AssertionSuccess();
}

// A page with objects of every kind and every field and section of the page file away
// from its default. Texts are bare names, so they come back exactly.
inline void FillEveryField(kv::page::Page& page)
{
    // A field added to Page needs a value here too. Left at its default, it would still compare
    // equal after a round trip that dropped it.
    page.borderWidthNum = 2;
    page.borderColor = 0xFF102030;
    page.mainImageColor = 0xFF405060;
    page.mainTexturized = true;
    page.mainTextureStr = "/textures/Linen.jpg";
    page.shadowDirection = 3;
    page.pageFileSpec = "/home/anna/Pages/Trip.kvp";
    page.internetPageName = "trip";
    page.isPageTemplate = true;
    page.hasTemplateVideoTutorial = true;
    page.videoTutorialSpec = "https://video.example/tutorial";
    page.hasTemplateTextTutorial = true;
    page.textTutorialSpec = "TemplateTutorial.txt";
    page.imgID = 17;
    page.internetAudioFileStr = "song.mp3";
    page.holderPresentFlags.slideshowHolder = true;

    kv::page::PageWebSettings& w = page.webPage;
    w.internetPageTitle = "Our trip";
    w.internetPageDescription = "Ten days, 3 countries";
    w.internetPageKeywords = "trip, summer";
    // This colour is kept as text with a leading $, unlike the numeric colours around it.
    w.webPageBGColor = "$FF112233";
    w.vidClosingX = 1;
    w.vidVisible = 1;
    w.pdfClosingX = 1;
    w.pdfVisible = 1;
    w.popupTextBold = 1;
    w.popupTextScript = 1;
    w.popupTextTransparent = 0;
    w.popupTextClosingX = 1;
    w.popupTextBorder = 1;
    w.popupTextVisible = 0;
    w.popupTextFixedPosition = 1;
    w.popupTextSizeMultiplier = "1.5";
    w.popupTextDefaultColorID = 4;
    // Menu items count from 1, so entry 0 of each array stays untouched.
    w.menuItemCount = 2;
    w.menuItemNames[1] = "Home";
    w.menuItemTypes[1] = 1;
    w.menuItemLinks[1] = "index";
    // The two leading blanks are part of the name; a reader that trims its text would lose them.
    w.menuItemNames[2] = "  Photo";
    w.menuItemTypes[2] = 2;
    // An item of type 2 links to a file that is packed with the page, so WritePageFiles creates
    // this one. Item 1 is of type 1 and its link is no file.
    w.menuItemLinks[2] = "MP-12.png";
    w.menuItemIsPano[2] = 1;
    w.menuCaptionUpper[2] = "Up";
    w.menuCaptionLower[2] = "Down";
    w.menuCaptionTextSize[2] = 3;
    w.menuCaptionColor[2] = 5;
    w.menuCaptionSemi[2] = 1;
    w.menuCaptionBanner[2] = 2;
    w.menuCaptionOutline[2] = 1;
    w.menuTextSize = "24";
    w.menuWidth = "Wide";
    w.bannerText = "Welcome";
    w.bannerURLLink = "https://example.org";
    w.hasBannerURLLink = 1;
    w.bannerColor = "White on Red";
    w.scrollSpeed = 2;
    w.bannerTextColor = "White";

    kv::page::PageProjectSettings& m = page.multiPage;
    m.ssType = 1;
    m.ssDuration = 3.25f;
    // A third has no exact binary form, so this catches a value written with too few digits; a
    // float needs up to 9 to come back the same. The 3.25 above is exact and would survive with
    // three.
    m.ssTransition = 1.0f / 3.0f;
    m.carouselStyleSS = true;
    m.ssCarouselDirection = 1;
    m.loopSS = true;
    m.slideshowHolder.ratio = 4.0f / 3.0f;
    m.ssSingleTap = 1;
    m.ssLRTap = 1;
    m.slideshowHolder.visible = 0;
    m.slideshowHolder.closingX = 1;
    m.slideshowHolder.flyoutBtn = 1;
    m.slideshowHolder.fillColor = 0xFF223344;
    m.slideshowHolder.ext = ".png";
    m.ssCount = 2;
    for (int i = 1; i <= 2; ++i) {
        // Gives SSImage111.png and SSImage222.png. The names, colours and pano flags differ
        // between the slides, so two slides that change places are noticed.
        m.slides[size_t(i)].image = QString("SSImage%1.png").arg(i * 111);
        m.slides[size_t(i)].fileSpec = QString("/photos/%1.jpg").arg(i);
        m.slides[size_t(i)].captionUpper = "Upper";
        m.slides[size_t(i)].captionLower = "Lower";
        m.slides[size_t(i)].captionOutline = 1;
        m.slides[size_t(i)].captionColor = i;
        m.slides[size_t(i)].captionSemi = 1;
        m.slides[size_t(i)].captionBanner = 2;
        m.slides[size_t(i)].captionTextSize = 4;
        m.slides[size_t(i)].isPano = i - 1;
    }
    m.photoHolder.visible = 0;
    m.photoHolder.closingX = 1;
    m.photoHolder.flyoutBtn = 1;
    m.photoHolder.boundingRect = 1;
    m.photoHolder.boundingRectColor = "white";
    m.photoHolder.fixedPosition = 1;
    m.popupPhotoMouseover = 1;
    m.photoHolder.fillColor = 0xFF445566;
    m.photoHolder.ext = ".png";
    m.photoHolder.ratio = 1.5f;
    m.messageHolder.visible = 1;
    m.messageHolder.closingX = 1;
    m.messageHolder.flyoutBtn = 1;
    m.messageHolder.boundingRect = 1;
    m.messageHolder.boundingRectColor = "black";
    m.messageHolder.fixedPosition = 1;
    // In the AARRGGBB order of QRgb the top byte is 0x80, an alpha of 128 out of 255. The other
    // holders' fills are opaque, so only this one shows a lost alpha.
    m.messageHolder.fillColor = 0x80FFFFFF;
    m.messageHolder.ext = ".png";
    m.messageHolder.ratio = 0.75f;
    m.menuPhotoHolder.ratio = 0.5f;
    m.menuPhotoHolder.boundingRect = 1;
    m.menuPhotoHolder.boundingRectColor = "white";
    m.menuPhotoHolder.fillColor = 0xFF000001;
    m.pageCaptionUpper = "Summer";
    m.pageCaptionLower = "2026";
    m.pageCaptionOutline = 1;
    m.pageCaptionColor = 10;
    m.pageCaptionSemi = 1;
    m.pageCaptionBanner = 2;
    m.pageCaptionTextSize = 5;
    m.bookPageCount = 2;
    m.bookHolderRatio = 1.25f;
    m.bookPageRatio = 0.7f;
    m.bookLayout = 2;
    m.bookStyle = 3;
    m.bookFlipSpeed = 2;
    m.bookLastPageNotice = 0;
    m.bookPageCloseBtn = 1;
    m.bookVisibleAtOpen = 0;
    m.bookTapToOpenNotice = 0;
    m.bookOpenDirection = 2;
    m.bookThemeName = "Leather";
    for (int i = 1; i <= 2; ++i) {
        // The records get the ids 41 and 42, and the same number goes into both image names, such
        // as BKBGImage-41.jpg. The image corners are text, not numbers.
        kv::page::TBookPageRec& b = m.bookPages[size_t(i)];
        b.BKIDStr = QString::number(40 + i);
        b.ImageX1Str = "0.1";
        b.ImageY1Str = "0.2";
        b.ImageX2Str = "0.9";
        b.ImageY2Str = "0.8";
        b.BKBGFileSpec = QString("BKBGImage-%1.jpg").arg(40 + i);
        b.BKimageFileSpec = QString("BKImage-%1.png").arg(40 + i);
        b.BKPageAudioLink = "page.mp3";
        b.BKisPano = 1;
        b.BKHTMLSpec = "page.html";
        b.BKImageRotation = 90;
        // The opposite sign to the image's rotation shows a lost minus or two exchanged rotations.
        b.BKBGRotation = -90;
    }

    kv::page::PageTreeTemplate& t = page.treeTemplate;
    t.autoTreePointCount = 3;
    for (int i = 1; i <= 3; ++i) {
        // A slot's four edges lie in four separate arrays under the same index. Slot 2 runs from
        // 0.2 to 0.25 across and from 0.2 to 0.3 down.
        t.autoTreeRects.X1[size_t(i)] = 0.1f * float(i);
        t.treeTemplateY1[size_t(i)] = 0.2f;
        t.treeTemplateX2[size_t(i)] = 0.1f * float(i) + 0.05f;
        t.treeTemplateY2[size_t(i)] = 0.3f;
    }
    t.autoTreeType = 1;
    t.numChildrenAutoTree = 4;
    t.addHistoryEventsBtn = 1;

    // Objects: a picture with a popup link, a text box, a colour panel, a grid panel,
    // a slideshow holder and a link tag.
    using K = kv::page::ObjectKind;
    // These arrays start at 0 while objects start at 1, hence the i - 1 below. Both must have as
    // many entries as graphicCount, or the loop reads past their end.
    const kv::page::ObjectKind kinds[] = {K::Picture, K::TextBox, K::Panel, K::Panel, K::Picture, K::Picture};
    const kv::page::HolderType holders[] = {kv::page::HolderType::None, kv::page::HolderType::None, kv::page::HolderType::None,
                                  kv::page::HolderType::None, kv::page::HolderType::SlideshowHolder, kv::page::HolderType::None};
    page.graphicCount = 6;
    for (int i = 1; i <= page.graphicCount; ++i) {
        kv::page::PageObject& o = page.object(i);
        kv::page::TCollageGraphic& g = o.graphic;
        g.typeID = kinds[i - 1];
        g.holderType = holders[i - 1];
        g.isLinkTag = i == 6;
        g.disabled = 1;
        g.visible = i % 2;
        g.stackOrder = i == 1 ? 0 : 1000;  // as the reader leaves a template's first object
        // The three ids come from separate ranges, 11 to 16, 71 to 76 and 21 to 26, so one stored
        // in another's place cannot pass unseen.
        g.pictureSlot = 10 + i;
        o.imgPtr = 70 + i;
        g.savedImageID = 20 + i;
        g.isMask = 1;
        g.isLine = 1;
        g.lineThickness = 6;
        g.textStyle.fontFamily = "Tahoma";
        g.textStyle.fontSize = 13.5f;
        g.textStyle.justify = 2;
        g.textStyle.bold = 1;
        g.textStyle.italic = 1;
        g.textStyle.underline = 1;
        g.textStyle.fontStyle = "Bold";
        g.geometry.initialScreenW = 1234.5f;
        g.geometry.initialScreenH = 777.25f;
        // 0.1 has no exact binary form, while the two sizes above do, so this is the value that
        // suffers from rounding.
        g.geometry.initialZoomFactor = 0.1f;
        g.fileSpec = "/photos/beach.jpg";
        g.fileName = "beach.jpg";
        g.geometry.corners.x1 = 0.125;
        g.geometry.corners.y1 = 0.25;
        g.geometry.corners.x2 = 0.875;
        g.geometry.corners.y2 = 0.75;
        // Only the text box has text. Its \r\n has to come back as both characters, not as a bare
        // newline or as the end of the value.
        g.text = i == 2 ? QString("Line one\r\nLine two") : QString();
        g.textStyle.color = 0xFF00FF00;
        g.frame.width = 12;
        g.frame.sizeStep = 3;
        g.frame.textureStr = "Wood.jpg";
        g.color = 0xFFABCDEF;
        g.toolID = 2;
        g.textureStr = "KVTX-Canvas.jpg";
        g.frame.color = 0xFF0000FF;
        g.geometry.proportional = 0;
        g.opacity = 0.6f;
        g.textStyle.outline = 0;
        g.dropShadow.width = 8;
        g.dropShadow.opacity = 40;
        g.dropShadow.angle = 135;
        g.textStyle.outlineColor = 0xFFFF00FF;
        g.captions.upper = "Up";
        g.captions.lower = "Low";
        g.captions.textSize = 2;
        g.captions.colorScheme = 7;
        g.captions.semi = 1;
        g.captions.banner = 1;
        g.captions.outline = 1;
        g.geometry.rotation = -37.5f;
        // Object 1 alone has a link; its photo and its popup text are two files, and
        // WritePageFiles creates both under these fixed names.
        g.link.type = i == 1 ? kv::page::LinkType::PopupPhoto : kv::page::LinkType::None;
        g.link.target = i == 1 ? QString("PH-5.png") : QString();
        g.link.textShowOnOpen = 1;
        g.link.photoShowOnOpen = 1;
        g.link.messageShowOnOpen = 1;
        g.link.pdfShowOnOpen = 1;
        g.link.popupCaptions.upper = "PU";
        g.link.popupCaptions.lower = "PL";
        g.link.popupCaptions.outline = 1;
        g.link.popupCaptions.colorScheme = 3;
        g.link.popupCaptions.semi = 1;
        g.link.popupCaptions.banner = 2;
        g.link.popupCaptions.textSize = 4;
        g.link.popupIsPano = 1;
        g.link.popupText = i == 1 ? QString("text77.txt") : QString();
        g.link.videoShowOnOpen = 1;
        g.link.videoStartMin = "1";
        g.link.videoStartSec = "30";
        g.link.videoAutoPlay = 1;
        g.link.videoLoop = 0;
        g.link.actionPageFit = 0;
        g.link.actionPageShowOnOpen = 1;
        g.link.mediaNewPage = 0;
        g.threeD.type = 2;
        g.threeD.depth = 8;
        g.threeD.angle = 5;
        g.threeD.gradient = 1;
        g.threeD.color = 0xFF406080;
        g.threeD.contrast = 30;
        g.threeD.useColor = true;
        g.isTextured = i == 2;
        g.blendMode = 3;
        g.isMainImage = i == 1;
        g.frame.isTextured = true;
        // Objects 3 and 4 are both panels, so only these flags and the grid path tell the grid
        // from the plain colour panel.
        g.isGrid = i == 4;
        g.isFrame = i == 4;
        g.gridSpec = i == 4 ? QString("/grids/Frame-03.png") : QString();
    }
}

// Writes small files under every name the filled page refers to.
inline void WritePageFiles(const kv::page::Page& page, const QString& folder)
{
    // The fixed names repeat literals from FillEveryField, such as PH-5.png and text77.txt, so a
    // change there has to be made here as well. The numbered names below are read from the page
    // and follow by themselves.
    QStringList names{"Composite.spc", "_img_00.png", "PH-5.png", "text77.txt", "MP-12.png",
                      "page.mp3", "CurrentPaper.jpg", "BKMatchBG.jpg"};
    for (int i = 1; i <= page.graphicCount; ++i)
        names << QString("imgJPG_%1.png").arg(page.graphic(i).pictureSlot);
    for (int i = 1; i <= page.multiPage.ssCount; ++i)
        names << page.multiPage.slides[size_t(i)].image;
    for (int i = 1; i <= page.multiPage.bookPageCount; ++i)
        names << page.multiPage.bookPages[size_t(i)].BKBGFileSpec
              << page.multiPage.bookPages[size_t(i)].BKimageFileSpec;
    for (const QString& name : names) {
        // The folder and name are joined as they are, so the folder must end in a separator.
        QFile file(folder + name);
        // Each file holds its own name, so content that ends up under the wrong name can be
        // recognised. A file that cannot be opened is passed over without a report.
        if (file.open(QIODevice::WriteOnly))
            file.write(("contents of " + name).toUtf8());
    }
}
