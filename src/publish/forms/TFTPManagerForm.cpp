/*
 * Runs the site manager window, in which one list box shows either the pages of a server folder,
 * the folders, or the password access files. mMode records which kind is listed, and the click
 * handlers use it to decide what a selected entry means. The server work is done by functions of
 * the publish modules, which get the settings, prompter and paths from mApp; an empty optional
 * from them means there is no result to show. The folder in use is kept in
 * mApp.publish.currentServerFolder, so it must be set before ShowServerPages() runs.
 */
#include "publish/forms/TFTPManagerForm.h"

#include "base/AppContext.h"
#include "platform/Prompter.h"
#include "publish/FullPageUpload.h"
#include "publish/PasswordFiles.h"
#include "publish/PublishSettings.h"
#include "publish/SharingService.h"
#include "publish/SiteAlbumFolders.h"
#include "publish/ServerNames.h"
#include "platform/forms/OpenFormFlag.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSizePolicy>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::publish;

namespace {

// Creates any widget whose constructor takes the parent last, and gives it an object name. For
// example, named<QLabel>(this, "lblFTPID", text) becomes new QLabel(text, this) followed by
// setObjectName.
template <class Widget, class... Args>
Widget* named(QWidget* parent, const char* name, Args&&... args)
{
    auto* w = new Widget(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return named<QPushButton>(parent, name, QLatin1String(caption));
}

// Makes a frame with a centred label inside and returns both: the frame as the result, the label
// through the reference. The frame owns the label, so the caller must not delete it.
QFrame* colouredBox(QWidget* parent, const char* name, QLabel*& label, const QString& text)
{
    auto* box = named<QFrame>(parent, name);
    box->setAutoFillBackground(true);
    label = new QLabel(text, box);
    label->setAlignment(Qt::AlignCenter);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(6, 4, 6, 4);
    l->addWidget(label);
    return box;
}

void paint(QFrame* box, QLabel* label, QRgb background)
{
    // The selector names the frame because QLabel is itself a QFrame, and a bare QFrame rule would
    // also reach the label inside. The mask drops the alpha byte and the padding keeps six digits:
    // 0xff008000 becomes 008000, where unpadded hex would give just 8000.
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: #%2; }")
                           .arg(box->objectName())
                           .arg(background & 0xffffff, 6, 16, QLatin1Char('0')));
    label->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
}

}  // namespace

// Builds the whole window in code: controls first, then their starting state, the layouts and the
// connections. No server call is made here, so the list is empty until one of the listing methods
// or the code that opens the window fills it.
TFTPManagerForm::TFTPManagerForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), mApp(app)
{
    setObjectName(QStringLiteral("FTPManagerForm"));
    // Has to follow setObjectName, because the object name is passed on as the key for this form.
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, objectName());
    setWindowTitle(QStringLiteral("FTP Manager"));

    FTPConnectionRect = colouredBox(this, "FTPConnectionRect", FTPConnectionLabel,
                                    QStringLiteral("Not Connected - Please Login"));
    FTPConnectionLabel->setObjectName(QStringLiteral("FTPConnectionLabel"));
    paint(FTPConnectionRect, FTPConnectionLabel, 0xffff0000);
    btnLogIn = button(this, "btnLogIn", "Log In");
    UserNameEF = named<QLineEdit>(this, "UserNameEF");
    lblFTPID = named<QLabel>(this, "lblFTPID", QStringLiteral("Active Pages in "));
    QFont titleFont = lblFTPID->font();
    titleFont.setBold(true);
    lblFTPID->setFont(titleFont);
    FTPListBox = named<QListWidget>(this, "FTPListBox");
    // Filled in the core's listing-name order; the widget's own sort would put every
    // capital before the small letters.
    FTPListBox->setMinimumSize(260, 300);

    btnDeleteInternetPage = button(this, "btnDeleteInternetPage", "Delete Page");
    btnGetSubFolders = button(this, "btnGetSubFolders", "See Your Folders");
    btnShowInternetPages = button(this, "btnShowInternetPages", "Show Active Pages");
    btnEmptyFolder = button(this, "btnEmptyFolder", "Empty Folder");
    btnDeleteFolder = button(this, "btnDeleteFolder", "Delete Folder");
    NewFolderNameEF = named<QLineEdit>(this, "NewFolderNameEF");
    btnAddNewServerFolder = button(this, "btnAddNewServerFolder", "Add New Folder");
    btnSaveAsDefault = button(this, "btnSaveAsDefault", "Set this folder as Default Folder");
    CurrentDefaultFolderEF = named<QLineEdit>(this, "CurrentDefaultFolderEF");
    btnRefreshPages = button(this, "btnRefreshPages", "Refresh Current Pages List");
    URLEF = named<QLineEdit>(this, "URLEF");
    // The address is read-only because it is worked out from the clicked page, and copying,
    // viewing and making a password file all take their page address from here.
    URLEF->setReadOnly(true);
    btnCopyPageURL = button(this, "btnCopyPageURL", "Copy Full URL");
    btnCopyPageName = button(this, "btnCopyPageName", "Copy Page Name Only");
    PageNameOnlyEF = named<QLineEdit>(this, "PageNameOnlyEF");
    PageNameOnlyEF->setVisible(false);
    btnViewThisPage = button(this, "btnViewThisPage", "View This Page");
    PHPPasswordEF = named<QLineEdit>(this, "PHPPasswordEF");
    PHPFileNameEF = named<QLineEdit>(this, "PHPFileNameEF");
    btnCreatePHPFile = button(this, "btnCreatePHPFile", "Create Password Access File");
    PHPFileSpecEF = named<QLineEdit>(this, "PHPFileSpecEF");
    PHPFileSpecEF->setReadOnly(true);
    btnCopyPHPLink = button(this, "btnCopyPHPLink", "Copy Link");
    btnDisplayCurrentPHPFiles = button(this, "btnDisplayCurrentPHPFiles", "Show Password Links");
    // The label needs no member, since its caption never changes after this; the panel owns it.
    QLabel* workingLabel = nullptr;
    WorkingPanel = colouredBox(this, "WorkingPanel", workingLabel, QStringLiteral("Working On It!"));
    paint(WorkingPanel, workingLabel, 0xffff0000);
    // The panel comes and goes with every listing; keeping its room stops the window from
    // growing by its height the first time it shows.
    QSizePolicy workingPolicy = WorkingPanel->sizePolicy();
    workingPolicy.setRetainSizeWhenHidden(true);
    WorkingPanel->setSizePolicy(workingPolicy);
    btnUploadPageToServer = button(this, "btnUploadPageToServer", "Upload a New Page");
    btnMakeQRCode = button(this, "btnMakeQRCode", "Make QR Code");
    FTPCloseBtn = button(this, "FTPCloseBtn", "Close");
    Memo1 = named<QPlainTextEdit>(this, "Memo1");
    Memo2 = named<QPlainTextEdit>(this, "Memo2");
    FTPMemo = named<QPlainTextEdit>(this, "FTPMemo");

    // These controls start out of sight but still work as stores: the memos collect log lines from
    // listings and uploads while hidden.
    for (QWidget* hidden : std::initializer_list<QWidget*>{btnLogIn, UserNameEF, WorkingPanel,
                                                           btnUploadPageToServer, btnMakeQRCode,
                                                           Memo1, Memo2, FTPMemo})
        hidden->setVisible(false);
    // Off until there is something for them to act on. Clicking an entry or filling the list turns
    // them on, depending on the kind of list shown.
    for (QWidget* off : std::initializer_list<QWidget*>{btnDeleteInternetPage, btnShowInternetPages,
                                                        btnEmptyFolder, btnDeleteFolder, btnRefreshPages,
                                                        btnUploadPageToServer, btnMakeQRCode})
        off->setEnabled(false);

    auto* folderButtons = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnDeleteInternetPage, btnGetSubFolders,
                                                      btnShowInternetPages, btnEmptyFolder,
                                                      btnDeleteFolder})
        folderButtons->addWidget(w);
    folderButtons->addSpacing(8);
    folderButtons->addWidget(new QLabel(QStringLiteral("New Folder Name"), this));
    folderButtons->addWidget(NewFolderNameEF);
    folderButtons->addWidget(btnAddNewServerFolder);
    folderButtons->addSpacing(8);
    folderButtons->addWidget(btnSaveAsDefault);
    folderButtons->addWidget(new QLabel(QStringLiteral("Current Default Folder:"), this));
    folderButtons->addWidget(CurrentDefaultFolderEF);
    folderButtons->addStretch();
    folderButtons->addWidget(btnRefreshPages);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(lblFTPID);
    left->addWidget(FTPListBox, 1);
    lists->addLayout(left, 1);
    lists->addLayout(folderButtons);

    auto* address = new QGridLayout;
    address->addWidget(new QLabel(QStringLiteral("Active Page URL:"), this), 0, 0);
    address->addWidget(URLEF, 0, 1, 1, 3);
    address->addWidget(btnCopyPageURL, 1, 1);
    address->addWidget(btnCopyPageName, 1, 2);
    address->addWidget(btnViewThisPage, 1, 3);
    address->addWidget(new QLabel(QStringLiteral("Password:"), this), 2, 0);
    address->addWidget(PHPPasswordEF, 2, 1);
    address->addWidget(new QLabel(QStringLiteral("PHP Link Name:"), this), 2, 2);
    address->addWidget(PHPFileNameEF, 2, 3);
    address->addWidget(btnCreatePHPFile, 3, 1);
    address->addWidget(btnDisplayCurrentPHPFiles, 3, 2);
    address->addWidget(PHPFileSpecEF, 4, 0, 1, 3);
    address->addWidget(btnCopyPHPLink, 4, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnUploadPageToServer);
    bottom->addWidget(btnMakeQRCode);
    bottom->addStretch();
    bottom->addWidget(FTPCloseBtn);

    // Hidden widgets in this column take up no room, except WorkingPanel, whose size policy
    // reserves its place. The lists have the only stretch factor, so they get the extra height
    // when the window grows.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTPConnectionRect);
    layout->addWidget(btnLogIn);
    layout->addWidget(UserNameEF);
    layout->addWidget(WorkingPanel);
    layout->addLayout(lists, 1);
    layout->addLayout(address);
    layout->addLayout(bottom);
    layout->addWidget(Memo1);
    layout->addWidget(Memo2);
    layout->addWidget(FTPMemo);
    setMinimumWidth(560);

    // Connects a button to a member function without arguments. The lambda drops the checked flag
    // that clicked() sends, and passing this as context ends the connection when the form is
    // destroyed.
    auto on = [this](QPushButton* b, void (TFTPManagerForm::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(btnLogIn, &TFTPManagerForm::btnLogInClick);
    on(btnDeleteInternetPage, &TFTPManagerForm::btnDeleteInternetPageClick);
    on(btnGetSubFolders, &TFTPManagerForm::btnGetSubFoldersClick);
    on(btnShowInternetPages, &TFTPManagerForm::btnShowInternetPagesClick);
    on(btnAddNewServerFolder, &TFTPManagerForm::btnAddNewServerFolderClick);
    on(btnDeleteFolder, &TFTPManagerForm::btnDeleteFolderClick);
    on(btnEmptyFolder, &TFTPManagerForm::btnEmptyFolderClick);
    on(btnCopyPageURL, &TFTPManagerForm::btnCopyPageURLClick);
    on(btnCopyPageName, &TFTPManagerForm::btnCopyPageNameClick);
    on(btnViewThisPage, &TFTPManagerForm::btnViewThisPageClick);
    on(btnSaveAsDefault, &TFTPManagerForm::btnSaveAsDefaultClick);
    on(btnRefreshPages, &TFTPManagerForm::btnRefreshPagesClick);
    on(btnCreatePHPFile, &TFTPManagerForm::btnCreatePHPFileClick);
    on(btnDisplayCurrentPHPFiles, &TFTPManagerForm::btnDisplayCurrentPHPFilesClick);
    on(btnCopyPHPLink, &TFTPManagerForm::btnCopyPHPLinkClick);
    on(btnUploadPageToServer, &TFTPManagerForm::btnUploadPageToServerClick);
    on(FTPCloseBtn, &TFTPManagerForm::FTPCloseBtnClick);
    // itemClicked comes from the user's mouse, not from code that fills the list or resets the
    // current item, so refilling the list does not start this handler.
    connect(FTPListBox, &QListWidget::itemClicked, this, [this] { FTPListBoxItemClick(); });
}

// Runs at every showing, as the window is kept and reused. The controls are hidden before the base
// class handles the event. The list, its mode and the typed fields aren't reset, so they carry
// over from the last use.
void TFTPManagerForm::showEvent(QShowEvent* event)
{
    // FormActivate
    for (QWidget* w : std::initializer_list<QWidget*>{Memo2, btnLogIn, UserNameEF, WorkingPanel})
        w->setVisible(false);
    QDialog::showEvent(event);
}

// Gives the text of the chosen entry, or an empty string when there is none. Both tests are
// needed: an item can remain current after its selection was cleared, and such an item must not be
// taken as chosen.
QString TFTPManagerForm::selectedEntry() const
{
    const QListWidgetItem* item = FTPListBox->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Brackets a piece of server work, so each call with true needs a later one with false. Events are
// pumped only when turning on, since the work runs inside the click handler and the panel would
// not be drawn before it ended; turning off is drawn on return to the event loop.
void TFTPManagerForm::setWorking(bool on)
{
    WorkingPanel->setVisible(on);
    if (on)
        mApp.prompter.pumpEvents();
}

// Sets the status text and colour: 0 is connecting, 1 connected, 2 deleting. Other numbers are
// clamped, so -1 acts as 0 and 7 as 2. Every call also turns off the delete, show-pages and
// copy-address buttons, so a caller that wants one of them on must enable it afterwards.
void TFTPManagerForm::SetConnectionBox(int state)
{
    static const struct { const char* text; QRgb colour; } kStates[] = {
        {"Connecting", 0xffff0000}, {"Connected", 0xff008000}, {"Deleting", 0xffff0000}};
    const auto& s = kStates[std::clamp(state, 0, 2)];
    FTPConnectionLabel->setText(QLatin1String(s.text));
    paint(FTPConnectionRect, FTPConnectionLabel, s.colour);
    btnDeleteInternetPage->setEnabled(false);
    btnShowInternetPages->setEnabled(false);
    btnCopyPageURL->setEnabled(false);
    mApp.prompter.pumpEvents();
}

// Refills the list with the pages of the current server folder. It doesn't set mMode, so callers
// have to be in Pages mode already for the entries to be read as pages and for Refresh to be
// enabled at the end.
void TFTPManagerForm::ShowServerPages()
{
    const QString folder = mApp.publish.currentServerFolder;
    FTPListBox->clear();
    Memo1->appendPlainText(mApp.publish.siteSubdomain + QLatin1Char('/') + folder);
    Memo2->appendPlainText(QStringLiteral("Attempting to Switch to: ") + folder);
    // The list was cleared beforehand, so a listing without a result leaves it empty instead of
    // showing the pages of another folder. A folder without pages does give a result, and is
    // logged with a count of 0.
    if (const std::optional<QStringList> pages = ListServerPages(mApp.publish, mApp.prompter, mApp.paths, folder)) {
        FTPListBox->addItems(*pages);
        Memo2->appendPlainText(QStringLiteral("Dir List Count: %1").arg(pages->size()));
    }
    // Clears both the selection and the current item, so selectedEntry() returns an empty string
    // until the user clicks a page.
    FTPListBox->clearSelection();
    FTPListBox->setCurrentItem(nullptr);
    btnRefreshPages->setEnabled(mMode == SiteListMode::Pages);
}

// Tries the stored account by listing the current folder; there is no separate log-in call here.
// If the manager may not open, nothing in the window changes.
void TFTPManagerForm::btnLogInClick()
{
    if (!SiteManagerMayOpen(mApp.publish))
        return;
    SetConnectionBox(0);
    FTPListBox->clear();
    const QString folder = mApp.publish.currentServerFolder;
    // Logging in and listing take seconds on a real server: the busy panel says so.
    mApp.prompter.busy(QStringLiteral("Loading"), true);
    const std::optional<QStringList> pages = ListServerPages(mApp.publish, mApp.prompter, mApp.paths, folder);
    // Taken down before the result is tested, so the busy panel is gone on both paths and doesn't
    // stand over the failure message.
    mApp.prompter.busy(QString(), false);
    // Tests for a missing result, not for an empty list: an account whose folder holds no pages
    // still counts as connected. Only the text is reset on failure, because state 0 has already
    // painted the box red.
    if (!pages) {
        FTPConnectionLabel->setText(QStringLiteral("Not Connected - Please Login"));
        mApp.prompter.message(
            QStringLiteral("Login failed.  Please check your user name and password and try again."));
        return;
    }
    SetConnectionBox(1);
    mMode = SiteListMode::Pages;
    FTPListBox->addItems(*pages);
    FTPListBox->clearSelection();
    FTPListBox->setCurrentItem(nullptr);
    btnRefreshPages->setEnabled(true);
}

// Fills the fields and enables the buttons that suit the clicked entry. What the entry is depends
// on mMode, so every method that changes the kind of list must change the mode too.
void TFTPManagerForm::FTPListBoxItemClick()
{
    const QString entry = selectedEntry();
    if (entry.isEmpty())
        return;
    switch (mMode) {
    case SiteListMode::Pages:
        PageNameOnlyEF->setText(entry);
        // The address is built from the current server folder and the page name, so it is right
        // only while the list shows that same folder.
        URLEF->setText(ServerPageAddress(mApp.publish, mApp.publish.currentServerFolder, entry));
        btnDeleteInternetPage->setEnabled(true);
        btnCopyPageURL->setEnabled(true);
        btnUploadPageToServer->setEnabled(true);
        btnShowInternetPages->setEnabled(false);
        break;
    case SiteListMode::Folders:
        // A click on a folder merely makes it available to the buttons; currentServerFolder
        // changes when Show Active Pages is pressed.
        btnShowInternetPages->setEnabled(true);
        btnDeleteFolder->setEnabled(true);
        btnEmptyFolder->setEnabled(true);
        btnUploadPageToServer->setEnabled(true);
        break;
    case SiteListMode::PasswordFiles:
        btnUploadPageToServer->setEnabled(true);
        PHPFileNameEF->setText(entry);
        // The link and the password are filled in only if the file could be read; the file name is
        // shown either way.
        if (const std::optional<QString> password = ReadPasswordAccessFile(mApp.publish, mApp.prompter, mApp.paths,
                                                                           entry)) {
            PHPFileSpecEF->setText(PasswordLinkAddress(mApp.publish, entry));
            PHPPasswordEF->setText(*password);
        }
        break;
    }
}

void TFTPManagerForm::btnDeleteInternetPageClick()
{
    // The name is copied out before anything else, because ShowServerPages() clears the list and
    // destroys its items.
    const QString page = selectedEntry();
    if (page.isEmpty() || mMode != SiteListMode::Pages)
        return;
    SetConnectionBox(2);
    // The address is cleared only after a successful deletion, so it can't be copied or viewed for
    // a page that is gone. The list is fetched again in both cases and then shows what the server
    // really holds.
    if (DeleteSitePage(mApp.publish, mApp.prompter, mApp.paths, mApp.publish.currentServerFolder, page)) {
        btnDeleteInternetPage->setEnabled(false);
        btnShowInternetPages->setEnabled(false);
        btnCopyPageURL->setEnabled(false);
        URLEF->clear();
    }
    ShowServerPages();
    SetConnectionBox(1);
}

void TFTPManagerForm::showFolders()
{
    if (const std::optional<QStringList> folders = ListPageFolders(mApp.publish, mApp.prompter, mApp.paths)) {
        FTPListBox->clear();
        FTPListBox->addItems(*folders);
    }
    lblFTPID->setText(QStringLiteral("Your Folders"));
    // A folder has no page address, so the field is emptied and turned off until pages or password
    // files are listed. Refresh goes off as well, as it relists pages only.
    URLEF->clear();
    URLEF->setEnabled(false);
    // These come on without waiting for a selection; removeFolder() returns early when no folder
    // is chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{btnDeleteFolder, btnEmptyFolder,
                                                      btnAddNewServerFolder, NewFolderNameEF})
        w->setEnabled(true);
    btnRefreshPages->setEnabled(false);
    mMode = SiteListMode::Folders;
}

void TFTPManagerForm::btnGetSubFoldersClick()
{
    showFolders();
}

// Opens the selected folder and switches the list from folders to its pages. The folder name is
// taken first, since the refill destroys the selected item.
void TFTPManagerForm::btnShowInternetPagesClick()
{
    const QString folder = selectedEntry();
    if (folder.isEmpty() || mMode != SiteListMode::Folders)
        return;
    setWorking(true);
    // Mode and folder must both be set before ShowServerPages(): it reads the folder to know what
    // to list and the mode to decide whether Refresh is enabled. The folder is kept in mApp, so
    // the choice outlasts this window.
    mMode = SiteListMode::Pages;
    mApp.publish.currentServerFolder = folder;
    ShowServerPages();
    for (QWidget* w : std::initializer_list<QWidget*>{btnDeleteFolder, btnEmptyFolder,
                                                      btnAddNewServerFolder, NewFolderNameEF})
        w->setEnabled(false);
    URLEF->clear();
    URLEF->setEnabled(true);
    btnCopyPageURL->setEnabled(true);
    btnCopyPageName->setEnabled(true);
    btnUploadPageToServer->setEnabled(true);
    // Stays off until a page is clicked, because nothing is selected in the new list.
    btnDeleteInternetPage->setEnabled(false);
    lblFTPID->setText(QStringLiteral("Action Pages in ") + folder);
    setWorking(false);
}

void TFTPManagerForm::btnAddNewServerFolderClick()
{
    // The name goes on as typed, and the folders are listed again whatever the outcome, so the
    // list shows whether the new one exists.
    AddSiteFolder(mApp.publish, mApp.prompter, mApp.paths, NewFolderNameEF->text());
    showFolders();
}

// Shared by Delete Folder, which passes true, and Empty Folder, which passes false. The guards
// return before the working panel is shown, so it can't be left standing.
void TFTPManagerForm::removeFolder(bool remove)
{
    const QString folder = selectedEntry();
    // Only a listed folder: in another list the selection is a page or an access file.
    if (folder.isEmpty() || mMode != SiteListMode::Folders)
        return;
    setWorking(true);
    // NotStarted leaves the list and its selection alone. Any other result refreshes the folders,
    // as the server may have changed even if the work did not finish.
    if (RemoveSiteFolder(mApp.publish, mApp.prompter, mApp.paths, folder, remove) != FolderWork::NotStarted)
        showFolders();
    setWorking(false);
}

void TFTPManagerForm::btnDeleteFolderClick()
{
    removeFolder(true);
}

void TFTPManagerForm::btnEmptyFolderClick()
{
    removeFolder(false);
}

void TFTPManagerForm::btnCopyPageURLClick()
{
    URLEF->selectAll();
    CopyPageURL(mApp.desktop, mApp.prompter, URLEF->text());
}

void TFTPManagerForm::btnCopyPageNameClick()
{
    PageNameOnlyEF->selectAll();
    // PageNameOnlyEF is never visible; it holds the name of the page clicked last. The address
    // goes along with it, so both come from the same click.
    CopyPageName(mApp.desktop, mApp.prompter, URLEF->text(), PageNameOnlyEF->text());
}

void TFTPManagerForm::btnViewThisPageClick()
{
    ViewServerPage(mApp, URLEF->text());
}

void TFTPManagerForm::btnSaveAsDefaultClick()
{
    // The mode is passed with the entry because the same selected text may be a folder, a page or
    // an access file. The field then shows whatever name the function returns.
    CurrentDefaultFolderEF->setText(SetDefaultFolder(mApp, mMode, selectedEntry()));
}

void TFTPManagerForm::btnRefreshPagesClick()
{
    // The button is off in the other modes, and this test keeps the rule in the handler too: pages
    // put into a list still marked as folders would be taken for folders by the delete and empty
    // buttons.
    if (mMode == SiteListMode::Pages)
        ShowServerPages();
}

void TFTPManagerForm::btnCreatePHPFileClick()
{
    // Protects the page whose address is in URLEF, using the typed password and link name. Without
    // a result the link field keeps its former text.
    if (const std::optional<QString> link =
            CreatePasswordAccessFile(mApp.publish, mApp.prompter, mApp.paths, PHPPasswordEF->text(), URLEF->text(),
                                     PHPFileNameEF->text()))
        PHPFileSpecEF->setText(*link);
}

void TFTPManagerForm::btnDisplayCurrentPHPFilesClick()
{
    setWorking(true);
    // Cleared before the request, so if no result comes back the list is empty and no page or
    // folder is left to be read as an access file.
    FTPListBox->clear();
    if (const std::optional<QStringList> links = ListPasswordFiles(mApp.publish, mApp.prompter, mApp.paths))
        FTPListBox->addItems(*links);
    FTPListBox->clearSelection();
    FTPListBox->setCurrentItem(nullptr);
    // Folder tools, page deletion and Refresh don't apply to access files. They come back when
    // folders or pages are listed again.
    for (QWidget* w : std::initializer_list<QWidget*>{btnDeleteFolder, btnEmptyFolder,
                                                      btnAddNewServerFolder, NewFolderNameEF,
                                                      btnDeleteInternetPage, btnRefreshPages})
        w->setEnabled(false);
    URLEF->clear();
    URLEF->setEnabled(true);
    btnCopyPageURL->setEnabled(true);
    btnCopyPageName->setEnabled(true);
    btnUploadPageToServer->setEnabled(true);
    lblFTPID->setText(QStringLiteral("Secure password PHP Files"));
    mMode = SiteListMode::PasswordFiles;
    setWorking(false);
}

void TFTPManagerForm::btnCopyPHPLinkClick()
{
    // Uses the same helper as the page address; only the source field differs.
    CopyPageURL(mApp.desktop, mApp.prompter, PHPFileSpecEF->text());
}

void TFTPManagerForm::btnUploadPageToServerClick()
{
    // The sharing service's settings name the script host and the address pages are seen
    // under; both ship empty, so the upload refuses to convert the page until they are set.
    const SharingServiceSettings sharing = LoadSharingServiceSettings(mApp.paths.programDataDir);
    // An empty optional brings no report, so no logs are added. With a report, the three logs are
    // kept even if the upload failed, each in its own hidden memo.
    if (const std::optional<FullPageUploadReport> report = UploadNewPage(mApp, QString(), sharing.scriptHost)) {
        for (const QString& line : report->pathLog)
            Memo1->appendPlainText(line);
        for (const QString& line : report->stepLog)
            Memo2->appendPlainText(line);
        for (const QString& line : report->ftpLog)
            FTPMemo->appendPlainText(line);
        if (report->ok()) {
            // Shown only after a successful upload. No separator is added after the base address,
            // so the setting must end with one: base "B/", user "Anna" and file "p.html" give
            // "B/anna/p.html".
            URLEF->setText(sharing.publicBaseAddress + UserNameEF->text().toLower() + u'/' + report->pageFileName);
        }
    }
    FTPListBox->clear();
    ShowServerPages();
}

void TFTPManagerForm::btnCreateAlbumFolderClick()
{
    QInputDialog ask(this);
    ask.setWindowTitle(QStringLiteral("Create a Sharing Site Album"));
    ask.setLabelText(QStringLiteral("Album Name:"));
    // The lambda may refer to the local dialog because runModal returns the dialog's own result,
    // so exec() has ended before ask goes out of scope. Cancelling creates nothing; an accepted
    // name is passed on unchecked.
    if (mApp.prompter.runModal(QStringLiteral("Create a Sharing Site Album"), [&ask] { return ask.exec(); }) ==
        QDialog::Accepted)
        MakeAlbumFolder(mApp.publish, mApp.prompter, mApp.paths, ask.textValue());
}

void TFTPManagerForm::DeleteAlbumBtnClick()
{
    // The manager never lists albums, so there is never an album to delete.
    DeleteAlbumFolder(mApp.publish, mApp.prompter, mApp.paths, false, selectedEntry());
}

void TFTPManagerForm::Button1Click()
{
    // Opens the link shortener's site. The settings are loaded at each click, so a changed address
    // takes effect without reopening the window.
    OpenShortenerSite(mApp, LoadSharingServiceSettings(mApp.paths.programDataDir).shortenerSite);
}

void TFTPManagerForm::FTPCloseBtnClick()
{
    // Takes the same path as the close button in the title bar: the dialog is rejected, which ends
    // its modal run but doesn't destroy the window, so it can be shown again.
    close();
}
