/*
 * Applies colours and textures through the colour panel's functions and checks the record, the
 * page fields and the picture files afterwards. A small fixture sets up a page with a stored
 * background and a half-size preview, adds objects with stored pictures and selects them; the
 * tests then apply a choice and read the files back. The record decides what a target may touch,
 * so the selection and any texture name have to be in place before the choice is applied. Failing
 * and mismatched targets are covered too, with the files compared byte for byte where nothing may
 * change.
 */
#include "base/AppContext.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pagefile/ColorChoice.h"
#include "editing/ColorPanelTargets.h"
#include "pixels/JpegFiles.h"
#include "render/RenderState.h"
#include "effects/TextureFill.h"
#include "support/TestApp.h"
#include "page/PageCommandState.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::effects;
using namespace kv::editing;
using namespace kv::pagefile;

namespace {

// Differs from the white background, the red object pictures and the black default colour, so a
// missing write shows up. Its blue of 0x99 leaves room for a white texture to lighten it.
constexpr QRgb kColour = 0xFF336699;

// A 400 x 300 page shown at its own size over a white background, with objects whose
// pictures are stored in the working folder as the page commands store them.
class ColorTargetPage
{
public:
    ColorTargetPage(int width = 400, int height = 300)
    {
        Page& p = page();
        p.pageWidth = width;
        p.pageHeight = height;
        // The view has the size of the page, so one view pixel is one page pixel and expected
        // corners can be written as pixels divided by the page width.
        view().viewImageSize = QSizeF(width, height);
        view().viewVisibleSize = QSizeF(width, height);
        lifecycle().projectOpened = true;
        // The folder has to exist before the background and its half-size preview are saved into
        // it.
        folder().ensureExists();
        kv::pixels::SaveBitmapFile(Bitmap(width, height, 0xFFFFFFFF), file("_img_00.png"));
        kv::pixels::SaveBitmapFile(Bitmap(width / 2, height / 2, 0xFFFFFFFF), file("refBMP.jpg"));
    }

    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }
    PageView& view() { return t.app().view; }
    PageCommandState& command() { return t.app().command; }
    PageLifecycle& lifecycle() { return t.app().lifecycle; }
    WorkingFolder folder() { return t.app().doc.folder; }
    QString file(const QString& name) { return *folder().filePath(name); }

    // Adds an object of `typeID` over the middle of the page, its 40 x 30 picture stored.
    int add(ObjectKind typeID, const std::function<void(TCollageGraphic&)>& tweak = {})
    {
        PageObject object;
        TCollageGraphic& g = object.graphic;
        g.typeID = typeID;
        g.visible = 1;
        // The slots are taken before the object is appended. In these tests the first object gets
        // picture slot 1, which is why its file is imgJPG_1.png.
        g.pictureSlot = page().lowestFreePictureSlot();
        g.savedImageID = page().lowestFreeRenderSlot();
        // Corners are fractions of the page: on 400 x 300 the object covers (100, 75) to (300,
        // 225).
        g.geometry.corners.x1 = 0.25;
        g.geometry.corners.y1 = 0.25;
        g.geometry.corners.x2 = 0.75;
        g.geometry.corners.y2 = 0.75;
        g.text = "Hello";
        g.textStyle.fontSize = 30;
        // The tweak runs after the defaults and before the append, so it can override any field
        // set above.
        if (tweak)
            tweak(g);
        const int i = page().appendObject(object);
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(SaveObjectImage(page(), folder(), Bitmap(40, 30, 0xFFFF0000), g.pictureSlot));
        return i;
    }
    // The index is set first and the object is then activated, giving the commands a current
    // selection to work on.
    void select(int i)
    {
        page().currentGraphic = i;
        ActivateObject(app().doc, app().operations, i);
    }

    // The bytes of the files a colour target may write.
    std::map<QString, QByteArray> files()
    {
        // A file that cannot be opened counts as empty bytes, so creating a file shows up as a
        // change just as rewriting one does. The map sorts by name, which fixes the order
        // _img_00.png, imgJPG_1.png, refBMP.jpg.
        std::map<QString, QByteArray> out;
        for (const char* name : {"_img_00.png", "refBMP.jpg", "imgJPG_1.png"}) {
            QFile f(file(name));
            out[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return out;
    }

    TestApp t;
};

}  // namespace

// Each target of the panel: what the record or the page keeps afterwards and which files
// were written.
TEST(ColorTargets, EachTargetWritesItsFieldsAndFiles)
{
    struct Case
    {
        const char* name;
        ColorTarget target;
        ObjectKind typeID;  // None: nothing selected
        std::function<void(TCollageGraphic&)> tweak;
        // Sets the state the target needs; it runs after the object is selected and before the
        // choice is applied.
        std::function<void(AppContext&)> open;
        // Receives the object's index, or 0 when the case has no object.
        std::function<void(ColorTargetPage&, int)> check;
        // Must follow the sort order of files(), since the two lists are compared element by
        // element.
        QStringList written;
    };
    const Case cases[] = {
        {"new page", ColorTarget::NewPage, ObjectKind::None, {},
         [](AppContext& a) {
             a.lifecycle.newProjectSize = 14;
             // The page comes out at this custom width, not at the fixture's 400, so the case also
             // proves that a new page was made.
             a.lifecycle.customPageWidth = 320;
             a.lifecycle.customPageHeight = 200;
         },
         [](ColorTargetPage& p, int) {
             EXPECT_EQ(p.page().pageWidth, 320);
             EXPECT_EQ(p.page().mainImageColor, kColour);
         },
         {"_img_00.png", "refBMP.jpg"}},
        {"text colour", ColorTarget::TextColor, ObjectKind::TextBox,
         [](TCollageGraphic& g) { g.isTextured = 1; g.textureStr = "/nowhere/Paper.jpg"; },
         {},
         [](ColorTargetPage& p, int i) {
             EXPECT_EQ(p.page().graphic(i).textStyle.color, kColour);
             // Without the tick the texture is off, even though the box had it on.
             EXPECT_EQ(p.page().graphic(i).isTextured, 0);
             EXPECT_EQ(p.view().canvas.live.fontColor, kColour);
         },
         {}},
        {"text outline", ColorTarget::TextOutline, ObjectKind::TextBox, {}, {},
         [](ColorTargetPage& p, int i) { EXPECT_EQ(p.page().graphic(i).textStyle.outlineColor, kColour); },
         {}},
        {"3D colour", ColorTarget::ThreeD, ObjectKind::TextBox, {}, {},
         [](ColorTargetPage& p, int i) {
             EXPECT_EQ(p.page().graphic(i).threeD.color, kColour);
             // The 3D panel applies it: the selection is not committed.
             EXPECT_EQ(p.page().currentGraphic, i);
         },
         {}},
        {"page border", ColorTarget::PageBorder, ObjectKind::None, {}, {},
         [](ColorTargetPage& p, int) {
             // The border colour is just a field of the page: the background stays white and no
             // file is written.
             EXPECT_EQ(p.page().borderColor, kColour);
             EXPECT_EQ(p.page().mainImageColor, 0xFFFFFFFFu);
         },
         {}},
        {"page background", ColorTarget::PageOrSelection, ObjectKind::None, {}, {},
         [](ColorTargetPage& p, int) {
             EXPECT_EQ(p.page().mainImageColor, kColour);
             // The last pixel of the 400 x 300 picture, so the fill is known to reach the far
             // corner.
             EXPECT_EQ(QImage(p.file("_img_00.png")).pixel(399, 299), kColour);
         },
         {"_img_00.png", "refBMP.jpg"}},
        {"frame", ColorTarget::Frame, ObjectKind::Picture, [](TCollageGraphic& g) { g.frame.width = 6; }, {},
         [](ColorTargetPage& p, int i) {
             EXPECT_EQ(p.page().graphic(i).frame.color, kColour);
             // The frame has a colour of its own; the object's colour keeps its black default and
             // the stored picture is not rewritten.
             EXPECT_EQ(p.page().graphic(i).color, 0xFF000000u);
             EXPECT_EQ(p.view().canvas.previous.color, kColour);
         },
         {}},
        {"colour panel object", ColorTarget::PageOrSelection, ObjectKind::Panel, {}, {},
         [](ColorTargetPage& p, int i) {
             EXPECT_EQ(p.page().graphic(i).color, kColour);
             const QImage stored(p.file("imgJPG_1.png"));
             // Recolouring keeps the stored picture's 40 x 30 pixels, whatever size the object has
             // on the page.
             EXPECT_EQ(stored.size(), QSize(40, 30));
             EXPECT_EQ(stored.pixel(20, 15), kColour);
         },
         {"imgJPG_1.png"}},
        {"colourised photo", ColorTarget::ColorizeImage, ObjectKind::Picture, {}, {},
         [](ColorTargetPage& p, int i) {
             // Colourising changes the stored picture and not the colour field. The check below
             // asks only that the pixel is no longer the original red.
             EXPECT_EQ(p.page().graphic(i).color, 0xFF000000u);
             const QImage stored(p.file("imgJPG_1.png"));
             EXPECT_NE(stored.pixel(20, 15), 0xFFFF0000u);
         },
         {"imgJPG_1.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page for each case, so no selection or file carries over from the one before.
        ColorTargetPage p;
        int i = 0;
        if (c.typeID != ObjectKind::None) {
            i = p.add(c.typeID, c.tweak);
            p.select(i);
        }
        if (c.open)
            c.open(p.app());
        // Taken after the object is added and opened, so that files written during preparation do
        // not count as written by the target.
        const auto before = p.files();
        EXPECT_TRUE(ApplyColorPanelChoice(p.app(), c.target, kColour));
        const auto after = p.files();
        QStringList written;
        for (const auto& [name, bytes] : after)
            if (bytes != before.at(name))
                written << name;
        EXPECT_EQ(written, c.written);
        c.check(p, i);
    }
}

TEST(ColorTargets, BackgroundPreviewIsHalfThePageRoundedDown)
{
    struct Case { QSize page; QSize preview; };
    // The second page has odd sides, where halving drops the remainder: 2401 / 2 gives 1200 and
    // 601 / 2 gives 300.
    for (const Case& c : {Case{{3000, 2000}, {1500, 1000}}, Case{{2401, 601}, {1200, 300}}}) {
        ColorTargetPage p(c.page.width(), c.page.height());
        ASSERT_TRUE(ApplyColorPanelChoice(p.app(), ColorTarget::PageOrSelection, kColour));
        EXPECT_EQ(QImageReader(p.file("_img_00.png")).size(), c.page);
        EXPECT_EQ(QImageReader(p.file("refBMP.jpg")).size(), c.preview);
        // Nothing is left beside the replaced files.
        EXPECT_EQ(QDir(p.folder().path()).entryList({"*.png", "*.jpg"}, QDir::Files).size(), 2);
    }
}

TEST(ColorTargets, RecolouredGridIsTransparentBetweenItsLines)
{
    ColorTargetPage p;
    // A 40 x 40 grid picture: white with black lines through its middle both ways.
    QImage grid(40, 40, QImage::Format_RGB32);
    grid.fill(Qt::white);
    // Rows 19 and 20 and columns 19 and 20 turn black, which makes two lines, each two pixels
    // thick, that cross in the middle.
    for (int k = 0; k < 40; ++k)
        for (int d : {19, 20}) {
            grid.setPixel(k, d, 0xFF000000);
            grid.setPixel(d, k, 0xFF000000);
        }
    const QString gridFile = p.t.root() + "/grid.png";
    ASSERT_TRUE(grid.save(gridFile));
    const int i = p.add(ObjectKind::Panel, [&](TCollageGraphic& g) {
        g.isGrid = 1;
        g.gridSpec = gridFile;
    });
    p.select(i);
    ASSERT_TRUE(ApplyColorPanelChoice(p.app(), ColorTarget::NewGrid, kColour));

    // Converted to a format with alpha, so that qAlpha reads real transparency whatever format the
    // file loads as.
    const QImage stored = QImage(p.file("imgJPG_1.png")).convertToFormat(QImage::Format_ARGB32);
    // The stored picture takes the size of the grid file, not the 40 x 30 of the picture it
    // replaces.
    ASSERT_EQ(stored.size(), QSize(40, 40));
    // (19, 5) lies on the upright line and (5, 20) on the level one. Both take the chosen colour,
    // while the white cells checked below become transparent.
    EXPECT_EQ(stored.pixel(19, 5), kColour);
    EXPECT_EQ(stored.pixel(5, 20), kColour);
    EXPECT_EQ(qAlpha(stored.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(stored.pixel(35, 30)), 0);
    // A new grid stands 10 pixels in from the visible area's corner, half its size.
    EXPECT_EQ(p.page().graphic(i).geometry.corners.x1, 10.0 / 400);
    // The right edge is the 10 pixel inset plus half the visible width: 10 + 400 / 2 = 210.
    EXPECT_EQ(p.page().graphic(i).geometry.corners.x2, 210.0 / 400);
}

TEST(ColorTargets, MissingObjectPictureIsFilledAtTheWorkingCopySize)
{
    ColorTargetPage p;
    const int i = p.add(ObjectKind::Panel);
    // Removed before the object is selected, so neither the activation nor the colour choice finds
    // a stored picture, and the size has to come from the working copy.
    QFile::remove(p.file("imgJPG_1.png"));
    p.select(i);
    // Read after the selection and before the choice, so the expected size cannot come from the
    // newly written file.
    const QSize workingCopy = p.page().object(i).picture.size();
    ASSERT_FALSE(workingCopy.isEmpty());
    ASSERT_TRUE(ApplyColorPanelChoice(p.app(), ColorTarget::PageOrSelection, kColour));
    const QImage stored(p.file("imgJPG_1.png"));
    ASSERT_EQ(stored.size(), workingCopy);
    EXPECT_EQ(stored.pixel(0, 0), kColour);
    EXPECT_EQ(stored.pixel(workingCopy.width() - 1, workingCopy.height() - 1), kColour);
}

TEST(ColorTargets, TexturedTextTakesTheSizeFieldAndKeepsTheSizeForNoNumber)
{
    // An empty field gives 16, text that is no number keeps the present size of 30, and blanks
    // around a number are ignored.
    EXPECT_EQ(ColorTargetFontSize("", 30), 16);
    EXPECT_EQ(ColorTargetFontSize("abc", 30), 30);
    EXPECT_EQ(ColorTargetFontSize(" 44 ", 30), 44);

    ColorTargetPage p;
    const int i = p.add(ObjectKind::TextBox, [](TCollageGraphic& g) { g.textureStr = "/x/Paper.jpg"; });
    p.select(i);
    p.view().canvas.live.textSizeText = "44";
    // The last argument is the texture tick. With it set, the size field's 44 replaces the box's
    // 30, and the box stays marked as textured although the test never creates the texture file.
    ASSERT_TRUE(ApplyColorPanelChoice(p.app(), ColorTarget::TextColor, kColour, true));
    EXPECT_EQ(p.page().graphic(i).textStyle.fontSize, 44);
    EXPECT_EQ(p.page().graphic(i).isTextured, 1);
}

TEST(ColorTargets, AFailedTargetStillClosesThePanel)
{
    ColorTargetPage p;
    const int grid = p.add(ObjectKind::Panel, [](TCollageGraphic& g) {
        g.isGrid = 1;
        g.gridSpec = "/nowhere/grid.png";
    });
    p.select(grid);
    // The alert is queued in advance with its exact text, which includes the path that failed to
    // load.
    p.t.prompter.expectAlert("Image failed to load correctly.\n/nowhere/grid.png");
    EXPECT_FALSE(ApplyColorPanelChoice(p.app(), ColorTarget::NewGrid, kColour));
    EXPECT_TRUE(p.t.prompter.allShown());
    // The busy display has to be taken down on the failing path as well.
    EXPECT_FALSE(p.t.prompter.busyShown);

    // The next opening serves its own target only: here the page background.
    EXPECT_TRUE(ApplyColorPanelChoice(p.app(), ColorTarget::PageOrSelection, 0xFF102030));
    // The same target colours the object when a panel is selected, so a changed background shows
    // that the failed attempt had released the grid.
    EXPECT_EQ(p.page().mainImageColor, 0xFF102030u);
}

TEST(Textures, TextureIsStretchedOverTheFillNotTiled)
{
    TestApp t;
    // Left half black, right half white.
    QImage texture(10, 10, QImage::Format_RGB32);
    texture.fill(Qt::white);
    // Columns 0 to 4 turn black and 5 to 9 stay white.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            texture.setPixel(x, y, 0xFF000000);
    const QString file = t.root() + "/stripes.png";
    ASSERT_TRUE(texture.save(file));

    // Twenty times as wide as the texture. Stretched, x = 15 falls in texture column 0 and x = 185
    // in column 9; tiled, x = 15 would fall in column 5.
    Bitmap fill(200, 100, 0xFF808080);
    QString spec = file;
    TextureFill(fill, spec, t.app().paths.texturesDir);
    // Tiled, x = 15 would fall in the texture's white half; stretched, in its black half.
    EXPECT_LT(qRed(fill.pixel(15, 50)), 40);
    // The limits leave some room on both sides, so the test does not demand pure black and pure
    // white over the grey fill.
    EXPECT_GT(qRed(fill.pixel(185, 50)), 215);
    // The file was found where the name pointed, so the name stays as it was; the next test shows
    // it replaced.
    EXPECT_EQ(spec, file);
}

TEST(Textures, MissingTextureFallsBackToTheLocalFileOfThatName)
{
    ColorTargetPage p;
    QDir().mkpath(p.app().paths.texturesDir);
    // Has the same file name as the path in the record below but lies in the local textures
    // folder; the name is what links the two.
    const QString local = QDir(p.app().paths.texturesDir).filePath("Paper.jpg");
    QImage white(16, 16, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(local));
    const int i = p.add(ObjectKind::Panel, [](TCollageGraphic& g) {
        g.textureStr = "/Users/someone/Library/Kolvane/Textures/Paper.jpg";
    });
    p.select(i);
    ASSERT_TRUE(ApplyColorPanelChoice(p.app(), ColorTarget::PageOrSelection, kColour, true));
    // The record now holds the local path, so the fallback changes the stored name and not just
    // the picture.
    EXPECT_EQ(p.page().graphic(i).textureStr, local);
    EXPECT_EQ(p.page().graphic(i).isTextured, 1);
    // A white overlay lightens the colour.
    const QRgb textured = QImage(p.file("imgJPG_1.png")).pixel(5, 5);
    // Compared instead of matched exactly, because the result depends on how strongly the texture
    // is blended: white can only raise the blue above 0x99.
    EXPECT_GT(qBlue(textured), qBlue(kColour));
}

TEST(Textures, RemoveThenCancelLeavesTheNameEmpty)
{
    ColorTargetPage p;
    const int i = p.add(ObjectKind::Panel, [](TCollageGraphic& g) {
        g.textureStr = "/x/Paper.jpg";
        g.isTextured = 1;
    });
    p.select(i);
    // Removing acts on the record at once, so leaving the panel with Cancel does not bring the
    // name back.
    RemoveTexture(p.app().doc, ColorTarget::PageOrSelection);  // then Cancel
    EXPECT_TRUE(p.page().graphic(i).textureStr.isEmpty());
    ASSERT_TRUE(ApplyColorPanelChoice(p.app(), ColorTarget::PageOrSelection, kColour, true));
    // The tick is set, but with no texture name the fill is the plain colour, down to the exact
    // pixel value.
    EXPECT_EQ(QImage(p.file("imgJPG_1.png")).pixel(5, 5), kColour);
}

TEST(Textures, ChosenTextureGoesToTheTargetAndOpeningRulesShowTheControls)
{
    ColorTargetPage p;
    // The frame has its own texture tick and name, separate from those of the picture it
    // surrounds.
    const int pic = p.add(ObjectKind::Picture, [](TCollageGraphic& g) { g.frame.width = 4; g.frame.isTextured = 1; });
    p.select(pic);

    p.t.prompter.expectOpenFile("/t/Linen.jpg");
    ASSERT_TRUE(ChooseStdTexture(p.app().doc, p.app().prompter, p.app().paths, ColorTarget::Frame));
    // The chosen file goes into the frame's field, and the picture's own texture name stays empty.
    EXPECT_EQ(p.page().graphic(pic).frame.textureStr, "/t/Linen.jpg");
    EXPECT_TRUE(p.page().graphic(pic).textureStr.isEmpty());
    TextureControls frame;
    TextureControlsOnOpening(p.app().doc, ColorTarget::Frame, frame);
    EXPECT_FALSE(frame.imageTextureVisible);
    // The tick is read from the record, where the frame was marked as textured when it was added.
    EXPECT_TRUE(frame.texturizeChecked);

    // A photo being colourised shows the tick; the page border hides every control.
    TextureControls photo;
    TextureControlsOnOpening(p.app().doc, ColorTarget::ColorizeImage, photo);
    EXPECT_TRUE(photo.texturizeVisible);
    EXPECT_FALSE(photo.imageTextureVisible);
    p.app().doc.commitSelection();
    // Starts from the photo's controls, where the tick is visible, so the check proves that the
    // page border hides it and does not merely find it hidden by default.
    TextureControls border = photo;
    TextureControlsOnOpening(p.app().doc, ColorTarget::PageBorder, border);
    EXPECT_FALSE(border.texturizeVisible || border.stdTextureVisible || border.imageTextureVisible
                 || border.removeTextureVisible);

    // A cancelled chooser changes nothing.
    p.t.prompter.expectOpenFile("");
    // An empty file name from the chooser means it was cancelled: the call returns false and the
    // page's texture name stays empty.
    EXPECT_FALSE(ChooseImageTexture(p.app().doc, p.app().prompter, p.app().paths, ColorTarget::PageOrSelection));
    EXPECT_TRUE(p.page().mainTextureStr.isEmpty());
    EXPECT_TRUE(p.t.prompter.allShown());
}

TEST(ColorTargets, ATargetWithoutItsObjectColoursNothingElse)
{
    ColorTargetPage p;
    const int panel = p.add(ObjectKind::Panel);
    p.select(panel);
    // Both refused choices below are measured against this one snapshot.
    const auto before = p.files();
    // The text colour asked for while a colour panel is selected.
    EXPECT_FALSE(ApplyColorPanelChoice(p.app(), ColorTarget::TextColor, kColour));
    EXPECT_EQ(p.page().graphic(panel).color, 0xFF000000u);
    // The 3D colour with nothing selected leaves the background alone.
    p.app().doc.commitSelection();
    EXPECT_FALSE(ApplyColorPanelChoice(p.app(), ColorTarget::ThreeD, kColour));
    EXPECT_EQ(p.page().mainImageColor, 0xFFFFFFFFu);
    // Compares the bytes of the background, the preview and the object's picture in one step.
    EXPECT_EQ(p.files(), before);
}

TEST(Textures, NewPageTakesTheTextureChosenInThePanel)
{
    ColorTargetPage p;
    QDir().mkpath(p.app().paths.texturesDir);
    QImage white(16, 16, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(QDir(p.app().paths.texturesDir).filePath("Linen.jpg")));
    p.lifecycle().newProjectSize = 14;
    p.lifecycle().customPageWidth = 320;
    p.lifecycle().customPageHeight = 200;
    // Queued before the chooser is called, and it points to the texture just saved, so the file
    // can really be loaded when the page is made.
    p.t.prompter.expectOpenFile(QDir(p.app().paths.texturesDir).filePath("Linen.jpg"));
    ASSERT_TRUE(ChooseStdTexture(p.app().doc, p.app().prompter, p.app().paths, ColorTarget::NewPage));
    ASSERT_TRUE(ApplyColorPanelChoice(p.app(), ColorTarget::NewPage, kColour, true));
    EXPECT_EQ(p.page().pageWidth, 320);
    EXPECT_TRUE(p.page().mainTexturized);
    // The pixel lies inside the new 320 x 200 page. Its blue exceeds that of the plain colour, so
    // the white texture was drawn into the stored background and not just noted in the flag.
    EXPECT_GT(qBlue(QImage(p.file("_img_00.png")).pixel(100, 100)), qBlue(kColour));
}
