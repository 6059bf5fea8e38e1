#pragma once

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;

// The [KFT] menu: the family database. The tree link buttons come with the tree pages.
void OpenFamilyDatabase(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
