#pragma once

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;

// The [Internet] menu (the "Media" button): the web server and its user, and the rows that
// open the web and server windows through their `Windows` entries.
// "Broken Link Fixer", "Action Pages Manager", "Audio Files Manager", "Media Links Manager",
// "Make Webpage QR Code": each opens its window (told apart by the row's id).
void OpenInternetWindow(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// The quick local preview of the Action Page, built without the window and opened.
void ActionPageQuickview(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// The Action Page window, its fields filled for the open page; refused without a page.
void BuildActionPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// A chosen local ".html" file opened in the browser.
void OpenLocalWebPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

void ConfigureWebServer(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void SwitchUser(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
