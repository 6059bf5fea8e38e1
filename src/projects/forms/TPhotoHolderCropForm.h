#pragma once

#include "pixels/Bitmap.h"
#include "projects/holders/HolderPictures.h"

#include <QDialog>
#include <QPointer>
#include <QRgb>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SlideCropFrame;

// "Popup Photo Manager": the picture of a popup photo, a graphic message or a menu photo,
// its captions and the holder's options. Every picture edit is written at once; OK stores
// the options; Cancel keeps the picture edits. It acts on the target it was opened for
// whatever is selected meanwhile.
class TPhotoHolderCropForm : public QDialog
{
public:
    TPhotoHolderCropForm(kv::base::AppContext& app, QWidget* parent);

    // Fills the window from `setup` and shows it (modal when the setup says so).
    void openFor(const kv::page::HolderPictureSetup& setup);

    void AddChangePhotoBtnClick();
    void btnPasteFromClipboardClick();
    void btnAddEmbeddedActionPageClick();
    void btnCopyPHImageToClipboarsClick();
    void CropWithPHRatioBtnClick();
    void CropPHRandomClick();
    void btnAutoCropClick();
    void PHCropCancelBtnClick();
    void PHDoCropBtnClick();
    void btnPHFlipHorizontalClick();
    void btnPHFlipVerticalClick();
    void btnPHRotateCWClick();
    void btnPHRotateCCWClick();
    void Button3Click();
    void btnBrightnessMinusClick();
    void btnBrightnessPlusClick();
    void btnContrastMinusClick();
    void btnContrastPlusClick();
    void btnApplyAdjustmentsToSSImageClick();
    void fillSwatchClick(QFrame* swatch);
    void TextUpdateButtonClick();
    void PHCaptionBackgroundClick(int semi);
    void BannerSizeBtnClick();
    void TextSizeBtnClick();
    void BWSwitchBtnClick();
    void ClearTextBtnClick();
    void btnPHAddPopupTextClick();
    void btnPopupPhotoHelpClick();
    void PhotoHolderOKBtnClick();
    void PHotoHolderCancelBtnClick();
    // Bound to no control (kvprobe holder-pick runs their work).
    void bttnSelectAudioFileClick();
    void btnSelectPopupTextClick();
    void btnRemovePopupTextLinkClick();
    const kv::projects::HolderEditor& editor() const { return mEditor; }

    // The preview.
    QLabel* PHBGImage;
    QFrame* PHBGRect;
    QLabel* PHImage;
    SlideCropFrame* PHCropSelection;
    QPushButton* PHDoCropBtn;

    QPushButton* AddChangePhotoBtn;
    QPushButton* btnPasteFromClipboard;
    QPushButton* btnAddEmbeddedActionPage;
    QPushButton* btnCopyPHImageToClipboars;
    QCheckBox* PanoImageCB;
    QPushButton* CropWithPHRatioBtn;
    QPushButton* CropPHRandom;
    QPushButton* btnAutoCrop;
    QPushButton* PHCropCancelBtn;
    QPushButton* btnPHFlipHorizontal;
    QPushButton* btnPHFlipVertical;
    QPushButton* btnPHRotateCW;
    QPushButton* btnPHRotateCCW;
    QPushButton* Button3;
    QGroupBox* AdjustImageGroup;
    QPushButton* btnBrightnessMinus;
    QPushButton* btnBrightnessPlus;
    QPushButton* btnContrastMinus;
    QPushButton* btnContrastPlus;
    QPushButton* btnApplyAdjustmentsToSSImage;

    QCheckBox* PHVisibleAtStartupCB;
    QCheckBox* PHInitialPhotoCB;
    QCheckBox* PHClosingXCB;
    QCheckBox* PHAddBoundingRectCB;
    QRadioButton* BoundingRectColorWhiteRB;
    QRadioButton* BoundingRectColorBlackRB;
    QCheckBox* PHFixedPositionCB;
    QCheckBox* PHMouseoverCB;

    QFrame* PHFillColorBlack;
    QFrame* PHFillColorWhite;
    QFrame* PGFillColorNoneRect;
    QFrame* PHFillColorLast;
    QFrame* PHFillColorPicked;
    QFrame* PHFillColorRect;

    QGroupBox* CaptionGroup;
    QPushButton* BannerSizeBtn;
    QPushButton* TextSizeBtn;
    QPushButton* BWSwitchBtn;
    QPushButton* TextUpdateButton;
    QPushButton* ClearTextBtn;
    QLineEdit* CaptionUpperEF;
    QLineEdit* CaptionLowerEF;
    QRadioButton* PHCaptionSolidRB;
    QRadioButton* PHCaptionSemiTransparentRB;
    QRadioButton* PHCaptionTransparentRB;
    QCheckBox* PHCaptionOutlineCB;

    QPushButton* btnPHAddPopupText;
    QCheckBox* GetInternetPhotoCB;
    QLineEdit* InternetPhotoURLEF;
    QPushButton* btnPopupPhotoHelp;
    QPushButton* PhotoHolderOKBtn;
    QPushButton* PHotoHolderCancelBtn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows `picture` fitted and centred in the preview box; an empty one empties it.
    void showPicture(const kv::pixels::Bitmap& picture);
    // The holder picture with its captions.
    void showHolderPicture();
    void afterLoad(const kv::projects::HolderLoadResult& result);
    void afterStore(bool stored);
    void showCropFrame(const QRectF& frame, double ratio);
    void placeCropButton();
    void hideCropFrame();
    void step(kv::projects::HolderAdjustment which, int delta);
    void turn(kv::projects::PictureTurn turn);
    // The caption record with the fields' texts and outline, stored, then the preview.
    void storeCaptions(kv::page::CaptionBands captions);
    void setFill(QRgb colour);
    // Whether the page's selection is the target, for the dialogs that act on the selection.
    bool targetIsSelected() const;
    QFrame* swatch(const char* name, QRgb colour, const QRect& geometry);
    void releaseEditor();

    kv::base::AppContext& mApp;
    kv::projects::HolderEditor mEditor;
};

// Opens the editor (made once, kept in `form`) from `setup`.
void ShowHolderPictureEditor(kv::base::AppContext& app, QPointer<TPhotoHolderCropForm>& form, QWidget* mainWindow,
                             const kv::page::HolderPictureSetup& setup);
