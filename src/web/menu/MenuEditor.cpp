/*
 * Edits a page's menu through a list of lines and a set of entry fields, with the page's web
 * settings as the store. Line i of the list is slot i + 1 of the settings' arrays, and slot 0 is
 * scratch space for an edit's photo settings and for swaps. Adding, inserting or clicking opens
 * the fields, the photo window works on slot 0, and SaveMenuItem writes the result into the item's
 * slot and goes back to idle. Whole menus can also be written to and read from files.
 * CloseMenuEditor gives the object remembered at opening its menu link, or takes that link away.
 */
#include "web/menu/MenuEditor.h"

#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Windows.h"
#include "page/Confirmations.h"
#include "page/HolderPictureSetup.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "platform/Prompter.h"
#include "platform/ProductPaths.h"
#include "web/links/LinkMenu.h"
#include "web/links/LinkTargets.h"
#include "web/Escape.h"
#include "web/menu/MenuFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tuple>

using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;

namespace kv::web {

namespace {

constexpr const char* kMenuFileFilter = "Kolvane Menu (*.mnu)";
constexpr int kMaxItemNameChars = 64;

// The photo settings of one slot, for copies and comparisons.
auto photoOf(PageWebSettings& w, size_t k)
{
    // The tuple holds references, so assigning to it writes into the slot and comparing it reads
    // the slot's present values. A new photo setting must be added here and also to the snapshot
    // in AddViewMenuPhoto.
    return std::tie(w.menuItemIsPano[k], w.menuCaptionBanner[k], w.menuCaptionTextSize[k],
                    w.menuCaptionColor[k], w.menuCaptionUpper[k], w.menuCaptionLower[k],
                    w.menuCaptionSemi[k], w.menuCaptionOutline[k]);
}

void copyPhoto(PageWebSettings& w, int from, int to)
{
    photoOf(w, size_t(to)) = photoOf(w, size_t(from));
}

void clearPhoto(PageWebSettings& w, int k)
{
    // The cleared values are those of a freshly constructed settings object, so a changed default
    // there applies here too.
    PageWebSettings empty;
    photoOf(w, size_t(k)) = photoOf(empty, 0);
}

// Name, type, link and photo settings travel together. A new per-item array has to be added here
// and in clearItem, or shifting the items would leave its values behind with the wrong item.
void copyItem(PageWebSettings& w, int from, int to)
{
    w.menuItemNames[size_t(to)] = w.menuItemNames[size_t(from)];
    w.menuItemTypes[size_t(to)] = w.menuItemTypes[size_t(from)];
    w.menuItemLinks[size_t(to)] = w.menuItemLinks[size_t(from)];
    copyPhoto(w, from, to);
}

// InitMenuItem: every array of the slot emptied.
void clearItem(PageWebSettings& w, int k)
{
    w.menuItemNames[size_t(k)].clear();
    w.menuItemTypes[size_t(k)] = 0;
    w.menuItemLinks[size_t(k)].clear();
    clearPhoto(w, k);
}

void swapItems(PageWebSettings& w, int a, int b)
{
    // Slot 0 serves as the exchange place, as it does for the photo window.
    copyItem(w, a, 0);
    copyItem(w, b, a);
    copyItem(w, 0, b);
    clearItem(w, 0);
}

void changed(PageDocument& doc)
{
    doc.lifecycle.pageChanged = true;
}

// Reads nameEnabled, so callers set that first. While the name field is closed, the link field and
// photo button stay off whatever the type; when open, type 1 enables the link and type 2 the
// photo.
void showLinkType(MenuEditor& e, int type)
{
    e.editItemType = type;
    const bool open = e.nameEnabled;
    e.linkEnabled = open && type == 1;
    e.photoEnabled = open && type == 2;
}

// Drops whatever the open edit has not stored and leaves the page's settings alone, so a caller
// that wants to keep the edit must store it first.
void toIdle(MenuEditor& e)
{
    e.listEnabled = true;
    e.selected = -1;
    e.addEnabled = true;
    e.insertEnabled = true;
    e.deleteEnabled = false;
    e.moveEnabled = false;
    e.name.clear();
    e.link.clear();
    e.nameEnabled = false;
    e.saveEnabled = false;
    e.cancelEnabled = false;
    showLinkType(e, 0);
    e.insertMode = false;
    e.editPending = false;
    e.photoDataPending = false;
    e.editListIndex = 0;
    e.editItemNumber = 0;
}

void fillLines(const PageWebSettings& w, MenuEditor& e)
{
    e.lines.clear();
    // Slot 0 is no item, so reading starts at 1. A stored count below 0 gives an empty list, and
    // one above the maximum reads no further than slot kMaxMenuItems.
    for (int i = 1; i <= std::clamp(w.menuItemCount, 0, kMaxMenuItems); ++i)
        e.lines << w.menuItemNames[size_t(i)];
}

// Counts the editor's lines, not the page's stored menuItemCount, and tells the user when there is
// no room.
bool menuFull(Prompter& prompter, const MenuEditor& e)
{
    if (e.lines.size() < kMaxMenuItems)
        return false;
    prompter.message(QLatin1String(kMenuFullMessage));
    return true;
}

// Opens the name field for a new item; the caller has read the insertion point.
void startNewItem(PageDocument& doc, MenuEditor& e)
{
    // The closed list is what makes mode() answer Adding until toIdle opens it again.
    e.listEnabled = false;
    e.selected = -1;
    e.addEnabled = false;
    e.insertEnabled = false;
    e.deleteEnabled = false;
    e.moveEnabled = false;
    e.name.clear();
    e.link.clear();
    e.nameEnabled = true;
    showLinkType(e, 0);
    e.cancelEnabled = true;
    e.saveEnabled = true;
    // SaveMenuItem copies slot 0's photo settings into a new item, so leftovers of an earlier edit
    // must go or the new item would inherit them.
    clearItem(doc.page.webPage, 0);
    e.editItemNumber = 0;
    e.editPending = false;
    e.photoDataPending = false;
}

// A page link with a scheme other than http or https ("javascript:", "file:") would be
// written as no link at all: it is refused here, with the link dialogs' message, instead.
bool linkRefused(Prompter& prompter, const MenuEditor& e)
{
    // Only a page link (type 1) is checked. An empty link, or one without a scheme such as "Home",
    // passes.
    const QString link = e.link.trimmed();
    if (e.editItemType != 1 || link.isEmpty() || !hasAddressScheme(link) || isWebUrl(link))
        return false;
    RefuseAddress(prompter, link);
    return true;
}

// Stores the fields into item n; an item that was only renamed keeps its own photo
// settings unless the photo window changed them in this edit.
void storeFields(PageWebSettings& w, const MenuEditor& e, int n, bool newItem)
{
    w.menuItemNames[size_t(n)] = e.name;
    w.menuItemLinks[size_t(n)] = e.link;
    w.menuItemTypes[size_t(n)] = e.editItemType;
    if (newItem || e.photoDataPending)
        copyPhoto(w, 0, n);
}

// A plain file name of the working folder, or nothing.
QString workingFile(const ProductPaths& paths, const QString& name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String("..") ||
        name == QLatin1String("."))
        return {};
    return QDir(paths.tempFilesDir).filePath(name);
}

bool objectNames(const Page& page, const QString& name)
{
    // Index 0 is looked at as well as 1 to graphicCount, and a name counts as used in either the
    // link's target or its popup text.
    for (int i = 0; i <= page.graphicCount; ++i) {
        const ObjectLink& link = page.graphic(i).link;
        if (link.target == name || link.popupText == name)
            return true;
    }
    return false;
}

// Deletes the picture of photo item n unless another item or an object still names it.
void deleteItemPhoto(PageDocument& doc, const ProductPaths& paths, int n, bool otherItemsStay)
{
    const PageWebSettings& w = doc.page.webPage;
    if (w.menuItemTypes[size_t(n)] != 2)
        return;
    const QString& name = w.menuItemLinks[size_t(n)];
    const QString path = workingFile(paths, name);
    if (path.isEmpty() || objectNames(doc.page, name))
        return;
    // A single deletion needs menuItemCount to match the list and the slots not yet shifted, or
    // the scan would miss an item that shares the picture. When the whole menu goes, the other
    // items do not count: the first item sharing a picture removes it and a later one finds
    // nothing to remove.
    if (otherItemsStay)
        for (int k = 1; k <= w.menuItemCount; ++k)
            if (k != n && w.menuItemLinks[size_t(k)] == name)
                return;
    QFile::remove(path);
}

// After a menu file was read into the page: the list and fields show it.
void showReadMenu(PageDocument& doc, Prompter& prompter, MenuEditor& e, const MenuFileContents& menu)
{
    PageWebSettings& w = doc.page.webPage;
    // The lines are built from the page's settings, so the file must be applied before fillLines
    // runs. A size or width the file does not give leaves its field as it was.
    ApplyMenuFile(w, menu);
    changed(doc);
    fillLines(w, e);
    if (menu.textSize)
        e.fontSize = *menu.textSize;
    if (menu.width)
        e.width = *menu.width;
    toIdle(e);
    if (menu.surplus)
        prompter.message(QLatin1String(kMenuSurplusMessage));
}

void readMenuFile(PageDocument& doc, Prompter& prompter, MenuEditor& e, const QString& path)
{
    // The file is read in full before the page is touched, so a failed read shows its message and
    // leaves the menu and any open edit unchanged.
    const Result<MenuFileContents> menu = ReadMenuFile(path);
    if (!menu) {
        prompter.message(menu.message());
        return;
    }
    showReadMenu(doc, prompter, e, *menu);
}

}  // namespace

// The mode is derived, not stored: a closed list means a new item is being entered, and an open
// list with an item number means that item is being edited.
MenuEditMode MenuEditor::mode() const
{
    if (!listEnabled)
        return MenuEditMode::Adding;
    return editItemNumber > 0 ? MenuEditMode::Editing : MenuEditMode::Idle;
}

MenuEditor OpenMenuEditor(PageDocument& doc)
{
    PageWebSettings& w = doc.page.webPage;
    MenuEditor e;
    // CloseMenuEditor links this object, even if another one has become current by then.
    e.target = doc.page.currentGraphic;
    fillLines(w, e);
    if (w.menuTextSize.isEmpty())
        w.menuTextSize = QStringLiteral("24");
    if (w.menuWidth.isEmpty())
        w.menuWidth = QStringLiteral("Standard");
    e.fontSize = w.menuTextSize;
    e.width = w.menuWidth;
    toIdle(e);
    return e;
}

void AddMenuItem(PageDocument& doc, Prompter& prompter, MenuEditor& e)
{
    if (menuFull(prompter, e))
        return;
    startNewItem(doc, e);
    // No insertion point, so SaveMenuItem appends the item at the end.
    e.editListIndex = -1;
    e.insertMode = false;
}

void InsertMenuItem(PageDocument& doc, Prompter& prompter, MenuEditor& e)
{
    if (menuFull(prompter, e))
        return;
    // Must be read before startNewItem, which resets the selection to -1. Without a selected line
    // the -1 stays and the new item is appended.
    const int before = e.listEnabled && e.selected >= 0 && e.selected < e.lines.size() ? e.selected : -1;
    startNewItem(doc, e);
    e.editListIndex = before;
    e.insertMode = true;
    e.insertEnabled = true;
}

void ClickMenuItem(PageDocument& doc, Prompter& prompter, MenuEditor& e, int index)
{
    PageWebSettings& w = doc.page.webPage;
    // A click on the item already open is ignored, since loading it again would overwrite what has
    // been typed into the fields.
    if (!e.listEnabled || index < 0 || index >= e.lines.size() || index + 1 == e.editItemNumber)
        return;
    const int old = e.editItemNumber;
    // Yes stores the fields into the item being left; no drops them. Either way the clicked item
    // is then loaded, unless the link was refused.
    if (e.editPending && old >= 1 && old <= e.lines.size() &&
        prompter.askYesNo(QLatin1String(kMenuSwitchQuestion))) {
        if (linkRefused(prompter, e))
            return;  // the edited item stays open to be put right
        storeFields(w, e, old, false);
        e.lines[old - 1] = e.name;
        changed(doc);
    }
    e.editPending = false;
    e.photoDataPending = false;
    e.insertMode = false;
    e.selected = index;
    e.name = w.menuItemNames[size_t(index + 1)];
    e.link = w.menuItemLinks[size_t(index + 1)];
    e.editListIndex = index;
    e.editItemNumber = index + 1;
    e.nameEnabled = true;
    e.cancelEnabled = true;
    e.saveEnabled = true;
    e.moveEnabled = true;
    e.deleteEnabled = true;
    e.deleteAllEnabled = true;
    // Comes after nameEnabled is set, because the link field and photo button depend on it.
    showLinkType(e, w.menuItemTypes[size_t(index + 1)]);
}

bool SaveMenuItem(PageDocument& doc, Prompter& prompter, MenuEditor& e)
{
    PageWebSettings& w = doc.page.webPage;
    if (e.mode() == MenuEditMode::Idle)
        return false;
    if (e.name.isEmpty()) {
        prompter.message(QLatin1String(kMenuItemNameMissing));
        return false;
    }
    if (linkRefused(prompter, e))
        return false;
    const int count = int(e.lines.size());
    if (e.mode() == MenuEditMode::Adding) {
        if (menuFull(prompter, e))
            return false;
        int n = count + 1;
        if (e.insertMode && e.editListIndex >= 0 && e.editListIndex < count) {
            n = e.editListIndex + 1;
            // Copying from the last slot down keeps an item from being overwritten before it has
            // moved. With 4 items and the insertion point at line index 1, n is 2: slots 4, 3 and
            // 2 go to 5, 4 and 3, and slot 2 takes the new item. The menuFull check above
            // guarantees that slot count + 1 exists.
            for (int k = count; k >= n; --k)
                copyItem(w, k, k + 1);
            e.lines.insert(n - 1, e.name);
        } else {
            e.lines << e.name;
        }
        storeFields(w, e, n, true);
    } else {
        // Editing an existing item replaces its slot and line in place, so the count stays the
        // same.
        const int n = e.editListIndex + 1;
        if (n < 1 || n > count)
            return false;
        storeFields(w, e, n, false);
        e.lines[n - 1] = e.name;
    }
    w.menuItemCount = int(e.lines.size());
    changed(doc);
    toIdle(e);
    return true;
}

void CancelMenuItem(MenuEditor& e)
{
    // Until it is saved, an edit lives only in the editor's fields and slot 0, so going back to
    // idle is enough to discard it.
    toIdle(e);
}

void ChooseMenuLinkType(PageDocument& doc, Prompter& prompter, MenuEditor& e, int type)
{
    if (type == 2 && !doc.page.holderPresentFlags.menuPhotoHolder) {
        prompter.message(QLatin1String(kNeedMenuPhotoHolder));
        return;
    }
    // Compared before showLinkType overwrites editItemType; afterwards the change could no longer
    // be seen.
    if (e.mode() != MenuEditMode::Idle && type != e.editItemType)
        e.editPending = true;
    showLinkType(e, std::clamp(type, 0, 2));
}

void IndentMenuItem(MenuEditor& e)
{
    if (!e.nameEnabled)
        return;
    e.name.prepend(QStringLiteral("--"));
    e.editPending = true;
}

void OutdentMenuItem(MenuEditor& e)
{
    if (!e.nameEnabled)
        return;
    if (e.name.startsWith(QLatin1String("--")))
        e.name = e.name.mid(2, kMaxItemNameChars);
    e.editPending = true;
}

void MenuLinkEdited(MenuEditor& e)
{
    if (e.mode() != MenuEditMode::Idle)
        e.editPending = true;
}

void MenuNameEdited(MenuEditor& e)
{
    MenuLinkEdited(e);
}

// The width goes to the page at once, unlike an item's fields, so CancelMenuItem does not take it
// back.
void ChooseMenuWidth(PageDocument& doc, MenuEditor& e, const QString& word)
{
    e.width = word;
    doc.page.webPage.menuWidth = word;
    changed(doc);
}

void LeaveMenuFontSize(PageDocument& doc, MenuEditor& e)
{
    PageWebSettings& w = doc.page.webPage;
    // A field left blank gets the page's stored size back. Otherwise the number is held to 12 to
    // 48, so "8" becomes "12" and "60" becomes "48".
    if (e.fontSize.trimmed().isEmpty()) {
        e.fontSize = w.menuTextSize;
        return;
    }
    e.fontSize = QString::number(std::clamp(StrToIntSafe(e.fontSize.trimmed()), 12, 48));
    if (w.menuTextSize != e.fontSize) {
        w.menuTextSize = e.fontSize;
        changed(doc);
    }
}

namespace {

void moveSelected(PageDocument& doc, MenuEditor& e, int step)
{
    const int i = e.selected;
    const int to = i + step;
    // The first line cannot go up nor the last one down, and nothing moves while a new item is
    // being entered.
    if (!e.listEnabled || i < 0 || i >= e.lines.size() || to < 0 || to >= e.lines.size())
        return;
    swapItems(doc.page.webPage, i + 1, to + 1);
    e.lines.swapItemsAt(i, to);
    // All three positions follow the item, so an edit still open is saved into the slot the item
    // now has. Moving line index 2 up swaps slots 3 and 2 and leaves index 1, item 2.
    e.selected = to;
    e.editListIndex = to;
    e.editItemNumber = to + 1;
    changed(doc);
}

}  // namespace

void MoveMenuItemUp(PageDocument& doc, MenuEditor& e)
{
    moveSelected(doc, e, -1);
}

void MoveMenuItemDown(PageDocument& doc, MenuEditor& e)
{
    moveSelected(doc, e, 1);
}

void DeleteMenuItem(PageDocument& doc, Prompter& prompter, const ProductPaths& paths, MenuEditor& e)
{
    if (!e.listEnabled || e.selected < 0 || e.selected >= e.lines.size())
        return;
    if (!DoNonReversibleOperation(doc, prompter, QLatin1String(kDeleteMenuItemQuestion)))
        return;
    PageWebSettings& w = doc.page.webPage;
    const int n = e.selected + 1;
    const int count = int(e.lines.size());
    // Brought in line with the list because deleteItemPhoto scans up to this count.
    w.menuItemCount = count;
    // Runs before the shift below, while slot n still holds the deleted item's picture name.
    deleteItemPhoto(doc, paths, n, true);
    // Here the copying runs upwards. With 4 items and n = 2, slot 3 goes to 2 and slot 4 to 3; the
    // old slot 4 is then a duplicate and is cleared.
    for (int k = n; k < count; ++k)
        copyItem(w, k + 1, k);
    clearItem(w, count);
    e.lines.removeAt(n - 1);
    w.menuItemCount = int(e.lines.size());
    changed(doc);
    toIdle(e);
}

void DeleteAllMenuItems(PageDocument& doc, Prompter& prompter, const ProductPaths& paths, MenuEditor& e)
{
    if (!DoNonReversibleOperation(doc, prompter, QLatin1String(kDeleteAllMenuItemsQuestion)))
        return;
    PageWebSettings& w = doc.page.webPage;
    // Goes through every slot up to the maximum, not just the listed ones, so nothing stays behind
    // beyond the end of the list.
    for (int k = 1; k <= kMaxMenuItems; ++k) {
        deleteItemPhoto(doc, paths, k, false);
        clearItem(w, k);
    }
    w.menuItemCount = 0;
    e.lines.clear();
    changed(doc);
    toIdle(e);
}

void AddViewMenuPhoto(AppContext& app, MenuEditor& e)
{
    if (!app.page.holderPresentFlags.menuPhotoHolder) {
        app.prompter.message(QLatin1String(kNeedMenuPhotoHolder));
        return;
    }
    if (e.mode() == MenuEditMode::Idle)
        return;
    PageWebSettings& w = app.page.webPage;
    // Slot 0 holds this edit's photo: the item's own settings, unless the photo window
    // already changed them in this edit.
    if (!e.photoDataPending) {
        clearPhoto(w, 0);
        // A new item has number 0 and no settings of its own, so it starts from the cleared slot.
        if (e.editItemNumber >= 1 && e.editItemNumber <= kMaxMenuItems)
            copyPhoto(w, e.editItemNumber, 0);
    }
    // The photo window gets a link only from a photo item; the address of a page link would be no
    // picture name.
    w.menuItemLinks[0] = e.editItemType == 2 ? e.link : QString();
    w.menuItemTypes[0] = e.editItemType;
    const QString linkBefore = w.menuItemLinks[0];
    // make_tuple copies the values. A tuple from photoOf would refer to slot 0 itself and always
    // equal it after the window's changes.
    const auto photoBefore = std::make_tuple(w.menuItemIsPano[0], w.menuCaptionBanner[0], w.menuCaptionTextSize[0],
                                             w.menuCaptionColor[0], w.menuCaptionUpper[0], w.menuCaptionLower[0],
                                             w.menuCaptionSemi[0], w.menuCaptionOutline[0]);
    app.windows.showHolderPictureEditor(HolderSetupForMenuItem(app.doc, e.editItemNumber));
    // Only a real change marks the edit. photoDataPending then makes storeFields copy slot 0 into
    // the item; without it a renamed item keeps its own settings.
    if (w.menuItemLinks[0] != linkBefore || photoOf(w, 0) != photoBefore) {
        e.photoDataPending = true;
        e.editPending = true;
        e.link = w.menuItemLinks[0];
    }
}

void SaveMenu(PageDocument& doc, Prompter& prompter, const ProductPaths& paths, MenuEditor& e)
{
    PageWebSettings& w = doc.page.webPage;
    e.fontSize = QString::number(std::clamp(StrToIntSafe(e.fontSize.trimmed()), 12, 40));
    w.menuTextSize = e.fontSize;
    if (e.width.isEmpty())
        e.width = QStringLiteral("Standard");
    w.menuWidth = e.width;
    w.menuItemCount = int(e.lines.size());
    QString path = prompter.chooseSaveFile(QStringLiteral("Save Menu"), ChooserStart(QString()),
                                           QLatin1String(kMenuFileFilter));
    // Cancelling the file choice writes no file, but the size, width and count set above stay in
    // the page.
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".mnu"), Qt::CaseInsensitive))
        path += QStringLiteral(".mnu");
    // The copy in the program data folder, which PasteMenu reads, is written first. If it fails,
    // the chosen file is not written; if only the chosen file fails, PasteMenu already gets the
    // new menu.
    for (const QString& file : {QDir(paths.programDataDir).filePath(QLatin1String(kMenuTextFileName)), path}) {
        const Status written = WriteMenuFile(file, w);
        if (!written) {
            prompter.message(written.message());
            return;
        }
    }
}

void PasteMenu(PageDocument& doc, Prompter& prompter, const ProductPaths& paths, MenuEditor& e)
{
    const QString path = QDir(paths.programDataDir).filePath(QLatin1String(kMenuTextFileName));
    if (!QFileInfo(path).isFile()) {
        prompter.message(QLatin1String(kNoSavedMenuMessage));
        return;
    }
    readMenuFile(doc, prompter, e, path);
}

void ImportMenu(PageDocument& doc, Prompter& prompter, MenuEditor& e)
{
    const QString path = prompter.chooseOpenFile(QStringLiteral("Import Menu"), ChooserStart(QString()),
                                                     QLatin1String(kMenuFileFilter));
    if (path.isEmpty())
        return;
    readMenuFile(doc, prompter, e, path);
}

bool CloseMenuEditor(PageDocument& doc, Prompter& prompter, MenuEditor& e)
{
    // Answering no keeps the editor open with the edit untouched. Yes goes on without storing the
    // unsaved fields.
    if (e.editPending && !prompter.askYesNo(QLatin1String(kMenuCloseQuestion)))
        return false;
    PageWebSettings& w = doc.page.webPage;
    Page& page = doc.page;
    w.menuItemCount = int(e.lines.size());
    if (e.lines.isEmpty()) {
        // An empty menu removes the link only when it is a menu link, so an object with another
        // kind of link keeps it.
        if (page.isObjectIndex(e.target) && page.graphic(e.target).link.type == LinkType::Menu)
            SetObjectLink(doc, e.target, LinkType::None, QString());
        w.menuTextSize = QStringLiteral("24");
        w.menuWidth = QStringLiteral("Standard");
    } else {
        if (page.isObjectIndex(e.target))
            SetObjectLink(doc, e.target, LinkType::Menu, QString());
        // A blank size field leaves the page's stored size in force.
        if (!e.fontSize.trimmed().isEmpty())
            w.menuTextSize = e.fontSize;
        w.menuWidth = e.width;
    }
    changed(doc);
    toIdle(e);
    return true;
}

}  // namespace kv::web
