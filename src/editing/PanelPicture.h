#pragma once

#include "pixels/Bitmap.h"

#include <QSizeF>

namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::editing {

// A colour panel, grid or frame keeps its look in a stored picture of its own; the image
// tools want an image object. These give that picture the shape of the object's frame.

// `source` smoothly scaled (and stretched) to the aspect `ratio` (width / height): as
// wide as `bound` when the ratio is above 1, else as high as `bound`.
pixels::Bitmap PictureAtAspect(const pixels::Bitmap& source, double ratio, QSizeF bound);

// The selected object becomes an image object whose stored picture is its picture at the
// page image's size and the aspect of its frame (FitWorkingImageToWorkspace). The file is
// replaced through a temporary file; false (the object unchanged) when there is no
// selection or its picture cannot be read or written.
bool FitWorkingImageToWorkspace(page::PageDocument& doc);

}  // namespace kv::editing
