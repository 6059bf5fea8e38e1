#pragma once

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::page {

// "Save" of the style panel: the selected object's shadow (as the shadow bars show it),
// frame step, frame colour and texture become the default style, kept in
// "FrameStyles.txt" with the page's shadow direction in use. Needs a selected object;
// false without one, when the frame size field holds no whole number, or when the file
// cannot be written.
bool SaveFrameStyle(base::AppContext& app);

}  // namespace kv::page
