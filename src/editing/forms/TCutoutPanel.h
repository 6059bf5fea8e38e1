#pragma once

#include "editing/Cutout.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;
namespace kv::base { struct AppContext; }

// The cut-out panel: a preview of the selected picture with the selection to cut, the
// shape buttons, the mask orientation buttons, the corner radius and softness sliders,
// and Apply, Cancel and Help. A thin window over the cut-out core (editing/Cutout.h): each
// control calls one core function on the panel's session and shows the result.
class TCutoutPanel : public QDialog
{
public:
    // `side`: the panel's side (a square), at most 700.
    TCutoutPanel(kv::base::AppContext& app, int side, QWidget* parent = nullptr);

    kv::editing::CutoutSession session;

    QWidget* CutoutImage;
    QPushButton* btnCutoutOval;
    QPushButton* btnCutoutRectangular;
    QPushButton* btnCutoutUseMask;
    QPushButton* btnClipboardMask;
    QWidget* MaskOrientationPanel;
    QCheckBox* InvertMaskCB;
    QWidget* CutoutRadiusCtrl;
    QScrollBar* CutoutRadiusSB;
    QLabel* RadiusLabel;
    QWidget* CutoutSoftnessCtrl;
    QScrollBar* CutoutSoftnessSB;
    QLabel* SoftnessLabel;
    QPushButton* btnApplySoftness;
    QPushButton* btnCutoutApply;
    QPushButton* btnCutoutCancel;
    QPushButton* btnCutoutHelp;

    // Shows the session's state in the controls.
    void sync();

private:
    kv::base::AppContext& mApp;
};
