#pragma once

#include <QDialog>

namespace kv::base { struct AppContext; }
namespace kv::publish { class SharingService; }
class QLabel;
class QLineEdit;
class QPushButton;

// The sharing service's windows. Nothing in the program creates them; they stand over the
// service's core work (publish/SharingService).

// "Sharing Site Regtistration": sign up for an account on the sharing site.
class TChangePasswordForm;
class TSharingRegForm : public QDialog
{
public:
    TSharingRegForm(kv::base::AppContext& app, kv::publish::SharingService& service,
                    QWidget* parent = nullptr);

    QLineEdit* SharingRegUserNameEF;
    QLineEdit* SharingRegPW1EF;
    QLineEdit* SharingRegPW2EF;
    QPushButton* btnSharingRegOK;
    QPushButton* btnSharingRegCancel;
    QPushButton* btnChangePassword;
    TChangePasswordForm* changePasswordForm;

    void btnSharingRegOKClick();
    void btnSharingRegCancelClick();
    void btnChangePasswordClick();

private:
    kv::base::AppContext& mApp;
    kv::publish::SharingService& mService;
};

// "Change Password": the sharing site password.
class TChangePasswordForm : public QDialog
{
public:
    TChangePasswordForm(kv::base::AppContext& app, kv::publish::SharingService& service,
                        QWidget* parent = nullptr);

    QLineEdit* UserNameEF;
    QLineEdit* CurrentPWEF;
    QLineEdit* NewPW1EF;
    QLineEdit* NewPW2EF;
    QLineEdit* AnswerEF;  // hidden: the service's last answer
    QPushButton* btnSubmit;
    QPushButton* btnCancel;

    // Empties the four fields (the sign-up window's "Change Your Password").
    void clearFields();
    void btnSubmitClick();
    void btnCancelClick();

private:
    kv::base::AppContext& mApp;
    kv::publish::SharingService& mService;
};

// "Register for the Kolvane Pro Free Sharing Site": the second, simpler sign-up.
class TSharingSiteRegForm : public QDialog
{
public:
    TSharingSiteRegForm(kv::base::AppContext& app, kv::publish::SharingService& service,
                        QWidget* parent = nullptr);

    QLineEdit* UserNameEF;
    QLineEdit* Password1EF;
    QLineEdit* Password2EF;
    QPushButton* btnSharingSiteRegOK;
    QPushButton* btnSharingSiteRegCancel;
    QLabel* MakerWebSiteLabel;

    void btnSharingSiteRegOKClick();
    void btnSharingSiteRegCancelClick();
    void MakerWebSiteLabelClick();

private:
    kv::base::AppContext& mApp;
    kv::publish::SharingService& mService;
};
