#include "page/LayerStrip.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/PageOperations.h"
#include "page/CanvasEditing.h"
#include "page/Confirmations.h"
#include "page/MoveUndo.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/Selection.h"

#include <algorithm>
#include <exception>
#include <utility>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

int rowOf(const AppContext& app, int i)
{
    return i - app.view.canvas.strip.thumbnailOffset;
}

bool isRow(int row)
{
    return row >= 1 && row <= kLayerStripRows;
}

void clearMultiSelection(AppContext& app)
{
    Page& page = app.page;
    app.view.canvas.hasMultiSelect = false;
    for (int k = 0; k <= kMaxObjectSlots; ++k)
        page.object(k).multiSelect = false;
    app.view.canvas.live.multiSelectImageVisible = false;
}

}  // namespace

void ConnectLayerStrip(PageView& view)
{
    view.objectsChanged.connect([](AppContext& app) { LoadThumbnailImages(app); });
    view.selectionChanged.connect([](AppContext& app) { MarkSelectedThumbnail(app); });
}

void LoadThumbnailImages(AppContext& app)
{
    Page& page = app.page;
    LayerStripState& strip = app.view.canvas.strip;
    strip.thumbnailOffset = kThumbnailScrollMax - strip.scrollValue;
    if (page.graphicCount <= kLayerStripRows) {
        strip.thumbnailOffset = 0;
        strip.scrollValue = kThumbnailScrollMax;
    }
    for (int r = 1; r <= kLayerStripRows; ++r) {
        LayerStripRow& row = strip.rows[size_t(r)];
        const int i = strip.thumbnailOffset + r;
        row.object = page.isObjectIndex(i) ? i : 0;
        row.thumbnail = row.object ? page.object(i).thumbnail : Bitmap();
    }
    MarkSelectedThumbnail(app);
    SetThumbnailLocks(app);
}

void SetThumbnailLocks(AppContext& app)
{
    Page& page = app.page;
    LayerStripState& strip = app.view.canvas.strip;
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

void MarkSelectedThumbnail(AppContext& app)
{
    Page& page = app.page;
    LayerStripState& strip = app.view.canvas.strip;
    strip.selectedMarkerVisible = false;
    const int c = page.currentGraphic;
    if (c > 0 && isRow(rowOf(app, c))) {
        strip.selectedMarkerY =
            app.view.thumbnailYOffset + (strip.thumbnailOffset - c + 10) * app.view.thumbnailDY - 2;
        strip.selectedMarkerVisible = true;
    }
    ShowMainImageMarker(app);
}

void ShowMainImageMarker(AppContext& app)
{
    Page& page = app.page;
    LayerStripState& strip = app.view.canvas.strip;
    strip.mainImageMarkerVisible = false;
    for (int r = 1; r <= kLayerStripRows; ++r) {
        const int m = strip.thumbnailOffset + r;
        if (page.isObjectIndex(m) && page.graphic(m).isMainImage) {
            strip.mainImageMarkerX = app.view.thumbnailXOffset;
            strip.mainImageMarkerY =
                app.view.thumbnailYOffset + (strip.thumbnailOffset - m + 10) * app.view.thumbnailDY - 2;
            strip.mainImageMarkerVisible = true;
            return;
        }
    }
}

void ScrollLayerStrip(AppContext& app, int value)
{
    app.view.canvas.strip.scrollValue = std::clamp(value, 0, kThumbnailScrollMax);
    LoadThumbnailImages(app);
}

void SelectObjectByThumbnail(AppContext& app, int i)
{
    Page& page = app.page;
    CanvasState& canvas = app.view.canvas;
    if (!page.isObjectIndex(i))
        return;
    if (page.graphic(i).disabled || !page.graphic(i).visible)
        return;
    CommitSelection(app);
    ActivateObject(app, i);
    const QRectF frame = canvas.live.selectionRect.rect;
    if (IsControlKeyDown(app)) {
        canvas.hasMultiSelect = true;
        if (page.isObjectIndex(canvas.firstMultiSelect))
            page.object(canvas.firstMultiSelect).multiSelect = true;
        page.object(i).multiSelect = true;
        canvas.multiSelectRect[size_t(i)] = frame;
        DrawMultiSelectOutlines(app);
        canvas.live.multiSelectImageVisible = true;
    } else {
        canvas.firstMultiSelect = i;
        canvas.multiSelectRect[size_t(i)] = frame;
        if (canvas.hasMultiSelect)
            clearMultiSelection(app);
    }
    ComposePage(app);
    MarkSelectedThumbnail(app);
}

void LockObject(AppContext& app, int i)
{
    CommitSelection(app);
    if (app.page.isObjectIndex(i))
        app.page.graphic(i).disabled = true;
    SetThumbnailLocks(app);
}

void UnlockObject(AppContext& app, int i)
{
    CommitSelection(app);
    if (app.page.isObjectIndex(i))
        app.page.graphic(i).disabled = false;
    SetThumbnailLocks(app);
}

void ToggleRowVisibility(AppContext& app, int row, bool wasChecked)
{
    Page& page = app.page;
    CommitSelection(app);
    const int i = app.view.canvas.strip.thumbnailOffset + row;
    if (!isRow(row) || !page.isObjectIndex(i))
        return;
    page.graphic(i).visible = !wasChecked;
    ComposePage(app);
    SetThumbnailLocks(app);
}

void HideSelection(AppContext& app, MenuHost* host)
{
    Page& page = app.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return;
    page.graphic(page.currentGraphic).visible = false;
    if (host)
        host->hideAllPanels();
    CommitSelection(app);
    LoadThumbnailImages(app);
    app.view.canvas.strip.selectedMarkerVisible = false;
}

void UndoSelectedMove(AppContext& app)
{
    Page& page = app.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c) || !UndoLastMove(page, c, app.view.didMove))
        return;
    ActivateObject(app, c, true);
}

void Deselect(AppContext& app)
{
    CommitSelection(app);
}

void DeleteSelectedObject(AppContext& app)
{
    if (app.page.currentGraphic >= 1)
        DeleteSelectedObjects(app);
}

bool DeleteSelectedObjects(AppContext& app)
{
    Page& page = app.page;
    if (!DoNonReversibleOperation(app, QString::fromLatin1(kNotReversibleQuestion)))
        return false;
    if (app.view.canvas.hasMultiSelect) {
        CommitSelection(app);
        // Top-down, so that the lower indexes stay valid while the list shrinks.
        for (int i = page.graphicCount; i >= 1; --i) {
            if (page.object(i).multiSelect)
                DoObjectDelete(app, i);
        }
        clearMultiSelection(app);
    } else {
        const int c = page.currentGraphic;
        CommitSelection(app);
        DoObjectDelete(app, c);
    }
    LoadThumbnailImages(app);
    return true;
}

void ConfirmDeleteHiddenObjects(AppContext& app)
{
    if (!DoNonReversibleOperation(app, QString::fromLatin1(kDeleteHiddenQuestion)))
        return;
    DeleteHiddenObjects(app);
}

void DeleteHiddenObjects(AppContext& app)
{
    Page& page = app.page;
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
            CommitSelection(app);
        DoObjectDelete(app, hidden);
    }
    LoadThumbnailImages(app);
}

void MergeVisibleLayers(AppContext& app, MenuHost* host)
{
    Page& page = app.page;
    if (page.graphicCount == 0) {
        ShowAlert(app, QString::fromLatin1(kNoLayersToMergeMessage), AlertKind::Error);
        return;
    }
    CommitSelection(app);
    const Bitmap merged =
        app.operations.composeVisibleLayers(app);
    if (merged.isEmpty())
        return;
    const int index = NewSubImageFromLibraryOrCamera(app, merged, host);
    if (index == 0)
        return;
    page.graphic(index).disabled = true;
    for (int i = 1; i < index; ++i)
        page.graphic(i).visible = page.graphic(i).holderType != HolderType::None;
    LoadThumbnailImages(app);
    FinishMergeVisibleLayers(app, host);
}

void FinishMergeVisibleLayers(AppContext& app, MenuHost* host)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i))
        return;
    if (host)
        host->hideMenuPanels();
    if (page.object(i).picture.isEmpty())
        return;
    ActivateSubImage(app, i);
    const QSizeF image = PageImageSize(app.view, page);
    LiveControls& live = app.view.canvas.live;
    live.subImage = QRectF(0, 0, image.width() + 1, image.height() + 1);
    live.selectionRect.rect = live.subImage;
    page.object(i).graphicChanged = true;
    page.graphic(i).disabled = true;
    CommitSelection(app);
    SetThumbnailLocks(app);
}

}  // namespace kv::page
