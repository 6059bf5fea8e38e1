#pragma once

#include <QString>
#include <QStringList>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::web {

// The menu editor ("Menu Manager") without its window: what each control does to the page's
// drop-down menu (app.page.webPage, items 1..menuItemCount, slot 0 the working item's photo
// settings) and what the window shows afterwards. The window copies its fields into
// `MenuEditor::name`, `link`, `fontSize` before a call and shows the state after it.
//
// Three modes: idle (nothing open), adding or inserting (the list is disabled, the name
// field open), editing (an item clicked). "Save/Update Item" and "Cancel" return to idle.

inline constexpr const char* kMenuItemNameMissing = "You must include an Item Name";
inline constexpr const char* kMenuFullMessage = "A menu can hold no more than 30 items.";
inline constexpr const char* kNeedMenuPhotoHolder =
    "A project must first have a Menu Photo Holder before assigning photos to menu items.";
inline constexpr const char* kMenuSwitchQuestion =
    "An add or edit has been made to a menu item. Save changes";
inline constexpr const char* kMenuCloseQuestion =
    "An add or edit has been made to a menu item and will be lost if you close.  Proceed?";
inline constexpr const char* kDeleteMenuItemQuestion =
    "This will permanently delete this menu item.  Proceed?";
inline constexpr const char* kDeleteAllMenuItemsQuestion =
    "This will permanently delete all menu items.  Proceed?";

enum class MenuEditMode { Idle, Adding, Editing };

struct MenuEditor
{
    // The object that carries the menu: the selection when the editor was opened.
    int target = 0;

    // The window's fields.
    QStringList lines;  // MenuItemLB: the item names 1..count
    int selected = -1;  // the list's selected line; -1 none
    QString name;       // MenuItemNameEF
    QString link;       // MenuPageLinkEF
    QString fontSize;   // MenuFontSizeEF
    QString width;      // MenuWidthEF

    // The enabled state of the controls.
    bool listEnabled = true;
    bool addEnabled = true;
    bool insertEnabled = true;
    bool deleteEnabled = false;
    bool deleteAllEnabled = true;
    bool moveEnabled = false;
    bool nameEnabled = false;
    bool linkEnabled = false;
    bool photoEnabled = false;
    bool saveEnabled = false;
    bool cancelEnabled = false;

    // The editing state.
    int editListIndex = 0;   // the item being edited or the insertion point; -1 appends
    int editItemNumber = 0;  // the item being edited (from 1); 0 none
    int editItemType = 0;    // the pressed link button: 0 no link, 1 page, 2 photo
    bool insertMode = false;
    bool editPending = false;
    bool photoDataPending = false;  // the photo window changed slot 0 in this edit

    MenuEditMode mode() const;
};

// The editor as the [Link] menu opens it on the selected object: the list of the page's
// items, idle, "No Link" pressed, the font size ("24" when the page has none) and the width
// ("Standard") shown.
MenuEditor OpenMenuEditor(page::PageDocument& doc);

// "Add Item" and "Insert Item" (before the selected line; at the end without one). A menu
// of 30 items refuses with a message.
void AddMenuItem(page::PageDocument& doc, platform::Prompter& prompter, MenuEditor& e);
void InsertMenuItem(page::PageDocument& doc, platform::Prompter& prompter, MenuEditor& e);
// A click on line `index` of the list: asks to keep a pending edit, then opens the item.
void ClickMenuItem(page::PageDocument& doc, platform::Prompter& prompter, MenuEditor& e, int index);
// "Save/Update Item": stores the fields as the new, inserted or edited item; false with
// a message when the name is empty.
bool SaveMenuItem(page::PageDocument& doc, platform::Prompter& prompter, MenuEditor& e);
// "Cancel": stores nothing and returns to idle.
void CancelMenuItem(MenuEditor& e);
// The link buttons: "No Link", "Page Link", "Photo Link" (0, 1, 2).
void ChooseMenuLinkType(page::PageDocument& doc, platform::Prompter& prompter, MenuEditor& e, int type);
void IndentMenuItem(MenuEditor& e);
void OutdentMenuItem(MenuEditor& e);
// A key released in the link field, or the name typed: an edit to keep or lose.
void MenuLinkEdited(MenuEditor& e);
void MenuNameEdited(MenuEditor& e);
// A word of the width list.
void ChooseMenuWidth(page::PageDocument& doc, MenuEditor& e, const QString& word);
// Leaving the font size field: 12..48; an empty field keeps the size the page has.
void LeaveMenuFontSize(page::PageDocument& doc, MenuEditor& e);
void MoveMenuItemUp(page::PageDocument& doc, MenuEditor& e);
void MoveMenuItemDown(page::PageDocument& doc, MenuEditor& e);
// "Delete Item" and "Delete All", behind the not-reversible question. A deleted photo
// item's picture leaves the working folder when nothing else names it.
void DeleteMenuItem(page::PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
                    MenuEditor& e);
void DeleteAllMenuItems(page::PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
                        MenuEditor& e);
// "Add/View  Photo": the holder picture editor in menu-photo mode on slot 0.
void AddViewMenuPhoto(base::AppContext& app, MenuEditor& e);
// "Save Menu", "Paste Menu", "Import Menu".
void SaveMenu(page::PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
              MenuEditor& e);
void PasteMenu(page::PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
               MenuEditor& e);
void ImportMenu(page::PageDocument& doc, platform::Prompter& prompter, MenuEditor& e);
// "Close": attaches the menu to the target object, or detaches it when the list is empty;
// false when the user keeps the window open to save a pending edit.
bool CloseMenuEditor(page::PageDocument& doc, platform::Prompter& prompter, MenuEditor& e);

}  // namespace kv::web
