#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv::page {
struct PageWebSettings;
}  // namespace kv::page

namespace kv::web {

// A drop-down menu kept apart from its page: a ".mnu" file the user names, and "menu.txt"
// in the program data folder that "Paste Menu" reads. Both hold the same lines:
// "NUMMENUITEMS=", "MENUTEXTSIZE=", "MENUWIDTH=", then "MENUITEMS=", "MENUITEMTYPE=" and
// "MENUITEMLINK=" per item. The photo settings of the items and their pictures are not in
// the file.

inline constexpr const char* kMenuTextFileName = "menu.txt";
inline constexpr const char* kNoSavedMenuMessage = "No saved menu found";
inline constexpr const char* kMenuSurplusMessage =
    "A menu holds at most 30 items: the items after the 30th were left out.";

struct MenuFileItem
{
    QString name;
    int type = 0;
    QString link;
};

// What a menu file holds, read whole before anything of the page's menu changes.
struct MenuFileContents
{
    std::optional<QString> textSize;  // absent when the file has no such line
    std::optional<QString> width;
    std::vector<MenuFileItem> items;  // at most 30
    // A type or link line before the first item line: the editor's working slot.
    std::optional<int> slotZeroType;
    std::optional<QString> slotZeroLink;
    bool surplus = false;  // the file named more than 30 items
};

// The file's lines for the menu items 1..menuItemCount of `web`.
QStringList MenuFileLines(const page::PageWebSettings& web);

// Reads the lines of a menu file: keys are trimmed and compared in upper case, a value is
// the text after the first "=" (at most 64000 characters), other keys and lines without
// "=" change nothing, and "NUMMENUITEMS" is not believed: each "MENUITEMS" line starts an
// item. Items past the 30th are left out and counted in `surplus`.
MenuFileContents ParseMenuFile(const QStringList& lines);

// Reads a menu file; a file that cannot be read gives the reason.
base::Result<MenuFileContents> ReadMenuFile(const QString& path);

// Puts what a menu file held into the page's menu: its items become items 1..n (names,
// types and links; their photo settings stay as they were) and the count n; the text size
// and width when the file had them.
void ApplyMenuFile(page::PageWebSettings& web, const MenuFileContents& menu);

// Writes a menu file whole, through a temporary file renamed into place.
base::Status WriteMenuFile(const QString& path, const page::PageWebSettings& web);

}  // namespace kv::web
