#pragma once

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;

// The [Link] menu and its [Slideshow Control] list. The checks and the link operations
// are the web layer's (web/links); the dialogs open through `app.windows`.
// The rows that open a link dialog or window ("Popup Text", "PDF Link", ...), told apart
// by id, and "Book Show/Hide", which sets its link and confirms.
void OpenLinkRow(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void CopyLinkRow(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void PasteLinkRow(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void RemoveLinkRow(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

inline constexpr const char* kOtherLinkMessage =
    "This object has been assigned a different type of link.  You must first delete that "
    "link before assigning this link type.";

// An object is selected; otherwise "No object is selected for control." (the menus stay).
bool ObjectSelectedForControl(base::AppContext& app, base::MenuHost& host);

void OpenSlideshowControl(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Slideshow Control]: makes the selected object step, or show and hide, the page's
// slideshow ("Next", "Previous", "Show").
void SetSlideshowControlLink(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
