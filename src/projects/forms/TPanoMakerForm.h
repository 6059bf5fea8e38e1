#pragma once

#include "pixels/Bitmap.h"

#include <QWidget>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class SlideCropFrame;

// The "Filmstrip Image Maker": the filmstrip picture set in a list (add, paste, move,
// delete, clear), the current picture with its crop, turn, adjustment and caption tools,
// the strip's colours, frames and orientation, and "Create Filmstrip" with its preview,
// save and clipboard copy. Every change takes effect at once; not modal.
class TPanoMakerForm : public QWidget
{
public:
    TPanoMakerForm(kv::base::AppContext& app, QWidget* parent);

    // The Action menu's "Make Pano Image": shown over the main window, centred on it.
    void openFromMenus();

    void FormActivate();
    void FormClose();
    void PanoFilesListBoxItemClick(QListWidgetItem* item);
    void PanoAddImageBtnClick();
    void btnPasteFromClipboardClick();
    void PanoMoveUpCtrlClick();
    void PanoMoveDownCtrlClick();
    void PanoTrashCtrlClick();
    void btnClrAllClick();
    void CropRandomClick();
    void CropWithImgRatioBtnClick();
    void Button5Click();
    void Button7Click();
    void PanoDoCropBtnClick();
    void PanoCancelCropBtnClick();
    void Button2Click();
    void Button3Click();
    void FlipHorizBtnClick();
    void FlipVertBtnClick();
    void Button4Click();
    void btnBrightnessMinusClick();
    void btnBrightnessPlusClick();
    void btnContrastMinusClick();
    void btnContrastPlusClick();
    void btnApplyAdjustmentsToPanoImageClick();
    void TextSizeBtnClick();
    void btnTextColorSchemeClick();
    void TextUpdateButtonClick();
    void ClearTextBtnClick();
    void PanoBGColorRectClick();
    void PanoFrameColorRectClick();
    void PanoColorBoxItemClick(QListWidgetItem* item);
    void FrameSizeEFKeyUp();
    void ImageSeparationEFKeyUp();
    void btnMakePanoClick();
    void btnViewPanelHideClick();
    void btnSavePanoImageClick();
    void btnCopyPanoToClipboardClick();
    void PanoOKBtnClick();
    // Their buttons stay hidden, so no control calls these (kvprobe filmstrip-recall and
    // pano-image run their work).
    void btnRecallLastImageSetClick();
    void btnCreatePanoImageClick();

    // LoadPanoImage: `picture` fitted into the 400 x 400 preview box, centred.
    void LoadPanoImage(const kv::pixels::Bitmap& picture);
    // The current picture with its stored caption, or an empty preview without one.
    void showCurrentPicture();
    // ShowFilmstripPreview: the made strip in the preview panel.
    void ShowFilmstripPreview(const kv::pixels::Bitmap& strip);
    // The list again from the set, with the current picture selected.
    void refillList();

    QFrame* PanoBGImage;
    QLabel* PanoImage;
    SlideCropFrame* PanoCropSelection;
    QPushButton* PanoDoCropBtn;
    QPushButton* PanoCancelCropBtn;
    QPushButton* PanoAddImageBtn;
    QPushButton* btnPasteFromClipboard;
    QPushButton* btnRecallLastImageSet;
    QListWidget* PanoFilesListBox;
    QToolButton* PanoMoveUpCtrl;
    QToolButton* PanoMoveDownCtrl;
    QToolButton* PanoTrashCtrl;
    QPushButton* btnClrAll;
    QPushButton* btnCopyToClipboard;
    QLabel* Label8;
    QPushButton* CropWithImgRatioBtn;
    QPushButton* CropRandom;
    QPushButton* Button5;
    QPushButton* Button7;
    QPushButton* FlipHorizBtn;
    QPushButton* FlipVertBtn;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QGroupBox* AdjustImageGroup;
    QPushButton* btnBrightnessMinus;
    QPushButton* btnBrightnessPlus;
    QPushButton* btnContrastMinus;
    QPushButton* btnContrastPlus;
    QPushButton* btnApplyAdjustmentsToPanoImage;
    QLineEdit* DescriptiveTextEF;
    QPushButton* TextSizeBtn;
    QPushButton* btnTextColorScheme;
    QPushButton* TextUpdateButton;
    QPushButton* ClearTextBtn;
    QRadioButton* PanoHorizontalRB;
    QRadioButton* PanoVerticalRB;
    QFrame* PanoBGColorRect;
    QFrame* PanoFrameColorRect;
    QListWidget* PanoColorBox;
    QCheckBox* PanoFrameImagesCB;
    QLineEdit* FrameSizeEF;
    QLineEdit* ImageSeparationEF;
    QPushButton* btnMakePano;
    QPushButton* btnSavePanoImage;
    QPushButton* btnCopyPanoToClipboard;
    QPushButton* btnCreatePanoImage;
    QFrame* ViewPanel;
    QScrollArea* ScrollBox1;
    QLabel* Image1;
    QPushButton* btnViewPanelHide;
    QPushButton* PanoOKBtn;
    QLineEdit* PanoCurrentImageFileSpecTB;
    QCheckBox* IsPanoPicCB;
    QFrame* Selection1;
    QPushButton* Button1;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCropFrame(const QRectF& frame, double ratio);
    void hideCropFrame();
    void placeCropButtons();
    void adjustmentStep(bool brightness, int delta);
    void afterChange(bool changed);
    QRgb swatchColour(const QFrame* swatch) const;
    void paintSwatch(QFrame* swatch, QRgb colour);

    kv::base::AppContext& mApp;
    int mColorTarget = 1;  // the swatch the colour list paints: 1 background, 2 frame
};
