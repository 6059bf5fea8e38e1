#pragma once

struct AppContext;
class MenuHost;
struct MenuCommand;

// The [Copy Media Guide] menu: the page under a media guide, copied at full resolution.
namespace kv::commands {

void CopyGuide(AppContext& app, MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
