/*
 * Builds and runs the editor window for the picture in a photo holder, a graphic message or a menu
 * photo. ShowHolderPictureEditor creates the form if needed and openFor loads one holder into
 * mEditor, the state that the handlers then work on. Crops, turns, captions and adjustments go
 * through free functions that take mEditor, after which the preview is drawn again. The option
 * checks are different: they wait in their controls until OK gathers them. Closing resets mEditor,
 * so whatever needs it must run before close().
 */
#include "projects/forms/TPhotoHolderCropForm.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "page/CanvasState.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "platform/Prompter.h"
#include "platform/forms/PlacedWidgets.h"
#include "projects/ProjectSettings.h"
#include "projects/captions/CaptionControls.h"
#include "projects/forms/FillSwatches.h"
#include "projects/forms/SlideCropFrame.h"
#include "projects/slideshow/SlidePictures.h"
#include "web/forms/LinkDialogs.h"
#include "platform/forms/OpenFormFlag.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

namespace {

// The square in which the holder's box is shown, in form coordinates. openFor centres the box
// inside it.
constexpr QRect kPreviewArea(8, 8, 480, 480);


// A one-colour pixmap for the area behind the box. fromRgba keeps the alpha of the colour, which
// the plain QColor(QRgb) constructor would ignore.
QPixmap filled(QSize size, QRgb colour)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor::fromRgba(colour));
    return pixmap;
}

}  // namespace

// Creates the controls at fixed places and connects them once. The values set here are only
// starting values, because the form is reused and openFor overwrites the holder's settings on each
// opening.
TPhotoHolderCropForm::TPhotoHolderCropForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("PhotoHolderCropForm"));
    // The object name is passed on here, so setObjectName has to come first.
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, objectName());
    setWindowTitle(QStringLiteral("Popup Photo Manager"));
    setFixedSize(717, 686);

    // The preview: the background picture, the box shaped like the holder, the picture.
    PHBGImage = named(new QLabel(this), "PHBGImage", kPreviewArea);
    PHBGImage->setPixmap(filled(QSize(480, 480), kPhotoHolderBoxColor));
    PHBGRect = named(new QFrame(this), "PHBGRect", QRect(18, 18, 460, 460));
    // A child of the box, so its position counts from the box's corner and moves with it.
    PHImage = named(new QLabel(PHBGRect), "PHImage", QRect(0, 0, 460, 460));
    // The label holds the picture at full size and lets Qt scale it. showPicture therefore only
    // has to give the label the fitted rectangle.
    PHImage->setScaledContents(true);
    // A child of the picture label: the crop frame is measured in the pixels of the picture as
    // shown, not those of the stored picture, and it disappears when the label is hidden.
    PHCropSelection = new SlideCropFrame(PHImage);
    PHCropSelection->setObjectName(QStringLiteral("PHCropSelection"));
    // Keeps the Do Crop button beside the frame whenever the frame reports a change.
    PHCropSelection->onChanged = [this] { placeCropButton(); };
    // Belongs to the form rather than to the picture, so it can stand outside the picture's edge
    // without being clipped. The place given here is provisional; placeCropButton sets the real
    // one.
    PHDoCropBtn = named(new QPushButton(QStringLiteral("Do Crop"), this), "PHDoCropBtn", QRect(0, 0, 64, 22));
    PHDoCropBtn->hide();

    auto button = [this](QWidget* parent, const char* name, const QString& text, const QRect& place) {
        return named(new QPushButton(text, parent), name, place);
    };
    auto check = [](QWidget* parent, const char* name, const QString& text, const QRect& place) {
        return named(new QCheckBox(text, parent), name, place);
    };

    // The picture tools below the preview.
    CropWithPHRatioBtn = button(this, "CropWithPHRatioBtn", QStringLiteral("Crop with Holder Ratio"),
                                QRect(8, 496, 150, 26));
    CropPHRandom = button(this, "CropPHRandom", QStringLiteral("Crop Random"), QRect(162, 496, 100, 26));
    btnAutoCrop = button(this, "btnAutoCrop", QStringLiteral("Auto Crop"), QRect(266, 496, 100, 26));
    PHCropCancelBtn = button(this, "PHCropCancelBtn", QStringLiteral("Cancel Crop"), QRect(370, 496, 118, 26));
    btnPHFlipHorizontal = button(this, "btnPHFlipHorizontal", QStringLiteral("Flip H"), QRect(8, 526, 70, 26));
    btnPHFlipVertical = button(this, "btnPHFlipVertical", QStringLiteral("Flip V"), QRect(82, 526, 70, 26));
    btnPHRotateCW = button(this, "btnPHRotateCW", QStringLiteral("Rotate 90 deg. CW"), QRect(156, 526, 160, 26));
    btnPHRotateCCW = button(this, "btnPHRotateCCW", QStringLiteral("Rotate 90 deg. CCW"), QRect(320, 526, 168, 26));
    Button3 = button(this, "Button3", QStringLiteral("Restore Original Image"), QRect(8, 556, 200, 26));
    AdjustImageGroup = named(new QGroupBox(QStringLiteral("Adjust Image"), this), "AdjustImageGroup",
                             QRect(8, 588, 480, 50));
    label(AdjustImageGroup, QStringLiteral("Brightness:"), QRect(8, 20, 76, 22));
    btnBrightnessMinus = button(AdjustImageGroup, "btnBrightnessMinus", QStringLiteral("-"), QRect(84, 20, 28, 22));
    btnBrightnessPlus = button(AdjustImageGroup, "btnBrightnessPlus", QStringLiteral("+"), QRect(114, 20, 28, 22));
    label(AdjustImageGroup, QStringLiteral("Contrast:"), QRect(160, 20, 64, 22));
    btnContrastMinus = button(AdjustImageGroup, "btnContrastMinus", QStringLiteral("-"), QRect(224, 20, 28, 22));
    btnContrastPlus = button(AdjustImageGroup, "btnContrastPlus", QStringLiteral("+"), QRect(254, 20, 28, 22));
    btnApplyAdjustmentsToSSImage =
        button(AdjustImageGroup, "btnApplyAdjustmentsToSSImage", QStringLiteral("Apply"), QRect(372, 20, 96, 22));

    // The picture's sources and the holder options on the right.
    AddChangePhotoBtn = button(this, "AddChangePhotoBtn", QStringLiteral("Add/Change Photo"), QRect(496, 8, 213, 26));
    btnPasteFromClipboard =
        button(this, "btnPasteFromClipboard", QStringLiteral("Paste From Clipboard"), QRect(496, 38, 213, 26));
    btnAddEmbeddedActionPage =
        button(this, "btnAddEmbeddedActionPage", QStringLiteral("Add Action Page"), QRect(496, 68, 213, 26));
    btnCopyPHImageToClipboars =
        button(this, "btnCopyPHImageToClipboars", QStringLiteral("Copy Image"), QRect(496, 98, 213, 26));
    PanoImageCB = check(this, "PanoImageCB", QStringLiteral("Is Filmstrip/Panorama Image"), QRect(496, 130, 213, 20));
    PHVisibleAtStartupCB =
        check(this, "PHVisibleAtStartupCB", QStringLiteral("Visible at Startup"), QRect(496, 154, 213, 20));
    PHVisibleAtStartupCB->setChecked(true);
    PHInitialPhotoCB = check(this, "PHInitialPhotoCB", QStringLiteral("Initial Photo"), QRect(496, 174, 213, 20));
    PHClosingXCB = check(this, "PHClosingXCB", QStringLiteral("Add Closing X"), QRect(496, 194, 213, 20));
    PHAddBoundingRectCB =
        check(this, "PHAddBoundingRectCB", QStringLiteral("Add Bounding Rect"), QRect(496, 214, 213, 20));
    BoundingRectColorWhiteRB = named(new QRadioButton(QStringLiteral("White"), this), "BoundingRectColorWhiteRB",
                                     QRect(512, 234, 80, 20));
    BoundingRectColorBlackRB = named(new QRadioButton(QStringLiteral("Black"), this), "BoundingRectColorBlackRB",
                                     QRect(596, 234, 80, 20));
    // Makes White and Black an exclusive pair of their own. The caption background buttons further
    // down need no such group, since they are exclusive through their common parent, CaptionGroup.
    auto* rectColours = new QButtonGroup(this);
    rectColours->addButton(BoundingRectColorWhiteRB);
    rectColours->addButton(BoundingRectColorBlackRB);
    BoundingRectColorBlackRB->setChecked(true);
    PHFixedPositionCB = check(this, "PHFixedPositionCB", QStringLiteral("Fixed Position"), QRect(496, 254, 213, 20));
    PHMouseoverCB = check(this, "PHMouseoverCB", QStringLiteral("Open on Mouseover"), QRect(496, 274, 213, 20));
    // openFor shows this again, for popup photos only.
    PHMouseoverCB->hide();

    label(this, QStringLiteral("Set Fill Color:"), QRect(496, 294, 96, 22));
    PHFillColorBlack = swatch("PHFillColorBlack", 0xFF000000, QRect(596, 294, 22, 22));
    PHFillColorWhite = swatch("PHFillColorWhite", 0xFFFFFFFF, QRect(622, 294, 22, 22));
    label(this, QStringLiteral("No Fill:"), QRect(496, 318, 60, 22));
    // Colour 0 has zero alpha and stands for no fill. Black is 0xFF000000, so the two stay
    // distinct.
    PGFillColorNoneRect = swatch("PGFillColorNoneRect", 0, QRect(556, 318, 22, 22));
    label(this, QStringLiteral("Last Color:"), QRect(596, 318, 80, 22));
    PHFillColorLast = swatch("PHFillColorLast", 0xFF808080, QRect(676, 318, 22, 22));
    label(this, QStringLiteral("Picked Color:"), QRect(496, 342, 86, 22));
    PHFillColorPicked = swatch("PHFillColorPicked", 0xFF808080, QRect(582, 342, 22, 22));
    label(this, QStringLiteral("BG Fill Color:"), QRect(608, 342, 78, 22));
    // Displays the chosen fill and is not made by swatch(), so it gets no event filter and
    // pressing it chooses nothing. PhotoHolderOKBtnClick reads the fill back from its swatchColour
    // property.
    PHFillColorRect = named(new QFrame(this), "PHFillColorRect", QRect(686, 342, 22, 22));
    PaintFillSwatch(PHFillColorRect, 0);

    CaptionGroup = named(new QGroupBox(QStringLiteral("Caption:"), this), "CaptionGroup", QRect(496, 368, 213, 240));
    label(CaptionGroup, QStringLiteral("Upper:"), QRect(6, 22, 44, 22));
    CaptionUpperEF = named(new QLineEdit(CaptionGroup), "CaptionUpperEF", QRect(50, 22, 157, 22));
    label(CaptionGroup, QStringLiteral("Lower:"), QRect(6, 48, 44, 22));
    CaptionLowerEF = named(new QLineEdit(CaptionGroup), "CaptionLowerEF", QRect(50, 48, 157, 22));
    BannerSizeBtn = button(CaptionGroup, "BannerSizeBtn", QStringLiteral("Banner Size"), QRect(4, 76, 74, 24));
    TextSizeBtn = button(CaptionGroup, "TextSizeBtn", QStringLiteral("Text Size"), QRect(80, 76, 66, 24));
    BWSwitchBtn = button(CaptionGroup, "BWSwitchBtn", QStringLiteral("Color"), QRect(148, 76, 60, 24));
    TextUpdateButton = button(CaptionGroup, "TextUpdateButton", QStringLiteral("Update Text"), QRect(4, 104, 100, 24));
    ClearTextBtn = button(CaptionGroup, "ClearTextBtn", QStringLiteral("Clear Text"), QRect(108, 104, 100, 24));
    label(CaptionGroup, QStringLiteral("Background:"), QRect(6, 132, 100, 18));
    PHCaptionSolidRB = named(new QRadioButton(QStringLiteral("Solid"), CaptionGroup), "PHCaptionSolidRB",
                             QRect(12, 152, 190, 18));
    PHCaptionSemiTransparentRB = named(new QRadioButton(QStringLiteral("Semi-Transparent"), CaptionGroup),
                                       "PHCaptionSemiTransparentRB", QRect(12, 172, 190, 18));
    PHCaptionTransparentRB = named(new QRadioButton(QStringLiteral("Transparent"), CaptionGroup),
                                   "PHCaptionTransparentRB", QRect(12, 192, 190, 18));
    PHCaptionSolidRB->setChecked(true);
    PHCaptionOutlineCB = check(CaptionGroup, "PHCaptionOutlineCB", QStringLiteral("Outline Text"), QRect(6, 214, 190, 20));
    // Lets eventFilter note which caption field was pressed last, which decides what Clear Text
    // empties.
    CaptionUpperEF->installEventFilter(this);
    CaptionLowerEF->installEventFilter(this);

    btnPHAddPopupText = button(this, "btnPHAddPopupText", QStringLiteral("Add Popup Text"), QRect(496, 612, 213, 26));
    btnPHAddPopupText->hide();
    GetInternetPhotoCB = check(this, "GetInternetPhotoCB", QStringLiteral("Internet Photo URL"), QRect(8, 642, 140, 20));
    GetInternetPhotoCB->hide();
    InternetPhotoURLEF = named(new QLineEdit(this), "InternetPhotoURLEF", QRect(150, 642, 338, 22));
    InternetPhotoURLEF->setPlaceholderText(QStringLiteral("https://www.example.com/photos/photo.jpg"));
    InternetPhotoURLEF->hide();
    btnPopupPhotoHelp = button(this, "btnPopupPhotoHelp", QStringLiteral("Help"), QRect(496, 650, 60, 28));
    PHotoHolderCancelBtn = button(this, "PHotoHolderCancelBtn", QStringLiteral("Cancel"), QRect(562, 650, 70, 28));
    PhotoHolderOKBtn = button(this, "PhotoHolderOKBtn", QStringLiteral("OK"), QRect(638, 650, 70, 28));

    // The lambda drops the checked flag that clicked carries, since the handlers take no argument.
    // With the form as context object, the connection ends when the form is destroyed.
    auto on = [this](QPushButton* b, void (TPhotoHolderCropForm::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(AddChangePhotoBtn, &TPhotoHolderCropForm::AddChangePhotoBtnClick);
    on(btnPasteFromClipboard, &TPhotoHolderCropForm::btnPasteFromClipboardClick);
    on(btnAddEmbeddedActionPage, &TPhotoHolderCropForm::btnAddEmbeddedActionPageClick);
    on(btnCopyPHImageToClipboars, &TPhotoHolderCropForm::btnCopyPHImageToClipboarsClick);
    on(CropWithPHRatioBtn, &TPhotoHolderCropForm::CropWithPHRatioBtnClick);
    on(CropPHRandom, &TPhotoHolderCropForm::CropPHRandomClick);
    on(btnAutoCrop, &TPhotoHolderCropForm::btnAutoCropClick);
    on(PHCropCancelBtn, &TPhotoHolderCropForm::PHCropCancelBtnClick);
    on(PHDoCropBtn, &TPhotoHolderCropForm::PHDoCropBtnClick);
    on(btnPHFlipHorizontal, &TPhotoHolderCropForm::btnPHFlipHorizontalClick);
    on(btnPHFlipVertical, &TPhotoHolderCropForm::btnPHFlipVerticalClick);
    on(btnPHRotateCW, &TPhotoHolderCropForm::btnPHRotateCWClick);
    on(btnPHRotateCCW, &TPhotoHolderCropForm::btnPHRotateCCWClick);
    on(Button3, &TPhotoHolderCropForm::Button3Click);
    on(btnBrightnessMinus, &TPhotoHolderCropForm::btnBrightnessMinusClick);
    on(btnBrightnessPlus, &TPhotoHolderCropForm::btnBrightnessPlusClick);
    on(btnContrastMinus, &TPhotoHolderCropForm::btnContrastMinusClick);
    on(btnContrastPlus, &TPhotoHolderCropForm::btnContrastPlusClick);
    on(btnApplyAdjustmentsToSSImage, &TPhotoHolderCropForm::btnApplyAdjustmentsToSSImageClick);
    on(TextUpdateButton, &TPhotoHolderCropForm::TextUpdateButtonClick);
    on(BannerSizeBtn, &TPhotoHolderCropForm::BannerSizeBtnClick);
    on(TextSizeBtn, &TPhotoHolderCropForm::TextSizeBtnClick);
    on(BWSwitchBtn, &TPhotoHolderCropForm::BWSwitchBtnClick);
    on(ClearTextBtn, &TPhotoHolderCropForm::ClearTextBtnClick);
    on(btnPHAddPopupText, &TPhotoHolderCropForm::btnPHAddPopupTextClick);
    on(btnPopupPhotoHelp, &TPhotoHolderCropForm::btnPopupPhotoHelpClick);
    on(PhotoHolderOKBtn, &TPhotoHolderCropForm::PhotoHolderOKBtnClick);
    on(PHotoHolderCancelBtn, &TPhotoHolderCropForm::PHotoHolderCancelBtnClick);
    // Uses clicked, not toggled: openFor's setChecked calls do not emit clicked, so opening a
    // holder stores no captions. The numbers 0, 1 and 2 must match the order of the semi array in
    // openFor.
    connect(PHCaptionSolidRB, &QRadioButton::clicked, this, [this] { PHCaptionBackgroundClick(0); });
    connect(PHCaptionSemiTransparentRB, &QRadioButton::clicked, this, [this] { PHCaptionBackgroundClick(1); });
    connect(PHCaptionTransparentRB, &QRadioButton::clicked, this, [this] { PHCaptionBackgroundClick(2); });
}

// Makes a colour swatch that can be pressed. A plain QFrame has no click signal, so the press is
// caught by the form's event filter and passed to fillSwatchClick.
QFrame* TPhotoHolderCropForm::swatch(const char* name, QRgb colour, const QRect& geometry)
{
    auto* frame = named(new QFrame(this), name, geometry);
    PaintFillSwatch(frame, colour);
    frame->setCursor(Qt::PointingHandCursor);
    frame->installEventFilter(this);
    return frame;
}

// Handles mouse presses on the caption fields and the swatches. A press on a caption field is only
// noted and then goes on to the field, so the cursor is still placed. Reaching a field with the
// Tab key leaves lastCaptionField as it was.
bool TPhotoHolderCropForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == CaptionUpperEF)
            mApp.projects.lastCaptionField = 0;
        else if (watched == CaptionLowerEF)
            mApp.projects.lastCaptionField = 1;
        else if (auto* frame = qobject_cast<QFrame*>(watched); frame && frame->property("swatchColour").isValid()) {
            // The valid swatchColour property, tested above, is what marks a frame as a swatch.
            // The press ends here and is not passed on to the frame.
            fillSwatchClick(frame);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Loads a holder into the form and shows it, modal or not as the setup asks. The editor and the
// box size must be set before showHolderPicture, which draws from the one and fits into the other.
void TPhotoHolderCropForm::openFor(const HolderPictureSetup& setup)
{
    mEditor = OpenHolderEditor(setup);
    const QSize box = setup.box.toSize();
    // Centres the box in the preview area. A 460 x 300 box gets offsets of (480 - 460) / 2 = 10
    // and (480 - 300) / 2 = 90, so it lands at (18, 98) on the form.
    PHBGRect->setGeometry(QRect(kPreviewArea.topLeft() + QPoint((kPreviewArea.width() - box.width()) / 2,
                                                                (kPreviewArea.height() - box.height()) / 2),
                                box));
    // The selector names the one frame because QLabel is itself a QFrame: a plain QFrame rule
    // would also colour the picture label inside. name() yields #RRGGBB, without the alpha.
    PHBGRect->setStyleSheet(
        QStringLiteral("QFrame#PHBGRect { background-color: %1; }").arg(QColor::fromRgba(setup.boxColor).name()));
    PHBGImage->setPixmap(filled(QSize(480, 480), setup.boxColor));

    const HolderOptions& o = setup.options;
    // A menu photo is not an object on the page, so the options that only concern such an object
    // are hidden for it below.
    const bool object = setup.mode != HolderMode::MenuPhoto;
    PHVisibleAtStartupCB->setChecked(o.visibleAtStartup);
    PHInitialPhotoCB->setChecked(o.initialPicture);
    PHInitialPhotoCB->setText(setup.mode == HolderMode::GraphicMessage ? QStringLiteral("Initial Message")
                                                                         : QStringLiteral("Initial Photo"));
    PHClosingXCB->setChecked(o.closingX);
    PHAddBoundingRectCB->setChecked(o.boundingRect);
    (o.whiteRect ? BoundingRectColorWhiteRB : BoundingRectColorBlackRB)->setChecked(true);
    PHFixedPositionCB->setChecked(o.fixedPosition);
    PHMouseoverCB->setChecked(o.mouseover);
    PanoImageCB->setChecked(o.isPano);
    for (QWidget* w : {static_cast<QWidget*>(PHVisibleAtStartupCB), static_cast<QWidget*>(PHInitialPhotoCB),
                       static_cast<QWidget*>(PHClosingXCB), static_cast<QWidget*>(PHFixedPositionCB)})
        w->setVisible(object);
    PHMouseoverCB->setVisible(setup.mode == HolderMode::PopupPhoto);
    // Has to follow the loop above, which would otherwise show the check again.
    if (!setup.startupChoiceShown)
        PHVisibleAtStartupCB->hide();
    PaintFillSwatch(PHFillColorRect, o.fillColor);
    // A picked colour of 0 counts as none picked yet and is shown as mid grey. Opaque black is
    // 0xFF000000, not 0, and so is shown as black.
    const QRgb picked = mApp.view.canvas.pickedColor;
    PaintFillSwatch(PHFillColorPicked, picked != 0 ? picked : 0xFF808080);

    const CaptionBands& c = setup.captions;
    CaptionUpperEF->setText(c.upper);
    CaptionLowerEF->setText(c.lower);
    QRadioButton* semi[] = {PHCaptionSolidRB, PHCaptionSemiTransparentRB, PHCaptionTransparentRB};
    // Limits the stored value to the three buttons: -1 selects Solid and 5 selects Transparent,
    // instead of reading outside the array.
    semi[std::clamp(c.semi, 0, 2)]->setChecked(true);
    PHCaptionOutlineCB->setChecked(c.outline);

    // The form may still carry the crop frame of the holder it served before.
    hideCropFrame();
    PHCropCancelBtn->setEnabled(false);
    showHolderPicture();
    if (setup.modal) {
        // The call lasts until the dialog is closed, and by then closeEvent has released the
        // editor. Without the return, show() below would bring the closed form back empty.
        mApp.prompter.runModal(QStringLiteral("TPhotoHolderCropForm"), [this] { return exec(); });
        return;
    }
    show();
    raise();
    activateWindow();
}

// Shows a picture fitted into the holder's box, or no picture if it is empty. The size given to
// the label here is also the one the crop tools measure against.
void TPhotoHolderCropForm::showPicture(const Bitmap& picture)
{
    // Hiding the label, besides clearing it, makes showCropFrame refuse to open a frame when there
    // is nothing to crop.
    if (picture.isEmpty()) {
        PHImage->clear();
        PHImage->hide();
        return;
    }
    const QRectF shown = ShownSlideRect(QSizeF(picture.size()), QSizeF(PHBGRect->size()));
    PHImage->setPixmap(QPixmap::fromImage(picture.image()));
    PHImage->setGeometry(shown.toRect());
    PHImage->show();
}

// Draws the picture afresh from the editor with its captions, so it also replaces a trial
// adjustment shown by step().
void TPhotoHolderCropForm::showHolderPicture()
{
    showPicture(CaptionedHolderPicture(mApp, mEditor));
}

// Redraws only if a new picture was stored; after another outcome the preview stays as it is.
void TPhotoHolderCropForm::afterLoad(const HolderLoadResult& result)
{
    if (result.outcome == HolderLoad::Stored)
        showHolderPicture();
}

// The counterpart of afterLoad for edits of the present picture: false means nothing was stored,
// and the preview is left alone.
void TPhotoHolderCropForm::afterStore(bool stored)
{
    if (stored)
        showHolderPicture();
}

void TPhotoHolderCropForm::AddChangePhotoBtnClick()
{
    hideCropFrame();
    // A new picture starts without the captions typed for the old one.
    CaptionUpperEF->clear();
    CaptionLowerEF->clear();
    afterLoad(ChooseHolderPicture(mApp, mEditor));
}

// Unlike AddChangePhotoBtnClick, this leaves the text in the caption fields.
void TPhotoHolderCropForm::btnPasteFromClipboardClick()
{
    hideCropFrame();
    afterLoad(PasteHolderPicture(mApp, mEditor));
}

// Tells whether the page's selected object is still the one being edited. The form can be open
// without being modal, so the selection may have moved on since openFor. A menu photo, or a target
// of 0 or less, never matches.
bool TPhotoHolderCropForm::targetIsSelected() const
{
    return mEditor.setup.mode != HolderMode::MenuPhoto && mEditor.setup.target > 0 &&
           mApp.page.currentGraphic == mEditor.setup.target;
}

void TPhotoHolderCropForm::btnAddEmbeddedActionPageClick()
{
    // The embedded page dialog links the selected object; it is offered only while that is
    // still the object this editor serves.
    if (!targetIsSelected())
        return;
    // Reuses the dialog from an earlier click if it is still a child of this form, found by its
    // object name.
    auto* form = findChild<TEmbeddedPageForm*>(QStringLiteral("EmbeddedPageForm"), Qt::FindDirectChildrenOnly);
    if (!form)
        form = new TEmbeddedPageForm(mApp, this);
    form->forPopupPhoto = true;
    // Runs before the assignments below so that the object's own link settings win over anything
    // prefilled.
    form->prefill();
    const TCollageGraphic& g = mApp.page.graphic(mEditor.setup.target);
    form->EmbeddedPageFileSpecEF->setText(g.link.target);
    form->EmbeddedPageFitCB->setChecked(true);
    form->EmbeddedPageShowOnOpenCB->setChecked(g.link.actionPageShowOnOpen);
    mApp.prompter.runModal(QStringLiteral("TEmbeddedPageForm"), [form] { return form->exec(); });
}

void TPhotoHolderCropForm::btnCopyPHImageToClipboarsClick()
{
    CopyHolderPicture(mApp.doc, mApp.desktop, mEditor);
}

// Opens the crop frame over the picture and enables the two buttons that finish or drop it. A
// ratio of 0 is what the free crop passes; the holder crop passes its fixed ratio. Does nothing
// while no picture is visible.
void TPhotoHolderCropForm::showCropFrame(const QRectF& frame, double ratio)
{
    if (!PHImage->isVisible())
        return;
    PHCropSelection->showFrame(frame, ratio);
    PHDoCropBtn->show();
    // The button can lie over controls created after it, which would cover it. With a frame whose
    // right edge is at 477 it spans 478 to 541, over the column that begins at 496.
    PHDoCropBtn->raise();
    PHCropCancelBtn->setEnabled(true);
    // Reads the frame's geometry, so it must come after showFrame.
    placeCropButton();
}

// Converts the frame from picture to form coordinates by adding the positions of the picture and
// the box. A frame at (50, 40), 200 wide, in a picture at (0, 80) in a box at (18, 18) starts at
// (68, 138). Its right() is 267, since QRect counts the last pixel inside, so the button goes to
// (268, 142).
void TPhotoHolderCropForm::placeCropButton()
{
    const QRect frame = PHCropSelection->geometry().translated(PHImage->pos() + PHBGRect->pos());
    PHDoCropBtn->move(frame.right() + 1, frame.top() + 4);
}

// Called before the picture is replaced, cropped or turned, because the frame is placed in the
// shown size of the present picture and would mean another area in the next one.
void TPhotoHolderCropForm::hideCropFrame()
{
    PHCropSelection->hide();
    PHDoCropBtn->hide();
    PHCropCancelBtn->setEnabled(false);
}

void TPhotoHolderCropForm::CropWithPHRatioBtnClick()
{
    // The same ratio shapes the starting frame and is handed to the frame control along with it.
    const double ratio = mEditor.holderRatio();
    showCropFrame(RatioCropFrame(QSizeF(PHImage->size()), ratio), ratio);
}

void TPhotoHolderCropForm::CropPHRandomClick()
{
    showCropFrame(FreeCropFrame(QSizeF(PHImage->size())), 0);
}

void TPhotoHolderCropForm::btnAutoCropClick()
{
    hideCropFrame();
    afterStore(AutoCropHolderPicture(mApp.doc, mEditor));
}

void TPhotoHolderCropForm::PHCropCancelBtnClick()
{
    hideCropFrame();
}

void TPhotoHolderCropForm::PHDoCropBtnClick()
{
    // Taken before the frame is hidden. It is in shown pixels, so the label's size goes with it to
    // the crop, and afterStore may change that size only afterwards.
    const QRectF frame = PHCropSelection->frame();
    hideCropFrame();
    afterStore(CropHolderPicture(mApp.doc, mEditor, QSizeF(PHImage->size()), frame));
}

// Common path of the flips and quarter turns. An open crop frame is dropped first, as its area
// would no longer match the turned picture.
void TPhotoHolderCropForm::turn(PictureTurn how)
{
    hideCropFrame();
    afterStore(TurnHolderPicture(mApp.doc, mEditor, how));
}

void TPhotoHolderCropForm::btnPHFlipHorizontalClick() { turn(PictureTurn::FlipHorizontal); }
void TPhotoHolderCropForm::btnPHFlipVerticalClick() { turn(PictureTurn::FlipVertical); }
void TPhotoHolderCropForm::btnPHRotateCWClick() { turn(PictureTurn::Clockwise); }
void TPhotoHolderCropForm::btnPHRotateCCWClick() { turn(PictureTurn::Anticlockwise); }

void TPhotoHolderCropForm::Button3Click()
{
    // "Restore Original Image" has no behaviour: the picture's edits are written at once.
}

// Changes brightness or contrast by one step and shows the editor's adjusted picture directly, not
// the captioned one that showHolderPicture draws. The Apply button passes the result on through
// ApplyHolderAdjustments; closing first discards the adjusted picture together with mEditor.
void TPhotoHolderCropForm::step(HolderAdjustment which, int delta)
{
    if (StepHolderAdjustment(mApp.doc, mEditor, which, delta))
        showPicture(mEditor.adjusted);
}

void TPhotoHolderCropForm::btnBrightnessMinusClick() { step(HolderAdjustment::Brightness, -1); }
void TPhotoHolderCropForm::btnBrightnessPlusClick() { step(HolderAdjustment::Brightness, 1); }
void TPhotoHolderCropForm::btnContrastMinusClick() { step(HolderAdjustment::Contrast, -1); }
void TPhotoHolderCropForm::btnContrastPlusClick() { step(HolderAdjustment::Contrast, 1); }

void TPhotoHolderCropForm::btnApplyAdjustmentsToSSImageClick()
{
    afterStore(ApplyHolderAdjustments(mApp.doc, mEditor));
}

void TPhotoHolderCropForm::setFill(QRgb colour)
{
    PaintFillSwatch(PHFillColorRect, colour);
}

// Takes the fill from the pressed swatch. Whether it means no fill is decided by which swatch was
// pressed, not by its colour. The choice goes to ChooseHolderFill at once, while the painted
// swatch keeps it for OK.
void TPhotoHolderCropForm::fillSwatchClick(QFrame* swatch)
{
    const QRgb colour = QRgb(swatch->property("swatchColour").toUInt());
    const bool none = swatch == PGFillColorNoneRect;
    ChooseHolderFill(mApp.doc, mEditor, colour, none);
    setFill(none ? 0 : colour);
}

// Stores captions made of two parts: the texts and the outline come from the form, while banner,
// text size, colours and background come from the caller. Callers therefore start from
// HolderCaptions and change one value. Ticking Outline Text has no handler of its own and takes
// effect with the next store.
void TPhotoHolderCropForm::storeCaptions(CaptionBands captions)
{
    captions.upper = CaptionUpperEF->text();
    captions.lower = CaptionLowerEF->text();
    captions.outline = PHCaptionOutlineCB->isChecked();
    StoreHolderCaptions(mApp.doc, mEditor, captions);
    showHolderPicture();
}

// Passes the stored values on unchanged, so only the texts and the outline can differ.
void TPhotoHolderCropForm::TextUpdateButtonClick()
{
    storeCaptions(HolderCaptions(mApp.doc, mEditor));
}

void TPhotoHolderCropForm::PHCaptionBackgroundClick(int semi)
{
    CaptionBands c = HolderCaptions(mApp.doc, mEditor);
    c.semi = semi;
    storeCaptions(c);
}

// Moves on from the stored banner size, so repeated clicks step through kCaptionBannerSizes. Text
// typed but not yet updated is stored along with it; the text size and colour buttons work the
// same way.
void TPhotoHolderCropForm::BannerSizeBtnClick()
{
    CaptionBands c = HolderCaptions(mApp.doc, mEditor);
    c.banner = NextCaptionValue(c.banner, kCaptionBannerSizes);
    storeCaptions(c);
}

void TPhotoHolderCropForm::TextSizeBtnClick()
{
    CaptionBands c = HolderCaptions(mApp.doc, mEditor);
    c.textSize = NextCaptionValue(c.textSize, kCaptionTextSizes);
    storeCaptions(c);
}

void TPhotoHolderCropForm::BWSwitchBtnClick()
{
    CaptionBands c = HolderCaptions(mApp.doc, mEditor);
    c.colorScheme = NextCaptionValue(c.colorScheme, kCaptionColorSchemes);
    storeCaptions(c);
}

// Empties the caption field that was pressed last, where 0 is the upper and 1 the lower. The
// results must be back in the fields before the update, because storeCaptions reads the texts from
// there.
void TPhotoHolderCropForm::ClearTextBtnClick()
{
    QString upper = CaptionUpperEF->text(), lower = CaptionLowerEF->text();
    ClearLastCaptionField(mApp.projects.lastCaptionField, upper, lower);
    CaptionUpperEF->setText(upper);
    CaptionLowerEF->setText(lower);
    TextUpdateButtonClick();
}

void TPhotoHolderCropForm::btnPHAddPopupTextClick()
{
    if (!mApp.page.holderPresentFlags.textHolder) {
        mApp.prompter.message(QLatin1String(kNoPopupTextHolderMessage));
        return;
    }
    if (!targetIsSelected())
        return;
    // Set before the dialog is opened, so that it is already in place when the dialog starts.
    mApp.page.webPage.captionForPopupPhoto = true;
    mApp.windows.showLinkDialog(int(LinkType::PopupText));
}

void TPhotoHolderCropForm::btnPopupPhotoHelpClick()
{
    mApp.windows.showPopupHelp(QLatin1String(kHolderHelpTopic));
}

// Collects the options from the controls and stores them together. Hidden checks are read too:
// openFor filled them from the setup, so an option that was not offered goes back with the value
// it came with.
void TPhotoHolderCropForm::PhotoHolderOKBtnClick()
{
    HolderOptions o;
    o.visibleAtStartup = PHVisibleAtStartupCB->isChecked();
    o.initialPicture = PHInitialPhotoCB->isChecked();
    o.closingX = PHClosingXCB->isChecked();
    o.boundingRect = PHAddBoundingRectCB->isChecked();
    o.whiteRect = BoundingRectColorWhiteRB->isChecked();
    o.fixedPosition = PHFixedPositionCB->isChecked();
    o.mouseover = PHMouseoverCB->isChecked();
    o.isPano = PanoImageCB->isChecked();
    o.fillColor = QRgb(PHFillColorRect->property("swatchColour").toUInt());
    // Must come before close(), whose closeEvent replaces mEditor with an empty one.
    StoreHolderOptions(mApp.doc, mEditor, o);
    close();
}

// Closes without storing the option checks. Edits already handed over, such as a crop or new
// captions, are not taken back.
void TPhotoHolderCropForm::PHotoHolderCancelBtnClick()
{
    close();
}

void TPhotoHolderCropForm::bttnSelectAudioFileClick()
{
    PickHolderAudioLink(mApp.prompter, mEditor);
}

void TPhotoHolderCropForm::btnSelectPopupTextClick()
{
    PickHolderPopupTextLink(mApp.prompter, mEditor);
}

void TPhotoHolderCropForm::btnRemovePopupTextLinkClick()
{
    DropHolderLinkPicks(mEditor);
}

// Lets go of the holder and its pictures while the form itself lives on for the next openFor.
void TPhotoHolderCropForm::releaseEditor()
{
    hideCropFrame();
    showPicture(Bitmap());
    mEditor = HolderEditor();
}

// OK and Cancel both arrive here through close(), as does the title bar's close button, so the
// editor is released in one place.
void TPhotoHolderCropForm::closeEvent(QCloseEvent* event)
{
    releaseEditor();
    QDialog::closeEvent(event);
}

// Opens the editor on a holder, keeping one form per pointer. QPointer turns null when the form is
// destroyed, for instance with its parent window, and the next call then builds a new one.
void ShowHolderPictureEditor(AppContext& app, QPointer<TPhotoHolderCropForm>& form, QWidget* mainWindow,
                             const HolderPictureSetup& setup)
{
    if (!form)
        form = new TPhotoHolderCropForm(app, mainWindow);
    form->openFor(setup);
}
