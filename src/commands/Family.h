#pragma once

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;

// The [KFT] menu: the family database and the tree link buttons.
void OpenFamilyDatabase(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// The tree link buttons: "  Extended Tree", "  Descendants", "  Graphic Page", "  Embedded
// Photo", and the unlisted "  Paternal Tree" and "  Maternal Tree".
void AddFamilyLinkButton(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// The unlisted "Create Auto-Extended Tree" and "Create Auto-Descendants".
void CreateFamilyAutoTree(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
