#pragma once

#include "pixels/Bitmap.h"

#include <QString>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct TCollageGraphic;
}  // namespace kv::page

namespace kv::editing {

// Copies of the page for use elsewhere, put on the desktop's clipboard as pictures: the
// whole page ("Copy All"), and the part of the page under a media guide, composed from
// the guide upward on a transparent page, to be pasted as the picture of its holder.

// The media guides that can be copied.
enum class GuideKind { Slideshow, PopupPhoto, MenuPhoto, GraphicMessage, BookPage, UserSelected };

// "Copy All": the selection is committed (nothing stays selected) and the whole page,
// composed at full resolution, goes to the clipboard.
void CopyWholePage(base::AppContext& app);

// Copies the part of the page under the top-most guide of a kind; the objects above it
// (a transparent user guide itself too) are composed at full resolution on a
// transparent page, and the part under the guide goes to the clipboard, which the
// confirmation then says. A page without such a guide (or no kind at all), or a guide
// that covers less than a pixel, gets its message and the clipboard is left as it was. Returns whether
// a picture was copied.
bool CopyMediaGuide(base::AppContext& app, std::optional<GuideKind> kind);

// The part of `source` under the guide's corner fractions (times the source's size), at
// that size, on transparency; the empty bitmap when that part is less than a pixel wide
// or high.
pixels::Bitmap GuideRegion(const pixels::Bitmap& source, const page::TCollageGraphic& guide);

inline constexpr const char* kGuideCopiedMessage = "Copied to Clipboard.  Paste where needed";
inline constexpr const char* kGuideCoordinatesMessage = "Unable to compute Book Guide Coordinates";

}  // namespace kv::editing
