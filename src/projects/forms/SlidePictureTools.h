#pragma once

#include "projects/slideshow/SlidePictures.h"

#include <QObject>

#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class SlideCropFrame;
namespace kv::base { struct AppContext; }

// The slideshow editor's controls that the picture tools place themselves on, read and show
// on; each keeps the editor's name for it.
struct SlideEditorControls
{
    QFrame* SlidePictureToolsPanel = nullptr;
    QGroupBox* SlideCaptionPanel = nullptr;
    QWidget* SlideViewArea = nullptr;
    QFrame* SSBGRect = nullptr;
    QLabel* SSImage = nullptr;
    QLineEdit* CaptionUpperEF = nullptr;
    QLineEdit* CaptionLowerEF = nullptr;
    QCheckBox* SSCaptionOutlineCB = nullptr;
    QRadioButton* SSCaptionSolidRB = nullptr;
    QRadioButton* SSCaptionSemiTransparentRB = nullptr;
    QRadioButton* SSCaptionTransparentRB = nullptr;
    QCheckBox* SSIsPanoCB = nullptr;
    // Shows a slide picture in SSImage as the editor does.
    std::function<void(const kv::pixels::Bitmap&)> showPicture;
};

// The slideshow editor's picture tools and caption buttons, on the places the editor keeps
// for them: crop (with the holder's proportions, free, automatic), turn, flip, brightness
// and contrast with their preview and "Apply", and the caption buttons. Each acts on the
// current slide and shows the result with the captions being typed; without a current
// slide a click does nothing.
class SlidePictureTools : public QObject
{
public:
    SlidePictureTools(kv::base::AppContext& app, QObject* owner, SlideEditorControls form);

    void CropWithSSRatioBtnClick();
    void CropRandomClick();
    void btnAutoCropClick();
    void SSCropCancelBtnClick();
    void SSDoCropBtnClick();
    void Button2Click();  // "Rotate 90 deg. CW"
    void Button3Click();  // "Rotate 90 deg. CCW"
    void FlipHorizBtnClick();
    void FlipVertBtnClick();
    void btnBrightnessPlusClick();
    void btnBrightnessMinusClick();
    void btnContrastPlusClick();
    void btnContrastMinusClick();
    void btnApplyAdjustmentsToSSImageClick();
    void TextUpdateButtonClick();
    void ClearTextBtnClick();
    void TextSizeBtnClick();
    void btnSSCaptionColorClick();
    void BannerSizeBtnClick();
    void SSCaptionBackgroundClick(int semi);
    void SSIsPanoCBClick(bool checked);
    // The box's second handler, for its change: stores its current state. No control's
    // event is bound to it (its click handler does the same work).
    void SSIsPanoCBChange();

    // Places the crop frame's buttons at its right edge.
    void SetCropControlButtons();
    // Hides the crop frame (and its buttons).
    void hideCropFrame();

    QPushButton* CropWithSSRatioBtn;
    QPushButton* CropRandom;
    QPushButton* btnAutoCrop;
    QPushButton* SSCropCancelBtn;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* FlipHorizBtn;
    QPushButton* FlipVertBtn;
    QPushButton* btnBrightnessMinus;
    QPushButton* btnBrightnessPlus;
    QPushButton* btnContrastMinus;
    QPushButton* btnContrastPlus;
    QPushButton* btnApplyAdjustmentsToSSImage;
    QPushButton* TextUpdateButton;
    QPushButton* ClearTextBtn;
    QPushButton* TextSizeBtn;
    QPushButton* btnSSCaptionColor;
    QPushButton* BannerSizeBtn;
    SlideCropFrame* SSCropSelection;
    QPushButton* SSDoCropBtn;
    QPushButton* SSCancelCropBtn;

private:
    // Shows the current slide as it would be stored, with the captions being typed.
    void showPreview();
    void step(kv::projects::SlideAdjustment which, int delta);
    void afterStore(bool stored);
    void showCropFrame(const QRectF& frame, double ratio);
    double holderRatio() const;

    kv::base::AppContext& mApp;
    SlideEditorControls mForm;
    kv::projects::SlidePictureCache mCache;
};
