/*
 * Works the 3D panel and the colour panel through their child widgets, found by object name. For
 * the 3D panel an object is selected first, btn3DClick then loads its values, and clicks or edits
 * are checked in the page's record. Some controls write straight away, others wait for OK. The
 * colour panel is opened for different targets to see which texture controls it offers.
 */
#include "render/RenderFixture.h"

#include "page/Selection.h"
#include "editing/ColorPanelTargets.h"
#include "editing/forms/TColorPanel.h"
#include "editing/forms/TThreeDPanel.h"
#include "page/PageView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kv::base;
using namespace kv::page;

namespace {

class ThreeDPanelTest : public RenderTest
{
protected:
    template <typename T>
    T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        // Names the missing widget in the failure, which a null pointer alone would not do.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

}  // namespace

TEST_F(ThreeDPanelTest, DialRoundTripAndTextBoxButtonsKeptButDisabled)
{
    const int i = addText(0.1, 0.1, 0.6, 0.4, "Deep", [](TCollageGraphic& g) {
        g.threeD.angle = 3;
        g.threeD.contrast = 1;
    });
    page().currentGraphic = i;
    // A text box has its own activation call, and it must run before btn3DClick, which loads the
    // selected object.
    ActivateTextBox(app().doc, app().operations, i);
    TThreeDPanel panel(app(), nullptr);
    panel.btn3DClick(nullptr);
    // Angle 3 is three steps of 22.5 degrees, read on the dial as -67.5.
    EXPECT_DOUBLE_EQ(panel.values().dial, -67.5);
    auto* med = child<QRadioButton>(panel, "Contrast3DMedRB");
    // The stored contrast is still shown although it cannot be changed, and OK must write it back
    // unaltered.
    EXPECT_TRUE(med->isChecked());
    EXPECT_FALSE(med->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(panel, "Image3DPNGRB")->isEnabled());
    EXPECT_FALSE(view().canvas.live.textPanelVisible);

    child<QPushButton>(panel, "btn3DOK")->click();
    EXPECT_EQ(page().graphic(i).threeD.angle, 3);
    EXPECT_EQ(page().graphic(i).threeD.contrast, 1);
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(ThreeDPanelTest, ControlsThatWriteAtOnceAndPngDisablingContrast)
{
    const int i = addPicture(0.1, 0.1, 0.5, 0.5, 0xFF808080, [](TCollageGraphic& g) {
        g.threeD.depth = 6;
    });
    page().currentGraphic = i;
    ActivateSubImage(app().doc, app().operations, i);
    TThreeDPanel panel(app(), nullptr);
    panel.btn3DClick(nullptr);

    child<QRadioButton>(panel, "Image3DPNGRB")->click();
    EXPECT_FALSE(child<QRadioButton>(panel, "Contrast3DLowRB")->isEnabled());
    child<QRadioButton>(panel, "Image3DJPGRB")->click();
    EXPECT_TRUE(child<QRadioButton>(panel, "Contrast3DHighRB")->isEnabled());

    child<QRadioButton>(panel, "GradientStrongRB")->click();
    // Already in the record without a click on OK.
    EXPECT_EQ(page().graphic(i).threeD.gradient, 2);

    auto* depth = child<QComboBox>(panel, "Image3DDepthComboBox");
    depth->lineEdit()->setText("abc");
    // Setting the text from code does not emit editingFinished, so the test sends the signal that
    // Return or leaving the field would.
    Q_EMIT depth->lineEdit()->editingFinished();
    EXPECT_EQ(page().graphic(i).threeD.depth, 6);
    // Text that is no number leaves the stored depth alone, and the box goes back to showing it.
    EXPECT_EQ(depth->currentText(), "6");
    depth->lineEdit()->setText("99");
    Q_EMIT depth->lineEdit()->editingFinished();
    // 99 is a valid number but beyond the list, so it is cut to 40.
    EXPECT_EQ(page().graphic(i).threeD.depth, 40);
}

TEST_F(ThreeDPanelTest, ColourPanelTextureControlsFollowTheTarget)
{
    TColorPanel colours(app(), nullptr);
    bool texturized = false;
    // Reads the tick inside the callback, so the test sees its state at the moment OK runs.
    colours.onOk = [&](ColorTarget, QRgb) { texturized = colours.texturizeChecked(); };

    colours.ShowColorPanel(ColorTarget::PageBorder, 0xFF000000);
    EXPECT_FALSE(colours.textureControls().stdTextureVisible);
    EXPECT_FALSE(colours.textureControls().removeTextureVisible);
    // Closes the panel, so that the next target starts from a fresh opening.
    child<QPushButton>(colours, "btnColorPanelCancel")->click();

    // A picture being colourised: the tick shows, "Image Texture" does not; a chosen
    // standard texture ticks it and runs OK.
    const int i = addPicture(0.1, 0.1, 0.5, 0.5);
    page().currentGraphic = i;
    ActivateSubImage(app().doc, app().operations, i);
    colours.ShowColorPanel(ColorTarget::ColorizeImage, 0xFF000000);
    EXPECT_TRUE(colours.textureControls().texturizeVisible);
    EXPECT_FALSE(colours.textureControls().imageTextureVisible);
    // The answer to the file dialog has to be queued before the click that asks for it.
    t.prompter.expectOpenFile("/t/Stone.jpg");
    child<QPushButton>(colours, "btnGetTexture")->click();
    EXPECT_TRUE(texturized);
    EXPECT_EQ(page().graphic(i).textureStr, "/t/Stone.jpg");
    // OK was never clicked here; choosing the texture both ran it and closed the panel.
    EXPECT_TRUE(colours.isHidden());
}
