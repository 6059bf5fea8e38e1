#include "RenderFixture.h"

#include "pixels/JpegFiles.h"
#include "render/Paste.h"
#include "render/TextBoxDrawing.h"
#include "render/TextBoxRenderer.h"

#include <QDir>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::render;

// The drawing rules of a text box checked on the picture they make: where the ink lies
// (its bounds) and what colour single pixels take.

namespace {


// Opaque pixels whose strongest channel is `channel` (0 red, 1 green, 2 blue).
bool strongIn(QRgb p, int channel)
{
    const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
    return qAlpha(p) > 200 && c[channel] > 100 && c[(channel + 1) % 3] < 60 && c[(channel + 2) % 3] < 60;
}
bool red(QRgb p) { return strongIn(p, 0); }
bool green(QRgb p) { return strongIn(p, 1); }
bool blue(QRgb p) { return strongIn(p, 2); }

TCollageGraphic record(const QString& text, double size = 40)
{
    TCollageGraphic g;
    g.text = text;
    g.textStyle.fontFamily = "Liberation Sans";
    g.textStyle.fontSize = float(size);
    g.textStyle.color = 0xFFFF0000;
    g.threeD.color = 0xFF0000FF;
    g.textStyle.outlineColor = 0xFF00FF00;
    return g;
}

TextPictureRules sized(int w, int h)
{
    TextPictureRules rules;
    rules.size = QSize(w, h);
    return rules;
}

TEST(TextBoxPicture, APlainBoxHoldsOnlyItsLettersInsideTheMargins)
{
    TCollageGraphic g = record("Wide words WWW", 60);
    g.textStyle.justify = 1;
    const Bitmap picture = DrawTextPicture(g, sized(200, 200));
    const QRect ink = InkBounds(picture);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 4);
    EXPECT_LE(ink.right(), 200 - 4);
    // Every touched pixel is the letter colour at some coverage: no extrusion, no outline.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ASSERT_EQ(qGreen(p), 0) << x << "," << y;
            ASSERT_EQ(qBlue(p), 0) << x << "," << y;
            ASSERT_NEAR(qRed(p), qAlpha(p), 1) << x << "," << y;
        }
}

TEST(TextBoxPicture, LongLinesWrapInsideTheBoxAndLineBreaksStay)
{
    const TCollageGraphic g = record("one two three four five six", 24);
    const QRect narrow = InkBounds(DrawTextPicture(g, sized(120, 300)));
    const QRect wide = InkBounds(DrawTextPicture(g, sized(600, 300)));
    ASSERT_FALSE(narrow.isEmpty());
    ASSERT_FALSE(wide.isEmpty());
    EXPECT_GE(narrow.left(), 4);
    EXPECT_LE(narrow.right(), 120 - 4);
    EXPECT_GT(narrow.height(), 2.5 * wide.height()) << "wrapped onto three lines or more";
    EXPECT_GT(wide.width(), narrow.width()) << "a wider box keeps the words on one line";

    const QRect broken = InkBounds(DrawTextPicture(record("one\nsix", 24), sized(600, 300)));
    EXPECT_GT(broken.height(), 1.6 * InkBounds(DrawTextPicture(record("one six", 24), sized(600, 300))).height());
}

TEST(TextBoxPicture, CentredLinesShareTheBoxCentreAndLeftLinesTheMargin)
{
    // Two lines of different length: centred, both centres lie on the box's; left
    // aligned, both start at the margin.
    TCollageGraphic g = record("I\nIIIIIIIIII", 30);
    const int W = 300;
    const auto lines = [&](const Bitmap& p) {
        const QRect all = InkBounds(p);
        const int mid = all.top() + all.height() / 2;
        QRect top, bottom;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                if (qAlpha(p.pixel(x, y)) > 128)
                    (y < mid ? top : bottom) |= QRect(x, y, 1, 1);
        return std::pair{top, bottom};
    };
    g.textStyle.justify = 0;
    const auto [cTop, cBottom] = lines(DrawTextPicture(g, sized(W, 200)));
    EXPECT_NEAR(cTop.center().x(), W / 2, 3);
    EXPECT_NEAR(cBottom.center().x(), W / 2, 3);
    g.textStyle.justify = 1;
    const auto [lTop, lBottom] = lines(DrawTextPicture(g, sized(W, 200)));
    EXPECT_NEAR(lTop.left(), lBottom.left(), 2);
    EXPECT_LT(lTop.left(), 4 + 8);
    EXPECT_GE(lTop.left(), 4);
}

TEST(TextBoxPicture, ExtrusionReachesDepthTimesScaleOverTwoStepsInItsDirection)
{
    // depth 10 at s = 2: 10 steps of the table's direction.
    struct Case { int angle; QPoint step; };
    const Case cases[] = {{9, {-2, -1}}, {12, {0, -2}}, {2, {2, 2}}};
    for (const Case& c : cases) {
        TCollageGraphic g = record("H", 20);
        g.threeD.depth = 10;
        g.threeD.angle = c.angle;
        TextPictureRules rules = sized(200, 160);
        rules.scale = 2;
        rules.step = Direction3DStep(c.angle);
        ASSERT_EQ(rules.step, c.step);
        // The letters lie at the top; move them down and right so that an extrusion
        // towards the upper left stays inside the picture.
        g.text = "\n\nH";
        g.textStyle.justify = 0;
        const Bitmap picture = DrawTextPicture(g, rules);
        const QRect face = boundsOf(picture, red);
        const QRect all = face.united(boundsOf(picture, blue));
        ASSERT_FALSE(face.isEmpty()) << c.angle;
        const QPoint reach = c.step * 10;
        EXPECT_NEAR(all.right() - face.right(), std::max(0, reach.x()), 2) << c.angle;
        EXPECT_NEAR(face.left() - all.left(), std::max(0, -reach.x()), 2) << c.angle;
        EXPECT_NEAR(all.bottom() - face.bottom(), std::max(0, reach.y()), 2) << c.angle;
        EXPECT_NEAR(face.top() - all.top(), std::max(0, -reach.y()), 2) << c.angle;
    }
}

class TextBoxShading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        masks = dir.path() + "/masks";
        QDir().mkpath(masks);
        kv::pixels::SaveBitmapFile(Bitmap(20, 20, 0xFF808080), masks + "/GradientStrong.jpg");
        kv::pixels::SaveBitmapFile(Bitmap(20, 20, 0xFFC0C0C0), masks + "/GradientRegular.jpg");
    }
    // The extrusion's colour in the middle of its reach and the letters' colour.
    std::pair<QRgb, QRgb> probe(int gradient)
    {
        TCollageGraphic g = record("I", 80);
        g.textStyle.justify = 1;
        g.threeD.depth = 40;  // 20 steps of (2, 0)
        g.threeD.angle = 16;
        g.threeD.gradient = gradient;
        TextPictureRules rules = sized(200, 120);
        rules.step = {2, 0};
        rules.masksDir = masks;
        const Bitmap picture = DrawTextPicture(g, rules);
        const QRect face = boundsOf(picture, red);
        EXPECT_FALSE(face.isEmpty());
        const QPoint c = face.center();
        return {picture.pixel(face.right() + 20, c.y()), picture.pixel(c.x(), c.y())};
    }
    QTemporaryDir dir;
    QString masks;
};

TEST_F(TextBoxShading, TheGradientShadesTheExtrusionAndLeavesTheLetters)
{
    struct Case { int gradient; int blueLevel; };
    const Case cases[] = {{0, 255}, {1, 0xC0}, {2, 0x80}, {3, 255}};
    for (const Case& c : cases) {
        const auto [depth, letter] = probe(c.gradient);
        EXPECT_NEAR(qBlue(depth), c.blueLevel, 3) << c.gradient;
        EXPECT_EQ(qAlpha(depth), 255) << c.gradient;
        EXPECT_EQ(letter, 0xFFFF0000u) << c.gradient;
    }
    QFile::remove(masks + "/GradientStrong.jpg");
    EXPECT_NEAR(qBlue(probe(2).first), 255, 3) << "a missing gradient is skipped";
}

TEST(TextBoxPicture, TheTextureFillsTheLettersAndTheMaskCutsTheRest)
{
    // Grey letters over a texture black in its upper half and white in its lower half:
    // the overlay darkens the first line and lightens the second.
    TCollageGraphic g = record("III\nIII", 60);
    g.textStyle.color = 0xFF808080;
    TextPictureRules rules = sized(200, 200);
    Bitmap texture(10, 10, 0xFF000000);
    for (int y = 5; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            texture.setPixel(x, y, 0xFFFFFFFF);
    rules.texture = texture;
    const Bitmap picture = DrawTextPicture(g, rules);
    const auto dark = [](QRgb p) { return qAlpha(p) == 255 && qRed(p) < 40; };
    const auto light = [](QRgb p) { return qAlpha(p) == 255 && qRed(p) > 215; };
    const QRect darkInk = boundsOf(picture, dark);
    const QRect lightInk = boundsOf(picture, light);
    ASSERT_FALSE(darkInk.isEmpty());
    ASSERT_FALSE(lightInk.isEmpty());
    EXPECT_LT(darkInk.bottom(), 100);
    EXPECT_GE(lightInk.top(), 100);
    const QRect plain = InkBounds(DrawTextPicture(g, sized(200, 200)));
    EXPECT_TRUE(plain.contains(InkBounds(picture))) << "nothing outside the letters";
    EXPECT_EQ(qAlpha(picture.pixel(199, 199)), 0);

    // The extrusion keeps the texture only as far as the mask's steps reach.
    g.threeD.depth = 20;  // 10 steps of (2, 0)
    rules.step = {2, 0};
    rules.maskLastStep = 0;
    const QRect cut = InkBounds(DrawTextPicture(g, rules));
    rules.maskLastStep = 20;
    const QRect kept = InkBounds(DrawTextPicture(g, rules));
    EXPECT_NEAR(kept.right() - cut.right(), 20, 2);
}

TEST(TextBoxPicture, ClipTextureToTextSizeFitsOneSideOnly)
{
    // A texture black on its left and white on its right, stretched (not tiled).
    Bitmap texture(2, 1, 0xFF000000);
    texture.setPixel(1, 0, 0xFFFFFFFF);
    struct Case { QSize dest; QPoint black, white, untouched; };
    const Case cases[] = {
        // Too narrow: scaled to 40 x 20; the lower strip keeps what it had.
        {{40, 40}, {2, 5}, {37, 5}, {20, 30}},
        // Wide enough but too short: scaled to 6 high (12 wide); the right part stays.
        {{1, 6}, {0, 5}, {-1, -1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        Bitmap dest(c.dest.width(), c.dest.height(), 0xFF00FF00);
        ASSERT_TRUE(ClipTextureToTextSize(dest, texture));
        EXPECT_LT(qRed(dest.pixel(c.black.x(), c.black.y())), 40);
        if (c.white.x() >= 0) {
            EXPECT_GT(qRed(dest.pixel(c.white.x(), c.white.y())), 215);
        }
        if (c.untouched.x() >= 0) {
            EXPECT_EQ(dest.pixel(c.untouched.x(), c.untouched.y()), 0xFF00FF00u);
        }
    }
    Bitmap dest(8, 8, 0xFF00FF00);
    EXPECT_FALSE(ClipTextureToTextSize(dest, Bitmap()));
    EXPECT_EQ(dest, Bitmap(8, 8, 0xFF00FF00));
}

TEST(TextBoxPicture, OutlineSitsUnderTheLettersAtItsOffsets)
{
    TCollageGraphic g = record("I", 60);
    g.textStyle.justify = 1;
    TextPictureRules rules = sized(200, 120);
    rules.outlineWidth = 5;
    const Bitmap picture = DrawTextPicture(g, rules);
    const QRect face = boundsOf(picture, red);
    const QRect ring = boundsOf(picture, green);
    ASSERT_FALSE(face.isEmpty());
    EXPECT_EQ(picture.pixel(face.center().x(), face.center().y()), 0xFFFF0000u) << "letters on top";
    EXPECT_NEAR(ring.left(), face.left() - 5, 1);
    EXPECT_NEAR(ring.right(), face.right() + 5, 1);
    EXPECT_NEAR(ring.top(), face.top() - 5, 1);
    EXPECT_NEAR(ring.bottom(), face.bottom() + 5, 1);
    // The diagonal copies of a tall stroke cover its sides too.
    EXPECT_TRUE(green(picture.pixel(face.right() + 3, face.center().y())));
}

// The live selection's renderer: its rules from the record and the page.
TEST_F(RenderTest, LiveRendererScaleOutlineAndTextureFollowTheRecord)
{
    page().pageWidth = 800;
    render().textBaseWidth = 0;
    const int i = addText(0.0, 0.0, 1.0, 1.0, "I", [](TCollageGraphic& g) {
        g.geometry.initialScreenW = 400;  // s = 2
        g.textStyle.fontSize = 20;         // 40 pixels
        g.textStyle.justify = 1;
        g.textStyle.color = 0xFFFF0000;
        g.textStyle.outline = 1;  // 5 pixels
        g.textStyle.outlineColor = 0xFF00FF00;
    });
    const Bitmap live = RenderTextBox(app(), i, QSize(300, 200));
    EXPECT_EQ(live.size(), QSize(300, 200));
    const QRect face = boundsOf(live, red);
    const QRect ring = boundsOf(live, green);
    ASSERT_FALSE(face.isEmpty());
    EXPECT_GT(face.height(), 25) << "the font is scaled by the page width over the view width";
    EXPECT_NEAR(ring.right() - face.right(), 5, 1);
}

}  // namespace
