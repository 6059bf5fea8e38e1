/*
 * Opens the adjustment dialog on a selected grey picture, steps the brightness past its limit and
 * applies it. The same grey level is then expected in the small preview and in the full-size
 * stored file, which shows that both are made from the same levels.
 */
#include "render/RenderFixture.h"

#include "page/ObjectPictures.h"
#include "page/Selection.h"
#include "effects/forms/TImageAdjustPanel.h"
#include "pixels/JpegFiles.h"

#include <QFileInfo>
#include <QPushButton>

using namespace kv::pixels;
using namespace kv::page;

namespace {

class ImageAdjustPanelTest : public RenderTest
{
};

TEST_F(ImageAdjustPanelTest, StepsRedrawThePreviewAndApplyStoresThePicture)
{
    // One flat grey keeps the expected value independent of scaling and of the pixel chosen.
    const int i = addPicture(0.1, 0.1, 0.5, 0.5, 0xFF808080);
    const int id = page().graphic(i).pictureSlot;
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(Bitmap(300, 200, 0xFF808080), workingFile(QStringLiteral("imgJPG_%1.png").arg(id))));
    page().currentGraphic = i;
    ActivateSubImage(app().doc, app().operations, i);

    TImageAdjustPanel panel(app(), i, 400, nullptr);
    const QSize preview = panel.session().previewBase.size();
    EXPECT_EQ(preview.width(), 400 - 150 - 16);
    auto* plus = panel.findChild<QPushButton*>(QStringLiteral("btnBrightnessPlus"));
    ASSERT_NE(plus, nullptr);
    // Twelve clicks are two more than the range holds, so the level must stop at 10. Level 10 is
    // 20 percent of 255, which adds 51: 128 becomes 179.
    for (int k = 0; k < 12; ++k)
        plus->click();
    EXPECT_EQ(panel.session().levels.brightness, 10);
    EXPECT_EQ(qRed(panel.previewImage().pixel(preview.width() / 2, preview.height() / 2)), 0x80 + 51);

    panel.findChild<QPushButton*>(QStringLiteral("btnAdjustmentApply"))->click();
    EXPECT_EQ(panel.result(), int(QDialog::Accepted));
    EXPECT_TRUE(QFileInfo::exists(workingFile(QStringLiteral("lastJPG_%1.png").arg(id))));
    EXPECT_EQ(qRed(LoadPictureFile(workingFile(QStringLiteral("imgJPG_%1.png").arg(id))).pixel(150, 100)),
              0x80 + 51);
}

}  // namespace
