/*
 * Checks what adding an object to a page leaves behind: the object's fields, its rectangle in the
 * view, its picture file in the work folder and the messages shown on the way. The tests act
 * through AddMediaHolder, the menu rows run by RunMenuRow or the line drawing functions, then read
 * the result back from the page, the view and the disk. Answers and expected messages are handed
 * to the scripted prompter before the action that needs them, and allShown() at the end of a test
 * confirms that none was left over. Objects count from 1, and currentGraphic 0 means nothing is
 * selected. Expected sizes rest on the 1000 x 750 view that SetUp makes.
 */
#include "commands/CommandTable.h"
#include "page/AddObjects.h"
#include "page/CanvasEditing.h"
#include "page/DrawnLines.h"
#include "page/Holders.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "support/TestApp.h"

#include "PageTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::commands;

namespace {

// A 2000 x 1500 page shown 1000 x 750, nothing scrolled.
class AddObjectsTest : public ::testing::Test
{
protected:
    // Runs before each test body. The fixed view size is what makes the literal sizes in the tests
    // hold, so a change here shifts nearly all the expected rectangles.
    void SetUp() override
    {
        page().pageWidth = 2000;
        page().pageHeight = 1500;
        view().viewImageSize = QSizeF(1000, 750);
        view().viewVisibleSize = QSizeF(1000, 750);
        // Composing is replaced by a counter, so these tests don't depend on a composed page
        // image.
        replaceComposer(app(), [this](AppContext&) { ++composed; });
        // Text rendering returns an empty bitmap; the text box tests check placement, style and
        // files, not drawn letters.
        testOperations(app()).onRenderTextBox = [](AppContext&, int, QSize) { return Bitmap(); };
        // Pictures are written to this folder and read back by fullPicture, so it has to exist
        // before the first object is added.
        QDir().mkpath(app().paths.tempFilesDir);
    }

    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }
    PageView& view() { return t.app().view; }
    ScriptedPrompter& prompter() { return t.prompter; }
    // Plain joining with no separator added, so tempFilesDir must end in a slash, as the path set
    // in FailedPictureLeavesNoPresentHolder does.
    QString work(const QString& name) { return app().paths.tempFilesDir + name; }
    QRectF rectOf(int i) { return ObjectImageRect(view(), page(), i); }
    // Loads the saved file through the object's picture slot, not through its index, so it proves
    // what reached the disk. A missing file gives a null image of size 0 x 0, which the size
    // checks then catch.
    QImage fullPicture(int i) { return QImage(work(ImgJpgFileName(page().graphic(i).pictureSlot))); }

    // GoogleTest builds a new fixture for each test, so objects, flags and queued prompts in here
    // don't carry over from one test to the next.
    TestApp t;
    RecordingMenuHost host;
    int composed = 0;
};

// The tolerance of 0.01 view pixels absorbs rounding in the stored geometry; the label names the
// table row that failed.
void expectRect(const QRectF& got, double w, double h, const char* what)
{
    EXPECT_NEAR(got.width(), w, 0.01) << what;
    EXPECT_NEAR(got.height(), h, 0.01) << what;
}

// Looks at every second pixel in both directions, which is enough for caption strokes but could
// miss a single white dot. QRect's bottom() and right() are the last row and column inside the
// area, hence the <= in the loops. The mask drops alpha, so only the colour has to be white.
bool whiteIn(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                return true;
    return false;
}

}  // namespace

// One table row per kind, each added to an emptied page. With the view at W = 1000 and H = 750, a
// plain holder is W / 4 = 250 wide, and the 675 of the photo guide is 0.9 H.
TEST_F(AddObjectsTest, EveryHolderKindHasItsSizePlaceholderAndCaption)
{
    struct Case {
        HolderType h;
        int video;  // videoOrientation, -1 leaves it
        double w, ht;
        QSize picture;
        bool locked;
    };
    const Case cases[] = {
        {HolderType::SlideshowHolder, -1, 250, 250, {2000, 2000}, false},    {HolderType::PhotoHolder, -1, 250, 250, {2000, 2000}, false},
        {HolderType::TextHolder, -1, 250, 250, {2000, 2000}, false},    {HolderType::VideoHolder, 0, 500, 281.25, {2000, 3556}, false},
        {HolderType::VideoHolder, 1, 210.9375, 375, {2000, 1125}, false}, {HolderType::PdfHolder, -1, 250, 250, {2000, 2000}, false},
        {HolderType::GraphicMessageHolder, -1, 250, 250, {2000, 2000}, false},    {HolderType::BookHolder, -1, 500, 250, {2000, 1000}, false},
        {HolderType::BookPageGuide, -1, 675, 675, {2000, 2000}, true},     {HolderType::BookPageGuideUpDown, -1, 700, 700, {2000, 2000}, true},
        {HolderType::UserGuide, -1, 750, 375, {2000, 1000}, true},    {HolderType::TransparentUserGuide, -1, 750, 375, {2000, 1000}, true},
        {HolderType::EmbeddedPageHolder, -1, 250, 250, {2000, 2000}, false},   {HolderType::SlideshowGuide, -1, 750, 375, {2000, 1000}, true},
        {HolderType::PopupPhotoGuide, -1, 675, 675, {2000, 2000}, true},    {HolderType::GraphicMessageGuide, -1, 337.5, 675, {2000, 4000}, true},
        {HolderType::MenuPhotoHolder, -1, 250, 250, {2000, 2000}, false},   {HolderType::MenuPhotoGuide, -1, 1000, 250, {2000, 500}, false},
    };
    // These ratios are width over height and shape both the rectangle and the picture. For the
    // user guide, 2.0 gives 750 x 375 and a 2000 x 1000 picture; for the message guide, 0.5 gives
    // 337.5 x 675 and 2000 x 4000.
    view().canvas.userGuideRatio = 2.0;
    page().multiPage.slideshowHolder.ratio = 2.0f;
    page().multiPage.messageHolder.ratio = 0.5f;
    page().multiPage.menuPhotoHolder.ratio = 4.0f;  // too wide for 0.5 H: the width is the view's
    for (const Case& c : cases) {
        const std::string what = "holderType " + std::to_string(int(c.h));
        // Emptying the page keeps the new object at index 1 and lets both book page guides, and
        // both user guides, be added in turn, though a single page takes just one of each pair.
        page().resetObjects();
        // Rows with -1 run with whatever orientation was set last, so after the second video row
        // the value stays 1.
        if (c.video >= 0)
            app().menus.videoOrientation = c.video;
        AddMediaHolder(app(), c.h);
        // ASSERT rather than EXPECT, because the checks below read graphic(1) and make no sense
        // without it.
        ASSERT_EQ(page().graphicCount, 1) << what;
        const TCollageGraphic& g = page().graphic(1);
        EXPECT_EQ(g.holderType, c.h) << what;
        EXPECT_EQ(g.typeID, ObjectKind::Picture) << what;
        EXPECT_EQ(g.color, 0xFF008000u) << what;
        expectRect(rectOf(1), c.w, c.ht, what.c_str());
        EXPECT_EQ(g.disabled, c.locked ? 1 : 0) << what;
        // A locked guide is added disabled and left unselected, while the other kinds become the
        // current object.
        EXPECT_EQ(page().currentGraphic, c.locked ? 0 : 1) << what;
        // The flag is reached through a pointer that is dereferenced unchecked, so a kind added to
        // this table needs a flag of its own.
        EXPECT_TRUE(*HolderPresentFlag(page().holderPresentFlags, c.h)) << what;

        const QImage full = fullPicture(1);
        ASSERT_EQ(full.size(), c.picture) << what;
        // The kind's colour away from the caption; the white caption at the top.
        const QRgb colour = HolderPlaceholderColor(c.h);
        // Three pixels in from the bottom right corner: far from the caption, and inside the
        // border that the transparent guide draws.
        const QRgb probe = full.pixel(full.width() - 3, full.height() - 3);
        if (c.h == HolderType::TransparentUserGuide) {
            EXPECT_EQ(probe & 0xFFFFFF, 0x808080u) << what;  // the grey border
        } else {
            EXPECT_EQ(probe & 0xFFFFFF, colour & 0xFFFFFF) << what;
            // Searches the right half of the top 150 rows, so the caption has to reach past the
            // middle of the picture.
            EXPECT_TRUE(whiteIn(full, QRect(full.width() / 2, 0, full.width() / 2, 150))) << what;
        }
    }
}

// Layout 2 turns the holder by -90 degrees, while its saved picture stays an unturned 2000 x 1000.
TEST_F(AddObjectsTest, BookHolderHalfTranslucentTurnedByItsLayout)
{
    page().multiPage.bookLayout = 2;
    AddMediaHolder(app(), HolderType::BookHolder);
    ASSERT_EQ(page().graphicCount, 1);
    EXPECT_FLOAT_EQ(page().graphic(1).geometry.rotation, -90.0f);
    EXPECT_TRUE(page().holderPresentFlags.bookHolder);
    EXPECT_TRUE(page().holderPresentFlags.bookHolderAdded);
    const QImage saved(work("BKImg.png"));
    ASSERT_EQ(saved.size(), QSize(2000, 1000));
    // Both probes lie near the bottom edge, one on each side: the left one has alpha 0x44 (68 of
    // 255), the right one is opaque. The check needs the PNG, since JPEG holds no alpha.
    EXPECT_EQ(qAlpha(saved.pixel(10, 990)), 0x44);
    EXPECT_EQ(qAlpha(saved.pixel(1990, 990)), 0xFF);
}

// Of the first six additions three are refused, which leaves three objects. The two user guide
// kinds share one place on the page, as do the two book page guide kinds, so the second of a pair
// is refused even though its kind differs.
TEST_F(AddObjectsTest, OnePerPageAndObjectLimitRefusals)
{
    AddMediaHolder(app(), HolderType::SlideshowHolder);
    ASSERT_EQ(page().graphicCount, 1);
    prompter().expectMessage("A page can only have one Slideshow Holder");
    AddMediaHolder(app(), HolderType::SlideshowHolder);
    EXPECT_EQ(page().graphicCount, 1);

    AddMediaHolder(app(), HolderType::UserGuide);
    prompter().expectMessage("A page can only have one Screen Data Guide");
    AddMediaHolder(app(), HolderType::TransparentUserGuide);
    AddMediaHolder(app(), HolderType::BookPageGuide);
    prompter().expectMessage("A page can only have one Book Page Guide");
    AddMediaHolder(app(), HolderType::BookPageGuideUpDown);
    EXPECT_EQ(page().graphicCount, 3);

    page().resetObjects();
    FillWithObjects(page(), 150);
    prompter().expectMessage(kHolderObjectLimitMessage);
    AddMediaHolder(app(), HolderType::PhotoHolder);
    // A refusal at the object limit must come before the flag is set; otherwise the page would
    // claim a photo holder it doesn't have.
    EXPECT_FALSE(page().holderPresentFlags.photoHolder);
    EXPECT_TRUE(prompter().allShown());
}

// A plain file stands where a parent folder would be needed, so the work folder below it can't be
// created and saving the picture fails.
TEST_F(AddObjectsTest, FailedPictureLeavesNoPresentHolder)
{
    QFile blocker(t.root() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    app().paths.tempFilesDir = t.root() + "/blocker/work/";
    // The document holds its own folder besides the path in app().paths, so both are moved to the
    // blocked place.
    app().doc.folder = kv::page::WorkingFolder(app().paths.tempFilesDir);
    prompter().expectAlert(kImageLoadFailedMessage);
    AddMediaHolder(app(), HolderType::PhotoHolder);
    EXPECT_EQ(page().graphicCount, 0);
    EXPECT_FALSE(page().holderPresentFlags.photoHolder);
    EXPECT_TRUE(prompter().allShown());
}

TEST_F(AddObjectsTest, OnlyANewSlideshowHolderResetsTheSlideshowTiming)
{
    for (int k = int(HolderType::SlideshowHolder); k <= int(HolderType::MenuPhotoGuide); ++k) {
        const HolderType h = HolderType(k);
        page().resetObjects();
        // Cleared along with the objects, so a flag from an earlier round can't get in the way of
        // this one.
        page().holderPresentFlags = {};
        page().multiPage.ssDuration = 1.5f;
        page().multiPage.ssTransition = 0.5f;
        AddMediaHolder(app(), h);
        const bool slideshow = h == HolderType::SlideshowHolder;
        SCOPED_TRACE(HolderTypeName(h).toStdString());
        EXPECT_FLOAT_EQ(page().multiPage.ssDuration, slideshow ? 2.5f : 1.5f);
        EXPECT_FLOAT_EQ(page().multiPage.ssTransition, slideshow ? 0.75f : 0.5f);
    }
}

TEST_F(AddObjectsTest, GuidesNeedTheirHolder)
{
    prompter().expectAlert("Project must have a Photo Holder for guide to match", "Information");
    // The two leading spaces belong to the row's text and have to match it.
    RunMenuRow(app(), host, "Media Holder Guide", "  Photo Holder");
    EXPECT_EQ(page().graphicCount, 0);

    AddMediaHolder(app(), HolderType::PhotoHolder);
    RunMenuRow(app(), host, "Media Holder Guide", "  Photo Holder");
    ASSERT_EQ(page().graphicCount, 2);
    EXPECT_EQ(page().graphic(2).holderType, HolderType::PopupPhotoGuide);
    // The finders return the object's index, here 2 for the guide and 1 for its holder, and 0 when
    // the page has none.
    EXPECT_EQ(FindPopupPhotoGuideLayer(page()), 2);
    EXPECT_EQ(FindPhotoHolderID(page()), 1);
    EXPECT_EQ(FindSlideshowGuideLayer(page()), 0);

    prompter().expectAlert("Project must have a Book Holder for guide to match");
    RunMenuRow(app(), host, "Media Holder Guide", "  Book Holder");
    AddMediaHolder(app(), HolderType::BookHolder);
    // Drops the calls recorded so far, so the exact comparison below sees only what this row does:
    // it opens a further menu for the book page guide.
    host.calls.clear();
    RunMenuRow(app(), host, "Media Holder Guide", "  Book Holder");
    EXPECT_EQ(host.calls, QStringList{"third [Book Page Guide] 160"});
    EXPECT_EQ(app().menus.secondSendingDropdownText, "Book Page Guide");
    EXPECT_TRUE(prompter().allShown());
}

TEST_F(AddObjectsTest, UserGuideDraggedAfterChoosingItsKind)
{
    // The drag on the page (canvas editing) calls AddMediaHolder with the armed kind.
    view().canvas.guideRectKind = HolderType::TransparentUserGuide;
    // The height is cut to 750, and the width follows from the ratio: 750 x 0.5 = 375.
    view().canvas.userGuideRatio = 0.5;
    AddMediaHolder(app(), HolderType::TransparentUserGuide);
    ASSERT_EQ(page().graphicCount, 1);
    expectRect(rectOf(1), 375, 750, "tall user guide");  // 0.5 W high 1000 > 750: cut to H
    EXPECT_EQ(FindDataRectangleGuideLayer(page()), 1);
}

TEST_F(AddObjectsTest, TextBoxPlacedAndStyledFromTheLastTextBox)
{
    RunMenuRow(app(), host, "Add", "Text Box");
    ASSERT_EQ(page().graphicCount, 1);
    TCollageGraphic& g = page().graphic(1);
    EXPECT_EQ(g.typeID, ObjectKind::TextBox);
    // Corners are fractions of the view, not pixels: the box starts at 0.01 and is 0.5 wide. At
    // zoom 2 the width halves to 0.25, giving the 0.26 expected for the second box.
    EXPECT_DOUBLE_EQ(g.geometry.corners.x1, 0.01);
    EXPECT_DOUBLE_EQ(g.geometry.corners.x2, 0.51);
    EXPECT_NEAR(rectOf(1).height(), 60.0, 1e-9);
    EXPECT_FLOAT_EQ(g.textStyle.fontSize, 48.0f);
    EXPECT_EQ(g.textStyle.color, 0xFF000000u);
    EXPECT_EQ(page().currentGraphic, 1);
    EXPECT_TRUE(view().canvas.live.textPanelVisible);

    // Typed and committed: the next text box starts in its size and colour.
    view().canvas.live.textMemo = "Hello";
    view().canvas.live.fontColor = 0xFFFF0000;
    view().canvas.live.textSizeText = "30";
    app().doc.commitSelection();
    view().zoomFactor = 2.0;
    RunMenuRow(app(), host, "Add", "Text Box");
    ASSERT_EQ(page().graphicCount, 2);
    EXPECT_FLOAT_EQ(page().graphic(2).textStyle.fontSize, 30.0f);
    EXPECT_EQ(page().graphic(2).textStyle.color, 0xFFFF0000u);
    EXPECT_DOUBLE_EQ(page().graphic(2).geometry.corners.x2, 0.26);  // half as wide at zoom 2
}

TEST_F(AddObjectsTest, EmptyTextBoxCommittedLeavesNoFiles)
{
    RunMenuRow(app(), host, "Add", "Text Box");
    ASSERT_EQ(page().graphicCount, 1);
    // The path is worked out before the commit, because the object that holds the slot number is
    // gone afterwards.
    const QString picture = work(ImgJpgFileName(page().graphic(1).pictureSlot));
    ASSERT_TRUE(QFile::exists(picture));
    app().doc.commitSelection();  // nothing typed
    EXPECT_EQ(page().graphicCount, 0);
    EXPECT_FALSE(QFile::exists(picture));
}

TEST_F(AddObjectsTest, ColorPanelsLinkTagsGridsAndFrames)
{
    RunMenuRow(app(), host, "Add", "Color Panel");
    ASSERT_EQ(page().graphicCount, 1);
    EXPECT_EQ(page().graphic(1).typeID, ObjectKind::Panel);
    EXPECT_EQ(page().graphic(1).color, 0xFF000000u);
    EXPECT_EQ(page().graphic(1).toolID, 0);
    EXPECT_EQ(fullPicture(1).size(), QSize(1500, 1500));
    expectRect(rectOf(1), 250, 250, "panel");

    // With the book editor open the same menu row makes a different panel: light blue, toolID 1
    // and tall. Its 600 x 1600 picture has the ratio 0.375, half of the 0.75 set here.
    view().canvas.bookEditorOpen = true;
    page().multiPage.bookHolderRatio = 0.75f;
    RunMenuRow(app(), host, "Add", "Color Panel");
    ASSERT_EQ(page().graphicCount, 2);
    EXPECT_EQ(page().graphic(2).color, 0xFFADD8E6u);
    EXPECT_EQ(page().graphic(2).toolID, 1);
    EXPECT_EQ(fullPicture(2).size(), QSize(600, 1600));
    EXPECT_TRUE(view().canvas.live.selectionRect.proportional);
    view().canvas.bookEditorOpen = false;

    RunMenuRow(app(), host, "Add", "Link Tag");
    ASSERT_EQ(page().graphicCount, 3);
    EXPECT_EQ(page().graphic(3).isLinkTag, 1);
    EXPECT_EQ(page().graphic(3).dropShadow.opacity, 100);

    QStringList shownColours;
    ColorTarget target = ColorTarget::PageOrSelection;
    // The hook records into local variables by reference, so it must not be called after this test
    // body ends.
    scriptedWindows(app()).onShowColorPanel = [&](AppContext&, ColorTarget opened, QRgb c) {
        shownColours << QString::number(c, 16);
        target = opened;
    };
    struct Case { const char* row; int isFrame; };
    for (const Case& c : {Case{"Photo Grid", 0}, Case{"Photo Frame", 1}}) {
        // Only the path matters here: it is stored as gridSpec, and this test doesn't create the
        // file.
        prompter().expectOpenFile(t.root() + "/grid.jpg");
        RunMenuRow(app(), host, "Add", c.row);
        const TCollageGraphic& g = page().graphic(page().graphicCount);
        EXPECT_EQ(g.isGrid, 1) << c.row;
        EXPECT_EQ(g.isFrame, c.isFrame) << c.row;
        EXPECT_EQ(g.gridSpec, t.root() + "/grid.jpg") << c.row;
        // The colour panel's OK places the new grid or frame only when told which it is.
        EXPECT_EQ(target, c.isFrame ? ColorTarget::NewPhotoFrame : ColorTarget::NewGrid) << c.row;
    }
    EXPECT_EQ(shownColours, (QStringList{"ff000000", "ff000000"}));
    EXPECT_TRUE(prompter().allShown());
}

TEST_F(AddObjectsTest, RowsThatCannotGoOnSayWhy)
{
    prompter().expectMessage(kNeedSlideshowHolderMessage);
    RunMenuRow(app(), host, "Add", "  Slideshow Images");
    prompter().expectMessage(kNeedBookHolderMessage);
    RunMenuRow(app(), host, "Add", "  Book Pages");
    int banners = 0;
    scriptedWindows(app()).onShowScrollingBanner = [&](AppContext&) { ++banners; };
    RunMenuRow(app(), host, "Add", "  Scrolling Banner");
    EXPECT_EQ(banners, 1);

    // A favourite folder chosen: the picture chooser starts there; none chosen: nothing.
    QDir().mkpath(t.root() + "/fav");
    scriptedWindows(app()).onChooseFavoriteFolder = [](AppContext&) { return QString(); };
    RunMenuRow(app(), host, "Add", "From Favorite Folders");
    scriptedWindows(app()).onChooseFavoriteFolder = [this](AppContext&) { return t.root() + "/fav"; };
    // An empty selection ends the row after the chooser has opened, which is enough to record its
    // start folder.
    prompter().expectOpenFiles({});
    RunMenuRow(app(), host, "Add", "From Favorite Folders");
    EXPECT_TRUE(prompter().lastStartFolder.startsWith(t.root() + "/fav"));

    AddMediaHolder(app(), HolderType::SlideshowHolder);
    int editorOpened = 0;
    scriptedWindows(app()).onShowSlideshowEditor = [&](AppContext&) { ++editorOpened; };
    RunMenuRow(app(), host, "Add", "  Slideshow Images");
    EXPECT_EQ(editorOpened, 1);

    // No free picture slot: the mask row says so as information, pictures as an error.
    page().resetObjects();
    FillWithObjects(page(), 150);
    // Raised above the 150 objects so that the object limit isn't met first and the lack of a
    // picture slot is what gets reported.
    page().maxGraphics = 200;
    prompter().expectAlert(kPictureSlotLimitMessage, "Information");
    RunMenuRow(app(), host, "Add", "Image Mask");
    prompter().expectAlert(kPictureSlotLimitMessage, "Error Alert");
    RunMenuRow(app(), host, "Add", "Picture(s)");
    EXPECT_TRUE(prompter().allShown());
}

// An entry gives its number plus 2, so "1" becomes 3 and "99" becomes 101; zero, empty and
// non-numeric entries give 0. Angles within 10 degrees of level become 0, and those steeper than
// 80 become 90.
TEST(DrawnLines, ThicknessEntriesAndSnappedAngles)
{
    const std::pair<const char*, int> entries[] = {
        {"1", 3}, {"2", 4}, {"05", 7}, {"99", 101}, {"0", 0}, {"00", 0}, {"", 0}, {"x", 0}};
    for (const auto& [entry, want] : entries)
        EXPECT_EQ(LineThicknessFromEntry(entry), want) << entry;

    struct Case { QPointF a, b; double want; };
    const Case angles[] = {
        {{100, 100}, {300, 120}, 0.0},  // 5.7 degrees
        {{100, 100}, {105, 200}, 90.0},
        {{105, 100}, {100, 200}, 90.0},
        {{100, 100}, {100, 200}, 90.0},  // straight down
        {{0, 0}, {100, 100}, 45.0},
        {{0, 0}, {100, -30}, std::atan(-0.3) * 180 / std::numbers::pi},
    };
    for (const Case& c : angles)
        EXPECT_NEAR(SnappedLineAngle(c.a, c.b), c.want, 1e-9) << c.b.x() << "," << c.b.y();
    // Just inside the snapping bands snaps; just outside stays.
    const auto at = [](double degrees) {
        // Builds an end point 1000 units away at the given angle. Unsnapped results go through
        // cosine, sine and back, hence their looser tolerance of 1e-6.
        const double r = degrees * std::numbers::pi / 180.0;
        return SnappedLineAngle({0, 0}, {1000 * std::cos(r), 1000 * std::sin(r)});
    };
    EXPECT_NEAR(at(9.99), 0.0, 1e-9);
    EXPECT_NEAR(at(10.01), 10.01, 1e-6);
    EXPECT_NEAR(at(79.99), 79.99, 1e-6);
    EXPECT_NEAR(at(80.01), 90.0, 1e-9);
    // Steep lines that slope the other way also give +90, not -90, so an upright line has a single
    // angle.
    EXPECT_NEAR(at(-80.01), 90.0, 1e-9);
}

TEST_F(AddObjectsTest, LineDrawnByDragAfterItsThickness)
{
    // A thickness of 0 means no line was chosen, so the page must not be armed for drawing.
    scriptedWindows(app()).onAskLineThickness = [](AppContext&) { return 0; };
    RunMenuRow(app(), host, "Add", "Line");
    EXPECT_NE(view().canvas.pressMode, PressMode::DrawLine);

    scriptedWindows(app()).onAskLineThickness = [](AppContext&) { return 4; };
    RunMenuRow(app(), host, "Add", "Line");
    ASSERT_EQ(view().canvas.pressMode, PressMode::DrawLine);
    EXPECT_TRUE(host.calls.contains("hide menus")) << "the page is free for the drag";
    // The drag: the press holds the line's start, the release makes the line.
    PressOnPage(app(), Qt::LeftButton, Qt::NoModifier, QPointF(100, 100));
    ReleaseOnPage(app(), QPointF(300, 120));
    ASSERT_EQ(page().graphicCount, 1);
    const TCollageGraphic& g = page().graphic(1);
    EXPECT_EQ(g.isLine, 1);
    EXPECT_EQ(g.typeID, ObjectKind::Panel);
    EXPECT_EQ(g.lineThickness, 4);
    EXPECT_FLOAT_EQ(g.geometry.rotation, 0.0f);
    const QRectF r = rectOf(1);
    // The length is that of the slanted drag, not its horizontal part: the square root of 200² +
    // 20² is about 201. The angle of 5.7 degrees has snapped to 0.
    EXPECT_NEAR(r.width(), 201.0, 0.01);
    EXPECT_NEAR(r.height(), 4.0, 0.01);
    // 110 is the mean of the two end heights, 100 and 120.
    EXPECT_NEAR(r.top(), 110.0, 0.01);

    // Thicker afterwards; at zoom 2 a thickness of 4 is 2 view pixels.
    view().zoomFactor = 2.0;
    // ChangeLineThickness takes no index and works on the active object, so the line has to be
    // activated first.
    ActivateSubImage(app().doc, app().operations, 1);
    ChangeLineThickness(app().doc, app().operations, 4);
    EXPECT_NEAR(rectOf(1).height(), 2.0, 0.01);

    // A click without a drag draws nothing.
    view().canvas.lineStart = view().canvas.lineEnd = QPointF(50, 50);
    FinishDrawnLine(app().doc, app().prompter, app().operations, 4);
    EXPECT_EQ(page().graphicCount, 1);

    // With the line already on the page, 149 more objects make 150, so the next line is refused
    // and the count stays put.
    FillWithObjects(page(), 149);
    view().canvas.lineStart = QPointF(0, 0);
    view().canvas.lineEnd = QPointF(100, 0);
    prompter().expectAlert(kObjectLimitMessage, "Information");
    FinishDrawnLine(app().doc, app().prompter, app().operations, 4);
    EXPECT_EQ(page().graphicCount, 150);
    EXPECT_TRUE(prompter().allShown());
}
