#pragma once

#include "page/Confirmations.h"
#include "page/Restacking.h"

#include <QString>

namespace kv::platform {
class Desktop;
class Prompter;
}  // namespace kv::platform
namespace kv::base {
class PageOperations;
}  // namespace kv::base
namespace kv::pixels {
class Bitmap;
}  // namespace kv::pixels

namespace kv::page {

struct Page;
struct PageDocument;
struct PageView;

// The layer strip: ten rows of thumbnails (row 1 at the bottom shows object
// thumbnailOffset + 1), each with a visibility box and lock and unlock buttons, and the
// buttons that restack, delete, merge and hide. Its state (view.canvas.strip) is rebuilt
// from the object list by LoadThumbnailImages after every change of the list or order.

inline constexpr int kThumbnailScrollMax = 90;

// Makes the strip follow the page: its rows are rebuilt when the objects change and its
// marker moves when the selection does.
void ConnectLayerStrip(PageDocument& doc);
// Rebuilds the rows from the objects and the scroll value.
void LoadThumbnailImages(PageDocument& doc);
// The lock, unlock and visibility controls of the ten rows.
void SetThumbnailLocks(PageDocument& doc);
// Places or hides the selection marker, then the main-image marker.
void MarkSelectedThumbnail(PageDocument& doc);
void ShowMainImageMarker(PageDocument& doc);
// The scroll bar moved to `value` (0..90).
void ScrollLayerStrip(PageDocument& doc, int value);

// A click on the thumbnail of object i (Control held: add it to the multi-selection).
void SelectObjectByThumbnail(PageDocument& doc, base::PageOperations& operations, platform::Desktop& desktop, int i);
void LockObject(PageDocument& doc, int i);
void UnlockObject(PageDocument& doc, int i);
// A click on the visibility box of row r (1..10) that was checked or not when clicked.
void ToggleRowVisibility(PageDocument& doc, int row, bool wasChecked);

// "Hide": the selected object is hidden and committed; false without a selection. The
// panels close when it was hidden.
bool HideSelection(PageDocument& doc);
// "Undo Position and Size": the selected object back where its last committed move
// found it, shown again by its live controls.
void UndoSelectedMove(PageDocument& doc, base::PageOperations& operations);
void Deselect(PageDocument& doc);
void DeleteSelectedObject(PageDocument& doc, platform::Prompter& prompter);
// Deletes the selection, or every object of the multi-selection, after asking whether to
// go on with what cannot be undone; the strip follows. False when the answer was no.
bool DeleteSelectedObjects(PageDocument& doc, platform::Prompter& prompter);
void ConfirmDeleteHiddenObjects(PageDocument& doc, platform::Prompter& prompter);
// Deletes every hidden object, lowest first (a selected one is committed before it goes),
// then rebuilds the rows.
void DeleteHiddenObjects(PageDocument& doc);
// Composes the visible objects into one locked picture over the whole page and hides
// the objects it was made of (holders and guides stay). The composition itself is the
// compositor's (app.operations.composeVisibleLayers). The two steps below; a caller with
// menus closes them between the steps and every panel once the merge was added.
void MergeVisibleLayers(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations);
// The first step: the visible layers composed, the selection committed first. The empty
// bitmap when there is nothing to merge (after an alert when the page has no layers).
pixels::Bitmap ComposeLayersToMerge(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations);
// The second: `merged` added as the locked picture and its layers hidden. The new
// object's index, 0 when nothing was added.
int AddMergedLayers(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                    const pixels::Bitmap& merged);
// The merged picture, selected after it was added: covers the page, is locked and
// committed.
void FinishMergeVisibleLayers(PageDocument& doc, base::PageOperations& operations);

inline constexpr const char* kDeleteHiddenQuestion =
    "This will delete all hidden objects and is not reversible.  Proceed?";
inline constexpr const char* kNoLayersToMergeMessage = "There are no layers to merge";

}  // namespace kv::page
