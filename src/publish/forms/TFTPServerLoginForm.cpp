/*
 * Asks for the program user's name and password in a modal dialog and closes as accepted once
 * LogInProgramUser reports success. The constructor builds the widgets and wires the three buttons
 * to the click methods, which hold the logic. A failed login leaves the dialog open with what was
 * typed, so the user can try again. Cancel and Skip both reject, so the dialog's result tells a
 * caller only whether a login succeeded.
 */
#include "publish/forms/TFTPServerLoginForm.h"

#include "base/AppContext.h"
#include "publish/ServerLogin.h"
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

TFTPServerLoginForm::TFTPServerLoginForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("FTPServerLoginForm"));
    setWindowTitle(QStringLiteral("Server Log In"));
    setModal(true);

    auto* title = new QLabel(QStringLiteral("FTP Server Login"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);

    KVUserNameEF = new QLineEdit(this);
    KVUserNameEF->setObjectName(QStringLiteral("KVUserNameEF"));
    // The field is the validator's parent, so Qt deletes the two together; setValidator alone does
    // not take ownership.
    KVUserNameEF->setValidator(new ProgramUserValidator(KVUserNameEF));
    KVPasswordEF = new QLineEdit(this);
    KVPasswordEF->setObjectName(QStringLiteral("KVPasswordEF"));
    KVPasswordEF->setEchoMode(QLineEdit::Password);
    KVPasswordEF->setValidator(new ProgramUserValidator(KVPasswordEF));
    SaveLoginInfoCB = new QCheckBox(QStringLiteral("Save Login Info"), this);
    SaveLoginInfoCB->setObjectName(QStringLiteral("SaveLoginInfoCB"));
    btnFTPServerLoginOK = new QPushButton(QStringLiteral("Log In"), this);
    btnFTPServerLoginOK->setObjectName(QStringLiteral("btnFTPServerLoginOK"));
    // Enter in either field presses this button, so it starts a login just as a click does.
    btnFTPServerLoginOK->setDefault(true);
    btnFTPLoginCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnFTPLoginCancel->setObjectName(QStringLiteral("btnFTPLoginCancel"));
    btnSkipLogin = new QPushButton(QStringLiteral("Skip - Building for Local"), this);
    btnSkipLogin->setObjectName(QStringLiteral("btnSkipLogin"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kolvane User Name:"), KVUserNameEF);
    form->addRow(QStringLiteral("Kolvane User PW:"), KVPasswordEF);
    form->addRow(QString(), SaveLoginInfoCB);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSkipLogin);
    buttons->addStretch();
    buttons->addWidget(btnFTPLoginCancel);
    buttons->addWidget(btnFTPServerLoginOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(btnFTPServerLoginOK, &QPushButton::clicked, this,
            [this] { btnFTPServerLoginOKClick(); });
    connect(btnFTPLoginCancel, &QPushButton::clicked, this, [this] { btnFTPLoginCancelClick(); });
    connect(btnSkipLogin, &QPushButton::clicked, this, [this] { btnSkipLoginClick(); });
}

void TFTPServerLoginForm::btnFTPServerLoginOKClick()
{
    // The button is off while the call runs, so a second click or Enter cannot start another login
    // if events are handled meanwhile. It comes back on before the result is looked at, because a
    // failed attempt needs it for the retry.
    btnFTPServerLoginOK->setEnabled(false);
    const bool loggedIn = LogInProgramUser(mApp, KVUserNameEF->text(), KVPasswordEF->text(),
                                           SaveLoginInfoCB->isChecked());
    btnFTPServerLoginOK->setEnabled(true);
    if (loggedIn)
        accept();
}

void TFTPServerLoginForm::btnFTPLoginCancelClick()
{
    reject();
}

// Gives the same Rejected result as Cancel; a caller cannot tell a skip from a cancel by the value
// of exec().
void TFTPServerLoginForm::btnSkipLoginClick()
{
    reject();
}
