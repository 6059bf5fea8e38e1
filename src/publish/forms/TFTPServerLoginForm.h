#pragma once

#include <QDialog>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Server Log In": the program user's name and password, checked against the account's
// user list. Shown modally through the prompter.
class TFTPServerLoginForm : public QDialog
{
public:
    TFTPServerLoginForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    QLineEdit* KVUserNameEF;
    QLineEdit* KVPasswordEF;
    QCheckBox* SaveLoginInfoCB;
    QPushButton* btnFTPServerLoginOK;
    QPushButton* btnFTPLoginCancel;
    QPushButton* btnSkipLogin;

    void btnFTPServerLoginOKClick();
    void btnFTPLoginCancelClick();
    void btnSkipLoginClick();

private:
    kv::base::AppContext& mApp;
};
