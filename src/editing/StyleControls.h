#pragma once

#include <QString>

#include <optional>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::editing {

// The style controls of the object panel: shadow width and density, opacity, frame size
// and colour, and the buttons that match, save, apply and clear a style. They act on the
// selected object; with a multi-selection the match buttons and "Apply" pass the selected
// object's style on to the other members. Every handler that writes into the selected
// object does nothing while none is selected.

// The shadow bars: the value to the nearest integer (halves to even) into the selected
// object's shadow or shadow density, marked changed, nothing composed. Returns the
// integer the bar's field shows.
int SetShadowWidth(page::PageDocument& doc, double value);
int SetShadowDensity(page::PageDocument& doc, double value);
// The opacity bar (percent): the live selection only; the record takes it at the commit.
// Returns the integer the field shows.
int SetOpacity(page::PageDocument& doc, double value);
// The frame bar (ten times the frame step): the selected object's frame width, a light
// grey colour when it had none, and the frame preview. Returns the preview's width.
std::optional<int> SetFrameWidthFromBar(page::PageDocument& doc, int value);
// The frame step typed into the field beside the bar (0 to 20, the bar's range): taken as
// the bar would take ten times it. Returns the bar value the step stands for, or nothing
// (and nothing changed) for a text that is no whole number in range or no frameable
// selection.
std::optional<int> SetFrameStepFromText(page::PageDocument& doc, const QString& text);
// The frame colour button: refused (alert) for an object without a frame, else the colour
// panel opens on the frame colour. True when the panel was opened.
bool OpenFrameColorPanel(base::AppContext& app);

void MatchShadowToPrevious(page::PageDocument& doc);
void MatchFrameToPrevious(base::AppContext& app);
// "Match": shadow and frame.
void MatchStyleToPrevious(page::PageDocument& doc);
// "Apply": the default style; a multi-selection takes it too and ends.
void ApplyDefaultStyle(base::AppContext& app);
// "Clear": no shadow, no frame (a white frame colour).
void ClearStyle(page::PageDocument& doc);
// The check "Save" makes first: whether an object is selected (an alert when none is).
// The menus are closed between it and the save.
bool CheckSaveDefaultStyle(page::PageDocument& doc, platform::Prompter& prompter);
// "Save": the selected object's style becomes the default.
void SaveDefaultStyle(base::AppContext& app);

// The largest frame step; the frame bar runs to ten times it.
inline constexpr int kMaxFrameStep = 20;
inline constexpr const char* kNoFrameToColorMessage = "This object has no frame to color";
inline constexpr const char* kNoStylizedObjectMessage = "No stylized object is selected";
inline constexpr const char* kStyleSavedMessage =
    "The style of this object has been saved as your default";

}  // namespace kv::editing
