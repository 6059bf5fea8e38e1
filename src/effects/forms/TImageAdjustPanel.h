#pragma once

#include "effects/ImageAdjust.h"

#include <QDialog>

class QLabel;
namespace kv::base { struct AppContext; }

// The adjustment panel (ImageAdjustPanel): steps of brightness, contrast, blur and
// sharpening, the one-click tones and "Auto Enhance" on a preview; Apply stores the same
// choices on the full picture. The work is ImageAdjust's; the panel shows it.
class TImageAdjustPanel : public QDialog
{
public:
    // A panel of side `side` (at most 700) for object i.
    TImageAdjustPanel(kv::base::AppContext& app, int i, int side, QWidget* parent);

    const kv::effects::ImageAdjustSession& session() const { return mSession; }
    // The preview as shown.
    QImage previewImage() const;

    void step(int kv::effects::ImageAdjustLevels::*level, int delta, int lo, int hi);
    void tone(kv::effects::Tone tone);
    void btnAdjustmentResetClick();
    void btnAdjustmentApplyClick();

private:
    void refreshPreview();

    kv::base::AppContext& mApp;
    kv::effects::ImageAdjustSession mSession;
    QLabel* AdjustmentImage = nullptr;
    QLabel* LevelsLabel = nullptr;
};
