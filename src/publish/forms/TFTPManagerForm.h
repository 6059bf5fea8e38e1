#pragma once

#include "publish/SiteManager.h"

#include <QDialog>

namespace kv::base { struct AppContext; }
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "FTP Manager": the pages and page folders on the user's site, each page's address, the
// default folder for uploads and the password access files. Shown modally through the
// prompter; made once and kept, so its list and fields stay between openings.
class TFTPManagerForm : public QDialog
{
public:
    TFTPManagerForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    QFrame* FTPConnectionRect;
    QLabel* FTPConnectionLabel;
    QPushButton* btnLogIn;
    QLineEdit* UserNameEF;
    QLabel* lblFTPID;
    QListWidget* FTPListBox;
    QPushButton* btnDeleteInternetPage;
    QPushButton* btnGetSubFolders;
    QPushButton* btnShowInternetPages;
    QPushButton* btnEmptyFolder;
    QPushButton* btnDeleteFolder;
    QLineEdit* NewFolderNameEF;
    QPushButton* btnAddNewServerFolder;
    QPushButton* btnSaveAsDefault;
    QLineEdit* CurrentDefaultFolderEF;
    QPushButton* btnRefreshPages;
    QLineEdit* URLEF;
    QPushButton* btnCopyPageURL;
    QPushButton* btnCopyPageName;
    QLineEdit* PageNameOnlyEF;
    QPushButton* btnViewThisPage;
    QLineEdit* PHPPasswordEF;
    QLineEdit* PHPFileNameEF;
    QPushButton* btnCreatePHPFile;
    QLineEdit* PHPFileSpecEF;
    QPushButton* btnCopyPHPLink;
    QPushButton* btnDisplayCurrentPHPFiles;
    QFrame* WorkingPanel;
    QPushButton* btnUploadPageToServer;
    QPushButton* btnMakeQRCode;
    QPushButton* FTPCloseBtn;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* FTPMemo;

    kv::publish::SiteListMode listMode() const { return mMode; }

    void btnLogInClick();
    void FTPListBoxItemClick();
    void btnDeleteInternetPageClick();
    void btnGetSubFoldersClick();
    void btnShowInternetPagesClick();
    void btnAddNewServerFolderClick();
    void btnDeleteFolderClick();
    void btnEmptyFolderClick();
    void btnCopyPageURLClick();
    void btnCopyPageNameClick();
    void btnViewThisPageClick();
    void btnSaveAsDefaultClick();
    void btnRefreshPagesClick();
    void btnCreatePHPFileClick();
    void btnDisplayCurrentPHPFilesClick();
    void btnCopyPHPLinkClick();
    void btnUploadPageToServerClick();
    // Bound to no control: album folders of a sharing site, the URL-shortening site.
    void btnCreateAlbumFolderClick();
    void DeleteAlbumBtnClick();
    void Button1Click();
    void FTPCloseBtnClick();

    // Connection box: 0 "Connecting", 1 "Connected", 2 "Deleting".
    void SetConnectionBox(int state);
    // Fills the list with the pages of the current page folder.
    void ShowServerPages();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString selectedEntry() const;
    void showFolders();
    void removeFolder(bool removeFolder);
    void setWorking(bool on);

    kv::base::AppContext& mApp;
    kv::publish::SiteListMode mMode = kv::publish::SiteListMode::Pages;
};
