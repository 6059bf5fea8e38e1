#pragma once

#include "pixels/Bitmap.h"

#include <QRgb>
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
class QToolButton;
class SlidePictureTools;

// The slideshow editor: the page's slides in a list (add, paste, move, delete, revert,
// clear), the current slide's picture and captions, and the show settings that "OK"
// stores. Every slide change takes effect at once; "Cancel" undoes nothing. Not modal.
class TSSForm : public QWidget
{
public:
    TSSForm(kv::base::AppContext& app, QWidget* parent);

    // The [Add] row "  Slideshow Images" once a slideshow holder is on the page: the
    // controls set from the show settings, the list refilled, the window shown.
    void openFromMenus();

    void SSFilesListBoxItemClick(QListWidgetItem* item);
    void SSAddImageBtnClick();
    void SSMoveUpCtrlClick();
    void SSMoveDownCtrlClick();
    void SSTrashCtrlClick();
    void btnClrAllClick();
    void btnSSRevertClick();
    void btnPasteSSFromClipboardClick();
    void SSVerticalCBChange();
    void fillSwatchClick(QRgb colour);
    void SSOKBtnClick();
    void SSCancelBtnClick();
    void btnSlideshowHelpClick();

    // Shows `picture` in the picture view, fitted inside the background; an empty
    // picture empties the view.
    void showPicture(const kv::pixels::Bitmap& picture);
    // Shows the current slide (with its captions), or empties the view without one.
    void showCurrentSlide();
    // The list again from the slide table, with the current slide selected.
    void refillList();

    // The list and show-settings side.
    QListWidget* SSFilesListBox;
    QPushButton* SSAddImageBtn;
    QToolButton* SSMoveUpCtrl;
    QToolButton* SSMoveDownCtrl;
    QToolButton* SSTrashCtrl;
    QPushButton* btnClrAll;
    QPushButton* btnSSRevert;
    QPushButton* btnPasteSSFromClipboard;
    QLineEdit* SSCurrentImageFileSpecTB;
    QLineEdit* SlideDurationEF;
    QLineEdit* TransitionDurationEF;
    QCheckBox* ManualControlledShowCB;
    QCheckBox* CarouselStyleCB;
    QCheckBox* SSLoopCB;
    QRadioButton* SSVerticalCB;
    QCheckBox* TapSingleSSCB;
    QCheckBox* TapLeftRightSSCB;
    QCheckBox* SSVisibleAtStartupCB;
    QCheckBox* SSAddClosingXCB;
    QFrame* ssBGFillColorRect;
    QFrame* SSFillBlackRect;
    QFrame* SSFillWhiteRect;
    QFrame* ssFillNoneRect;
    QFrame* SSLastColorRect;
    QFrame* SSPickedColorRect;
    QPushButton* btnSSApplyBGColorToAll;
    QCheckBox* IsPanoPicCB;
    QPushButton* SSOKBtn;
    QPushButton* SSCancelBtn;
    QPushButton* btnSlideshowHelp;

    // The picture view.
    QWidget* SlideViewArea;
    QFrame* SSBGRect;
    QLabel* SSImage;
    // The place of the picture tools (crop, turn, flip, brightness and contrast), below
    // the picture view.
    QFrame* SlidePictureToolsPanel;
    // The picture tools and caption buttons on their places.
    SlidePictureTools* PictureTools;

    // The caption side: the texts and choices stored into the current slide.
    QGroupBox* SlideCaptionPanel;
    QLineEdit* CaptionUpperEF;
    QLineEdit* CaptionLowerEF;
    QRadioButton* SSCaptionSolidRB;
    QRadioButton* SSCaptionSemiTransparentRB;
    QRadioButton* SSCaptionTransparentRB;
    QCheckBox* SSCaptionOutlineCB;
    QCheckBox* SSIsPanoCB;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void storeCurrentSlideEdits();
    void fillCaptionControls(int k);
    void setFill(QRgb colour);
    int selectedSlide() const;
    QFrame* swatch(const char* name, QRgb colour, const QRect& geometry);

    kv::base::AppContext& mApp;
    QRgb mFill = 0xFF000000;
};
