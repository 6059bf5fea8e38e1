#pragma once

#include "editing/ThreeDSettings.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QComboBox;
class QDial;
class QLabel;
class QPushButton;
class QRadioButton;
namespace kv::base { struct AppContext; }

// The floating panel "Image/Color Panel 3D Settings" (ThreeDManagerPanel): the selected
// object's extrusion depth and direction, colour and gradient, and for pictures the image
// type and edge contrast. The gradient buttons and the depth list write at once, the rest
// at OK. The rules are ThreeDSettings'.
class TThreeDPanel : public QFrame
{
public:
    TThreeDPanel(kv::base::AppContext& app, QWidget* parent);

    // btn3DClick: opens under the button, preset from the selected object.
    void btn3DClick(const QWidget* btn3D);
    void btn3DOKClick();
    void ImageColorCtrl3DClick();
    // The colour square follows the object's 3D colour (after the colour panel's OK).
    void refreshColour();

    // The controls' values, and the dial set to a reading in degrees (tests drive them).
    kv::editing::ThreeDPanelValues values() const;
    void setDial(double degrees);

    // After OK changed the page.
    std::function<void()> afterChange;

private:
    void showValues(const kv::editing::ThreeDPanelValues& v);
    void depthChosen(const QString& text);

    kv::base::AppContext& mApp;
    QLabel* ThreeDTitleBar = nullptr;
    QRadioButton* Image3DJPGRB = nullptr;
    QRadioButton* Image3DPNGRB = nullptr;
    QRadioButton* Contrast3DLowRB = nullptr;
    QRadioButton* Contrast3DMedRB = nullptr;
    QRadioButton* Contrast3DHighRB = nullptr;
    QRadioButton* GradientNoneRB = nullptr;
    QRadioButton* GradientRegularRB = nullptr;
    QRadioButton* GradientStrongRB = nullptr;
    QCheckBox* Use3DColorCB = nullptr;
    QFrame* ThreeDColorRect = nullptr;
    QPushButton* ImageColorCtrl3D = nullptr;
    QDial* ArcDial1 = nullptr;
    QComboBox* Image3DDepthComboBox = nullptr;
    QPushButton* btn3DOK = nullptr;
    QRgb mColour = 0xFF808080;
};
