/*
 * Builds the non-modal dialogs that edit the links of the open document, one class per kind of
 * link. `prefill` loads the fields from the document, the pickers and server lists only help to
 * fill them, and OK hands them to a setter that changes the document. Where the setter reports
 * failure, the dialog stays open with the input intact. The constructors do not prefill, so
 * `prefill` has to run before a dialog can show the current link. The PDF and audio dialogs also
 * remember the path of a picked file until OK succeeds or the next prefill. A common base class
 * sets the window behaviour and creates the named widgets.
 */
#include "web/forms/LinkDialogs.h"

#include "base/AppContext.h"
#include "base/KVGlobals.h"
#include "base/Windows.h"
#include "platform/AudioPreview.h"
#include "platform/Prompter.h"
#include "web/WebSettings.h"
#include "web/html/Addresses.h"
#include "web/links/LinkTargets.h"
#include "platform/forms/OpenFormFlag.h"
#include "web/links/ServerQueries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::web;

namespace {

// The hidden buttons of the URL dialog fill the field with these addresses.
const char* const kMobileDesignAddress = "https://www.example.com/mobile";
const char* const kSiteDesignAddress = "https://www.example.com/site";

// The widgets go in from left to right. The layout has no owner until the caller adds it to
// another layout, so the result must not be dropped.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return layout;
}

// Editable by default, so a name can be typed that is not in the list, even before a list has been
// fetched. The audio dialog switches this off for its own box.
QComboBox* combo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setMinimumWidth(160);
    return c;
}

}  // namespace

// The object name is also the name handed to the open-form tracking, so renaming a dialog changes
// both.
LinkDialog::LinkDialog(AppContext& app, QWidget* parent, const char* objectName, const QString& title)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QLatin1String(objectName));
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, QLatin1String(objectName));
    setWindowTitle(title);
    // The page stays usable while the dialog is open. The OK handlers therefore pass on the
    // document as it stands at the click, which may differ from what prefill read.
    setModal(false);
}

QPushButton* LinkDialog::button(const char* name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus. With this off, Enter goes to the button made default, which is OK
    // in the dialogs that set one.
    b->setAutoDefault(false);
    return b;
}

// The prompt is a placeholder, shown only while the field is empty; text() does not return it.
QLineEdit* LinkDialog::field(const char* name, const QString& prompt)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setPlaceholderText(prompt);
    e->setMinimumWidth(320);
    return e;
}

QCheckBox* LinkDialog::checkBox(const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, this);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Wrapping keeps a long text from stretching the dialog to the width of one line. A QLabel also
// detects rich text by itself, which the page link dialog relies on for its help link.
QLabel* LinkDialog::note(const char* name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

// --- Page link -------------------------------------------------------------------------

TTagPageLinkForm::TTagPageLinkForm(AppContext& app, QWidget* parent)
    : LinkDialog(app, parent, "TagPageLinkForm", QStringLiteral("Page Link"))
{
    NextPageEF = field("NextPageEF", QStringLiteral("page name"));
    NextPageEF->setToolTip(QString::fromLatin1(kPageLinkRule));
    SelectPageLinkBtn = button("SelectPageLinkBtn", QStringLiteral("Select Page Link"));
    RemovePageLinkBtn = button("RemovePageLinkBtn", QStringLiteral("Clr"));
    btnUpdateFolders = button("btnUpdateFolders", QStringLiteral("Get Folders"));
    FoldersCombo = combo(this, "FoldersCombo");
    IsSiteIndexCB = checkBox("IsSiteIndexCB", QStringLiteral("Is Site Index Page"));
    btnIndexPageLink = button("btnIndexPageLink", QStringLiteral("Link to page in this folder"));
    // Starts disabled to agree with the unchecked box above; the handler that keeps the two in
    // step runs only on a click.
    btnIndexPageLink->setEnabled(false);
    Label3 = note("Label3", QStringLiteral("<a href=\"help\">Understanding Page Linking</a>"));
    PageLinkOKBtn = button("PageLinkOKBtn", QStringLiteral("OK"));
    PageLinkOKBtn->setDefault(true);
    PageLinkCancelBtn = button("PageLinkCancelBtn", QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Page to link to:"), this));
    layout->addLayout(row({NextPageEF, RemovePageLinkBtn}));
    layout->addWidget(SelectPageLinkBtn);
    layout->addLayout(row({btnUpdateFolders, FoldersCombo}));
    layout->addLayout(row({IsSiteIndexCB, btnIndexPageLink}));
    layout->addWidget(Label3);
    layout->addLayout(row({PageLinkOKBtn, PageLinkCancelBtn}));

    connect(PageLinkOKBtn, &QPushButton::clicked, this, [this] { PageLinkOKBtnClick(); });
    connect(PageLinkCancelBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(SelectPageLinkBtn, &QPushButton::clicked, this, [this] { SelectPageLinkBtnClick(); });
    connect(RemovePageLinkBtn, &QPushButton::clicked, NextPageEF, &QLineEdit::clear);
    connect(btnUpdateFolders, &QPushButton::clicked, this, [this] { btnUpdateFoldersClick(); });
    connect(IsSiteIndexCB, &QCheckBox::clicked, this, [this] { IsSiteIndexCBClick(); });
    connect(btnIndexPageLink, &QPushButton::clicked, this, [this] { btnIndexPageLinkClick(); });
    // By default a QLabel does not open links itself but sends linkActivated, so the "help" target
    // is never treated as an address; it only triggers the handler.
    connect(Label3, &QLabel::linkActivated, this, [this] { Label3Click(); });
}

// Only the name is refreshed. The index box, the button it enables and the folder list keep what
// the last use left in them.
void TTagPageLinkForm::prefill()
{
    NextPageEF->setText(SelectedLinkTarget(mApp.doc));
}

// Closes whatever the outcome, unlike the URL and e-mail dialogs, which wait for their setter to
// succeed.
void TTagPageLinkForm::PageLinkOKBtnClick()
{
    SetPageLink(mApp.doc, NextPageEF->text());
    close();
}

void TTagPageLinkForm::SelectPageLinkBtnClick()
{
    const QString chosen = mApp.prompter.chooseOpenFile(
        QStringLiteral("Select Page Link"), mApp.settings.lastSavedHTMLDir, QStringLiteral("HTML (*.html)"));
    if (!chosen.isEmpty())
        NextPageEF->setText(PageNameWithoutHtml(QFileInfo(chosen).fileName()));
}

// No value means the query failed, and the old list is kept. An empty list is a valid answer: it
// clears the box and leaves just the preset text.
void TTagPageLinkForm::btnUpdateFoldersClick()
{
    const std::optional<QStringList> folders = mApp.server.pageFolders();
    if (!folders)
        return;
    FoldersCombo->clear();
    // The password files' folder holds no pages.
    for (const QString& folder : *folders)
        if (folder != QLatin1String("secure"))
            FoldersCombo->addItem(folder);
    // On an editable box this sets the text itself, so "root" appears even when the server's list
    // has no such entry.
    FoldersCombo->setCurrentText(QStringLiteral("root"));
}

void TTagPageLinkForm::IsSiteIndexCBClick()
{
    btnIndexPageLink->setEnabled(IsSiteIndexCB->isChecked());
}

// The folder may be typed rather than picked. The result replaces the field's text, so a second
// click starts from what the first one produced.
void TTagPageLinkForm::btnIndexPageLinkClick()
{
    NextPageEF->setText(PageInFolder(NextPageEF->text(), FoldersCombo->currentText()));
}

void TTagPageLinkForm::Label3Click()
{
    mApp.windows.showPopupHelp(QStringLiteral("Fix Links"));
}

// --- URL link --------------------------------------------------------------------------

TTagURLLinkForm::TTagURLLinkForm(AppContext& app, QWidget* parent)
    : LinkDialog(app, parent, "TagURLLinkForm", QStringLiteral("URL Link Page Setup"))
{
    TagURLLinkEF = field("TagURLLinkEF", QStringLiteral("https://www.example.com"));
    btnTagURLClear = button("btnTagURLClear", QStringLiteral("Clear"));
    OpenInNewTabCB = checkBox("OpenInNewTabCB", QStringLiteral("Open Page in New Tab"));
    OpenInNewTabCB->setChecked(true);
    // Explicitly hidden buttons stay hidden when the dialog is shown and take no room in the
    // layout, but a click() from code still reaches their handlers.
    btnMD_URL = button("btnMD_URL", QString());
    btnMD_URL->hide();
    btnSD_URL = button("btnSD_URL", QString());
    btnSD_URL->hide();
    btnURLLinkOK = button("btnURLLinkOK", QStringLiteral("OK"));
    btnURLLinkOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Web address:"), this));
    layout->addLayout(row({TagURLLinkEF, btnTagURLClear}));
    layout->addWidget(OpenInNewTabCB);
    layout->addLayout(row({btnMD_URL, btnSD_URL, btnURLLinkOK}));

    connect(btnURLLinkOK, &QPushButton::clicked, this, [this] { btnURLLinkOKClick(); });
    connect(btnTagURLClear, &QPushButton::clicked, TagURLLinkEF, &QLineEdit::clear);
    connect(btnMD_URL, &QPushButton::clicked, this,
            [this] { TagURLLinkEF->setText(QLatin1String(kMobileDesignAddress)); });
    connect(btnSD_URL, &QPushButton::clicked, this,
            [this] { TagURLLinkEF->setText(QLatin1String(kSiteDesignAddress)); });
}

void TTagURLLinkForm::prefill()
{
    TagURLLinkEF->setText(SelectedLinkTarget(mApp.doc));
}

// A refused address leaves the dialog open with the text in place for correction. The setter is
// given the prompter as well, so it can talk to the user.
void TTagURLLinkForm::btnURLLinkOKClick()
{
    if (SetUrlLink(mApp.doc, mApp.prompter, TagURLLinkEF->text()))
        close();
}

// --- E-mail link -----------------------------------------------------------------------

TTagEmailManagerForm::TTagEmailManagerForm(AppContext& app, QWidget* parent)
    : LinkDialog(app, parent, "TagEmailManagerForm", QStringLiteral("Web Email Contact info"))
{
    TagEmailEF = field("TagEmailEF", QStringLiteral("yourname@example.com"));
    btnWebMailOK = button("btnWebMailOK", QStringLiteral("OK"));
    btnWebMailOK->setDefault(true);
    btnWebMailCancel = button("btnWebMailCancel", QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note("Label2", QStringLiteral(
        "Enter the email address you wish a viewer to automatically be sending to")));
    layout->addWidget(note("Label1", QStringLiteral("Enter Full Email Address:")));
    layout->addWidget(TagEmailEF);
    layout->addLayout(row({btnWebMailOK, btnWebMailCancel}));

    connect(btnWebMailOK, &QPushButton::clicked, this, [this] { btnWebMailOKClick(); });
    connect(btnWebMailCancel, &QPushButton::clicked, this, &QDialog::close);
}

// The field's present text is an input too and is read before it is overwritten, so what an
// earlier use left there can affect the result.
void TTagEmailManagerForm::prefill()
{
    TagEmailEF->setText(EmailPrefill(mApp.doc, mApp.web, TagEmailEF->text()));
}

// As with the URL, the dialog closes only once the setter has taken the address.
void TTagEmailManagerForm::btnWebMailOKClick()
{
    if (SetEmailLink(mApp.doc, mApp.prompter, TagEmailEF->text()))
        close();
}

// --- Embedded page ---------------------------------------------------------------------

TEmbeddedPageForm::TEmbeddedPageForm(AppContext& app, QWidget* parent)
    : LinkDialog(app, parent, "EmbeddedPageForm", QStringLiteral("Embedded Action Page Link"))
{
    EmbeddedPageFileSpecEF = field("EmbeddedPageFileSpecEF");
    Button3 = button("Button3", QStringLiteral("Search"));
    EmbeddedPageFitCB = checkBox("EmbeddedPageFitCB", QStringLiteral("Fit Action Page to Page Holder"));
    EmbeddedPageShowOnOpenCB = checkBox("EmbeddedPageShowOnOpenCB", QStringLiteral("Show This Page on Open"));
    btnActionPageOK = button("btnActionPageOK", QStringLiteral("OK"));
    btnActionPageOK->setDefault(true);
    btnActionPageCancel = button("btnActionPageCancel", QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("File Spec to Embedded Page"), this));
    layout->addLayout(row({EmbeddedPageFileSpecEF, Button3}));
    layout->addWidget(EmbeddedPageFitCB);
    layout->addWidget(EmbeddedPageShowOnOpenCB);
    layout->addLayout(row({btnActionPageOK, btnActionPageCancel}));

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(btnActionPageOK, &QPushButton::clicked, this, [this] { btnActionPageOKClick(); });
    connect(btnActionPageCancel, &QPushButton::clicked, this, &QDialog::close);
}

// The values are read together before any widget changes. They fill the same three widgets that
// the OK handler reads back.
void TEmbeddedPageForm::prefill()
{
    const EmbeddedPageFields fields = EmbeddedPagePrefill(mApp.doc);
    EmbeddedPageFileSpecEF->setText(fields.fileSpec);
    EmbeddedPageFitCB->setChecked(fields.fit);
    EmbeddedPageShowOnOpenCB->setChecked(fields.showOnOpen);
}

// The folder of the last pick is remembered in the dialog itself, not in the settings: after
// "/site/a/menu.html" the next search starts in "/site/a". A cancelled search changes neither the
// field nor the folder. The field gets the full path here, not just a page name.
void TEmbeddedPageForm::Button3Click()
{
    const QString chosen = mApp.prompter.chooseOpenFile(QStringLiteral("Embedded Action Page"), mSearchFolder,
                                                        QStringLiteral("Action Page (*.html)"));
    if (chosen.isEmpty())
        return;
    EmbeddedPageFileSpecEF->setText(chosen);
    mSearchFolder = QFileInfo(chosen).absolutePath();
}

void TEmbeddedPageForm::btnActionPageOKClick()
{
    // The braces are matched by position: file, fit, show on open. The last two are both booleans,
    // so swapping them would still compile. `forPopupPhoto` is not touched by prefill and keeps
    // its value from one use to the next until something changes it.
    SetEmbeddedPageLink(mApp.doc,
                        {EmbeddedPageFileSpecEF->text(), EmbeddedPageFitCB->isChecked(),
                         EmbeddedPageShowOnOpenCB->isChecked()},
                        forPopupPhoto);
    close();
}

// --- PDF link --------------------------------------------------------------------------

TPDFForm::TPDFForm(AppContext& app, QWidget* parent)
    : LinkDialog(app, parent, "PDFForm", QStringLiteral("PDF Definiton"))
{
    PDFEF = field("PDFEF");
    btnSearchForPDF = button("btnSearchForPDF", QStringLiteral("Search for PDF"));
    Button3 = button("Button3", QStringLiteral("Clr"));
    PDFVisibleAtStartupCB = checkBox("PDFVisibleAtStartupCB", QStringLiteral("Visible At Startup"));
    PDFShowThisLinkCB = checkBox("PDFShowThisLinkCB", QStringLiteral("Show This Link First"));
    PDFAddClosingXCB = checkBox("PDFAddClosingXCB", QStringLiteral("Add Closing X"));
    btnPDFOK = button("btnPDFOK", QStringLiteral("OK"));
    btnPDFOK->setDefault(true);
    bnPDFCancel = button("bnPDFCancel", QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    auto* name = new QFormLayout;
    // The field and its clear button form one row, so the form's label stands beside both.
    name->addRow(QStringLiteral("PDF Name:"), row({PDFEF, Button3}));
    layout->addLayout(name);
    layout->addWidget(btnSearchForPDF);
    layout->addWidget(PDFVisibleAtStartupCB);
    layout->addWidget(PDFShowThisLinkCB);
    layout->addWidget(PDFAddClosingXCB);
    layout->addWidget(note("Label2", QStringLiteral("The PDF can be a file on this computer or on the web.")));
    layout->addWidget(note("Label3", QStringLiteral("A PDF on the web needs its full, direct address")));
    layout->addWidget(note("Label4", QStringLiteral("(https://www.example.com/files/guide.pdf),")));
    layout->addWidget(note("Label5", QStringLiteral("not a link that redirects to it.")));
    layout->addLayout(row({btnPDFOK, bnPDFCancel}));

    connect(btnSearchForPDF, &QPushButton::clicked, this, [this] { btnSearchForPDFClick(); });
    connect(Button3, &QPushButton::clicked, PDFEF, &QLineEdit::clear);
    connect(btnPDFOK, &QPushButton::clicked, this, [this] { btnPDFOKClick(); });
    connect(bnPDFCancel, &QPushButton::clicked, this, &QDialog::close);
}

void TPDFForm::prefill()
{
    const PdfFields fields = PdfPrefill(mApp.doc);
    // Forgets a file picked in an earlier use that was cancelled; otherwise the next OK would pass
    // that file on for a different link.
    mPendingPDFPath.clear();
    PDFEF->setText(fields.name);
    PDFShowThisLinkCB->setChecked(fields.showFirst);
    PDFVisibleAtStartupCB->setChecked(fields.visibleAtStartup);
    PDFAddClosingXCB->setChecked(fields.closingX);
}

// The field shows only the name while the full path is kept aside: for "/docs/guide.pdf" it reads
// "guide.pdf". Editing or clearing the field does not touch the kept path, so the two can differ
// when OK passes both on.
void TPDFForm::btnSearchForPDFClick()
{
    const QString chosen = mApp.prompter.chooseOpenFile(QStringLiteral("Search for PDF"),
                                                        mApp.settings.lastOpenedImageDir, QStringLiteral("pdf (*.pdf)"));
    if (chosen.isEmpty())
        return;
    // The file comes into the page at OK; until then the page keeps its own.
    mPendingPDFPath = chosen;
    PDFEF->setText(QFileInfo(chosen).fileName());
}

// On refusal the handler returns before the picked path is cleared, so correcting the input and
// pressing OK again still brings the same file. After success it is cleared, so that a later OK
// does not pass the file on again.
void TPDFForm::btnPDFOKClick()
{
    PdfFields fields;
    fields.name = PDFEF->text();
    fields.pickedPath = mPendingPDFPath;
    fields.visibleAtStartup = PDFVisibleAtStartupCB->isChecked();
    fields.showFirst = PDFShowThisLinkCB->isChecked();
    fields.closingX = PDFAddClosingXCB->isChecked();
    if (!SetPdfLink(mApp.doc, mApp.prompter, fields))
        return;
    mPendingPDFPath.clear();
    close();
}

// --- Audio link ------------------------------------------------------------------------

TAudioFileManagerForm::TAudioFileManagerForm(AppContext& app, QWidget* parent)
    : LinkDialog(app, parent, "AudioFileManagerForm", QStringLiteral("Audio Link Manager"))
{
    AudioFileEF = field("AudioFileEF");
    btnGetLocalAudioFile = button("btnGetLocalAudioFile", QStringLiteral("Local Files"));
    btnLocalAudioFileEFClear = button("btnLocalAudioFileEFClear", QStringLiteral("X"));
    btnPreviewAudio = button("btnPreviewAudio", QStringLiteral("Preview"));
    btnStopPreview = button("btnStopPreview", QStringLiteral("Stop"));
    btnGetServerAudioFiles = button("btnGetServerAudioFiles", QStringLiteral("Server Files"));
    InternetAudioCombo = combo(this, "InternetAudioCombo");
    // Undoes the helper's default: addresses are built from the chosen entry, so only names the
    // server listed should be selectable. The box is also disabled until a list has been fetched.
    InternetAudioCombo->setEditable(false);
    InternetAudioCombo->setEnabled(false);
    InternetAudioFileEF = field("InternetAudioFileEF", QStringLiteral("https://www.example.com/audio/song.mp3"));
    btnServerAudioFileEFClear = button("btnServerAudioFileEFClear", QStringLiteral("X"));
    btnAudioLinkOK = button("btnAudioLinkOK", QStringLiteral("OK"));
    btnAudioLinkOK->setDefault(true);
    btnAudioLinkMgrCancel = button("btnAudioLinkMgrCancel", QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Audio File:"), row({AudioFileEF, btnLocalAudioFileEFClear}));
    layout->addLayout(form);
    layout->addLayout(row({btnGetLocalAudioFile, btnPreviewAudio, btnStopPreview}));
    layout->addLayout(row({btnGetServerAudioFiles, InternetAudioCombo}));
    layout->addLayout(row({InternetAudioFileEF, btnServerAudioFileEFClear}));
    layout->addLayout(row({btnAudioLinkOK, btnAudioLinkMgrCancel}));

    connect(btnGetLocalAudioFile, &QPushButton::clicked, this, [this] { btnGetLocalAudioFileClick(); });
    connect(btnLocalAudioFileEFClear, &QPushButton::clicked, AudioFileEF, &QLineEdit::clear);
    connect(btnPreviewAudio, &QPushButton::clicked, this, [this] { btnPreviewAudioClick(); });
    connect(btnStopPreview, &QPushButton::clicked, this, [this] { btnStopPreviewClick(); });
    connect(btnGetServerAudioFiles, &QPushButton::clicked, this, [this] { btnGetServerAudioFilesClick(); });
    // activated is sent when the user picks an entry, even the one already showing, but not when
    // code changes the selection. Filling the list therefore cannot overwrite an address already
    // in the field.
    connect(InternetAudioCombo, &QComboBox::activated, this, [this] { InternetAudioComboChange(); });
    connect(btnAudioLinkOK, &QPushButton::clicked, this, [this] { btnAudioLinkOKClick(); });
    connect(btnAudioLinkMgrCancel, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here, where AudioPreview is a complete type, as destroying the owned player requires.
TAudioFileManagerForm::~TAudioFileManagerForm() = default;

// The dialog takes ownership, and a player it already had is destroyed. Handing over null makes
// the next preview create the standard player again.
void TAudioFileManagerForm::setPlayer(std::unique_ptr<AudioPreview> player)
{
    mPlayer = std::move(player);
}

// The player is created on first use, so a dialog that previews nothing does not make one. The
// reference is good until setPlayer replaces the player or the dialog is destroyed.
AudioPreview& TAudioFileManagerForm::player()
{
    if (!mPlayer)
        mPlayer = MakeMediaAudioPreview();
    return *mPlayer;
}

void TAudioFileManagerForm::prefill()
{
    const AudioFields fields = AudioPrefill(mApp.doc);
    mPendingAudioPath.clear();
    AudioFileEF->setText(fields.localFile);
    InternetAudioFileEF->setText(fields.internetAddress);
    // The entries of an earlier fetch stay in the box, but it cannot be used until the server is
    // asked again.
    InternetAudioCombo->setEnabled(false);
}

void TAudioFileManagerForm::btnGetLocalAudioFileClick()
{
    const QString chosen = mApp.prompter.chooseOpenFile(QStringLiteral("Local Files"), mApp.settings.lastOpenedImageDir,
                                                        QStringLiteral("Audio Files (*.mp3 *.m4a *.wav)"));
    if (chosen.isEmpty())
        return;
    // The picked path is kept for the preview only; OK reads the field, which for that reason
    // holds the full path and not just the file name as in the PDF dialog.
    mPendingAudioPath = chosen;
    AudioFileEF->setText(chosen);
}

void TAudioFileManagerForm::btnPreviewAudioClick()
{
    PreviewAudio(mApp.doc, mApp.prompter, player(), mPendingAudioPath, AudioFileEF->text());
}

// Tests the member instead of calling player(), which would create a player only to stop it.
void TAudioFileManagerForm::btnStopPreviewClick()
{
    if (mPlayer)
        mPlayer->stop();
}

// A failed query leaves the old entries and the enabled state alone. A server without sounds is
// not a failure: the box is emptied and enabled, and no entry is selected.
void TAudioFileManagerForm::btnGetServerAudioFilesClick()
{
    const std::optional<QStringList> files = mApp.server.audioFiles();
    if (!files) {
        mApp.prompter.message(QStringLiteral(
            "Cannot list server audio files. Check if server configuration is correct: Media -> Config Web Server"));
        return;
    }
    InternetAudioCombo->clear();
    // Every sound of the folder, short names too; only the folder's own entries are left out.
    for (const QString& file : *files)
        if (file != QLatin1String(".") && file != QLatin1String(".."))
            InternetAudioCombo->addItem(file);
    InternetAudioCombo->setEnabled(true);
    // The first entry is only shown. Its address reaches the field once the user picks an entry,
    // since this call does not send activated.
    if (InternetAudioCombo->count() > 0)
        InternetAudioCombo->setCurrentIndex(0);
}

void TAudioFileManagerForm::InternetAudioComboChange()
{
    InternetAudioFileEF->setText(mApp.server.audioFileAddress(InternetAudioCombo->currentText()));
}

void TAudioFileManagerForm::btnAudioLinkOKClick()
{
    // The two texts are matched by position, local file first and web address second. On refusal
    // the handler returns before the stop below, so a running preview plays on while the input is
    // corrected.
    if (!SetAudioLink(mApp.doc, mApp.prompter, {AudioFileEF->text(), InternetAudioFileEF->text()}))
        return;
    mPendingAudioPath.clear();
    // Closing only hides the dialog, and the player lives as long as the dialog does, so the sound
    // has to be stopped explicitly.
    if (mPlayer)
        mPlayer->stop();
    close();
}

// --- Inserted HTML ---------------------------------------------------------------------

THTMLInsertManagerForm::THTMLInsertManagerForm(AppContext& app, QWidget* parent)
    : LinkDialog(app, parent, "HTMLInsertManagerForm", QStringLiteral("HTML Insert Manager"))
{
    // A plain text editor shows tags as they were typed; a rich text editor could render or
    // rewrite them.
    HTMLInputMemo = new QPlainTextEdit(this);
    HTMLInputMemo->setObjectName(QStringLiteral("HTMLInputMemo"));
    HTMLInputMemo->setMinimumSize(420, 240);
    btnClearHTMLText = button("btnClearHTMLText", QStringLiteral("Clear Text"));
    btnHTMLOK = button("btnHTMLOK", QStringLiteral("OK"));
    btnHTMLCancel = button("btnHTMLCancel", QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HTMLInputMemo);
    layout->addWidget(note("Label1", QStringLiteral(
        "An HTML div pair is created at the location of the link, holding this HTML.")));
    layout->addLayout(row({btnClearHTMLText, btnHTMLOK, btnHTMLCancel}));

    connect(btnClearHTMLText, &QPushButton::clicked, HTMLInputMemo, &QPlainTextEdit::clear);
    connect(btnHTMLOK, &QPushButton::clicked, this, [this] { btnHTMLOKClick(); });
    connect(btnHTMLCancel, &QPushButton::clicked, this, &QDialog::close);
}

void THTMLInsertManagerForm::prefill()
{
    // The document side works with a list of lines. Joining them with line feeds here is the
    // counterpart of the split at OK, so unchanged text gives back the same lines.
    HTMLInputMemo->setPlainText(HtmlInsertPrefill(mApp.doc).join(u'\n'));
}

void THTMLInsertManagerForm::btnHTMLOKClick()
{
    const QString text = HTMLInputMemo->toPlainText();
    // Splitting an empty string would give a list with one empty line, so empty input is turned
    // into an empty list instead. Otherwise "a\nb" gives two lines, and "a\n" gives "a" and an
    // empty one. The dialog stays open when the setter refuses.
    if (SetHtmlInsertLink(mApp.doc, mApp.prompter, text.isEmpty() ? QStringList() : text.split(u'\n')))
        close();
}
