/*
 * Drives the blur strip through its real widgets on a picture selected on the page. A slider move
 * is checked in the strip's value, its label and the live selection, and pressing Apply is what
 * carries the blur into the working file. The tests therefore compare the selection's pixels with
 * the file's before and after the click. The strip reads its state from the current selection, so
 * each change of selection made by hand is followed by sync().
 */
#include "page/PageDocument.h"
#include "render/RenderFixture.h"

#include "page/ObjectPictures.h"
#include "page/Selection.h"
#include "effects/BlurPanel.h"
#include "effects/forms/TBlurPanel.h"
#include "page/PageView.h"
#include "pixels/JpegFiles.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::effects;

namespace {

// The blur strip over a selected picture whose left half is black and right half white.
class BlurPanelTest : public RenderTest
{
protected:
    BlurPanelTest()
    {
        // Pixel (20, 10) is in the first white column, right beside the black half, so even a weak
        // blur darkens it. The tests read that pixel to tell a blurred picture from an untouched
        // one.
        Bitmap photo(40, 20, 0xFF000000);
        for (int y = 0; y < 20; ++y)
            for (int x = 20; x < 40; ++x)
                photo.setPixel(x, y, 0xFFFFFFFF);
        object = addPicture(0.1, 0.1, 0.5, 0.5);
        page().object(object).picture = photo;
        EXPECT_TRUE(kv::pixels::SaveBitmapFile(photo, storedFile()));
        page().currentGraphic = object;
        ActivateSubImage(app().doc, app().operations, object);
        strip.afterChange = [this] { ++changes; };
        // The strip is a member and so was built before this body ran, with nothing selected yet.
        // Without this call it would not know of the picture.
        strip.sync();
    }
    QString storedFile()
    {
        // The name comes from object and not from the current selection, so it still resolves
        // after Apply has set currentGraphic to 0.
        return workingFile(QStringLiteral("imgJPG_%1.png").arg(page().graphic(object).pictureSlot));
    }
    QSlider* slider() { return strip.findChild<QSlider*>(QStringLiteral("BlurValueSB")); }
    QString level() { return strip.findChild<QLabel*>(QStringLiteral("lblBlurLevel"))->text(); }

    int object = 0;
    int changes = 0;
    TBlurPanel strip{app(), nullptr, nullptr};
};

TEST_F(BlurPanelTest, TheSliderBlursTheSelectionAndApplyStoresIt)
{
    ASSERT_NE(slider(), nullptr);
    EXPECT_TRUE(strip.isEnabled());
    EXPECT_EQ(level(), QStringLiteral("0"));

    // 10.4 on the slider: the label rounds, the selection shows the blur at once.
    slider()->setValue(104);
    EXPECT_DOUBLE_EQ(strip.value(), 10.4);
    EXPECT_EQ(level(), QStringLiteral("10"));
    EXPECT_GT(changes, 0);
    const Bitmap& shown = view().canvas.live.subImagePicture;
    EXPECT_NE(shown.pixel(20, 10), 0xFFFFFFFFu);
    EXPECT_EQ(LoadPictureFile(storedFile()).pixel(20, 10), 0xFFFFFFFFu);

    strip.findChild<QPushButton*>(QStringLiteral("btnApplyBlur"))->click();
    EXPECT_NE(LoadPictureFile(storedFile()).pixel(20, 10), 0xFFFFFFFFu);
    EXPECT_TRUE(QFileInfo::exists(
        workingFile(QStringLiteral("lastJPG_%1.png").arg(page().graphic(object).pictureSlot))));
    // Apply committed the selection: the object tools are off, so the strip is at 0 and off.
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_FALSE(strip.isEnabled());
    EXPECT_EQ(slider()->value(), 0);
    EXPECT_EQ(level(), QStringLiteral("0"));
}

TEST_F(BlurPanelTest, BelowHalfAStepApplyStoresNothing)
{
    // The slider counts tenths, so 4 means 0.4, which rounds to level 0.
    slider()->setValue(4);
    strip.findChild<QPushButton*>(QStringLiteral("btnApplyBlur"))->click();
    EXPECT_FALSE(QFileInfo::exists(
        workingFile(QStringLiteral("lastJPG_%1.png").arg(page().graphic(object).pictureSlot))));
    EXPECT_EQ(LoadPictureFile(storedFile()).pixel(20, 10), 0xFFFFFFFFu);
}

TEST_F(BlurPanelTest, OnlyAPictureEnablesTheStrip)
{
    const int panel = add(ObjectKind::Panel, 0.6, 0.6, 0.9, 0.9);
    // The picture selected by the fixture is committed first, so that the panel becomes the only
    // active object.
    app().doc.commitSelection();
    page().currentGraphic = panel;
    ActivateSubImage(app().doc, app().operations, panel);
    strip.sync();
    EXPECT_FALSE(strip.isEnabled());
    // A panel reached anyway is told so, and the slider stays at 0.
    t.prompter.expectAlert(QString::fromLatin1(kOnlyImagesBlurMessage));
    // A disabled QSlider refuses the user's input but setValue still emits its signal, which is
    // how the strip's handler is reached here.
    slider()->setValue(50);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(slider()->value(), 0);
}

}  // namespace
