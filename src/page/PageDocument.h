#pragma once

#include "base/Notification.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pixels/Bitmap.h"

#include <QString>

namespace kv::page {

// The open page as one document: what its file holds (page), how the window shows it
// (view), the command in progress (command), where the page stands in its life
// (lifecycle), the working folder its pictures are kept in, and the events its edits
// announce. Page and editing operations take the document, or the part of it they need,
// and the one service they use besides; the application context refers to it (app.doc).
struct PageDocument
{
    // `workingFolder` is the folder of the page's files (TempFiles), with or without a
    // trailing "/".
    explicit PageDocument(const QString& workingFolder);
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;

    Page page;
    PageView view;
    PageCommandState command;
    PageLifecycle lifecycle;
    // The one way to name a file of the page (page/WorkingFolder.h).
    WorkingFolder folder;

    // The composed page picture the page view shows (Image1), and during a live edit the
    // objects above the selection (OverlayImage), both at the view's size: the compositor
    // makes them, the page area paints them and the colour pick reads the first.
    pixels::Bitmap pageImage;
    pixels::Bitmap overlayImage;

    // Announced by the edits of the object list (objects added, removed or restacked) and
    // of the selection, for whatever shows them: the layer strip follows both
    // (ConnectLayerStrip) without the edits calling into it.
    base::Notification<PageDocument&> objectsChanged;
    base::Notification<PageDocument&> selectionChanged;
    // Announced by an edit of the page model when the page picture must be composed again
    // from the object records; the application connects the compositor.
    base::Notification<PageDocument&> recomposeRequested;

    // Commits the selected object: its corners, rotation and opacity (and what its kind
    // keeps besides) go from the live controls into its record, a move-undo level is
    // pushed, the previous-object snapshot is taken, the controls are hidden, nothing stays
    // selected and the page is composed. An emptied text box is removed instead. Does
    // nothing without a selection, so a command that needs the records as the user sees
    // them calls it first, unconditionally. (With the selection routines, page/Selection.)
    void commitSelection();
};

}  // namespace kv::page
