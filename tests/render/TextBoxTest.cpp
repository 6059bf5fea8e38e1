/*
 * Draws text boxes and checks where the ink lands, telling letters, extrusion and outline apart by
 * colour. Some tests fill a TextPictureRules by hand and call DrawTextPicture directly, so no page
 * is involved. The others put a box on the fixture's page and go through DisplayTextRules,
 * ApplyGraphics, renderTextBox or AutoSizeTextBox, which take scale, size and texture from the
 * page, view and render state. Those tests must set that state before the call. Positions carry a
 * few pixels of tolerance, because the bounds are those of the drawn ink.
 */
#include "RenderFixture.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "render/Compositor.h"
#include "render/Paste.h"
#include "render/TextBoxDrawing.h"
#include "render/TextBoxRenderer.h"
#include "page/TextPanel.h"
#include "pixels/TextFaces.h"
#include "page/PageView.h"

#include <QFontInfo>

#include <QDir>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::render;

namespace {

// Accepts a pixel only if the chosen channel is above 150 and the other two are below 100, so a
// blend counts as no ink: (128, 0, 128) is neither red nor blue. The modulo picks the other two
// channels; for green (1) they are 2 and 0.
bool inkOf(QRgb p, int channel)
{
    const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
    return qAlpha(p) > 200 && c[channel] > 150 && c[(channel + 1) % 3] < 100 && c[(channel + 2) % 3] < 100;
}
bool redInk(QRgb p) { return inkOf(p, 0); }
bool greenInk(QRgb p) { return inkOf(p, 1); }
bool blueInk(QRgb p) { return inkOf(p, 2); }

// Gives the face, the extrusion and the outline the pure red, blue and green that the ink tests
// recognise. Depth, angle and outline width keep the record's defaults, so a test that measures
// one of them sets it itself.
TCollageGraphic textRecord(const QString& text)
{
    TCollageGraphic g;
    g.text = text;
    g.textStyle.fontFamily = "Liberation Sans";
    g.textStyle.fontSize = 40;
    g.textStyle.color = 0xFFFF0000;
    g.threeD.color = 0xFF0000FF;
    g.textStyle.outlineColor = 0xFF00FF00;
    return g;
}

TEST(TextBoxDrawing, DirectionTableAndItsReader)
{
    struct Case { int angle; QPoint step; };
    // y grows downwards, so angle 4 points down and 12 points up. The values just outside 1 to 16,
    // here 0 and 17, fall back to the step of angle 1.
    const Case cases[] = {{1, {2, 1}}, {4, {0, 2}}, {8, {-2, 0}}, {9, {-2, -1}}, {12, {0, -2}},
                          {16, {2, 0}}, {0, {2, 1}}, {17, {2, 1}}};
    for (const Case& c : cases)
        EXPECT_EQ(Direction3DStep(c.angle), c.step) << c.angle;
    EXPECT_EQ(ParseDirectionPair("0,-2"), QPoint(0, -2));
    EXPECT_EQ(ParseDirectionPair(""), QPoint(2, 1));
}

TEST_F(RenderTest, FontScaleComesFromTheViewTheBoxWasMadeAt)
{
    page().pageWidth = 2400;
    const int i = addText(0.1, 0.1, 0.5, 0.5, "A", [](TCollageGraphic& g) {
        g.geometry.initialScreenW = 960;
        g.threeD.depth = 10;
        g.textStyle.outline = 2;
    });
    const TextPictureRules rules =
        DisplayTextRules(app().doc, app().render, app().paths, i, QSize(100, 100), Resolution::Screen);
    // 2400 page pixels over the 960 view pixels the box was made at gives 2.5.
    EXPECT_DOUBLE_EQ(rules.scale, 2.5);
    EXPECT_DOUBLE_EQ(rules.outlineWidth, 10);
    EXPECT_FALSE(rules.fullOutline);
    EXPECT_TRUE(
        DisplayTextRules(app().doc, app().render, app().paths, i, QSize(100, 100), Resolution::Full).fullOutline);
    // A text base width takes the place of the page width in the ratio: 1200 / 960 = 1.25.
    render().textBaseWidth = 1200;
    EXPECT_DOUBLE_EQ(
        DisplayTextRules(app().doc, app().render, app().paths, i, QSize(100, 100), Resolution::Screen).scale, 1.25);

    // A box with no recorded view has nothing to divide by. The call fills the three zeroes in the
    // page's own record, so its returned rules are ignored here and the record is read afterwards.
    page().graphic(i).geometry.initialScreenW = 0;
    page().graphic(i).geometry.initialScreenH = 0;
    page().graphic(i).geometry.initialZoomFactor = 0;
    DisplayTextRules(app().doc, app().render, app().paths, i, QSize(100, 100), Resolution::Screen);
    EXPECT_EQ(page().graphic(i).geometry.initialScreenW, 400.0f) << "healed from the view, for good";
    EXPECT_EQ(page().graphic(i).geometry.initialScreenH, 300.0f);
    EXPECT_EQ(page().graphic(i).geometry.initialZoomFactor, 1.0f);
}

TEST(TextBoxDrawing, ExtrusionRunsInTheDirectionOfItsAngle)
{
    // depth 10 at s = 2.5: 12 steps.
    struct Case { int angle; QPoint reach; };
    // The reach is the step times 12: angle 1 gives 12 x (2, 1) = (24, 12), and angle 8 gives 12 x
    // (-2, 0) = (-24, 0).
    const Case cases[] = {{1, {24, 12}}, {8, {-24, 0}}, {4, {0, 24}}};
    for (const Case& c : cases) {
        TCollageGraphic g = textRecord("H");
        g.textStyle.fontSize = 16;  // 40 pixels at s = 2.5
        g.threeD.depth = 10;
        g.threeD.angle = c.angle;
        TextPictureRules rules;
        rules.size = QSize(200, 120);
        rules.scale = 2.5;
        // The record's angle and the rules' step come from the same case, so the two agree.
        rules.step = Direction3DStep(c.angle);
        const Bitmap picture = DrawTextPicture(g, rules);
        const QRect face = boundsOf(picture, redInk);
        const QRect depth = boundsOf(picture, blueInk);
        // The edges of an empty rectangle would make the differences below meaningless, so the
        // test stops here if either colour is absent.
        ASSERT_FALSE(face.isEmpty()) << c.angle;
        ASSERT_FALSE(depth.isEmpty()) << c.angle;
        // What the union adds beyond the face on a side is the extrusion's reach there. The max
        // with 0 expects no growth on the side it runs away from: angle 8 adds 24 on the left and
        // 0 on the right.
        const QRect all = face.united(depth);
        EXPECT_NEAR(all.right() - face.right(), std::max(0, c.reach.x()), 2) << c.angle;
        EXPECT_NEAR(face.left() - all.left(), std::max(0, -c.reach.x()), 2) << c.angle;
        EXPECT_NEAR(all.bottom() - face.bottom(), std::max(0, c.reach.y()), 2) << c.angle;
    }
}

TEST(TextBoxDrawing, OutlineUsesDiagonalsOnScreenAndAllEightAtFullResolution)
{
    // A dash thinner than the outline's offset: only the sideways copy of the full set
    // reaches the point beside its end at its own height.
    TCollageGraphic g = textRecord("-");
    g.textStyle.fontSize = 60;
    g.textStyle.outline = 2;
    TextPictureRules rules;
    rules.size = QSize(200, 100);
    rules.outlineWidth = 10;
    rules.fullOutline = false;
    const Bitmap screen = DrawTextPicture(g, rules);
    rules.fullOutline = true;
    const Bitmap full = DrawTextPicture(g, rules);
    const QRect face = boundsOf(screen, redInk);
    ASSERT_FALSE(face.isEmpty());
    // Diagonal copies move 10 up or down, so a dash lower than 10 leaves its own middle row
    // uncovered by them. A taller glyph could fill that row and hide the difference between the
    // two sets.
    ASSERT_LT(face.height(), 10);
    // Six pixels past the end is outside the face but within the 10 that a sideways copy reaches.
    const QPoint beside(face.right() + 6, face.center().y());
    EXPECT_FALSE(greenInk(screen.pixel(beside.x(), beside.y())));
    EXPECT_TRUE(greenInk(full.pixel(beside.x(), beside.y())));
    // The diagonals alone still carry the outline 10 to the right and 10 up, so the overall bounds
    // do not show the gap probed above.
    const QRect ring = boundsOf(screen, greenInk);
    EXPECT_NEAR(ring.right() - face.right(), 10, 2);
    EXPECT_NEAR(face.top() - ring.top(), 10, 2);
}

TEST(TextBoxDrawing, CentredBoxesCentreOnlyTheirLetters)
{
    TCollageGraphic g = textRecord("Tree");
    g.threeD.depth = 4;
    TextPictureRules rules;
    rules.size = QSize(300, 200);
    rules.centreFace = true;
    const Bitmap centred = DrawTextPicture(g, rules);
    const QRect face = boundsOf(centred, redInk);
    // The middle of the 200-pixel box is 100. The bounds are those of the ink, and "Tree" has no
    // descenders, so its centre may lie somewhat off the middle of the line.
    EXPECT_NEAR(face.center().y(), 100, 12);
    const QRect depth = boundsOf(centred, blueInk);
    EXPECT_LT(depth.top(), 30) << "the extrusion stays at the top";

    // The same record without centring puts the face at the top too, which ties the position
    // measured above to this flag alone.
    rules.centreFace = false;
    EXPECT_LT(boundsOf(DrawTextPicture(g, rules), redInk).top(), 30);
}

TEST(TextBoxDrawing, AlignmentAndMargins)
{
    TCollageGraphic g = textRecord("I");
    TextPictureRules rules;
    rules.size = QSize(300, 80);
    // Justify 1 sets the line against the left margin, and 0 centres it, which in a box 300 wide
    // means x = 150.
    g.textStyle.justify = 1;
    const QRect left = boundsOf(DrawTextPicture(g, rules), redInk);
    EXPECT_GE(left.left(), 4);
    EXPECT_LT(left.left(), 14);
    g.textStyle.justify = 0;
    const QRect centred = boundsOf(DrawTextPicture(g, rules), redInk);
    EXPECT_NEAR(centred.center().x(), 150, 3);
}

TEST_F(RenderTest, TextIsLaidOutAtPageSizeAndReducedToTheComposite)
{
    page().pageWidth = 800;
    page().pageHeight = 600;
    view().viewImageSize = QSizeF(800, 600);
    // The background is half the page's size in each direction, and the composite comes out 400
    // wide rather than 800.
    kv::pixels::SaveBitmapFile(Bitmap(400, 300, 0xFFFFFFFF), workingFile("refBMP.jpg"));
    const int i = addText(0.0, 0.0, 1.0, 0.5, "Wide", [](TCollageGraphic& g) {
        g.geometry.initialScreenW = 800;
        g.textStyle.color = 0xFFFF0000;
    });
    ApplyGraphics(app());
    EXPECT_EQ(render().pageComposite.width(), 400);
    // The box spans the full width and half the height of the 400 x 300 composite: 400 x 150.
    EXPECT_EQ(page().object(i).renderCache.size(), QSize(400, 150));
    EXPECT_FALSE(boundsOf(app().doc.pageImage, [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 100; })
                     .isEmpty())
        << "the letters reach the page picture";
}

TEST_F(RenderTest, HiddenTextBoxesDrawNothing)
{
    const int i = addText(0.0, 0.0, 1.0, 1.0, "Gone", [](TCollageGraphic& g) {
        g.visible = 0;
        g.textStyle.color = 0xFFFF0000;
    });
    ApplyGraphics(app());
    EXPECT_TRUE(boundsOf(app().doc.pageImage, redInk).isEmpty());
    // Skipping a hidden box does not clear its changed mark, so the box still counts as waiting to
    // be drawn.
    EXPECT_TRUE(page().object(i).graphicChanged);
}

TEST_F(RenderTest, TextureNamesResolveToAFactoryTextureOrAUsersPicture)
{
    const QString textures = app().paths.texturesDir;
    QDir().mkpath(textures);
    kv::pixels::SaveBitmapFile(Bitmap(8, 8, 0xFF808080), WorkingFolder(textures).path() + "KVTX-Canvas.jpg");
    const QString user = t.root() + "/mine.png";
    kv::pixels::SaveBitmapFile(Bitmap(8, 8, 0xFF808080), user);
    struct Case { QString textureStr; QString want; };
    // A bare name is looked up in the textures folder and a full path stands for itself, and
    // either gives an empty path when the file is missing. A name with "../" is not cut down to
    // its last part, which would have found the existing Canvas file.
    const Case cases[] = {
        {"KVTX-Canvas.jpg", WorkingFolder(textures).path() + "KVTX-Canvas.jpg"},
        {user, user},
        {"KVTX-Missing.jpg", ""},
        {t.root() + "/missing.png", ""},
        {"../KVTX-Canvas.jpg", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBoxTexturePath(c.textureStr, textures), c.want) << c.textureStr.toStdString();
}

TEST_F(RenderTest, AMissingTextureDrawsTheBoxPlainWithoutAnAlert)
{
    const QString user = t.root() + "/stripes.png";
    kv::pixels::SaveBitmapFile(Bitmap(64, 64, 0xFF000000), user);
    // The two boxes share text and colour and take the upper and lower half of the page, so the
    // texture is what tells their pictures apart.
    const int plain = addText(0.0, 0.0, 1.0, 0.5, "Plain", [](TCollageGraphic& g) {
        g.textureStr = "KVTX-NotThere.jpg";
        g.textStyle.color = 0xFF808080;
    });
    const int textured = addText(0.0, 0.5, 1.0, 1.0, "Plain", [&](TCollageGraphic& g) {
        g.textureStr = user;
        g.textStyle.color = 0xFF808080;
    });
    ApplyGraphics(app());  // the scripted prompter fails the test on any alert
    // Grey letters; the black texture darkens them (overlay), the missing one leaves them.
    const auto grey = [](QRgb p) { return qAlpha(p) == 255 && qRed(p) > 100 && qRed(p) < 160; };
    EXPECT_FALSE(boundsOf(page().object(plain).renderCache, grey).isEmpty());
    const Bitmap& shaded = page().object(textured).renderCache;
    EXPECT_TRUE(boundsOf(shaded, grey).isEmpty()) << "the texture shades the letters";
    // Without this check, a box that drew nothing at all would also pass as having no grey
    // letters.
    EXPECT_FALSE(InkBounds(shaded).isEmpty());
}

}  // namespace

namespace {

TEST_F(RenderTest, TheLiveSelectionDrawsTextBoxesByTheSameRules)
{
    const QString user = t.root() + "/dark.png";
    kv::pixels::SaveBitmapFile(Bitmap(16, 16, 0xFF000000), user);
    const int i = addText(0.0, 0.0, 1.0, 1.0, "Tree", [&](TCollageGraphic& g) {
        g.stackOrder = 1000;
        g.textStyle.color = 0xFF808080;
        g.isTextured = 1;
        g.textureStr = user;
    });
    // Both drawings use the same box and size. This one leaves the texture out although the record
    // names it, while RenderTextBox with true as its last argument applies it.
    const Bitmap live = app().operations.renderTextBox(i, QSize(300, 200));
    const auto grey = [](QRgb p) { return qAlpha(p) == 255 && qRed(p) > 100 && qRed(p) < 160; };
    const QRect face = boundsOf(live, grey);
    ASSERT_FALSE(face.isEmpty()) << "drawn without its texture while editing";
    EXPECT_NEAR(face.center().y(), 100, 12) << "family-tree boxes are centred";
    const Bitmap converted = RenderTextBox(app(), i, QSize(300, 200), true);
    EXPECT_TRUE(boundsOf(converted, grey).isEmpty()) << "the conversion applies the texture";
}

}  // namespace

// The face names pages carry draw with installed faces of the same letter widths; an
// installed face or an unknown name is left as it is.
TEST(TextFaces, PageFaceNamesDrawWithInstalledLookalikes)
{
    struct Case { const char* family; const char* drawn; };
    // The lookup ignores case, as "times new roman" shows.
    const Case cases[] = {
        {"Times Roman", "Liberation Serif"}, {"times new roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},        {"Tahoma", "DejaVu Sans"},
        {"Liberation Mono", "Liberation Mono"}, {"No Such Face", "No Such Face"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstalledFaceFor(c.family), c.drawn) << c.family;

    TCollageGraphic g = textRecord("Serif");
    g.textStyle.fontFamily = "Times Roman";
    // QFontInfo reports the face Qt really matched, not the one requested, so this shows that the
    // substitution reaches the font used for drawing.
    EXPECT_EQ(QFontInfo(TextBoxFont(g, 40)).family(), "Liberation Serif");
}

// Auto Size measures with the face and unit the box is drawn with: the fitted line fills
// the box's width without running past it or wrapping, in every face.
TEST_F(RenderTest, AutoSizedTextFillsTheBoxWidthInItsOwnFace)
{
    const QRectF frame(40, 30, 240, 120);  // the page is shown at its own size
    for (const char* family : {"Times Roman", "Arial", "Tahoma"}) {
        SCOPED_TRACE(family);
        const int i = addText(0.1, 0.1, 0.7, 0.5, "Summer Garden", [&](TCollageGraphic& g) {
            g.textStyle.fontFamily = family;
            g.textStyle.color = 0xFF000000;
        });
        // AutoSizeTextBox is passed no box, frame or text. It works from the current selection,
        // the zoom and the live controls, so these have to be set before the call.
        page().currentGraphic = i;
        view().zoomFactor = 1;
        view().canvas.live.selectionRect.rect = frame;
        view().canvas.live.textMemo = "Summer Garden";
        AutoSizeTextBox(app().doc, app().operations);
        // The fitted size is stored in the record, which RenderTextBox then draws from.
        const float size = page().graphic(i).textStyle.fontSize;

        const Bitmap drawn = RenderTextBox(app(), i, frame.size().toSize());
        const QRect ink = boundsOf(drawn, [](QRgb p) { return qAlpha(p) > 128; });
        ASSERT_FALSE(ink.isEmpty());
        // With a frame 240 wide, the ink must end by 236 and be wider than 0.8 x 214 = 171.2. A
        // second line would break the height limit of 1.2 times the size.
        EXPECT_LE(ink.right(), frame.width() - 4) << "inside the box at size " << size;
        EXPECT_LT(ink.height(), size * 1.2) << "one line at size " << size;
        // The width Auto Size fits to: the box less 24 and the size's own allowance.
        EXPECT_GT(ink.width(), 0.8 * (frame.width() - 24 - 2)) << "fills the box at size " << size;
    }
}
