#pragma once

struct AppContext;
class MenuHost;
struct MenuCommand;

// The [Link] menu and its [Slideshow Control] list. The link dialogs of the other rows
// come with the link kinds of objects.
namespace kv::commands {

inline constexpr const char* kOtherLinkMessage =
    "This object has been assigned a different type of link.  You must first delete that "
    "link before assigning this link type.";

// An object is selected; otherwise "No object is selected for control." (the menus stay).
bool ObjectSelectedForControl(AppContext& app, MenuHost& host);

void OpenSlideshowControl(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Slideshow Control]: makes the selected object step, or show and hide, the page's
// slideshow ("Next", "Previous", "Show").
void SetSlideshowControlLink(AppContext& app, MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
