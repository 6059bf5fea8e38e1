#pragma once

struct AppContext;
class MenuHost;
struct MenuCommand;

// The [Internet] menu (the "Media" button): the web server and its user. The Action Page
// rows and the other server rows come with the web pages and publishing.
namespace kv::commands {

void ConfigureWebServer(AppContext& app, MenuHost& host, const MenuCommand& row);
void SwitchUser(AppContext& app, MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
