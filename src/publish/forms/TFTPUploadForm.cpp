/*
 * Puts a window over an AlbumUploader, which holds the connection, the listed rows, the selection
 * and the current address. A click method hands the user's input to the uploader and then calls
 * showState(), which reads the uploader back and redraws the label, list, buttons and address from
 * it. The widgets therefore keep no state of their own that matters, apart from the text typed
 * into the input fields. A new handler that changes the uploader has to end with showState() too,
 * or the window goes on showing the old state.
 */
#include "publish/forms/TFTPUploadForm.h"

#include "base/AppContext.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::publish;

namespace {

// The parent owns the button, and the C++ member name doubles as the Qt object name, by which
// findChild can reach it. The name is read as Latin-1, so it should stay plain ASCII.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit* field(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

}  // namespace

// The uploader is built from the context's members before the body runs, which lets the body end
// with showState(). It and mApp work on the caller's context, so that context must outlive the
// window. Settings and caFile are moved on and are not to be read in the body.
TFTPUploadForm::TFTPUploadForm(AppContext& app, AlbumUploadSettings settings, QWidget* parent,
                               QString caFile)
    : QDialog(parent), mApp(app),
        mUploader(app.prompter, app.paths, app.credentials, std::move(settings), std::move(caFile))
{
    setObjectName(QStringLiteral("FTPUploadForm"));
    setWindowTitle(QStringLiteral("Form1"));

    // The fields start empty: no sharing-site user or password is part of the program.
    UserNameEF = field(this, "UserNameEF");
    PasswordEF = field(this, "PasswordEF");
    PasswordEF->setEchoMode(QLineEdit::Password);
    LogInBtn = button(this, "LogInBtn", QStringLiteral("Log In"));
    ConnectionLabel = new QLabel(this);
    ConnectionLabel->setObjectName(QStringLiteral("ConnectionLabel"));
    // A label normally lets its parent's background show through; without this the red or green
    // set in showState() would not be painted.
    ConnectionLabel->setAutoFillBackground(true);
    UploadPageBtn = button(this, "UploadPageBtn", QStringLiteral("Select Page and Upload"));
    UploadAlbumBtn = button(this, "UploadAlbumBtn", QStringLiteral("Select Album and Upload"));
    ShowAllMyAlbumsBtn = button(this, "ShowAllMyAlbumsBtn", QStringLiteral("Show All My Albums"));
    ShowAlbumPagesBtn = button(this, "ShowAlbumPagesBtn", QStringLiteral("Show Album Pages"));
    AlbumListBox = new QListWidget(this);
    AlbumListBox->setObjectName(QStringLiteral("AlbumListBox"));
    AddAlbumPageBtn = button(this, "AddAlbumPageBtn", QStringLiteral("Add Page to Album"));
    ReplaceAlbumPageBtn = button(this, "ReplaceAlbumPageBtn", QStringLiteral("Update Album Page"));
    ReplaceAlbumCoverPageBtn =
        button(this, "ReplaceAlbumCoverPageBtn", QStringLiteral("Update Album Cover Page"));
    DeleteAlbumPageBtn = button(this, "DeleteAlbumPageBtn", QStringLiteral("Delete Page from Album"));
    DeleteAlbumBtn = button(this, "DeleteAlbumBtn", QStringLiteral("Delete This Album"));
    URLEF = field(this, "URLEF");
    // The address comes from the uploader through showState(), which would overwrite typed text at
    // the next refresh.
    URLEF->setReadOnly(true);
    Edit1 = field(this, "Edit1");
    Button2 = button(this, "Button2", QStringLiteral("Create a New User"));
    Button3 = button(this, "Button3", QStringLiteral("Copy URL"));
    Button5 = button(this, "Button5", QStringLiteral("Save Password"));
    FTPCloseBtn = button(this, "FTPCloseBtn", QStringLiteral("Close"));

    auto* login = new QGridLayout;
    login->addWidget(new QLabel(QStringLiteral("User Name:"), this), 0, 0);
    login->addWidget(UserNameEF, 0, 1);
    login->addWidget(new QLabel(QStringLiteral("Password:"), this), 1, 0);
    login->addWidget(PasswordEF, 1, 1);
    login->addWidget(LogInBtn, 0, 2);
    login->addWidget(Button5, 1, 2);
    login->addWidget(ConnectionLabel, 2, 0, 1, 3);

    auto* left = new QVBoxLayout;
    // The order in this list is the order of the buttons from top to bottom.
    for (QPushButton* b : {UploadPageBtn, UploadAlbumBtn, ShowAllMyAlbumsBtn, ShowAlbumPagesBtn,
                           AddAlbumPageBtn, ReplaceAlbumPageBtn, ReplaceAlbumCoverPageBtn,
                           DeleteAlbumPageBtn, DeleteAlbumBtn})
        left->addWidget(b);
    left->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(AlbumListBox, 1);

    auto* address = new QHBoxLayout;
    address->addWidget(URLEF, 1);
    address->addWidget(Button3);
    auto* user = new QHBoxLayout;
    user->addWidget(Edit1, 1);
    user->addWidget(Button2);
    user->addStretch();
    user->addWidget(FTPCloseBtn);

    auto* v = new QVBoxLayout(this);
    v->addLayout(login);
    v->addLayout(middle, 1);
    v->addLayout(address);
    v->addLayout(user);
    resize(640, 480);

    connect(LogInBtn, &QPushButton::clicked, this, [this] { LogInBtnClick(); });
    connect(UploadPageBtn, &QPushButton::clicked, this, [this] { UploadPageBtnClick(); });
    connect(UploadAlbumBtn, &QPushButton::clicked, this, [this] { UploadAlbumBtnClick(); });
    connect(ShowAllMyAlbumsBtn, &QPushButton::clicked, this, [this] { ShowAllMyAlbumsBtnClick(); });
    connect(ShowAlbumPagesBtn, &QPushButton::clicked, this, [this] { ShowAlbumPagesBtnClick(); });
    connect(AlbumListBox, &QListWidget::itemClicked, this, [this] { AlbumListBoxClick(); });
    // The row is selected first because ShowAlbumPagesBtnClick() passes no album: the uploader
    // works on the one it has selected.
    connect(AlbumListBox, &QListWidget::itemDoubleClicked, this, [this] {
        AlbumListBoxClick();
        ShowAlbumPagesBtnClick();
    });
    connect(AddAlbumPageBtn, &QPushButton::clicked, this, [this] { AddAlbumPageBtnClick(); });
    connect(ReplaceAlbumPageBtn, &QPushButton::clicked, this, [this] { ReplaceAlbumPageBtnClick(); });
    connect(ReplaceAlbumCoverPageBtn, &QPushButton::clicked, this,
            [this] { ReplaceAlbumCoverPageBtnClick(); });
    connect(DeleteAlbumPageBtn, &QPushButton::clicked, this, [this] { DeleteAlbumPageBtnClick(); });
    connect(DeleteAlbumBtn, &QPushButton::clicked, this, [this] { DeleteAlbumBtnClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(FTPCloseBtn, &QPushButton::clicked, this, [this] { FTPCloseBtnClick(); });
    // Brings the buttons and label in line with the new uploader, so what needs a connection is
    // disabled until there is one.
    showState();
}

// The dialog opens in the folder of the program's HTML pages and offers only .html files. Callers
// test for the empty string before they hand the path to the uploader.
QString TFTPUploadForm::choosePage(const QString& title)
{
    return mApp.prompter.chooseOpenFile(title, mApp.paths.htmlPagesDir,
                                        QStringLiteral("Web pages (*.html)"));
}

// Safe to call at any time after construction, as it only reads the uploader and writes to
// widgets. None of the signals wired in the constructor is set off by these writes, so it does not
// call itself again.
void TFTPUploadForm::showState()
{
    const bool connected = mUploader.connected();
    ConnectionLabel->setText(connected ? QStringLiteral("Connected ! ! !")
                                       : QStringLiteral("Not Connected - Please Login"));
    // Works on a copy of the label's palette, so only the Window colour changes and the others
    // stay as they were.
    QPalette palette = ConnectionLabel->palette();
    palette.setColor(QPalette::Window, connected ? Qt::green : Qt::red);
    ConnectionLabel->setPalette(palette);

    // Mode 1 goes with the album buttons and mode 2 with the page buttons below; in another mode
    // both groups are off.
    const int mode = mUploader.listMode();
    const QStringList& rows = mUploader.rows();
    QStringList shown;
    for (int i = 0; i < AlbumListBox->count(); ++i)
        shown << AlbumListBox->item(i)->text();
    // The list is rebuilt only when its rows differ, because clear() also drops the current row
    // and the highlight. After a click on row 1 of "a", "b" the rows are still "a", "b", so the
    // list is left alone and row 1 stays marked.
    if (shown != rows) {
        AlbumListBox->clear();
        AlbumListBox->addItems(rows);
    }
    // With a connection, mode 1 and a selected album, showing and deleting the album are on and
    // the page buttons off. In mode 2 with no page selected, only adding a page is on, since it
    // needs no existing page as its target.
    const bool albumChosen = connected && mode == 1 && !mUploader.selectedAlbum().isEmpty();
    const bool pageChosen = connected && mode == 2 && !mUploader.selectedPage().isEmpty();
    UploadPageBtn->setEnabled(connected);
    UploadAlbumBtn->setEnabled(connected);
    ShowAllMyAlbumsBtn->setEnabled(connected);
    ShowAlbumPagesBtn->setEnabled(albumChosen);
    DeleteAlbumBtn->setEnabled(albumChosen);
    AddAlbumPageBtn->setEnabled(connected && mode == 2);
    ReplaceAlbumPageBtn->setEnabled(pageChosen);
    ReplaceAlbumCoverPageBtn->setEnabled(pageChosen);
    DeleteAlbumPageBtn->setEnabled(pageChosen);
    URLEF->setText(mUploader.address());
}

// The outcome of the login is not taken from the call: showState() asks connected() and colours
// the label by the answer.
void TFTPUploadForm::LogInBtnClick()
{
    mUploader.logIn(UserNameEF->text(), PasswordEF->text());
    showState();
}

// A cancelled choice skips the upload but still refreshes, which does no harm as the uploader has
// not changed.
void TFTPUploadForm::UploadPageBtnClick()
{
    const QString page = choosePage(QStringLiteral("Select Page and Upload"));
    if (!page.isEmpty())
        mUploader.uploadPage(page);
    showState();
}

void TFTPUploadForm::UploadAlbumBtnClick()
{
    const QString cover = choosePage(QStringLiteral("Select Album and Upload"));
    if (!cover.isEmpty())
        mUploader.uploadAlbum(cover);
    showState();
}

void TFTPUploadForm::ShowAllMyAlbumsBtnClick()
{
    mUploader.showAllAlbums();
    showState();
}

void TFTPUploadForm::ShowAlbumPagesBtnClick()
{
    mUploader.showAlbumPages();
    showState();
}

// Rows go to the uploader by index, which works because showState() fills the list in the order of
// rows(). Sorting or filtering the widget would make the index point at another entry. Without a
// current row the index is -1.
void TFTPUploadForm::AlbumListBoxClick()
{
    mUploader.selectRow(AlbumListBox->currentRow());
    showState();
}

void TFTPUploadForm::AddAlbumPageBtnClick()
{
    const QString page = choosePage(QStringLiteral("Add Page to Album"));
    if (!page.isEmpty())
        mUploader.addAlbumPage(page);
    showState();
}

// The chosen file is only the new content; which page it replaces is decided by the selection the
// uploader already holds, so a row must have been clicked before.
void TFTPUploadForm::ReplaceAlbumPageBtnClick()
{
    const QString page = choosePage(QStringLiteral("Update Album Page"));
    if (!page.isEmpty())
        mUploader.replaceAlbumPage(page);
    showState();
}

void TFTPUploadForm::ReplaceAlbumCoverPageBtnClick()
{
    const QString page = choosePage(QStringLiteral("Update Album Cover Page"));
    if (!page.isEmpty())
        mUploader.replaceAlbumCoverPage(page);
    showState();
}

void TFTPUploadForm::DeleteAlbumPageBtnClick()
{
    mUploader.deleteAlbumPage();
    showState();
}

void TFTPUploadForm::DeleteAlbumBtnClick()
{
    mUploader.deleteAlbum();
    showState();
}

void TFTPUploadForm::Button2Click()
{
    mUploader.createUser(Edit1->text());
    showState();
}

void TFTPUploadForm::Button3Click() { mApp.desktop.setClipboardText(URLEF->text()); }

void TFTPUploadForm::Button5Click() {}

// Logs out before hiding and redraws in between, so the window shows the uploader's state after
// the logout when it is opened again. hide() keeps the object, its fields and the uploader alive.
void TFTPUploadForm::FTPCloseBtnClick()
{
    mUploader.logOut();
    showState();
    hide();
}
