/*
 * Drives the text panel on one text box: the size field, the style controls, OK, Close, automatic
 * sizing and turning the box into a picture. The panel's live fields hold the text being edited,
 * the style controls write to the box's record at once, and OK or Close ends the edit and clears
 * the selection. The renderer is replaced by a stub that counts calls or notes the requested size,
 * so the tests can tell when the box is redrawn and at what scale. Page and view differ by a
 * factor of two, which keeps page pixels and view pixels apart.
 */
#include "commands/CommandTable.h"
#include "page/AddObjects.h"
#include "page/LayerStrip.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/Selection.h"
#include "page/TextPanel.h"
#include "page/WorkingFolder.h"
#include "base/AppContext.h"
#include "base/KVGlobals.h"
#include "base/Numbers.h"
#include "support/TestApp.h"

#include "PageTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::commands;

namespace {

// A new text box on a 2000 x 1500 page shown 1000 x 750; the live picture counts its
// redraws.
class TextPanelTest : public ::testing::Test
{
protected:
    // Creates the box through the menu row, as a user would, and takes its index from the
    // selection that the command leaves. The folder for temporary files and the stub renderer have
    // to be in place before that, since adding the box can use both. The counter is cleared last,
    // so that each test counts its own redraws from 0.
    void SetUp() override
    {
        page().pageWidth = 2000;
        page().pageHeight = 1500;
        view().viewImageSize = QSizeF(1000, 750);
        view().viewVisibleSize = QSizeF(1000, 750);
        QDir().mkpath(app().paths.tempFilesDir);
        replaceComposer(app(), [](AppContext&) {});
        testOperations(app()).onRenderTextBox = [this](AppContext&, int, QSize size) {
            ++redraws;
            return Bitmap(size.width(), size.height(), 0xFFFFFFFF);
        };
        RunMenuRow(app(), host, "Add", "Text Box");
        box = page().currentGraphic;
        redraws = 0;
    }

    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }
    PageView& view() { return t.app().view; }
    PageCommandState& command() { return t.app().command; }
    LiveControls& live() { return t.app().view.canvas.live; }
    // Looks the record up by index on each call. Once the box is deleted, the same index can
    // belong to the object that moved down, so tests that delete it read what they need
    // beforehand.
    TCollageGraphic& g() { return page().graphic(box); }

    TestApp t;
    RecordingMenuHost host;
    int box = 0;
    int redraws = 0;
};

}  // namespace

TEST_F(TextPanelTest, OkStoresTheSizeWithinItsLimitsAndCommits)
{
    struct Case { const char* field; float stored; const char* shown; };
    // An empty field stores 16 but stays empty on screen. A size over the limit is cut to 180 in
    // the record and in the field alike: 500 and 181 both end as 180, while 72 passes through.
    const Case cases[] = {{"", 16, ""}, {"500", 180, "180"}, {"181", 180, "180"}, {"72", 72, "72"}};
    for (const Case& c : cases) {
        // OK deselects the box, so each round has to open it again.
        ActivateTextBox(app().doc, app().operations, box);
        live().textMemo = "Two\nlines";
        live().textSizeText = c.field;
        live().fontColor = 0xFF0000FF;
        TextEntryOK(app().doc, app().operations);
        EXPECT_FLOAT_EQ(g().textStyle.fontSize, c.stored) << c.field;
        EXPECT_EQ(live().textSizeText, c.shown) << c.field;
        EXPECT_EQ(g().text, "Two\nlines");
        EXPECT_EQ(g().textStyle.color, 0xFF0000FFu);
        EXPECT_EQ(page().currentGraphic, 0) << "committed";
    }
}

TEST_F(TextPanelTest, PlusAndMinusStepWithinSixTo256AndActOnSixteenWhenEmpty)
{
    // The memo needs text, because an empty one draws nothing and the redraw count below would
    // stay at 0.
    live().textMemo = "Hi";
    struct Case { const char* field; int step; const char* after; };
    // The buttons stop at 6 and 256, a wider range than OK accepts, so 180 steps on to 181. An
    // empty field or one that is no number counts as 16: "+" gives 17 and "-" gives 15.
    const Case cases[] = {{"256", 1, "256"}, {"6", -1, "6"}, {"180", 1, "181"},
                          {"", 1, "17"},    {"", -1, "15"}, {"abc", 1, "17"}};
    for (const Case& c : cases) {
        live().textSizeText = c.field;
        c.step > 0 ? TextSizePlus(app().doc, app().operations) : TextSizeLess(app().doc, app().operations);
        EXPECT_EQ(live().textSizeText, c.after) << c.field << " " << c.step;
        // The record follows the field at each press, without waiting for OK.
        EXPECT_FLOAT_EQ(g().textStyle.fontSize, live().textSizeText.toFloat());
    }
    // One redraw for each of the six presses, including the two at the limits that leave the size
    // as it was.
    EXPECT_EQ(redraws, 6);
    // 181 from "+" is cut back to 180 by OK.
    live().textSizeText = "181";
    TextEntryOK(app().doc, app().operations);
    EXPECT_FLOAT_EQ(g().textStyle.fontSize, 180.0f);
}

TEST_F(TextPanelTest, StyleControlsWriteTheRecordAndRedrawOnlyWithText)
{
    SetTextBold(app().doc, app().operations, true);
    EXPECT_EQ(g().textStyle.bold, 1);
    EXPECT_EQ(redraws, 0);  // an empty memo draws nothing
    // The chosen family goes to two places: the box's record and the settings, where it is kept as
    // the last font selected.
    PickFontFamily(app().doc, app().operations, app().settings, "Liberation Serif");
    EXPECT_EQ(g().textStyle.fontFamily, "Liberation Serif");
    EXPECT_EQ(app().settings.lastFontSelected, "Liberation Serif");
    EXPECT_EQ(redraws, 0);

    live().textMemo = "Hello";
    SetTextItalic(app().doc, app().operations, true);
    SetTextUnderline(app().doc, app().operations, true);
    SetTextOutline(app().doc, app().operations, true);
    SetTextJustify(app().doc, app().operations, 1);
    SetTextBold(app().doc, app().operations, false);
    EXPECT_EQ(g().textStyle.italic, 1);
    EXPECT_EQ(g().textStyle.underline, 1);
    EXPECT_EQ(g().textStyle.outline, 1);
    EXPECT_EQ(g().textStyle.justify, 1);
    EXPECT_EQ(g().textStyle.bold, 0);
    // Five style calls since the memo was filled, one redraw each. The two calls made while it was
    // empty add nothing.
    EXPECT_EQ(redraws, 5);
    EXPECT_TRUE(page().object(box).graphicChanged);
}

TEST_F(TextPanelTest, OutlineColourOfAPictureIsRefused)
{
    // The box needs some text before OK, since a text box committed empty is removed from the
    // page.
    live().textMemo = "x";
    TextEntryOK(app().doc, app().operations);
    // Announces a load of one picture with none loaded yet, the state in which LoadSubImage() is
    // called here.
    command().numImagesToLoad = 1;
    command().numImagesLoaded = 0;
    const int picture = LoadSubImage(app().doc, app().prompter, Bitmap(100, 100, 0xFF00FF00));
    ActivateSubImage(app().doc, app().operations, picture);
    bool opened = false;
    scriptedWindows(app()).onShowColorPanel = [&](AppContext&, ColorTarget, QRgb) { opened = true; };
    // The alert is scripted before the call that raises it. The refusal must show this message and
    // leave the colour panel closed.
    t.prompter.expectAlert(kNotForThisObjectMessage, "Error Alert");
    ChooseTextOutlineColor(app());
    EXPECT_FALSE(opened);
    EXPECT_TRUE(t.prompter.allShown());
}

// Close undoes what the panel edited, the text and its style, but not what was changed elsewhere
// while the panel was open. Putting the whole record back would also discard the new link and the
// move.
TEST_F(TextPanelTest, CloseRestoresTheTextButKeepsTheLinkAndWhatTheCanvasDid)
{
    live().textMemo = "Kept";
    TextEntryOK(app().doc, app().operations);
    // Another object with a history of its own, which the close must leave alone.
    command().numImagesToLoad = 1;
    command().numImagesLoaded = 0;
    const int other = LoadSubImage(app().doc, app().prompter, Bitmap(100, 100, 0xFF00FF00));
    ActivateSubImage(app().doc, app().operations, other);
    app().doc.commitSelection();
    const MoveUndoHistory otherHistory = page().object(other).undoCoordinates;

    ActivateTextBox(app().doc, app().operations, box);
    // A copy, not a reference: it has to keep the values from the moment the panel opened while
    // the record changes below.
    TCollageGraphic before = g();
    // Written straight to the record, as the style controls do, whereas the changed text sits in
    // the live memo. Close has to deal with both.
    g().textStyle.fontSize = 99;
    g().textStyle.bold = 1;
    live().textMemo = "Changed";
    // A link set from the [Link] menu while the panel is open stays.
    g().link.type = LinkType::Pdf;
    g().link.target = "guide.pdf";
    // The box dragged on the canvas while the panel is open: the move stays.
    live().subImage.translate(40, 0);
    TextEntryClose(app().doc);
    EXPECT_EQ(g().textStyle, before.textStyle);
    EXPECT_EQ(g().text, before.text);
    EXPECT_EQ(g().link.type, LinkType::Pdf);
    EXPECT_EQ(g().link.target, "guide.pdf");
    EXPECT_GT(g().geometry.corners.x1, before.geometry.corners.x1) << "the move is kept";
    // Moving by 40 of 1000 view pixels shifts both corners by 0.04, so their distance must stay
    // the same. The tolerance of 0.005 is far smaller than that shift.
    EXPECT_NEAR(g().geometry.corners.x2 - g().geometry.corners.x1,
                before.geometry.corners.x2 - before.geometry.corners.x1, 0.005) << "at its size";
    EXPECT_EQ(page().object(other).undoCoordinates, otherHistory);
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_TRUE(live().textPanelManuallyClosed);
}

TEST_F(TextPanelTest, ClosingANeverFilledBoxDeletesItWithItsFiles)
{
    // A picture above the text box moves down when the box goes.
    command().numImagesToLoad = 1;
    command().numImagesLoaded = 0;
    const int above = LoadSubImage(app().doc, app().prompter, Bitmap(100, 100, 0xFF00FF00));
    ASSERT_EQ(above, box + 1);
    // The slot number identifies the picture after its index has changed.
    const int aboveSlot = page().graphic(above).pictureSlot;
    ActivateTextBox(app().doc, app().operations, box);
    // The slots and the file name are read while the box still exists; after the close, g() would
    // return the picture that took its index.
    const int slot = g().pictureSlot;
    const int cache = g().savedImageID;
    const QString file = app().paths.tempFilesDir + ImgJpgFileName(slot);
    ASSERT_TRUE(QFile::exists(file));

    TextEntryClose(app().doc);
    EXPECT_EQ(page().graphicCount, 1);
    EXPECT_EQ(page().graphic(1).pictureSlot, aboveSlot);
    EXPECT_FALSE(QFile::exists(file));
    // Both slot numbers must be free again, so that the next object can take them over. A slot
    // left occupied would make these calls return a higher number.
    EXPECT_EQ(page().lowestFreePictureSlot(), slot);
    EXPECT_EQ(page().lowestFreeRenderSlot(), cache);
}

TEST_F(TextPanelTest, AutoSizeStaysWithinTheBoxAndGrowsWithIt)
{
    live().textMemo = "";
    AutoSizeTextBox(app().doc, app().operations);
    EXPECT_EQ(redraws, 0);
    // The text begins with a line break, so its first line is empty although the memo is not.
    live().textMemo = "\nsecond";
    AutoSizeTextBox(app().doc, app().operations);
    EXPECT_EQ(redraws, 0) << "an empty first line does nothing";

    // Sizes the given text for a box of the given view size and returns the font size that ends up
    // in the record.
    const auto fitted = [&](const QString& text, QSizeF box) {
        live().selectionRect.rect = QRectF(QPointF(10, 10), box);
        live().textMemo = text;
        AutoSizeTextBox(app().doc, app().operations);
        return g().textStyle.fontSize;
    };
    // The same text in a box twice as wide must get a larger size, with both results inside the
    // range from 16 to 180.
    const float narrow = fitted("Headline", QSizeF(300, 400));
    const float wide = fitted("Headline", QSizeF(600, 400));
    EXPECT_GE(narrow, 16.0f);
    EXPECT_LE(wide, 180.0f);
    EXPECT_GT(wide, narrow);
    // Wide and high: the cap; wide and low: the height decides.
    EXPECT_FLOAT_EQ(fitted("Hi", QSizeF(4000, 2000)), 180.0f);
    // The width of 4000 leaves ample room for "Hi", so the height of 40 is what keeps the size
    // below 40.
    const float low = fitted("Hi", QSizeF(4000, 40));
    EXPECT_LT(low, 40.0f);
    EXPECT_GE(low, 16.0f);
    // Several lines: the longest line sets the size, the height plays no part.
    const float longest =
        fitted("A much longer line of text\nA much longer line of text", QSizeF(600, 40));
    // Both boxes are 40 high, yet the text of two lines gets the larger size, which shows that the
    // height did not limit it.
    EXPECT_GT(longest, low);
    EXPECT_FLOAT_EQ(fitted("Short\nA much longer line of text\nMid line", QSizeF(600, 40)),
                    longest);
    // The field shows the size without its fraction, cut off and not rounded.
    EXPECT_EQ(live().textSizeText, QString::number(int(longest)));
}

TEST_F(TextPanelTest, MakeImageDrawsTheBoxAtPageScaleAndKeepsItsSlots)
{
    live().textMemo = "Picture me";
    live().selectionRect.rect = QRectF(10, 10, 300, 100);
    // The slots are noted first, because the picture has to take over the ones of the text box and
    // the file names are built from them.
    const int slot = g().pictureSlot;
    const int cache = g().savedImageID;
    QSize drawn;
    testOperations(app()).onRenderTextBox = [&](AppContext&, int, QSize size) {
        drawn = size;
        return Bitmap(size.width(), size.height(), 0xFF204080);
    };

    // Answering no must leave the box as it was, still a text box and still selected, so that the
    // second attempt can start from the same state.
    t.prompter.expectWarningYesNo(kNotReversibleQuestion, false);
    EXPECT_FALSE(MakeImageFromTextBox(app().doc, app().prompter, app().operations));
    EXPECT_EQ(g().typeID, ObjectKind::TextBox);
    EXPECT_EQ(page().currentGraphic, box);

    t.prompter.expectWarningYesNo(kNotReversibleQuestion, true);
    ASSERT_TRUE(MakeImageFromTextBox(app().doc, app().prompter, app().operations));
    EXPECT_EQ(drawn, QSize(600, 200));  // the page is twice the view
    EXPECT_EQ(g().typeID, ObjectKind::Picture);
    EXPECT_EQ(g().pictureSlot, slot);
    EXPECT_EQ(g().savedImageID, cache);
    EXPECT_EQ(g().threeD.depth, 0);
    EXPECT_EQ(g().isLoadedPhoto, 1);
    // The new picture names a file in the temporary folder that is built from its slot. That file
    // and the one from ImgJpgFileName() must both hold the image at full page scale, 600 x 200.
    EXPECT_EQ(g().gridSpec, app().paths.tempFilesDir + QString("imgJPG_%1.jpg").arg(slot));
    EXPECT_EQ(QImage(g().gridSpec).size(), QSize(600, 200));
    EXPECT_EQ(QImage(app().paths.tempFilesDir + ImgJpgFileName(slot)).size(), QSize(600, 200));
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_TRUE(t.prompter.allShown());
}

// The live picture is drawn at the page's scale, as the compositor draws the box, so that
// the letters keep their size when the box is committed.
TEST_F(TextPanelTest, TheLivePictureIsDrawnInPagePixels)
{
    QSize drawn;
    testOperations(app()).onRenderTextBox = [&](AppContext&, int, QSize size) {
        drawn = size;
        return Bitmap(size.width(), size.height(), 0xFFFFFFFF);
    };
    live().subImage = QRectF(10, 10, 300, 100);
    live().selectionRect.rect = live().subImage;
    live().textMemo = "Scaled";
    // Any style change with text in the memo redraws the box; the size step serves here as the
    // trigger.
    TextSizePlus(app().doc, app().operations);
    EXPECT_EQ(drawn, QSize(600, 200));  // the page is twice the view
    ActivateTextBox(app().doc, app().operations, box);
    // Opening the box again draws it from its rectangle in the view. The width is doubled to page
    // pixels and then rounded to a whole number, as a bitmap size has to be.
    EXPECT_EQ(drawn.width(), NearestInt(ObjectImageRect(view(), page(), box).width() * 2));
}
