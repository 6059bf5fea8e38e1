#pragma once

#include <QDialog>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Web Server Information": the hosting account, the user's page folders and the program
// user. Shown without blocking the main window; "Save" runs the core save and closes the
// window unless the save asks to keep it open.
class TWebServerInfoForm : public QDialog
{
public:
    TWebServerInfoForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    // The opening command's pre-fill; the program-user password, the default folder and
    // the check box keep what they held when the window was last closed.
    void fillFromSettings();

    QLineEdit* FTPHostNameEF;
    QLineEdit* FTPUserNameEF;
    QLineEdit* FTPPasswordEF;
    QLineEdit* WebDomainNameEF;
    QLineEdit* WebDefaultFolderNameEF;
    QLineEdit* CurrentDefaultFolderEF;
    QPushButton* btnSetUserAsDefault;
    QLineEdit* KVUserNameEF;
    QLineEdit* KVPasswordEF;
    QCheckBox* SaveKVPasswordCB;
    QPushButton* btnFTPInfoSave;
    QPushButton* btnFTPInfoCancel;

    void btnFTPInfoSaveClick();
    void btnFTPInfoCancelClick();
    void btnSetUserAsDefaultClick();
    void FTPHostNameEFKeyUp();
    // Shows the popup help window as it stands, modal. No control is bound to it.
    void Label12Click();

private:
    kv::base::AppContext& mApp;
};
