/*
 * Composes pages of a few objects and probes single pixels, sizes and flags of the result, at
 * screen size, at full resolution and around a live edit. Fixture tests add objects with
 * addPicture, call ApplyGraphics with or without a ComposeRequest and read the shared render
 * state; the CompositorRules tests feed tables of values to plain functions. Object numbers start
 * at 1, and a currentGraphic other than 0 turns the composition into a live edit. What one
 * ApplyGraphics call leaves behind is what the next starts from, so the order of calls matters.
 */
#include "RenderFixture.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "render/Compositor.h"
#include "render/ObjectRenderer.h"
#include "render/Paste.h"
#include "page/PageView.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::render;

namespace {

struct DrawingCase
{
    const char* name;
    ObjectKind typeID;
    int isLinkTag;
    HolderType holderType;
    bool fullResolution;
    bool hiResPreview;
    ObjectDrawing want;
};

TEST(CompositorRules, WholePageDrawingFollowsTheObjectTable)
{
    using D = ObjectDrawing;
    // The rows pin which condition wins. A link tag is skipped even as a panel with the preview
    // on; a photo holder is skipped at full resolution unless hiResPreview is set; a
    // TransparentUserGuide is drawn there without it.
    const DrawingCase cases[] = {
        {"picture on screen", ObjectKind::Picture, 0, HolderType::None, false, false, D::Picture},
        {"panel at full resolution", ObjectKind::Panel, 0, HolderType::None, true, false, D::Picture},
        {"link tag on screen", ObjectKind::Picture, 1, HolderType::None, false, false, D::Skip},
        {"link tag panel at full resolution", ObjectKind::Panel, 1, HolderType::None, true, true, D::Skip},
        {"photo holder on screen", ObjectKind::Picture, 0, HolderType::PhotoHolder, false, false, D::Picture},
        {"photo holder at full resolution", ObjectKind::Picture, 0, HolderType::PhotoHolder, true, false, D::Skip},
        {"photo holder previewed at full resolution", ObjectKind::Picture, 0, HolderType::PhotoHolder, true, true, D::Picture},
        {"data guide 11 at full resolution", ObjectKind::Picture, 0, HolderType::TransparentUserGuide, true, false, D::Picture},
        {"text box", ObjectKind::TextBox, 0, HolderType::None, true, false, D::Text},
        {"old holder kind", ObjectKind::OldPictureHolderA, 0, HolderType::None, false, false, D::Skip},
    };
    for (const DrawingCase& c : cases) {
        TCollageGraphic g;
        g.typeID = c.typeID;
        g.isLinkTag = c.isLinkTag;
        g.holderType = c.holderType;
        EXPECT_EQ(WholePageDrawing(g, c.fullResolution, c.hiResPreview), c.want) << c.name;
    }
}

// With an object selected, a full-resolution request is not served but recorded in
// fullResolutionPending. The first call without a selection serves it, though that call asks for
// nothing special, and clears the flag.
TEST_F(RenderTest, AFullResolutionRequestDuringALiveEditWaitsForTheWholePage)
{
    // The stored background is half the page, 200 x 150 against 400 x 300, so the composite's size
    // tells which resolution was used.
    kv::pixels::SaveBitmapFile(Bitmap(200, 150, 0xFFFFFFFF), workingFile("refBMP.jpg"));
    addPicture(0.1, 0.1, 0.3, 0.3);
    addPicture(0.5, 0.5, 0.7, 0.7);
    page().currentGraphic = 2;
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    EXPECT_EQ(render().pageComposite.size(), QSize(200, 150)) << "the live edit stays at screen size";
    EXPECT_TRUE(render().fullResolutionPending);
    EXPECT_TRUE(page().object(1).graphicChanged) << "rendered from the full pictures, not cached";

    page().currentGraphic = 0;
    ApplyGraphics(app());
    EXPECT_EQ(render().pageComposite.size(), QSize(400, 300)) << "served by the next whole page";
    EXPECT_FALSE(render().fullResolutionPending);
    ApplyGraphics(app());
    EXPECT_EQ(render().pageComposite.size(), QSize(200, 150)) << "served once";
}

// The screen render composes at the size of refBMP.jpg yet leaves a pageImage of 400 x 300. The
// probe at (150, 110) lies in the picture, which spans 100 to 200 by 75 to 150.
TEST_F(RenderTest, ScreenRenderStartsFromTheHalfSizeBackgroundAndFullResolutionFromTheFullOne)
{
    kv::pixels::SaveBitmapFile(Bitmap(200, 150, 0xFFFFFFFF), workingFile("refBMP.jpg"));
    addPicture(0.25, 0.25, 0.5, 0.5);
    ApplyGraphics(app());
    EXPECT_EQ(render().pageComposite.size(), QSize(200, 150));
    EXPECT_EQ(app().doc.pageImage.size(), QSize(400, 300));
    EXPECT_TRUE(isRed(app().doc.pageImage.pixel(150, 110)));
    EXPECT_FALSE(page().object(1).graphicChanged);

    t.prompter.log.clear();
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    EXPECT_EQ(render().pageComposite.size(), QSize(400, 300));
    EXPECT_TRUE(isRed(render().pageComposite.pixel(150, 110)));
    // The screen render had cleared this flag. The full render sets it again, because a picture
    // made for 400 x 300 must not serve as the cached one for 200 x 150.
    EXPECT_TRUE(page().object(1).graphicChanged) << "re-rendered at screen size next time";
    EXPECT_FALSE(t.prompter.busyShown);
    EXPECT_EQ(t.prompter.log, QStringList({"busy: Computing", "busy: hide"}));
}

// A full-resolution render of many objects tells in its busy panel how far it is, each
// share once and in order up to 100%; a render of a few objects shows the plain panel.
TEST_F(RenderTest, FullResolutionOfManyObjectsShowsHowFarItIs)
{
    // Neighbours overlap by half, and the twelfth ends at 0.65, still on the page. The first share
    // is 1/12, or 8.33, shown as 8%, and the last is 12/12.
    for (int k = 0; k < 12; ++k)
        addPicture(0.05 * k, 0.05, 0.05 * k + 0.1, 0.2);
    t.prompter.log.clear();
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    // The pattern demands digits and a percent sign, so the plain panel entry that opens the log
    // is not counted.
    const QStringList shares = t.prompter.log.filter(QRegularExpression("^busy: Computing \\d+%$"));
    ASSERT_EQ(shares.size(), 12);
    EXPECT_EQ(shares.front(), "busy: Computing 8%");
    EXPECT_EQ(shares.back(), "busy: Computing 100%");
    EXPECT_EQ(t.prompter.log.front(), "busy: Computing");
    EXPECT_EQ(t.prompter.log.back(), "busy: hide");
}

TEST_F(RenderTest, FullResolutionDrawsHoldersOnlyWhenPreviewedExceptTheDataGuide)
{
    addPicture(0.0, 0.0, 0.2, 0.2, 0xFFFF0000, [](TCollageGraphic& g) { g.holderType = HolderType::PhotoHolder; });
    addPicture(0.5, 0.5, 0.7, 0.7, 0xFFFF0000, [](TCollageGraphic& g) { g.holderType = HolderType::TransparentUserGuide; });
    // The loop value doubles as the expectation for the photo holder, whose centre at (40, 30) is
    // red just with the preview on. The guide's centre at (240, 180) is red both times.
    for (bool preview : {false, true}) {
        ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full, .preview = preview});
        EXPECT_EQ(isRed(render().pageComposite.pixel(40, 30)), preview) << "photo holder, preview " << preview;
        EXPECT_TRUE(isRed(render().pageComposite.pixel(240, 180))) << "data guide, preview " << preview;
    }
}

// A live edit makes two pictures: pageImage with what lies under the selected object, overlayImage
// with what lies over it. The object probes are centres: (40, 30) below, (160, 120) selected,
// (280, 210) above, (280, 30) hidden.
TEST_F(RenderTest, LiveEditSplitsThePageAroundTheSelection)
{
    addPicture(0.0, 0.0, 0.2, 0.2, 0xFFFF0000);                                     // below
    addPicture(0.3, 0.3, 0.5, 0.5, 0xFF00FF00);                                     // selected
    addPicture(0.6, 0.6, 0.8, 0.8, 0xFF0000FF);                                     // above
    addPicture(0.6, 0.0, 0.8, 0.2, 0xFF0000FF, [](TCollageGraphic& g) { g.visible = 0; });  // hidden
    page().borderWidthNum = 3;
    page().borderColor = 0xFF000000;
    page().multiPage.pageCaptionLower = "Page";
    page().currentGraphic = 2;
    view().didMove = true;
    ApplyGraphics(app());

    const Bitmap& below = app().doc.pageImage;
    const Bitmap& above = app().doc.overlayImage;
    EXPECT_TRUE(isRed(below.pixel(40, 30)));
    EXPECT_TRUE(isWhite(below.pixel(160, 120))) << "the selection is in neither picture";
    EXPECT_TRUE(isClear(above.pixel(160, 120)));
    EXPECT_TRUE(isWhite(below.pixel(280, 210)));
    EXPECT_TRUE(isBlue(above.pixel(280, 210)));
    EXPECT_TRUE(isClear(above.pixel(280, 30))) << "hidden objects are skipped";
    EXPECT_TRUE(isClear(above.pixel(40, 30)));
    // Border class 3 on a page 400 wide gives a band of 3 x 400 / 200 = 6 pixels, so x = 1 lies
    // inside it.
    EXPECT_EQ(qAlpha(above.pixel(1, 150)), 255) << "the border lies in the overlay";
    EXPECT_TRUE(isWhite(below.pixel(1, 150)));
    EXPECT_EQ(above.pixel(20, 295), 0xFF000000u) << "so do the page captions";
    EXPECT_TRUE(isWhite(below.pixel(20, 295)));
    EXPECT_TRUE(render().overlayVisible);
    EXPECT_FALSE(view().didMove);
    EXPECT_TRUE(page().object(2).graphicChanged) << "the selection is not rendered";
}

// Both ends of the range are inclusive object numbers, so 2 to 2 draws one object. The range
// belongs to a single request: if it stayed in the render state, object 1 would be missing from
// the second composition.
TEST_F(RenderTest, ADrawingRangeDrawsOnlyItsObjects)
{
    addPicture(0.0, 0.0, 0.2, 0.2);
    addPicture(0.3, 0.3, 0.5, 0.5);
    addPicture(0.6, 0.6, 0.8, 0.8);
    ApplyGraphics(app(), ComposeRequest{.from = 2, .to = 2});
    EXPECT_TRUE(isWhite(render().pageComposite.pixel(40, 30)));
    EXPECT_TRUE(isRed(render().pageComposite.pixel(160, 120)));
    EXPECT_TRUE(isWhite(render().pageComposite.pixel(280, 210)));
    ApplyGraphics(app());
    EXPECT_TRUE(isRed(render().pageComposite.pixel(40, 30))) << "the next composition draws every object";
}

TEST_F(RenderTest, LinkTagsAreOutlinedOnTheirOwnLayerUnlessSelected)
{
    addPicture(0.1, 0.1, 0.3, 0.3, 0xFFFF0000, [](TCollageGraphic& g) { g.isLinkTag = 1; });
    addPicture(0.6, 0.6, 0.8, 0.8, 0xFFFF0000, [](TCollageGraphic& g) { g.isLinkTag = 1; });
    ApplyGraphics(app());
    EXPECT_TRUE(isWhite(app().doc.pageImage.pixel(80, 60))) << "a link tag is never drawn";
    // Indexed by object number, in page pixels: 0.1 x 400 = 40 and 0.1 x 300 = 30. The probe at
    // (40, 60) sits on the left edge and must be opaque and reddish; the centre at (80, 60) stays
    // clear, since the tag is outlined and not filled.
    EXPECT_EQ(render().TagScreenRects[1], QRectF(QPointF(40, 30), QPointF(120, 90)));
    const QRgb edge = render().tagLayerImage.pixel(40, 60);
    EXPECT_EQ(qAlpha(edge), 255);
    EXPECT_GT(qRed(edge), 200);
    EXPECT_LT(qBlue(edge), 60);
    EXPECT_TRUE(isClear(render().tagLayerImage.pixel(80, 60)));

    page().currentGraphic = 1;
    ApplyGraphics(app());
    EXPECT_TRUE(isClear(render().tagLayerImage.pixel(40, 60))) << "the selected tag";
    EXPECT_EQ(qAlpha(render().tagLayerImage.pixel(240, 210)), 255);
    EXPECT_TRUE(render().tagLayerVisible);

    // A live edit keeps a full-resolution request for later, and shows no tags meanwhile.
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    EXPECT_TRUE(render().fullResolutionPending);
    EXPECT_FALSE(render().tagLayerVisible);

    // Once no object is a link tag, the layer's bitmap is let go.
    page().graphic(1).isLinkTag = 0;
    page().graphic(2).isLinkTag = 0;
    ApplyGraphics(app());
    EXPECT_TRUE(render().tagLayerImage.isEmpty());
    EXPECT_FALSE(render().tagLayerVisible);
}

// Each corner is scaled and rounded by itself. In the last row 0.00125 x 400 = 0.5 goes to 0,
// 0.005 x 300 = 1.5 to 2, 0.00375 x 400 = 1.5 to 2 and 0.015 x 300 = 4.5 to 4. Rounding halves up
// would give 1, 2, 2 and 5.
TEST(CompositorRules, TagRectanglesRoundEachCorner)
{
    struct Case { PageCorners corners; QRectF want; };
    const Case cases[] = {
        {{0.1, 0.1, 0.3, 0.3}, QRectF(QPointF(40, 30), QPointF(120, 90))},
        {{0.5, 0.5, 1, 1}, QRectF(QPointF(200, 150), QPointF(400, 300))},
        {{0.00125, 0.005, 0.00375, 0.015}, QRectF(QPointF(0, 2), QPointF(2, 4))},  // halves to even
    };
    for (const Case& c : cases) {
        TCollageGraphic g;
        g.geometry.corners = c.corners;
        g.geometry.rotation = 30;  // not applied
        EXPECT_EQ(TagScreenRect(g, 400, 300), c.want) << c.corners.x1;
    }
}

// The band is class x longer side / 200: class 3 on 1000 x 2000 gives 30, taken from the height.
// Classes 0 and 4 give 0, and a small page gives an unrounded fraction, 300 / 200 = 1.5.
TEST(CompositorRules, BorderBandsFollowTheClassAndTheLongerSide)
{
    struct Case { int borderClass; int W; int H; double want; };
    const Case cases[] = {{2, 2000, 1500, 20}, {1, 2000, 1500, 10}, {3, 1000, 2000, 30},
                          {0, 2000, 1500, 0},  {4, 2000, 1500, 0},  {1, 300, 100, 1.5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(BorderBandWidth(c.borderClass, c.W, c.H), c.want) << c.borderClass;

    // A band of 20 fills columns 0 to 19 and 1980 to 1999, and rows 0 to 19 and 1480 to 1499. The
    // probes are the last pixel inside and the first outside on each side, so an error of one
    // pixel fails.
    Bitmap b(2000, 1500, 0xFFFFFFFF);
    DrawBorderOnBitmap(b, 2, 0xFF0000FF);
    for (QPoint inside : {QPoint(19, 700), QPoint(1980, 700), QPoint(1000, 19), QPoint(1000, 1480)})
        EXPECT_TRUE(isBlue(b.pixel(inside.x(), inside.y()))) << inside.x() << "," << inside.y();
    for (QPoint outside : {QPoint(20, 700), QPoint(1979, 700), QPoint(1000, 20), QPoint(1000, 1479)})
        EXPECT_TRUE(isWhite(b.pixel(outside.x(), outside.y()))) << outside.x() << "," << outside.y();
}

TEST_F(RenderTest, ThePageBorderIsDrawnOverTheObjects)
{
    // The picture fills the page, so blue at the edges means the border was drawn after it.
    addPicture(0.0, 0.0, 1.0, 1.0);
    page().borderWidthNum = 1;  // 2 pixels on 400 x 300
    page().borderColor = 0xFF0000FF;
    ApplyGraphics(app());
    EXPECT_TRUE(isBlue(app().doc.pageImage.pixel(1, 150)));
    EXPECT_TRUE(isBlue(app().doc.pageImage.pixel(200, 298)));
    EXPECT_TRUE(isRed(app().doc.pageImage.pixel(200, 150)));
}

// An exception in the render does not leave ApplyGraphics. The busy panel is taken down and the
// waiting request dropped, and then the alert is raised.
TEST_F(RenderTest, AFailedFullResolutionRenderLeavesNothingSetAndReports)
{
    addPicture(0.1, 0.1, 0.3, 0.3);
    render().loadPicture = [](const QString&) -> Bitmap { throw std::runtime_error("damaged"); };
    render().fullResolutionPending = true;
    t.prompter.expectAlert("Error occurred in Apply Graphics routine", "Error Alert");
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full, .from = 1, .to = 1,
                                        .transparentStart = true, .preview = true});
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_FALSE(render().fullResolutionPending) << "a waiting request ends with the failure";
    EXPECT_FALSE(t.prompter.busyShown) << "the busy panel is down and the page takes the mouse";
    // indexOf gives -1 when nothing matches, and -1 would pass as lying before the alert, so the
    // index is checked against 0 first.
    const int shown = int(t.prompter.log.indexOf("busy: hide"));
    const int alerted = int(t.prompter.log.indexOf(QRegularExpression("^alert.*")));
    EXPECT_GE(shown, 0);
    EXPECT_LT(shown, alerted) << "restored before reporting";
}

// The composition starts from a clear page instead of the background, so a point outside both
// pictures stays clear. The mask is drawn as an ordinary picture. With a selection the result is
// an empty bitmap, which callers have to expect.
TEST_F(RenderTest, TheVisibleLayersAreComposedOnATransparentPageWithoutMarkers)
{
    addPicture(0.1, 0.1, 0.3, 0.3);
    addPicture(0.5, 0.5, 0.7, 0.7, 0xFFFF0000, [](TCollageGraphic& g) { g.isMask = 1; });
    const Bitmap layers = ComposeVisibleLayers(app());
    EXPECT_EQ(layers.size(), QSize(400, 300));
    EXPECT_TRUE(isClear(layers.pixel(300, 100)));
    EXPECT_TRUE(isRed(layers.pixel(80, 60)));
    EXPECT_TRUE(isRed(layers.pixel(240, 180))) << "no mask marker across the mask";

    page().currentGraphic = 1;
    EXPECT_TRUE(ComposeVisibleLayers(app()).isEmpty()) << "not while an object is selected";
}

}  // namespace

namespace {

// What lets a full-resolution render leave a picture out: it draws nothing beyond its
// reach, and everything within its cover it draws opaque, on any ground.
TEST_F(RenderTest, AFullResolutionPictureStaysWithinItsReachAndCoversItsCover)
{
    view().viewImageSize = QSizeF(200, 150);  // two page pixels to a view pixel, as frames and shadows scale
    // The first three looks have an opaque frame and must give a cover. The other four are
    // rotated, faded, framed in a see-through colour or unframed, and must give none. The
    // picture's own colour has alpha 0x80, so it is not opaque by itself.
    const std::function<void(TCollageGraphic&)> looks[] = {
        [](TCollageGraphic& g) { g.frame.width = 4; },
        [](TCollageGraphic& g) { g.frame.width = 3; g.dropShadow.width = 8; g.dropShadow.opacity = 200; },
        [](TCollageGraphic& g) { g.frame.width = 2; g.isMask = 1; g.captions.upper = "Top"; },
        [](TCollageGraphic& g) { g.geometry.rotation = 33; g.dropShadow.width = 5; g.dropShadow.opacity = 150; },
        [](TCollageGraphic& g) { g.frame.width = 4; g.opacity = 0.5f; },
        [](TCollageGraphic& g) { g.frame.width = 4; g.frame.color = 0x80FF00FF; },
        [](TCollageGraphic&) {},
    };
    for (size_t n = 0; n < std::size(looks); ++n) {
        // Pictures of earlier rounds are hidden so that the ink measured below comes from the new
        // one alone.
        for (int i = 1; i <= page().graphicCount; ++i)
            page().graphic(i).visible = 0;
        const int i = addPicture(0.2, 0.25, 0.55, 0.6, 0x80FF0000, looks[n]);
        // On a white page the pixels would be opaque already, and the alpha check below would
        // prove nothing.
        ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full, .transparentStart = true});
        const Bitmap& drawn = render().pageComposite;
        ASSERT_EQ(drawn.size(), QSize(400, 300));
        const QRectF reach = PictureReach(app().doc, i, drawn.size());
        EXPECT_TRUE(reach.contains(QRectF(InkBounds(drawn)))) << n;
        const QRectF cover = OpaqueCover(app().doc, i, drawn.size());
        EXPECT_EQ(cover.isEmpty(), n >= 3) << n;
        // Rounding outwards takes in pixels the cover touches only in part, so those have to be
        // opaque too.
        for (int y = int(std::floor(cover.top())); y < int(std::ceil(cover.bottom())) && !cover.isEmpty(); ++y)
            for (int x = int(std::floor(cover.left())); x < int(std::ceil(cover.right())); ++x)
                ASSERT_EQ(qAlpha(drawn.pixel(x, y)), 255) << n << " at " << x << "," << y;
    }
}

// Two of seven are left out: 1 lies under the opaque 2, and 3 starts at 1.1, beyond the page.
// Picture 4 lies inside 5, but its shadow reaches past it: 4 ends at 0.2 x 300 = 60 and 5 at 66.
// Picture 6 is drawn because 7, at opacity 0.9, lets it show.
TEST_F(RenderTest, AFullResolutionRenderLeavesOutOnlyPicturesItCannotShow)
{
    const auto framed = [](TCollageGraphic& g) { g.frame.width = 3; };
    addPicture(0.3, 0.3, 0.4, 0.4);                                    // 1: under 2
    addPicture(0.2, 0.2, 0.6, 0.6, 0xFF0000FF, framed);                // 2
    addPicture(1.1, 0.2, 1.3, 0.4);                                    // 3: off the page
    addPicture(0.65, 0.1, 0.75, 0.2, 0xFFFF0000, [](TCollageGraphic& g) {
        g.dropShadow.width = 10;  // 4: its shadow shows
        g.dropShadow.opacity = 200;
    });
    addPicture(0.6, 0.05, 0.8, 0.22, 0xFF0000FF, framed);              // 5
    addPicture(0.1, 0.7, 0.2, 0.8);                                    // 6: under a see-through 7
    addPicture(0.05, 0.65, 0.3, 0.9, 0xFF0000FF, [](TCollageGraphic& g) { g.frame.width = 3; g.opacity = 0.9f; });
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    EXPECT_EQ(render().counts.leftOut, 2);
    EXPECT_EQ(render().counts.rendered, 5);
    EXPECT_TRUE(isBlue(render().pageComposite.pixel(140, 105)));
    // Leaving a picture out must not change the page. Hiding 1 and 3 by hand gives the same
    // pixels; hiding 4 does not, so drawing it was needed.
    const Bitmap withTheHiddenOnes = render().pageComposite;

    page().graphic(1).visible = 0;
    page().graphic(3).visible = 0;
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    EXPECT_EQ(render().pageComposite, withTheHiddenOnes);
    page().graphic(4).visible = 0;
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    EXPECT_NE(render().pageComposite, withTheHiddenOnes) << "the shadow beyond the cover was on the page";
}

TEST_F(RenderTest, AFullResolutionRenderNeverDrawsOverAPictureACallerStillHolds)
{
    const int i = addPicture(0.1, 0.1, 0.5, 0.5);
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    // This plain copy may share its pixels with the render state, while the one made by
    // image().copy() has its own. A later render into shared pixels would make the two differ.
    const Bitmap kept = render().pageComposite;
    const Bitmap copy(kept.image().copy());
    page().object(i).picture = Bitmap(40, 30, 0xFF00FF00);
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full});
    EXPECT_EQ(kept, copy);
    EXPECT_TRUE(isGreen(render().pageComposite.pixel(100, 100)));
    ApplyGraphics(app());  // the screen composition between two renders
    ApplyGraphics(app(), ComposeRequest{.resolution = Resolution::Full, .transparentStart = true});
    // This point lies outside the picture, which ends at (200, 150), so it is clear only if no
    // white from the earlier renders is left.
    EXPECT_TRUE(isClear(render().pageComposite.pixel(300, 250)));
    EXPECT_TRUE(isGreen(render().pageComposite.pixel(100, 100)));
    EXPECT_EQ(kept, copy);
}

}  // namespace

namespace {

// The screen composition after a change composes again only where a paste changed; after
// every kind of change its pixels are those of a composition from scratch.
TEST_F(RenderTest, AScreenCompositionAfterAnyChangeEqualsOneFromScratch)
{
    kv::pixels::SaveBitmapFile(Bitmap(200, 150, 0xFFFFFFFF), workingFile("refBMP.jpg"));
    page().borderWidthNum = 1;
    // Objects 1 and 2 overlap and 2 is half see-through, so a change to 1 also alters pixels
    // inside 2.
    addPicture(0.1, 0.1, 0.4, 0.5, 0xFFFF0000, [](TCollageGraphic& g) { g.dropShadow.width = 6; g.dropShadow.opacity = 150; });
    addPicture(0.3, 0.3, 0.6, 0.7, 0x800000FF, [](TCollageGraphic& g) { g.frame.width = 2; });
    addText(0.5, 0.1, 0.9, 0.4, "Lake");
    addPicture(0.7, 0.6, 0.95, 0.95, 0xFF00FF00, [](TCollageGraphic& g) { g.geometry.rotation = 20; });
    ApplyGraphics(app());

    // The changes add up, so their order matters: the swap makes the former object 2 number 1, and
    // later rows act on that. The move, the opacity and the hiding do not set graphicChanged, so
    // the composition has to notice them by other means.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved", [&] { page().graphic(2).geometry.corners.x1 += 0.2; page().graphic(2).geometry.corners.x2 += 0.2; }},
        {"moved and rendered again", [&] { page().graphic(1).geometry.corners.y2 += 0.1; page().object(1).graphicChanged = true; }},
        {"opacity", [&] { page().graphic(3).opacity = 0.4f; }},
        {"hidden", [&] { page().graphic(1).visible = 0; }},
        {"shown again", [&] { page().graphic(1).visible = 1; }},
        {"new picture", [&] { page().object(4).picture = Bitmap(40, 30, 0xFF00FFFF); page().object(4).graphicChanged = true; }},
        {"order swapped", [&] { std::swap(page().object(1), page().object(2)); }},
        {"deleted", [&] { page().removeObject(page().graphicCount); }},
        {"off the page", [&] { page().graphic(1).geometry.corners.x1 = 1.2; page().graphic(1).geometry.corners.x2 = 1.5; }},
        {"new background", [&] { kv::pixels::SaveBitmapFile(Bitmap(200, 150, 0xFF808080), workingFile("refBMP.jpg")); }},
        {"wider border", [&] { page().borderWidthNum = 3; }},
        {"page caption", [&] { page().multiPage.pageCaptionUpper = "Summer"; }},
        {"no caption, no border", [&] { page().multiPage.pageCaptionUpper.clear(); page().borderWidthNum = 0; }},
        {"nothing", [] {}},
    };
    // Each change is checked on both composites, which take turns.
    for (const auto& [name, change] : changes) {
        change();
        for (int turn = 0; turn < 2; ++turn) {
            ApplyGraphics(app());
            const Bitmap incremental = render().pageComposite;
            const RenderState::ScreenLayers kept = render().screenLayers;
            // Without kept layers the next composition starts from nothing and gives the reference
            // picture.
            render().screenLayers = {};
            ApplyGraphics(app());
            EXPECT_EQ(incremental, render().pageComposite) << name << " " << turn;
            EXPECT_EQ(app().doc.pageImage.size(), QSize(400, 300)) << name;
            // The layers from before the reference go back, so the next turn continues the
            // incremental chain. Otherwise it would build on a fresh composition, and an error
            // carried from one change to the next would be wiped out.
            render().screenLayers = kept;
        }
    }
}

}  // namespace
