/*
 * Builds three dialogs for sharing site accounts and passes what the user types to the functions
 * of SharingService. Each constructor makes the controls, lays them out and connects the buttons;
 * the click methods then hand over the field texts just as typed, without checking them here. The
 * first sign-up window owns the change-password window and runs it modally through the prompter.
 * The app context and the service are held by reference, so both must outlive the dialogs.
 */
#include "publish/forms/SharingWindows.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "platform/Prompter.h"
#include "publish/SharingService.h"
#include "web/actionpage/ActionPageBuilder.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::publish;

namespace {

// Makes a line edit whose object name equals its member name. With password set the typed
// characters are masked on screen only; text() still returns them in plain form for the click
// methods.
QLineEdit* field(QWidget* parent, const char* name, bool password)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (password)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLabel* title(QWidget* parent, const QString& text)
{
    // The font is copied from the label, changed and set back, so family and other traits stay
    // those of the application's style. Word wrap lets a long title break instead of forcing the
    // dialog wider.
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(16);
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

// A field with its prompt before it and an optional hint after it.
QWidget* row(QWidget* parent, QLineEdit* edit, const QString& hint)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // Adding the edit to this layout moves it from the dialog to the wrapper widget w. The
    // dialog's member pointer stays valid, because only the parent changes and w itself belongs to
    // the dialog.
    h->addWidget(edit);
    if (!hint.isEmpty())
        h->addWidget(new QLabel(hint, w));
    return w;
}

QHBoxLayout* buttons(std::initializer_list<QPushButton*> list)
{
    // The layout starts without a parent and is taken over by the addLayout call of the
    // constructor using it. The stretch comes first, at index 0, which pushes the buttons to the
    // right edge.
    auto* h = new QHBoxLayout;
    h->addStretch();
    for (QPushButton* b : list)
        h->addWidget(b);
    return h;
}

}  // namespace

// Sign-up window with a user name and a password typed twice. The change-password window is
// created here as a child, so it is destroyed with this one and keeps its state between showings.
TSharingRegForm::TSharingRegForm(AppContext& app, SharingService& service, QWidget* parent)
    : QDialog(parent), mApp(app), mService(service)
{
    setObjectName(QStringLiteral("SharingRegForm"));
    setWindowTitle(QStringLiteral("Sharing Site Regtistration"));
    SharingRegUserNameEF = field(this, "SharingRegUserNameEF", false);
    SharingRegPW1EF = field(this, "SharingRegPW1EF", true);
    SharingRegPW2EF = field(this, "SharingRegPW2EF", true);
    btnSharingRegOK = button(this, "btnSharingRegOK", QStringLiteral("OK"));
    btnSharingRegOK->setDefault(true);
    btnSharingRegCancel = button(this, "btnSharingRegCancel", QStringLiteral("Cancel"));
    btnChangePassword = button(this, "btnChangePassword", QStringLiteral("Change Your Password"));
    changePasswordForm = new TChangePasswordForm(app, service, this);

    auto* text = new QLabel(
        QStringLiteral("As a registered user you may keep up to 10 active pages on the sharing "
                       "site.\nOthers can view them through the links you share."),
        this);
    text->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sharing Site User Name:"),
                 row(this, SharingRegUserNameEF, QStringLiteral("(6 character min.)")));
    form->addRow(QStringLiteral("Password:"),
                 row(this, SharingRegPW1EF, QStringLiteral("(8 character min.)")));
    form->addRow(QStringLiteral("Re-Enter Password:"), row(this, SharingRegPW2EF, QString()));
    auto* v = new QVBoxLayout(this);
    v->addWidget(title(this, QStringLiteral("Kolvane Pro File Sharing Registration")));
    v->addWidget(text);
    v->addLayout(form);
    auto* lower = buttons({btnSharingRegOK, btnSharingRegCancel});
    // Index 0 lies before the stretch that buttons() put in, so this button lands at the left edge
    // while OK and Cancel stay at the right.
    lower->insertWidget(0, btnChangePassword);
    v->addLayout(lower);

    connect(btnSharingRegOK, &QPushButton::clicked, this, [this] { btnSharingRegOKClick(); });
    connect(btnSharingRegCancel, &QPushButton::clicked, this, [this] { btnSharingRegCancelClick(); });
    connect(btnChangePassword, &QPushButton::clicked, this, [this] { btnChangePasswordClick(); });
}

void TSharingRegForm::btnSharingRegOKClick()
{
    // The three texts are matched by position: user name, password, repeated password. The window
    // hides only when the sign-up returns true; otherwise it stays open with the entries intact,
    // so the user can correct them.
    if (SignUpForSharing(mApp.prompter, mService,
                         {SharingRegUserNameEF->text(), SharingRegPW1EF->text(), SharingRegPW2EF->text()},
                         QDate::currentDate()))
        hide();
}

void TSharingRegForm::btnSharingRegCancelClick() { hide(); }

void TSharingRegForm::btnChangePasswordClick()
{
    // The same dialog object is reused for each run, so the texts of the last run, passwords
    // included, would still be there without this call. It has to come before exec() shows the
    // window.
    changePasswordForm->clearFields();
    TChangePasswordForm* form = changePasswordForm;
    mApp.prompter.runModal(QStringLiteral("TChangePasswordForm"), [form] { return form->exec(); });
}

// Password change window, reached from the sign-up window. Both buttons leave through done(),
// which emits finished(), and the handler connected to that signal ends the account's connection;
// a plain hide() would not emit it.
TChangePasswordForm::TChangePasswordForm(AppContext& app, SharingService& service, QWidget* parent)
    : QDialog(parent), mApp(app), mService(service)
{
    setObjectName(QStringLiteral("ChangePasswordForm"));
    setWindowTitle(QStringLiteral("Change Password"));
    UserNameEF = field(this, "UserNameEF", false);
    CurrentPWEF = field(this, "CurrentPWEF", true);
    NewPW1EF = field(this, "NewPW1EF", true);
    NewPW2EF = field(this, "NewPW2EF", true);
    AnswerEF = field(this, "AnswerEF", false);
    AnswerEF->setVisible(false);
    btnSubmit = button(this, "btnSubmit", QStringLiteral("Submit"));
    btnSubmit->setDefault(true);
    btnCancel = button(this, "btnCancel", QStringLiteral("Cancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Name:"), UserNameEF);
    form->addRow(QStringLiteral("Current Password:"), CurrentPWEF);
    form->addRow(QStringLiteral("New Password:"), NewPW1EF);
    form->addRow(QStringLiteral("Re-Enter New Password:"),
                 row(this, NewPW2EF, QStringLiteral("(8 char. min.)")));
    auto* v = new QVBoxLayout(this);
    v->addWidget(title(this, QStringLiteral("Change Sharing Site Password")));
    v->addLayout(form);
    v->addWidget(AnswerEF);
    v->addLayout(buttons({btnSubmit, btnCancel}));

    connect(btnSubmit, &QPushButton::clicked, this, [this] { btnSubmitClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // Closing, however it happens, ends the account's connection.
    connect(this, &QDialog::finished, this, [this] { mService.DisconnectAccountFTPHost(); });
}

void TChangePasswordForm::clearFields()
{
    // AnswerEF is left out on purpose of the list: it holds the service's answer, not user input,
    // and is overwritten at the next submit.
    for (QLineEdit* e : {UserNameEF, CurrentPWEF, NewPW1EF, NewPW2EF})
        e->clear();
}

void TChangePasswordForm::btnSubmitClick()
{
    const bool closes = ChangeSharingPassword(mApp.prompter, mService, {UserNameEF->text(), CurrentPWEF->text(), NewPW1EF->text(), NewPW2EF->text()});
    // The answer is stored whether or not the change succeeded, and before done(), whose
    // finished() signal makes the service disconnect. When closes is false the dialog stays open
    // for another try.
    AnswerEF->setText(mService.lastAnswer());
    if (closes)
        done(QDialog::Accepted);
}

void TChangePasswordForm::btnCancelClick() { done(QDialog::Rejected); }

TSharingSiteRegForm::TSharingSiteRegForm(AppContext& app, SharingService& service, QWidget* parent)
    : QDialog(parent), mApp(app), mService(service)
{
    setObjectName(QStringLiteral("SharingSiteRegForm"));
    setWindowTitle(QStringLiteral("Register for the Kolvane Pro Free Sharing Site"));
    UserNameEF = field(this, "UserNameEF", false);
    Password1EF = field(this, "Password1EF", true);
    Password2EF = field(this, "Password2EF", true);
    btnSharingSiteRegOK = button(this, "btnSharingSiteRegOK", QStringLiteral("Register for Sharing"));
    btnSharingSiteRegOK->setDefault(true);
    btnSharingSiteRegCancel = button(this, "btnSharingSiteRegCancel", QStringLiteral("Cancel"));
    const QString site = service.settings().makerWebSite;
    MakerWebSiteLabel = new QLabel(this);
    MakerWebSiteLabel->setObjectName(QStringLiteral("MakerWebSiteLabel"));
    MakerWebSiteLabel->setTextFormat(Qt::RichText);
    // The setting is escaped because the label reads its text as HTML, where a character such as &
    // or < would otherwise be taken as markup. The href is just a fixed word: the click handler
    // ignores it and reads the setting again.
    MakerWebSiteLabel->setText(QStringLiteral("<a href=\"site\">%1</a>").arg(site.toHtmlEscaped()));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Name:"), row(this, UserNameEF, QStringLiteral("(8 chars min.)")));
    form->addRow(QStringLiteral("Password:"), Password1EF);
    form->addRow(QStringLiteral("Re-Enter Password:"), Password2EF);
    auto* v = new QVBoxLayout(this);
    v->addWidget(title(this, QStringLiteral("Register for the Kolvane Pro Free Sharing Site")));
    v->addLayout(form);
    v->addWidget(MakerWebSiteLabel);
    v->addLayout(buttons({btnSharingSiteRegOK, btnSharingSiteRegCancel}));

    connect(btnSharingSiteRegOK, &QPushButton::clicked, this, [this] { btnSharingSiteRegOKClick(); });
    connect(btnSharingSiteRegCancel, &QPushButton::clicked, this,
            [this] { btnSharingSiteRegCancelClick(); });
    connect(MakerWebSiteLabel, &QLabel::linkActivated, this, [this] { MakerWebSiteLabelClick(); });
}

void TSharingSiteRegForm::btnSharingSiteRegOKClick()
{
    // The window stays open after this call whatever comes of the sign-up; Cancel or the title bar
    // closes it.
    SignUpForSharingSite(mApp.prompter, mService, {UserNameEF->text(), Password1EF->text(), Password2EF->text()});
}

void TSharingSiteRegForm::btnSharingSiteRegCancelClick() { hide(); }

void TSharingSiteRegForm::MakerWebSiteLabelClick()
{
    // Only the web site setting's own https address is opened.
    const QUrl site(mService.settings().makerWebSite, QUrl::StrictMode);
    // Strict parsing leaves a malformed address invalid, and an address typed without a scheme has
    // an empty scheme(), so both end here without a message. QUrl gives the scheme in lower case,
    // so a setting starting with HTTPS still passes.
    if (!site.isValid() || site.scheme() != QLatin1String("https") || site.host().isEmpty())
        return;
    OpenThroughDesktop(mApp, site, QLatin1String(kv::web::kBrowserFailedMessage),
                       AlertKind::Error);
}
