/*
 * Declares two tool widgets for web albums, one built around an AlbumPagesList and the other
 * around an AlbumBuilder. Each window holds its data by value, so the data is created and
 * destroyed with the window. Neither class declares Q_OBJECT, so the click handlers are ordinary
 * member functions that have to be connected by function pointer or lambda and not by slot name.
 */
#pragma once

#include "projects/album/AlbumBuilder.h"
#include "projects/album/AlbumPagesList.h"

#include <QWidget>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

// "Album Pages Manager": a named list of page files that opens a chosen page in the main
// window. No command opens it.
class TAlbumPagesManagerForm : public QWidget
{
public:
    TAlbumPagesManagerForm(kv::base::AppContext& app, QWidget* parent);

    void btnAddAlbumPageClick();
    // The item belongs to the list widget; clearing the list deletes it, so it must not be used
    // after a refill.
    void PageNamesListBoxClick(QListWidgetItem* item);
    void btnOpenAlbumPageClick();
    void btnRemoveAlbumPageClick();
    void Button1Click();

    // These pointers have no initialiser here, so they are valid only once the constructor has set
    // them.
    QPushButton* btnAddAlbumPage;
    QListWidget* PageNamesListBox;
    QLineEdit* AlbumPageFileSpecEF;
    QPushButton* btnOpenAlbumPage;
    QPushButton* btnRemoveAlbumPage;
    QPushButton* Button1;

    kv::projects::AlbumPagesList list;

private:
    void refill();
    // Held by reference: the application context must outlive the window.
    kv::base::AppContext& mApp;
};

// "AlbumBuilder": generated web pages gathered into one album folder with a home page.
// No command shows it.
class TAlbumBuilderForm : public QWidget
{
public:
    TAlbumBuilderForm(kv::base::AppContext& app, QWidget* parent);

    void AddAlbumPagesBtnClick();
    void PagesLBClick(QListWidgetItem* item);
    void SetNextPageLinkBtnClick();
    void SetPrevPageLinkBtnClick();
    void SetJumpbackLinkBtnClick();
    void ClearNextPageLinkBtnClick();
    void ClearPrevPageLinkBtnClick();
    void ClearJumpbackLinkBtnClick();
    void SetAlbumCoverBtnClick();
    void PageMoveUpCtrlClick();
    void PageMoveDownCtrlClick();
    void PageTrashCtrlClick();
    void Button5Click();

    QPushButton* AddAlbumPagesBtn;
    QListWidget* PagesLB;
    QListWidget* PageLinksLB;
    QLineEdit* NextPageLinkEF;
    QLineEdit* PrevPageLinkEF;
    QLineEdit* JumpbackPageLinkEF;
    QPushButton* SetNextPageLinkBtn;
    QPushButton* SetPrevPageLinkBtn;
    QPushButton* SetJumpbackLinkBtn;
    QPushButton* ClearNextPageLinkBtn;
    QPushButton* ClearPrevPageLinkBtn;
    QPushButton* ClearJumpbackLinkBtn;
    QPushButton* SetAlbumCoverBtn;
    QToolButton* PageMoveUpCtrl;
    QToolButton* PageMoveDownCtrl;
    QToolButton* PageTrashCtrl;
    QLineEdit* AlbumNameEF;
    QPushButton* Button5;
    QCheckBox* IncludeBottomNavButtonsCB;

    kv::projects::AlbumBuilder album;

private:
    void setLink(kv::projects::AlbumLink which);
    void refill();
    // Held by reference, so this window too must be destroyed before the context.
    kv::base::AppContext& mApp;
};
