#pragma once

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Desktop;
}  // namespace kv::platform

namespace kv::page {

struct PageDocument;

// The commands that open the colour panel for one target: each checks its selection,
// opens the panel for its target on the colour it shows. The
// panel's OK (ApplyColorPanelChoice) serves the target.

inline constexpr const char* kNoObjectForColorMessage = "No Object has been selected for this operation";
inline constexpr const char* kNotThisObjectMessage = "This command does not apply to this type of object";

// The tool bar's colour square (SolidRectColorCtrl): a colour panel, line, grid or frame
// opens the panel on its colour; a picture is colourised (OpenColorImagePanel); anything
// else, or nothing selected, is refused with an information alert. The menus are closed
// before either.
void ColorSelectedObject(base::AppContext& app);
// "Color Image" (StartColorImage): the selected picture is colourised with the colour
// chosen; refused without a selected picture.
void OpenColorImagePanel(base::AppContext& app);

// The eyedropper (the tool bar's ColorPickerCtrl and the colour panel's ColorPickerCtrl2):
// switches colour pick mode. While it is on the pointer is the pointing hand and the next
// press on the page samples the colour under it (PressOnPage). Returns the new mode.
bool ToggleColorPickMode(PageDocument& doc, platform::Desktop& desktop);

}  // namespace kv::page
