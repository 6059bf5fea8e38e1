#pragma once

#include <QString>

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;

// The [KFT] menu: the family database and the tree link buttons.
void OpenFamilyDatabase(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// "  Extended Tree", "  Descendants", "  Graphic Page", "  Embedded Photo".
void AddFamilyLinkButton(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// The menu's handler by item text, leading blanks included: the listed rows and those no
// menu lists ("Create Auto-Extended Tree", "Create Auto-Descendants", "  Paternal Tree",
// "  Maternal Tree"). False for a text that is no item (a separator, the heading row).
bool DoFamilyTreeMenuItem(base::AppContext& app, base::MenuHost& host, const QString& item);

}  // namespace kv::commands
