#pragma once

#include <QString>

namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::editing {

// The page crop: the page is cut down to a rectangle of its own pixels. The background is
// cut at its own resolution, the page takes the rectangle's size, and every object keeps
// its place on the picture (its corner fractions are recomputed against the new page).
// "Resize Page" uses the same routine with a rectangle at the page's top-left corner.

inline constexpr const char* kPageCropFailedMessage =
    "The page could not be cropped: its background picture could not be read or written.";

// Cuts the page to the rectangle (w x h at (x, y), page pixels of the page as it is).
// The background is read and every corner parsed before anything is written, and the
// pictures are replaced through temporary files, so a failure (reported, false) leaves
// the page, its objects and its files as they were. Composes the page at full
// resolution afterwards.
bool CropPageToRect(base::AppContext& app, double w, double h, double x, double y);

// "Do Crop": the page preset's pending size takes effect, the frame is turned into page
// pixels and the page is cropped to it.
void CropPageToFrame(base::AppContext& app);
// "Cancel": drops the frame; the page keeps its size, print size and size text (the
// panels close first).
void CancelPageCrop(page::PageDocument& doc);

}  // namespace kv::editing
