#pragma once

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::page {

struct PageDocument;

// Commands that copy or remove whole objects, keeping records, picture and render-cache
// slots, the working folder's files, move histories and holder flags consistent.

// Adds the clipboard's picture as a new selected object (centred in the visible part of
// the page, or the size of the guide whose area was copied, below that guide).
void PasteClipboard(base::AppContext& app, base::MenuHost* host = nullptr);
// Duplicates the selected picture or panel just above it, 10 (panels 20) pixels right
// and down, and selects the copy.
void DuplicateSelection(base::AppContext& app, base::MenuHost* host = nullptr);
// Puts the selected object (or the multi-selection merged) on the clipboard as one
// picture, with its opacity, captions and frame.
void CopySelectionToClipboard(base::AppContext& app);
// Removes object i with its files, links that depend on it as a holder and its history;
// the objects above move down one index. Asks nothing.
void DoObjectDelete(PageDocument& doc, int i);

inline constexpr const char* kInvalidClipboardMessage = "Invalid clipboard object type";
inline constexpr const char* kTextNotDuplicatedMessage = "A text object cannot be duplicated.";
inline constexpr const char* kPastedBitmapFileName = "BitmapSurface.bmp";

}  // namespace kv::page
