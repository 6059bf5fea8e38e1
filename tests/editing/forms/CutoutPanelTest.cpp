/*
 * Runs the cutout panel and the crop overlay on a selected picture and checks which controls they
 * offer in each state. The fixture puts the same photo into the object and into its working file,
 * then selects the object before a panel is built. Clicks on the panel's own buttons drive the
 * session, and Apply is judged by the file it leaves behind. The overlay follows the crop state in
 * the canvas, which a menu command sets and Cancel clears.
 */
#include "commands/CommandTable.h"
#include "pixels/JpegFiles.h"
#include "render/RenderFixture.h"

#include "base/MenuHost.h"
#include "page/ObjectPictures.h"
#include "page/PresetMenus.h"
#include "page/Selection.h"
#include "editing/forms/CropFrameOverlay.h"
#include "editing/forms/TCutoutPanel.h"
#include "page/PageView.h"

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::commands;

namespace {

class CutoutPanelTest : public RenderTest
{
protected:
    CutoutPanelTest()
    {
        object = addPicture(0.1, 0.1, 0.6, 0.6);
        // 300 x 200 gives the aspect of 1.5 that the preview is measured against.
        Bitmap photo(300, 200, 0xFF3366CC);
        page().object(object).picture = photo;
        EXPECT_TRUE(kv::pixels::SaveBitmapFile(photo, workingFile(ImgJpgFileName(page().graphic(object).pictureSlot))));
        page().currentGraphic = object;
        ActivateSubImage(app().doc, app().operations, object);
    }
    int object = 0;
};

TEST_F(CutoutPanelTest, TheOvalButtonShowsTheSofteningControlsAndApplyCuts)
{
    TCutoutPanel panel(app(), 600);
    // The panel is never shown, so isVisible would be false for all its children. isVisibleTo asks
    // whether a control would appear if the panel did.
    EXPECT_FALSE(panel.CutoutSoftnessCtrl->isVisibleTo(&panel));
    EXPECT_FALSE(panel.MaskOrientationPanel->isVisibleTo(&panel));
    // The preview keeps the picture's aspect.
    EXPECT_NEAR(panel.session.preview.width() / panel.session.preview.height(), 1.5, 0.02);

    panel.btnCutoutOval->click();
    EXPECT_TRUE(panel.CutoutSoftnessCtrl->isVisibleTo(&panel));
    EXPECT_FALSE(panel.CutoutRadiusCtrl->isVisibleTo(&panel));
    EXPECT_TRUE(panel.btnApplySoftness->isVisibleTo(&panel));

    panel.btnCutoutApply->click();
    EXPECT_EQ(panel.result(), QDialog::Accepted);
    const Bitmap cut = LoadPictureFile(workingFile(ImgJpgFileName(page().graphic(object).pictureSlot)));
    // The corner lies outside the oval, so it must have become fully transparent in the saved
    // picture.
    EXPECT_EQ(qAlpha(cut.pixel(0, 0)), 0);
}

TEST_F(CutoutPanelTest, AMaskPictureShowsTheOrientationControls)
{
    // Stands in for the clipboard and has to be filled before the mask button is clicked.
    t.desktop.clipImage = Bitmap(20, 20, 0xFF000000).toImage();
    TCutoutPanel panel(app(), 600);
    panel.btnClipboardMask->click();
    EXPECT_TRUE(panel.MaskOrientationPanel->isVisibleTo(&panel));
    EXPECT_FALSE(panel.CutoutSoftnessCtrl->isVisibleTo(&panel));
    panel.InvertMaskCB->click();
    EXPECT_TRUE(panel.session.invertMask);
    EXPECT_TRUE(panel.InvertMaskCB->isChecked());
}

TEST_F(CutoutPanelTest, TheOverlayTakesTheMouseOnlyWhileAFrameIsUp)
{
    QWidget pageView;
    pageView.resize(400, 300);
    CropFrameOverlay overlay(app(), nullptr, &pageView);
    overlay.sync();
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));

    // RunMenuRow needs a host, but this test has no menus or main window to act on, so each call
    // does nothing.
    struct NoMenus : MenuHost
    {
        void showSecondMenu(const QString&, int) override {}
        void showThirdMenu(const QString&, int) override {}
        void hideMenuPanels() override {}
        void hideAllPanels() override {}
        void closeMainWindow() override {}
    } host;
    RunMenuRow(app(), host, "Crop", QStringLiteral("Square Aspect"));
    // The menu command changes only the canvas state; the overlay picks it up at the next sync.
    overlay.sync();
    EXPECT_FALSE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(overlay.btnCropOK->isVisibleTo(&overlay));
    EXPECT_FALSE(overlay.btnDoBGCrop->isVisibleTo(&overlay));

    overlay.btnCropCancel->click();
    EXPECT_FALSE(view().canvas.live.cropRectVisible);
    // No sync is called here: the Cancel click itself has to make the overlay let the mouse
    // through again.
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
