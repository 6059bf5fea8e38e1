/*
 * Checks caption drawing from the bare figures up to a finished page. The sizing and colour
 * functions are compared with fixed values, then captions are drawn on small bitmaps whose pixels
 * show the band, the place of the text and the outline. The last case sets a caption in the page
 * document and runs ApplyGraphics, so the same band must appear in the composed page image.
 */
#include "RenderFixture.h"

#include "page/PageDocument.h"
#include "render/Captions.h"
#include "render/Compositor.h"

using namespace kv::pixels;
using namespace kv::render;

namespace {

TEST(Captions, OutlineOffsetScalesWithThePictureAndTheBanner)
{
    struct Case { double base; int pageWidth; int banner; double want; };
    // The offset is a base step times banner + 1: the step is 2 for a 300-pixel picture on a 2400
    // page, giving 2, 4, 6, and 6 at full width, giving 6, 12, 18. A page width of 0 also yields
    // 6.
    const Case cases[] = {{300, 2400, 0, 2}, {300, 2400, 1, 4}, {300, 2400, 2, 6},
                          {2400, 2400, 0, 6}, {2400, 2400, 1, 12}, {2400, 2400, 2, 18},
                          {500, 0, 0, 6}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CaptionOutlineOffset({c.base, c.pageWidth}, c.banner), c.want)
            << c.base << " " << c.banner;
    EXPECT_DOUBLE_EQ(CaptionTextFactor(2, 5), 0.035);
    EXPECT_DOUBLE_EQ(CaptionTextFactor(0, 0), 0.05);
    EXPECT_EQ(CaptionSchemeColors(2).banner, 0xFF8B4513u);
    // A scheme number as high as 42 takes the banner colour of scheme 10.
    EXPECT_EQ(CaptionSchemeColors(42).banner, CaptionSchemeColors(10).banner);
}

// Both sample points lie near the left edge, inside a band but clear of the centred text.
struct BandCase
{
    const char* name;
    CaptionSettings captions;
    QRgb wantTop;     // at (2, 2)
    QRgb wantBottom;  // at (2, H - 2)
};

TEST(Captions, BandsByTextAndBackgroundMode)
{
    const QRgb white = 0xFFFFFFFF, black = 0xFF000000;
    // After the two texts, the second number is the colour scheme and the third the background
    // mode. In "semi" a black band at 40 percent over white leaves 255 * 0.6 = 153, or 0x99.
    const BandCase cases[] = {
        {"both empty", {"", "", 0, 0, 0, 0, 0}, white, white},
        {"lower only", {"", "Below", 0, 0, 0, 0, 0}, white, black},
        {"upper only", {"Above", "", 0, 5, 0, 0, 0}, 0xFF00008B, white},
        {"semi", {"Above", "", 0, 0, 1, 0, 0}, 0xFF999999, white},
        {"no band", {"Above", "Below", 0, 0, 2, 0, 1}, white, white},
    };
    for (const BandCase& c : cases) {
        Bitmap b(400, 300, white);
        AddCaptionsToImage(b, c.captions, {400, 400});
        EXPECT_EQ(b.pixel(2, 2), c.wantTop) << c.name;
        EXPECT_EQ(b.pixel(2, 297), c.wantBottom) << c.name;
        EXPECT_EQ(b.size(), QSize(400, 300));
    }
}

TEST(Captions, TextIsCentredInTheBandAndOutlinedOnlyForOne)
{
    for (int outline : {0, 1, 2}) {
        Bitmap b(400, 300, 0xFFFFFFFF);
        // Scheme 1: black text outlined in white on a white band; background none.
        AddCaptionsToImage(b, {"", "MMMM", 0, 1, 2, 2, outline}, {400, 400});
        // Grows to enclose the dark pixels of the lower third; the band is white, so only letters
        // count.
        QRect ink;
        for (int y = 200; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (qRed(b.pixel(x, y)) < 100)
                    ink = ink.united(QRect(x, y, 1, 1));
        ASSERT_FALSE(ink.isEmpty()) << outline;
        EXPECT_NEAR(ink.center().x(), 200, 4) << outline;
        // For a height of 300 the box starts at 0.84 * 300 = 252.
        EXPECT_GT(ink.top(), 252) << "lower text box starts at 0.84 of the height";
    }
    // The outline colour shows beside the letters: black text, white outline, black band.
    Bitmap plain(400, 300, 0xFF808080), outlined(400, 300, 0xFF808080);
    // Mid-grey differs from both black and white, so letters and outline each leave a trace.
    AddCaptionsToImage(plain, {"", "MMMM", 0, 0, 2, 2, 0}, {400, 400});
    AddCaptionsToImage(outlined, {"", "MMMM", 0, 0, 2, 2, 1}, {400, 400});
    EXPECT_NE(plain, outlined);
    Bitmap two(400, 300, 0xFF808080);
    AddCaptionsToImage(two, {"", "MMMM", 0, 0, 2, 2, 2}, {400, 400});
    EXPECT_EQ(plain, two) << "only 1 outlines";
}

TEST_F(RenderTest, PageCaptionsUseTheCompositeWidthInPageMode)
{
    page().multiPage.pageCaptionLower = "Our page";
    ApplyGraphics(app());
    EXPECT_EQ(app().doc.pageImage.pixel(2, 297), 0xFF000000u);
    EXPECT_EQ(app().doc.pageImage.pixel(2, 2), 0xFFFFFFFFu);
}

}  // namespace
