#pragma once

#include "projects/book/BookPreview.h"

#include <QPointer>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QWidget>

#include <optional>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QColorDialog;
class QToolButton;
class SlideCropFrame;
class TBookViewerForm;

// The book editor ("Book Definition Form"): the page shown on the left (background,
// picture in its frame, crop frame), the page list and the book-wide settings on the
// right. Every operation is core code (projects/book) and takes effect at once; the frame
// and the panorama flag wait for "Save Page", whose enabled state is the page's unsaved
// changes. Not modal; while it is open the canvas knows (bookEditorOpen).
class TBookForm : public QWidget
{
public:
    TBookForm(kv::base::AppContext& app, QWidget* parent);

    // The [Add] row "  Book Pages": the page area shaped by the book's page ratio, the
    // controls from the book's settings, no page shown, the window shown.
    void openFromMenus();

    void btnAddBookPageClick();
    void btnSaveBKPageClick();
    void BookPagesListBoxClick(int row);
    void BKPageUpClick();
    void BKPageDnClick();
    void BKPageTrashClick();
    void btnBKTrashAllClick();
    void btnPreviewBookClick();
    void btnAddActionPageClick();
    void btnBookBGPhotoClick();
    void btnPasteBGPaperClick();
    void btnAddBookPhotoClick();
    void btnPasteBookPhotoClick();
    void BookPanoImageCBClick(bool checked);
    void btnBKMatchBGClick();
    void btnBGRotate90Click();
    void btnBGRotateMinus90Click();
    void btnBGFlipHorizClick();
    void btnFillBKPageClick();
    void btnClearBookImageClick();
    void btnBKImage90PlusClick();
    void btnBKImage90MinusClick();
    void btnUseThemePaperClick();
    void btnBKImageCropRandomClick();
    void btnCropImageSelfClick();
    void btnCropImageBGClick();
    void btnImageCropCancelClick();
    void btnBKImageCropClick();
    void SetImageOrientationLabel(int direction);
    void ColorPanel1Change(QRgb colour);
    void btnSetBlankPaheColorClick();
    // The swatches' handlers: bound to no control (the swatches are shown only).
    void BkColor1RBClick();
    void BKColor2RBClick();
    void BKColor3RBClick();
    void btnColorizeThemeClick();
    void btnApplyThemeClick();
    void btnBookAudioAddClick();
    void btnBookAudioRemoveClick();
    void btnActivePageQuickViewClick();
    void btnBookOKClick();
    void btnCancelBookPageClick();

    // The page area.
    QFrame* BKBGRect;
    QLabel* BKBGImage;
    QLabel* BKImage;
    SlideCropFrame* BKImageSelectionRect;
    SlideCropFrame* BKCropSelection;
    QPushButton* btnBKImageCrop;
    // Under the page area.
    QPushButton* btnBookBGPhoto;
    QPushButton* btnPasteBGPaper;
    QPushButton* btnAddBookPhoto;
    QPushButton* btnPasteBookPhoto;
    QCheckBox* BookPanoImageCB;
    QPushButton* btnBKMatchBG;
    QPushButton* btnBGRotate90;
    QPushButton* btnBGRotateMinus90;
    QPushButton* btnBGFlipHoriz;
    QPushButton* btnFillBKPage;
    QPushButton* btnClearBookImage;
    QPushButton* btnBKImage90Plus;
    QPushButton* btnBKImage90Minus;
    QPushButton* btnUseThemePaper;
    QLabel* lblBookSpineDirection;
    QLabel* lblOrientUpDown;
    QLabel* lblOrientSideToSide;
    // The page list.
    QPushButton* btnAddBookPage;
    QPushButton* btnSaveBKPage;
    QListWidget* BookPagesListBox;
    QToolButton* BKPageUp;
    QToolButton* BKPageDn;
    QToolButton* BKPageTrash;
    QPushButton* btnBKTrashAll;
    QLineEdit* RotationEF;
    QPushButton* btnPreviewBook;
    QPushButton* btnAddActionPage;
    // Crop buttons.
    QPushButton* btnBKImageCropRandom;
    QPushButton* btnCropImageSelf;
    QPushButton* btnCropImageBG;
    QPushButton* btnImageCropCancel;
    // Settings.
    QRadioButton* BKStyle0RB;
    QRadioButton* BKStyle1RB;
    QRadioButton* BKStyle2RB;
    QRadioButton* BKStyle3RB;
    QRadioButton* OpenSideRB;
    QRadioButton* OpenDownRB;
    QRadioButton* OpenUpRB;
    QRadioButton* rbFlipSpeedFast;
    QRadioButton* rbFlipSpeedMedium;
    QRadioButton* rbFlipSpeedSlow;
    QCheckBox* BookTapToOpenNoticeCB;
    QCheckBox* BookLastPageNoticeCB;
    QCheckBox* BookPageCloseBtnCB;
    QCheckBox* BookVisibleAtOpenCB;
    // Colours and theme.
    QPushButton* btnBookColorPicker;
    QFrame* ColorPanel1Popup;
    QColorDialog* ColorPanel1;
    QFrame* CurrentColorRect;
    QFrame* BKColorRect1;
    QFrame* BKColorRect2;
    QFrame* BKColorRect3;
    QFrame* BlankPageColorRect;
    QPushButton* btnSetBlankPaheColor;
    QFrame* ThemeColorRect;
    QPushButton* btnColorizeTheme;
    QComboBox* ThemeCombo;
    QPushButton* btnApplyTheme;
    // Audio.
    QPushButton* btnBookAudioAdd;
    QPushButton* btnBookAudioRemove;
    QLineEdit* AudioFileNameEF;
    // Bottom.
    QPushButton* btnActivePageQuickView;
    QPushButton* btnBookOK;
    QPushButton* btnCancelBookPage;

    TBookViewerForm* BookViewerForm;

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSizeF area() const;
    // The unsaved-changes question; Yes saves the page.
    void askToSaveChanges();
    void setUnsaved(bool unsaved);
    void refillList(int selectRow = -1);
    // Shows the current page (or an empty page area without one).
    void showCurrentPage();
    void showFrame(const QRectF& frame);
    void showPicture();
    void placeFrameProportion();
    void showAfterPictureChange(const std::optional<QRectF>& frame);
    void showCropButton();
    void showBackground();
    void afterThemeChange();
    void showPageAreaFill();
    void swatchClicked(int swatch);
    int selectedRow() const;

    kv::base::AppContext& mApp;
    QRgb mCurrentColour = 0xFFE0E0E0;
    QRgb mThemeColour = 0xFFE0E0E0;
    bool mPlacing = false;
};

// "Book Preview": the page thumbnails two at a time, as the open book shows them.
class TBookViewerForm : public QWidget
{
public:
    TBookViewerForm(kv::base::AppContext& app, QWidget* parent);

    void InitPreview();
    void btnPrevPairClick();
    void btnNextPairClick();
    void btnCloseBookViewerClick();
    void btnResetBookViewerClick();

    QLabel* LeftImage;
    QLabel* RightImage;
    QPushButton* btnPrevPair;
    QPushButton* btnNextPair;
    QPushButton* btnCloseBookViewer;
    QPushButton* btnResetBookViewer;

private:
    void showSpread(const kv::projects::BookSpread& spread);

    kv::base::AppContext& mApp;
    kv::projects::BookPreviewPairs mPairs;
};

// Opens the book editor: `form` is made over the main window on first use and kept for
// the next openings.
void ShowBookPageEditor(kv::base::AppContext& app, QPointer<TBookForm>& form, QWidget* mainWindow);
