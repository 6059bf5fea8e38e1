/*
 * Edits the FTP account, web address, upload folder and program user in a window that does not
 * block the rest of the program. fillFromSettings() copies stored values into the fields, and the
 * constructor does not call it, so whoever shows the window has to. Save gathers the fields into a
 * WebServerFields and leaves checking and storing to SaveWebServerSettings, whose outcome decides
 * whether the window closes. While the user types a host name, it is looked up among the built-in
 * accounts, and a match fills in the other account fields.
 */
#include "publish/forms/TWebServerInfoForm.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "publish/PublishSettings.h"
#include "publish/WebServerSettings.h"
#include "publish/forms/ProgramUserValidator.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::publish;

namespace {

// The prompt is a placeholder: it shows only while the field is empty and is not part of text(),
// so an untouched host field is saved as "" and not as "ftp.example.com".
QLineEdit* field(QWidget* parent, const char* name, const QString& prompt)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setPlaceholderText(prompt);
    return e;
}

// Word wrap lets the long explanations follow the window's width instead of forcing it wide.
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

}  // namespace

TWebServerInfoForm::TWebServerInfoForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("WebServerInfoForm"));
    setWindowTitle(QStringLiteral("Web Server Information"));
    setModal(false);

    auto* title = label(this, "Label1", QStringLiteral("Web Server Information"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);

    FTPHostNameEF = field(this, "FTPHostNameEF", QStringLiteral("ftp.example.com"));
    FTPUserNameEF = field(this, "FTPUserNameEF", QStringLiteral("myftpname"));
    FTPPasswordEF = field(this, "FTPPasswordEF", QStringLiteral("myftppassword"));
    FTPPasswordEF->setEchoMode(QLineEdit::Password);
    WebDomainNameEF = field(this, "WebDomainNameEF", QStringLiteral("http://www.example.com"));
    WebDefaultFolderNameEF = field(this, "WebDefaultFolderNameEF", QString());
    // Real text, unlike the prompts above, so a save with this field untouched passes on
    // "mypages".
    WebDefaultFolderNameEF->setText(QStringLiteral("mypages"));
    CurrentDefaultFolderEF = field(this, "CurrentDefaultFolderEF", QString());
    btnSetUserAsDefault = new QPushButton(QStringLiteral("Make User Folder Default Folder"), this);
    btnSetUserAsDefault->setObjectName(QStringLiteral("btnSetUserAsDefault"));
    KVUserNameEF = field(this, "KVUserNameEF", QStringLiteral("Lowercase, no spaces"));
    // The validator belongs to its field and is deleted with it, since setValidator does not take
    // ownership.
    KVUserNameEF->setValidator(new ProgramUserValidator(KVUserNameEF));
    KVPasswordEF = field(this, "KVPasswordEF", QStringLiteral("Different from FTP Password"));
    KVPasswordEF->setEchoMode(QLineEdit::Password);
    KVPasswordEF->setValidator(new ProgramUserValidator(KVPasswordEF));
    SaveKVPasswordCB = new QCheckBox(QStringLiteral("Save Password"), this);
    SaveKVPasswordCB->setObjectName(QStringLiteral("SaveKVPasswordCB"));
    btnFTPInfoSave = new QPushButton(QStringLiteral("Save"), this);
    btnFTPInfoSave->setObjectName(QStringLiteral("btnFTPInfoSave"));
    btnFTPInfoSave->setDefault(true);
    btnFTPInfoCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnFTPInfoCancel->setObjectName(QStringLiteral("btnFTPInfoCancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("FTP Host Name:"), FTPHostNameEF);
    form->addRow(QStringLiteral("FTP User Name:"), FTPUserNameEF);
    form->addRow(QStringLiteral("FTP Password:"), FTPPasswordEF);
    form->addRow(QStringLiteral("Domain Name:"), WebDomainNameEF);
    form->addRow(QStringLiteral("Create User Folder:"), WebDefaultFolderNameEF);
    form->addRow(QStringLiteral("Current Default Folder:"), CurrentDefaultFolderEF);
    form->addRow(QString(), btnSetUserAsDefault);
    form->addRow(QStringLiteral("Kolvane User Name:"), KVUserNameEF);
    form->addRow(QStringLiteral("Password:"), KVPasswordEF);
    form->addRow(QString(), SaveKVPasswordCB);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnFTPInfoCancel);
    buttons->addWidget(btnFTPInfoSave);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(label(this, "Label2",
                            QStringLiteral("For Kolvane to be able to upload your Active Page to "
                                           "the Internet, you must have a")));
    layout->addWidget(label(this, "Label3",
                            QStringLiteral("web host: many hosting services offer a free "
                                           "account.")));
    layout->addWidget(label(this, "Label4",
                            QStringLiteral("After securing a web host, you need to set up an FTP "
                                           "account (also free) on that server.")));
    layout->addWidget(label(this, "Label5",
                            QStringLiteral("The web host will provide you with the information "
                                           "to complete the following:")));
    layout->addLayout(form);
    layout->addWidget(label(this, "lblUserListWarning", QLatin1String(kUserListWarning)));
    layout->addLayout(buttons);
    setMinimumWidth(520);

    connect(btnFTPInfoSave, &QPushButton::clicked, this, [this] { btnFTPInfoSaveClick(); });
    connect(btnFTPInfoCancel, &QPushButton::clicked, this, [this] { btnFTPInfoCancelClick(); });
    connect(btnSetUserAsDefault, &QPushButton::clicked, this,
            [this] { btnSetUserAsDefaultClick(); });
    // textEdited fires for the user's edits only. With textChanged, the setText() calls in
    // FTPHostNameEFKeyUp() and fillFromSettings() would start the lookup too, the first of them
    // from inside itself.
    connect(FTPHostNameEF, &QLineEdit::textEdited, this, [this] { FTPHostNameEFKeyUp(); });
}

// Overwrites what was typed in the fields it sets, so call it before the window is shown, not
// while the user is editing. The program user's password and the Save Password box are not among
// them and keep their contents.
void TWebServerInfoForm::fillFromSettings()
{
    const WebServerFields f = WebServerFieldsFromSettings(mApp.publish);
    FTPHostNameEF->setText(f.ftpHost);
    FTPUserNameEF->setText(f.ftpUser);
    FTPPasswordEF->setText(f.ftpPassword);
    WebDomainNameEF->setText(f.domain);
    // Before the first configuration the field shows the folder a save would make.
    WebDefaultFolderNameEF->setText(f.userFolder.isEmpty() ? QStringLiteral("mypages")
                                                           : f.userFolder);
    KVUserNameEF->setText(f.programUserName);
}

// Texts are passed on exactly as typed, with no trimming or checks here; what counts as valid is
// up to SaveWebServerSettings. A field added to the form must be copied here as well, or its value
// never reaches the settings.
void TWebServerInfoForm::btnFTPInfoSaveClick()
{
    WebServerFields f;
    f.ftpHost = FTPHostNameEF->text();
    f.ftpUser = FTPUserNameEF->text();
    f.ftpPassword = FTPPasswordEF->text();
    f.domain = WebDomainNameEF->text();
    f.userFolder = WebDefaultFolderNameEF->text();
    f.defaultFolder = CurrentDefaultFolderEF->text();
    f.programUserName = KVUserNameEF->text();
    f.programUserPassword = KVPasswordEF->text();
    f.savePassword = SaveKVPasswordCB->isChecked();
    btnFTPInfoSave->setEnabled(false);  // no second save while this one talks to the server
    // The call returns only when the save has ended, so its result can be used at once. On any
    // outcome but CloseWindow the window stays open with its fields intact, ready for a correction
    // and another save.
    const WebServerSave outcome = SaveWebServerSettings(mApp, f);
    btnFTPInfoSave->setEnabled(true);
    if (outcome == WebServerSave::CloseWindow)
        close();
}

// Stores nothing. Closing does not reset the fields, so the edits are still there until
// fillFromSettings() runs again.
void TWebServerInfoForm::btnFTPInfoCancelClick()
{
    close();
}

// Changes only the text of the other field; it takes effect when the user saves. Later edits of
// the user folder are not carried over.
void TWebServerInfoForm::btnSetUserAsDefaultClick()
{
    CurrentDefaultFolderEF->setText(WebDefaultFolderNameEF->text());
}

void TWebServerInfoForm::Label12Click()
{
    mApp.windows.showPopupHelpModal();
}

// Runs for each edit of the host field, so while a name is half typed the usual result is no
// match, and then nothing is touched. That keeps the values of users with a host of their own.
void TWebServerInfoForm::FTPHostNameEFKeyUp()
{
    const auto account = FindBuiltInAccount(mApp.paths, FTPHostNameEF->text());
    if (!account)
        return;
    // A match replaces user name, password and domain even if they were already filled in, and
    // sets the host to the account's own spelling. That last step is the reason the slot must not
    // react to setText().
    FTPHostNameEF->setText(account->ftpHost);
    FTPUserNameEF->setText(account->ftpUser);
    FTPPasswordEF->setText(account->ftpPassword);
    WebDomainNameEF->setText(account->domain);
}
