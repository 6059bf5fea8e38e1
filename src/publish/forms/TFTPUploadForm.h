#pragma once

#include "publish/AlbumUpload.h"

#include <QDialog>

namespace kv::base { struct AppContext; }
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The album upload window: pages and albums on the sharing site. Nothing in the program
// creates it; it stands over publish/AlbumUpload.
class TFTPUploadForm : public QDialog
{
public:
    TFTPUploadForm(kv::base::AppContext& app, kv::publish::AlbumUploadSettings settings,
                   QWidget* parent = nullptr, QString caFile = {});

    QLineEdit* UserNameEF;
    QLineEdit* PasswordEF;
    QPushButton* LogInBtn;
    QLabel* ConnectionLabel;
    QPushButton* UploadPageBtn;
    QPushButton* UploadAlbumBtn;
    QPushButton* ShowAllMyAlbumsBtn;
    QPushButton* ShowAlbumPagesBtn;
    QListWidget* AlbumListBox;
    QPushButton* AddAlbumPageBtn;
    QPushButton* ReplaceAlbumPageBtn;
    QPushButton* ReplaceAlbumCoverPageBtn;
    QPushButton* DeleteAlbumPageBtn;
    QPushButton* DeleteAlbumBtn;
    QLineEdit* URLEF;
    QLineEdit* Edit1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button5;
    QPushButton* FTPCloseBtn;

    void LogInBtnClick();
    void UploadPageBtnClick();
    void UploadAlbumBtnClick();
    void ShowAllMyAlbumsBtnClick();
    void ShowAlbumPagesBtnClick();
    void AlbumListBoxClick();
    void AddAlbumPageBtnClick();
    void ReplaceAlbumPageBtnClick();
    void ReplaceAlbumCoverPageBtnClick();
    void DeleteAlbumPageBtnClick();
    void DeleteAlbumBtnClick();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void FTPCloseBtnClick();

    kv::publish::AlbumUploader& uploader() { return mUploader; }

private:
    // A page file chosen through the prompter ("" when cancelled).
    QString choosePage(const QString& title);
    // Shows the uploader's state: connection, list, selection, address and buttons.
    void showState();

    kv::base::AppContext& mApp;
    kv::publish::AlbumUploader mUploader;
};
