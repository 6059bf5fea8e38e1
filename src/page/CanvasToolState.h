#pragma once

#include "pixels/Bitmap.h"

namespace kv::page {

// The canvas tools' state: the guide lines over the page image and the zoom buttons. The
// page reset puts it back to these values.
struct CanvasToolState
{
    // 0 none, 1 centre cross, 2 thirds, 3 panorama safe zone, 4 photobook safe zone,
    // 5 full grid.
    int gridStyle = 0;
    // GridImage: the guide lines at the page image's size when they were chosen.
    pixels::Bitmap gridImage;
    bool gridImageVisible = false;
    // btnZoomIn and btnZoomOut.
    bool zoomInEnabled = true;
    bool zoomOutEnabled = false;
};

}  // namespace kv::page
