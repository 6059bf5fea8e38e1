#pragma once

#include "pixels/Bitmap.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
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

// The crop tool: the picture crop frame inside the selected object's frame (put up by the
// [Crop] presets) and its three buttons, "Crop", "Copy" and "X"; and the dragging of both
// crop frames, which moves and sizes them like the selection frame and keeps them inside
// their parent.

inline constexpr const char* kCropImagesOnlyMessage = "This command appies only to images";

// Writes a picture beside its target and renames it into place, so that a failed write
// leaves the old file whole. `format` "PNG" or "JPG"; false when nothing was replaced.
bool SavePictureReplacing(const pixels::Bitmap& picture, const QString& path, const char* format,
                          int quality = -1);

// The toolbar's "Crop" before the [Crop] list opens (kCropListWidth wide): holders, guides
// and lines are refused.
bool CropPresetsApply(page::PageDocument& doc, platform::Prompter& prompter);
inline constexpr int kCropListWidth = 142;

// The two crop frames.
enum class CropFrameKind { Picture, Page };

// Presses, moves and releases on a crop frame; points are in the frame's parent's
// coordinates (the object's frame for the picture frame, the page image for the page
// frame). A press outside the frame and its grips returns false and starts nothing.
bool PressCropFrame(page::PageDocument& doc, CropFrameKind kind, QPointF point);
void DragCropFrame(page::PageDocument& doc, CropFrameKind kind, QPointF point);
void ReleaseCropFrame(page::PageDocument& doc, CropFrameKind kind, QPointF point);

// The release rule of a proportional frame: a release (in the frame's own coordinates) on
// or beyond an edge of the parent of size `parent` puts the ratio back from the other
// side. Returns the mended frame.
QRectF KeepCropRatio(const QRectF& frame, QSizeF parent, QPointF release, float ratio);

// Keeps the picture frame's buttons beside it: right of the frame, or just inside its
// right edge when they would pass the page image's right edge.
void PlaceCropButtons(page::PageDocument& doc);

// The part of `source` under `crop`, a rectangle inside an object frame of `frame`
// (canvas units), at the source's own resolution.
pixels::Bitmap CutFramedPart(const pixels::Bitmap& source, QSizeF frame, const QRectF& crop);

// "Crop": cuts the selected object's stored picture to the crop frame (an oval when
// cropOvalMode), stores it as the object's new version and moves the object's frame to
// the crop frame. A text box is left alone.
void CropToFrame(base::AppContext& app);
// "Copy": the framed part of the stored picture becomes a new image object; the object
// keeps its picture. The two steps below; a caller with panels closes them all between.
void CopyCroppedPart(base::AppContext& app);
// The check of Copy: the selected picture's stored picture while the crop frame shows;
// nothing when there is none (after an alert when the selection is no picture).
std::optional<pixels::Bitmap> CheckCopyCroppedPart(page::PageDocument& doc, platform::Prompter& prompter);
// The copy itself, of the framed part of `stored`, pasted as a new object.
void CopyCroppedPartOf(base::AppContext& app, const pixels::Bitmap& stored);
// "X": drops the crop frame (the panels close first).
void CancelCrop(page::PageDocument& doc);

}  // namespace kv::editing
