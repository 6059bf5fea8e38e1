#pragma once

#include "editing/ColorPanel.h"
#include "editing/ColorPanelTargets.h"

#include <QFrame>

#include <array>
#include <functional>

class QCheckBox;
class QColorDialog;
class QFrame;
class QIcon;
class QLineEdit;
class QPushButton;
namespace kv::base { struct AppContext; }

// The floating colour panel of the main window (ColorPanel). The rules live in
// ColorPanelModel; this window shows them and hands the chosen colour to `onOk`.
// The eyedropper picture of the two pick buttons (the tool bar's and the panel's).
QIcon EyedropperIcon();

class TColorPanel : public QFrame
{
public:
    TColorPanel(kv::base::AppContext& app, QWidget* parent);

    // Opens the panel centred in its parent, preset to `colour`, for `target` (ShowColorPanel).
    void ShowColorPanel(kv::base::ColorTarget target, QRgb colour);
    // What the colour is for, as the last opening named it.
    kv::base::ColorTarget target() const { return mTarget; }
    // OK pressed: the target and the current colour; the panel has already closed.
    std::function<void(kv::base::ColorTarget, QRgb)> onOk;
    // Cancel pressed: the panel has closed and nothing was applied.
    std::function<void()> onCancel;

    const kv::editing::ColorPanelModel& model() const { return mModel; }
    // The current colour changes as the chooser would change it (tests drive it so).
    void setCurrentColor(QRgb colour);

    void btnColorPanelOKClick();
    void btnColorPanelCancelClick();
    // The texture buttons: a chosen texture ticks "Texturize" and runs OK; "Remove
    // Texture" empties the target's texture name and keeps the panel open.
    void btnGetTextureClick();
    void getImageTextureClick();
    void btnRemoveTextureClick();
    // "Texturize": OK lays the target's texture over the colour.
    bool texturizeChecked() const;
    // The texture controls as they now stand.
    kv::editing::TextureControls textureControls() const;
    void CornerButton1Click();
    // The picked colour square (PickedColorRect): the colour last sampled from the page
    // becomes the current colour. Runs after every sample, so the panel follows the
    // eyedropper while it is open.
    void PickedColorRectClick();
    // The colour last sampled from the page.
    QRgb pickedColor() const;
    // The eyedropper (ColorPickerCtrl2, as the tool bar's): switches colour pick mode.
    void ColorPickerCtrlClick();
    // A press on saved swatch `index` (0..11): the right button stores the current
    // colour in it, any other takes the swatch's colour.
    void SavedColorRectMouseDown(int index, bool rightButton);

private:
    void refreshFields();
    void refreshSwatches();

    kv::base::AppContext& mApp;
    kv::editing::ColorPanelModel mModel;
    kv::base::ColorTarget mTarget = kv::base::ColorTarget::PageOrSelection;
    bool mUpdating = false;
    QColorDialog* ColorCombo1 = nullptr;
    QFrame* CurrentColorRect = nullptr;
    QFrame* PreviousColorRect = nullptr;
    QPushButton* PickedColorRect = nullptr;
    QPushButton* ColorPickerCtrl2 = nullptr;
    QLineEdit* ColorHexEF = nullptr;
    QLineEdit* RedEF = nullptr;
    QLineEdit* GreenEF = nullptr;
    QLineEdit* BlueEF = nullptr;
    std::array<QPushButton*, 12> SavedColorRects{};
    QCheckBox* TexturizeCB = nullptr;
    QPushButton* btnGetTexture = nullptr;
    QPushButton* getImageTexture = nullptr;
    QPushButton* btnRemoveTexture = nullptr;
};
