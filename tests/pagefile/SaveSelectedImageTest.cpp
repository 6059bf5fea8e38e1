/*
 * Checks how the selected picture of a page is saved as an image file: the rule that ties width to
 * height, the bitmap made for a requested size, the OK step with its file chooser, and the menu
 * row that starts it. The fixture builds one page object and stores its picture in the working
 * folder, and the code under test reads the picture back from there. Prompts are scripted before
 * the call that raises them, since no user is there to answer.
 */
#include "commands/CommandTable.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pagefile/PictureExport.h"
#include "commands/CommandTable.h"
#include "pixels/Bitmap.h"
#include "support/TestApp.h"
#include "support/RecordingMenuHost.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::commands;

namespace {

using NoMenus = RecordingMenuHost;

// A 400 x 300 page with one selected picture whose stored picture is 200 x 100 red.
class SaveSelectedImageTest : public ::testing::Test
{
protected:
    // The order matters: the folder has to exist before the picture is written to it, and the
    // object has to be on the page before its index can be made current and activated.
    SaveSelectedImageTest()
    {
        Page& p = page();
        p.pageWidth = 400;
        p.pageHeight = 300;
        view().viewImageSize = QSizeF(400, 300);
        view().viewVisibleSize = QSizeF(400, 300);
        lifecycle().projectOpened = true;
        t.app().doc.folder.ensureExists();
        PageObject object;
        TCollageGraphic& g = object.graphic;
        g.typeID = ObjectKind::Picture;
        g.visible = 1;
        g.pictureSlot = p.lowestFreePictureSlot();
        g.savedImageID = p.lowestFreeRenderSlot();
        g.geometry.corners.x1 = 0.25;
        g.geometry.corners.y1 = 0.25;
        g.geometry.corners.x2 = 0.75;
        g.geometry.corners.y2 = 0.5;
        // Opaque blue, so a frame pixel can't be mistaken for the red picture. The frame width is
        // left alone here; the size test sets it when it wants a frame.
        g.frame.color = 0xFF0000FF;
        index = p.appendObject(object);
        // EXPECT rather than ASSERT, because a gtest ASSERT returns from the function and can't be
        // used in a constructor.
        EXPECT_TRUE(SaveObjectImage(p, t.app().doc.folder, Bitmap(200, 100, 0xFFFF0000), g.pictureSlot));
        p.currentGraphic = index;
        ActivateObject(t.app().doc, t.app().operations, index);
    }
    Page& page() { return t.app().page; }
    PageView& view() { return t.app().view; }
    PageLifecycle& lifecycle() { return t.app().lifecycle; }

    TestApp t;
    int index = 0;
};

}  // namespace

TEST(SaveImageSizeRule, SidesKeepTheRatioWithinTheLimit)
{
    // The width flag says which field was just typed; the other field is worked out from it.
    struct Case { const char* w; const char* h; bool width; const char* outW; const char* outH; };
    // A 2400 x 3000 picture: ratio 0.8.
    for (const Case& c : {Case{"1200", "3000", true, "1200", "1500"},
                          Case{"2400", "1000", false, "800", "1000"},
                          Case{"", "3000", true, "", ""},
                          Case{"7000", "3000", true, "2400", "3000"},   // 8750 high: back
                          Case{"2400", "9000", false, "2400", "3000"}}) {
        SaveImageSizeRule rule = SaveImageSizeRule::fromFields({"2400", "3000"});
        // Width 1200 gives 1200 / 0.8 = 1500 high, and height 1000 gives 1000 * 0.8 = 800 wide. An
        // empty typed side empties the other too. A refused value brings back the last accepted
        // pair, here the starting 2400 x 3000.
        const SaveImageSizeFields out = rule.sideTyped({c.w, c.h}, c.width);
        EXPECT_EQ(out.width, c.outW) << c.w << " x " << c.h;
        EXPECT_EQ(out.height, c.outH) << c.w << " x " << c.h;
    }
    // An accepted pair is what a later refusal goes back to.
    SaveImageSizeRule rule = SaveImageSizeRule::fromFields({"2400", "3000"});
    rule.sideTyped({"1200", "3000"}, true);
    // 9999 wide is refused, so the answer is the accepted 1200 x 1500 and not the starting size.
    const SaveImageSizeFields back = rule.sideTyped({"9999", "1500"}, true);
    EXPECT_EQ(back.width, "1200");
    EXPECT_EQ(back.height, "1500");
}

TEST_F(SaveSelectedImageTest, ThePictureIsWrittenAtTheSizeInsideItsFrame)
{
    // No frame: the picture scaled to the size asked.
    Bitmap plain = SelectedImageForSaving(t.app().doc, t.app().render, index, QSize(100, 50));
    ASSERT_EQ(plain.size(), QSize(100, 50));
    EXPECT_EQ(plain.pixel(50, 25), 0xFFFF0000u);

    // A frame taking a tenth of each side on the page keeps that share around the picture.
    page().graphic(index).frame.width = 10;
    LiveControls& live = view().canvas.live;
    // The frame rectangle is 1.1 times the picture's on both sides, so a picture asked for at 100
    // x 50 comes out as 110 x 55 with its frame.
    live.frameImage = QRectF(live.subImage.topLeft() - QPointF(10, 5),
                             live.subImage.size() * 1.1);
    const Bitmap framed = SelectedImageForSaving(t.app().doc, t.app().render, index, QSize(100, 50));
    EXPECT_EQ(framed.size(), QSize(110, 55));
    // The corner lies in the frame band and the centre in the picture, so the two colours show
    // that the picture sits inside the frame.
    EXPECT_EQ(framed.pixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(framed.pixel(55, 27), 0xFFFF0000u);

    // No stored picture: nothing to write.
    QFile::remove(*t.app().doc.folder.filePath(ImgJpgFileName(page().graphic(index).pictureSlot)));
    EXPECT_TRUE(SelectedImageForSaving(t.app().doc, t.app().render, index, QSize(100, 50)).isEmpty());
}

TEST_F(SaveSelectedImageTest, OkAsksForTheFileAndWritesItsFormat)
{
    // The name has no extension; the file is then looked for under .png, so the format chosen by
    // the last argument also supplies the ending.
    const QString chosen = t.root() + "/out";
    t.prompter.expectSaveFile(chosen);
    EXPECT_TRUE(SaveSelectedImageOK(t.app(), QSize(60, 30), true));
    EXPECT_EQ(QImageReader(chosen + ".png").format(), "png");
    EXPECT_EQ(QImageReader(chosen + ".png").size(), QSize(60, 30));
    EXPECT_EQ(t.app().settings.lastSavedImageDir, t.root());

    // An existing file kept: the dialog stays open and the file is untouched.
    t.prompter.expectSaveFile(chosen + ".png");
    t.prompter.expectWarningYesNo("This image file already exists.  Do you wish to replace it?", false);
    // False tells the dialog to stay open. The size differs from the first save, so an overwritten
    // file would show as 20 x 10.
    EXPECT_FALSE(SaveSelectedImageOK(t.app(), QSize(20, 10), true));
    EXPECT_EQ(QImageReader(chosen + ".png").size(), QSize(60, 30));

    // The chooser cancelled: done, nothing written.
    t.prompter.expectSaveFile(QString());
    EXPECT_TRUE(SaveSelectedImageOK(t.app(), QSize(20, 10), false));
    EXPECT_FALSE(QFile::exists(chosen + ".jpg"));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(SaveSelectedImageTest, TheActionRowOpensTheDialogWithThePictureSize)
{
    // A default QSize is invalid, so the comparison below also fails if the dialog is never
    // opened.
    QSize shown;
    scriptedWindows(t.app()).onShowSaveImageSize = [&](AppContext&, QSize size) { shown = size; };
    NoMenus host;
    RunMenuRow(t.app(), host, "Action", QStringLiteral("Save Selected Image"));
    EXPECT_EQ(shown, QSize(200, 100));
}
