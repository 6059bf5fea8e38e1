#include "page/PageDocument.h"
#include "render/RenderFixture.h"

#include "page/ObjectPictures.h"
#include "page/Selection.h"
#include "editing/Eraser.h"
#include "page/PageView.h"
#include "page/ShownPicture.h"
#include "page/StoredPicture.h"
#include "pixels/JpegFiles.h"
#include "render/Compositor.h"

#include <QDir>
#include <QFileInfo>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::editing;
using namespace kv::render;

namespace {

// A page with one selected 200 x 100 grey picture shown at (40, 60), 100 x 50 on the
// page, and a 20 x 20 brush (black: erases fully) in the buttons folder.
class EraserToolTest : public RenderTest
{
protected:
    EraserToolTest()
    {
        QDir().mkpath(app().paths.buttonsDir);
        kv::pixels::SaveBitmapFile(Bitmap(20, 20, 0xFF000000), QDir(app().paths.buttonsDir).filePath(kSoftBrushFile));
        object = addPicture(0.1, 0.2, 0.35, 0.366667, 0xFF808080);
        photo = Bitmap(200, 100, 0xFF808080);
        EXPECT_TRUE(kv::pixels::SaveBitmapFile(photo, storedFile()));
        page().object(object).picture = photo;
        page().currentGraphic = object;
        ActivateSubImage(app().doc, app().operations, object);
    }
    QString storedFile()
    {
        return workingFile(QStringLiteral("imgJPG_%1.png").arg(page().graphic(object).pictureSlot));
    }
    // A stroke on the page from `from` to `to` in page-image pixels, a stamp a pixel.
    void stroke(QPointF from, QPointF to)
    {
        PressEraser(app().doc, s, from);
        const int steps = std::max(1, int(QLineF(from, to).length()));
        for (int k = 0; k <= steps; ++k)
            DragEraser(app().doc, app().operations, s, from + (to - from) * k / steps);
        ReleaseEraser(app().doc, s);
    }
    int shownAlpha(QPointF pagePoint)
    {
        const LiveControls& live = view().canvas.live;
        const QPointF at = EraserDisplayPoint(live, live.subImagePicture.size(), pagePoint);
        return qAlpha(live.subImagePicture.pixel(int(at.x()), int(at.y())));
    }

    int object = 0;
    Bitmap photo;
    EraserSession s;
};

TEST(EraserDisplayPoint, TurnsThePagePointBackOntoThePicture)
{
    struct Case { const char* name; float rotation; QPointF page; QPointF want; };
    // The display covers (100, 50)-(300, 150) on the page; its picture is 100 x 50.
    const Case cases[] = {
        {"unturned_corner", 0, {100, 50}, {0, 0}},
        {"unturned_inside", 0, {150, 100}, {25, 25}},
        {"quarter_clockwise", 90, {200, 140}, {70, 25}},
        {"half_turn", 180, {120, 60}, {90, 45}},
    };
    LiveControls live;
    live.subImage = QRectF(100, 50, 200, 100);
    for (const Case& c : cases) {
        live.subImageRotation = c.rotation;
        const QPointF got = EraserDisplayPoint(live, QSize(100, 50), c.page);
        EXPECT_NEAR(got.x(), c.want.x(), 1e-6) << c.name;
        EXPECT_NEAR(got.y(), c.want.y(), 1e-6) << c.name;
    }
}

TEST_F(EraserToolTest, StartsOnlyOnAPictureWithABrush)
{
    const int text = addText(0.5, 0.5, 0.9, 0.9, QStringLiteral("words"));
    page().currentGraphic = text;
    EXPECT_FALSE(StartEraserTool(app().doc, app().operations, app().paths, s, 5));
    page().currentGraphic = 0;
    EXPECT_FALSE(StartEraserTool(app().doc, app().operations, app().paths, s, 5));
    EXPECT_FALSE(view().canvas.brushOn);

    page().currentGraphic = object;
    ASSERT_TRUE(QFile::remove(QDir(app().paths.buttonsDir).filePath(kSoftBrushFile)));
    EXPECT_FALSE(StartEraserTool(app().doc, app().operations, app().paths, s, 5));
    EXPECT_FALSE(view().canvas.brushOn);
}

TEST_F(EraserToolTest, StrokesOnThePageEraseTheDisplayAndApplyStoresThem)
{
    ASSERT_TRUE(StartEraserTool(app().doc, app().operations, app().paths, s, 10));
    const LiveControls& live = view().canvas.live;
    EXPECT_TRUE(view().canvas.brushOn);
    EXPECT_FALSE(live.selectionRect.hitTest);
    EXPECT_FALSE(live.objectToolsEnabled);
    EXPECT_EQ(s.brush.size(), QSize(20, 20));
    EXPECT_EQ(live.subImagePicture.size(), QSize(100, 50));

    // A press beside the picture holds nothing; a press on it erases nothing by itself.
    stroke(QPointF(10, 10), QPointF(30, 10));
    EXPECT_EQ(s.undoCount, 0);
    PressEraser(app().doc, s, QPointF(60, 80));
    EXPECT_TRUE(s.brushDown);
    EXPECT_EQ(shownAlpha(QPointF(60, 80)), 255);
    ReleaseEraser(app().doc, s);
    EXPECT_EQ(s.undoCount, 1);

    stroke(QPointF(60, 80), QPointF(80, 80));
    stroke(QPointF(110, 90), QPointF(120, 90));
    EXPECT_EQ(s.undoCount, 3);
    EXPECT_EQ(shownAlpha(QPointF(70, 80)), 0);
    EXPECT_EQ(shownAlpha(QPointF(115, 90)), 0);
    EXPECT_EQ(shownAlpha(QPointF(130, 100)), 255);

    // One undo takes the last stroke back only.
    EXPECT_TRUE(UndoEraserStroke(app().doc, app().operations, s));
    EXPECT_EQ(shownAlpha(QPointF(115, 90)), 255);
    EXPECT_EQ(shownAlpha(QPointF(70, 80)), 0);

    t.prompter.expectWarningYesNo(QString::fromLatin1(kApplyEraserQuestion), true);
    EXPECT_TRUE(ApplyEraserTool(app().doc, app().prompter, app().operations, s));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_FALSE(view().canvas.brushOn);
    EXPECT_TRUE(live.selectionRect.hitTest);
    EXPECT_TRUE(live.objectToolsEnabled);
    // The stored picture is erased where the page was, at its own size (twice the display).
    const Bitmap after = LoadPictureFile(storedFile());
    EXPECT_EQ(qAlpha(after.pixel(60, 40)), 0);
    EXPECT_EQ(after.pixel(150, 60), 0xFF808080u);
    EXPECT_EQ(live.subImagePicture, page().object(object).picture);
    // Applied once the tool is off, nothing more happens.
    EXPECT_FALSE(ApplyEraserTool(app().doc, app().prompter, app().operations, s));
}

TEST_F(EraserToolTest, ApplyAnsweredNoKeepsThePicture)
{
    ASSERT_TRUE(StartEraserTool(app().doc, app().operations, app().paths, s, 10));
    stroke(QPointF(60, 80), QPointF(80, 80));
    t.prompter.expectWarningYesNo(QString::fromLatin1(kApplyEraserQuestion), false);
    EXPECT_FALSE(ApplyEraserTool(app().doc, app().prompter, app().operations, s));
    EXPECT_FALSE(view().canvas.brushOn);
    EXPECT_EQ(LoadPictureFile(storedFile()), photo);
    EXPECT_EQ(view().canvas.live.subImagePicture, page().object(object).picture);
    EXPECT_FALSE(QFileInfo::exists(
        workingFile(QStringLiteral("lastJPG_%1.png").arg(page().graphic(object).pictureSlot))));
}

// A captioned picture keeps its caption on the display while it is erased, after Apply, and
// in the page composed once the selection is committed.
TEST_F(EraserToolTest, TheCaptionStaysDrawnThroughoutErasing)
{
    page().graphic(object).captions.lower = QStringLiteral("Harbour at dusk");
    ActivateSubImage(app().doc, app().operations, object);
    const LiveControls& live = view().canvas.live;
    // The caption band's pixels: what the display shows there differs from the bare picture.
    auto captionShown = [&](const Bitmap& shown, const Bitmap& bare) {
        if (shown.size() != bare.size())
            return false;
        for (int y = shown.height() * 3 / 4; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != bare.pixel(x, y))
                    return true;
        return false;
    };
    ASSERT_TRUE(captionShown(live.subImagePicture, page().object(object).picture));

    ASSERT_TRUE(StartEraserTool(app().doc, app().operations, app().paths, s, 10));
    EXPECT_TRUE(captionShown(live.subImagePicture, EraserView(s))) << "when the tool starts";
    stroke(QPointF(60, 70), QPointF(80, 70));
    EXPECT_TRUE(captionShown(live.subImagePicture, EraserView(s))) << "while erasing";
    EXPECT_EQ(shownAlpha(QPointF(70, 70)), 0) << "and the stroke still erases";

    t.prompter.expectWarningYesNo(QString::fromLatin1(kApplyEraserQuestion), true);
    ASSERT_TRUE(ApplyEraserTool(app().doc, app().prompter, app().operations, s));
    EXPECT_EQ(live.subImagePicture, ShownPicture(app().page, app().operations, object, page().object(object).picture));
    EXPECT_TRUE(captionShown(live.subImagePicture, page().object(object).picture)) << "after Apply";

    // Composed with the object committed: the caption is in the page picture too.
    app().doc.commitSelection();
    ApplyGraphics(app());
    const Bitmap& composed = render().pageComposite;
    ASSERT_FALSE(composed.isEmpty());
    // The picture covers (40, 60)-(140, 110); its lower quarter holds the caption band.
    bool band = false;
    for (int y = 100; y < 110 && !band; ++y)
        for (int x = 90; x < 140 && !band; ++x)
            band = composed.pixel(x, y) != 0xFF808080u;
    EXPECT_TRUE(band);
}

}  // namespace
