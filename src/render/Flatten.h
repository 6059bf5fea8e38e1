#pragma once

#include "pixels/Bitmap.h"

#include <QRectF>
#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
class Prompter;
}  // namespace kv::platform

namespace kv::render {

// Flattening and merging: several objects become one picture, always rendered at full
// page resolution from the objects' full pictures (imgJPG_<n>.png), never from their
// 800-pixel working copies.

// Replaces a picture of the working folder: the new file is written completely beside the
// old one and then renamed over it, so a failed write (a full disk) leaves the old
// picture in place. PNG or JPEG by the name's suffix. False when nothing was replaced.
bool ReplaceWorkingPicture(const QString& path, const pixels::Bitmap& picture);

// The page flattened at full resolution: the background "_img_00.png", then every object
// in order, each mask object cutting transparency into what lies below it (black cuts,
// white keeps), then the page border. The empty bitmap when the page has no background.
// The accumulated page is swapped with the mask's ground rather than copied per object.
pixels::Bitmap FlattenedPage(base::AppContext& app);

// "Apply Cutouts": the flattened page becomes a new page holding it as the locked
// full-page object, with the page's media holders put back on top. False (the page as it
// was) when the page could not be flattened or its pictures could not be written.
bool ComputePNG(base::AppContext& app);

// A new page of the bitmap's size whose only object is the bitmap: white background,
// locked, over the whole page, the main image. Returns the object's index, 0 on failure
// (the page is then as it was when the background could not be written).
int MakeBitmapTheBackground(base::AppContext& app, const pixels::Bitmap& picture);

// "Flatten All" after its confirmation and recovery copy: the page composed at full
// resolution becomes "_img_00.png" (with its preview "refBMP.jpg" at the page view's
// width) and every object is deleted. False when the pictures could not be written; the
// objects then stay.
bool FlattenAll(base::AppContext& app);

// The crop of a merge in selection-frame coordinates (Sw x Sh): the union of the merged
// objects' corners (fractions) grown by `margin` on every side, kept inside the frame.
QRectF MergeCropRect(double minX, double minY, double maxX, double maxY, double margin,
                     double Sw, double Sh);

// Merges the multi-selection into one new picture object on top, cropped to the members'
// union grown by their largest shadow and frame; the members are hidden (keepBase) or
// deleted. The new object is selected. Returns its index, 0 when nothing was merged; a
// caller with menus closes every panel then.
int MergeSelectedObjects(base::AppContext& app, bool keepBase);

// [MergePrev] "Keep Base Layers" / "Delete Base Layers" before the multi-selection is
// merged (MergeSelectedObjects): whether there is a selection (a message otherwise) and
// the non-reversible question was answered yes; the selection is committed then.
bool ConfirmMergeSelected(page::PageDocument& doc, platform::Prompter& prompter);

// Burns object i into the background pictures at full resolution and removes it; the
// objects above move down one index. A text box is burnt in as its text. False when the
// background could not be read or written (the object then stays).
bool MergeObjectIntoBackground(base::AppContext& app, int i);
// "Merge to BG" on the selected object, then a full-resolution composition.
void MergeSelectedIntoBackground(base::AppContext& app);

inline constexpr const char* kNothingSelectedForMergeMessage =
    "No object has been selected for this operation";
inline constexpr const char* kFlattenWriteFailedMessage =
    "The flattened page could not be written to the working folder";

}  // namespace kv::render
