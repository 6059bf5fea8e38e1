/*
 * Turns text boxes into pictures through the menu row and through MakeImageFromTextBox, then reads
 * the stored files back to check size, transparency and texture. Each test selects a box with
 * addBox, which sets both the page record and the live controls, because the commands act on the
 * current selection. The menu route draws at twice the frame and widens to at least 1080, while
 * Make Image draws at the box's size in page pixels. Questions and alerts are scripted before the
 * command that raises them, and allShown confirms that they came.
 */
#include "commands/CommandTable.h"
#include "RenderFixture.h"

#include "base/MenuHost.h"
#include "page/AddObjects.h"
#include "page/DrawnLines.h"
#include "page/LayerStrip.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "page/TextPanel.h"
#include "editing/PictureEdits.h"
#include "pixels/JpegFiles.h"
#include "render/Paste.h"
#include "render/TextToPicture.h"
#include "support/RecordingMenuHost.h"
#include "page/PageView.h"

#include <QImage>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::commands;

// The two ways from a text box to a picture, and the [iEdit] rows of text boxes and lines.

namespace {

using Host = RecordingMenuHost;

// Takes a band around the text's 0x80 (128) and requires full opacity, so the partly transparent
// edges of letters do not count.
bool grey(QRgb p) { return qAlpha(p) == 255 && qRed(p) > 100 && qRed(p) < 160; }
// Takes a plain function pointer, so a lambda with captures cannot be passed. An empty bitmap
// gives false.
bool anyPixel(const Bitmap& b, bool (*pick)(QRgb))
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (pick(b.pixel(x, y)))
                return true;
    return false;
}

// A page of 800 x 600 shown at its own size, with a new text box selected in the frame
// given (view pixels), holding grey text.
class TextToPictureTest : public RenderTest
{
protected:
    // View and page have the same size, so a frame in view pixels has the same numbers in page
    // pixels; the expected sizes below rely on this.
    TextToPictureTest()
    {
        page().pageWidth = 800;
        page().pageHeight = 600;
        view().viewImageSize = QSizeF(800, 600);
        view().viewVisibleSize = QSizeF(800, 600);
        kv::pixels::SaveBitmapFile(Bitmap(800, 600, 0xFFFFFFFF), workingFile("_img_00.png"));
        kv::pixels::SaveBitmapFile(Bitmap(400, 300, 0xFFFFFFFF), workingFile("refBMP.jpg"));
    }

    // The tweak runs after the defaults, so it can override them, and before the live controls are
    // filled, so the memo matches the final text. The frame given here replaces whatever the menu
    // row selected.
    int addBox(const QRectF& frame, const std::function<void(TCollageGraphic&)>& tweak = {})
    {
        RunMenuRow(app(), host, "Add", "Text Box");
        const int box = page().currentGraphic;
        // Index 0 means that nothing is selected. EXPECT is used because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_GT(box, 0);
        TCollageGraphic& g = page().graphic(box);
        g.text = "Convert";
        g.textStyle.fontFamily = "Liberation Sans";
        g.textStyle.fontSize = 30;
        g.textStyle.color = 0xFF808080;
        g.geometry.initialScreenW = 800;
        if (tweak)
            tweak(g);
        LiveControls& live = view().canvas.live;
        live.textMemo = g.text;
        live.selectionRect.rect = frame;
        live.subImage = frame;
        return box;
    }

    Bitmap stored(int i) { return ReadPictureFile(workingFile(ImgJpgFileName(page().graphic(i).pictureSlot))); }

    Host host;
};

TEST(ConvertedText, PictureIsAtLeast1080WideAtTheRendersAspect)
{
    // A narrower render is scaled up with its aspect kept: 200 x 300 becomes 1080 wide and 300 x
    // 1080 / 200 = 1620 high. From 1080 wide upwards the size stands, however low the picture is.
    struct Case { QSize render, picture; };
    const Case cases[] = {
        {{300, 100}, {1080, 360}},
        {{1200, 400}, {1200, 400}},
        {{1080, 7}, {1080, 7}},
        {{200, 300}, {1080, 1620}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertedTextPictureSize(c.render), c.picture) << c.render.width();
}

TEST_F(TextToPictureTest, ConvertToImageDrawsTwiceTheFrameAndLaysTheCopyOnWhite)
{
    const int box = addBox(QRectF(100, 100, 150, 50));
    // Both slots are noted before the conversion, since the record is changed in place and the
    // test must show that these two survive.
    const int slot = page().graphic(box).pictureSlot;
    const int cache = page().graphic(box).savedImageID;
    RunMenuRow(app(), host, "iEdit", "Convert-to-Image");
    EXPECT_TRUE(host.calls.contains("hide all"));

    const TCollageGraphic& g = page().graphic(box);
    EXPECT_EQ(g.typeID, ObjectKind::Picture);
    EXPECT_EQ(g.threeD.depth, 0);
    EXPECT_EQ(g.threeD.type, 1);
    EXPECT_EQ(g.isLoadedPhoto, 1);
    EXPECT_EQ(g.pictureSlot, slot);
    EXPECT_EQ(g.savedImageID, cache) << "the render-cache slot is kept, none taken besides";
    // The conversion ends with nothing selected.
    EXPECT_EQ(page().currentGraphic, 0);

    const Bitmap picture = stored(box);
    ASSERT_EQ(picture.size(), QSize(1080, 360)) << "a 300 x 100 render stretched";
    // The bottom right corner lies clear of the letters, so it shows the background: transparent
    // in the stored picture, white in the JPEG, which cannot hold alpha.
    EXPECT_EQ(qAlpha(picture.pixel(1079, 359)), 0) << "transparent around the letters";
    EXPECT_TRUE(anyPixel(picture, grey));
    EXPECT_EQ(g.gridSpec, workingFile(QString("imgJPG_%1.jpg").arg(slot)));
    const QImage copy(g.gridSpec);
    ASSERT_EQ(copy.size(), QSize(1080, 360));
    // JPEG is lossy, so white is tested as above 245 and not as exactly 255.
    EXPECT_GT(qRed(copy.pixel(1079, 359)), 245) << "the JPEG copy lies on white";
    EXPECT_GT(qBlue(copy.pixel(1079, 359)), 245);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(TextToPictureTest, AWideFrameIsNotEnlargedFurther)
{
    const int box = addBox(QRectF(10, 10, 600, 200));
    RunMenuRow(app(), host, "iEdit", "Convert-to-Image");
    // Twice 600 x 200 is already wider than 1080, so no further scaling follows.
    EXPECT_EQ(stored(box).size(), QSize(1200, 400));
}

TEST_F(TextToPictureTest, BothRoutesKeepTheTextureTheLiveDrawingLeavesOut)
{
    const QString texture = t.root() + "/black.png";
    kv::pixels::SaveBitmapFile(Bitmap(16, 16, 0xFF000000), texture);
    const auto textured = [&](TCollageGraphic& g) {
        g.isTextured = 1;
        g.textureStr = texture;
        g.textStyle.fontSize = 60;
    };
    int box = addBox(QRectF(0, 0, 400, 150), textured);
    const Bitmap live = app().operations.renderTextBox(box, QSize(400, 150));
    EXPECT_TRUE(anyPixel(live, grey)) << "the panel's drawing shows no texture";

    // The answer has to be queued first, as Make Image asks before it converts.
    t.prompter.expectWarningYesNo(kNotReversibleQuestion, true);
    ASSERT_TRUE(MakeImageFromTextBox(app().doc, app().prompter, app().operations));
    Bitmap made = stored(box);
    EXPECT_EQ(made.size(), QSize(400, 150)) << "Make Image: the box in page pixels";
    // Rules out an empty picture, which would pass the missing-grey check below just as well.
    EXPECT_FALSE(InkBounds(made).isEmpty());
    EXPECT_FALSE(anyPixel(made, grey)) << "the black texture darkens the letters";
    // The flag is off again after the conversion, so later live drawing goes on leaving textures
    // out.
    EXPECT_FALSE(view().canvas.live.renderTextTexture);

    // The first box has been used up by Make Image, so the menu route gets a box of its own with
    // the same size and texture.
    box = addBox(QRectF(0, 200, 400, 150), textured);
    RunMenuRow(app(), host, "iEdit", "Convert-to-Image");
    made = stored(box);
    // The 400 x 150 frame is drawn at 800 x 300 and then widened by 1.35, giving 1080 x 405.
    EXPECT_EQ(made.size(), QSize(1080, 405));
    EXPECT_FALSE(InkBounds(made).isEmpty());
    EXPECT_FALSE(anyPixel(made, grey));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(TextToPictureTest, ConversionRulesFollowTheViewAndThePage)
{
    // Page, composite and view widths all differ (3600, 1800, 900), so a rule that used the wrong
    // one would give another number.
    page().pageWidth = 3600;
    page().pageHeight = 2400;
    view().viewImageSize = QSizeF(900, 600);
    render().pageComposite = Bitmap(1800, 1200);
    const int box = addBox(QRectF(0, 0, 300, 100), [](TCollageGraphic& g) {
        g.geometry.initialScreenW = 600;
        g.threeD.angle = 9;
        g.textStyle.outline = 3;
    });
    const TextPictureRules rules = ConvertTextRules(app().doc, app().render, app().paths, box, QSize(600, 200));
    EXPECT_DOUBLE_EQ(rules.scale, 3.0);  // 2 x 900 / 600
    // The box's angle of 9 would give (-2, -1) through Direction3DStep; the conversion does not
    // follow it.
    EXPECT_EQ(rules.step, QPoint(2, 1)) << "always along (2, 1)";
    EXPECT_DOUBLE_EQ(rules.outlineWidth, 6.0);  // 3600 x max(4, 3 x 1800 / 900) / 3600
    EXPECT_TRUE(rules.fullOutline);
    // Outline 1 gives 1 x 1800 / 900 = 2, which is raised to the minimum of 4.
    page().graphic(box).textStyle.outline = 1;
    EXPECT_DOUBLE_EQ(
        ConvertTextRules(app().doc, app().render, app().paths, box, QSize(600, 200)).outlineWidth, 4.0);
}

TEST_F(TextToPictureTest, ChangeLineThicknessAppliesToTheSelectedLineOnly)
{
    // The handler captures both variables by reference, so a later change to the answer takes
    // effect and the count covers every opening of the dialog.
    int asked = 0;
    int answer = 7;
    scriptedWindows(app()).onAskLineThickness = [&](AppContext&) {
        ++asked;
        return answer;
    };
    view().canvas.lineStart = QPointF(100, 100);
    view().canvas.lineEnd = QPointF(300, 100);
    FinishDrawnLine(app().doc, app().prompter, app().operations, 4);
    // Objects are numbered from 1 and the new line comes last, so the count is also its index.
    const int line = page().graphicCount;
    ASSERT_EQ(page().graphic(line).isLine, 1);
    ActivateObject(app().doc, app().operations, line);

    RunMenuRow(app(), host, "iEdit", "Change Line Thickness");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(page().graphic(line).lineThickness, 7);
    // For a horizontal line shown at page size, the height of its rectangle is its thickness.
    EXPECT_NEAR(ObjectImageRect(view(), page(), line).height(), 7.0, 0.01);

    ActivateObject(app().doc, app().operations, line);
    answer = 0;  // Cancel, or an entry of no thickness
    RunMenuRow(app(), host, "iEdit", "Change Line Thickness");
    EXPECT_EQ(page().graphic(line).lineThickness, 7);

    const int picture = addPicture(0.1, 0.1, 0.3, 0.3);
    ActivateObject(app().doc, app().operations, picture);
    t.prompter.expectAlert("This command does not apply to this type of object");
    RunMenuRow(app(), host, "iEdit", "Change Line Thickness");
    // With the selection committed there is no object to judge, so the alert differs from the one
    // for an object of the wrong kind.
    app().doc.commitSelection();
    t.prompter.expectAlert("No object has been selected for this operation");
    RunMenuRow(app(), host, "iEdit", "Change Line Thickness");
    EXPECT_EQ(asked, 2) << "no dialog without a line";
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
