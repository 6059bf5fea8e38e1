#pragma once

#include "page/CanvasState.h"

#include <QPointF>
#include <QSizeF>

namespace kv::page {

// The page as the main window shows it: the zoom, the page image's size (Image1), the
// visible part of the work area (ScrollBox1) and how far it is scrolled, the layer strip's
// thumbnail places and the editing on the page view (the live selection, the press cycle,
// the tools). None of it is in the page file; a page reset returns the zoom and the canvas
// tools to their starting values and keeps the rest.
// The zoom a page starts at, and returns to when it is reset.
inline constexpr double kStartZoom = 1.0;

struct PageView
{
    double zoomFactor = kStartZoom;

    // The window keeps the sizes current; an empty size stands for the page's own size.
    QSizeF viewImageSize;
    QSizeF viewVisibleSize;
    QPointF viewScroll;

    // The layer strip's thumbnails: first place and step.
    int thumbnailXOffset = 96;
    int thumbnailYOffset = 152;
    int thumbnailDY = 44;

    // The values the object panel's shadow width and density controls show; they return
    // to these whenever an object record is emptied (a removal, a reset).
    struct ShadowControls
    {
        int width = 0;
        int density = 50;
    } shadowControls;
    // The selection was dragged since the page was last composed (a move not committed).
    bool didMove = false;
    // The rotation handle hit by the last press: 0 none, 1 upper right, 2 lower left,
    // 3 lower right, 4 upper left (as seen at rotation 0).
    int rotationHandle = 0;
    // Editing on the page view: the live selection, the multi-selection, the press cycle
    // and the layer strip (page/CanvasState.h).
    CanvasState canvas;
};

}  // namespace kv::page
