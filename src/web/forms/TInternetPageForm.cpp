/*
 * Edits the settings of an Action Page and starts its builds from a non-modal window with fixed
 * widget positions. The values live in the shared ActionPageFields at mApp.web.actionPage:
 * readFields copies the widgets into it and showFields copies it back. Handlers such as those for
 * the size preset and the folders call readFields, then the core function, then showFields, and
 * that order keeps typed text from being lost. The fields' changed signal calls showFields too.
 * The background colour takes another way, straight into the page's webPageBGColor.
 */
#include "web/forms/TInternetPageForm.h"

#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "page/CanvasState.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "platform/Prompter.h"
#include "platform/forms/PlacedWidgets.h"
#include "web/EncryptionPage.h"
#include "web/QRCode.h"
#include "web/WebSettings.h"
#include "web/actionpage/ActionPageDialog.h"
#include "platform/forms/OpenFormFlag.h"
#include "web/links/ServerQueries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace kv::base;
using namespace kv::web;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    return named(new QPushButton(text, parent), name, at);
}

QLineEdit* field(QWidget* parent, const char* name, const QRect& at, const QString& prompt = QString())
{
    auto* edit = named(new QLineEdit(parent), name, at);
    edit->setPlaceholderText(prompt);
    return edit;
}

// A "What's This?" link: flat, underlined, blue.
QPushButton* helpLink(QWidget* parent, const char* name, const QRect& at)
{
    QPushButton* link = button(parent, name, QStringLiteral("What's This?"), at);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("color: #0066cc; text-decoration: underline; border: none;"));
    return link;
}

// Refills an editable combo and shows `text` whether or not it is in the list: items a and b with
// text c give an edit line of c and no current item.
void setComboList(QComboBox* combo, const QStringList& items, const QString& text)
{
    // Keeps the index and text changes of the refill from reaching listeners as if they were
    // choices.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    // Adding items to an empty combo can select the first one, so the selection is dropped before
    // the wanted text is set.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

}  // namespace

TInternetPageForm::TInternetPageForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("InternetPageForm"));
    // Passes objectName() on, so the name has to be set before this call.
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, objectName());
    setWindowTitle(QStringLiteral("Internet Page Properties"));
    setModal(false);
    setFixedSize(635, 636);

    QLabel* heading = label(this, QStringLiteral("Action Page Definition"), {20, 10, 595, 30});
    QFont big = heading->font();
    big.setPointSize(16);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);

    // The size.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this);
    label(this, QStringLiteral("Page Width:"), {20, 50, 80, 24});
    PageWidthEF = field(this, "PageWidthEF", {100, 50, 70, 24});
    // Up to five digits can be typed, so 99999 is the largest entry. Zero digits are accepted too,
    // which lets the user empty the box before typing a new number.
    PageWidthEF->setValidator(digits);
    label(this, QStringLiteral("Page Height:"), {185, 50, 85, 24});
    PageHeightEF = field(this, "PageHeightEF", {270, 50, 70, 24});
    PageHeightEF->setValidator(digits);
    btnBuildConfiguration = button(this, "btnBuildConfiguration", QString(), {360, 48, 170, 28});
    lblSizeOptimized = named(new QLabel(this), "lblSizeOptimized", {20, 80, 320, 22});
    BuildPageAtFullResCB = named(new QCheckBox(QStringLiteral("Build at Full Resolution"), this),
                                 "BuildPageAtFullResCB", {360, 80, 200, 22});

    // The background.
    label(this, QStringLiteral("Page Background Color"), {20, 110, 180, 22});
    WebpageBGColorRect = named(new QLabel(this), "WebpageBGColorRect", {20, 134, 60, 60});
    WebpageBGColorRect->setFrameShape(QFrame::Box);
    WebpageBGColorRect->setAutoFillBackground(true);
    ListBox1 = named(new QListWidget(this), "ListBox1", {90, 134, 120, 104});
    ListBox1->addItems({"Black", "White", "Gray", "LightGray", "LightBlue", "Tan"});
    btnUsePickedColor = button(this, "btnUsePickedColor", QStringLiteral("Use Picked Color"), {20, 244, 190, 26});

    // The phone redirect.
    IncludeMobileRedirectCB = named(new QCheckBox(QStringLiteral("Include Code for Redirect"), this),
                                    "IncludeMobileRedirectCB", {240, 110, 200, 22});
    Label5 = helpLink(this, "Label5", {450, 110, 100, 22});
    MobileRedirectURLEF = field(this, "MobileRedirectURLEF", {240, 134, 370, 24});
    label(this, QStringLiteral("The redirect page must be in same folder"), {240, 160, 370, 20});

    // The texts.
    InternetPageTitleEF = field(this, "InternetPageTitleEF", {240, 184, 370, 24},
                                QStringLiteral("Enter page title (optional)"));
    InternetPageDescriptionEF = field(this, "InternetPageDescriptionEF", {240, 212, 370, 24},
                                      QStringLiteral("Enter Page Description (optional)"));
    InternetPageKeywordsEF = field(this, "InternetPageKeywordsEF", {240, 240, 370, 24},
                                   QStringLiteral("Enter Page Keywords - separate with commas (optional)"));

    // The server folder and the page name.
    label(this, QStringLiteral("Folder Name"), {20, 276, 200, 20});
    FoldersCombo = named(new QComboBox(this), "FoldersCombo", {20, 298, 200, 26});
    FoldersCombo->setEditable(true);
    btnRefreshFoldersList = button(this, "btnRefreshFoldersList", QStringLiteral("Refresh Folders"), {230, 297, 140, 28});
    label(this, QStringLiteral("Pages in Folder"), {390, 276, 220, 20});
    InternetPagesComboBox = named(new QComboBox(this), "InternetPagesComboBox", {390, 298, 220, 26});
    InternetPagesComboBox->setEditable(true);
    label(this, QStringLiteral("Active Page Name:"), {20, 336, 130, 24});
    InternetPageNameEF = field(this, "InternetPageNameEF", {150, 336, 220, 24});
    btnUseProjectName = button(this, "btnUseProjectName", QStringLiteral("Use Project Name"), {390, 334, 160, 28});

    // The builds and their progress.
    BuildInternetPageBtn = button(this, "BuildInternetPageBtn", QStringLiteral("Build the Page for Internet"),
                                  {20, 378, 285, 34});
    btnBuildForLocalViewing = button(this, "btnBuildForLocalViewing",
                                     QStringLiteral("Build the Page for Local Viewing"), {325, 378, 285, 34});
    Label11 = helpLink(this, "Label11", {510, 414, 100, 22});
    label(this, QStringLiteral("Page Build Progress"), {20, 438, 200, 20});
    ProgressEF = field(this, "ProgressEF", {20, 460, 590, 34});
    // Shows the fields' progress text only; readFields does not copy it back.
    ProgressEF->setReadOnly(true);
    QFont progressFont = ProgressEF->font();
    progressFont.setPointSize(18);
    ProgressEF->setFont(progressFont);
    ProgressEF->setStyleSheet(QStringLiteral("color: crimson;"));

    // The page's address.
    label(this, QStringLiteral("Page URL:"), {20, 506, 80, 24});
    URLEF = field(this, "URLEF", {100, 506, 510, 24});
    btnViewActivePAge = button(this, "btnViewActivePAge", QStringLiteral("View Active Page"), {100, 540, 160, 30});
    btnMakeQRCodedOfPageLink = button(this, "btnMakeQRCodedOfPageLink", QStringLiteral("Make QR Code"),
                                      {270, 540, 140, 30});

    btnInternetPageHelp = button(this, "btnInternetPageHelp", QStringLiteral("Help"), {20, 594, 100, 30});
    btnCloseInternetPageForm = button(this, "btnCloseInternetPageForm", QStringLiteral("Close"), {510, 594, 100, 30});

    // textEdited is sent for the user's typing but not for setText. With textChanged, showFields
    // and the two size handlers, which write to both boxes, would set each other off.
    connect(PageWidthEF, &QLineEdit::textEdited, this, [this] { PageWidthEFKeyUp(); });
    connect(PageHeightEF, &QLineEdit::textEdited, this, [this] { PageHeightEFKeyUp(); });
    connect(btnBuildConfiguration, &QPushButton::clicked, this, [this] { btnBuildConfigurationClick(); });
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBox1ItemClick(ListBox1->row(item)); });
    connect(btnUsePickedColor, &QPushButton::clicked, this, [this] { btnUsePickedColorClick(); });
    connect(btnUseProjectName, &QPushButton::clicked, this, [this] { btnUseProjectNameClick(); });
    connect(btnRefreshFoldersList, &QPushButton::clicked, this, [this] { btnRefreshFoldersListClick(); });
    // textActivated comes from a user's choice, not from a refill by code, so showFields cannot
    // start another folder change from here.
    connect(FoldersCombo, &QComboBox::textActivated, this, [this](const QString& t) { FoldersComboChange(t); });
    connect(InternetPagesComboBox, &QComboBox::textActivated, this,
            [this](const QString& t) { InternetPagesComboBoxChange(t); });
    connect(BuildInternetPageBtn, &QPushButton::clicked, this, [this] { BuildInternetPageBtnClick(); });
    connect(btnBuildForLocalViewing, &QPushButton::clicked, this, [this] { btnBuildForLocalViewingClick(); });
    connect(btnViewActivePAge, &QPushButton::clicked, this, [this] { btnViewActivePAgeClick(); });
    connect(btnMakeQRCodedOfPageLink, &QPushButton::clicked, this, [this] { btnMakeQRCodedOfPageLinkClick(); });
    connect(Label11, &QPushButton::clicked, this, [this] { mApp.windows.showPopupHelp("Build for Local"); });
    connect(Label5, &QPushButton::clicked, this, [this] { mApp.windows.showPopupHelp("Mobile Redirect"); });
    connect(btnInternetPageHelp, &QPushButton::clicked, this,
            [this] { mApp.windows.showPopupHelp("Building Action Pages"); });
    connect(btnCloseInternetPageForm, &QPushButton::clicked, this, [this] { btnCloseInternetPageFormClick(); });

    // The fields outlive this window and the callback holds `this`, so the connection is kept for
    // the destructor to remove.
    mChangedConnection = mApp.web.actionPage.changed.connect([this] { showFields(); });
    showFields();
}

TInternetPageForm::~TInternetPageForm()
{
    mApp.web.actionPage.changed.disconnect(mChangedConnection);
}

// Runs FormActivate when the window comes back from being hidden. Calling show on a window that is
// already visible sends no show event, so opening it again from the menu then leaves unsaved
// typing alone.
void TInternetPageForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TInternetPageForm::FormActivate()
{
    ActionPageFields& f = mApp.web.actionPage;
    // The server's current folder replaces whatever folder the fields still held, and must be set
    // before showFields fills the combo.
    f.folder = mApp.server.site().currentServerFolder;
    showFields();
    mApp.prompter.busy(QString(), false);
}

// Overwrites the widgets with the shared fields, so anything typed since the last readFields is
// lost. Code that ends up here after a user action has to call readFields first.
void TInternetPageForm::showFields()
{
    const ActionPageFields& f = mApp.web.actionPage;
    PageWidthEF->setText(f.pageWidth);
    PageHeightEF->setText(f.pageHeight);
    btnBuildConfiguration->setText(f.configurationCaption);
    lblSizeOptimized->setText(f.sizeOptimized);
    BuildPageAtFullResCB->setChecked(f.fullResolution);
    IncludeMobileRedirectCB->setChecked(f.includeMobileRedirect);
    MobileRedirectURLEF->setText(f.mobileRedirectPage);
    InternetPageTitleEF->setText(f.title);
    InternetPageDescriptionEF->setText(f.description);
    InternetPageKeywordsEF->setText(f.keywords);
    setComboList(FoldersCombo, f.folders, f.folder);
    // The page list starts with blank text because it is just a picker; the name in use is shown
    // in InternetPageNameEF.
    setComboList(InternetPagesComboBox, f.pagesInFolder, QString());
    InternetPageNameEF->setText(f.pageName);
    ProgressEF->setText(f.progress);
    URLEF->setText(f.url);
    btnViewActivePAge->setEnabled(f.viewEnabled);
    showBackground();
}

// Takes over what the user can edit. The progress, the captions, the two lists and the state of
// the view button are left out, since they flow from the fields to the window only. Sizes are
// copied as text, so an empty box gives an empty string.
void TInternetPageForm::readFields()
{
    ActionPageFields& f = mApp.web.actionPage;
    f.pageWidth = PageWidthEF->text();
    f.pageHeight = PageHeightEF->text();
    f.fullResolution = BuildPageAtFullResCB->isChecked();
    f.includeMobileRedirect = IncludeMobileRedirectCB->isChecked();
    f.mobileRedirectPage = MobileRedirectURLEF->text();
    f.title = InternetPageTitleEF->text();
    f.description = InternetPageDescriptionEF->text();
    f.keywords = InternetPageKeywordsEF->text();
    // currentText also covers a folder typed by hand that is not in the list.
    f.folder = FoldersCombo->currentText();
    f.pageName = InternetPageNameEF->text();
    f.url = URLEF->text();
}

void TInternetPageForm::showBackground()
{
    // A colour word ("gray", "tan") is shown as the browser would show it.
    const QString& stored = mApp.page.webPage.webPageBGColor;
    // First try: the text as a Qt colour name or hex value. The result is invalid, not an error,
    // when Qt does not know it.
    QColor colour = QColor::fromString(stored);
    try {
        // A successful HTML conversion wins over Qt's reading. If it throws, the empty handler
        // keeps the first result, and if that is invalid as well the swatch turns white.
        colour = QColor::fromRgba(HTMLColorToAlphaColor(stored));
    } catch (const kv::platform::ConversionError&) {
    }
    if (!colour.isValid())
        colour = Qt::white;
    // HexArgb puts alpha first, the order Qt style sheets expect: opaque tan becomes #ffd2b48c.
    WebpageBGColorRect->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                                          .arg(colour.name(QColor::HexArgb)));
}

// `target` is an ActionPageTarget carried as an int; both callers cast from that enum. The widgets
// are read first so that the build uses what is on screen.
void TInternetPageForm::build(int target)
{
    readFields();
    // The buttons wait while the build pumps the event loop for its progress.
    BuildInternetPageBtn->setEnabled(false);
    // Neither build can be started by its button while the other is running, so a click handled by
    // the event loop cannot enter this method again.
    btnBuildForLocalViewing->setEnabled(false);
    mApp.operations.buildActionPage(ActionPageTarget(target));
    BuildInternetPageBtn->setEnabled(true);
    btnBuildForLocalViewing->setEnabled(true);
    // Brings the window in line with whatever the build left in the fields.
    showFields();
}

void TInternetPageForm::BuildInternetPageBtnClick()
{
    build(int(ActionPageTarget::Server));
}

void TInternetPageForm::btnBuildForLocalViewingClick()
{
    build(int(ActionPageTarget::Local));
}

void TInternetPageForm::PageWidthEFKeyUp()
{
    ActionPageFields& f = mApp.web.actionPage;
    f.pageWidth = PageWidthEF->text();
    // The last argument tells KeepAspect which side was typed: true for the width here, false in
    // the height handler. The page's own size supplies the proportions.
    KeepAspect(f, mApp.page.pageWidth, mApp.page.pageHeight, true);
    // Written back only when KeepAspect changed the typed value. setText moves the cursor to the
    // end, which would disturb someone editing in the middle of the number.
    if (PageWidthEF->text() != f.pageWidth)
        PageWidthEF->setText(f.pageWidth);
    // The other box is not the one being typed in, so it can be set without a check.
    PageHeightEF->setText(f.pageHeight);
}

// The mirror of PageWidthEFKeyUp: the height leads and the width follows.
void TInternetPageForm::PageHeightEFKeyUp()
{
    ActionPageFields& f = mApp.web.actionPage;
    f.pageHeight = PageHeightEF->text();
    KeepAspect(f, mApp.page.pageWidth, mApp.page.pageHeight, false);
    if (PageHeightEF->text() != f.pageHeight)
        PageHeightEF->setText(f.pageHeight);
    PageWidthEF->setText(f.pageWidth);
}

void TInternetPageForm::btnBuildConfigurationClick()
{
    // The preset changes the shared fields and showFields then rewrites the whole window, so
    // titles and other unsaved texts must be read first.
    readFields();
    ApplySizePreset(mApp.web.actionPage, mApp.page.pageWidth, mApp.page.pageHeight);
    showFields();
}

void TInternetPageForm::ListBox1ItemClick(int row)
{
    const QListWidgetItem* item = ListBox1->item(row);
    if (!item)
        return;
    // A name without a colour leaves the page's background as it was.
    if (const std::optional<QRgb> colour = BackgroundListColor(item->text())) {
        mApp.page.webPage.webPageBGColor = BackgroundColorText(*colour);
        // Refreshes the swatch alone. A full showFields would throw away typed text that has not
        // been read yet.
        showBackground();
    }
}

void TInternetPageForm::btnUsePickedColorClick()
{
    // Goes directly into the page's settings, as a choice in the list does, so the new colour does
    // not wait for Close.
    mApp.page.webPage.webPageBGColor = BackgroundColorText(mApp.view.canvas.pickedColor);
    showBackground();
}

void TInternetPageForm::btnUseProjectNameClick()
{
    const std::optional<QString> name = ProjectPageName(mApp.lifecycle.captionName);
    // With no usable project name the user gets a message and the present page name stays.
    if (!name) {
        mApp.prompter.message(QString::fromLatin1(kUnnamedProjectMessage));
        return;
    }
    InternetPageNameEF->setText(*name);
    // Set in the fields as well as the box; otherwise the next showFields would bring the old name
    // back.
    mApp.web.actionPage.pageName = *name;
}

void TInternetPageForm::btnRefreshFoldersListClick()
{
    readFields();
    RefreshServerFolders(mApp);
    showFields();
}

void TInternetPageForm::FoldersComboChange(const QString& text)
{
    readFields();
    // readFields has already put the combo's text into the fields' folder, so ChooseServerFolder
    // finds the other edits up to date and gets the chosen folder separately.
    ChooseServerFolder(mApp.web.actionPage, mApp.server, mApp.prompter, text);
    showFields();
}

void TInternetPageForm::InternetPagesComboBoxChange(const QString& text)
{
    // An empty choice must not wipe the active page name.
    if (text.isEmpty())
        return;
    InternetPageNameEF->setText(text);
    mApp.web.actionPage.pageName = text;
}

void TInternetPageForm::btnViewActivePAgeClick()
{
    // Uses the address as it stands in the box, even if typed and not yet read into the fields.
    // The window goes away only when ViewActivePage returns true; otherwise it stays open for a
    // correction.
    if (ViewActivePage(mApp, URLEF->text()))
        btnCloseInternetPageFormClick();
}

void TInternetPageForm::btnMakeQRCodedOfPageLinkClick()
{
    // Like the view button, this takes the address from the box, so an edited URL counts at once.
    MakeQRCodeToClipboard(mApp.desktop, mApp.prompter, URLEF->text(), false);
}

void TInternetPageForm::btnEncryptPageClick()
{
    readFields();
    EncryptPage(mApp);
}

void TInternetPageForm::btnCloseInternetPageFormClick()
{
    // StorePageTexts works from the shared fields, so the widgets have to be read before it.
    readFields();
    StorePageTexts(mApp.doc, mApp.web.actionPage);
    // Hidden instead of destroyed, so the next opening reuses this window and its showEvent fills
    // it again.
    hide();
}
