/*
 * Tests the picture editing commands, from the menu row or function that starts them to the
 * picture file, page record and live selection they leave behind. The fixture stores a known
 * picture under the object's slot number, selects the object, runs the command and reads the file
 * back. A second file per slot holds the previous picture and shows whether an edit really stored
 * something. Tests without the fixture call the effect, bevel, adjustment and eraser functions
 * directly on small bitmaps whose results can be worked out by hand. Messages must be announced to
 * the prompter before the command that raises them.
 */
#include "commands/CommandTable.h"
#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "render/RenderFixture.h"

#include "base/MenuHost.h"
#include "page/CanvasEditing.h"
#include "page/LayerStrip.h"
#include "page/ObjectPictures.h"
#include "page/Selection.h"
#include "effects/ArtisticEffects.h"
#include "effects/Bevels.h"
#include "effects/BlurPanel.h"
#include "editing/PictureEdits.h"
#include "editing/Eraser.h"
#include "effects/ImageAdjust.h"
#include "pixels/BlurMasks.h"
#include "pixels/PictureFiles.h"
#include "pixels/Primitives.h"
#include "effects/Texturize.h"
#include "support/RecordingMenuHost.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::effects;
using namespace kv::editing;
using namespace kv::commands;

namespace {

using RecordingHost = RecordingMenuHost;

// A picture whose left half is red and right half blue, with a green top row, so that
// every flip and turn shows.
Bitmap markedPicture(int w, int h)
{
    // The top row is tested first, so green wins over both halves. Checks for left and right must
    // therefore read a lower row, as the flip test does with row 3.
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, y == 0 ? 0xFF00FF00 : (x < w / 2 ? 0xFFFF0000 : 0xFF0000FF));
    return b;
}

// Adds a stored, selected picture to the render fixture. The same picture lives in the slot's
// file, in the page object and, once selected, in the live view, and the helpers keep the first
// two equal so that a test can tell which one a command changed.
class PictureEditsTest : public RenderTest
{
protected:
    // A selected object of `typeID` whose stored picture is `picture`.
    int addSelected(ObjectKind typeID, const Bitmap& picture,
                    const std::function<void(TCollageGraphic&)>& tweak = {})
    {
        // The order matters: the object must exist to have a slot, and the picture must be in
        // place before the selection is activated from it.
        const int i = add(typeID, 0.1, 0.1, 0.5, 0.5, 0xFFFF0000, tweak);
        store(i, picture);
        select(i);
        return i;
    }
    void store(int i, const Bitmap& picture)
    {
        // Files are named by the record's picture slot, not by the layer number i.
        const int id = page().graphic(i).pictureSlot;
        EXPECT_TRUE(kv::pixels::SaveBitmapFile(picture, workingFile(QStringLiteral("imgJPG_%1.png").arg(id))));
        page().object(i).picture = picture;
    }
    // Sets the current layer and then fills the live selection from it. Tests call this again
    // after commands that may have ended the selection, and before changing live values by hand.
    void select(int i)
    {
        page().currentGraphic = i;
        ActivateSubImage(app().doc, app().operations, i);
    }
    // Reads from disk on each call, so it shows what a command saved and not what is merely in
    // memory.
    Bitmap stored(int i)
    {
        return LoadPictureFile(workingFile(QStringLiteral("imgJPG_%1.png").arg(page().graphic(i).pictureSlot)));
    }
    // The previous picture has its own file per slot. Its absence is how the tests prove that a
    // refused edit wrote nothing.
    bool hasPrevious(int i)
    {
        return QFileInfo::exists(workingFile(QStringLiteral("lastJPG_%1.png").arg(page().graphic(i).pictureSlot)));
    }
    // Records the requests made to the menu window as texts, in order, so that they can be
    // compared as one joined string.
    RecordingHost host;
};

// Runs each menu row against an object kind and compares both the alert and the requests to the
// menu window. A row may pass its checks yet leave calls empty, or be refused and still hide the
// menus, so the two columns are independent.
TEST_F(PictureEditsTest, RowsAreRefusedByObjectKind)
{
    // The trace prints these as numbers from None = 0 to OldHolder = 5. Line is no object kind of
    // its own: it is a Panel with isLine set.
    enum Kind { None, Picture, TextBox, Panel, Line, OldHolder };
    struct Case
    {
        const char* row;
        Kind kind;
        const char* alert;  // "" for none
        const char* calls;  // what the menu window was asked, joined by "|"
    };
    const char* notThisType = "This command does not apply to this type of object";
    const Case cases[] = {
        {"Crop", TextBox, notThisType, "hide menus"},
        {"Crop", Line, notThisType, "hide menus"},
        {"Crop", Picture, "", "second [Crop] 142"},
        {"Cutout/Mask", None, "No Object is selected for this operation", ""},
        {"Cutout/Mask", TextBox, notThisType, "hide menus"},
        {"Cutout/Mask", Panel, "", "hide menus"},
        {"Set Rotation", None, "No object has been selected for this operation",
         "second [Set Rotation] 120"},
        {"Apply Rotation", Panel, "This operation is only available for images", "hide menus"},
        {"Apply Rotation", Picture,
         "This object rotation is set to zero and cannot be transformed.", ""},
        {"Adjust Image", OldHolder, notThisType, "hide menus"},
        {"Adjust Image", Panel, notThisType, "hide menus"},
        {"Adjust Image", None, "No object has been selected for this operation", ""},
        {"Artistic", Line, notThisType, "hide menus"},
        {"Artistic", None, "No object has been selected for this operation",
         "second [Artistic] 112"},
        {"Flip Image", TextBox, "This command does not apply to Text Box objects", "hide menus"},
        {"Flip Image", Panel, "", "second [Flip Image] 102"},
        {"Bevel Image", TextBox, "This command only appies to image objects", "hide menus"},
        {"Bevel Image", None, "This command only appies to image objects", "hide menus"},
        {"Bevel Image", Panel, "", "second [Bevel Image] 102"},
        {"Convert-to-Image", Line, notThisType, "hide menus"},
        {"Convert-to-Image", Picture,
         "This operation is only available for text box and solid panel objects", "hide menus"},
        {"Convert-to-Image", None, "No object has been selected for this operation", ""},
        {"Restore Previous Image", Panel, "This operation is only available for images",
         "hide menus"},
        {"Restore Previous Image", Picture,
         "There is no previous version of this image to be restored", "hide menus"},
        {"No Such Row", Picture, "", ""},
    };
    // The rows that pass their checks may open the cut-out panel.
    scriptedWindows(app()).onShowCutoutPanel = [](AppContext&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " kind " + std::to_string(c.kind));
        t.prompter.log.clear();
        // Each case starts from an empty page with nothing selected, which is also the whole setup
        // for the None cases.
        page().graphicCount = 0;
        page().currentGraphic = 0;
        host.calls.clear();
        if (c.kind != None) {
            const ObjectKind type = c.kind == Picture ? ObjectKind::Picture
                           : c.kind == TextBox ? ObjectKind::TextBox
                           : c.kind == OldHolder ? ObjectKind::OldPictureHolderA
                                                 : ObjectKind::Panel;
            const int i = add(type, 0.1, 0.1, 0.5, 0.5, 0xFFFF0000,
                              [&](TCollageGraphic& g) { g.isLine = c.kind == Line ? 1 : 0; });
            select(i);
        }
        // An empty text means that no alert is announced for the case.
        if (*c.alert)
            t.prompter.expectAlert(QString::fromLatin1(c.alert));
        RunMenuRow(app(), host, "iEdit", QString::fromLatin1(c.row));
        EXPECT_TRUE(t.prompter.allShown());
        EXPECT_EQ(host.calls.join('|').toStdString(), c.calls);
    }
}

TEST_F(PictureEditsTest, FlipsAPictureEitherWayAndAPanelOnlySideways)
{
    // Row 3 is red then blue, so a sideways flip must put blue at x = 0 and red at x = 7.
    const Bitmap original = markedPicture(8, 6);
    const int panel = addSelected(ObjectKind::Panel, original);

    FlipImage(app().doc, app().operations, Flip::Vertical);
    EXPECT_EQ(stored(panel), original);
    // The vertical flip of a panel must stop before anything is saved: neither the picture nor a
    // previous version may change.
    EXPECT_FALSE(hasPrevious(panel));

    FlipImage(app().doc, app().operations, Flip::Horizontal);
    const Bitmap sideways = stored(panel);
    EXPECT_EQ(sideways.pixel(0, 3), 0xFF0000FFu);
    EXPECT_EQ(sideways.pixel(7, 3), 0xFFFF0000u);
    EXPECT_TRUE(hasPrevious(panel));
    EXPECT_TRUE(page().object(panel).graphicChanged);

    const int picture = addSelected(ObjectKind::Picture, original);
    FlipImage(app().doc, app().operations, Flip::Vertical);
    // With 6 rows, the green row 0 moves to row 5, and the red left end of row 5 moves to row 0.
    EXPECT_EQ(stored(picture).pixel(0, 5), 0xFF00FF00u);
    EXPECT_EQ(stored(picture).pixel(0, 0), 0xFFFF0000u);
    // The live picture has to be turned too, or the screen would show the old one until the next
    // selection. Its last row is taken from its own height, whatever size it is shown at.
    const Bitmap& shown = view().canvas.live.subImagePicture;
    EXPECT_EQ(shown.pixel(0, shown.height() - 1), 0xFF00FF00u);
}

TEST_F(PictureEditsTest, ApplyRotationTurnsThePictureInItsPlace)
{
    // One panel below and one above put the picture at layer 2 of 3, so the test notices if the
    // turned picture comes back at another layer.
    add(ObjectKind::Panel, 0, 0, 1, 1);
    const int i = addSelected(ObjectKind::Picture, markedPicture(80, 40),
                              [](TCollageGraphic& g) { g.fileSpec = QStringLiteral("/photos/a.png"); });
    add(ObjectKind::Panel, 0, 0, 1, 1);
    select(i);
    // Stands for a rotation made on screen and not yet written to the record. Picture and frame
    // carry the angle separately, so both are set.
    view().canvas.live.subImageRotation = 90.0f;
    view().canvas.live.selectionRect.rotation = 90.0f;
    const QRectF before = ObjectImageRect(view(), page(), i);

    RunMenuRow(app(), host, "iEdit", QStringLiteral("Apply Rotation"));

    ASSERT_EQ(page().graphicCount, 3);
    const TCollageGraphic& g = page().graphic(i);
    // The angle is now in the pixels, so the record must go back to zero or the picture would be
    // drawn turned twice.
    EXPECT_EQ(g.geometry.rotation, 0.0f);
    EXPECT_EQ(g.fileSpec, QStringLiteral("/photos/a.png"));
    const Bitmap turned = stored(i);
    // A quarter turn swaps the sides: 80 x 40 becomes 40 x 80, and the old top row becomes column
    // 39.
    EXPECT_EQ(turned.size(), QSize(40, 80));
    // A quarter turn clockwise brings the green top row to the right side.
    EXPECT_EQ(qGreen(turned.pixel(39, 40)), 255);
    const QRectF after = ObjectImageRect(view(), page(), i);
    // The shown frame swaps its sides as well but keeps its centre, here to within half a unit.
    EXPECT_NEAR(after.width(), before.height(), 0.5);
    EXPECT_NEAR(after.center().x(), before.center().x(), 0.5);
    EXPECT_EQ(page().currentGraphic, i);
}

TEST_F(PictureEditsTest, ApplyRotationWithNoPictureAnywhereChangesNothing)
{
    const int i = add(ObjectKind::Picture, 0.1, 0.1, 0.5, 0.5);
    // The object has no picture in memory and store was not called for it, so neither source can
    // supply one.
    page().object(i).picture = Bitmap();
    select(i);
    view().canvas.live.subImageRotation = 30.0f;
    // A copy, not a reference, since the record is compared with its own earlier state after the
    // command.
    const TCollageGraphic before = page().graphic(i);
    t.prompter.expectAlert(QString::fromLatin1(kImageLoadFailedMessage) + "\n" +
                           QDir::toNativeSeparators(workingFile(ImgJpgFileName(before.pictureSlot))));
    RunMenuRow(app(), host, "iEdit", QStringLiteral("Apply Rotation"));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(page().graphic(i), before);
    EXPECT_EQ(page().graphicCount, 1);
}

// The first half has one object and no selection, so the command must only give its message. The
// second half marks layers 2 to 4 of 4 and expects a single question for all three, after which
// only layer 1 is left.
TEST_F(PictureEditsTest, DeleteAsksOnceForTheMultiSelectionAndStopsWithoutOne)
{
    add(ObjectKind::Picture, 0, 0, 0.2, 0.2);
    t.prompter.expectMessage(QStringLiteral("No Object is selected for this operation"));
    RunMenuRow(app(), host, "iEdit", QStringLiteral("Delete Object"));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(page().graphicCount, 1);

    for (int k = 0; k < 3; ++k)
        add(ObjectKind::Picture, 0.1 * k, 0, 0.2, 0.2);
    for (int k = 2; k <= 4; ++k)
        page().object(k).multiSelect = true;
    // The flags are set directly on the objects here, so the canvas has to be told separately that
    // a multiple selection exists.
    view().canvas.hasMultiSelect = true;
    t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), true);
    RunMenuRow(app(), host, "iEdit", QStringLiteral("Delete Object"));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(page().graphicCount, 1);
    EXPECT_FALSE(view().canvas.hasMultiSelect);
}

// Restoring exchanges the current and the previous picture instead of discarding one, so a second
// restore brings the flipped picture back.
TEST_F(PictureEditsTest, RecallPreviousTwiceIsARoundTrip)
{
    const Bitmap original = markedPicture(8, 6);
    const int i = addSelected(ObjectKind::Picture, original);
    FlipImage(app().doc, app().operations, Flip::Horizontal);
    select(i);
    const Bitmap flipped = stored(i);
    ASSERT_NE(flipped, original);

    RestorePreviousImage(app());
    EXPECT_EQ(stored(i), original);
    // The object must stay selected, because the second restore follows without selecting it
    // again.
    EXPECT_EQ(page().currentGraphic, i);
    RestorePreviousImage(app());
    EXPECT_EQ(stored(i), flipped);
}

TEST_F(PictureEditsTest, RecallOriginalReloadsTheSourceKeepingTheFrameWidth)
{
    const QString source = t.root() + "/wide.png";
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(markedPicture(20, 5), source));
    const int i = addSelected(ObjectKind::Picture, markedPicture(8, 6),
                              [&](TCollageGraphic& g) { g.fileSpec = source; });
    // Taken before the command, since the reload replaces the live rectangle.
    const double width = view().canvas.live.subImage.width();

    RestoreOriginalImage(app());
    EXPECT_EQ(stored(i).size(), QSize(20, 5));
    const QRectF shown = ObjectImageRect(view(), page(), i);
    EXPECT_NEAR(shown.width(), width, 0.5);
    // The source is 20 x 5, four times as wide as high, so at an unchanged width the frame's
    // height becomes a quarter of it.
    EXPECT_NEAR(shown.height(), width / 4, 0.5);
}

// A JPEG file of `picture` whose EXIF block says "turn a quarter clockwise".
void saveJpegTurnedBySix(const Bitmap& picture, const QString& file)
{
    // The JPEG is built in memory first, because the orientation block has to be placed inside the
    // encoded data. The ASSERT checks end only this helper, not the test that calls it.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.toImage().save(&buffer, "JPG", 95));
    // The literal is split before "Exif" because a hex escape takes in every hex digit that
    // follows, and E is one.
    const char exif[] = "\xFF\xE1\x00\x22"
                        "Exif\0\0II*\0\x08\0\0\0"
                        "\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                        "\0\0\0\0";
    // A JPEG starts with a two-byte marker, and the block goes right after it. The length is
    // passed explicitly because the data contains zero bytes, and the 1 taken off is the literal's
    // own terminator.
    jpeg.insert(2, QByteArray(exif, sizeof(exif) - 1));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(jpeg);
}

TEST_F(PictureEditsTest, RecallOriginalTurnsOnlyJpgNamedFiles)
{
    const Bitmap wide(40, 20, 0xFF808080);
    const QString jpg = t.root() + "/turned.jpg";
    const QString jpeg = t.root() + "/turned.jpeg";
    saveJpegTurnedBySix(wide, jpg);
    saveJpegTurnedBySix(wide, jpeg);
    // Proves that the .jpeg file carries a readable orientation, so the missing turn below comes
    // from the file name alone.
    ASSERT_EQ(GetImageOrientationCode(jpeg), QStringLiteral("6"));

    const int i = addSelected(ObjectKind::Picture, wide, [&](TCollageGraphic& g) { g.fileSpec = jpg; });
    RestoreOriginalImage(app());
    // The .jpg file is turned and 40 x 20 becomes 20 x 40, while the same content named .jpeg
    // stays 40 x 20.
    EXPECT_EQ(stored(i).size(), QSize(20, 40));

    page().graphic(i).fileSpec = jpeg;
    select(i);
    RestoreOriginalImage(app());
    EXPECT_EQ(stored(i).size(), QSize(40, 20));
}

TEST_F(PictureEditsTest, KeepAsOriginalStoresThePictureInTheFramesShape)
{
    const int i = addSelected(ObjectKind::Picture, markedPicture(40, 40));
    // Only the live frame is changed, to 2:1, while the stored picture stays square. The kept file
    // must follow the frame: width 40 and height 40 / 2 = 20.
    view().canvas.live.subImage = QRectF(0, 0, 200, 100);
    RunMenuRow(app(), host, "iEdit", QStringLiteral("Keep as Original Image"));
    // The record's source path now names the kept file, so a later restore of the original would
    // load this one.
    const QString kept = page().graphic(i).fileSpec;
    EXPECT_TRUE(kept.endsWith(QStringLiteral("savedOriginal_%1.png").arg(page().graphic(i).pictureSlot)));
    EXPECT_EQ(LoadPictureFile(kept).size(), QSize(40, 20));
}

TEST(ArtisticEffects, WorkingSizes)
{
    // The longer side is brought to the wanted length, up or down, and the other follows, rounded
    // down: 2000 * 1000 / 3000 = 666.67 gives 666. A side that would fall to 0 is held at 1, as 2
    // * 1000 / 5000 = 0.4 shows, but an empty size stays empty.
    struct Case { QSize source; int side; QSize want; };
    const Case cases[] = {
        {{3000, 2000}, 1000, {1000, 666}},
        {{400, 600}, 1000, {666, 1000}},
        {{1000, 400}, 1000, {1000, 400}},
        {{1000, 750}, 2400, {2400, 1800}},
        {{5000, 2}, 1000, {1000, 1}},
        {{2, 5000}, 2400, {1, 2400}},
        {{0, 0}, 1000, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArtisticWorkingSize(c.source, c.side), c.want) << c.source.width();
    // The grid comes out smaller than the working size and keeps the source's shape: 2368 * 750 /
    // 1000 = 1776. A narrow 40 x 2400 picture keeps its size.
    EXPECT_EQ(SketchGridSize({2400, 1800}, {1000, 750}), QSize(2368, 1776));
    EXPECT_EQ(SketchGridSize({40, 2400}, {40, 2400}), QSize(40, 2400));
}

TEST(ArtisticEffects, StoredSizesGreyVariantsAndEmptyPictures)
{
    const Bitmap photo = markedPicture(60, 40);
    // A 60 x 40 picture is enlarged to 1000 wide, with a height of 40 * 1000 / 60 = 666.67, cut to
    // 666.
    EXPECT_EQ(WatercolorEffect(photo, 2).size(), QSize(1000, 666));
    const Bitmap greyGrain(16, 16, 0xFF808080);
    EXPECT_EQ(ChalkSketchEffect(markedPicture(40, 30), 3, greyGrain).size(), QSize(2368, 1776));

    const Bitmap grey = PencilSketchEffect(photo, 3, greyGrain);
    // The height is 2368 * 40 / 60 = 1578.67, cut to 1578. This must hold before the loops below
    // use the size.
    ASSERT_EQ(grey.size(), QSize(2368, 1578));
    const Bitmap colour = PencilSketchEffect(photo, 1, greyGrain);
    bool allGrey = true;
    bool anyColour = false;
    // Samples about 460 of the 3.7 million pixels, since the steps of 97 and 89 keep the test
    // quick yet cross the whole picture. The same coordinates are read from both variants, which
    // relies on their having equal sizes.
    for (int y = 0; y < grey.height(); y += 97) {
        for (int x = 0; x < grey.width(); x += 89) {
            const QRgb p = grey.pixel(x, y);
            allGrey = allGrey && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
            const QRgb c = colour.pixel(x, y);
            // One coloured sample is enough to tell variant 1 from the grey variant 3, where each
            // sample must be grey.
            anyColour = anyColour || qRed(c) != qBlue(c);
        }
    }
    EXPECT_TRUE(allGrey);
    EXPECT_TRUE(anyColour);

    EXPECT_TRUE(WatercolorEffect(Bitmap(), 1).isEmpty());
    EXPECT_TRUE(PencilSketchEffect(Bitmap(), 4, greyGrain).isEmpty());
}

TEST(ArtisticEffects, SepiaAfterBlackAndWhiteIsWarm)
{
    Bitmap p = markedPicture(4, 4);
    ApplyTone(p, Tone::BlackAndWhite);
    // Pixel (0, 2) starts pure red, so equal red and blue show that the colour is gone. Any warmth
    // found after the next step must come from the sepia tone.
    EXPECT_EQ(qRed(p.pixel(0, 2)), qBlue(p.pixel(0, 2)));
    ApplyTone(p, Tone::Sepia);
    EXPECT_GT(qRed(p.pixel(0, 2)), qBlue(p.pixel(0, 2)));
}

TEST_F(PictureEditsTest, WatercolorRowStoresTheEffectUnderTheBusyPanel)
{
    const int i = addSelected(ObjectKind::Picture, markedPicture(30, 20));
    RunMenuRow(app(), host, "Watercolor", QStringLiteral("Watercolor 1"));
    EXPECT_EQ(stored(i).size(), QSize(1000, 666));
    EXPECT_TRUE(hasPrevious(i));
    // The busy panel may be gone again by now, so its appearance is looked up in the prompter's
    // log.
    EXPECT_TRUE(t.prompter.log.contains(QStringLiteral("busy: Computing")));

    t.prompter.expectAlert(QStringLiteral("This operation does not apply to Text Boxes"));
    // Changing the kind in the record is enough to make the same selected object be refused.
    page().graphic(i).typeID = ObjectKind::TextBox;
    RunMenuRow(app(), host, "Artistic", "Watercolor");
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(Bevels, BandWidthsAndShading)
{
    // The band is a percentage of the shorter side: 30 is 5% of 600 and 45 is 9% of 500. A small
    // picture still gets a band of 1, but an empty one gets 0.
    EXPECT_EQ(BevelBandWidth({1000, 600}, BevelPercent(BevelSize::Medium)), 30);
    EXPECT_EQ(BevelBandWidth({500, 500}, BevelPercent(BevelSize::Large)), 45);
    EXPECT_EQ(BevelBandWidth({10, 3}, BevelPercent(BevelSize::Small)), 1);
    EXPECT_EQ(BevelBandWidth({0, 0}, 9), 0);

    Bitmap grey(200, 120, 0xFF808080);
    grey.setPixel(0, 0, 0);  // a cut-out corner
    // The shorter side is 120, and 5% of that is 6.
    const Bitmap b = RectangularBevel(grey, 5);  // bands of 6
    ASSERT_EQ(b.size(), grey.size());
    // The four samples lie 2 pixels in from their edges, inside the bands of 6, and halfway along
    // the side, away from the corners where bands meet.
    const int left = qRed(b.pixel(2, 60));
    const int right = qRed(b.pixel(197, 60));
    const int top = qRed(b.pixel(100, 2));
    const int bottom = qRed(b.pixel(100, 117));
    // The middle lies outside the bands and must keep its exact colour.
    EXPECT_EQ(b.pixel(100, 60), 0xFF808080u);
    EXPECT_LT(left, 0x80);
    EXPECT_GT(right, 0x80);
    // The left band is the darkest and the right one the lightest, with top and bottom in between.
    EXPECT_LT(left, std::min({top, bottom, right}));
    EXPECT_GT(right, std::max({top, bottom, left}));
    // Shading must not fill a hole: the cut-out corner stays transparent, while its shaded
    // neighbours stay opaque.
    EXPECT_EQ(qAlpha(b.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(b.pixel(1, 60)), 255);
    EXPECT_TRUE(RectangularBevel(Bitmap(), 5).isEmpty());
}

TEST(Bevels, OvalCutsToTheOvalAndKeepsTheCentre)
{
    // The inner oval is inset along the shorter side only: 900 - 2 * 20 = 860 high at the full
    // width. A portrait picture is inset in x instead.
    const OvalInnerPlace place = OvalBevelInnerPlace({1600, 900});
    EXPECT_EQ(place.dy, 20);
    EXPECT_EQ(place.dx, 0);
    EXPECT_EQ(place.size, QSize(1600, 860));
    EXPECT_EQ(OvalBevelInnerPlace({900, 1600}).dx, 20);

    // Stand-ins of the factory pictures: a black oval on white cuts, a white gradient
    // shades nothing, the inner mask is black (unshaded) inside.
    Bitmap circle(64, 64, 0xFFFFFFFF);
    Bitmap inner(64, 64, 0xFFFFFFFF);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Measures from the pixel's centre to the middle, scaled so that the edge is at 1. The
            // corner pixel gives about 0.98 both ways, a sum of 1.94, and so stays white and is
            // cut.
            const double dx = (x + 0.5 - 32) / 32;
            const double dy = (y + 0.5 - 32) / 32;
            if (dx * dx + dy * dy < 1)
                circle.setPixel(x, y, 0xFF000000);
            if (dx * dx + dy * dy < 0.6)
                inner.setPixel(x, y, 0xFF000000);
        }
    }
    const OvalBevelPictures factory{Bitmap(64, 64, 0xFFFFFFFF), circle, inner,
                                    Bitmap(64, 64, 0xFFC0C0C0)};
    // The 64 x 64 masks have to be fitted to 160 x 90, so opposite corners are checked as well as
    // the centre.
    const Bitmap b = OvalBevel(Bitmap(160, 90, 0xFF808080), factory);
    ASSERT_EQ(b.size(), QSize(160, 90));
    EXPECT_EQ(qAlpha(b.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(b.pixel(159, 89)), 0);
    EXPECT_EQ(qAlpha(b.pixel(80, 45)), 255);
    EXPECT_EQ(OvalBevel(Bitmap(), factory).isEmpty(), true);
}

TEST_F(PictureEditsTest, BevelStoresThePictureWithItsShadow)
{
    // The shadow starts at a width of 7, so the 2 found later was set by the bevel and is not a
    // leftover.
    const int i = addSelected(ObjectKind::Picture, Bitmap(100, 80, 0xFF808080),
                              [](TCollageGraphic& g) { g.dropShadow.width = 7; });
    BevelRectangular(app(), BevelSize::Large);
    EXPECT_TRUE(hasPrevious(i));
    // The band on 100 x 80 is about 7 pixels wide, so x = 1 at mid-height lies in the dark left
    // band.
    EXPECT_LT(qRed(stored(i).pixel(1, 40)), 0x80);
    EXPECT_EQ(page().graphic(i).dropShadow.width, 2);
    EXPECT_EQ(page().graphic(i).dropShadow.opacity, 200);
    EXPECT_TRUE(lifecycle().pageChanged);
    EXPECT_FALSE(t.prompter.busyShown);

    // Makes the object current again, so that the refusal below is about its kind and not about a
    // missing selection.
    page().currentGraphic = i;
    page().graphic(i).typeID = ObjectKind::TextBox;
    t.prompter.expectAlert(QStringLiteral("This operation does not apply to Text Boxes"));
    RunMenuRow(app(), host, "Bevel Image", "Rectangular");
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(PictureEditsTest, BlendModesStartFromTheUntexturedPictureWhileItLasts)
{
    const Bitmap photo = markedPicture(16, 12);
    const int i = addSelected(ObjectKind::Picture, photo);
    const QString textureFile = t.root() + "/grain.png";
    Bitmap grain(4, 4, 0xFF606060);
    grain.setPixel(1, 1, 0xFFE0E0E0);
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(grain, textureFile));

    // Without a texture there is nothing to blend, so the mode switch must give its message and
    // store nothing.
    t.prompter.expectAlert(QString::fromLatin1(kNoTextureMessage));
    SetTextureBlendMode(app(), 2);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_FALSE(hasPrevious(i));

    t.prompter.expectOpenFile(textureFile);
    RunMenuRow(app(), host, "Texturize Image", QStringLiteral("Get Texture"));
    EXPECT_EQ(page().graphic(i).textureStr, textureFile);
    EXPECT_EQ(page().graphic(i).blendMode, 1);
    // The expected picture is made by blending into a copy of the photo, since BlendTexture
    // changes its argument.
    Bitmap normal = photo;
    BlendTexture(normal, grain, 1);
    EXPECT_EQ(stored(i), normal);

    // The leading spaces and the arrow are part of the row's text and have to match exactly.
    RunMenuRow(app(), host, "Texturize Image", QStringLiteral("      Dark"));
    RunMenuRow(app(), host, "Texturize Image", QStringLiteral("  -->Light"));
    Bitmap light = photo;
    BlendTexture(light, grain, 2);
    // Light comes after Normal and Dark, yet the result must equal a single blend of the bare
    // photo. Blending onto the stored picture would pile the three modes up.
    EXPECT_EQ(stored(i), light);
    EXPECT_EQ(page().graphic(i).blendMode, 2);

    // Another edit drops the untextured picture: the switch says so and changes nothing.
    FlipImage(app().doc, app().operations, Flip::Horizontal);
    select(i);
    const Bitmap flipped = stored(i);
    t.prompter.expectAlert(QString::fromLatin1(kNoUntexturedPictureMessage));
    RunMenuRow(app(), host, "Texturize Image", QStringLiteral("      Bold"));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(stored(i), flipped);
    // A refused switch must leave the recorded mode at 2 as well, or the record would no longer
    // match what was last blended.
    EXPECT_EQ(page().graphic(i).blendMode, 2);
}

TEST_F(PictureEditsTest, ABlendModeSwitchKeepsAMoveNotYetCommitted)
{
    const int i = addSelected(ObjectKind::Picture, markedPicture(16, 12));
    const QString textureFile = t.root() + "/grain.png";
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(Bitmap(4, 4, 0xFF606060), textureFile));
    t.prompter.expectOpenFile(textureFile);
    RunMenuRow(app(), host, "Texturize Image", QStringLiteral("Get Texture"));
    select(i);

    // A copy of the frame before the drag, which moves the live rectangle.
    const QRectF before = view().canvas.live.selectionRect.rect;
    const QPointF from = before.center();
    PressSelectionFrame(app(), Qt::LeftButton, Qt::NoModifier, from);
    // Drags by (20, 10) from the centre. No commit follows, so the new place exists only in the
    // live selection when the mode is switched.
    DragSelectionFrame(app().doc, app().operations, Qt::NoModifier, from + QPointF(20, 10));
    ReleaseSelectionFrame(app().doc);
    RunMenuRow(app(), host, "Texturize Image", QStringLiteral("  -->Light"));
    ASSERT_EQ(page().graphic(i).blendMode, 2);

    // The picture is shown again where the drag left it, and its record says so.
    const QRectF moved = before.translated(20, 10);
    const QRectF shown = view().canvas.live.subImage;
    EXPECT_NEAR(shown.left(), moved.left(), 0.01);
    EXPECT_NEAR(shown.top(), moved.top(), 0.01);
    // Writes the live place into the record. Reading the record earlier would not show whether the
    // drag survived the switch.
    app().doc.commitSelection();
    // Inside this test the name hides the fixture's stored() helper.
    const QRectF stored = ObjectImageRect(view(), page(), i);
    EXPECT_NEAR(stored.left(), moved.left(), 0.01);
    EXPECT_NEAR(stored.top(), moved.top(), 0.01);
    EXPECT_NEAR(stored.width(), moved.width(), 0.01);
}

TEST(ImageAdjust, LevelsStopAtTheirLimitsAndPresetsFeedTry)
{
    int level = 0;
    int recomputed = 0;
    for (int k = 0; k < 12; ++k)
        recomputed += StepAdjustLevel(level, +1, -10, 10);
    EXPECT_EQ(level, 10);
    EXPECT_EQ(recomputed, 10);
    int blur = 0;
    EXPECT_FALSE(StepAdjustLevel(blur, -1, 0, 10));
    EXPECT_EQ(blur, 0);

    ImageAdjustLevels levels;
    // The preset is chosen first, and trying it then puts its values into the levels.
    ChooseAutoEnhance(levels, 4);
    TryAutoEnhance(levels);
    EXPECT_EQ(levels.brightness, 10);
    EXPECT_EQ(levels.contrast, 10);

    // The longer side becomes 700 and the other follows: 1750 * 700 / 3500 = 350. For 10 x 5000
    // the width is 1.4, cut to 1.
    EXPECT_EQ(AdjustPreviewSize({3500, 1750}, 700), QSize(700, 350));
    EXPECT_EQ(AdjustPreviewSize({10, 5000}, 700), QSize(1, 700));
    EXPECT_TRUE(AdjustPreviewSize({0, 0}, 700).isEmpty());
}

TEST_F(PictureEditsTest, AdjustPreviewIsWhatApplyStores)
{
    Bitmap photo(40, 20, 0xFF808080);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            photo.setPixel(x, y, 0);  // a transparent corner
    const int i = addSelected(ObjectKind::Picture, photo);
    // The preview is limited to 20 on its longer side, so 40 x 20 becomes 20 x 10 and the
    // transparent 4 x 4 corner shrinks with it.
    ImageAdjustSession session = StartImageAdjust(app().doc, i, 20);
    ASSERT_EQ(session.previewBase.size(), QSize(20, 10));
    EXPECT_EQ(session.previewBase.pixel(0, 0), 0xFFFFFFFFu);  // flattened on white

    session.levels.brightness = 10;
    // Ten steps of brightness add 51, a fifth of 255, so 128 becomes 179.
    EXPECT_EQ(qRed(AdjustedPreview(session).pixel(10, 5)), 0x80 + 51);

    // Invert pressed twice cancels out in the preview and in the stored picture alike.
    session.levels.brightness = 0;
    // Tones are applied in the order listed, and 128 goes to 127 and back to 128.
    session.levels.tones = {Tone::Invert, Tone::Invert};
    EXPECT_EQ(AdjustedPreview(session), session.previewBase);
    ASSERT_TRUE(ApplyImageAdjust(app().doc, app().prompter, app().operations, session));
    EXPECT_TRUE(hasPrevious(i));
    // The preview is flattened on white, but applying must work on the full picture: the corner is
    // still transparent, which it would not be if the preview were stored.
    EXPECT_EQ(qAlpha(stored(i).pixel(0, 0)), 0);
    EXPECT_EQ(stored(i).pixel(20, 10), 0xFF808080u);
    EXPECT_FALSE(t.prompter.busyShown);
}

TEST(ImageAdjust, TheBlurIsScaledByTheWidthRatio)
{
    Bitmap full(350, 100, 0xFF000000);
    for (int y = 0; y < 100; ++y)
        for (int x = 175; x < 350; ++x)
            full.setPixel(x, y, 0xFFFFFFFF);
    Bitmap mask(350, 100, 0xFFFFFFFF);
    ImageAdjustLevels levels;
    // The full picture is 350 wide and the preview 35, ten times less. At that ratio level 3 must
    // equal a plain blur of 3.0 on the full picture.
    levels.blur = 3;
    Bitmap want = full;
    Img_Blur(want, 3.0f);
    EXPECT_EQ(AdjustedPicture(full, mask, levels, 35), want);
}

TEST(Eraser, StrokesAndUndos)
{
    // The brush grows by a tenth of its full size per step, from 10 to 100, and 5 * 0.1 = 0.5 is
    // held at 1.
    EXPECT_EQ(EraserBrushSize({100, 100}, 1), QSize(10, 10));
    EXPECT_EQ(EraserBrushSize({100, 100}, 10), QSize(100, 100));
    EXPECT_EQ(EraserBrushSize({5, 5}, 1), QSize(1, 1));

    // A picture with a half-transparent edge column: nothing erased leaves it as it was.
    Bitmap photo(40, 20, 0xFF808080);
    for (int y = 0; y < 20; ++y)
        photo.setPixel(39, y, 0x80404040);
    // The frame's size is fractional, and the mask takes its whole part, 40 x 20. The comparison
    // below is exact, so an untouched mask must not alter even the half-transparent column.
    EraserSession s = StartEraser(photo, QSizeF(40.7, 20.2), Bitmap(3, 3, 0xFF000000));
    ASSERT_EQ(s.mask.size(), QSize(40, 20));
    EXPECT_EQ(EraserView(s), s.picture);

    // Five strokes, at x = 2, 10, 18, 26, 34.
    for (int k = 0; k < 5; ++k) {
        // The centres lie 8 apart and the brush is 3 wide, so no stroke touches its neighbour and
        // each can be checked alone.
        EraserStamp(s, QPointF(2 + 8 * k, 10));
        EraserStrokeEnd(s);
    }
    // Only four levels are kept, so the fifth stroke pushes out the oldest. Those left are the
    // states after strokes 2 to 5.
    EXPECT_EQ(s.undoCount, 4);
    EXPECT_EQ(qAlpha(EraserView(s).pixel(34, 10)), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(EraserUndo(s));
    // The state after stroke 2: x = 2 and 10 erased, 18 not.
    const Bitmap afterTwo = EraserView(s);
    EXPECT_EQ(qAlpha(afterTwo.pixel(10, 10)), 0);
    EXPECT_EQ(qAlpha(afterTwo.pixel(18, 10)), 255);
    EXPECT_EQ(afterTwo.pixel(39, 0), 0x80404040u);
    // The fourth goes back to nothing erased: stroke 1's level was dropped.
    EXPECT_TRUE(EraserUndo(s));
    EXPECT_EQ(EraserView(s), s.picture);
    // With no level left, undo reports false, so a caller can tell that nothing changed.
    EXPECT_FALSE(EraserUndo(s));

    // A click without movement keeps a level equal to the one before.
    EraserStrokeEnd(s);
    EXPECT_EQ(s.undoCount, 1);
    EXPECT_EQ(s.undoMasks[0], s.mask);
}

TEST_F(PictureEditsTest, EraserApplyStretchesTheMaskToTheStoredPicture)
{
    Bitmap photo(200, 100, 0xFF808080);
    for (int y = 0; y < 100; ++y)
        photo.setPixel(199, y, 0x80404040);
    const int i = addSelected(ObjectKind::Picture, photo);
    // The page object now holds a copy five times smaller than the stored file. The session is
    // drawn on the small one and applied to the large one.
    page().object(i).picture = stretchedBitmap(photo, {40, 20});
    EraserSession s = StartEraser(page().object(i).picture, QSizeF(40, 20), Bitmap(2, 2, 0xFF000000));
    EXPECT_FALSE(ApplyEraserMask(app().doc, app().operations, i, s));  // no stroke yet
    EraserStamp(s, QPointF(5, 10));
    EraserStrokeEnd(s);
    ASSERT_TRUE(ApplyEraserMask(app().doc, app().operations, i, s));
    const Bitmap after = stored(i);
    // The stamp at (5, 10) on 40 x 20 lands at (25, 50) on 200 x 100.
    EXPECT_EQ(qAlpha(after.pixel(25, 50)), 0);
    EXPECT_EQ(after.pixel(100, 50), 0xFF808080u);
    // Pixels the eraser did not touch keep their exact values, half-transparent ones included,
    // because the stored picture is not rebuilt from the small copy.
    EXPECT_EQ(after.pixel(199, 50), 0x80404040u);
    EXPECT_TRUE(hasPrevious(i));
}

TEST_F(PictureEditsTest, BlurPanelPreviewsAndStoresOnlyFromHalfAStep)
{
    Bitmap photo(40, 20, 0xFF000000);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            photo.setPixel(x, y, 0xFFFFFFFF);
    const int i = addSelected(ObjectKind::Picture, photo);
    EXPECT_EQ(BlurValueChanged(app().doc, app().prompter, app().operations, 10), 10);
    // The preview changes only the picture shown, so it now differs from the object's own picture.
    EXPECT_NE(view().canvas.live.subImagePicture, page().object(i).picture);

    // A value of 0.4 is below half a step and counts as no blur: nothing is stored and no previous
    // version is made.
    EXPECT_FALSE(ApplyBlurPanel(app().doc, app().prompter, app().operations, 0.4));
    EXPECT_FALSE(hasPrevious(i));
    EXPECT_EQ(stored(i), photo);

    select(i);
    EXPECT_TRUE(ApplyBlurPanel(app().doc, app().prompter, app().operations, 10));
    EXPECT_TRUE(hasPrevious(i));
    // The black and white halves meet at x = 20, so a real blur has to darken this first white
    // column.
    EXPECT_NE(stored(i).pixel(20, 10), 0xFFFFFFFFu);

    const int panel = addSelected(ObjectKind::Panel, photo);
    t.prompter.expectAlert(QString::fromLatin1(kOnlyImagesBlurMessage));
    // A panel is refused: the value falls back to 0 and the selection is dropped.
    EXPECT_EQ(BlurValueChanged(app().doc, app().prompter, app().operations, 5), 0);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(page().currentGraphic, 0);
    (void)panel;
}

}  // namespace

TEST_F(PictureEditsTest, AColourPanelBecomesAPictureShapedLikeItsFrame)
{
    // A square stored picture under a frame twice as wide as high (0.1..0.7 by 0.1..0.4).
    auto panel = [&] {
        // Empties the page first, so the panel can be built again for the second half with the
        // same frame and an unconverted record.
        page().graphicCount = 0;
        const int i = add(ObjectKind::Panel, 0.1, 0.1, 0.7, 0.4);
        store(i, Bitmap(50, 50, 0xFF808080));
        select(i);
        return i;
    };
    auto aspect = [](const Bitmap& b) { return double(b.width()) / b.height(); };
    int i = panel();
    const QSizeF shown = ObjectImageRect(view(), page(), i).size();
    const double frame = shown.width() / shown.height();
    // The stored square has a ratio of 1, so this gap makes sure that an unreshaped picture cannot
    // pass the comparison below.
    ASSERT_GT(frame, 1.5);
    RunMenuRow(app(), host, "iEdit", QStringLiteral("Convert-to-Image"));
    EXPECT_EQ(page().graphic(i).typeID, ObjectKind::Picture);
    EXPECT_NEAR(aspect(stored(i)), frame, 0.02);

    // A bevel on a panel works on that picture: its left band darkens.
    i = panel();
    // The bevel converts the panel by itself, without the menu row used in the first half. The
    // shape check shows that it shaded the reshaped picture and not the stored square.
    BevelRectangular(app(), BevelSize::Large);
    EXPECT_EQ(page().graphic(i).typeID, ObjectKind::Picture);
    EXPECT_NEAR(aspect(stored(i)), frame, 0.02);
    EXPECT_LT(qRed(stored(i).pixel(1, stored(i).height() / 2)), 0x80);
    EXPECT_TRUE(t.prompter.allShown());
}
