#pragma once

#include "base/Notification.h"
#include "page/CanvasState.h"

#include <QPointF>
#include <QSizeF>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::page {

// The page as the main window shows it: the zoom, the page image's size (Image1), the
// visible part of the work area (ScrollBox1) and how far it is scrolled, the layer strip's
// thumbnail places, the editing on the page view (the live selection, the press cycle,
// the tools) and the events the page's edits announce to whatever shows them. None of it
// is in the page file; a page reset returns the zoom and the canvas tools to their
// starting values and keeps the rest.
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

    // Announced by the edits of the object list (objects added, removed or restacked) and
    // of the selection, for whatever shows them: the layer strip follows both
    // (ConnectLayerStrip) without the edits calling into it.
    base::Notification<base::AppContext&> objectsChanged;
    base::Notification<base::AppContext&> selectionChanged;
    // Announced by an edit of the page model when the page picture must be composed again
    // from the object records; the application connects the compositor.
    base::Notification<base::AppContext&> recomposeRequested;
};

}  // namespace kv::page
