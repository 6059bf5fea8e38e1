/*
 * Exercises cropping and cutting out, from the menu row that starts an operation to the picture
 * file it leaves. Crop presets put a frame over the selected object or the whole page, and the cut
 * is made only when the frame is applied. Cut-outs go through a session that holds the preview,
 * the selection and a mask, and is then applied to the object. Most tests select an object with
 * addShown, act, and read the stored picture back from the working folder. Sizes are chosen so
 * that the scale between shown frame, preview and stored picture is easy to follow.
 */
#include "commands/CommandTable.h"
#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "render/RenderFixture.h"

#include "base/MenuHost.h"
#include "page/ObjectPictures.h"
#include "page/PresetMenus.h"
#include "page/Selection.h"
#include "commands/CommandTable.h"
#include "editing/CropTool.h"
#include "editing/Cutout.h"
#include "editing/PageCrop.h"
#include "editing/PanelPicture.h"
#include "pixels/Canvas.h"
#include "pixels/PictureFiles.h"
#include "support/RecordingMenuHost.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"

#include <QFileInfo>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;
using namespace kv::commands;

namespace {

using RecordingHost = RecordingMenuHost;

// Red on the left half, blue on the right, opaque.
Bitmap halves(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, x < w / 2 ? 0xFFFF0000 : 0xFF0000FF);
    return b;
}

// Adds to the render fixture a way to place a selected object by its pixels on screen, short names
// for the live crop state, and a menu host that records its calls.
class CropCutoutTest : public RenderTest
{
protected:
    // A selected object shown in the frame `shown` (page-image pixels) whose stored
    // picture is `picture` (none when empty).
    int addShown(ObjectKind typeID, const QRectF& shown, const Bitmap& picture = {},
                 const std::function<void(TCollageGraphic&)>& tweak = {})
    {
        // Corners are stored as fractions of the page, so the pixel frame is divided by the page
        // image size as it is at this moment. A test that needs another view size sets it before
        // calling addShown.
        const QSizeF image = PageImageSize(view(), page());
        const int i = add(typeID, shown.left() / image.width(), shown.top() / image.height(),
                          shown.right() / image.width(), shown.bottom() / image.height(),
                          0xFFFF0000, tweak);
        // The picture goes to the slot's file and to the object in memory, since an operation may
        // read either.
        if (!picture.isEmpty()) {
            EXPECT_TRUE(kv::pixels::SaveBitmapFile(picture, workingFile(ImgJpgFileName(page().graphic(i).pictureSlot))));
            page().object(i).picture = MakePictureCopies(picture).picture;
        }
        page().currentGraphic = i;
        ActivateSubImage(app().doc, app().operations, i);
        // Set after the activation, so that both frames hold exactly the numbers the test gave,
        // without rounding from the fractions.
        live().subImage = shown;
        live().selectionRect.rect = shown;
        return i;
    }
    LiveControls& live() { return view().canvas.live; }
    CropFrames& crop() { return view().canvas.crop; }
    // Reads the slot's file again each time, so the checks see what was saved and not the copy in
    // memory.
    Bitmap stored(int i) { return LoadPictureFile(workingFile(ImgJpgFileName(page().graphic(i).pictureSlot))); }
    // The tolerance absorbs the rounding of values that pass through float, such as ratios and the
    // previous object's size.
    void expectRect(const QRectF& r, double x, double y, double w, double h)
    {
        EXPECT_NEAR(r.x(), x, 0.05);
        EXPECT_NEAR(r.y(), y, 0.05);
        EXPECT_NEAR(r.width(), w, 0.05);
        EXPECT_NEAR(r.height(), h, 0.05);
    }
    RecordingHost host;
};

// --- Presets ---------------------------------------------------------------------------

TEST_F(CropCutoutTest, PicturePresetsSizeTheFrameAndItsRatio)
{
    struct Case
    {
        const char* row;
        bool standard;
        QSizeF shown;
        QSizeF previous;  // the previous object's size, 0 x 0 for none
        QSizeF frame;
        double ratio;
    };
    // The frame keeps the ratio and stays within the object. "Keep Object Aspect" takes half of
    // 400 x 300. The square is 225, three quarters of the shorter side 300. A previous object of
    // 300 x 100 has ratio 3, so half the width, 200, gives a height of 66.67. "Golden Portrait"
    // takes 0.38 and 0.62 of 300, which is 114 x 186.
    const Case cases[] = {
        {"Keep Object Aspect", false, {400, 300}, {}, {200, 150}, 400.0 / 300},
        {"Square Aspect", false, {300, 500}, {}, {225, 225}, 1},
        {"Prev Object Aspect", false, {100, 600}, {100, 200}, {50, 100}, 0.5},
        {"Prev Object Aspect", false, {400, 100}, {300, 100}, {200, 200.0 / 3}, 3},
        {"Golden Portrait", true, {300, 500}, {}, {114, 186}, 0.38 / 0.62},
        {"16:9 Landscape", true, {400, 300}, {}, {1600.0 / 7.5, 120}, 16.0 / 9},
    };
    view().viewImageSize = QSizeF(1000, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Emptying the page makes the next object number 1 again, so the cases do not build on
        // each other.
        page().graphicCount = 0;
        addShown(ObjectKind::Picture, QRectF(QPointF(10, 10), c.shown));
        view().canvas.previous.width = float(c.previous.width());
        view().canvas.previous.height = float(c.previous.height());
        host.calls.clear();
        if (c.standard)
            RunMenuRow(app(), host, "Standard Aspects", QString::fromLatin1(c.row));
        else
            RunMenuRow(app(), host, "Crop", QString::fromLatin1(c.row));
        ASSERT_TRUE(live().cropRectVisible);
        expectRect(live().cropRect, 16, 16, c.frame.width(), c.frame.height());
        EXPECT_TRUE(crop().cropRectProportional);
        EXPECT_NEAR(crop().cropRatio, c.ratio, 1e-5);
        // While a crop frame is up, neither the selection frame nor the canvas takes the mouse, so
        // a drag can reach the crop frame only.
        EXPECT_FALSE(live().selectionRect.hitTest);
        EXPECT_FALSE(crop().canvasHitTest);
        EXPECT_EQ(host.calls, QStringList{QStringLiteral("hide menus")});
        // For the first case this is 200 + 20 = 220, measured from the frame's width and not from
        // its right edge on the page.
        EXPECT_NEAR(crop().cropButtonsLeft, c.frame.width() + 20, 0.05);
    }
}

TEST_F(CropCutoutTest, GoldenGuideLinesStandAtTheGoldenCuts)
{
    addShown(ObjectKind::Picture, QRectF(0, 0, 300, 500));
    RunMenuRow(app(), host, "Standard Aspects", QStringLiteral("Golden Portrait"));
    const Bitmap& guide = live().cropGuide;
    ASSERT_EQ(guide.size(), QSize(300, 500));
    // A line covers its pixel or its neighbour.
    const auto column = [&](int x, int y) {
        // Adds the alpha of three neighbouring pixels, because a smoothed line may be split over
        // two of them: two halves of about 128 still sum to more than 200.
        return qAlpha(guide.pixel(x - 1, y)) + qAlpha(guide.pixel(x, y)) + qAlpha(guide.pixel(x + 1, y));
    };
    const auto row = [&](int x, int y) {
        return qAlpha(guide.pixel(x, y - 1)) + qAlpha(guide.pixel(x, y)) + qAlpha(guide.pixel(x, y + 1));
    };
    EXPECT_GT(column(114, 250), 200);  // 0.38 of the width
    EXPECT_GT(row(150, 310), 200);     // 0.62 of the height
    // Lines at thirds would stand at x = 100 and y = 166, so these two places must be empty.
    EXPECT_EQ(column(100, 250), 0);    // no thirds
    EXPECT_EQ(row(150, 166), 0);
}

TEST_F(CropCutoutTest, BackgroundAspectBringsTheSelectionInAndKeepsThePageRatio)
{
    page().pageWidth = 3000;
    page().pageHeight = 2000;
    view().viewImageSize = QSizeF(600, 400);
    addShown(ObjectKind::Picture, QRectF(-40, 50, 200, 300));
    RunMenuRow(app(), host, "Crop", QStringLiteral("Background Aspect"));
    // The object starts 40 pixels outside the left edge. The preset moves it to 25 so that the
    // crop frame can be reached, and the selection frame and the picture frame have to move
    // together.
    EXPECT_EQ(live().selectionRect.rect.left(), 25);
    EXPECT_EQ(live().subImage.left(), 25);
    // The ratio comes from the page, 3000 / 2000 = 1.5, and not from the 200 x 300 object: 225 /
    // 150 = 1.5.
    expectRect(live().cropRect, 16, 16, 225, 150);
    EXPECT_FLOAT_EQ(crop().cropRatio, 1.5f);
}

TEST_F(CropCutoutTest, PresetsThatCannotStartSayWhyAndLeaveTheMenusOpen)
{
    addShown(ObjectKind::Picture, QRectF(0, 0, 200, 100));
    // The object just added is the only one, so there is no previous size to take a ratio from.
    // Each refusal needs its own queued alert.
    for (const char* row : {"Prev Object Aspect", "Oval-Fit Prev Object"}) {
        t.prompter.expectAlert(QStringLiteral("No previous object has been selected"));
        RunMenuRow(app(), host, "Crop", QString::fromLatin1(row));
    }
    t.prompter.expectAlert(QStringLiteral("No previous object has been selected"));
    RunMenuRow(app(), host, "Crop Full Page", QStringLiteral("Prev Object Aspect"));
    EXPECT_FALSE(live().cropRectVisible);
    EXPECT_FALSE(crop().bgCropRectVisible);
    // No call to the host means that the menus were not closed, so another row can be chosen right
    // after the alert.
    EXPECT_TRUE(host.calls.isEmpty());

    page().graphicCount = 0;
    addShown(ObjectKind::TextBox, QRectF(0, 0, 200, 100));
    t.prompter.expectAlert(QStringLiteral("This operation only applies to Images"));
    RunMenuRow(app(), host, "Crop", QStringLiteral("Standard Aspects"));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(CropCutoutTest, OvalPresetsArmTheOvalCutAndOtherPresetsClearIt)
{
    addShown(ObjectKind::Picture, QRectF(0, 0, 200, 100));
    RunMenuRow(app(), host, "Crop", QStringLiteral("Oval-Random"));
    EXPECT_TRUE(crop().cropOvalMode);
    EXPECT_FALSE(crop().cropRectProportional);
    // The random presets start at half the object each way, here 100 x 50 from 200 x 100, and
    // leave the ratio free.
    expectRect(live().cropRect, 16, 16, 100, 50);
    // The oval mode is state that outlives the frame. Without a reset, this rectangular preset
    // would cut an oval.
    RunMenuRow(app(), host, "Crop", QStringLiteral("Random Aspect"));
    EXPECT_FALSE(crop().cropOvalMode);
}

TEST_F(CropCutoutTest, PagePresetsWaitForDoCropAndACancelKeepsThePage)
{
    page().pageWidth = 3000;
    page().pageHeight = 2000;
    page().pageInchesWidth = 10;
    page().pageInchesHeight = 6.6667f;
    view().viewImageSize = QSizeF(600, 400);
    lifecycle().projectSizeText = QStringLiteral("before");

    RunMenuRow(app(), host, "Standard BG Aspects", QStringLiteral("4X6 Portrait"));
    ASSERT_TRUE(crop().bgCropRectVisible);
    // The 4 x 6 ratio inside a 600 x 400 view: 240 high and 240 x 4 / 6 = 160 wide.
    expectRect(crop().bgCropRect, 16, 16, 160, 240);
    EXPECT_FLOAT_EQ(crop().cropRatio, float(4.0 / 6));
    // Only the size text changes at this point, to 4 x 300 = 1200 by 6 x 300 = 1800 pixels. The
    // page keeps its size in pixels and inches until the crop is applied.
    EXPECT_EQ(lifecycle().projectSizeText, QStringLiteral("4in.X6in.: 1200px X 1800px"));
    EXPECT_EQ(page().pageWidth, 3000);
    EXPECT_EQ(page().pageInchesWidth, 10.0f);

    CancelPageCrop(app().doc);
    EXPECT_FALSE(crop().bgCropRectVisible);
    EXPECT_TRUE(crop().canvasHitTest);
    // The preset has overwritten the size text, so cancelling must bring back the text from before
    // it.
    EXPECT_EQ(lifecycle().projectSizeText, QStringLiteral("before"));
    EXPECT_EQ(page().pageWidth, 3000);
    EXPECT_EQ(page().pageHeight, 2000);
    EXPECT_EQ(page().pageInchesWidth, 10.0f);

    RunMenuRow(app(), host, "Crop Full Page", QStringLiteral("Random Aspect"));
    expectRect(crop().bgCropRect, 16, 16, 300, 200);
    EXPECT_FALSE(crop().bgCropProportional);
    // -1 marks a pending crop without a print size of its own, which is right for a frame of free
    // shape.
    EXPECT_EQ(crop().pendingPage.inchesWidth, -1.0f);
    RunMenuRow(app(), host, "Crop Full Page", QStringLiteral("Square Aspect"));
    expectRect(crop().bgCropRect, 16, 16, 300, 300);
    EXPECT_EQ(crop().pendingPage.inchesWidth, 8.0f);
    // The 8 inches of the square preset are only pending. The page still holds its own 10.
    EXPECT_EQ(page().pageInchesWidth, 10.0f);
}

// --- Page crop -------------------------------------------------------------------------

TEST_F(CropCutoutTest, PageCropRefitsEveryObjectToTheCut)
{
    const int inside = addPicture(0.25, 0.5, 0.5, 0.75);
    const int across = addPicture(0.0, 0.0, 0.5, 0.5);
    page().currentGraphic = 0;

    // The whole page leaves every fraction as it was.
    ASSERT_TRUE(CropPageToRect(app(), 400, 300, 0, 0));
    EXPECT_DOUBLE_EQ(page().graphic(inside).geometry.corners.x1, 0.25);
    EXPECT_DOUBLE_EQ(page().graphic(inside).geometry.corners.y2, 0.75);

    // The right half: the object across the cut's left edge gets a fraction below 0.
    ASSERT_TRUE(CropPageToRect(app(), 200, 300, 100, 0));
    EXPECT_EQ(page().pageWidth, 200);
    EXPECT_EQ(page().pageHeight, 300);
    // The arguments are width, height, left and top, so this cut starts at x = 100 and is 200
    // wide. The object from 0 to 200 becomes (0 - 100) / 200 = -0.5 and (200 - 100) / 200 = 0.5.
    // The fraction is not clamped, so the object keeps its size and hangs over the edge.
    EXPECT_DOUBLE_EQ(page().graphic(across).geometry.corners.x1, -0.5);
    EXPECT_DOUBLE_EQ(page().graphic(across).geometry.corners.x2, 0.5);
    EXPECT_DOUBLE_EQ(page().graphic(inside).geometry.corners.x1, 0.0);
    EXPECT_TRUE(page().object(inside).graphicChanged);
    EXPECT_EQ(ReadPictureFile(workingFile("_img_00.png")).size(), QSize(200, 300));
    // The reference copy is written anew with the page, at half its size: 200 x 300 gives 100 x
    // 150.
    EXPECT_EQ(ReadPictureFile(workingFile("refBMP.jpg")).size(), QSize(100, 150));
}

TEST_F(CropCutoutTest, PageCropSetsThePrintSizeAndEnlargesOnlyASmallerCut)
{
    // No print size: the first crop gives one of pixels / 300.
    ASSERT_TRUE(CropPageToRect(app(), 300, 150, 0, 0));
    EXPECT_FLOAT_EQ(page().pageInchesWidth, 1.0f);
    EXPECT_FLOAT_EQ(page().pageInchesHeight, 0.5f);

    // Smaller both ways than 2 x 1 inches: enlarged to 600 on the long side.
    page().pageInchesWidth = 2;
    page().pageInchesHeight = 1;
    ASSERT_TRUE(CropPageToRect(app(), 200, 100, 0, 0));
    // At 300 pixels an inch, 2 x 1 inches ask for 600 x 300. The cut of 200 x 100 falls short both
    // ways and is scaled by 3.
    EXPECT_EQ(page().pageWidth, 600);
    EXPECT_EQ(page().pageHeight, 300);

    // Larger in one direction: kept at its own size.
    page().pageInchesWidth = 1;
    page().pageInchesHeight = 3;
    ASSERT_TRUE(CropPageToRect(app(), 400, 100, 0, 0));
    // 1 x 3 inches ask for 300 x 900. The height of 100 is too small, but the width of 400 exceeds
    // 300, and that alone prevents the enlargement.
    EXPECT_EQ(page().pageWidth, 400);
    EXPECT_EQ(page().pageHeight, 100);
}

TEST_F(CropCutoutTest, AFailedPageCropLeavesObjectsAndPageAsTheyWere)
{
    const int i = addPicture(0.25, 0.5, 0.5, 0.75);
    // Without the background file the crop has nothing to cut. It has to notice this before it
    // touches the corners of any object.
    QFile::remove(workingFile("_img_00.png"));
    t.prompter.expectAlert(QString::fromLatin1(kPageCropFailedMessage));
    EXPECT_FALSE(CropPageToRect(app(), 200, 150, 10, 10));
    EXPECT_EQ(page().graphic(i).geometry.corners.x1, 0.25);
    EXPECT_EQ(page().pageWidth, 400);

    // The background is restored, so that the second failure can only come from the width of 0.5,
    // which holds no whole pixel.
    kv::pixels::SaveBitmapFile(Bitmap(400, 300, 0xFFFFFFFF), workingFile("_img_00.png"));
    t.prompter.expectAlert(QString::fromLatin1(kPageCropFailedMessage));
    EXPECT_FALSE(CropPageToRect(app(), 0.5, 150, 0, 0));
    EXPECT_EQ(page().graphic(i).geometry.corners.x1, 0.25);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(CropCutoutTest, DoCropAppliesThePresetAndCutsTheFramedPart)
{
    // The view is as large as the page, 400 x 300, so one pixel of the frame is one pixel of the
    // background.
    view().viewImageSize = QSizeF(400, 300);
    RunMenuRow(app(), host, "Standard BG Aspects", QStringLiteral("4X6 Landscape"));
    // The frame of 120 x 180 view pixels in a 400 x 300 view; the preset's scale is
    // 1800 x 1200, the background's 400 x 300.
    crop().bgCropRect = QRectF(100, 60, 120, 80);
    CropPageToFrame(app());
    EXPECT_FALSE(crop().bgCropRectVisible);
    EXPECT_TRUE(crop().canvasHitTest);
    // 120 x 80 of background pixels, smaller than 6 x 4 inches: enlarged to 1800 x 1200.
    EXPECT_EQ(page().pageWidth, 1800);
    EXPECT_EQ(page().pageHeight, 1200);
    EXPECT_FLOAT_EQ(page().pageInchesWidth, 6.0f);
}

// --- Crop tool -------------------------------------------------------------------------

TEST_F(CropCutoutTest, FullFrameCropKeepsThePictureSize)
{
    const int i = addShown(ObjectKind::Picture, QRectF(50, 40, 200, 150), halves(400, 300));
    RunMenuRow(app(), host, "Crop", QStringLiteral("Random Aspect"));
    // The crop frame is measured from the object's top-left corner, not from the page. The picture
    // is stored at twice its shown size, so 200 x 150 covers the whole 400 x 300.
    live().cropRect = QRectF(0, 0, 200, 150);
    CropToFrame(app());
    const Bitmap cut = stored(i);
    EXPECT_NEAR(cut.width(), 400, 1);
    EXPECT_NEAR(cut.height(), 300, 1);
    EXPECT_FALSE(live().cropRectVisible);
    // Applying the crop has to undo what the preset switched off, or canvas and selection would
    // stay deaf to the mouse.
    EXPECT_TRUE(crop().canvasHitTest);
    EXPECT_TRUE(live().selectionRect.hitTest);
    EXPECT_TRUE(QFileInfo::exists(workingFile(LastJpgFileName(page().graphic(i).pictureSlot))));
}

TEST_F(CropCutoutTest, CropCutsTheFramedPartAndMovesTheObjectFrame)
{
    const int i = addShown(ObjectKind::Picture, QRectF(50, 40, 200, 150), halves(400, 300),
                           [](TCollageGraphic& g) { g.frame.width = 6; });
    RunMenuRow(app(), host, "Crop", QStringLiteral("Oval-Random"));
    live().cropRect = QRectF(100, 0, 100, 150);  // the blue right half
    CropToFrame(app());
    const Bitmap cut = stored(i);
    // The frame from x = 100 to 200 is doubled to 200 to 400 in the stored picture, which leaves
    // 200 x 300 pixels, all from the blue half.
    ASSERT_EQ(cut.size(), QSize(200, 300));
    // The oval touches the middle of each side, so the corners turn transparent while the centre
    // keeps its colour.
    EXPECT_EQ(qAlpha(cut.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(cut.pixel(199, 299)), 0);
    EXPECT_EQ(cut.pixel(100, 150), 0xFF0000FFu);
    // The border of 6 is dropped by the cut.
    EXPECT_EQ(page().graphic(i).frame.width, 0);
    EXPECT_FALSE(crop().cropOvalMode);
    // The object shrinks to the part that was framed and stays where that part was on the page: 50
    // + 100 = 150 from the left.
    expectRect(live().subImage, 150, 40, 100, 150);
    EXPECT_EQ(live().selectionRect.rect, live().subImage);
}

TEST_F(CropCutoutTest, ReleasePastAnEdgeRestoresTheRatio)
{
    const QSizeF parent(200, 150);
    // Dragged to the bottom edge: the height was cut short; width follows the height.
    const QRectF hit(20, 50, 160, 100);
    const QRectF mended = KeepCropRatio(hit, parent, QPointF(150, 120), 2.0f);
    // The pointer is near the bottom, so the height of 100 is kept and the width becomes 100 x 2 =
    // 200. In the next call it is near the right edge, so the width of 160 is kept and the height
    // becomes 160 / 2 = 80. Away from both edges the rectangle is returned as it came.
    EXPECT_EQ(mended.size(), QSizeF(200, 100));
    EXPECT_EQ(KeepCropRatio(hit, parent, QPointF(190, 20), 2.0f).size(), QSizeF(160, 80));
    EXPECT_EQ(KeepCropRatio(hit, parent, QPointF(10, 10), 2.0f), hit);

    // The drag itself stops at the object's frame and the release mends it.
    addShown(ObjectKind::Picture, QRectF(0, 0, 200, 150));
    RunMenuRow(app(), host, "Crop", QStringLiteral("Square Aspect"));
    // The square preset gives 0.75 x 150 = 112.5 from an origin of 16, so the press lands exactly
    // on the frame's bottom-right corner and starts a resize.
    ASSERT_TRUE(PressCropFrame(app().doc, CropFrameKind::Picture, QPointF(16 + 112.5, 16 + 112.5)));
    DragCropFrame(app().doc, CropFrameKind::Picture, QPointF(200, 260));
    // The drag aims at y = 260, far below the object's height of 150. The frame may lose its ratio
    // while it is held at the edge, which is why the equality is checked only after the release.
    EXPECT_LE(live().cropRect.bottom(), 150.0);
    ReleaseCropFrame(app().doc, CropFrameKind::Picture, QPointF(200, 260));
    EXPECT_NEAR(live().cropRect.width(), live().cropRect.height(), 1e-9);
}

TEST_F(CropCutoutTest, CropButtonsJumpInsideNearThePageEdge)
{
    view().viewImageSize = QSizeF(400, 300);
    addShown(ObjectKind::Picture, QRectF(100, 0, 200, 150));
    live().cropRect = QRectF(10, 10, 100, 100);
    PlaceCropButtons(app().doc);
    // With room to the right, the buttons stand 2 pixels past the frame's width: 100 + 2 = 102.
    EXPECT_EQ(crop().cropButtonsLeft, 102.0f);
    live().subImage.moveLeft(250);
    PlaceCropButtons(app().doc);
    // The object now starts at 250, so the frame ends at 250 + 10 + 100 = 360 on a page 400 wide.
    // The buttons move inside the frame, 2 pixels from its right side.
    EXPECT_EQ(crop().cropButtonsLeft, float(100 - kCropButtonWidth - 2));
}

TEST_F(CropCutoutTest, CopyMakesANewObjectAndKeepsTheOriginal)
{
    const int i = addShown(ObjectKind::Picture, QRectF(50, 40, 200, 150), halves(400, 300));
    RunMenuRow(app(), host, "Crop", QStringLiteral("Random Aspect"));
    live().cropRect = QRectF(0, 0, 100, 150);
    CopyCroppedPart(app());
    ASSERT_EQ(page().graphicCount, 2);
    // The copy must leave the source file alone. Only the new object, number 2, holds the cut: 100
    // of 200 shown pixels is half of 400, which is the red half.
    EXPECT_EQ(stored(i).size(), QSize(400, 300));
    EXPECT_EQ(stored(2).size(), QSize(200, 300));
    EXPECT_EQ(stored(2).pixel(10, 10), 0xFFFF0000u);

    page().graphicCount = 0;
    addShown(ObjectKind::Panel, QRectF(0, 0, 100, 100));
    t.prompter.expectAlert(QString::fromLatin1(kCropImagesOnlyMessage));
    CopyCroppedPart(app());
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(CropCutoutTest, TheCropListIsRefusedForHoldersAndLines)
{
    // What the toolbar's "Crop" does.
    const auto openCropPresets = [this] {
        // The check shows its own alert and returns false, so the list must be opened only after
        // it has agreed.
        if (CropPresetsApply(app().doc, app().prompter))
            OpenSecondDropdown(app(), host, QStringLiteral("Crop"), kCropListWidth);
    };
    // Both tweaks leave the object a picture by type, so the refusal has to look at the holder
    // kind and the line flag as well.
    for (auto tweak : {std::function<void(TCollageGraphic&)>([](TCollageGraphic& g) { g.holderType = HolderType::PhotoHolder; }),
                       std::function<void(TCollageGraphic&)>([](TCollageGraphic& g) { g.isLine = 1; })}) {
        page().graphicCount = 0;
        addShown(ObjectKind::Picture, QRectF(0, 0, 100, 100), {}, tweak);
        t.prompter.expectAlert(QStringLiteral("This command does not apply to this type of object"));
        openCropPresets();
    }
    EXPECT_TRUE(host.calls.isEmpty());
    page().graphicCount = 0;
    // A panel may open the list, although CopyCroppedPart refuses one.
    addShown(ObjectKind::Panel, QRectF(0, 0, 100, 100));
    openCropPresets();
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("second [Crop] 142")});
}

// --- Cut-out shapes and masks ------------------------------------------------------------

TEST_F(CropCutoutTest, ShapeMasksFollowTheStoredPicture)
{
    const int i = addShown(ObjectKind::Picture, QRectF(0, 0, 200, 150), halves(400, 300));
    CutoutSession s = StartCutoutSession(app().doc, i);
    s.preview = CutoutPreviewSize(s.working, 300);
    // The limit is a fifth of the working picture's 800 pixels, so the slider at its end, 160,
    // reads as 20 percent.
    EXPECT_EQ(s.radiusMax, 800 / 5);
    CutoutRadiusChanged(s, s.radiusMax);
    EXPECT_EQ(s.radiusLabel, QStringLiteral("Corner Radius % = 20"));

    StartOvalCutout(app().doc, s);
    EXPECT_EQ(s.shape, CutoutShape::Oval);
    EXPECT_EQ(s.selection, QRectF(1, 1, 201, 201));
    EXPECT_EQ(s.mode, 2);
    Bitmap mask = ReadPictureFile(workingFile("MaskBMP.jpg"));
    // The mask is built large, with its long side at 3600, and keeps the 4 : 3 shape of the stored
    // picture.
    ASSERT_EQ(mask.size(), QSize(3600, 2700));
    // Light means kept and dark means cut away. The mask is read back from a JPEG, so the checks
    // allow for values close to 0 and 255.
    EXPECT_LT(qRed(mask.pixel(2, 2)), 30);
    EXPECT_GT(qRed(mask.pixel(1800, 1350)), 225);

    StartRectangleCutout(app().doc, s);
    EXPECT_EQ(s.mode, 1);
    // The selection is 2 pixels smaller each way than the mask's rectangle, and that is again 2
    // smaller than the preview.
    EXPECT_EQ(s.selection.size(), s.preview - QSizeF(4, 4));
    EXPECT_EQ(s.maskRect.size(), s.preview - QSizeF(2, 2));
    mask = ReadPictureFile(workingFile("MaskBMP.jpg"));
    EXPECT_EQ(mask.size(), QSize(3600, 2700));
    // The corner is light although the radius was set to its maximum above: a new rectangle starts
    // without rounding.
    EXPECT_GT(qRed(mask.pixel(2, 2)), 225);

    // "Set Properties" builds the softened rectangle at the stored picture's size.
    CutoutSoftnessChanged(s, 2);
    RebuildCutoutMask(app().doc, s);
    mask = ReadPictureFile(workingFile("MaskBMP.jpg"));
    ASSERT_EQ(mask.size(), QSize(400, 300));
    // Softness fades the mask towards its border, so a pixel 1 in from the left is darker than one
    // 14 in, while the middle stays fully kept.
    EXPECT_LT(qRed(mask.pixel(1, 150)), qRed(mask.pixel(14, 150)));
    EXPECT_GT(qRed(mask.pixel(200, 150)), 225);
    EXPECT_EQ(s.softnessLabel, QStringLiteral("Softness = 2"));

    // Without a shape, or with a mask picture, "Set Properties" does nothing.
    QFile::remove(workingFile("MaskBMP.jpg"));
    // A fresh session has no shape yet. The old mask file was removed first, so its absence
    // afterwards proves that nothing was written.
    CutoutSession none = StartCutoutSession(app().doc, i);
    RebuildCutoutMask(app().doc, none);
    EXPECT_FALSE(QFileInfo::exists(workingFile("MaskBMP.jpg")));
}

TEST_F(CropCutoutTest, MaskPicturesFromAFileTheClipboardAndTheirRefusals)
{
    const int i = addShown(ObjectKind::Picture, QRectF(0, 0, 200, 150), halves(400, 300));
    CutoutSession s = StartCutoutSession(app().doc, i);
    s.preview = QSizeF(400, 300);

    // A black disc on a transparent ground: the ground is cut away, the disc stays.
    Bitmap disc(100, 80);
    {
        Canvas c(disc);
        c.fillEllipse(QRectF(20, 10, 60, 60), 0xFF000000);
    }
    const QString file = t.root() + QStringLiteral("/disc.png");
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(disc, file));
    t.prompter.expectOpenFile(file);
    ASSERT_TRUE(TakeMaskFile(app().prompter, app().paths, s));
    EXPECT_EQ(s.shape, CutoutShape::MaskPicture);
    EXPECT_TRUE(s.orientationPanelVisible);
    // The mask is the reverse of the picture: dark picture parts become 255 and are kept, while
    // light or transparent ones become 0.
    EXPECT_EQ(qRed(s.srcMaskBMP.pixel(2, 2)), 0);
    EXPECT_EQ(qRed(s.srcMaskBMP.pixel(50, 40)), 255);
    // A landscape mask: a 640-wide preview picture shown 320 wide.
    EXPECT_EQ(s.maskPicture.width(), 640);
    // Half of the 640-wide preview picture, with the height from the file's own shape: 320 x 80 /
    // 100 = 256.
    EXPECT_EQ(s.maskRect.size(), QSizeF(320, 256));
    EXPECT_EQ(s.selection, s.maskRect);

    // Invert twice restores.
    const Bitmap before = s.srcMaskBMP;
    InvertCutoutMask(s);
    EXPECT_TRUE(s.invertMask);
    InvertCutoutMask(s);
    EXPECT_EQ(s.srcMaskBMP, before);

    // Text without an image and an empty clipboard are told apart by their messages. Neither may
    // touch the mask already in the session.
    t.desktop.clipImage = QImage();
    t.desktop.clipText = QStringLiteral("words");
    t.prompter.expectAlert(QString::fromLatin1(kClipboardTypeMessage));
    EXPECT_FALSE(TakeClipboardMask(app().desktop, app().prompter, s));
    t.desktop.clipText.clear();
    t.prompter.expectAlert(QString::fromLatin1(kClipboardEmptyMessage));
    EXPECT_FALSE(TakeClipboardMask(app().desktop, app().prompter, s));
    EXPECT_EQ(s.srcMaskBMP, before);

    t.desktop.clipImage = Bitmap(30, 60, 0xFF000000).toImage();
    ASSERT_TRUE(TakeClipboardMask(app().desktop, app().prompter, s));
    EXPECT_EQ(s.srcMaskBMP.size(), QSize(30, 60));
    // A portrait mask is sized by its height instead, to 480.
    EXPECT_EQ(s.maskPicture.height(), 480);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(CropCutoutTest, OrientingKeepsTheCornerDark)
{
    CutoutSession s;
    s.preview = QSizeF(300, 300);
    // White on the left third (after the inversion of a picture dark there).
    Bitmap picture(60, 40, 0xFFFFFFFF);
    // The dark band covers columns 0 to 19. Taking the picture reverses it, so these columns start
    // out white in the mask.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, 0xFF000000);
    TakeMaskPicture(s, picture);
    ASSERT_EQ(qRed(s.srcMaskBMP.pixel(5, 5)), 255);
    // Mirrored, the white band goes right and the corner is dark as it is.
    OrientMask(s, true, false, 0);
    EXPECT_EQ(qRed(s.srcMaskBMP.pixel(5, 5)), 0);
    EXPECT_EQ(qRed(s.srcMaskBMP.pixel(55, 5)), 255);
    // Mirrored back, the corner would be white: the mask is inverted to keep it dark.
    OrientMask(s, true, false, 0);
    // After the second mirroring the white band is back in columns 0 to 19. The inversion turns
    // them black and columns 20 to 59 white, which is why the pixel at 55 is still white.
    EXPECT_EQ(qRed(s.srcMaskBMP.pixel(5, 5)), 0);
    EXPECT_EQ(qRed(s.srcMaskBMP.pixel(55, 5)), 255);
    OrientMask(s, false, false, 1);
    // A quarter turn swaps the sides, so 60 x 40 becomes 40 x 60.
    EXPECT_EQ(s.srcMaskBMP.size(), QSize(40, 60));
    EXPECT_LT(qRed(s.srcMaskBMP.pixel(5, 5)), 128);
    // A mask too small for that corner is only turned.
    CutoutSession tiny;
    TakeMaskPicture(tiny, Bitmap(4, 3, 0xFF000000));
    OrientMask(tiny, false, false, -1);
    EXPECT_EQ(tiny.srcMaskBMP.size(), QSize(3, 4));
    // The 4 x 3 mask has no pixel at the place that is tested for darkness. It must not be read
    // out of range, and the white corner stays as it is.
    EXPECT_EQ(qRed(tiny.srcMaskBMP.pixel(0, 0)), 255);
}

// --- Applying a cut-out ------------------------------------------------------------------

TEST_F(CropCutoutTest, ApplyWithoutAMaskChangesNothing)
{
    const int i = addShown(ObjectKind::Picture, QRectF(0, 0, 200, 150), halves(400, 300));
    CutoutSession s = StartCutoutSession(app().doc, i);
    s.preview = QSizeF(300, 225);
    t.prompter.expectAlert(QString::fromLatin1(kNoCutoutMaskMessage));
    EXPECT_FALSE(ApplyCutoutToObject(app().doc, app().prompter, app().operations, s));
    EXPECT_EQ(stored(i).pixel(0, 0), 0xFFFF0000u);
    // The object stays selected after the refusal, so a shape can be chosen and the cut tried
    // again. A successful cut ends with 0 here.
    EXPECT_EQ(page().currentGraphic, i);
}

TEST_F(CropCutoutTest, AnOvalOverTheWholePictureKeepsItsSizeWithClearCorners)
{
    const int i = addShown(ObjectKind::Picture, QRectF(0, 0, 200, 150), halves(400, 300));
    CutoutSession s = StartCutoutSession(app().doc, i);
    s.preview = QSizeF(300, 225);
    StartOvalCutout(app().doc, s);
    // Replaces the smaller starting selection by the whole preview. The scale to the stored
    // picture is 400 / 300, so the cut is again 400 x 300.
    s.selection = QRectF(QPointF(0, 0), s.preview);
    ASSERT_TRUE(ApplyCutoutToObject(app().doc, app().prompter, app().operations, s));
    const Bitmap cut = stored(i);
    EXPECT_EQ(cut.size(), QSize(400, 300));
    EXPECT_EQ(qAlpha(cut.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(cut.pixel(398, 298)), 0);
    EXPECT_GT(qAlpha(cut.pixel(200, 150)), 250);
    const TCollageGraphic& g = page().graphic(i);
    EXPECT_EQ(g.threeD.type, 1);
    EXPECT_EQ(page().currentGraphic, 0);  // committed
}

TEST_F(CropCutoutTest, ASquareSelectionMakesASquareFrameOfTheSameHeight)
{
    const int i = addShown(ObjectKind::Picture, QRectF(20, 30, 200, 150), halves(400, 300));
    CutoutSession s = StartCutoutSession(app().doc, i);
    s.preview = QSizeF(300, 225);
    StartRectangleCutout(app().doc, s);
    // 100 x 100 out of a 300 x 225 preview. The stored picture is 400 wide, so the cut is 100 x
    // 400 / 300 = 133.3 pixels wide, give or take one for rounding.
    s.selection = QRectF(10, 10, 100, 100);
    ASSERT_TRUE(ApplyCutoutToObject(app().doc, app().prompter, app().operations, s));
    const QRectF frame = ObjectImageRect(view(), page(), i);
    EXPECT_NEAR(frame.left(), 20, 0.01);
    // The frame keeps its top-left corner and its height of 150. The width follows the shape of
    // the selection, so it goes from 200 to 150 and the cut is not distorted.
    EXPECT_NEAR(frame.height(), 150, 0.01);
    EXPECT_NEAR(frame.width(), 150, 0.01);
    EXPECT_NEAR(stored(i).width(), 400.0 * 100 / 300, 1);
}

TEST_F(CropCutoutTest, APanelIsCutFromItsStoredPictureElseFromItsColour)
{
    // Without a stored picture: the panel's colour at 3000 x 3000.
    const int flat = addShown(ObjectKind::Panel, QRectF(0, 0, 100, 100), {},
                              [](TCollageGraphic& g) { g.color = 0xFF00FF00; });
    const Bitmap preview(100, 100, 0xFF00FF00);
    page().object(flat).picture = preview;
    kv::pixels::SaveBitmapFile(Bitmap(100, 100, 0xFF00FF00), workingFile(ImgJpgFileName(page().graphic(flat).pictureSlot)));
    CutoutSession s = StartCutoutSession(app().doc, flat);
    s.preview = QSizeF(200, 200);
    StartRectangleCutout(app().doc, s);
    // Removed only after the session and its mask exist, so that applying the cut finds no stored
    // picture and has to use the panel's colour.
    QFile::remove(workingFile(ImgJpgFileName(page().graphic(flat).pictureSlot)));
    s.selection = QRectF(0, 0, 100, 50);
    ASSERT_TRUE(ApplyCutoutToObject(app().doc, app().prompter, app().operations, s));
    EXPECT_EQ(page().graphic(flat).typeID, ObjectKind::Picture);
    // The selection covers half the width and a quarter of the height of the 200 x 200 preview:
    // 3000 / 2 = 1500 and 3000 / 4 = 750.
    EXPECT_EQ(stored(flat).size(), QSize(1500, 750));
    EXPECT_GT(qGreen(stored(flat).pixel(700, 300)), 250);
    EXPECT_GT(qAlpha(stored(flat).pixel(700, 300)), 250);

    // With one: its picture, at the frame's aspect.
    page().graphicCount = 0;
    const int textured = addShown(ObjectKind::Panel, QRectF(0, 0, 200, 100), halves(300, 300));
    s = StartCutoutSession(app().doc, textured);
    // The square 300 x 300 picture is brought to the 2 : 1 shape of the panel's frame, since that
    // is how it appears on the page.
    EXPECT_EQ(s.working.size(), QSize(800, 400));
    s.preview = QSizeF(200, 100);
    StartRectangleCutout(app().doc, s);
    s.selection = QRectF(0, 0, 200, 100);
    ASSERT_TRUE(ApplyCutoutToObject(app().doc, app().prompter, app().operations, s));
    const Bitmap cut = stored(textured);
    // The stored width of 300 is kept and the height follows the frame, 300 / 2 = 150. Red on the
    // left and blue on the right show that the whole width was used.
    EXPECT_EQ(cut.size(), QSize(300, 150));
    EXPECT_GT(qRed(cut.pixel(20, 75)), 250);
    EXPECT_GT(qBlue(cut.pixel(280, 75)), 250);
}

TEST_F(CropCutoutTest, AnInvertedMaskCutsTheShapeOutOfTheWholePicture)
{
    const int i = addShown(ObjectKind::Picture, QRectF(0, 0, 200, 150), halves(400, 300));
    const QRectF frameBefore = live().subImage;
    CutoutSession s = StartCutoutSession(app().doc, i);
    // Preview and stored picture have the same size, so the selection is also the hole in stored
    // pixels: 100 to 200 both ways.
    s.preview = QSizeF(400, 300);
    TakeMaskPicture(s, Bitmap(10, 10, 0xFF000000));  // all kept
    InvertCutoutMask(s);                              // all cut, inside the selection
    s.selection = QRectF(100, 100, 100, 100);
    ASSERT_TRUE(ApplyCutoutToObject(app().doc, app().prompter, app().operations, s));
    const Bitmap cut = stored(i);
    // With an inverted mask the picture is not reduced to the selection. It keeps its full size
    // and frame, and only the shape inside the selection becomes clear.
    EXPECT_EQ(cut.size(), QSize(400, 300));
    EXPECT_EQ(qAlpha(cut.pixel(150, 150)), 0);
    EXPECT_EQ(cut.pixel(50, 50), 0xFFFF0000u);
    EXPECT_EQ(ObjectImageRect(view(), page(), i).size(), frameBefore.size());
    EXPECT_FLOAT_EQ(page().graphic(i).geometry.imageRatio, 400.0f / 300.0f);
}

// --- Panel to picture and the Action menu -----------------------------------------------

TEST_F(CropCutoutTest, APanelPictureTakesTheCanvasSizeAtItsFrameAspect)
{
    view().viewImageSize = QSizeF(1000, 600);
    const int wide = addShown(ObjectKind::Panel, QRectF(0, 0, 200, 100), halves(50, 50));
    ASSERT_TRUE(FitWorkingImageToWorkspace(app().doc));
    // The frame is 2 : 1, so the view's width of 1000 sets the size and 500 fits below the 600
    // available.
    EXPECT_EQ(stored(wide).size(), QSize(1000, 500));
    EXPECT_EQ(page().graphic(wide).typeID, ObjectKind::Picture);

    page().graphicCount = 0;
    const int tall = addShown(ObjectKind::Panel, QRectF(0, 0, 100, 200), halves(50, 50));
    ASSERT_TRUE(FitWorkingImageToWorkspace(app().doc));
    // The frame is 1 : 2, so here the height of 600 is the limit and the width is 300.
    EXPECT_EQ(stored(tall).size(), QSize(300, 600));
}

TEST_F(CropCutoutTest, ActionMenuRowsRefuseWhatTheyCannotDo)
{
    // A page width of 0 counts as no open page. The two rows word their alerts differently, and
    // the prompter is given each exact text.
    page().pageWidth = 0;
    t.prompter.expectAlert(QStringLiteral("No Active Page"));
    RunMenuRow(app(), host, "Action", QStringLiteral("Save Selected Image"));
    t.prompter.expectAlert(QStringLiteral("No active page"));
    RunMenuRow(app(), host, "Action", QStringLiteral("Crop Full Page"));

    page().pageWidth = 400;
    addShown(ObjectKind::TextBox, QRectF(0, 0, 100, 50));
    t.prompter.expectAlert(QStringLiteral(
        "This operation only applies to image objects.  For others, first convert them to an image."));
    RunMenuRow(app(), host, "Action", QStringLiteral("Save Selected Image"));

    // Records whether the size window was reached. The question comes first, so answering no must
    // end the command before a size is asked for.
    bool asked = false;
    scriptedWindows(app()).onAskResizePageSize = [&asked](AppContext&) {
        asked = true;
        return QSize(300, 300);
    };
    t.prompter.expectYesNo(QStringLiteral("This operation is Non-Reversable.  Proceed?"), false);
    RunMenuRow(app(), host, "Action", QStringLiteral("Resize Page"));
    EXPECT_FALSE(asked);
    EXPECT_EQ(page().pageWidth, 400);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(CropCutoutTest, ResizePageGivesThePageTheChosenSizeAndKeepsObjectsInPlace)
{
    kv::pixels::SaveBitmapFile(Bitmap(400, 300, 0xFFFF0000), workingFile("_img_00.png"));
    const int i = addPicture(0.25, 0.5, 0.5, 0.75);  // 100,150 - 200,225 on the page
    page().currentGraphic = 0;
    QSize chosen;
    // The callback holds a reference to chosen, so one script serves each resize below with
    // whatever size was set last.
    scriptedWindows(app()).onAskResizePageSize = [&chosen](AppContext& ctx) {
        // The size dialog sets the print size of the accepted size.
        ctx.page.pageInchesWidth = float(chosen.width() / 300.0);
        ctx.page.pageInchesHeight = float(chosen.height() / 300.0);
        return chosen;
    };
    const auto resize = [&](QSize size) {
        chosen = size;
        t.prompter.expectYesNo(QStringLiteral("This operation is Non-Reversable.  Proceed?"), true);
        RunMenuRow(app(), host, "Action", QStringLiteral("Resize Page"));
        EXPECT_TRUE(t.prompter.allShown());
    };
    // A reference and not a copy, so each check reads the corners as the latest resize left them.
    const TCollageGraphic& g = page().graphic(i);

    // Smaller: the page is cut from its top-left corner, the picture keeps its pixels.
    resize(QSize(300, 240));
    EXPECT_EQ(page().pageWidth, 300);
    EXPECT_EQ(page().pageHeight, 240);
    // The object keeps its place in pixels, so only the divisor changes: 100 / 300 across and 150
    // / 240 = 0.625 down.
    EXPECT_NEAR(g.geometry.corners.x1, 100.0 / 300, 1e-12);
    EXPECT_NEAR(g.geometry.corners.y1, 150.0 / 240, 1e-12);
    EXPECT_NEAR(g.geometry.corners.x2, 200.0 / 300, 1e-12);
    EXPECT_NEAR(g.geometry.corners.y2, 225.0 / 240, 1e-12);
    EXPECT_TRUE(page().object(i).graphicChanged);
    EXPECT_EQ(ReadPictureFile(workingFile("_img_00.png")).size(), QSize(300, 240));

    // Larger: the old page stays where it was and the added part is opaque white.
    resize(QSize(600, 480));
    EXPECT_EQ(page().pageWidth, 600);
    EXPECT_EQ(page().pageHeight, 480);
    EXPECT_NEAR(g.geometry.corners.x1, 100.0 / 600, 1e-12);
    EXPECT_NEAR(g.geometry.corners.y2, 225.0 / 480, 1e-12);
    const Bitmap background = ReadPictureFile(workingFile("_img_00.png"));
    ASSERT_EQ(background.size(), QSize(600, 480));
    // The first point lies on the old 300 x 240 page and keeps its red. The others lie to the
    // right of it, below it and in the far corner, so both added strips are covered.
    EXPECT_EQ(background.pixel(150, 120), 0xFFFF0000u);
    EXPECT_EQ(background.pixel(450, 120), 0xFFFFFFFFu);
    EXPECT_EQ(background.pixel(150, 400), 0xFFFFFFFFu);
    EXPECT_EQ(background.pixel(599, 479), 0xFFFFFFFFu);

    // A resize that fails (no background) leaves the print size the dialog recorded as it was.
    QFile::remove(workingFile("_img_00.png"));
    // Taken before the command runs: 600 / 300 = 2 inches from the last successful resize.
    const float inches = page().pageInchesWidth;
    chosen = QSize(900, 720);
    t.prompter.expectYesNo(QStringLiteral("This operation is Non-Reversable.  Proceed?"), true);
    t.prompter.expectAlert(QString::fromLatin1(kPageCropFailedMessage));
    RunMenuRow(app(), host, "Action", QStringLiteral("Resize Page"));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(page().pageWidth, 600);
    // The size window has meanwhile written 900 / 300 = 3 inches into the page, so the failed
    // resize must put the earlier 2 back. Otherwise the print size would no longer belong to the
    // 600 pixels.
    EXPECT_EQ(page().pageInchesWidth, inches);
}

}  // namespace
