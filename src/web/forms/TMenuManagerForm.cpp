/*
 * Builds the menu editing window and turns its signals into calls on the menu editor's functions.
 * One MenuEditor value, mEditor, holds the state: the editing handlers go through run(), which
 * copies the fields' texts into that value, calls a function on it and then paints the controls
 * from the result. Which controls are enabled is therefore decided by flags in the value, not by
 * the handlers. open() starts a session by replacing the value with one made from the document.
 * The help button and the rules link stay outside this path and leave the editor alone.
 */
#include "web/forms/TMenuManagerForm.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "web/html/Addresses.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::web;

namespace {

// Sets the object name and hands the same pointer back with its own type, so a control can be
// made, named and stored in its member in one expression.
template <class Widget>
Widget* named(Widget* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A field the user may be typing in keeps its cursor when its text stays the same.
void setText(QLineEdit* field, const QString& text)
{
    // QLineEdit::setText() moves the cursor to the end and clears the undo history even for an
    // equal text, and showState() runs after each keystroke in the name and link fields. Without
    // this test, a letter typed in the middle of "Home" would send the cursor to the end.
    if (field->text() != text)
        field->setText(text);
}

QPushButton* button(QWidget* parent, const char* name, const char* text)
{
    return named(new QPushButton(QLatin1String(text), parent), name);
}

}  // namespace

// Makes the controls as children of the dialog, lays them out and connects them. No menu is read
// here: the controls show the editor's state only once open() has run.
TMenuManagerForm::TMenuManagerForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), mApp(app)
{
    setObjectName(QStringLiteral("MenuManagerForm"));
    setWindowTitle(QStringLiteral("Menu Manager"));
    setModal(false);

    MenuItemLB = named(new QListWidget(this), "MenuItemLB");
    MenuItemLB->setMinimumSize(240, 320);
    btnMenuNewItem = button(this, "btnMenuNewItem", "Add Item");
    btnMenuInsertItem = button(this, "btnMenuInsertItem", "Insert Item");
    btnMenuDeleteItem = button(this, "btnMenuDeleteItem", "Delete Item");
    btnDeleteAllMenuItems = button(this, "btnDeleteAllMenuItems", "Delete All");
    btnMoveUp = button(this, "btnMoveUp", "Move Up");
    btnMoveDown = button(this, "btnMoveDown", "Move Down");
    MenuItemNameEF = named(new QLineEdit(this), "MenuItemNameEF");
    MenuPageLinkEF = named(new QLineEdit(this), "MenuPageLinkEF");
    MenuPageLinkEF->setToolTip(QString::fromLatin1(kv::web::kPageLinkRule));
    sbNoLink = named(new QRadioButton(QStringLiteral("No Link"), this), "sbNoLink");
    sbPageLink = named(new QRadioButton(QStringLiteral("Page Link"), this), "sbPageLink");
    sbPhotoLink = named(new QRadioButton(QStringLiteral("Photo Link"), this), "sbPhotoLink");
    // The ids are the link type numbers that sbLinkTypeClick() passes on, and they must agree with
    // the choice in showState(): 0 for no link, 1 for a page link, 2 for a photo link.
    auto* linkGroup = new QButtonGroup(this);
    linkGroup->addButton(sbNoLink, 0);
    linkGroup->addButton(sbPageLink, 1);
    linkGroup->addButton(sbPhotoLink, 2);
    btnAddMenuPhoto = button(this, "btnAddMenuPhoto", "Add/View  Photo");
    btnMenuIndent = button(this, "btnMenuIndent", "Indent");
    btnMenuOutdent = button(this, "btnMenuOutdent", "Outdent");
    btnMenuAddUpdate = button(this, "btnMenuAddUpdate", "Save/Update Item");
    btnMenuCancelUpdate = button(this, "btnMenuCancelUpdate", "Cancel");
    MenuFontSizeEF = named(new QLineEdit(this), "MenuFontSizeEF");
    // Limits the characters, not the range: up to three digits pass, so 5 is accepted here
    // although the label says 12 to 40. The empty text is acceptable too, so a cleared field does
    // not hold editingFinished back.
    MenuFontSizeEF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), MenuFontSizeEF));
    MenuFontSizeEF->setMaximumWidth(60);
    MenuWidthEF = named(new QLineEdit(this), "MenuWidthEF");
    // The user cannot type here. The text changes only when showState() writes the editor's width,
    // and readFields() then carries it back as it was.
    MenuWidthEF->setReadOnly(true);
    MenuWidthListBox = named(new QListWidget(this), "MenuWidthListBox");
    // These words are data as well as labels: the clicked item's text is what ChooseMenuWidth()
    // receives, so a changed spelling changes the value passed on.
    MenuWidthListBox->addItems({"Narrow", "Standard", "Wide", "Extra Wide"});
    MenuWidthListBox->setMaximumHeight(80);
    btnSaveMenu = button(this, "btnSaveMenu", "Save Menu");
    btnPasteMenu = button(this, "btnPasteMenu", "Paste Menu");
    btnOpenMenu = button(this, "btnOpenMenu", "Import Menu");
    btnCloseMenuManager = button(this, "btnCloseMenuManager", "Close");
    btnMenuHelp = button(this, "btnMenuHelp", "Help");
    Label3 = named(new QLabel(QStringLiteral("<a href=\"#\">Page Linking Rules</a>"), this), "Label3");

    auto* listButtons = new QGridLayout;
    listButtons->addWidget(btnMenuNewItem, 0, 0);
    listButtons->addWidget(btnMenuInsertItem, 0, 1);
    listButtons->addWidget(btnMenuDeleteItem, 1, 0);
    listButtons->addWidget(btnDeleteAllMenuItems, 1, 1);
    listButtons->addWidget(btnMoveUp, 2, 0);
    listButtons->addWidget(btnMoveDown, 2, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(MenuItemLB, 1);
    left->addLayout(listButtons);

    auto* item = new QGridLayout;
    item->addWidget(new QLabel(QStringLiteral("Menu Item Name:"), this), 0, 0);
    item->addWidget(MenuItemNameEF, 0, 1, 1, 3);
    item->addWidget(btnMenuIndent, 1, 1);
    item->addWidget(btnMenuOutdent, 1, 2);
    item->addWidget(new QLabel(QStringLiteral("Menu Link Type:"), this), 2, 0);
    item->addWidget(sbNoLink, 2, 1);
    item->addWidget(sbPageLink, 2, 2);
    item->addWidget(sbPhotoLink, 2, 3);
    item->addWidget(new QLabel(QStringLiteral("Active Page Link:"), this), 3, 0);
    item->addWidget(MenuPageLinkEF, 3, 1, 1, 2);
    item->addWidget(Label3, 3, 3);
    item->addWidget(btnAddMenuPhoto, 4, 1);
    item->addWidget(btnMenuAddUpdate, 5, 1);
    item->addWidget(btnMenuCancelUpdate, 5, 2);
    item->addWidget(new QLabel(QStringLiteral("Menu Font Size:"), this), 6, 0);
    item->addWidget(MenuFontSizeEF, 6, 1);
    item->addWidget(new QLabel(QStringLiteral("(12 to 40)"), this), 6, 2);
    item->addWidget(new QLabel(QStringLiteral("Menu Width:"), this), 7, 0);
    item->addWidget(MenuWidthEF, 7, 1);
    item->addWidget(MenuWidthListBox, 7, 2, 1, 2);
    auto* files = new QHBoxLayout;
    files->addWidget(btnSaveMenu);
    files->addWidget(btnPasteMenu);
    files->addWidget(btnOpenMenu);
    auto* right = new QVBoxLayout;
    right->addLayout(item);
    right->addStretch();
    right->addLayout(files);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnMenuHelp);
    bottom->addStretch();
    bottom->addWidget(btnCloseMenuManager);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);

    // itemClicked comes from a mouse click on an item, not from setCurrentRow(), so showState()
    // can move the selection without setting off this handler.
    connect(MenuItemLB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { MenuItemLBClick(MenuItemLB->row(it)); });
    connect(btnMenuNewItem, &QPushButton::clicked, this, [this] { btnMenuNewItemClick(); });
    connect(btnMenuInsertItem, &QPushButton::clicked, this, [this] { btnMenuInsertItemClick(); });
    connect(btnMenuDeleteItem, &QPushButton::clicked, this, [this] { btnMenuDeleteItemClick(); });
    connect(btnDeleteAllMenuItems, &QPushButton::clicked, this, [this] { btnDeleteAllMenuItemsClick(); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { btnMoveUpClick(); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { btnMoveDownClick(); });
    // idClicked follows a press by the user and not setChecked(), so showState() can press a radio
    // button without running the handler again.
    connect(linkGroup, &QButtonGroup::idClicked, this, [this](int type) { sbLinkTypeClick(type); });
    connect(btnAddMenuPhoto, &QPushButton::clicked, this, [this] { btnAddMenuPhotoClick(); });
    connect(btnMenuIndent, &QPushButton::clicked, this, [this] { btnMenuIndentClick(); });
    connect(btnMenuOutdent, &QPushButton::clicked, this, [this] { btnMenuOutdentClick(); });
    connect(btnMenuAddUpdate, &QPushButton::clicked, this, [this] { btnMenuAddUpdateClick(); });
    connect(btnMenuCancelUpdate, &QPushButton::clicked, this, [this] { btnMenuCancelUpdateClick(); });
    // textEdited, unlike textChanged, is not sent when the program sets the text. With
    // textChanged, the write in showState() could start another run() inside the first. The inner
    // step gets mEditor after readFields() has put the new text into it.
    connect(MenuItemNameEF, &QLineEdit::textEdited, this, [this] { run([this] { MenuNameEdited(mEditor); }); });
    connect(MenuPageLinkEF, &QLineEdit::textEdited, this, [this] { run([this] { MenuLinkEdited(mEditor); }); });
    connect(MenuFontSizeEF, &QLineEdit::editingFinished, this, [this] { MenuFontSizeEFExit(); });
    connect(MenuWidthListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { MenuWidthListBoxClick(it->text()); });
    connect(btnSaveMenu, &QPushButton::clicked, this, [this] { btnSaveMenuClick(); });
    connect(btnPasteMenu, &QPushButton::clicked, this, [this] { btnPasteMenuClick(); });
    connect(btnOpenMenu, &QPushButton::clicked, this, [this] { btnOpenMenuClick(); });
    connect(btnCloseMenuManager, &QPushButton::clicked, this, [this] { btnCloseMenuManagerClick(); });
    connect(btnMenuHelp, &QPushButton::clicked, this,
            [this] { mApp.windows.showPopupHelp(QStringLiteral("Menus")); });
    // The "#" address leads nowhere: a QLabel by default does not open links itself but sends
    // linkActivated, which is used here as a click.
    connect(Label3, &QLabel::linkActivated, this,
            [this] { mApp.windows.showPopupHelp(QStringLiteral("Page Linking Rules")); });
}

// Assigns the state directly instead of using run(): the fields still hold the texts of the state
// being replaced, so there is nothing to read from them. The window is not shown here; that is
// left to the caller.
void TMenuManagerForm::open()
{
    mEditor = OpenMenuEditor(mApp.doc);
    showState();
}

// Only the four texts are fetched. A clicked row, link type or width word reaches the editor as an
// argument of the handler's own call instead, because the signal already carries it.
void TMenuManagerForm::readFields()
{
    mEditor.name = MenuItemNameEF->text();
    mEditor.link = MenuPageLinkEF->text();
    mEditor.fontSize = MenuFontSizeEF->text();
    mEditor.width = MenuWidthEF->text();
}

// Paints the controls from mEditor alone, so a control changed by a click goes back to the
// editor's value if the step did not accept the change.
void TMenuManagerForm::showState()
{
    const MenuEditor& e = mEditor;
    // Holds the list's own signals back until the function returns, so that refilling and
    // reselecting rows is not taken for the user's choice. The blocker sits on the widget and not
    // on its model, so the rows are still redrawn.
    const QSignalBlocker blockList(MenuItemLB);
    // The list is refilled only when the number of lines differs. Going from three lines to four
    // clears it and adds all four; renaming one of three rewrites the texts in place, which keeps
    // the items and the scroll position.
    if (MenuItemLB->count() != e.lines.size()) {
        MenuItemLB->clear();
        MenuItemLB->addItems(e.lines);
    } else {
        for (int k = 0; k < e.lines.size(); ++k)
            MenuItemLB->item(k)->setText(e.lines[k]);
    }
    MenuItemLB->setCurrentRow(e.selected);
    // A negative selection means that no item is chosen. The current row and the highlight are
    // separate things in Qt, so the highlight is cleared as well.
    if (e.selected < 0)
        MenuItemLB->clearSelection();
    MenuItemLB->setEnabled(e.listEnabled);
    btnMenuNewItem->setEnabled(e.addEnabled);
    btnMenuInsertItem->setEnabled(e.insertEnabled);
    btnMenuDeleteItem->setEnabled(e.deleteEnabled);
    btnDeleteAllMenuItems->setEnabled(e.deleteAllEnabled);
    // Both move buttons follow one flag, so neither is greyed out by itself at the top or the
    // bottom of the list.
    btnMoveUp->setEnabled(e.moveEnabled);
    btnMoveDown->setEnabled(e.moveEnabled);
    setText(MenuItemNameEF, e.name);
    MenuItemNameEF->setEnabled(e.nameEnabled);
    setText(MenuPageLinkEF, e.link);
    MenuPageLinkEF->setEnabled(e.linkEnabled);
    // A type other than 1 or 2 shows as "No Link". Only the chosen button is set, since the
    // exclusive group releases the other two.
    QRadioButton* pressed = e.editItemType == 1 ? sbPageLink : e.editItemType == 2 ? sbPhotoLink : sbNoLink;
    pressed->setChecked(true);
    btnAddMenuPhoto->setEnabled(e.photoEnabled);
    btnMenuAddUpdate->setEnabled(e.saveEnabled);
    btnMenuCancelUpdate->setEnabled(e.cancelEnabled);
    setText(MenuFontSizeEF, e.fontSize);
    setText(MenuWidthEF, e.width);
}

// The list has already moved its highlight to the clicked row when this runs. showState() then
// sets it to the row the editor settled on, which need not be the clicked one.
void TMenuManagerForm::MenuItemLBClick(int row)
{
    run([&] { ClickMenuItem(mApp.doc, mApp.prompter, mEditor, row); });
}

void TMenuManagerForm::btnMenuNewItemClick()
{
    run([&] { AddMenuItem(mApp.doc, mApp.prompter, mEditor); });
    // Has to come after run(): a disabled field does not take the focus, and it is showState()
    // that enables the name field when the editor allows typing.
    MenuItemNameEF->setFocus();
}

void TMenuManagerForm::btnMenuInsertItemClick()
{
    run([&] { InsertMenuItem(mApp.doc, mApp.prompter, mEditor); });
    MenuItemNameEF->setFocus();
}

void TMenuManagerForm::btnMenuDeleteItemClick()
{
    run([&] { DeleteMenuItem(mApp.doc, mApp.prompter, mApp.paths, mEditor); });
}

void TMenuManagerForm::btnDeleteAllMenuItemsClick()
{
    run([&] { DeleteAllMenuItems(mApp.doc, mApp.prompter, mApp.paths, mEditor); });
}

void TMenuManagerForm::btnMoveUpClick()
{
    run([&] { MoveMenuItemUp(mApp.doc, mEditor); });
}

void TMenuManagerForm::btnMoveDownClick()
{
    run([&] { MoveMenuItemDown(mApp.doc, mEditor); });
}

void TMenuManagerForm::sbLinkTypeClick(int type)
{
    run([&] { ChooseMenuLinkType(mApp.doc, mApp.prompter, mEditor, type); });
}

void TMenuManagerForm::btnAddMenuPhotoClick()
{
    run([&] { AddViewMenuPhoto(mApp, mEditor); });
}

// Works on the editor's state: unlike SaveMenuItem(), IndentMenuItem() is not handed the document.
// The same holds for outdenting and cancelling.
void TMenuManagerForm::btnMenuIndentClick()
{
    run([&] { IndentMenuItem(mEditor); });
}

void TMenuManagerForm::btnMenuOutdentClick()
{
    run([&] { OutdentMenuItem(mEditor); });
}

void TMenuManagerForm::btnMenuAddUpdateClick()
{
    run([&] { SaveMenuItem(mApp.doc, mApp.prompter, mEditor); });
}

void TMenuManagerForm::btnMenuCancelUpdateClick()
{
    run([&] { CancelMenuItem(mEditor); });
}

// Runs on Return or when the field loses the focus, not per keystroke, so a half-typed size such
// as the "1" of "18" is not taken up as a finished one.
void TMenuManagerForm::MenuFontSizeEFExit()
{
    run([&] { LeaveMenuFontSize(mApp.doc, mEditor); });
}

void TMenuManagerForm::MenuWidthListBoxClick(const QString& word)
{
    run([&] { ChooseMenuWidth(mApp.doc, mEditor, word); });
}

void TMenuManagerForm::btnSaveMenuClick()
{
    run([&] { SaveMenu(mApp.doc, mApp.prompter, mApp.paths, mEditor); });
}

void TMenuManagerForm::btnPasteMenuClick()
{
    run([&] { PasteMenu(mApp.doc, mApp.prompter, mApp.paths, mEditor); });
}

void TMenuManagerForm::btnOpenMenuClick()
{
    run([&] { ImportMenu(mApp.doc, mApp.prompter, mEditor); });
}

// The editor is given the prompter and may answer false, in which case the window stays open with
// the state just painted. hide() keeps the form object and its controls for the next open().
void TMenuManagerForm::btnCloseMenuManagerClick()
{
    bool closed = false;
    run([&] { closed = CloseMenuEditor(mApp.doc, mApp.prompter, mEditor); });
    if (closed)
        hide();
}
