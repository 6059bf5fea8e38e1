/*
 * Runs the rows of the [Layer] menu and of the lists it opens. The handlers decide which menus or
 * panels close, ask for confirmation where a step needs it, and pass the work on to the page and
 * render layers; a few change the page's object records themselves. Objects are numbered from 1 to
 * `graphicCount`, and a `currentGraphic` of 0 means that none is selected. Where a handler changes
 * flags directly, the canvas or thumbnails are refreshed after the flags are set.
 */
#include "commands/Layer.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "commands/MenuCommand.h"
#include "page/CanvasTools.h"
#include "page/Layers.h"
#include "page/LayerStrip.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Restacking.h"
#include "page/Selection.h"
#include "pixels/Bitmap.h"
#include "render/Flatten.h"

#include <utility>

using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::commands {

bool ObjectSelectedForLayer(AppContext& app, MenuHost&)
{
    if (app.page.currentGraphic != 0)
        return true;
    ShowAlert(app, QStringLiteral("No Object is selected for this operation"), AlertKind::Error);
    return false;
}

void ReSelect(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    ReSelectObject(app.doc, app.operations);
}

// The menus are left as they are here, unlike in `ReSelect`.
void SelectAll(AppContext& app, MenuHost&, const MenuCommand&)
{
    SelectAllObjects(app.doc, app.operations);
}

void OpenReorderLayer(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    OpenSecondDropdown(app, host, QStringLiteral("Reorder Layer"), row.listWidth);
}

void OpenGuideLines(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    OpenSecondDropdown(app, host, QStringLiteral("Guide Lines"), row.listWidth);
}

void ChangeBackground(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.doc.commitSelection();
    // The page is marked as changed before the panel opens, whatever the user then picks. The
    // panel starts from the page's present background color.
    app.lifecycle.pageChanged = true;
    app.windows.showColorPanel(ColorTarget::PageOrSelection, app.page.mainImageColor);
}

void OpenMergeSelected(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    OpenSecondDropdown(app, host, QStringLiteral("MergePrev"), row.listWidth);
}

void MergeAllLayers(AppContext& app, MenuHost& host, const MenuCommand&)
{
    Page& page = app.page;
    // A refusal leaves both the page and the open menus untouched.
    if (!ConfirmLayerChange(app.doc, app.prompter))
        return;
    // Kept so that the end of the merge can tell whether objects were added. With 5 objects before
    // and one merged layer added, the count is 6, and object 6 is the new one.
    const int before = page.graphicCount;
    const pixels::Bitmap merged = ComposeLayersToMerge(app.doc, app.prompter, app.operations);
    if (!merged.isEmpty()) {
        host.hideMenuPanels();
        // The remaining panels close only when at least one layer was really added; an empty
        // bitmap skips this step.
        if (AddMergedLayers(app.doc, app.prompter, app.operations, merged) > 0)
            host.hideAllPanels();
    }
    // On a template the last added object gets a fixed stack order. The count is compared first,
    // so that a merge that added nothing does not restack an object that was there before.
    if (page.isTemplate() && page.graphicCount > before)
        page.graphic(page.graphicCount).stackOrder = 1000;
    // The merge hid what it merged; those layers go as "Delete Hidden Layers" removes them.
    host.hideMenuPanels();
    page::DeleteHiddenLayers(app.doc, app.prompter);
}

void FlattenAll(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    FlattenAllLayers(app);
}

void FullFillBackground(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // The `page::` prefix picks the page layer's function, not this handler of the same name. The
    // menus stay open when it returns false.
    if (page::FullFillBackground(app.doc, app.prompter))
        host.hideMenuPanels();
}

void HideObject(AppContext& app, MenuHost& host, const MenuCommand&)
{
    if (app.page.currentGraphic == 0) {
        ShowAlert(app, QStringLiteral("There is no object selected to hide"), AlertKind::Information);
        return;
    }
    if (HideSelection(app.doc))
        host.hideAllPanels();
}

void FreezeRatio(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    Page& page = app.page;
    // One handler serves both rows: any id other than "Freeze Ratio" unfreezes.
    const bool freeze = row.id == CommandId::LayerFreezeRatio;
    if (!page.isObjectIndex(page.currentGraphic)) {
        ShowAlert(app, freeze ? QStringLiteral("No object has been selected to freeze ratio")
                              : QStringLiteral("No object has been selected to unfreeze ratio"),
                  AlertKind::Information);
    } else {
        // The setting is held twice, as 1 or 0 in the object's record and as a bool in the live
        // selection rectangle. Both must change together, or the rectangle on the canvas would
        // disagree with the record.
        page.graphic(page.currentGraphic).geometry.proportional = freeze ? 1 : 0;
        app.view.canvas.live.selectionRect.proportional = freeze;
    }
    host.hideAllPanels();
}

void UnlockAll(AppContext& app, MenuHost& host, const MenuCommand&)
{
    Page& page = app.page;
    // Object numbers start at 1, so the loop includes `graphicCount` itself.
    for (int i = 1; i <= page.graphicCount; ++i)
        page.graphic(i).disabled = false;
    host.hideAllPanels();
    // Comes after the loop, so that the thumbnails' lock marks are set from the cleared flags.
    SetThumbnailLocks(app.doc);
}

void ShowAll(AppContext& app, MenuHost& host, const MenuCommand&)
{
    Page& page = app.page;
    host.hideAllPanels();
    // The selection's pending edits go into the records before the page is composed from them.
    app.doc.commitSelection();
    for (int i = 1; i <= page.graphicCount; ++i)
        page.graphic(i).visible = true;
    // Both the canvas and the thumbnails are redone after the flags change, so that objects hidden
    // until now appear in each.
    ComposePage(app.doc);
    LoadThumbnailImages(app.doc);
    app.view.canvas.strip.selectedMarkerVisible = false;
}

void DeleteHiddenLayers(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    page::DeleteHiddenLayers(app.doc, app.prompter);
}

void SetAsCutoutLayer(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideAllPanels();
    page::SetAsCutoutLayer(app.doc, app.prompter, app.operations);
}

void ApplyCutouts(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // The question comes before anything is closed or cut, so a refusal leaves panels and page as
    // they were.
    if (!ConfirmApplyCutouts(app.doc, app.prompter))
        return;
    host.hideAllPanels();
    page::ApplyCutouts(app.doc, app.operations);
}

void ShowGuideLines(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Style 0 stands for no guide lines; "Off" has no case of its own and reaches it through the
    // default.
    int style = 0;
    switch (row.id) {
    case CommandId::GuideLinesXYCenter: style = 1; break;
    case CommandId::GuideLinesRuleOfThirds: style = 2; break;
    case CommandId::GuideLinesPanoSafeZone: style = 3; break;
    case CommandId::GuideLinesPhotobookSafeZone: style = 4; break;
    case CommandId::GuideLinesFullGrid: style = 5; break;
    default: break;
    }
    host.hideAllPanels();
    ChooseGuideLines(app.doc, app.operations, style);
}

void Reorder(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    using C = CommandId;
    static constexpr std::pair<C, Restack> kMoves[] = {
        {C::ReorderLayerBringToFront, Restack::BringToFront},
        {C::ReorderLayerSendToBack, Restack::SendToBack},
        {C::ReorderLayerForwardOne, Restack::ForwardOne},
        {C::ReorderLayerBackOne, Restack::BackOne},
        {C::ReorderLayerBehindPrevObject, Restack::BehindPrevObject},
        {C::ReorderLayerFrontOfPrevObject, Restack::FrontOfPrevObject},
    };
    for (const auto& [id, move] : kMoves) {
        if (id != row.id)
            continue;
        // Some moves leave the menus open, so the user can choose again at once.
        // `RestackClosesMenus` decides this from the kind of move, before the move is made.
        if (RestackClosesMenus(move))
            host.hideMenuPanels();
        ReorderLayer(app.doc, app.prompter, app.operations, move);
    }
}

void MergeSelected(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    host.hideMenuPanels();
    // The merge runs only after the user confirms, because `&&` stops at a refusal. The flag is
    // true for "Keep Base Layers" and false for "Delete Base Layers". A result of 0 leaves the
    // other panels open.
    if (ConfirmMergeSelected(app.doc, app.prompter)
        && MergeSelectedObjects(app, row.id == CommandId::MergePrevKeepBaseLayers) > 0)
        host.hideAllPanels();
}

}  // namespace kv::commands
