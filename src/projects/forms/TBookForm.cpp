/*
 * Runs the window that edits a book's pages, each with a background, a framed picture and an audio
 * link, and a second window that shows the pages as spreads. Handlers pass the work to book
 * functions on mApp.doc and mApp.projects, then redraw the part that changed. The link between
 * list, page area and model is currentBookPage, which counts from 1 and is 0 for no page. Picture
 * frames are measured in page area pixels. The enabled state of Save Page doubles as the unsaved
 * mark, which askToSaveChanges reads.
 */
#include "projects/forms/TBookForm.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "page/BookPageRect.h"
#include "page/CanvasState.h"
#include "page/PageDocument.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "platform/Prompter.h"
#include "platform/forms/ColorChooser.h"
#include "platform/forms/PlacedWidgets.h"
#include "projects/ProjectSettings.h"
#include "projects/book/BookModel.h"
#include "projects/book/BookPages.h"
#include "projects/book/BookPictures.h"
#include "projects/book/BookThemes.h"
#include "projects/forms/SlideCropFrame.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVariant>
#include <QVBoxLayout>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

namespace {

// The side-to-side hint runs up the page area's left edge: a strip 24 pixels wide holds the
// line only when it is drawn turned a quarter to the left.
class SidewaysLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Moving the origin to the bottom left corner and turning by -90 degrees makes the painter's x
    // axis run up the screen and its y axis run to the right. The text rectangle therefore swaps
    // the sides: a label 24 wide and 440 high draws into 440 by 24. Without the translation the
    // turned text would fall above the widget.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.translate(0, height());
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

// The style sheet receives the colour as #rrggbb, so its alpha is not painted; the swatchColour
// property keeps the whole 32-bit value.
void paintSwatch(QFrame* frame, QRgb colour)
{
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid gray; }")
                             .arg(QColor::fromRgba(colour).name(QColor::HexRgb)));
    frame->setProperty("swatchColour", QVariant::fromValue(uint(colour)));
}

// An empty bitmap becomes a null pixmap, and setting that on a label clears it, so callers need no
// separate case for a page without a picture or background.
QPixmap pixmapOf(const Bitmap& picture)
{
    return picture.isEmpty() ? QPixmap() : QPixmap::fromImage(picture.toImage());
}

}  // namespace

// The order of creation matters. BKBGRect comes first because the background, the picture and both
// frames are its children, and later siblings are stacked above earlier ones: background, picture,
// picture frame, crop frame, crop button. The window has a fixed size, so the controls are placed
// by absolute rectangles.
TBookForm::TBookForm(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("BookForm"));
    setWindowTitle(QStringLiteral("Book Definition Form"));
    setFixedSize(963, 620);
    auto button = [this](QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
        return named(new QPushButton(text, parent), name, geometry);
    };

    // The page area: background, picture in its frame, crop frame over the picture.
    BKBGRect = named(new QFrame(this), "BKBGRect", BookPageArea(1.0f).toAlignedRect());
    showPageAreaFill();
    BKBGImage = named(new QLabel(BKBGRect), "BKBGImage", QRect(QPoint(0, 0), BKBGRect->size()));
    BKBGImage->setScaledContents(true);
    BKImage = named(new QLabel(BKBGRect), "BKImage", QRect());
    BKImage->setScaledContents(true);
    BKImage->hide();
    BKImageSelectionRect = new SlideCropFrame(BKBGRect);
    BKImageSelectionRect->setObjectName(QStringLiteral("BKImageSelectionRect"));
    // The picture has no mouse handling of its own: it copies the frame's geometry whenever the
    // frame is placed. showFrame() also raises the picture frame, so an open crop frame is lifted
    // back above it. mPlacing tells placement by code from a drag by the user; only the latter
    // marks the page as unsaved.
    BKImageSelectionRect->onChanged = [this] {
        BKImage->setGeometry(BKImageSelectionRect->geometry());
        if (BKCropSelection && BKCropSelection->isVisible())
            BKCropSelection->raise();
        if (!mPlacing)
            setUnsaved(true);
    };
    BKCropSelection = new SlideCropFrame(BKBGRect);
    BKCropSelection->setObjectName(QStringLiteral("BKCropSelection"));
    btnBKImageCrop = button(BKBGRect, "btnBKImageCrop", QStringLiteral("Do Crop"), QRect(0, 0, 64, 24));
    btnBKImageCrop->hide();
    // Keeps the button's right edge flush with the crop frame's: a frame at x 100 that is 200 wide
    // has right() 299, so the 64 pixel button starts at 236. Raising it keeps it clickable above
    // the frame.
    BKCropSelection->onChanged = [this] {
        const QRect crop = BKCropSelection->geometry();
        btnBKImageCrop->move(crop.right() + 1 - btnBKImageCrop->width(), crop.top() + 4);
        btnBKImageCrop->raise();
    };

    lblOrientSideToSide = named(new SidewaysLabel(QStringLiteral("<---- Orient Image Tops This Direction"), this),
                                "lblOrientSideToSide", QRect(4, 24, 24, 440));
    lblOrientUpDown = named(new QLabel(this), "lblOrientUpDown", QRect(40, 468, 300, 18));
    lblBookSpineDirection = named(new QLabel(this), "lblBookSpineDirection", QRect(340, 468, 150, 18));

    // Under the page area: the background row, then the picture row.
    btnBookBGPhoto = button(this, "btnBookBGPhoto", QStringLiteral("Load BG Image"), QRect(8, 490, 100, 26));
    btnPasteBGPaper = button(this, "btnPasteBGPaper", QStringLiteral("Paste BG"), QRect(110, 490, 70, 26));
    btnBKMatchBG = button(this, "btnBKMatchBG", QStringLiteral("Match BG"), QRect(182, 490, 70, 26));
    btnBGRotate90 = button(this, "btnBGRotate90", QStringLiteral("Rotate 90"), QRect(254, 490, 70, 26));
    btnBGRotateMinus90 = button(this, "btnBGRotateMinus90", QStringLiteral("Rotate -90"), QRect(326, 490, 76, 26));
    btnBGFlipHoriz = button(this, "btnBGFlipHoriz", QStringLiteral("Flip Horiz"), QRect(404, 490, 76, 26));
    btnAddBookPhoto = button(this, "btnAddBookPhoto", QStringLiteral("Add Image"), QRect(8, 520, 80, 26));
    btnPasteBookPhoto = button(this, "btnPasteBookPhoto", QStringLiteral("Paste Image"), QRect(90, 520, 84, 26));
    btnFillBKPage = button(this, "btnFillBKPage", QStringLiteral("Fill Page"), QRect(176, 520, 70, 26));
    btnClearBookImage = button(this, "btnClearBookImage", QStringLiteral("Remove Img"), QRect(248, 520, 80, 26));
    btnBKImage90Plus = button(this, "btnBKImage90Plus", QStringLiteral("Rotate 90"), QRect(330, 520, 70, 26));
    btnBKImage90Minus = button(this, "btnBKImage90Minus", QStringLiteral("Rotate -90"), QRect(402, 520, 78, 26));
    BookPanoImageCB = named(new QCheckBox(QStringLiteral("Is Pano"), this), "BookPanoImageCB", QRect(8, 550, 80, 22));
    btnUseThemePaper = button(this, "btnUseThemePaper", QStringLiteral("Use Theme Paper"), QRect(90, 550, 120, 26));
    // The crop buttons.
    btnBKImageCropRandom = button(this, "btnBKImageCropRandom", QStringLiteral("Random"), QRect(212, 550, 64, 26));
    btnCropImageSelf = button(this, "btnCropImageSelf", QStringLiteral("w/ Img Ratio"), QRect(278, 550, 84, 26));
    btnCropImageBG = button(this, "btnCropImageBG", QStringLiteral("w/ BG Ratio"), QRect(364, 550, 80, 26));
    btnImageCropCancel = button(this, "btnImageCropCancel", QStringLiteral("Cancel Crop"), QRect(446, 550, 84, 26));

    // The page list.
    btnAddBookPage = button(this, "btnAddBookPage", QStringLiteral("Add New Page"), QRect(500, 8, 110, 26));
    btnSaveBKPage = button(this, "btnSaveBKPage", QStringLiteral("Save Page"), QRect(614, 8, 90, 26));
    BookPagesListBox = named(new QListWidget(this), "BookPagesListBox", QRect(500, 40, 170, 250));
    auto icon = [this](const char* name, QStyle::StandardPixmap pixmap, const QString& tip, const QRect& geometry) {
        auto* b = named(new QToolButton(this), name, geometry);
        b->setIcon(style()->standardIcon(pixmap));
        b->setToolTip(tip);
        return b;
    };
    BKPageUp = icon("BKPageUp", QStyle::SP_ArrowUp, QStringLiteral("Move Up"), QRect(674, 40, 30, 30));
    BKPageDn = icon("BKPageDn", QStyle::SP_ArrowDown, QStringLiteral("Move Down"), QRect(674, 74, 30, 30));
    BKPageTrash = icon("BKPageTrash", QStyle::SP_TrashIcon, QStringLiteral("Delete Page"), QRect(674, 108, 30, 30));
    btnBKTrashAll = button(this, "btnBKTrashAll", QStringLiteral("Clear All Pages"), QRect(500, 294, 120, 26));
    label(this, QStringLiteral("Rotation:"), QRect(624, 296, 56, 22));
    RotationEF = named(new QLineEdit(this), "RotationEF", QRect(680, 296, 30, 22));
    RotationEF->setReadOnly(true);
    btnPreviewBook = button(this, "btnPreviewBook", QStringLiteral("Preview Book"), QRect(500, 324, 100, 26));
    btnAddActionPage = button(this, "btnAddActionPage", QStringLiteral("Add Action Page"), QRect(604, 324, 106, 26));

    // The book-wide settings.
    auto* binding = named(new QGroupBox(QStringLiteral("Binding Style"), this), "BindingStyleGroup",
                        QRect(720, 8, 116, 112));
    BKStyle0RB = named(new QRadioButton(QStringLiteral("Plain"), binding), "BKStyle0RB", QRect(6, 20, 108, 20));
    BKStyle1RB = named(new QRadioButton(QStringLiteral("Spinal Bound"), binding), "BKStyle1RB", QRect(6, 42, 108, 20));
    BKStyle2RB = named(new QRadioButton(QStringLiteral("Lay Flat"), binding), "BKStyle2RB", QRect(6, 64, 108, 20));
    BKStyle3RB = named(new QRadioButton(QStringLiteral("Spiral Binding"), binding), "BKStyle3RB", QRect(6, 86, 108, 20));
    auto* type = named(new QGroupBox(QStringLiteral("Book Type"), this), "BookTypeGroup", QRect(840, 8, 116, 90));
    OpenSideRB = named(new QRadioButton(QStringLiteral("Side-to-Side"), type), "OpenSideRB", QRect(6, 20, 108, 20));
    OpenDownRB = named(new QRadioButton(QStringLiteral("Open Down"), type), "OpenDownRB", QRect(6, 42, 108, 20));
    OpenUpRB = named(new QRadioButton(QStringLiteral("Open Up"), type), "OpenUpRB", QRect(6, 64, 108, 20));
    auto* speed = named(new QGroupBox(QStringLiteral("Flip Speed"), this), "FlipSpeedGroup", QRect(840, 102, 116, 90));
    rbFlipSpeedFast = named(new QRadioButton(QStringLiteral("Fast"), speed), "rbFlipSpeedFast", QRect(6, 20, 108, 20));
    rbFlipSpeedMedium = named(new QRadioButton(QStringLiteral("Medium"), speed), "rbFlipSpeedMedium", QRect(6, 42, 108, 20));
    rbFlipSpeedSlow = named(new QRadioButton(QStringLiteral("Slow"), speed), "rbFlipSpeedSlow", QRect(6, 64, 108, 20));
    auto check = [this](const char* name, const QString& text, const QRect& geometry) {
        return named(new QCheckBox(text, this), name, geometry);
    };
    BookTapToOpenNoticeCB = check("BookTapToOpenNoticeCB", QStringLiteral("Add Tap-to-Open"), QRect(720, 124, 118, 20));
    // The flip speed box leaves the line 118 pixels: a smaller type keeps its caption whole.
    BookTapToOpenNoticeCB->setStyleSheet(QStringLiteral("QCheckBox { font-size: 11px; }"));
    BookLastPageNoticeCB = check("BookLastPageNoticeCB", QStringLiteral("Add Last Page Notice"), QRect(720, 196, 160, 20));
    BookPageCloseBtnCB = check("BookPageCloseBtnCB", QStringLiteral("Add Close Btn to Pages"), QRect(720, 218, 170, 20));
    BookVisibleAtOpenCB = check("BookVisibleAtOpenCB", QStringLiteral("Visible At Open"), QRect(720, 240, 160, 20));

    // Colours and themes.
    // The picker is the program's colour chooser, too large for the column: it opens under
    // its button and follows every change into the current colour.
    btnBookColorPicker = button(this, "btnBookColorPicker", QStringLiteral("Choose Color..."), QRect(720, 280, 146, 28));
    // The Qt::Popup type closes the chooser when the user clicks outside it, so no closing handler
    // is needed.
    ColorPanel1Popup = named(new QFrame(this, Qt::Popup), "ColorPanel1Popup", QRect(0, 0, 10, 10));
    auto* popupLayout = new QVBoxLayout(ColorPanel1Popup);
    popupLayout->setContentsMargins(4, 4, 4, 4);
    ColorPanel1 = EmbeddedColorChooser(ColorPanel1Popup, "ColorPanel1");
    // Set before the signal is connected below, so this starting white does not pass through
    // ColorPanel1Change and mCurrentColour keeps its own initial value.
    ColorPanel1->setCurrentColor(QColor(Qt::white));
    popupLayout->addWidget(ColorPanel1);
    ColorPanel1Popup->adjustSize();
    connect(ColorPanel1, &QColorDialog::currentColorChanged, this,
            [this](const QColor& c) { ColorPanel1Change(c.rgba()); });
    connect(btnBookColorPicker, &QPushButton::clicked, this, [this] {
        ColorPanel1Popup->move(btnBookColorPicker->mapToGlobal(QPoint(0, btnBookColorPicker->height())));
        ColorPanel1Popup->show();
    });
    label(this, QStringLiteral("Current"), QRect(720, 332, 50, 18));
    CurrentColorRect = named(new QFrame(this), "CurrentColorRect", QRect(772, 332, 24, 18));
    BKColorRect1 = named(new QFrame(this), "BKColorRect1", QRect(806, 332, 18, 18));
    BKColorRect2 = named(new QFrame(this), "BKColorRect2", QRect(828, 332, 18, 18));
    BKColorRect3 = named(new QFrame(this), "BKColorRect3", QRect(850, 332, 18, 18));
    // Shown only: no event of theirs reaches BkColor1RBClick and its two siblings.
    paintSwatch(BKColorRect1, kBookSwatchColours[0]);
    paintSwatch(BKColorRect2, kBookSwatchColours[1]);
    paintSwatch(BKColorRect3, kBookSwatchColours[2]);
    BlankPageColorRect = named(new QFrame(this), "BlankPageColorRect", QRect(720, 356, 24, 22));
    btnSetBlankPaheColor = button(this, "btnSetBlankPaheColor", QStringLiteral("Set Blank Page Color"),
                                  QRect(748, 354, 150, 26));
    ThemeColorRect = named(new QFrame(this), "ThemeColorRect", QRect(720, 386, 24, 22));
    btnColorizeTheme = button(this, "btnColorizeTheme", QStringLiteral("Add Theme Color"), QRect(748, 384, 150, 26));
    label(this, QStringLiteral("Select Book Theme"), QRect(720, 416, 150, 18));
    ThemeCombo = named(new QComboBox(this), "ThemeCombo", QRect(720, 436, 146, 24));
    // Editable, so a theme name that is not in the factory list can be typed; the theme handlers
    // read the current text and not an index.
    ThemeCombo->setEditable(true);
    for (const char* theme : kFactoryBookThemes)
        ThemeCombo->addItem(QLatin1String(theme));
    btnApplyTheme = button(this, "btnApplyTheme", QStringLiteral("Apply Theme"), QRect(870, 436, 88, 24));

    // Audio.
    btnBookAudioAdd = button(this, "btnBookAudioAdd", QStringLiteral("Add Audio"), QRect(500, 360, 80, 26));
    btnBookAudioRemove = button(this, "btnBookAudioRemove", QStringLiteral("Remove"), QRect(584, 360, 70, 26));
    AudioFileNameEF = named(new QLineEdit(this), "AudioFileNameEF", QRect(500, 390, 210, 22));
    AudioFileNameEF->setReadOnly(true);

    // Bottom.
    btnActivePageQuickView = button(this, "btnActivePageQuickView", QStringLiteral("Action Page Quickview"),
                                    QRect(500, 580, 170, 28));
    btnBookOK = button(this, "btnBookOK", QStringLiteral("Close"), QRect(780, 580, 84, 28));
    btnCancelBookPage = button(this, "btnCancelBookPage", QStringLiteral("Cancel"), QRect(870, 580, 84, 28));

    // A child of this form, so it is destroyed together with it.
    BookViewerForm = new TBookViewerForm(app, this);

    connect(btnAddBookPage, &QPushButton::clicked, this, [this] { btnAddBookPageClick(); });
    connect(btnSaveBKPage, &QPushButton::clicked, this, [this] { btnSaveBKPageClick(); });
    // Uses itemClicked, which only the user's mouse sends. refillList() can then select a row
    // without starting the click handler, which would ask about unsaved changes and draw the page
    // again.
    connect(BookPagesListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { BookPagesListBoxClick(BookPagesListBox->row(item)); });
    connect(BKPageUp, &QToolButton::clicked, this, [this] { BKPageUpClick(); });
    connect(BKPageDn, &QToolButton::clicked, this, [this] { BKPageDnClick(); });
    connect(BKPageTrash, &QToolButton::clicked, this, [this] { BKPageTrashClick(); });
    connect(btnBKTrashAll, &QPushButton::clicked, this, [this] { btnBKTrashAllClick(); });
    connect(btnPreviewBook, &QPushButton::clicked, this, [this] { btnPreviewBookClick(); });
    connect(btnAddActionPage, &QPushButton::clicked, this, [this] { btnAddActionPageClick(); });
    connect(btnBookBGPhoto, &QPushButton::clicked, this, [this] { btnBookBGPhotoClick(); });
    connect(btnPasteBGPaper, &QPushButton::clicked, this, [this] { btnPasteBGPaperClick(); });
    connect(btnAddBookPhoto, &QPushButton::clicked, this, [this] { btnAddBookPhotoClick(); });
    connect(btnPasteBookPhoto, &QPushButton::clicked, this, [this] { btnPasteBookPhotoClick(); });
    connect(BookPanoImageCB, &QCheckBox::clicked, this, [this](bool on) { BookPanoImageCBClick(on); });
    connect(btnBKMatchBG, &QPushButton::clicked, this, [this] { btnBKMatchBGClick(); });
    connect(btnBGRotate90, &QPushButton::clicked, this, [this] { btnBGRotate90Click(); });
    connect(btnBGRotateMinus90, &QPushButton::clicked, this, [this] { btnBGRotateMinus90Click(); });
    connect(btnBGFlipHoriz, &QPushButton::clicked, this, [this] { btnBGFlipHorizClick(); });
    connect(btnFillBKPage, &QPushButton::clicked, this, [this] { btnFillBKPageClick(); });
    connect(btnClearBookImage, &QPushButton::clicked, this, [this] { btnClearBookImageClick(); });
    connect(btnBKImage90Plus, &QPushButton::clicked, this, [this] { btnBKImage90PlusClick(); });
    connect(btnBKImage90Minus, &QPushButton::clicked, this, [this] { btnBKImage90MinusClick(); });
    connect(btnUseThemePaper, &QPushButton::clicked, this, [this] { btnUseThemePaperClick(); });
    connect(btnBKImageCropRandom, &QPushButton::clicked, this, [this] { btnBKImageCropRandomClick(); });
    connect(btnCropImageSelf, &QPushButton::clicked, this, [this] { btnCropImageSelfClick(); });
    connect(btnCropImageBG, &QPushButton::clicked, this, [this] { btnCropImageBGClick(); });
    connect(btnImageCropCancel, &QPushButton::clicked, this, [this] { btnImageCropCancelClick(); });
    connect(btnBKImageCrop, &QPushButton::clicked, this, [this] { btnBKImageCropClick(); });
    const std::pair<QRadioButton*, int> styles[] = {{BKStyle0RB, 0}, {BKStyle1RB, 1}, {BKStyle2RB, 2}, {BKStyle3RB, 3}};
    // These choices concern the whole book and go straight into the page settings, without Save
    // Page. The value is copied with v = value because C++17 does not let a lambda capture a
    // structured binding by name.
    for (const auto& [radio, value] : styles)
        connect(radio, &QRadioButton::clicked, this, [this, v = value] { mApp.page.multiPage.bookStyle = v; });
    const std::pair<QRadioButton*, int> speeds[] = {{rbFlipSpeedFast, 0}, {rbFlipSpeedMedium, 1}, {rbFlipSpeedSlow, 2}};
    for (const auto& [radio, value] : speeds)
        connect(radio, &QRadioButton::clicked, this, [this, v = value] { mApp.page.multiPage.bookFlipSpeed = v; });
    const std::pair<QRadioButton*, int> directions[] = {{OpenSideRB, 0}, {OpenDownRB, 1}, {OpenUpRB, 2}};
    // Goes through SetImageOrientationLabel, which stores the direction as well as switching the
    // labels.
    for (const auto& [radio, value] : directions)
        connect(radio, &QRadioButton::clicked, this, [this, v = value] { SetImageOrientationLabel(v); });
    const std::pair<QCheckBox*, int PageProjectSettings::*> flags[] = {
        {BookTapToOpenNoticeCB, &PageProjectSettings::bookTapToOpenNotice},
        {BookLastPageNoticeCB, &PageProjectSettings::bookLastPageNotice},
        {BookPageCloseBtnCB, &PageProjectSettings::bookPageCloseBtn},
        {BookVisibleAtOpenCB, &PageProjectSettings::bookVisibleAtOpen}};
    // The member pointer picks the settings field, so one lambda serves the four boxes. The fields
    // are integers and hold 1 or 0.
    for (const auto& [box, field] : flags)
        connect(box, &QCheckBox::clicked, this, [this, f = field](bool on) { mApp.page.multiPage.*f = on ? 1 : 0; });
    connect(btnSetBlankPaheColor, &QPushButton::clicked, this, [this] { btnSetBlankPaheColorClick(); });
    connect(btnColorizeTheme, &QPushButton::clicked, this, [this] { btnColorizeThemeClick(); });
    connect(btnApplyTheme, &QPushButton::clicked, this, [this] { btnApplyThemeClick(); });
    connect(btnBookAudioAdd, &QPushButton::clicked, this, [this] { btnBookAudioAddClick(); });
    connect(btnBookAudioRemove, &QPushButton::clicked, this, [this] { btnBookAudioRemoveClick(); });
    connect(btnActivePageQuickView, &QPushButton::clicked, this, [this] { btnActivePageQuickViewClick(); });
    connect(btnBookOK, &QPushButton::clicked, this, [this] { btnBookOKClick(); });
    connect(btnCancelBookPage, &QPushButton::clicked, this, [this] { btnCancelBookPageClick(); });

    paintSwatch(CurrentColorRect, mCurrentColour);
    paintSwatch(ThemeColorRect, mThemeColour);
    paintSwatch(BlankPageColorRect, mApp.projects.blankBookPageColor);
}

// The size handed to the book functions as the space in which picture frames are measured. It
// follows BKBGRect, which openFromMenus() reshapes by the book's page ratio, so it must be read
// fresh and not remembered.
QSizeF TBookForm::area() const
{
    return QSizeF(BKBGRect->size());
}

// Gives a row counted from 0, or -1 without a selection. Pages count from 1, so callers add 1: row
// 2 is page 3, and no selection becomes 0. It reads the selection, not the current row, as the two
// can differ in a list widget.
int TBookForm::selectedRow() const
{
    const QList<QListWidgetItem*> items = BookPagesListBox->selectedItems();
    return items.isEmpty() ? -1 : BookPagesListBox->row(items.first());
}

// Brings the window back to a neutral state each time, since the same form is reused. The page
// area takes the book's ratio first because later frames depend on its size. Then the current page
// is set to 0 and the list is filled without a selection, so showCurrentPage() further down finds
// no page and switches off the editing buttons until the user picks one.
void TBookForm::openFromMenus()
{
    const PageProjectSettings& m = mApp.page.multiPage;
    const QRectF pageArea = BookPageArea(m.bookPageRatio);
    BKBGRect->setGeometry(pageArea.toAlignedRect());
    // The fill starts as opaque white at each opening; it is working state and is not read from
    // the page settings.
    mApp.projects.bookPageAreaFill = 0xFFFFFFFF;
    showPageAreaFill();
    BKBGImage->setGeometry(QRect(QPoint(0, 0), BKBGRect->size()));
    BKBGImage->clear();
    BKCropSelection->hide();
    btnBKImageCrop->hide();
    BKImageSelectionRect->hide();
    BKImage->clear();
    BKImage->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{btnBookBGPhoto, btnAddBookPhoto, btnPasteBookPhoto,
                                                       btnBookAudioRemove})
        w->setEnabled(false);
    AudioFileNameEF->clear();
    mApp.projects.currentBookPage = 0;
    refillList();
    btnUseThemePaper->setEnabled(BookFileExists(mApp.doc, QLatin1String(kBookPaperFile)));
    QRadioButton* styles[] = {BKStyle0RB, BKStyle1RB, BKStyle2RB, BKStyle3RB};
    // Clamped because the stored number indexes a local array: a bookStyle of 7 would read past
    // its end, and is shown as style 3. setChecked does not send clicked, so the stored value
    // stays as it was.
    styles[std::clamp(m.bookStyle, 0, 3)]->setChecked(true);
    QRadioButton* speeds[] = {rbFlipSpeedFast, rbFlipSpeedMedium, rbFlipSpeedSlow};
    speeds[std::clamp(m.bookFlipSpeed, 0, 2)]->setChecked(true);
    BookTapToOpenNoticeCB->setChecked(m.bookTapToOpenNotice == 1);
    BookLastPageNoticeCB->setChecked(m.bookLastPageNotice == 1);
    BookPageCloseBtnCB->setChecked(m.bookPageCloseBtn == 1);
    BookVisibleAtOpenCB->setChecked(m.bookVisibleAtOpen == 1);
    QRadioButton* directions[] = {OpenSideRB, OpenDownRB, OpenUpRB};
    const int direction = std::clamp(m.bookOpenDirection, 0, 2);
    directions[direction]->setChecked(true);
    // Unlike style and speed, this call writes the clamped direction back into the settings.
    SetImageOrientationLabel(direction);
    ThemeCombo->setCurrentText(m.bookThemeName);
    setUnsaved(false);
    showCurrentPage();
    if (parentWidget()) {
        // Centres on the parent through global coordinates, because this widget is a window of its
        // own. A parent whose centre is at (800, 500) puts the 963 by 620 form at (319, 190).
        const QPoint centre = parentWidget()->mapToGlobal(parentWidget()->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    // Set once the window is shown, and taken back in hideEvent(), so the canvas flag follows the
    // window's visibility.
    mApp.view.canvas.bookEditorOpen = true;
}

// Showing or activating the window hides these two buttons, so code that made them visible would
// see that last only until the next activation. The event still goes to QWidget, which needs it
// for its normal handling.
bool TBookForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        btnPreviewBook->hide();
        btnAddActionPage->hide();
    }
    return QWidget::event(event);
}

// Clears the flag here and not in the button handlers, because the window's close box hides the
// form without passing through them.
void TBookForm::hideEvent(QHideEvent* event)
{
    mApp.view.canvas.bookEditorOpen = false;
    QWidget::hideEvent(event);
}

void TBookForm::keyPressEvent(QKeyEvent* event)
{
    // Shift alone frees the frame's shape while it is held.
    if (event->modifiers() == Qt::ShiftModifier && BKImageSelectionRect->isVisible()) {
        // The comparison is exact, so Ctrl with Shift does not count. A ratio of 0 allows free
        // sizing, and mPlacing keeps this change of mode from marking the page as unsaved.
        mPlacing = true;
        BKImageSelectionRect->showFrame(BKImageSelectionRect->frame(), 0);
        mPlacing = false;
    }
    QWidget::keyPressEvent(event);
}

// Any key release fixes the proportion again, at the shape the frame has now and not the one
// before Shift: a 300 by 200 frame pulled to 300 by 100 is held at 3 from here on.
void TBookForm::keyReleaseEvent(QKeyEvent* event)
{
    if (BKImageSelectionRect->isVisible())
        placeFrameProportion();
    QWidget::keyReleaseEvent(event);
}

// Takes the ratio from the frame as it stands, so 300 by 200 is held at 1.5 while it is sized. A
// panorama may be sized freely, and a height of 0 would break the division; both give 0. The
// frame's place does not change, so mPlacing suppresses the unsaved mark.
void TBookForm::placeFrameProportion()
{
    const QRectF frame = BKImageSelectionRect->frame();
    const double ratio = BookPanoImageCB->isChecked() || frame.height() <= 0 ? 0 : frame.width() / frame.height();
    mPlacing = true;
    BKImageSelectionRect->showFrame(frame, ratio);
    mPlacing = false;
}

// There is no separate flag for unsaved changes: the button's enabled state is the mark. Without a
// current page it stays disabled, so askToSaveChanges() has nothing to ask about.
void TBookForm::setUnsaved(bool unsaved)
{
    btnSaveBKPage->setEnabled(unsaved && CurrentBookPage(mApp.doc, mApp.projects));
}

// Must run before currentBookPage is changed, because saving writes to whatever page is current at
// that moment. The mark is cleared after the answer, so declining does not bring the same question
// up again on the next step.
void TBookForm::askToSaveChanges()
{
    if (!btnSaveBKPage->isEnabled())
        return;
    if (AskYesNo(mApp, QLatin1String(kBookChangesQuestion)))
        btnSaveBKPageClick();
    setUnsaved(false);
}

// Rebuilds the lines from the settings, with page n on row n - 1. A row outside the list, such as
// -1, leaves nothing selected. Clearing deletes the items, so this must not be called while a
// clicked item is still in use.
void TBookForm::refillList(int selectRow)
{
    BookPagesListBox->clear();
    const PageProjectSettings& m = mApp.page.multiPage;
    for (int n = 1; n <= m.bookPageCount; ++n)
        BookPagesListBox->addItem(BookPageListLine(m, n));
    BookPagesListBox->clearSelection();
    if (selectRow >= 0 && selectRow < BookPagesListBox->count())
        BookPagesListBox->setCurrentRow(selectRow);
}

// Works in two steps. The first call, with ratio 0, lets the crop frame class clamp the rectangle
// into the page area; placeFrameProportion() then takes the ratio from that clamped result and not
// from the requested one. The picture copies the final geometry and is put back directly below its
// frame.
void TBookForm::showFrame(const QRectF& frame)
{
    mPlacing = true;
    BKImageSelectionRect->showFrame(frame, 0);
    mPlacing = false;
    placeFrameProportion();
    BKImage->show();
    BKImage->setGeometry(BKImageSelectionRect->geometry());
    BKImage->stackUnder(BKImageSelectionRect);
}

// Replaces only the background pixmap. A full showCurrentPage() would also put the picture frame
// back to its stored place and lose a drag that has not been saved.
void TBookForm::showBackground()
{
    const BookPageShown shown = ShowBookPage(mApp.doc, mApp.projects.currentBookPage, area(), BKBGRect->size());
    BKBGImage->setPixmap(pixmapOf(shown.background));
}

// Replaces only the picture's pixels; the frame is left to the caller, which may have a newer one
// than the stored page.
void TBookForm::showPicture()
{
    const BookPageShown shown = ShowBookPage(mApp.doc, mApp.projects.currentBookPage, area(), BKBGRect->size());
    BKImage->setPixmap(pixmapOf(shown.picture));
}

// Draws the stored state of the current page and brings the controls in line with it. An open crop
// is closed first because it belongs to the picture shown before. Anything not saved is
// overwritten, so the handlers for a page click and a new page ask about changes before they come
// here.
void TBookForm::showCurrentPage()
{
    const int n = mApp.projects.currentBookPage;
    BKCropSelection->hide();
    btnBKImageCrop->hide();
    const BookPageShown shown = ShowBookPage(mApp.doc, n, area(), BKBGRect->size());
    BKBGImage->setPixmap(pixmapOf(shown.background));
    const TBookPageRec* page = CurrentBookPage(mApp.doc, mApp.projects);
    // The alert does not end the method: what could be read is still shown.
    if (shown.fractionsUnreadable)
        ShowAlert(mApp, QLatin1String(kBookFileErrorMessage), AlertKind::Error);
    if (!page || !shown.frame) {
        BKImageSelectionRect->hide();
        BKImage->hide();
        BKImage->clear();
        btnClearBookImage->setEnabled(false);
        btnFillBKPage->setEnabled(page && shown.frame);
    } else {
        // Has to precede showFrame(), which reads this box through placeFrameProportion() to
        // decide whether the frame keeps its ratio. Otherwise the previous page's setting would
        // apply.
        BookPanoImageCB->setChecked(page->BKisPano == 1);
        BKImage->setPixmap(pixmapOf(shown.picture));
        showFrame(*shown.frame);
        RotationEF->setText(QString::number(page->BKImageRotation));
        btnClearBookImage->setEnabled(true);
        btnFillBKPage->setEnabled(true);
    }
    const bool any = page != nullptr;
    BookPanoImageCB->setChecked(page && page->BKisPano == 1);
    AudioFileNameEF->setText(page ? page->BKPageAudioLink : QString());
    btnBookAudioRemove->setEnabled(page && !page->BKPageAudioLink.isEmpty());
    btnBookAudioAdd->setEnabled(any);
    for (QWidget* w : std::initializer_list<QWidget*>{btnAddBookPhoto, btnBookBGPhoto, btnPasteBookPhoto,
                                                       btnPasteBGPaper, btnBKMatchBG, btnBGRotate90,
                                                       btnBGRotateMinus90, btnBGFlipHoriz, btnBKImage90Plus,
                                                       btnBKImage90Minus, btnBKImageCropRandom, btnCropImageBG,
                                                       BookPanoImageCB})
        w->setEnabled(any);
    // Needs both a page to put the paper on and the paper file itself.
    btnUseThemePaper->setEnabled(any && BookFileExists(mApp.doc, QLatin1String(kBookPaperFile)));
    // Odd pages point to a spine on the left and even pages to one on the right: page 3 shows the
    // left arrow, page 4 the right one.
    lblBookSpineDirection->setText(!any ? QString()
                                   : n % 2 == 1 ? QStringLiteral("<---- Spine Direction")
                                                : QStringLiteral("Spine Direction ---->"));
    // Comes last because filling the controls is not an edit: the page on screen now equals the
    // stored one.
    setUnsaved(false);
}

// Common ending for adding, pasting, turning, filling and cropping a picture. Those functions
// return the new frame, or nothing when no change was made, and then the page stays as it is. The
// pixmap is replaced before the frame, so the picture is already the new one when it takes its new
// shape. The rotation is read again from the page, as a turn may have changed it.
void TBookForm::showAfterPictureChange(const std::optional<QRectF>& frame)
{
    if (!frame)
        return;
    showPicture();
    showFrame(*frame);
    btnClearBookImage->setEnabled(true);
    btnFillBKPage->setEnabled(true);
    if (const TBookPageRec* page = CurrentBookPage(mApp.doc, mApp.projects))
        RotationEF->setText(QString::number(page->BKImageRotation));
    setUnsaved(true);
}

// The question comes first, as adding changes the current page. The function gets the selected row
// counted from 0, or -1, but returns a page number counted from 1, with 0 for no new page. A
// result of 4 therefore selects row 3.
void TBookForm::btnAddBookPageClick()
{
    askToSaveChanges();
    const int n = AddNewBookPage(mApp.doc, mApp.projects, mApp.prompter, area(), selectedRow());
    if (n == 0)
        return;
    refillList(n - 1);
    showCurrentPage();
}

void TBookForm::btnSaveBKPageClick()
{
    // A hidden frame means the page has no picture, and an empty rectangle tells SaveBookPage so.
    // When the save returns false the method stops early, and the button stays enabled.
    const QRectF frame = BKImageSelectionRect->isVisible() ? BKImageSelectionRect->frame()
                                                           : QRectF();
    if (!SaveBookPage(mApp.doc, mApp.projects, mApp.prompter, area(), frame, BookPanoImageCB->isChecked()))
        return;
    showPicture();
    setUnsaved(false);
    btnAddBookPage->setEnabled(true);
    BookPagesListBox->setEnabled(true);
}

// The order is essential: the old page is offered for saving while currentBookPage still points to
// it, and only then does row r become page r + 1. Swapping the two would save the visible edits
// into the page just clicked.
void TBookForm::BookPagesListBoxClick(int row)
{
    askToSaveChanges();
    mApp.projects.currentBookPage = row + 1;
    // The list is not refilled here: the clicked line is still in use by its signal.
    if (BookPagesListBox->currentRow() != row)
        BookPagesListBox->setCurrentRow(row);
    showCurrentPage();
}

void TBookForm::BKPageUpClick()
{
    // The result is the page's number after the move, or 0 when it did not move. Moving row 2,
    // which is page 3, gives 2, and the refilled list selects row 1, so the selection travels with
    // the page and repeated clicks keep moving it.
    if (const int n = MoveBookPageUp(mApp.doc, mApp.projects, selectedRow() + 1)) {
        refillList(n - 1);
        showCurrentPage();
    }
}

void TBookForm::BKPageDnClick()
{
    if (selectedRow() < 0)
        return;
    if (const int n = MoveBookPageDown(mApp.doc, mApp.projects, selectedRow() + 1)) {
        refillList(n - 1);
        showCurrentPage();
    }
}

void TBookForm::BKPageTrashClick()
{
    // The row test runs first, so the delete function is not called without a selection. The list
    // is then filled with no line selected.
    if (selectedRow() < 0 || !DeleteBookPage(mApp.doc, mApp.projects, selectedRow() + 1))
        return;
    refillList();
    showCurrentPage();
}

void TBookForm::btnBKTrashAllClick()
{
    if (!ClearAllBookPages(mApp.doc, mApp.projects, mApp.prompter))
        return;
    refillList();
    showCurrentPage();
}

// Thumbnails are rendered before the viewer starts, because the viewer loads them from files by
// page name. They are rendered again for each preview, so edits made since the last one are
// included.
void TBookForm::btnPreviewBookClick()
{
    RenderBookThumbnails(mApp.doc, mApp.prompter, area().toSize());
    BookViewerForm->InitPreview();
    BookViewerForm->show();
    BookViewerForm->raise();
}

// The page is checked before the file chooser opens, so the user is not asked for a file that has
// nowhere to go. An empty path means the chooser was cancelled.
void TBookForm::btnAddActionPageClick()
{
    if (!CurrentBookPage(mApp.doc, mApp.projects))
        return;
    const QString path = mApp.prompter.chooseOpenFile(QStringLiteral("Add Action Page"),
                                                      mApp.projects.lastBookPhotoDir,
                                                      QLatin1String(kBookActionPageFilter));
    if (!path.isEmpty())
        showAfterPictureChange(AddBookActionPage(mApp.doc, mApp.projects, mApp.prompter, path, area()));
}

// The pattern of the background handlers: when the function reports success, only the background
// is drawn again and the page is marked unsaved; a cancelled choice changes neither.
void TBookForm::btnBookBGPhotoClick()
{
    if (ChooseBookBackground(mApp.doc, mApp.projects, mApp.prompter)) {
        showBackground();
        setUnsaved(true);
    }
}

void TBookForm::btnPasteBGPaperClick()
{
    if (PasteBookBackground(mApp)) {
        showBackground();
        setUnsaved(true);
    }
}

void TBookForm::btnAddBookPhotoClick()
{
    showAfterPictureChange(ChooseBookPicture(mApp.doc, mApp.projects, mApp.prompter, area()));
}

void TBookForm::btnPasteBookPhotoClick()
{
    showAfterPictureChange(PasteBookPicture(mApp, area()));
}

// The argument is not needed, as placeFrameProportion() reads the box itself. The new value
// reaches the page through btnSaveBKPageClick(), which passes the box's state on.
void TBookForm::BookPanoImageCBClick(bool)
{
    placeFrameProportion();
    setUnsaved(true);
}

void TBookForm::btnBKMatchBGClick()
{
    if (MatchBookBackground(mApp.doc, mApp.projects, mApp.prompter)) {
        showBackground();
        setUnsaved(true);
    }
}

void TBookForm::btnBGRotate90Click()
{
    if (TurnBookBackground(mApp.doc, mApp.projects, 90)) {
        showBackground();
        setUnsaved(true);
    }
}

void TBookForm::btnBGRotateMinus90Click()
{
    if (TurnBookBackground(mApp.doc, mApp.projects, -90)) {
        showBackground();
        setUnsaved(true);
    }
}

void TBookForm::btnBGFlipHorizClick()
{
    if (FlipBookBackground(mApp.doc, mApp.projects, mApp.prompter)) {
        showBackground();
        setUnsaved(true);
    }
}

void TBookForm::btnFillBKPageClick()
{
    showAfterPictureChange(FillBookPage(mApp.doc, mApp.projects, mApp.prompter, area()));
}

// Undoes what showAfterPictureChange() sets up: frame, crop controls and pixmap go away. With the
// frame hidden, a following save passes an empty rectangle.
void TBookForm::btnClearBookImageClick()
{
    if (!RemoveBookPicture(mApp.doc, mApp.projects))
        return;
    BKImageSelectionRect->hide();
    BKCropSelection->hide();
    btnBKImageCrop->hide();
    BKImage->clear();
    BKImage->hide();
    btnClearBookImage->setEnabled(false);
    setUnsaved(true);
}

void TBookForm::btnBKImage90PlusClick()
{
    showAfterPictureChange(TurnBookPicture(mApp.doc, mApp.projects, mApp.prompter, 90, area()));
}

void TBookForm::btnBKImage90MinusClick()
{
    showAfterPictureChange(TurnBookPicture(mApp.doc, mApp.projects, mApp.prompter, -90, area()));
}

void TBookForm::btnUseThemePaperClick()
{
    if (UseBookThemePaper(mApp.doc, mApp.projects, mApp.prompter)) {
        showBackground();
        setUnsaved(true);
    }
}

// Opens a freely sized crop frame over the picture. The picture's own frame stops taking the mouse
// meanwhile, so a drag cannot move the picture under the crop.
void TBookForm::btnBKImageCropRandomClick()
{
    if (!BKImage->isVisible())
        return;
    BKImageSelectionRect->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    const QRectF crop = RandomBookCropFrame(QSizeF(BKImage->size()));
    // The crop rectangle starts from the picture's corner, but the crop frame lives in BKBGRect,
    // so the picture's position is added: (20, 10) in a picture at (50, 30) becomes (70, 40).
    BKCropSelection->showFrame(crop.translated(BKImage->pos()), 0);
    showCropButton();
}

void TBookForm::btnCropImageSelfClick()
{
    // The picture's own proportions need no crop frame: the button does nothing.
}

void TBookForm::btnCropImageBGClick()
{
    if (!BKImage->isVisible())
        return;
    BKImageSelectionRect->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The frame is computed from the book's stored holder ratio and keeps its own proportion while
    // sized: 300 by 200 is held at 1.5. A height of 0 falls back to free sizing.
    const QRectF crop = BackgroundRatioCropFrame(QSizeF(BKImage->size()), mApp.page.multiPage.bookHolderRatio);
    BKCropSelection->showFrame(crop.translated(BKImage->pos()),
                               crop.height() > 0 ? crop.width() / crop.height() : 0);    showCropButton();
}

void TBookForm::showCropButton()
{
    // "Do Crop" rides on the frame's top right corner (the frame's change handler keeps it
    // there while the frame is dragged).
    btnBKImageCrop->show();
    // Called directly because showFrame() has raised the crop frame after its own change notice,
    // which leaves the button underneath. Running the handler once more puts the button in its
    // corner and back on top.
    BKCropSelection->onChanged();
}

// Also gives the mouse back to the picture frame, which the crop buttons had switched off; without
// this the picture could no longer be dragged.
void TBookForm::btnImageCropCancelClick()
{
    BKCropSelection->hide();
    btnBKImageCrop->hide();
    BKImageSelectionRect->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

// The crop rectangle is turned back into picture coordinates, the reverse of the shift made on
// opening: (70, 40) over a picture at (50, 30) gives (20, 10). It is read before the crop mode is
// ended and before the picture changes size.
void TBookForm::btnBKImageCropClick()
{
    const QRectF crop = BKCropSelection->frame().translated(-QPointF(BKImage->pos()));
    btnImageCropCancelClick();
    const std::optional<QSizeF> size =
        CropBookPicture(mApp.doc, mApp.projects, mApp.prompter, QSizeF(BKImage->size()), crop, BKImage->height(),
                        area());
    if (!size)
        return;
    // The cropped picture keeps the old top left corner and takes the returned size, so the frame
    // shrinks or grows from that corner.
    showAfterPictureChange(QRectF(BKImageSelectionRect->frame().topLeft(), *size));
}

// Direction 0 shows the sideways label at the left edge; 1 and 2 share the label below the page
// area, with the arrow to the right for 1 and to the left for 2. It also stores the direction, so
// calling it just to refresh the labels overwrites the setting.
void TBookForm::SetImageOrientationLabel(int direction)
{
    lblOrientSideToSide->setVisible(direction == 0);
    lblOrientUpDown->setVisible(direction != 0);
    lblOrientUpDown->setText(direction == 1 ? QStringLiteral("Orient Image Tops This Direction ---->")
                                            : QStringLiteral("<---- Orient Image Tops This Direction"));
    mApp.page.multiPage.bookOpenDirection = direction;
}

// Only remembers the colour and shows it. It takes effect when Set Blank Page Color or one of the
// theme buttons copies it.
void TBookForm::ColorPanel1Change(QRgb colour)
{
    mCurrentColour = colour;
    paintSwatch(CurrentColorRect, colour);
}

// The #BKBGRect selector limits the style to this one frame. A plain QFrame rule would also reach
// the labels inside it, as QLabel derives from QFrame. The property keeps the exact value, alpha
// included.
void TBookForm::showPageAreaFill()
{
    const QRgb fill = mApp.projects.bookPageAreaFill;
    BKBGRect->setStyleSheet(QStringLiteral("QFrame#BKBGRect { background-color: %1; }")
                                .arg(QColor::fromRgba(fill).name(QColor::HexRgb)));
    BKBGRect->setProperty("fillColour", QVariant::fromValue(uint(fill)));
}

// Swatches count from 1 here, while the colour array used in the constructor counts from 0. The
// area is repainted and the page marked only when the function reports a change.
void TBookForm::swatchClicked(int swatch)
{
    if (FillBookPageAreaFromSwatch(mApp.projects, swatch)) {
        showPageAreaFill();
        setUnsaved(true);
    }
}

void TBookForm::BkColor1RBClick()
{
    swatchClicked(1);
}

void TBookForm::BKColor2RBClick()
{
    swatchClicked(2);
}

void TBookForm::BKColor3RBClick()
{
    swatchClicked(3);
}

// Goes into the project state and not into the current page, so the page is not marked unsaved.
void TBookForm::btnSetBlankPaheColorClick()
{
    mApp.projects.blankBookPageColor = mCurrentColour;
    paintSwatch(BlankPageColorRect, mCurrentColour);
}

// Reads list, page and binding style afresh after a theme call, since the call gets the whole
// context and can change any of them. The list comes back without a selection. setChecked does not
// send clicked, so showing the style does not write it back.
void TBookForm::afterThemeChange()
{
    refillList();
    showCurrentPage();
    btnAddBookPage->setEnabled(true);
    BookPagesListBox->setEnabled(true);
    QRadioButton* styles[] = {BKStyle0RB, BKStyle1RB, BKStyle2RB, BKStyle3RB};
    styles[std::clamp(mApp.page.multiPage.bookStyle, 0, 3)]->setChecked(true);
}

// The current colour is fixed as the theme colour at this moment; choosing another one later does
// not alter it until a theme button is pressed again.
void TBookForm::btnColorizeThemeClick()
{
    mThemeColour = mCurrentColour;
    paintSwatch(ThemeColorRect, mThemeColour);
    AddBookThemeColor(mApp, ThemeCombo->currentText(), mThemeColour);
    afterThemeChange();
}

void TBookForm::btnApplyThemeClick()
{
    mThemeColour = mCurrentColour;
    paintSwatch(ThemeColorRect, mThemeColour);
    // Gets the page area size in addition to name and colour, unlike the call that only adds a
    // colour.
    ApplyBookTheme(mApp, ThemeCombo->currentText(), mThemeColour, area());
    afterThemeChange();
}

void TBookForm::btnBookAudioAddClick()
{
    if (ChooseBookPageAudio(mApp.doc, mApp.projects, mApp.prompter)) {
        // The page pointer is used without a test, which relies on a true result meaning that
        // there is a current page.
        AudioFileNameEF->setText(CurrentBookPage(mApp.doc, mApp.projects)->BKPageAudioLink);
        btnBookAudioRemove->setEnabled(true);
        setUnsaved(true);
    }
}

void TBookForm::btnBookAudioRemoveClick()
{
    if (RemoveBookPageAudio(mApp.doc, mApp.projects)) {
        AudioFileNameEF->clear();
        btnBookAudioRemove->setEnabled(false);
        setUnsaved(true);
    }
}

// Pending edits are settled before the action page is built, so the question does not come up
// after the build.
void TBookForm::btnActivePageQuickViewClick()
{
    askToSaveChanges();
    mApp.operations.buildActionPage(kv::base::ActionPageTarget::QuickView);
}

// Closing offers to save, then hides the form without destroying it, so the next opening reuses
// it.
void TBookForm::btnBookOKClick()
{
    askToSaveChanges();
    hide();
}

// Leaves without a question. The unsaved mark is reset by openFromMenus() at the next opening.
// Settings that were stored at once, such as the binding style, are not taken back.
void TBookForm::btnCancelBookPageClick()
{
    hide();
}

TBookViewerForm::TBookViewerForm(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("BookViewerForm"));
    setWindowTitle(QStringLiteral("Book Preview"));
    setFixedSize(519, 352);
    LeftImage = named(new QLabel(this), "LeftImage", QRect(16, 16, 240, 240));
    RightImage = named(new QLabel(this), "RightImage", QRect(262, 16, 240, 240));
    for (QLabel* image : {LeftImage, RightImage})
        image->setAlignment(Qt::AlignCenter);
    btnPrevPair = named(new QPushButton(QStringLiteral("Prev Page"), this), "btnPrevPair", QRect(16, 270, 100, 28));
    btnNextPair = named(new QPushButton(QStringLiteral("Next Page"), this), "btnNextPair", QRect(402, 270, 100, 28));
    btnResetBookViewer = named(new QPushButton(QStringLiteral("Reset Book"), this), "btnResetBookViewer",
                               QRect(160, 310, 96, 28));
    btnCloseBookViewer = named(new QPushButton(QStringLiteral("Close"), this), "btnCloseBookViewer",
                               QRect(262, 310, 96, 28));
    connect(btnPrevPair, &QPushButton::clicked, this, [this] { btnPrevPairClick(); });
    connect(btnNextPair, &QPushButton::clicked, this, [this] { btnNextPairClick(); });
    connect(btnResetBookViewer, &QPushButton::clicked, this, [this] { btnResetBookViewerClick(); });
    connect(btnCloseBookViewer, &QPushButton::clicked, this, [this] { btnCloseBookViewerClick(); });
}

// Shows the two page numbers of a spread. A number outside 1 to bookPageCount, or a missing
// thumbnail file, gives a null pixmap and so an empty side. The array is indexed by the page
// number itself, without subtracting 1.
void TBookViewerForm::showSpread(const BookSpread& spread)
{
    auto thumbnail = [this](int n) {
        const PageProjectSettings& m = mApp.page.multiPage;
        if (n < 1 || n > m.bookPageCount)
            return QPixmap();
        const std::optional<QString> path = BookFilePath(mApp.doc, BookThumbnailName(m.bookPages[size_t(n)].BKIDStr));
        return path ? QPixmap(*path) : QPixmap();
    };
    // This value stands for a white leaf and not for a page, so it is tested before any lookup. It
    // is painted as a white square of the label's size, to differ from a side that is left empty.
    if (spread.left == kSpreadWhite) {
        QPixmap white(LeftImage->size());
        white.fill(Qt::white);
        LeftImage->setPixmap(white);
    } else {
        LeftImage->setPixmap(thumbnail(spread.left));
    }
    RightImage->setPixmap(thumbnail(spread.right));
}

// Resets the pairs with the page count of this moment, because pages may have been added or
// deleted since the last preview. It must run before the paging buttons are used.
void TBookViewerForm::InitPreview()
{
    showSpread(mPairs.reset(mApp.page.multiPage.bookPageCount));
}

void TBookViewerForm::btnPrevPairClick()
{
    BookSpread spread;
    // mPairs keeps the position. It returns false when there is no further spread in this
    // direction, and then the window stays as it is and spread is not read.
    if (mPairs.previous(spread))
        showSpread(spread);
}

void TBookViewerForm::btnNextPairClick()
{
    BookSpread spread;
    if (mPairs.next(spread))
        showSpread(spread);
}

void TBookViewerForm::btnCloseBookViewerClick()
{
    hide();
}

void TBookViewerForm::btnResetBookViewerClick()
{
    InitPreview();
}

// The QPointer becomes empty by itself when the form is destroyed, for instance with its main
// window, so a stale pointer is not used and a new form is built.
void ShowBookPageEditor(AppContext& app, QPointer<TBookForm>& form, QWidget* mainWindow)
{
    if (!form)
        form = new TBookForm(app, mainWindow);
    form->openFromMenus();
}
