/*
 * Keeps a window of thumbnails in step with the page's object list and turns clicks on it into
 * selecting, locking, hiding, deleting and merging. The window is set by thumbnailOffset, which is
 * derived from the scroll value: row r stands for object thumbnailOffset + r. LoadThumbnailImages
 * recomputes that offset before it refreshes the markers and locks, which read it. Commands
 * generally commit the live selection before they edit the objects, and refresh the strip at the
 * end.
 */
#include "page/LayerStrip.h"

#include "base/Alerts.h"
#include "base/PageOperations.h"
#include "page/Confirmations.h"
#include "page/MoveUndo.h"
#include "page/MultiSelection.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"

#include <algorithm>
#include <exception>
#include <utility>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// The inverse of the row-to-object sum: with offset 5, object 8 gives row 3. The result may lie
// outside the strip, so it has to be checked with isRow.
int rowOf(const PageDocument& doc, int i)
{
    return i - doc.view.canvas.strip.thumbnailOffset;
}

bool isRow(int row)
{
    return row >= 1 && row <= kLayerStripRows;
}

void clearMultiSelection(PageDocument& doc)
{
    Page& page = doc.page;
    doc.view.canvas.hasMultiSelect = false;
    // Covers slots 0 to kMaxObjectSlots rather than stopping at graphicCount, so no flag survives
    // in a slot the list has shrunk away from.
    for (int k = 0; k <= kMaxObjectSlots; ++k)
        page.object(k).multiSelect = false;
    doc.view.canvas.live.multiSelectImageVisible = false;
}

}  // namespace

void ConnectLayerStrip(PageDocument& doc)
{
    doc.objectsChanged.connect([](PageDocument& d) { LoadThumbnailImages(d); });
    doc.selectionChanged.connect([](PageDocument& d) { MarkSelectedThumbnail(d); });
}

void LoadThumbnailImages(PageDocument& doc)
{
    Page& page = doc.page;
    LayerStripState& strip = doc.view.canvas.strip;
    // The scroll value runs against the offset: 90 gives offset 0 and objects 1 to 10, 85 gives
    // offset 5 and objects 6 to 15.
    strip.thumbnailOffset = kThumbnailScrollMax - strip.scrollValue;
    // When all objects fit, a scroll position left from a longer list is dropped; with it the rows
    // could come out empty.
    if (page.graphicCount <= kLayerStripRows) {
        strip.thumbnailOffset = 0;
        strip.scrollValue = kThumbnailScrollMax;
    }
    for (int r = 1; r <= kLayerStripRows; ++r) {
        LayerStripRow& row = strip.rows[size_t(r)];
        const int i = strip.thumbnailOffset + r;
        // 0 marks a row without an object, and its thumbnail becomes an empty bitmap so that no
        // earlier picture lingers.
        row.object = page.isObjectIndex(i) ? i : 0;
        row.thumbnail = row.object ? page.object(i).thumbnail : Bitmap();
    }
    MarkSelectedThumbnail(doc);
    SetThumbnailLocks(doc);
}

void SetThumbnailLocks(PageDocument& doc)
{
    Page& page = doc.page;
    LayerStripState& strip = doc.view.canvas.strip;
    for (int r = 1; r <= kLayerStripRows; ++r) {
        LayerStripRow& row = strip.rows[size_t(r)];
        row.lockEnabled = row.unlockEnabled = row.visibleEnabled = row.visibleChecked = false;
        const int i = strip.thumbnailOffset + r;
        if (!page.isObjectIndex(i))
            continue;
        const TCollageGraphic& g = page.graphic(i);
        row.lockEnabled = !g.disabled;
        row.unlockEnabled = g.disabled;
        row.visibleEnabled = true;
        row.visibleChecked = g.visible;
    }
}

void MarkSelectedThumbnail(PageDocument& doc)
{
    Page& page = doc.page;
    LayerStripState& strip = doc.view.canvas.strip;
    strip.selectedMarkerVisible = false;
    const int c = page.currentGraphic;
    if (c > 0 && isRow(rowOf(doc, c))) {
        // Row 10 lies 2 above thumbnailYOffset and lower rows are further down: offset 5 and
        // object 8 give 5 - 8 + 10 = 7 steps of thumbnailDY.
        strip.selectedMarkerY =
            doc.view.thumbnailYOffset + (strip.thumbnailOffset - c + 10) * doc.view.thumbnailDY - 2;
        strip.selectedMarkerVisible = true;
    }
    ShowMainImageMarker(doc);
}

void ShowMainImageMarker(PageDocument& doc)
{
    Page& page = doc.page;
    LayerStripState& strip = doc.view.canvas.strip;
    strip.mainImageMarkerVisible = false;
    // The first main image found from row 1 upward gets the marker; one scrolled out of the strip
    // leaves it hidden.
    for (int r = 1; r <= kLayerStripRows; ++r) {
        const int m = strip.thumbnailOffset + r;
        if (page.isObjectIndex(m) && page.graphic(m).isMainImage) {
            strip.mainImageMarkerX = doc.view.thumbnailXOffset;
            strip.mainImageMarkerY =
                doc.view.thumbnailYOffset + (strip.thumbnailOffset - m + 10) * doc.view.thumbnailDY - 2;
            strip.mainImageMarkerVisible = true;
            return;
        }
    }
}

void ScrollLayerStrip(PageDocument& doc, int value)
{
    doc.view.canvas.strip.scrollValue = std::clamp(value, 0, kThumbnailScrollMax);
    LoadThumbnailImages(doc);
}

void SelectObjectByThumbnail(PageDocument& doc, base::PageOperations& operations, platform::Desktop& desktop, int i)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    if (!page.isObjectIndex(i))
        return;
    // Locked and hidden objects cannot be picked here. The refusal comes before the commit, so the
    // present selection stays live.
    if (page.graphic(i).disabled || !page.graphic(i).visible)
        return;
    doc.commitSelection();
    ActivateObject(doc, operations, i);
    const QRectF frame = canvas.live.selectionRect.rect;
    if (IsControlKeyDown(desktop)) {
        canvas.hasMultiSelect = true;
        // The object of the last plain click joins too: click 3, then Control-click 5, and both
        // are flagged while firstMultiSelect stays 3. Its outline was stored by the plain click.
        if (page.isObjectIndex(canvas.firstMultiSelect))
            page.object(canvas.firstMultiSelect).multiSelect = true;
        page.object(i).multiSelect = true;
        canvas.multiSelectRect[size_t(i)] = frame;
        DrawMultiSelectOutlines(doc);
        canvas.live.multiSelectImageVisible = true;
    } else {
        canvas.firstMultiSelect = i;
        canvas.multiSelectRect[size_t(i)] = frame;
        if (canvas.hasMultiSelect)
            clearMultiSelection(doc);
    }
    ComposePage(doc);
    MarkSelectedThumbnail(doc);
}

void LockObject(PageDocument& doc, int i)
{
    doc.commitSelection();
    if (doc.page.isObjectIndex(i))
        doc.page.graphic(i).disabled = true;
    SetThumbnailLocks(doc);
}

void UnlockObject(PageDocument& doc, int i)
{
    doc.commitSelection();
    if (doc.page.isObjectIndex(i))
        doc.page.graphic(i).disabled = false;
    SetThumbnailLocks(doc);
}

void ToggleRowVisibility(PageDocument& doc, int row, bool wasChecked)
{
    Page& page = doc.page;
    doc.commitSelection();
    const int i = doc.view.canvas.strip.thumbnailOffset + row;
    // The row is tested as well as the index: row 0 at offset 5 would otherwise reach object 5.
    if (!isRow(row) || !page.isObjectIndex(i))
        return;
    page.graphic(i).visible = !wasChecked;
    ComposePage(doc);
    SetThumbnailLocks(doc);
}

bool HideSelection(PageDocument& doc)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return false;
    // Hidden before the commit, while currentGraphic still names the object.
    page.graphic(page.currentGraphic).visible = false;
    doc.commitSelection();
    LoadThumbnailImages(doc);
    doc.view.canvas.strip.selectedMarkerVisible = false;
    return true;
}

void UndoSelectedMove(PageDocument& doc, base::PageOperations& operations)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c) || !UndoLastMove(page, c, doc.view.didMove))
        return;
    ActivateObject(doc, operations, c, true);
}

void Deselect(PageDocument& doc)
{
    doc.commitSelection();
}

void DeleteSelectedObject(PageDocument& doc, platform::Prompter& prompter)
{
    if (doc.page.currentGraphic >= 1)
        DeleteSelectedObjects(doc, prompter);
}

bool DeleteSelectedObjects(PageDocument& doc, platform::Prompter& prompter)
{
    Page& page = doc.page;
    if (!DoNonReversibleOperation(doc, prompter, QString::fromLatin1(kNotReversibleQuestion)))
        return false;
    if (doc.view.canvas.hasMultiSelect) {
        doc.commitSelection();
        // Top-down, so that the lower indexes stay valid while the list shrinks.
        for (int i = page.graphicCount; i >= 1; --i) {
            if (page.object(i).multiSelect)
                DoObjectDelete(doc, i);
        }
        clearMultiSelection(doc);
    } else {
        // Taken before the commit, so the deletion does not depend on what the commit leaves in
        // currentGraphic.
        const int c = page.currentGraphic;
        doc.commitSelection();
        DoObjectDelete(doc, c);
    }
    LoadThumbnailImages(doc);
    return true;
}

void ConfirmDeleteHiddenObjects(PageDocument& doc, platform::Prompter& prompter)
{
    if (!DoNonReversibleOperation(doc, prompter, QString::fromLatin1(kDeleteHiddenQuestion)))
        return;
    DeleteHiddenObjects(doc);
}

void DeleteHiddenObjects(PageDocument& doc)
{
    Page& page = doc.page;
    // Each deletion moves the later indexes down, so the search restarts at 1: with 2 and 3
    // hidden, 2 goes, the old 3 becomes 2 and is found next. No question is asked here.
    for (;;) {
        int hidden = 0;
        for (int i = 1; i <= page.graphicCount; ++i) {
            if (!page.graphic(i).visible) {
                hidden = i;
                break;
            }
        }
        if (hidden == 0)
            break;
        // The selection must not follow another object into the removed one's place.
        if (page.currentGraphic == hidden)
            doc.commitSelection();
        DoObjectDelete(doc, hidden);
    }
    LoadThumbnailImages(doc);
}

void MergeVisibleLayers(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations)
{
    const Bitmap merged = ComposeLayersToMerge(doc, prompter, operations);
    if (!merged.isEmpty())
        AddMergedLayers(doc, prompter, operations, merged);
}

Bitmap ComposeLayersToMerge(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations)
{
    if (doc.page.graphicCount == 0) {
        ShowAlert(prompter, QString::fromLatin1(kNoLayersToMergeMessage), AlertKind::Error);
        return {};
    }
    // Committed first so that an edit still in the live controls is part of the composed picture.
    doc.commitSelection();
    return operations.composeVisibleLayers();
}

int AddMergedLayers(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                    const Bitmap& merged)
{
    Page& page = doc.page;
    const int index = NewSubImageFromLibraryOrCamera(doc, prompter, merged);
    if (index == 0)
        return 0;
    page.graphic(index).disabled = true;
    // The flag is assigned, not just cleared: objects below the new one end up visible if their
    // holder type is not None, and hidden otherwise. The new object is left out so that the merge
    // shows.
    for (int i = 1; i < index; ++i)
        page.graphic(i).visible = page.graphic(i).holderType != HolderType::None;
    LoadThumbnailImages(doc);
    FinishMergeVisibleLayers(doc, operations);
    return index;
}

void FinishMergeVisibleLayers(PageDocument& doc, base::PageOperations& operations)
{
    Page& page = doc.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i))
        return;
    if (page.object(i).picture.isEmpty())
        return;
    // Activation comes before the page-wide frame is set, so that it cannot replace that frame
    // with the object's own. An 800 by 600 page image gives a frame of 801 by 601.
    ActivateSubImage(doc, operations, i);
    const QSizeF image = PageImageSize(doc.view, page);
    LiveControls& live = doc.view.canvas.live;
    live.subImage = QRectF(0, 0, image.width() + 1, image.height() + 1);
    live.selectionRect.rect = live.subImage;
    page.object(i).graphicChanged = true;
    page.graphic(i).disabled = true;
    doc.commitSelection();
    SetThumbnailLocks(doc);
}

}  // namespace kv::page
