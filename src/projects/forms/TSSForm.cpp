/*
 * Builds the slideshow editor window and moves data between its controls and the page's slide
 * records and show settings. Opening copies the settings into the controls; OK gathers them into
 * one ShowSettingsChoice and applies it. Slide edits take a shorter path: the handlers that
 * switch, add, move, delete, revert or paste slides first store the caption fields under
 * mApp.projects.currentSlide, then change the slides, then rebuild the list and the preview. That
 * order matters, because the fields belong to the slide that was current before the change. Slides
 * are numbered from 1, with 0 for none, while list rows start at 0.
 */
#include "projects/forms/TSSForm.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "page/CanvasState.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "platform/Prompter.h"
#include "platform/forms/PlacedWidgets.h"
#include "projects/ProjectSettings.h"
#include "projects/forms/FillSwatches.h"
#include "projects/forms/SlidePictureTools.h"
#include "projects/slideshow/ShowSettings.h"
#include "projects/slideshow/SlideTable.h"
#include "projects/slideshow/SlideshowEditing.h"
#include "platform/forms/OpenFormFlag.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVariant>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

// Widgets are created before the connections and before PictureTools, since both take the finished
// pointers. Positions are absolute, and those inside a panel are relative to that panel.
TSSForm::TSSForm(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), mApp(app)
{
    // The name has to be set first, because the next call passes objectName() on.
    setObjectName(QStringLiteral("SSForm"));
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, objectName());
    setWindowTitle(QStringLiteral("Slideshow Editor"));
    // The fixed size keeps the hand-placed rectangles valid; there is no layout to move them.
    setFixedSize(960, 680);

    // The picture view: the background shaped like the holder, the picture inside it.
    SlideViewArea = named(new QWidget(this), "SlideViewArea", QRect(0, 0, 448, 416));
    // A square ratio is only the starting shape; openFromMenus replaces it with the holder's own
    // ratio.
    SSBGRect = named(new QFrame(SlideViewArea), "SSBGRect", SlideViewBackground(1.0f));
    SSBGRect->setStyleSheet(QStringLiteral("QFrame#SSBGRect { background-color: #008000; }"));
    SSImage = named(new QLabel(SlideViewArea), "SSImage", QRect());
    // The label stretches its pixmap to its own geometry, so the proportions on screen come from
    // the rectangle showPicture gives it.
    SSImage->setScaledContents(true);
    SSImage->hide();

    SlidePictureToolsPanel =
        named(new QFrame(this), "SlidePictureToolsPanel", QRect(8, 420, 440, 132));

    SlideCaptionPanel = named(new QGroupBox(QStringLiteral("Caption:"), this), "SlideCaptionPanel",
                              QRect(8, 556, 440, 116));
    label(SlideCaptionPanel, QStringLiteral("Upper:"), QRect(8, 22, 48, 22));
    CaptionUpperEF = named(new QLineEdit(SlideCaptionPanel), "CaptionUpperEF", QRect(56, 22, 250, 22));
    label(SlideCaptionPanel, QStringLiteral("Lower:"), QRect(8, 48, 48, 22));
    CaptionLowerEF = named(new QLineEdit(SlideCaptionPanel), "CaptionLowerEF", QRect(56, 48, 250, 22));
    label(SlideCaptionPanel, QStringLiteral("Background:"), QRect(8, 74, 80, 18));
    // The three background buttons share this panel as parent, so Qt lets only one of them be
    // checked at a time. Their order, solid, semi transparent, transparent, matches the values 0,
    // 1 and 2 used in fillCaptionControls.
    SSCaptionSolidRB = named(new QRadioButton(QStringLiteral("Solid"), SlideCaptionPanel),
                             "SSCaptionSolidRB", QRect(88, 74, 60, 18));
    SSCaptionSemiTransparentRB =
        named(new QRadioButton(QStringLiteral("Semi Transparent"), SlideCaptionPanel),
              "SSCaptionSemiTransparentRB", QRect(148, 74, 124, 18));
    SSCaptionTransparentRB = named(new QRadioButton(QStringLiteral("Transparent"), SlideCaptionPanel),
                                   "SSCaptionTransparentRB", QRect(272, 74, 100, 18));
    SSCaptionOutlineCB = named(new QCheckBox(QStringLiteral("Outline Caption"), SlideCaptionPanel),
                               "SSCaptionOutlineCB", QRect(8, 94, 130, 18));
    SSIsPanoCB = named(new QCheckBox(QStringLiteral("Is Pano Image"), SlideCaptionPanel),
                       "SSIsPanoCB", QRect(148, 94, 124, 18));
    // The filter lets eventFilter note which caption field was pressed last.
    CaptionUpperEF->installEventFilter(this);
    CaptionLowerEF->installEventFilter(this);

    // The slide list and its buttons.
    auto button = [this](const char* name, const QString& text, const QRect& geometry) {
        return named(new QPushButton(text, this), name, geometry);
    };
    auto imageButton = [this](const char* name, QStyle::StandardPixmap icon, const QString& tip,
                              const QRect& geometry) {
        auto* b = named(new QToolButton(this), name, geometry);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        return b;
    };
    SSFilesListBox = named(new QListWidget(this), "SSFilesListBox", QRect(460, 8, 220, 300));
    SSMoveUpCtrl = imageButton("SSMoveUpCtrl", QStyle::SP_ArrowUp, QStringLiteral("Move Up"),
                               QRect(686, 8, 32, 32));
    SSMoveDownCtrl = imageButton("SSMoveDownCtrl", QStyle::SP_ArrowDown,
                                 QStringLiteral("Move Down"), QRect(686, 44, 32, 32));
    SSTrashCtrl = imageButton("SSTrashCtrl", QStyle::SP_TrashIcon, QStringLiteral("Delete"),
                              QRect(686, 80, 32, 32));
    SSAddImageBtn = button("SSAddImageBtn", QStringLiteral("Add Slideshow Image(s)"),
                           QRect(728, 8, 220, 28));
    btnPasteSSFromClipboard = button("btnPasteSSFromClipboard",
                                     QStringLiteral("Paste from CLipboard"), QRect(728, 40, 220, 28));
    btnSSRevert = button("btnSSRevert", QStringLiteral("Revert to Original"), QRect(728, 72, 220, 28));
    btnClrAll = button("btnClrAll", QStringLiteral("Clr All"), QRect(728, 104, 220, 28));
    // Stays hidden but is still kept up to date: adding slides writes the current slide's file
    // into it, deleting or clearing empties it.
    SSCurrentImageFileSpecTB =
        named(new QLineEdit(this), "SSCurrentImageFileSpecTB", QRect(728, 136, 220, 22));
    SSCurrentImageFileSpecTB->hide();
    IsPanoPicCB = named(new QCheckBox(QStringLiteral("Is Panorama Picture Slideshow"), this),
                        "IsPanoPicCB", QRect(728, 160, 220, 20));
    IsPanoPicCB->hide();

    // The show settings.
    auto* durationChars = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), this);
    label(this, QStringLiteral("Slide Duration (sec):"), QRect(460, 320, 140, 22));
    SlideDurationEF = named(new QLineEdit(QStringLiteral("1.0"), this), "SlideDurationEF",
                            QRect(604, 320, 60, 22));
    // The pattern limits characters, not form: "1.5", "1,5" and an empty field all pass. The value
    // is therefore handed on as text and must not be assumed to be a well-formed number.
    SlideDurationEF->setValidator(durationChars);
    label(this, QStringLiteral("Fade Time (sec):"), QRect(460, 346, 140, 22));
    TransitionDurationEF = named(new QLineEdit(QStringLiteral("1.0"), this), "TransitionDurationEF",
                                 QRect(604, 346, 60, 22));
    TransitionDurationEF->setValidator(durationChars);
    auto check = [this](const char* name, const QString& text, const QRect& geometry) {
        return named(new QCheckBox(text, this), name, geometry);
    };
    ManualControlledShowCB = check("ManualControlledShowCB", QStringLiteral("Manual Controlled Show"),
                                   QRect(460, 376, 200, 20));
    CarouselStyleCB = check("CarouselStyleCB", QStringLiteral("Carousel Style"), QRect(460, 400, 130, 20));
    SSVerticalCB = named(new QRadioButton(QStringLiteral("Vertical"), this), "SSVerticalCB",
                         QRect(596, 400, 90, 20));
    // A radio button that excludes itself from grouping can be switched off again by a second
    // click, so it works as an on/off choice here.
    SSVerticalCB->setAutoExclusive(false);
    SSLoopCB = check("SSLoopCB", QStringLiteral("Continuous Loop"), QRect(460, 424, 200, 20));
    TapSingleSSCB = check("TapSingleSSCB", QStringLiteral("Tap"), QRect(460, 448, 60, 20));
    // Starts with the wording for a horizontal show; SSVerticalCBChange swaps it when the
    // direction changes.
    TapLeftRightSSCB = check("TapLeftRightSSCB", TapSidesText(false), QRect(524, 448, 160, 20));
    SSVisibleAtStartupCB = check("SSVisibleAtStartupCB", QStringLiteral("Visible at Startup"),
                                 QRect(460, 472, 200, 20));
    SSAddClosingXCB = check("SSAddClosingXCB", QStringLiteral("Add Closing X"), QRect(460, 496, 200, 20));

    label(this, QStringLiteral("BG Fill Color:"), QRect(700, 320, 100, 22));
    // Shows the fill in force. It is made without swatch(), so it gets no event filter and a click
    // on it picks nothing.
    ssBGFillColorRect = named(new QFrame(this), "ssBGFillColorRect", QRect(804, 320, 40, 22));
    label(this, QStringLiteral("Set Fill Color:"), QRect(700, 352, 100, 22));
    SSFillBlackRect = swatch("SSFillBlackRect", 0xFF000000, QRect(804, 352, 22, 22));
    SSFillWhiteRect = swatch("SSFillWhiteRect", 0xFFFFFFFF, QRect(832, 352, 22, 22));
    label(this, QStringLiteral("No Fill:"), QRect(700, 380, 100, 22));
    // Colour 0 has zero alpha and stands for no fill, unlike black, which is 0xFF000000.
    ssFillNoneRect = swatch("ssFillNoneRect", 0, QRect(804, 380, 22, 22));
    label(this, QStringLiteral("Last Color:"), QRect(700, 408, 100, 22));
    SSLastColorRect = swatch("SSLastColorRect", 0xFF808080, QRect(804, 408, 22, 22));
    label(this, QStringLiteral("Picked Color:"), QRect(700, 436, 100, 22));
    SSPickedColorRect = swatch("SSPickedColorRect", 0xFF808080, QRect(804, 436, 22, 22));
    btnSSApplyBGColorToAll = button("btnSSApplyBGColorToAll", QStringLiteral("Apply to All"),
                                    QRect(700, 464, 120, 26));
    btnSSApplyBGColorToAll->hide();

    SSOKBtn = button("SSOKBtn", QStringLiteral("OK"), QRect(860, 640, 88, 28));
    SSCancelBtn = button("SSCancelBtn", QStringLiteral("Cancel"), QRect(764, 640, 88, 28));
    btnSlideshowHelp = button("btnSlideshowHelp", QStringLiteral("Help"), QRect(460, 640, 88, 28));

    connect(SSFilesListBox, &QListWidget::itemClicked, this, &TSSForm::SSFilesListBoxItemClick);
    connect(SSAddImageBtn, &QPushButton::clicked, this, &TSSForm::SSAddImageBtnClick);
    connect(SSMoveUpCtrl, &QToolButton::clicked, this, &TSSForm::SSMoveUpCtrlClick);
    connect(SSMoveDownCtrl, &QToolButton::clicked, this, &TSSForm::SSMoveDownCtrlClick);
    connect(SSTrashCtrl, &QToolButton::clicked, this, &TSSForm::SSTrashCtrlClick);
    connect(btnClrAll, &QPushButton::clicked, this, &TSSForm::btnClrAllClick);
    connect(btnSSRevert, &QPushButton::clicked, this, &TSSForm::btnSSRevertClick);
    connect(btnPasteSSFromClipboard, &QPushButton::clicked, this,
            &TSSForm::btnPasteSSFromClipboardClick);
    // Uses toggled rather than clicked, so a change made by code also updates the tap wording.
    connect(SSVerticalCB, &QRadioButton::toggled, this, &TSSForm::SSVerticalCBChange);
    connect(SSOKBtn, &QPushButton::clicked, this, &TSSForm::SSOKBtnClick);
    connect(SSCancelBtn, &QPushButton::clicked, this, &TSSForm::SSCancelBtnClick);
    connect(btnSlideshowHelp, &QPushButton::clicked, this, &TSSForm::btnSlideshowHelpClick);

    // Hands the picture tools the widgets they work on, plus a callback to showPicture, so that
    // pictures they produce are fitted by the same code as those shown from the list.
    PictureTools = new SlidePictureTools(
        app, this,
        {.SlidePictureToolsPanel = SlidePictureToolsPanel,
         .SlideCaptionPanel = SlideCaptionPanel,
         .SlideViewArea = SlideViewArea,
         .SSBGRect = SSBGRect,
         .SSImage = SSImage,
         .CaptionUpperEF = CaptionUpperEF,
         .CaptionLowerEF = CaptionLowerEF,
         .SSCaptionOutlineCB = SSCaptionOutlineCB,
         .SSCaptionSolidRB = SSCaptionSolidRB,
         .SSCaptionSemiTransparentRB = SSCaptionSemiTransparentRB,
         .SSCaptionTransparentRB = SSCaptionTransparentRB,
         .SSIsPanoCB = SSIsPanoCB,
         .showPicture = [this](const kv::pixels::Bitmap& picture) { showPicture(picture); }});
}

// Makes a clickable colour frame. The colour painted here is only the first one: a click reads the
// frame's swatchColour property at that moment, not this argument.
QFrame* TSSForm::swatch(const char* name, QRgb colour, const QRect& geometry)
{
    auto* frame = named(new QFrame(this), name, geometry);
    PaintFillSwatch(frame, colour);
    frame->setCursor(Qt::PointingHandCursor);
    frame->installEventFilter(this);
    return frame;
}

// Handles presses of any mouse button on the caption fields and the swatches. A press on a field
// is noted, 0 for upper and 1 for lower, and then passed on so the field still gets its cursor.
bool TSSForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == CaptionUpperEF)
            mApp.projects.lastCaptionField = 0;
        else if (watched == CaptionLowerEF)
            mApp.projects.lastCaptionField = 1;
        else if (auto* frame = qobject_cast<QFrame*>(watched);
                 frame && frame->property("swatchColour").isValid()) {
            // The property holds all 32 bits, alpha included, so no fill and black stay distinct.
            // Returning true ends the press here.
            fillSwatchClick(QRgb(frame->property("swatchColour").toUInt()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Loads the stored settings into the controls and opens with no slide selected, empty captions and
// an empty preview.
void TSSForm::openFromMenus()
{
    BeginSlideshowEditing(mApp.doc, mApp.projects);
    const PageProjectSettings& m = mApp.page.multiPage;
    // The background must have its shape before a picture is shown, because showPicture fits the
    // picture to this geometry.
    SSBGRect->setGeometry(SlideViewBackground(m.slideshowHolder.ratio));
    const ShowSettingsChoice c = ShowSettingsOf(m);
    CarouselStyleCB->setChecked(c.carousel);
    ManualControlledShowCB->setChecked(c.manualControlled);
    SSLoopCB->setChecked(c.loop);
    TapSingleSSCB->setChecked(c.tap);
    TapLeftRightSSCB->setChecked(c.tapSides);
    SSVisibleAtStartupCB->setChecked(c.visibleAtStartup);
    SSAddClosingXCB->setChecked(c.closingX);
    // The carousel's direction is shown as stored, so that "OK" keeps it.
    SSVerticalCB->setChecked(c.vertical);
    // Called directly because toggled is not emitted when the button already had the stored state.
    SSVerticalCBChange();
    SlideDurationEF->setText(c.slideDuration);
    TransitionDurationEF->setText(c.fadeTime);
    SSCaptionSolidRB->setChecked(true);
    SSCaptionOutlineCB->setChecked(false);
    CaptionUpperEF->clear();
    CaptionLowerEF->clear();
    showPicture(Bitmap());
    setFill(c.fillColor);
    // A picked colour of 0 means none is available, so the swatch falls back to opaque grey.
    PaintFillSwatch(SSPickedColorRect, mApp.view.canvas.pickedColor != 0 ? mApp.view.canvas.pickedColor
                                                                     : 0xFF808080);
    refillList();
    // refillList may just have selected the current slide's row; both calls are needed to drop the
    // selection and the current row.
    SSFilesListBox->clearSelection();
    SSFilesListBox->setCurrentRow(-1);
    // Showing a hidden window triggers showEvent and so FormActivate. If the window is already
    // visible that does not happen, and the next two calls just bring it forward.
    show();
    raise();
    activateWindow();
}

void TSSForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormActivate();
}

// Runs after openFromMenus has filled the controls, so the two ticks set here win over the earlier
// ones. Brightness and contrast start again from step 0, and a leftover crop frame is hidden.
void TSSForm::FormActivate()
{
    const PageProjectSettings& m = mApp.page.multiPage;
    CarouselStyleCB->setChecked(m.carouselStyleSS);
    SSLoopCB->setChecked(m.loopSS);
    PictureTools->hideCropFrame();
    mApp.projects.slideBrightnessStep = 0;
    mApp.projects.slideContrastStep = 0;
    SSOKBtn->setFocus();
}

// Rebuilds the list from the slide records and selects the current slide again. With currentSlide
// 3 of 5, row 2 is selected; 0 or a number beyond the count selects nothing. Selecting by code
// does not emit itemClicked, so no edits are stored by it.
void TSSForm::refillList()
{
    const PageProjectSettings& m = mApp.page.multiPage;
    // Deletes the items, so a QListWidgetItem pointer obtained earlier must not be used after
    // this.
    SSFilesListBox->clear();
    for (int k = 1; k <= SlideCount(m); ++k)
        SSFilesListBox->addItem(SlideListName(m, k));
    const int current = mApp.projects.currentSlide;
    if (current >= 1 && current <= SSFilesListBox->count())
        SSFilesListBox->setCurrentRow(current - 1);
}

// Gives the selected slide's number, or 0 for none. The current row alone is not enough: after
// clearSelection a row can still be current without being selected, as happens after a deletion.
int TSSForm::selectedSlide() const
{
    const int row = SSFilesListBox->currentRow();
    return row >= 0 && SSFilesListBox->currentItem() && SSFilesListBox->currentItem()->isSelected()
               ? row + 1
               : 0;
}

// An empty bitmap clears and hides the label, which is how the other methods blank the preview.
void TSSForm::showPicture(const Bitmap& picture)
{
    if (picture.isEmpty()) {
        SSImage->clear();
        SSImage->hide();
        return;
    }
    SSImage->setPixmap(QPixmap::fromImage(picture.image()));
    SSImage->setGeometry(SlideViewPicture(SSBGRect->geometry(), picture.size()));
    SSImage->show();
}

void TSSForm::showCurrentSlide()
{
    const int k = mApp.projects.currentSlide;
    showPicture(k > 0 ? SlidePictureWithCaptions(mApp, k) : Bitmap());
}

// Writes the caption fields, outline and panorama ticks to the slide in currentSlide, not to the
// row selected in the list. After a click the list already points at the new slide, while the
// fields still hold the old one's texts.
void TSSForm::storeCurrentSlideEdits()
{
    StoreSlideEdits(mApp.doc, mApp.projects.currentSlide,
                    {CaptionUpperEF->text(), CaptionLowerEF->text(), SSCaptionOutlineCB->isChecked(),
                     SSIsPanoCB->isChecked()});
}

void TSSForm::fillCaptionControls(int k)
{
    const SlideRecord f = SlideAt(mApp.page.multiPage, k);
    CaptionUpperEF->setText(f.captionUpper);
    CaptionLowerEF->setText(f.captionLower);
    QRadioButton* semi[] = {SSCaptionSolidRB, SSCaptionSemiTransparentRB, SSCaptionTransparentRB};
    // Clamping keeps the index inside the array: a stored 7 checks Transparent, a stored -1 checks
    // Solid. Checking one button unchecks the other two.
    semi[std::clamp(f.captionSemi, 0, 2)]->setChecked(true);
    SSCaptionOutlineCB->setChecked(f.captionOutline == 1);
    SSIsPanoCB->setChecked(f.isPano == 1);
}

void TSSForm::SSFilesListBoxItemClick(QListWidgetItem* item)
{
    if (!item)
        return;
    // Must come before fillCaptionControls, which overwrites the fields with the clicked slide's
    // values.
    storeCurrentSlideEdits();
    PictureTools->hideCropFrame();
    const int k = SSFilesListBox->row(item) + 1;
    fillCaptionControls(k);
    const Bitmap picture = SlidePictureWithCaptions(mApp, k);
    if (picture.isEmpty())
        mApp.prompter.message(QString::fromLatin1(kSlideMissingMessage));
    showPicture(picture);
    // A slide whose picture is missing is still selected, after the message, so it can be deleted
    // or reverted.
    SelectSlide(mApp.doc, mApp.projects, k);
}

// Blanks the preview while files are chosen. If none are added, the last two calls bring back the
// list and the current slide's picture.
void TSSForm::SSAddImageBtnClick()
{
    showPicture(Bitmap());
    storeCurrentSlideEdits();
    if (ChooseAndAddSlides(mApp) > 0) {
        const int k = mApp.projects.currentSlide;
        // The slides table is indexed by the slide number itself, without subtracting 1 as for
        // list rows.
        SSCurrentImageFileSpecTB->setText(mApp.page.multiPage.slides[size_t(k)].fileSpec);
        fillCaptionControls(k);
    }
    refillList();
    showCurrentSlide();
}

void TSSForm::SSMoveUpCtrlClick()
{
    // Edits are stored before the move, while the slide still has the number they were made under.
    storeCurrentSlideEdits();
    if (MoveSlideAndSelect(mApp.doc, mApp.projects, selectedSlide(), -1) > 0)
        refillList();
}

void TSSForm::SSMoveDownCtrlClick()
{
    storeCurrentSlideEdits();
    if (MoveSlideAndSelect(mApp.doc, mApp.projects, selectedSlide(), 1) > 0)
        refillList();
}

void TSSForm::SSTrashCtrlClick()
{
    const int k = selectedSlide();
    if (k == 0)
        return;
    storeCurrentSlideEdits();
    DeleteSlideAndPicture(mApp.doc, mApp.projects, k);
    refillList();
    // Leaves no slide selected, so pressing Delete again does nothing until another slide is
    // chosen.
    SSFilesListBox->clearSelection();
    SSCurrentImageFileSpecTB->clear();
    showPicture(Bitmap());
}

void TSSForm::btnClrAllClick()
{
    // A false result leaves the list and preview as they are.
    if (!ClearAllSlides(mApp.doc, mApp.projects, mApp.prompter))
        return;
    refillList();
    SSCurrentImageFileSpecTB->clear();
    showPicture(Bitmap());
}

void TSSForm::btnSSRevertClick()
{
    const int k = selectedSlide();
    if (k == 0)
        return;
    storeCurrentSlideEdits();
    if (!RevertSlide(mApp.doc, mApp.projects, mApp.prompter, k))
        return;
    refillList();
    // Refills the fields from the reverted record; otherwise the next store would write the old
    // texts back over it.
    fillCaptionControls(k);
    showCurrentSlide();
}

void TSSForm::btnPasteSSFromClipboardClick()
{
    storeCurrentSlideEdits();
    const int k = PasteSlideFromClipboard(mApp);
    if (k == 0)
        return;
    refillList();
    // Uses the number the paste returned and shows the working picture itself, without going
    // through the caption drawing used by showCurrentSlide.
    showPicture(SlideWorkingPicture(mApp.doc, k));
}

void TSSForm::SSVerticalCBChange()
{
    TapLeftRightSSCB->setText(TapSidesText(SSVerticalCB->isChecked()));
}

// Keeps the colour for OK and paints it as the current fill. It writes nothing to the page, so
// openFromMenus can use it while loading.
void TSSForm::setFill(QRgb colour)
{
    mFill = colour;
    PaintFillSwatch(ssBGFillColorRect, colour);
}

void TSSForm::fillSwatchClick(QRgb colour)
{
    setFill(colour);
    // The extension follows the fill at once, without waiting for OK.
    mApp.page.multiPage.slideshowHolder.ext = SlideExtensionForFill(colour);
}

void TSSForm::SSOKBtnClick()
{
    // The last typed captions have not been stored by any slide change yet, so they are saved
    // before the settings are applied.
    storeCurrentSlideEdits();
    ShowSettingsChoice c;
    c.slideDuration = SlideDurationEF->text();
    c.fadeTime = TransitionDurationEF->text();
    c.manualControlled = ManualControlledShowCB->isChecked();
    c.carousel = CarouselStyleCB->isChecked();
    c.loop = SSLoopCB->isChecked();
    c.vertical = SSVerticalCB->isChecked();
    c.tap = TapSingleSSCB->isChecked();
    c.tapSides = TapLeftRightSSCB->isChecked();
    c.visibleAtStartup = SSVisibleAtStartupCB->isChecked();
    c.closingX = SSAddClosingXCB->isChecked();
    c.fillColor = mFill;
    ApplyShowSettings(mApp.doc, mApp.projects, c);
    close();
}

// Closes without storing the caption fields or applying the show settings. Slide changes that
// other buttons have already written are not undone here.
void TSSForm::SSCancelBtnClick()
{
    close();
}

void TSSForm::btnSlideshowHelpClick()
{
    mApp.windows.showPopupHelp(QStringLiteral("Slideshows"));
}
