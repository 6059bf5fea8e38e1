#pragma once

struct AppContext;
class MenuHost;
struct MenuCommand;

// The [KFT] menu: the family database. The tree link buttons come with the tree pages.
namespace kv::commands {

void OpenFamilyDatabase(AppContext& app, MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
