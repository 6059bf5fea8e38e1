/*
 * Checks what a page keeps and what it loses when it is reset, by filling every field first and
 * comparing the result with a page that was never used. Most settings are compared through the
 * text of the page file, where each line is a key and its value, so the list of kept keys decides
 * which of the two pages a line must match. What that text leaves out, such as sizes, undo
 * records, application flags and working files, is checked directly. The last test covers the open
 * dialogs, which the same reset closes.
 */
#include "PageFileTestSupport.h"

#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "pagefile/PageReset.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace kv::page;
using namespace kv::pagefile;

namespace {

// The keys of the page file whose values a reset keeps from the page it replaces.
const QStringList kKeptKeys = {
    "MainImageColor", "IsBackgroundTextured", "MainTexture", "ShadowDirection", "ImgID",
    "InternetAudioFile", "VidClosingX", "VidVisible", "PDFClosingX", "PDFVisible",
    "PopupPhotoClosingX", "PopupPhotoFlyoutBtn", "PopupPhotoBoundingRect",
    "PopupPhotoBoundingRectColor", "PopupPhotoFixedPosition", "PopupPhotoMouseover",
    "PopupPhotoFillColor", "MsgVisible", "MsgClosingX", "MsgFlyoutBtn", "MsgBoundingRect",
    "MsgBoundingRectColor", "MsgFixedPosition", "MsgFillColor", "MsgRatio", "SSDuration",
    "SSTransition", "CAROUSELSTYLESS", "LOOPSS", "SSRatio", "SSSingleTap", "SSLRTap",
    "SSClosingX", "SSFlyoutBtn", "MenuPhotoRatio", "MenuPhotoBoundingRect",
    "MenuPhotoRectColor", "MenuPhotoFillColor", "MenuTextSize", "MenuWidth"};

// The page's settings text, with the slideshow and template sections written whatever
// the page holds, so that their fields are compared too.
QStringList settingsLines(Page& page, const WorkingFolder& folder)
{
    // This changes the page it is given: the slideshow flag is raised and the tree gets at least
    // one point. Used pages and fresh pages must both come through here, or their line lists would
    // differ in length. It also means that these two fields can't be judged from the text.
    page.holderPresentFlags.slideshowHolder = true;
    page.treeTemplate.autoTreePointCount = std::max(page.treeTemplate.autoTreePointCount, 1);
    return ComposeCompositeFile(page, folder).lines;
}

std::map<QString, QString> firstValues(const QStringList& lines)
{
    // Keys repeat once per object, and emplace leaves an existing entry alone, so the first value
    // wins. The value is everything after the first "=", so "A=b=c" gives the key "A" and the
    // value "b=c".
    std::map<QString, QString> values;
    for (const QString& line : lines)
        values.emplace(line.section('=', 0, 0), line.section('=', 1));
    return values;
}

TEST(PageReset, IsAFreshPageButForWhatItKeeps)
{
    TestApp t;
    const WorkingFolder folder(t.app().paths.tempFilesDir);
    ASSERT_TRUE(folder.ensureExists());
    auto page = std::make_unique<Page>();
    FillEveryField(*page);
    WritePageFiles(*page, folder.path());
    // These four are not part of the settings text, so they get values of their own here and are
    // checked one by one at the end.
    page->pageWidth = 640;
    page->pageHeight = 480;
    page->pageInchesWidth = 8;
    page->maxGraphics = 120;
    // This has to be taken before the reset, which overwrites the same page.
    const std::map<QString, QString> before = firstValues(settingsLines(*page, folder));

    ResetPageSettings(*page);
    const QStringList reset = settingsLines(*page, folder);
    auto fresh = std::make_unique<Page>();
    const QStringList expected = settingsLines(*fresh, folder);
    const std::map<QString, QString> freshValues = firstValues(expected);

    // The loop below reads both lists by the same index, so it must stop here if the lengths
    // differ.
    ASSERT_EQ(reset.size(), expected.size()) << reset.join('\n').toStdString();
    for (qsizetype i = 0; i < reset.size(); ++i) {
        const QString key = reset[i].section('=', 0, 0);
        ASSERT_EQ(key, expected[i].section('=', 0, 0));
        if (kKeptKeys.contains(key)) {
            // If the filled value were equal to the fresh one, keeping it and resetting it would
            // look the same, and the next check would prove nothing.
            EXPECT_NE(before.at(key), freshValues.at(key)) << "the filled page sets " << key.toStdString();
            EXPECT_EQ(reset[i].section('=', 1), before.at(key)) << "kept: " << key.toStdString();
        } else {
            EXPECT_EQ(reset[i], expected[i]) << "as a fresh page: " << key.toStdString();
        }
    }
    // A key in the list that the file never writes, for instance a misspelled one, would be
    // skipped by the loop above without notice. This catches it.
    for (const QString& key : kKeptKeys)
        EXPECT_TRUE(freshValues.count(key)) << key.toStdString() << " is written";

    // What the file does not hold: the size and the limit stay, the objects are fresh.
    EXPECT_EQ(page->pageWidth, 640);
    EXPECT_EQ(page->pageHeight, 480);
    EXPECT_EQ(page->pageInchesWidth, 8.0f);
    EXPECT_EQ(page->maxGraphics, 120);
    // The objects are not kept: the first slot must equal that of an unused page, although it was
    // filled before.
    EXPECT_EQ(page->graphic(1), fresh->graphic(1));
}

TEST(PageReset, ReadingAPageFileStartsFromAFreshPage)
{
    // The same text read into a full page and into a fresh one gives the same page: no
    // record, setting or object of the page before leaks into the page read.
    const QStringList text = SplitCompositeText("MainImageColor=4278190335\nObjectType=1\n"
                                                "JpgID=4\nSavedImageID=4\n");
    auto full = std::make_unique<Page>();
    FillEveryField(*full);
    full->graphic(1).maskSpec = "mask.png";  // kept by a record's re-initialisation
    full->graphic(1).isCutout = 1;
    auto fresh = std::make_unique<Page>();
    // Both pages read the same lines, so any difference left between them can only come from what
    // the full page held before.
    ReadCompositeText(*full, text);
    ReadCompositeText(*fresh, text);

    EXPECT_EQ(full->graphicCount, 1);
    EXPECT_EQ(full->graphic(1), fresh->graphic(1));
    EXPECT_EQ(full->shadowDirection, fresh->shadowDirection);
    // The value comes from the text (4278190335 is 0xFF0000FF), which shows that the settings were
    // really read and not just cleared.
    EXPECT_EQ(full->mainImageColor, 4278190335u);
    EXPECT_EQ(full->webPage.menuItemCount, 0);
    EXPECT_EQ(full->multiPage.ssCount, 0);
    EXPECT_EQ(full->multiPage.bookPageCount, 0);
    EXPECT_EQ(full->treeTemplate, fresh->treeTemplate);
    EXPECT_EQ(full->holderPresentFlags, HolderPresentFlags{});
}

TEST(PageReset, LeavesANewPageAndAnEmptyWorkingFolder)
{
    TestApp t;
    Page& page = t.app().page;
    const WorkingFolder folder(t.app().paths.tempFilesDir);
    ASSERT_TRUE(folder.ensureExists());
    FillEveryField(page);
    WritePageFiles(page, folder.path());
    // The temporary QFile creates an empty file and closes it at the end of the statement, which
    // gives the reset one more kind of file to remove.
    QFile(folder.path() + kPanoTextFileName).open(QIODevice::WriteOnly);

    // A full page: 150 objects, 30 menu items, 100 slides, every holder and guide.
    page.graphicCount = kMaxObjectSlots;
    // Slots count from 1 to kMaxObjectSlots inclusive. Each object takes its own picture slot, so
    // none is free until the reset releases them.
    for (int i = 1; i <= kMaxObjectSlots; ++i) {
        page.graphic(i).pictureSlot = i;
        page.graphic(i).savedImageID = i;
        page.object(i).undoCoordinates[0].corners = PageCorners{0.5, 0, 0, 0};
        page.object(i).undoCoordinates[0].undoCnt = 3;
    }
    page.currentGraphic = 150;
    page.webPage.menuItemCount = kMaxMenuItems;
    // The last entry of the list is filled, so that a clearing loop that ends one short would be
    // noticed. The same goes for slide 100 below.
    page.webPage.menuItemNames[30] = "Last";
    page.webPage.menuItemTypes[30] = 2;
    page.webPage.menuItemLinks[30] = "MP-1.png";
    page.multiPage.ssCount = kMaxSlides;
    page.multiPage.slides[100].image = "SSImage9.png";
    page.multiPage.slides[100].captionUpper = "caption";
    page.multiPage.ssEditorFiles << "SSImage9.png";
    HolderPresentFlags& flags = page.holderPresentFlags;
    flags.embeddedPageHolder = flags.menuPhotoHolder = flags.menuPhotoGuide = true;
    flags.userGuide = flags.bookHolderAdded = flags.slideshowGuide = true;
    t.app().lifecycle.openedProject = t.app().lifecycle.isCardProject = true;
    t.app().view.zoomFactor = 3;
    page.pageName = "Trip";
    page.webPage.vidVisible = 1;  // not a new-page setting: kept
    page.multiPage.messageHolder.visible = 1;

    // Unlike ResetPageSettings, this takes the whole application: besides the page it resets the
    // lifecycle flags and the zoom, and it empties the working folder.
    ResetPage(t.app());

    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(page.graphicCount, 0);
    EXPECT_EQ(page.currentGraphic, 0);
    // With all slots taken before, a result of 1 shows that the lowest one was released; the last
    // object is checked on its own in the next line.
    EXPECT_EQ(page.lowestFreePictureSlot(), 1);
    EXPECT_EQ(page.graphic(150).pictureSlot, 0);
    EXPECT_EQ(page.object(150).undoCoordinates[0], TGraphicCoordinates{});
    // An emptied object is marked as changed, not as up to date.
    EXPECT_TRUE(page.object(150).graphicChanged);
    EXPECT_EQ(page.holderPresentFlags, HolderPresentFlags{});
    EXPECT_FALSE(t.app().lifecycle.openedProject);
    EXPECT_FALSE(t.app().lifecycle.isCardProject);
    EXPECT_FALSE(page.isTemplate());
    EXPECT_EQ(t.app().view.zoomFactor, 1.0);
    EXPECT_EQ(page.borderColor, 0xFF000000u);
    EXPECT_EQ(page.borderWidthNum, 0);
    EXPECT_TRUE(page.pageName.isEmpty());
    EXPECT_TRUE(page.pageFileSpec.isEmpty());
    EXPECT_TRUE(page.internetPageName.isEmpty());
    EXPECT_FALSE(page.isPageTemplate);
    EXPECT_TRUE(page.videoTutorialSpec.isEmpty());

    // The expected settings are built from the defaults plus the kept values, and the structs are
    // compared whole, so a field left over from the old page fails even if it isn't named here.
    PageWebSettings web;  // the new page's web settings, but for what a reset keeps
    web.vidClosingX = web.vidVisible = web.pdfClosingX = web.pdfVisible = 1;
    web.menuTextSize = "24";
    web.menuWidth = "Wide";
    EXPECT_EQ(page.webPage, web);

    const PageProjectSettings& m = page.multiPage;
    EXPECT_EQ(m.ssCount, 0);
    EXPECT_TRUE(m.slides[100].image.isEmpty());
    EXPECT_TRUE(m.slides[100].captionUpper.isEmpty());
    EXPECT_TRUE(m.ssEditorFiles.isEmpty());
    EXPECT_EQ(m.ssType, 0);
    EXPECT_EQ(m.slideshowHolder.visible, 1);
    EXPECT_EQ(m.slideshowHolder.ext, ".jpg");
    EXPECT_EQ(m.slideshowHolder.fillColor, 0xFF000000u);
    EXPECT_EQ(m.photoHolder.visible, 1);
    EXPECT_EQ(m.photoHolder.ext, ".jpg");
    EXPECT_EQ(m.messageHolder.ext, ".jpg");
    EXPECT_EQ(m.photoHolder.ratio, 0.0f);
    EXPECT_EQ(m.messageHolder.visible, 1);
    EXPECT_TRUE(m.pageCaptionUpper.isEmpty());
    EXPECT_EQ(m.pageCaptionColor, 0);
    EXPECT_EQ(m.bookPageCount, 0);
    EXPECT_EQ(m.bookPages[2], TBookPageRec{});
    EXPECT_EQ(m.bookStyle, 1);
    EXPECT_EQ(m.bookFlipSpeed, 1);
    // The two ratios have different starting values: 1 for the book's pages, 0 for its holder.
    EXPECT_EQ(m.bookPageRatio, 1.0f);
    EXPECT_EQ(m.bookHolderRatio, 0.0f);
    EXPECT_TRUE(m.bookThemeName.isEmpty());
    EXPECT_EQ(page.treeTemplate, PageTreeTemplate{});
}

}  // namespace

// The dialogs shown when the page changes (formOpenFlags) are all closed by the reset that
// every open, new page and close starts with, each lowering its flag.
TEST(PageReset, ClosesEveryOpenDialog)
{
    TestApp t;
    kv::platform::OpenForms& forms = t.app().formOpenFlags;
    QStringList closed;
    // This callback doesn't lower its own flag, so the reset has to do that itself for openNames
    // to be empty afterwards.
    forms.setOpen("InternetPageForm", [&] { closed << "InternetPageForm"; });
    forms.setOpen("PanoMakerForm", [&] {
        closed << "PanoMakerForm";
        // The entry is removed while its own callback is running, so the reset must cope with the
        // set of open forms changing as it goes through it.
        forms.setClosed("PanoMakerForm");  // as a window's own close does
    });
    forms.setOpen("TagPageLinkForm", [&] { closed << "TagPageLinkForm"; });
    // This dialog is closed before the reset, so its callback must not run; its name is missing
    // from both lists below.
    forms.setClosed("TagPageLinkForm");
    EXPECT_EQ(forms.openNames(), (QStringList{"InternetPageForm", "PanoMakerForm"}));
    ResetPage(t.app());
    EXPECT_EQ(closed, (QStringList{"InternetPageForm", "PanoMakerForm"}));
    EXPECT_TRUE(forms.openNames().isEmpty());
    ResetPage(t.app());  // nothing open: nothing to close
    // The count stays at 2, which shows that the first reset also dropped the callbacks and that
    // none runs twice.
    EXPECT_EQ(closed.size(), 2);
}
