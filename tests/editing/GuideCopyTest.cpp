/*
 * Checks what reaches the clipboard when a whole page, or the area under a guide, is copied. The
 * fixture tests place objects in page fractions, run the copy through the application context and
 * read the image held by the test desktop, so an expected size is the fraction times a 400 x 300
 * page. Alerts are announced to the prompter before the call and confirmed with allShown
 * afterwards. The last test hands bitmaps straight to the cutting function and needs no page.
 */
#include "render/RenderFixture.h"

#include "base/Conversions.h"
#include "pixels/Canvas.h"
#include "page/Selection.h"
#include "editing/GuideCopy.h"
#include "page/PageCommandState.h"

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace {

class GuideCopyTest : public RenderTest
{
protected:
    int addGuide(HolderType holderType, double x1, double y1, double x2, double y2, QRgb colour)
    {
        // The holder type is what turns an ordinary picture into a guide. The returned layer
        // number counts from 1, so 0 can stand for no layer.
        return addPicture(x1, y1, x2, y2, colour,
                          [holderType](TCollageGraphic& g) { g.holderType = holderType; });
    }
    // Returns a reference to the desktop's own image, so it has to be read after the copy under
    // test.
    const QImage& clipboard() { return t.desktop.clipImage; }
};

}  // namespace

TEST_F(GuideCopyTest, CopyAllCommitsTheSelectionAndCopiesTheWholePage)
{
    // On 400 x 300 this covers x 100 to 300 and y 75 to 225: pixel (200, 150) is inside it and
    // (10, 10) is bare page.
    const int i = addPicture(0.25, 0.25, 0.75, 0.75, 0xFFFF0000);
    page().currentGraphic = i;
    ActivateSubImage(app().doc, app().operations, i);
    CopyWholePage(app());
    EXPECT_EQ(page().currentGraphic, 0);
    ASSERT_EQ(clipboard().size(), QSize(400, 300));
    EXPECT_TRUE(isRed(clipboard().pixel(200, 150)));
    EXPECT_TRUE(isWhite(clipboard().pixel(10, 10)));
}

TEST_F(GuideCopyTest, TheUpperOfTwoSlideshowGuidesIsCopied)
{
    addGuide(HolderType::SlideshowGuide, 0.0, 0.0, 0.5, 0.5, 0xFF00FF00);
    const int upper = addGuide(HolderType::SlideshowGuide, 0.5, 0.5, 1.0, 0.9, 0xFF00FF00);
    addPicture(0.6, 0.6, 0.9, 0.8, 0xFFFF0000);
    t.prompter.expectAlert(kGuideCopiedMessage, "Information");
    ASSERT_TRUE(CopyMediaGuide(app(), GuideKind::Slideshow));
    EXPECT_EQ(command().copiedGuideLayer, upper);
    // The width is (1.0 - 0.5) * 400 = 200 and the height (0.9 - 0.5) * 300 = 120. The lower guide
    // would have given 200 x 150.
    ASSERT_EQ(clipboard().size(), QSize(200, 120));
    // The object above the guide is in the copy, on a transparent page.
    EXPECT_TRUE(isRed(clipboard().pixel(60, 40)));
    // Only the green guide lies over this spot, so a zero alpha shows that the guide itself was
    // left out.
    EXPECT_EQ(qAlpha(clipboard().pixel(2, 2)), 0);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(GuideCopyTest, UserGuideOfKindElevenIsItselfCopied)
{
    for (HolderType kind : {HolderType::UserGuide, HolderType::TransparentUserGuide}) {
        SCOPED_TRACE(int(kind));
        // Removes the topmost layer until the page is empty, so the second kind does not find the
        // first one's guide.
        while (page().graphicCount > 0)
            page().removeObject(page().graphicCount);
        addGuide(kind, 0.0, 0.0, 0.5, 0.5, 0xFFFFFFFF);
        addPicture(0.25, 0.25, 0.5, 0.5, 0xFFFF0000);
        t.prompter.expectAlert(kGuideCopiedMessage, "Information");
        ASSERT_TRUE(CopyMediaGuide(app(), GuideKind::UserSelected));
        const QImage& copy = clipboard();
        ASSERT_EQ(copy.size(), QSize(200, 150));
        EXPECT_TRUE(isRed(copy.pixel(150, 110)));
        // Pixel (20, 20) has only the guide beneath it, since the red picture starts at (100, 75).
        EXPECT_EQ(qAlpha(copy.pixel(20, 20)), kind == HolderType::TransparentUserGuide ? 255 : 0);
    }
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(GuideCopyTest, NoGuideLeavesTheClipboardAsItWas)
{
    addPicture(0.1, 0.1, 0.4, 0.4);
    QImage before(8, 8, QImage::Format_ARGB32);
    before.fill(Qt::blue);
    t.desktop.clipImage = before;
    t.prompter.expectAlert("There is no Book Page Guide in this project page", "Information");
    EXPECT_FALSE(CopyMediaGuide(app(), GuideKind::BookPage));
    EXPECT_EQ(clipboard(), before);
    EXPECT_EQ(command().copiedGuideLayer, 0);

    // A guide that covers no pixel says so and copies nothing either.
    addGuide(HolderType::PopupPhotoGuide, 0.5, 0.5, 0.5, 0.9, 0xFF00FF00);
    t.prompter.expectMessage(kGuideCoordinatesMessage);
    EXPECT_FALSE(CopyMediaGuide(app(), GuideKind::PopupPhoto));
    EXPECT_EQ(clipboard(), before);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(GuideRegion, CutsTheUprightRectangleOfTheCornerTexts)
{
    // Red left half, blue right half.
    Bitmap source(2000, 1000, 0xFFFF0000);
    {
        // The inner scope destroys the canvas before the bitmap is cut.
        Canvas canvas(source);
        canvas.fillRect(QRectF(1000, 0, 1000, 1000), 0xFF0000FF);
    }
    struct Case {
        const char* name;
        const char* x1;
        const char* y1;
        const char* x2;
        const char* y2;
        QSize size;  // empty: nothing to copy, the caller's message
    };
    const Case cases[] = {
        {"right half", "0.5", "0", "1", "1", {1000, 1000}},
        {"written with a comma", "0,5", "0", "1", "1,0", {1000, 1000}},
        {"corners in either order", "1", "1", "0.5", "0", {1000, 1000}},
        {"empty corners", "", "", "", "", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCollageGraphic guide;
        guide.geometry.corners = PageCorners{StrToFloatEitherSeparator(c.x1), StrToFloatEitherSeparator(c.y1),
                                    StrToFloatEitherSeparator(c.x2), StrToFloatEitherSeparator(c.y2)};
        const Bitmap cut = GuideRegion(source, guide);
        EXPECT_EQ(cut.size(), c.size);
        // An empty cut has no corner pixels to read, so its size is the whole check.
        if (!c.size.isEmpty()) {
            EXPECT_EQ(cut.pixel(0, 0), 0xFF0000FFu);
            EXPECT_EQ(cut.pixel(cut.width() - 1, cut.height() - 1), 0xFF0000FFu);
        }
    }
    // A cut 2.5 pixels wide and high is 2 x 2: halves round to even.
    TCollageGraphic small;
    small.geometry.corners = PageCorners{0, 0, 0.15625, 0.3125};
    // 16 * 0.15625 and 8 * 0.3125 are both 2.5, where rounding halves up would give 3 x 3.
    EXPECT_EQ(GuideRegion(Bitmap(16, 8, 0xFF0000FF), small).size(), QSize(2, 2));
}
