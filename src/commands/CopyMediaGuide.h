#pragma once

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;

// The [Copy Media Guide] menu: the page under a media guide, copied at full resolution.
void CopyGuide(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
