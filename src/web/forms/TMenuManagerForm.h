#pragma once

#include "web/menu/MenuEditor.h"

#include <QDialog>

namespace kv::base { struct AppContext; }
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "Menu Manager": the page's drop-down menu item by item, its font size and width, the
// menu files, and on "Close" the menu attached to the object it was opened on. Not modal;
// made once and kept. Each handler hands its fields to the editor's core and shows the
// state that comes back.
class TMenuManagerForm : public QDialog
{
public:
    explicit TMenuManagerForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    // The [Link] row's opening: the page's menu, idle.
    void open();
    const kv::web::MenuEditor& editor() const { return mEditor; }

    QListWidget* MenuItemLB;
    QPushButton* btnMenuNewItem;
    QPushButton* btnMenuInsertItem;
    QPushButton* btnMenuDeleteItem;
    QPushButton* btnDeleteAllMenuItems;
    QPushButton* btnMoveUp;
    QPushButton* btnMoveDown;
    QLineEdit* MenuItemNameEF;
    QLineEdit* MenuPageLinkEF;
    QRadioButton* sbNoLink;
    QRadioButton* sbPageLink;
    QRadioButton* sbPhotoLink;
    QPushButton* btnAddMenuPhoto;
    QPushButton* btnMenuIndent;
    QPushButton* btnMenuOutdent;
    QPushButton* btnMenuAddUpdate;
    QPushButton* btnMenuCancelUpdate;
    QLineEdit* MenuFontSizeEF;
    QLineEdit* MenuWidthEF;
    QListWidget* MenuWidthListBox;
    QPushButton* btnSaveMenu;
    QPushButton* btnPasteMenu;
    QPushButton* btnOpenMenu;
    QPushButton* btnCloseMenuManager;
    QPushButton* btnMenuHelp;
    QLabel* Label3;

    void MenuItemLBClick(int row);
    void btnMenuNewItemClick();
    void btnMenuInsertItemClick();
    void btnMenuDeleteItemClick();
    void btnDeleteAllMenuItemsClick();
    void btnMoveUpClick();
    void btnMoveDownClick();
    void sbLinkTypeClick(int type);
    void btnAddMenuPhotoClick();
    void btnMenuIndentClick();
    void btnMenuOutdentClick();
    void btnMenuAddUpdateClick();
    void btnMenuCancelUpdateClick();
    void MenuFontSizeEFExit();
    void MenuWidthListBoxClick(const QString& word);
    void btnSaveMenuClick();
    void btnPasteMenuClick();
    void btnOpenMenuClick();
    void btnCloseMenuManagerClick();

private:
    // The fields' texts into the editor, before a handler's call.
    void readFields();
    // The editor's state into the controls.
    void showState();
    template <class Run>
    void run(Run&& step)
    {
        readFields();
        step();
        showState();
    }

    kv::base::AppContext& mApp;
    kv::web::MenuEditor mEditor;
};
