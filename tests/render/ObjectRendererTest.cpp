/*
 * Checks page object rendering at two levels: geometry, frame and shadow functions are called with
 * small tables of numbers, and whole compositions are run with ApplyGraphics on the fixture's 400
 * x 300 page. A composition test adds objects, composes, then reads pixels, the object's cached
 * bitmap, its changed flag, its working file and the render counters. That state decides what the
 * next ApplyGraphics call renders, reads or merely pastes, so the order of calls within a test
 * matters.
 */
#include "RenderFixture.h"

#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "render/Compositor.h"
#include "editing/FrameSettings.h"
#include "render/ObjectRenderer.h"
#include "page/PageView.h"

#include <QFileInfo>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::render;
using namespace kv::editing;

namespace {

TEST(ObjectGeometry, FrameWidthIsScaledToTheComposite)
{
    struct Case { int frameW; double zoom; double W; double sw; double want; };
    // The expected frame is frameW x zoom x W / sw: 5 x 1 x 1000 / 500 = 10 in the first case, 5 x
    // 2 x 1000 / 1000 = 10 in the third.
    const Case cases[] = {{5, 1, 1000, 500, 10}, {0, 1, 1000, 500, 0}, {5, 2, 1000, 1000, 10},
                          {3, 1, 400, 400, 3}};
    for (const Case& c : cases) {
        TCollageGraphic g;
        g.frame.width = c.frameW;
        g.geometry.corners.x1 = 0.1;
        g.geometry.corners.y1 = 0.2;
        g.geometry.corners.x2 = 0.3;
        g.geometry.corners.y2 = 0.4;
        const FramedBox box = ObjectFramedBox(g, c.W, c.W, c.sw, c.zoom);
        EXPECT_DOUBLE_EQ(box.frame, c.want) << c.frameW << " " << c.zoom;
        // The frame lies outside the object, so it moves the left edge but is not part of cx. With
        // W = 1000 and a frame of 10, x1 is 90 while cx stays 200.
        EXPECT_DOUBLE_EQ(box.x1, 0.1 * c.W - c.want);
        EXPECT_DOUBLE_EQ(box.cx, 0.2 * c.W);
    }
}

TEST(ObjectGeometry, ShadowOffsetBlurAndDirection)
{
    struct Case { int shadow; int angle; double W; double sw; int direction; QPoint offset; int blur; };
    // At 45 degrees the direction only flips signs: 1 is right and down, 2 right and up, 3 left
    // and down, 4 left and up. The angle 0 row shows that direction 1 can still give a negative y.
    const Case cases[] = {
        {10, 45, 500, 500, 1, {2, 2}, 10},
        {10, 45, 500, 500, 4, {-2, -2}, 10},
        {10, 45, 500, 500, 2, {2, -2}, 10},
        {10, 45, 500, 500, 3, {-2, 2}, 10},
        {20, 0, 500, 500, 1, {7, -10}, 17},
        {1, 45, 2000, 500, 1, {8, 8}, 12},  // four composite pixels per view pixel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShadowOffset(c.shadow, c.angle, c.W, c.sw, c.direction), c.offset)
            << c.shadow << " " << c.angle << " dir " << c.direction;
        EXPECT_EQ(ShadowBlurFactor(c.shadow, c.W, c.sw), c.blur) << c.shadow;
    }
    // The growth is 100 at equal widths and follows their ratio: 7200 / 1800 = 4 gives 400.
    EXPECT_EQ(ShadowGrowth(500, 500), 100);
    EXPECT_EQ(ShadowGrowth(7200, 1800), 400);
}

TEST(ObjectGeometry, FrameSliderWidthsFollowThePageWidth)
{
    struct Case { int v; int pageWidth; int want; };
    // The width does not simply rise with the page: slider value 10 gives 15 on 4500 pixels but
    // only 13 on 8000.
    const Case cases[] = {{10, 2400, 12}, {10, 800, 8}, {10, 8000, 13}, {10, 1500, 11},
                          {10, 4500, 15}, {0, 2400, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FrameWidthForSlider(c.v, c.pageWidth), c.want) << c.pageWidth;
}

TEST_F(RenderTest, AFrameGivenWithoutColourTurnsLightGrey)
{
    // The tweak runs after the fixture has set its blue frame colour, so the 0 stays in the
    // record.
    const int i = addPicture(0.1, 0.1, 0.3, 0.3, 0xFFFF0000, [](TCollageGraphic& g) { g.frame.color = 0; });
    // Added objects start out changed; clearing the flag lets the last check prove that the
    // command sets it.
    page().object(i).graphicChanged = false;
    EXPECT_FALSE(SetFrameWidth(app().doc, 10).has_value()) << "no selection";
    page().currentGraphic = i;
    view().zoomFactor = 2;
    EXPECT_EQ(SetFrameWidth(app().doc, 10), 8);  // e = 10 x 0.0005 x 2, at zoom 2 on 400 pixels
    // The record holds the width at zoom 1, half of the 8 returned at zoom 2.
    EXPECT_EQ(page().graphic(i).frame.width, 4);
    EXPECT_EQ(page().graphic(i).frame.color, 0xFFD3D3D3u);
    EXPECT_EQ(page().graphic(i).frame.sizeStep, 10);
    EXPECT_TRUE(page().object(i).graphicChanged);
}

TEST_F(RenderTest, FourShadowDirectionClicksComeBackToLowerRight)
{
    QStringList captions;
    for (int n = 0; n < 4; ++n)
        captions << ShadowDirectionCaption(NextShadowDirection(app()));
    EXPECT_EQ(captions, QStringList({"Upper R", "Lower L", "Upper L", "Lower R"}));
    // A direction outside 1 to 4 has an empty caption.
    EXPECT_EQ(ShadowDirectionCaption(5), "");
}

TEST_F(RenderTest, FramesShadowsAndRotationShapeTheRendering)
{
    // 80 x 60 pixel box with a frame of 5: the rendering is 90 x 70.
    const int framed = addPicture(0.1, 0.1, 0.3, 0.3, 0xFFFF0000, [](TCollageGraphic& g) { g.frame.width = 5; });
    // This box covers x 200 to 280 and y 30 to 90, so the pixel probed below at (283, 93) is three
    // pixels beyond its lower right corner.
    const int shadowed = addPicture(0.5, 0.1, 0.7, 0.3, 0xFFFF0000, [](TCollageGraphic& g) {
        g.dropShadow.width = 10;
        g.dropShadow.opacity = 100;
    });
    const int turned = addPicture(0.1, 0.5, 0.3, 0.7, 0xFFFF0000, [](TCollageGraphic& g) { g.geometry.rotation = 90; });
    ApplyGraphics(app());
    EXPECT_EQ(page().object(framed).renderCache.size(), QSize(90, 70));
    // The box starts at x = 40 and its frame at x = 35, so 37 falls in the frame and 42 in the
    // picture.
    EXPECT_TRUE(isBlue(render().pageComposite.pixel(37, 60))) << "frame colour";
    EXPECT_TRUE(isRed(render().pageComposite.pixel(42, 60)));
    // The shadow growth of 100 is added to both sides of the 80 x 60 box.
    EXPECT_EQ(page().object(shadowed).renderCache.size(), QSize(180, 160));
    // A quarter turn swaps 80 x 60 to 60 x 80, and the rotated rendering is 8 pixels larger each
    // way.
    EXPECT_EQ(page().object(turned).renderCache.size(), QSize(68, 88));

    // The shadow lies below and right of the object at about half strength.
    const QRgb shade = render().pageComposite.pixel(283, 93);
    EXPECT_LT(qRed(shade), 255);
    EXPECT_GT(qRed(shade), 80);
    EXPECT_EQ(qRed(shade), qBlue(shade));
}

TEST_F(RenderTest, MaskObjectsShowTheMarkerExceptWhileFlattening)
{
    const int i = addPicture(0.1, 0.1, 0.3, 0.3, 0xFFFF0000, [](TCollageGraphic& g) { g.isMask = 1; });
    ApplyGraphics(app());
    EXPECT_TRUE(isGreen(render().pageComposite.pixel(80, 60)));
    // Without this the second composition would paste the cached rendering, which still holds the
    // green marker.
    page().object(i).graphicChanged = true;
    ApplyGraphics(app(), ComposeRequest{.noEditingMarks = true});
    EXPECT_TRUE(isRed(render().pageComposite.pixel(80, 60)));
}

TEST_F(RenderTest, TinyAndThinObjectsStillRender)
{
    // No width and no height at all.
    addPicture(0.5, 0.5, 0.5, 0.5);
    // 320 pixels wide but only 0.03 high, with a shadow and a rotation on top.
    addPicture(0.1, 0.1, 0.9, 0.1001, 0xFFFF0000, [](TCollageGraphic& g) {
        g.dropShadow.width = 3;
        g.geometry.rotation = 10;
    });
    addPicture(0.2, 0.2, 0.1, 0.1);  // corners the wrong way round
    addText(0.3, 0.3, 0.3001, 0.3, "x");
    ApplyGraphics(app());
    // The four objects added above sit at indexes 1 to 4.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(page().object(i).renderCache.isEmpty()) << i;
        EXPECT_FALSE(page().object(i).graphicChanged) << i;
    }
}

// The render cache: memory first, the file for a cold start, only changed objects rebuilt.
TEST_F(RenderTest, AChangedObjectIsRenderedAndItsFileWritten)
{
    const int i = addPicture(0.1, 0.1, 0.3, 0.3);
    const QString file = workingFile(SavedImgFileName(page().graphic(i).savedImageID));
    ApplyGraphics(app());
    // The counters cover the latest ApplyGraphics call only, as the tests below rely on when they
    // expect 0 after a second call.
    EXPECT_EQ(render().counts.rendered, 1);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(ReadPictureFile(file).size(), QSize(80, 60));
    EXPECT_EQ(page().object(i).renderCache.size(), QSize(80, 60));
    EXPECT_FALSE(page().object(i).graphicChanged);
}

TEST_F(RenderTest, AnUnchangedObjectIsPastedFromMemoryWithoutDecoding)
{
    const int i = addPicture(0.1, 0.1, 0.3, 0.3);
    ApplyGraphics(app());
    const QString file = workingFile(SavedImgFileName(page().graphic(i).savedImageID));
    QFile::remove(file);
    // The new blue picture would show up if the object were rendered again, so red on the page
    // proves the paste came from memory.
    page().object(i).picture = Bitmap(40, 30, 0xFF0000FF);  // not marked changed
    ApplyGraphics(app());
    EXPECT_EQ(render().counts.rendered, 0);
    EXPECT_EQ(render().counts.pastedCached, 1);
    EXPECT_EQ(render().counts.cacheFilesRead, 0);
    EXPECT_TRUE(isRed(app().doc.pageImage.pixel(80, 60)));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(RenderTest, AColdCacheIsReadFromItsFileOnce)
{
    const int i = addPicture(0.1, 0.1, 0.3, 0.3);
    ApplyGraphics(app());
    // The changed flag stays clear, so the file is still valid and is read instead of rendering
    // again.
    page().object(i).renderCache = Bitmap(10, 10);  // the placeholder of a fresh slot
    ApplyGraphics(app());
    EXPECT_EQ(render().counts.cacheFilesRead, 1);
    EXPECT_TRUE(isRed(app().doc.pageImage.pixel(80, 60)));
    ApplyGraphics(app());
    EXPECT_EQ(render().counts.cacheFilesRead, 0);
}

// An opened page's first composition keeps its renderings in memory only: no file is
// written (an old one of the slot goes), and a rendering whose memory is later let go is
// made again, with its file, rather than left off the page.
TEST_F(RenderTest, RenderingsKeptInMemoryOnlyAreMadeAgainWhenTheirMemoryGoes)
{
    const int i = addPicture(0.1, 0.1, 0.3, 0.3);
    const int text = addText(0.5, 0.5, 0.9, 0.9, "Hello");
    const QString file = workingFile(SavedImgFileName(page().graphic(i).savedImageID));
    const QString textFile = workingFile(SavedImgFileName(page().graphic(text).savedImageID));
    ApplyGraphics(app());
    ASSERT_TRUE(QFileInfo::exists(file));
    const Bitmap shown = app().doc.pageImage;
    page().object(i).graphicChanged = true;
    page().object(text).graphicChanged = true;

    // The old files must go, since a file left behind would be read as the current rendering once
    // the memory is lost.
    ApplyGraphics(app(), ComposeRequest{.cacheFilesLater = true});
    EXPECT_EQ(render().counts.rendered, 2);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(textFile));
    EXPECT_EQ(app().doc.pageImage, shown);
    ApplyGraphics(app());
    EXPECT_EQ(render().counts.rendered, 0);
    EXPECT_EQ(render().counts.pastedCached, 2);
    EXPECT_FALSE(QFileInfo::exists(file));

    // With placeholders in memory and no files to read, rendering again is the only way to get the
    // objects back.
    for (const int k : {i, text})
        page().object(k).renderCache = Bitmap(10, 10);
    ApplyGraphics(app());
    EXPECT_EQ(render().counts.rendered, 2);
    EXPECT_EQ(render().counts.cacheFilesRead, 0);
    EXPECT_EQ(app().doc.pageImage, shown);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(textFile));
    ApplyGraphics(app());
    EXPECT_EQ(render().counts.rendered, 0);
}

TEST_F(RenderTest, AnOpacityChangeAloneIsRepastedWithoutRendering)
{
    const int i = addPicture(0.1, 0.1, 0.3, 0.3);
    ApplyGraphics(app());
    // Opacity is applied when the cached rendering is pasted, so the changed flag is deliberately
    // left clear.
    page().graphic(i).opacity = 0.5f;
    ApplyGraphics(app());
    EXPECT_EQ(render().counts.rendered, 0);
    const QRgb p = app().doc.pageImage.pixel(80, 60);
    EXPECT_NEAR(qRed(p), 255, 2);
    // Half red over white keeps red near 255 and lets half of the white through in green, about
    // 128.
    EXPECT_NEAR(qGreen(p), 128, 3);
}

TEST_F(RenderTest, FullResolutionRendersLeaveTheCacheAlone)
{
    const int i = addPicture(0.1, 0.1, 0.3, 0.3, 0xFFFF0000, [](TCollageGraphic& g) { g.dropShadow.width = 5; });
    const int text = addText(0.4, 0.4, 0.9, 0.9, "Hello");
    ApplyGraphics(app());
    const Bitmap pictureCache = page().object(i).renderCache;
    const Bitmap textCache = page().object(text).renderCache;
    const QString file = workingFile(SavedImgFileName(page().graphic(i).savedImageID));
    const QString textFile = workingFile(SavedImgFileName(page().graphic(text).savedImageID));
    const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const QDateTime textWritten = QFileInfo(textFile).lastModified();

    // Both objects are rendered although neither is marked changed, because the cached renderings
    // have view resolution.
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    EXPECT_EQ(render().counts.rendered, 2);
    EXPECT_EQ(page().object(i).renderCache, pictureCache);
    EXPECT_EQ(page().object(text).renderCache, textCache);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // The bytes show that the picture's file kept its content; the time shows that the text's file
    // was not even rewritten.
    EXPECT_EQ(QFileInfo(textFile).lastModified(), textWritten);
    // The objects are left marked changed, so the next ordinary composition renders them again.
    EXPECT_TRUE(page().object(i).graphicChanged);
    EXPECT_TRUE(page().object(text).graphicChanged);
}

TEST_F(RenderTest, APhotoHolderPreviewsTheSelectedPhotoButCachesItsOwnLook)
{
    // The preview is green and the holder's own picture red, so the pixel tells which of them was
    // drawn.
    kv::pixels::SaveBitmapFile(Bitmap(40, 30, 0xFF00FF00), workingFile("popup.png"));
    const int i = addPicture(0.1, 0.1, 0.3, 0.3, 0xFFFF0000, [](TCollageGraphic& g) { g.holderType = HolderType::PhotoHolder; });
    app().view.canvas.selectedPhotoImageStr = "popup.png";
    ApplyGraphics(app());
    EXPECT_TRUE(isGreen(app().doc.pageImage.pixel(80, 60)));
    // The preview depends on the current selection, so it must not end up in the object's cache
    // file.
    EXPECT_FALSE(QFileInfo::exists(workingFile(SavedImgFileName(page().graphic(i).savedImageID))));
    app().view.canvas.selectedPhotoImageStr = "../outside.png";  // never read outside the folder
    page().object(i).graphicChanged = true;
    ApplyGraphics(app());
    // White is the page background: neither the earlier preview nor the holder's red picture is
    // drawn.
    EXPECT_TRUE(isWhite(app().doc.pageImage.pixel(80, 60)));
}

}  // namespace
