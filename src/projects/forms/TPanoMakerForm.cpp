#include "projects/forms/TPanoMakerForm.h"

#include "base/AppContext.h"
#include "base/Conversions.h"
#include "page/PageDocument.h"
#include "pixels/Primitives.h"
#include "platform/forms/PlacedWidgets.h"
#include "projects/ProjectSettings.h"
#include "projects/filmstrip/FilmstripEditing.h"
#include "projects/filmstrip/FilmstripSet.h"
#include "projects/forms/SlideCropFrame.h"
#include "projects/slideshow/SlidePictures.h"
#include "platform/forms/OpenFormFlag.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVariant>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::projects;

namespace {

constexpr int kPreviewBox = 400;

FilmstripSet& filmstrip(AppContext& app)
{
    return app.projects.filmstrip;
}

}  // namespace

TPanoMakerForm::TPanoMakerForm(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("PanoMakerForm"));
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, objectName());
    setWindowTitle(QStringLiteral("Filmstrip Image Maker"));
    setFixedSize(913, 638);

    auto button = [](QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
        return named(new QPushButton(text, parent), name, geometry);
    };
    auto imageButton = [this](const char* name, QStyle::StandardPixmap icon, const QString& tip,
                              const QRect& geometry) {
        auto* b = named(new QToolButton(this), name, geometry);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        return b;
    };

    // The current picture and its crop frame.
    PanoBGImage = named(new QFrame(this), "PanoBGImage", QRect(8, 8, kPreviewBox, kPreviewBox));
    PanoBGImage->setStyleSheet(QStringLiteral("QFrame#PanoBGImage { background-color: #404040; }"));
    PanoImage = named(new QLabel(PanoBGImage), "PanoImage", QRect(0, 0, kPreviewBox, kPreviewBox));
    PanoImage->setScaledContents(true);
    PanoCropSelection = new SlideCropFrame(PanoImage);
    PanoCropSelection->setObjectName(QStringLiteral("PanoCropSelection"));
    PanoCropSelection->onChanged = [this] { placeCropButtons(); };
    PanoDoCropBtn = button(PanoBGImage, "PanoDoCropBtn", QStringLiteral("Crop"), QRect(0, 0, 56, 22));
    PanoCancelCropBtn = button(PanoBGImage, "PanoCancelCropBtn", QStringLiteral("Cancel"), QRect(0, 0, 56, 22));
    PanoDoCropBtn->hide();
    PanoCancelCropBtn->hide();

    // Crop, turn and restore.
    CropWithImgRatioBtn = button(this, "CropWithImgRatioBtn", QStringLiteral("Crop with Image Ratio"),
                                 QRect(8, 414, 140, 26));
    CropRandom = button(this, "CropRandom", QStringLiteral("Crop Random"), QRect(152, 414, 90, 26));
    Button5 = button(this, "Button5", QStringLiteral("Crop with Saved Ratio"), QRect(246, 414, 162, 26));
    Button7 = button(this, "Button7", QStringLiteral("Save Image Ratio"), QRect(246, 444, 162, 26));
    FlipHorizBtn = button(this, "FlipHorizBtn", QStringLiteral("Flip H"), QRect(8, 444, 56, 26));
    FlipVertBtn = button(this, "FlipVertBtn", QStringLiteral("Flip V"), QRect(68, 444, 56, 26));
    Button2 = button(this, "Button2", QStringLiteral("Rotate 90 deg. CW"), QRect(8, 474, 124, 26));
    Button3 = button(this, "Button3", QStringLiteral("Rotate 90 deg. CCW"), QRect(136, 474, 128, 26));
    Button4 = button(this, "Button4", QStringLiteral("Restore Original Image"), QRect(268, 474, 140, 26));

    AdjustImageGroup = named(new QGroupBox(QStringLiteral("Adjust Image"), this), "AdjustImageGroup",
                             QRect(8, 506, 400, 84));
    label(AdjustImageGroup, QStringLiteral("Brightness:"), QRect(8, 22, 80, 24));
    btnBrightnessMinus = button(AdjustImageGroup, "btnBrightnessMinus", QStringLiteral("-"), QRect(90, 22, 30, 24));
    btnBrightnessPlus = button(AdjustImageGroup, "btnBrightnessPlus", QStringLiteral("+"), QRect(124, 22, 30, 24));
    label(AdjustImageGroup, QStringLiteral("Contrast:"), QRect(8, 52, 80, 24));
    btnContrastMinus = button(AdjustImageGroup, "btnContrastMinus", QStringLiteral("-"), QRect(90, 52, 30, 24));
    btnContrastPlus = button(AdjustImageGroup, "btnContrastPlus", QStringLiteral("+"), QRect(124, 52, 30, 24));
    btnApplyAdjustmentsToPanoImage = button(AdjustImageGroup, "btnApplyAdjustmentsToPanoImage",
                                            QStringLiteral("Apply"), QRect(180, 36, 80, 26));

    // The picture list.
    PanoAddImageBtn = button(this, "PanoAddImageBtn", QStringLiteral("Add Image(s)"), QRect(420, 8, 130, 28));
    btnPasteFromClipboard =
        button(this, "btnPasteFromClipboard", QStringLiteral("Paste Clipboard"), QRect(554, 8, 130, 28));
    btnRecallLastImageSet =
        button(this, "btnRecallLastImageSet", QStringLiteral("Recall Last Image Set"), QRect(420, 40, 264, 26));
    btnRecallLastImageSet->hide();
    PanoFilesListBox = named(new QListWidget(this), "PanoFilesListBox", QRect(420, 40, 224, 300));
    PanoMoveUpCtrl = imageButton("PanoMoveUpCtrl", QStyle::SP_ArrowUp, QStringLiteral("Move Up"),
                                 QRect(650, 40, 32, 32));
    PanoMoveDownCtrl = imageButton("PanoMoveDownCtrl", QStyle::SP_ArrowDown, QStringLiteral("Move Down"),
                                   QRect(650, 76, 32, 32));
    PanoTrashCtrl = imageButton("PanoTrashCtrl", QStyle::SP_TrashIcon, QStringLiteral("Delete"),
                                QRect(650, 112, 32, 32));
    btnClrAll = button(this, "btnClrAll", QStringLiteral("Clr All"), QRect(650, 150, 34, 26));
    btnCopyToClipboard = button(this, "btnCopyToClipboard", QStringLiteral("Copy"), QRect(650, 180, 34, 26));
    Label8 = named(new QLabel(QStringLiteral("NOTE: Filmstips with more that 8 - 10 images may lose some "
                                             "resolution on webpage display."),
                              this),
                   "Label8", QRect(420, 344, 264, 44));
    Label8->setWordWrap(true);

    // The caption of the current picture.
    label(this, QStringLiteral("Caption Text:"), QRect(420, 388, 100, 20));
    DescriptiveTextEF = named(new QLineEdit(this), "DescriptiveTextEF", QRect(420, 408, 264, 24));
    TextSizeBtn = button(this, "TextSizeBtn", QStringLiteral("Text Size"), QRect(420, 436, 84, 26));
    btnTextColorScheme = button(this, "btnTextColorScheme", QStringLiteral("Color"), QRect(508, 436, 84, 26));
    TextUpdateButton = button(this, "TextUpdateButton", QStringLiteral("Update Text"), QRect(420, 466, 130, 26));
    ClearTextBtn = button(this, "ClearTextBtn", QStringLiteral("Clear Text"), QRect(554, 466, 130, 26));

    // The strip's look.
    label(this, QStringLiteral("Filmstrip Orientation:"), QRect(700, 8, 200, 20));
    PanoHorizontalRB = named(new QRadioButton(QStringLiteral("Horiz."), this), "PanoHorizontalRB",
                             QRect(700, 30, 80, 20));
    PanoVerticalRB = named(new QRadioButton(QStringLiteral("Vert."), this), "PanoVerticalRB", QRect(790, 30, 80, 20));
    PanoHorizontalRB->setChecked(true);
    label(this, QStringLiteral("Pano BG Color:"), QRect(700, 60, 130, 22));
    PanoBGColorRect = named(new QFrame(this), "PanoBGColorRect", QRect(840, 60, 40, 22));
    label(this, QStringLiteral("Images Frame Color:"), QRect(700, 88, 130, 22));
    PanoFrameColorRect = named(new QFrame(this), "PanoFrameColorRect", QRect(840, 88, 40, 22));
    paintSwatch(PanoBGColorRect, 0xFF000000);
    paintSwatch(PanoFrameColorRect, 0xFFFFFFFF);
    PanoBGColorRect->installEventFilter(this);
    PanoFrameColorRect->installEventFilter(this);
    PanoColorBox = named(new QListWidget(this), "PanoColorBox", QRect(700, 116, 200, 150));
    for (const QString& name : QColor::colorNames()) {
        auto* item = new QListWidgetItem(name, PanoColorBox);
        QPixmap chip(12, 12);
        chip.fill(QColor::fromString(name));
        item->setIcon(QIcon(chip));
    }
    PanoColorBox->setEnabled(false);
    PanoFrameImagesCB = named(new QCheckBox(QStringLiteral("Frame Images"), this), "PanoFrameImagesCB",
                              QRect(700, 272, 200, 20));
    PanoFrameImagesCB->setChecked(true);
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto* frameSizeLabel = label(this, QStringLiteral("Frame Size:"), QRect(700, 296, 100, 22));
    FrameSizeEF = named(new QLineEdit(QStringLiteral("10"), this), "FrameSizeEF", QRect(810, 296, 40, 22));
    FrameSizeEF->setValidator(digits);
    FrameSizeEF->setMaxLength(2);
    auto* separationLabel = label(this, QStringLiteral("Image Separation:"), QRect(700, 322, 110, 22));
    ImageSeparationEF = named(new QLineEdit(QStringLiteral("50"), this), "ImageSeparationEF", QRect(810, 322, 40, 22));
    ImageSeparationEF->setValidator(digits);
    ImageSeparationEF->setMaxLength(3);
    for (QWidget* w : {static_cast<QWidget*>(frameSizeLabel), static_cast<QWidget*>(FrameSizeEF),
                       static_cast<QWidget*>(separationLabel), static_cast<QWidget*>(ImageSeparationEF)})
        w->hide();

    // Making the strip.
    btnMakePano = button(this, "btnMakePano", QStringLiteral("Create Filmstrip"), QRect(700, 400, 200, 30));
    btnSavePanoImage = button(this, "btnSavePanoImage", QStringLiteral("Save Filmstrip"), QRect(700, 436, 200, 28));
    btnSavePanoImage->setEnabled(false);
    btnCopyPanoToClipboard =
        button(this, "btnCopyPanoToClipboard", QStringLiteral("Copy to Clipboard"), QRect(700, 468, 200, 28));
    btnCreatePanoImage = button(this, "btnCreatePanoImage", QStringLiteral("Create Pano Image"), QRect(700, 500, 200, 28));
    btnCreatePanoImage->hide();
    PanoOKBtn = button(this, "PanoOKBtn", QStringLiteral("Close"), QRect(800, 600, 100, 30));

    // Hidden fields.
    PanoCurrentImageFileSpecTB = named(new QLineEdit(this), "PanoCurrentImageFileSpecTB", QRect(420, 600, 200, 22));
    PanoCurrentImageFileSpecTB->hide();
    IsPanoPicCB = named(new QCheckBox(QStringLiteral("Is Panorama Picture Slideshow"), this), "IsPanoPicCB",
                        QRect(420, 570, 220, 20));
    IsPanoPicCB->hide();
    Selection1 = named(new QFrame(this), "Selection1", QRect(8, 8, 100, 100));
    Button1 = button(Selection1, "Button1", QStringLiteral("Do Crop"), QRect(0, 0, 60, 22));
    Selection1->hide();

    // The preview of the made strip, over everything else.
    ViewPanel = named(new QFrame(this), "ViewPanel", QRect(20, 20, 520, 570));
    ViewPanel->setStyleSheet(QStringLiteral("QFrame#ViewPanel { background-color: #708090; }"));
    ScrollBox1 = named(new QScrollArea(ViewPanel), "ScrollBox1", QRect(10, 10, 500, 530));
    Image1 = named(new QLabel, "Image1", QRect(0, 0, 1, 1));
    ScrollBox1->setWidget(Image1);
    btnViewPanelHide = button(ViewPanel, "btnViewPanelHide", QStringLiteral("Close Preview Window"), QRect(0, 0, 160, 22));
    ViewPanel->hide();

    auto on = [this](QAbstractButton* b, void (TPanoMakerForm::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    connect(PanoFilesListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PanoFilesListBoxItemClick(item); });
    connect(PanoColorBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PanoColorBoxItemClick(item); });
    connect(FrameSizeEF, &QLineEdit::textEdited, this, [this] { FrameSizeEFKeyUp(); });
    connect(ImageSeparationEF, &QLineEdit::textEdited, this, [this] { ImageSeparationEFKeyUp(); });
    on(PanoAddImageBtn, &TPanoMakerForm::PanoAddImageBtnClick);
    on(btnPasteFromClipboard, &TPanoMakerForm::btnPasteFromClipboardClick);
    on(PanoMoveUpCtrl, &TPanoMakerForm::PanoMoveUpCtrlClick);
    on(PanoMoveDownCtrl, &TPanoMakerForm::PanoMoveDownCtrlClick);
    on(PanoTrashCtrl, &TPanoMakerForm::PanoTrashCtrlClick);
    on(btnClrAll, &TPanoMakerForm::btnClrAllClick);
    on(CropRandom, &TPanoMakerForm::CropRandomClick);
    on(CropWithImgRatioBtn, &TPanoMakerForm::CropWithImgRatioBtnClick);
    on(Button5, &TPanoMakerForm::Button5Click);
    on(Button7, &TPanoMakerForm::Button7Click);
    on(PanoDoCropBtn, &TPanoMakerForm::PanoDoCropBtnClick);
    on(PanoCancelCropBtn, &TPanoMakerForm::PanoCancelCropBtnClick);
    on(Button2, &TPanoMakerForm::Button2Click);
    on(Button3, &TPanoMakerForm::Button3Click);
    on(FlipHorizBtn, &TPanoMakerForm::FlipHorizBtnClick);
    on(FlipVertBtn, &TPanoMakerForm::FlipVertBtnClick);
    on(Button4, &TPanoMakerForm::Button4Click);
    on(btnBrightnessMinus, &TPanoMakerForm::btnBrightnessMinusClick);
    on(btnBrightnessPlus, &TPanoMakerForm::btnBrightnessPlusClick);
    on(btnContrastMinus, &TPanoMakerForm::btnContrastMinusClick);
    on(btnContrastPlus, &TPanoMakerForm::btnContrastPlusClick);
    on(btnApplyAdjustmentsToPanoImage, &TPanoMakerForm::btnApplyAdjustmentsToPanoImageClick);
    on(TextSizeBtn, &TPanoMakerForm::TextSizeBtnClick);
    on(btnTextColorScheme, &TPanoMakerForm::btnTextColorSchemeClick);
    on(TextUpdateButton, &TPanoMakerForm::TextUpdateButtonClick);
    on(ClearTextBtn, &TPanoMakerForm::ClearTextBtnClick);
    on(btnMakePano, &TPanoMakerForm::btnMakePanoClick);
    on(btnViewPanelHide, &TPanoMakerForm::btnViewPanelHideClick);
    on(btnSavePanoImage, &TPanoMakerForm::btnSavePanoImageClick);
    on(btnCopyPanoToClipboard, &TPanoMakerForm::btnCopyPanoToClipboardClick);
    on(PanoOKBtn, &TPanoMakerForm::PanoOKBtnClick);
}

void TPanoMakerForm::openFromMenus()
{
    if (parentWidget()) {
        const QRect owner = parentWidget()->window()->geometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    // Prepared at each opening, not at each activation: the window is activated again
    // whenever a chooser or an alert closes over it, and that must not drop the picture
    // the user just added or is working on.
    FormActivate();
    show();
    raise();
    activateWindow();
}

void TPanoMakerForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

bool TPanoMakerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == PanoBGColorRect)
            PanoBGColorRectClick();
        else if (watched == PanoFrameColorRect)
            PanoFrameColorRectClick();
    }
    return QWidget::eventFilter(watched, event);
}

void TPanoMakerForm::FormActivate()
{
    hideCropFrame();
    const bool first = !filmstrip(mApp).windowOpen;
    BeginFilmstripEditing(filmstrip(mApp), mApp.doc.folder);
    if (first) {
        btnSavePanoImage->setEnabled(false);
        Image1->clear();
        ViewPanel->hide();
    }
    refillList();
    PanoFilesListBox->setCurrentRow(-1);
    // Nothing is current after an opening, and the set may have been emptied meanwhile
    // by a new page: the preview shows no picture.
    LoadPanoImage(Bitmap());
    PanoOKBtn->setFocus();
}

void TPanoMakerForm::FormClose()
{
    EndFilmstripEditing(filmstrip(mApp), mApp.doc.folder);
    DescriptiveTextEF->clear();
    PanoFilesListBox->clearSelection();
}

void TPanoMakerForm::refillList()
{
    const FilmstripSet& set = filmstrip(mApp);
    PanoFilesListBox->clear();
    for (const FilmstripPicture& p : set.pictures)
        PanoFilesListBox->addItem(p.listName);
    PanoFilesListBox->setCurrentRow(set.current - 1);
}

void TPanoMakerForm::LoadPanoImage(const Bitmap& picture)
{
    if (picture.isEmpty()) {
        PanoImage->clear();
        return;
    }
    const QRectF shown = ShownSlideRect(QSizeF(picture.size()), QSizeF(kPreviewBox, kPreviewBox));
    PanoImage->setGeometry(shown.toRect());
    PanoImage->setPixmap(QPixmap::fromImage(picture.toImage()));
}

void TPanoMakerForm::showCurrentPicture()
{
    const FilmstripSet& set = filmstrip(mApp);
    if (!set.hasCurrent()) {
        LoadPanoImage(Bitmap());
        return;
    }
    const FilmstripPicture& p = set.at(set.current);
    LoadPanoImage(FilmstripCaptioned(filmstrip(mApp), set.current, p.picture, p.caption));
}

void TPanoMakerForm::afterChange(bool changed)
{
    if (changed)
        LoadPanoImage(FilmstripAdjustedPreview(filmstrip(mApp), DescriptiveTextEF->text()));
}

void TPanoMakerForm::PanoFilesListBoxItemClick(QListWidgetItem* item)
{
    hideCropFrame();
    SelectFilmstripPicture(filmstrip(mApp), PanoFilesListBox->row(item) + 1, DescriptiveTextEF->text());
    const FilmstripSet& set = filmstrip(mApp);
    DescriptiveTextEF->setText(set.hasCurrent() ? set.at(set.current).caption : QString());
    showCurrentPicture();
}

void TPanoMakerForm::PanoAddImageBtnClick()
{
    PanoImage->setGeometry(0, 0, kPreviewBox, kPreviewBox);
    if (ChooseAndAddFilmstripPictures(mApp) > 0) {
        DescriptiveTextEF->clear();
        const FilmstripSet& set = filmstrip(mApp);
        PanoCurrentImageFileSpecTB->setText(set.at(set.current).fileSpec);
        refillList();
        showCurrentPicture();
    }
}

void TPanoMakerForm::btnPasteFromClipboardClick()
{
    if (PasteFilmstripPicture(mApp) > 0) {
        DescriptiveTextEF->clear();
        refillList();
        showCurrentPicture();
    }
}

void TPanoMakerForm::PanoMoveUpCtrlClick()
{
    if (MoveFilmstripPicture(filmstrip(mApp), PanoFilesListBox->currentRow() + 1, -1) > 0)
        refillList();
}

void TPanoMakerForm::PanoMoveDownCtrlClick()
{
    if (MoveFilmstripPicture(filmstrip(mApp), PanoFilesListBox->currentRow() + 1, 1) > 0)
        refillList();
}

void TPanoMakerForm::PanoTrashCtrlClick()
{
    const int row = PanoFilesListBox->currentRow();
    if (row < 0)
        return;
    hideCropFrame();
    DeleteFilmstripPicture(filmstrip(mApp), mApp.doc.folder, row + 1);
    refillList();
    PanoCurrentImageFileSpecTB->clear();
    DescriptiveTextEF->clear();
    LoadPanoImage(Bitmap());
}

void TPanoMakerForm::btnClrAllClick()
{
    if (ClearAllFilmstripPictures(mApp.projects.filmstrip, mApp.doc.folder, mApp.prompter)) {
        hideCropFrame();
        refillList();
        PanoCurrentImageFileSpecTB->clear();
        DescriptiveTextEF->clear();
        LoadPanoImage(Bitmap());
    }
}

void TPanoMakerForm::btnRecallLastImageSetClick()
{
    hideCropFrame();
    RecallLastFilmstripSet(mApp.projects.filmstrip, mApp.doc.folder, mApp.prompter);
    refillList();
    const FilmstripSet& set = filmstrip(mApp);
    PanoCurrentImageFileSpecTB->setText(set.count() > 0 ? set.at(set.count()).fileSpec : QString());
    DescriptiveTextEF->clear();
    LoadPanoImage(Bitmap());
}

void TPanoMakerForm::showCropFrame(const QRectF& frame, double ratio)
{
    if (!filmstrip(mApp).hasCurrent())
        return;
    PanoCropSelection->showFrame(frame, ratio);
    PanoDoCropBtn->show();
    PanoCancelCropBtn->show();
    PanoDoCropBtn->raise();
    PanoCancelCropBtn->raise();
    placeCropButtons();
}

void TPanoMakerForm::hideCropFrame()
{
    PanoCropSelection->hide();
    PanoDoCropBtn->hide();
    PanoCancelCropBtn->hide();
}

void TPanoMakerForm::placeCropButtons()
{
    // Beside the frame's right edge, kept inside the preview box.
    const QRect frame = PanoCropSelection->geometry().translated(PanoImage->pos());
    const int x = std::min(frame.right() + 1, kPreviewBox - PanoDoCropBtn->width());
    PanoDoCropBtn->move(x, frame.top() + 4);
    PanoCancelCropBtn->move(x, frame.top() + 28);
}

void TPanoMakerForm::CropRandomClick()
{
    showCropFrame(FreeCropFrame(QSizeF(PanoImage->size())), 0);
}

void TPanoMakerForm::CropWithImgRatioBtnClick()
{
    const FilmstripSet& set = filmstrip(mApp);
    if (!set.hasCurrent())
        return;
    const Bitmap& p = set.at(set.current).picture;
    const double ratio = double(p.width()) / p.height();
    showCropFrame(RatioCropFrame(QSizeF(PanoImage->size()), ratio), ratio);
}

void TPanoMakerForm::Button5Click()
{
    if (!filmstrip(mApp).hasCurrent())
        return;
    if (const float ratio = SavedFilmstripRatio(mApp.projects.filmstrip, mApp.prompter); ratio > 0)
        showCropFrame(RatioCropFrame(QSizeF(PanoImage->size()), ratio), ratio);
}

void TPanoMakerForm::Button7Click()
{
    SaveFilmstripRatio(filmstrip(mApp));
}

void TPanoMakerForm::PanoDoCropBtnClick()
{
    const QRectF frame = PanoCropSelection->frame();
    hideCropFrame();
    if (CropFilmstripPicture(filmstrip(mApp), mApp.doc.folder, QSizeF(PanoImage->size()), frame, DescriptiveTextEF->text()))
        afterChange(true);
}

void TPanoMakerForm::PanoCancelCropBtnClick()
{
    hideCropFrame();
}

void TPanoMakerForm::Button2Click()
{
    hideCropFrame();
    afterChange(TurnFilmstripPicture(filmstrip(mApp), mApp.doc.folder, SlideTurn::Clockwise));
}

void TPanoMakerForm::Button3Click()
{
    hideCropFrame();
    afterChange(TurnFilmstripPicture(filmstrip(mApp), mApp.doc.folder, SlideTurn::Anticlockwise));
}

void TPanoMakerForm::FlipHorizBtnClick()
{
    afterChange(TurnFilmstripPicture(filmstrip(mApp), mApp.doc.folder, SlideTurn::FlipHorizontal));
}

void TPanoMakerForm::FlipVertBtnClick()
{
    afterChange(TurnFilmstripPicture(filmstrip(mApp), mApp.doc.folder, SlideTurn::FlipVertical));
}

void TPanoMakerForm::Button4Click()
{
    hideCropFrame();
    afterChange(RestoreFilmstripPicture(mApp.projects.filmstrip, mApp.doc.folder, mApp.prompter));
}

void TPanoMakerForm::adjustmentStep(bool brightness, int delta)
{
    afterChange(StepFilmstripAdjustment(filmstrip(mApp), brightness ? FilmstripAdjustment::Brightness : FilmstripAdjustment::Contrast, delta));
}

void TPanoMakerForm::btnBrightnessMinusClick()
{
    adjustmentStep(true, -1);
}

void TPanoMakerForm::btnBrightnessPlusClick()
{
    adjustmentStep(true, 1);
}

void TPanoMakerForm::btnContrastMinusClick()
{
    adjustmentStep(false, -1);
}

void TPanoMakerForm::btnContrastPlusClick()
{
    adjustmentStep(false, 1);
}

void TPanoMakerForm::btnApplyAdjustmentsToPanoImageClick()
{
    afterChange(ApplyFilmstripAdjustments(filmstrip(mApp), mApp.doc.folder));
}

void TPanoMakerForm::TextSizeBtnClick()
{
    LoadPanoImage(CycleFilmstripCaption(filmstrip(mApp), mApp.doc.folder, FilmstripCaptionCycle::TextSize, DescriptiveTextEF->text()));
}

void TPanoMakerForm::btnTextColorSchemeClick()
{
    LoadPanoImage(CycleFilmstripCaption(filmstrip(mApp), mApp.doc.folder, FilmstripCaptionCycle::Color, DescriptiveTextEF->text()));
}

void TPanoMakerForm::TextUpdateButtonClick()
{
    if (filmstrip(mApp).hasCurrent())
        LoadPanoImage(UpdateFilmstripCaption(filmstrip(mApp), mApp.doc.folder, DescriptiveTextEF->text()));
}

void TPanoMakerForm::ClearTextBtnClick()
{
    DescriptiveTextEF->clear();
}

void TPanoMakerForm::paintSwatch(QFrame* swatch, QRgb colour)
{
    swatch->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid gray; }")
                              .arg(QColor::fromRgba(colour).name(QColor::HexRgb)));
    swatch->setProperty("swatchColour", QVariant::fromValue(uint(colour)));
}

QRgb TPanoMakerForm::swatchColour(const QFrame* swatch) const
{
    return QRgb(swatch->property("swatchColour").toUInt());
}

void TPanoMakerForm::PanoBGColorRectClick()
{
    mColorTarget = 1;
    PanoColorBox->setEnabled(true);
}

void TPanoMakerForm::PanoFrameColorRectClick()
{
    mColorTarget = 2;
    PanoColorBox->setEnabled(true);
}

void TPanoMakerForm::PanoColorBoxItemClick(QListWidgetItem* item)
{
    if (!item)
        return;
    const QRgb colour = QColor::fromString(item->text()).rgba();
    paintSwatch(mColorTarget == 2 ? PanoFrameColorRect : PanoBGColorRect, colour);
    PanoColorBox->setEnabled(false);
}

void TPanoMakerForm::FrameSizeEFKeyUp()
{
    if (StrToIntSafe(FrameSizeEF->text()) > 20)
        FrameSizeEF->setText(QStringLiteral("20"));
}

void TPanoMakerForm::ImageSeparationEFKeyUp()
{
    if (StrToIntSafe(ImageSeparationEF->text()) > 100)
        ImageSeparationEF->setText(QStringLiteral("100"));
}

void TPanoMakerForm::btnMakePanoClick()
{
    // The caption being typed counts as the current picture's.
    if (filmstrip(mApp).hasCurrent())
        filmstrip(mApp).at(filmstrip(mApp).current).caption = DescriptiveTextEF->text();
    FilmstripOptions options;
    options.breadth = 1000;
    options.background = swatchColour(PanoBGColorRect);
    options.frameColor = swatchColour(PanoFrameColorRect);
    options.frame = PanoFrameImagesCB->isChecked() ? std::min(20, StrToIntSafe(FrameSizeEF->text())) : 0;
    options.orientation = PanoVerticalRB->isChecked() ? FilmstripOrientation::Vertical
                                                      : FilmstripOrientation::Horizontal;
    const Bitmap strip = CreateFilmstrip(mApp.projects.filmstrip, mApp.doc.folder, mApp.prompter, options);
    if (strip.isEmpty())
        return;
    btnSavePanoImage->setEnabled(true);
    ShowFilmstripPreview(strip);
}

void TPanoMakerForm::btnCreatePanoImageClick()
{
    if (filmstrip(mApp).hasCurrent())
        filmstrip(mApp).at(filmstrip(mApp).current).caption = DescriptiveTextEF->text();
    PanoOptions options;
    options.background = swatchColour(PanoBGColorRect);
    options.frameColor = swatchColour(PanoFrameColorRect);
    options.framed = PanoFrameImagesCB->isChecked();
    options.frame = std::min(20, StrToIntSafe(FrameSizeEF->text()));
    options.separation = std::min(100, StrToIntSafe(ImageSeparationEF->text()));
    options.orientation = PanoVerticalRB->isChecked() ? FilmstripOrientation::Vertical
                                                      : FilmstripOrientation::Horizontal;
    const Bitmap strip = CreatePanoImage(mApp.projects.filmstrip, mApp.doc.folder, mApp.prompter, options);
    if (strip.isEmpty())
        return;
    btnSavePanoImage->setEnabled(true);
    ShowFilmstripPreview(strip);
}

void TPanoMakerForm::ShowFilmstripPreview(const Bitmap& strip)
{
    const FilmstripPreviewGeometry g = FilmstripPreviewSize(strip.size());
    if (g.picture.isEmpty())
        return;
    Bitmap shown = strip;
    if (g.picture != strip.size()) {
        shown = Bitmap(g.picture.width(), g.picture.height());
        BMP_SmoothResize(shown, strip);
    }
    ViewPanel->setGeometry(QRect(QPoint(20, 20), g.panel));
    ScrollBox1->setGeometry(QRect(QPoint(10, 10), g.scrollBox));
    Image1->setPixmap(QPixmap::fromImage(shown.toImage()));
    Image1->setGeometry(QRect(QPoint(0, 0), g.picture));
    // Its top 24 px above the panel's bottom edge, below the scroll box.
    btnViewPanelHide->move((g.panel.width() - btnViewPanelHide->width()) / 2, g.panel.height() - 24);
    ViewPanel->show();
    ViewPanel->raise();
}

void TPanoMakerForm::btnViewPanelHideClick()
{
    ViewPanel->hide();
}

void TPanoMakerForm::btnSavePanoImageClick()
{
    SaveFilmstripAs(mApp.doc.folder, mApp.prompter, mApp.settings);
}

void TPanoMakerForm::btnCopyPanoToClipboardClick()
{
    CopyFilmstripToClipboard(mApp);
}

void TPanoMakerForm::PanoOKBtnClick()
{
    DiscardMadeFilmstrip(mApp.doc.folder);
    close();
}
