#pragma once

#include <QString>

#include <optional>

namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::editing {

// The numbers the renderers draw frames, page borders and shadows from, set from the
// object panel's frame slider, the page border menu and the shadow direction button.

// The frame width factor for a page `pageWidth` pixels wide: 2 up to 1000, 1.5 to 2000,
// 1 to 3000, 1 / 1.5 to 5000, 1 / 2 to 6000, 1 / 2.5 to 7000, 1 / 3 above.
double FrameWidthFactor(int pageWidth);
// The frame width (frameW) for slider value v (the slider's position div 10).
int FrameWidthForSlider(int v, int pageWidth);

// The frame slider: the selected object gets the frame width of value v (and a light grey
// frame colour when it had none) and is marked changed. Returns the preview's width in
// view pixels; nothing with no selection.
std::optional<int> SetFrameWidth(page::PageDocument& doc, int v);

// The shadow direction button's caption for directions 1..4 ("Lower R", "Upper R",
// "Lower L", "Upper L"); "" for any other.
QString ShadowDirectionCaption(int direction);
// The button: the next direction (4 wraps to 1), every object re-rendered with it at full
// resolution. Returns the new direction.
int NextShadowDirection(base::AppContext& app);

// The page border menu's choices: a border class (None 0 to Wide 3), or its colour.
enum class PageBorderChoice { None, Thin, Medium, Wide, Color };
// A border class is set and the page recomposed; Color asks the colour panel for the
// border colour (black when it was unset) and returns true: the caller opens the panel on
// app.page.borderColor.
bool SelectPageBorder(base::AppContext& app, PageBorderChoice choice);

}  // namespace kv::editing
