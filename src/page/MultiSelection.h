#pragma once

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Desktop;
}  // namespace kv::platform

namespace kv::page {

struct PageDocument;

// The multi-selection as the canvas shows it: members are PageObject::multiSelect, their
// frames CanvasState::multiSelectRect; a press with Control held adds to it. Apart from the
// mouse and key handlers (page/CanvasEditing), so that the layer strip and the layer
// commands that add to it or redraw it need none of those.

// Redraws the red outlines of the multi-selection (MultiSelectImage).
void DrawMultiSelectOutlines(PageDocument& doc);
// True when a multi-selection is kept for "ReSelect".
bool HasMultiReSelect(const PageDocument& doc);
// Whether the Control key is held now (asked of the desktop, not of an event).
bool IsControlKeyDown(platform::Desktop& desktop);

}  // namespace kv::page
