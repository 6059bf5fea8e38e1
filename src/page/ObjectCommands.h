#pragma once

#include <optional>

namespace kv::base {
struct AppContext;
class PageOperations;
}  // namespace kv::base
namespace kv::platform {
class Desktop;
class Prompter;
}  // namespace kv::platform

namespace kv::pixels {
class Bitmap;
}  // namespace kv::pixels

namespace kv::page {

struct PageDocument;

// Commands that copy or remove whole objects, keeping records, picture and render-cache
// slots, the working folder's files, move histories and holder flags consistent.

// Adds the clipboard's picture as a new selected object (centred in the visible part of
// the page, or the size of the guide whose area was copied, below that guide): the two
// steps below. A caller with menus closes them between the steps, and every panel once
// the picture was added.
void PasteClipboard(base::AppContext& app);
// The first step of Paste: the selection is committed and the clipboard's picture
// returned; nothing after an alert (text on the clipboard, the page full) or when the
// clipboard holds nothing.
std::optional<pixels::Bitmap> CheckPasteClipboard(PageDocument& doc, platform::Prompter& prompter,
                                                  platform::Desktop& desktop);
// The second: `pasted` becomes the new object. Its index, 0 when nothing was added.
int PastePicture(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                 const pixels::Bitmap& pasted);
// Duplicates the selected picture or panel just above it, 10 (panels 20) pixels right
// and down, and selects the copy: MakeDuplicateOfSelection, then the copy restacked in
// front of its source (ReorderLayer), before which a caller with menus closes them.
void DuplicateSelection(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations);
// The copy made and selected, its source the previous object; its index, 0 when none was
// made (after an alert, or when the selection is no picture or panel).
int MakeDuplicateOfSelection(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations);
// Puts the selected object (or the multi-selection merged) on the clipboard as one
// picture, with its opacity, captions and frame.
void CopySelectionToClipboard(PageDocument& doc, base::PageOperations& operations, platform::Desktop& desktop);
// Removes object i with its files, links that depend on it as a holder and its history;
// the objects above move down one index. Asks nothing.
void DoObjectDelete(PageDocument& doc, int i);

inline constexpr const char* kInvalidClipboardMessage = "Invalid clipboard object type";
inline constexpr const char* kTextNotDuplicatedMessage = "A text object cannot be duplicated.";
inline constexpr const char* kPastedBitmapFileName = "BitmapSurface.bmp";

}  // namespace kv::page
