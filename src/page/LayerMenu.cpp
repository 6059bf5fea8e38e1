/*
 * Carries out the rows of the layer menu: selecting, merging, flattening, locking, hiding and
 * cutting out the page's objects. DoLayerMenuItem compares the row's text with the known commands
 * and either acts at once, opens a second dropdown or calls one of the helpers above it. The
 * helpers share the page's object records and the single live selection on the canvas. Edits in
 * the live selection reach the record only through RegisterSelectedGraphic, so commands that
 * rework the page commit first. Objects are numbered from 1, and a currentGraphic of 0 means that
 * nothing is selected.
 */
#include "page/LayerMenu.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "page/CanvasEditing.h"
#include "page/Confirmations.h"
#include "page/LayerStrip.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "platform/Errors.h"
#include "platform/Prompter.h"

#include <QDir>

namespace {

void commit(AppContext& app)
{
    // With nothing selected there is no live edit to store, so callers may use this without
    // testing first.
    if (app.page.currentGraphic > 0)
        RegisterSelectedGraphic(app);
}

// Selects object i by its kind; every kind the page can hold is lifted (older kinds too).
void select(AppContext& app, int i)
{
    app.page.currentGraphic = i;
    ActivateObject(app, i, true);
}

bool confirmed(AppContext& app)
{
    return DoNonReversibleOperation(app, QString::fromLatin1(kNotReversibleQuestion));
}

// Selects the objects one after another, because each rectangle can be read only from the live
// selection while its object is lifted. Afterwards the last object tried is the current one.
void selectAll(AppContext& app)
{
    PageDocument& page = app.page;
    CanvasState& canvas = page.canvas;
    // A drag not yet committed would be lost when the next object is lifted.
    commit(app);
    for (int i = 1; i <= page.graphicCount; ++i) {
        try {
            select(app, i);
        } catch (const ConversionError&) {
            // An object that cannot be activated is left out of the multiple selection, and the
            // loop goes on with the rest.
            continue;
        }
        canvas.hasMultiSelect = true;
        page.object(i).multiSelect = true;
        canvas.multiSelectRect[size_t(i)] = canvas.live.selectionRect.rect;
    }
    // Drawn once after the loop, when the rectangles have all been gathered.
    DrawMultiSelectOutlines(app);
    canvas.live.multiSelectImageVisible = true;
}

void reSelect(AppContext& app, MenuHost& host)
{
    PageDocument& page = app.page;
    CanvasState& canvas = page.canvas;
    host.hideMenuPanels();
    if (page.currentGraphic > 0) {
        // The commit may itself change the remembered object, so the number is kept and put back;
        // otherwise the command could reselect the object just committed.
        const int before = canvas.previous.reSelectGraphic;
        RegisterSelectedGraphic(app);
        canvas.previous.reSelectGraphic = before;
    }
    const int r = canvas.previous.reSelectGraphic;
    // The remembered number may no longer belong to an object, for instance when none was
    // remembered or the page has fewer objects now.
    if (!page.isObjectIndex(r))
        return;
    select(app, r);
    if (HasMultiReSelect(page)) {
        canvas.hasMultiSelect = true;
        // Flags and rectangles are copied for the whole page, so an object outside the remembered
        // group loses its multiple-selection mark.
        for (int i = 1; i <= page.graphicCount; ++i) {
            page.object(i).multiSelect = canvas.multiReSelect[size_t(i)];
            canvas.multiSelectRect[size_t(i)] = canvas.multiReSelectRect[size_t(i)];
        }
        DrawMultiSelectOutlines(app);
        canvas.live.multiSelectImageVisible = true;
    }
}

void deleteHiddenLayers(AppContext& app, MenuHost& host)
{
    PageDocument& page = app.page;
    host.hideMenuPanels();
    // The live edit is stored before layers are removed, while currentGraphic still refers to its
    // object.
    commit(app);
    DeleteHiddenObjects(app);
    page.canvas.strip.selectedMarkerVisible = false;
    app.prompter.message(QString::fromLatin1(kHiddenLayersDeletedMessage));
}

void flattenAll(AppContext& app, MenuHost& host)
{
    PageDocument& page = app.page;
    host.hideMenuPanels();
    if (!confirmed(app))
        return;
    commit(app);
    // The panel is tied to this variable's scope, so it covers both the saving and the flattening.
    const ComputingPanelScope busy(app, QStringLiteral("Computing"));
    // Saved after the commit and before the flattening, so the recovery file holds the separate
    // layers with the latest edit. A template gets no such file.
    if (!page.isTemplate)
        app.operations.savePageFile(app, QDir(app.paths.programDataDir)
                                           .filePath(QString::fromLatin1(kRecoveryPageFile)));
    app.operations.flattenPage(app);
}

void fullFillBackground(AppContext& app, MenuHost& host)
{
    PageDocument& page = app.page;
    const int c = page.currentGraphic;
    if (page.isObjectIndex(c) && page.graphic(c).typeID == kTextBoxObject) {
        ShowAlert(app, QString::fromLatin1(kDoesNotApplyToObjectMessage), AlertKind::Information);
        return;
    }
    // This test comes second because the text box test above already checks the index before it
    // reads the record.
    if (!page.isObjectIndex(c)) {
        ShowAlert(app, QString::fromLatin1(kNoObjectToFitMessage), AlertKind::Error);
        return;
    }
    host.hideMenuPanels();
    const auto file = WorkingFolder::of(app).filePath(ImgJpgFileName(page.graphic(c).jpgID));
    // The picture must load from the working folder before anything is changed; if it does not,
    // the object keeps its place and lock state.
    if (!file || LoadPictureFile(*file).isEmpty())
        return;
    LiveControls& live = page.canvas.live;
    const QSizeF image = PageImageSize(page);
    // One pixel larger than the page image each way: an 800 x 600 image gives 801 x 601.
    live.subImage = QRectF(0, 0, image.width() + 1, image.height() + 1);
    live.selectionRect.rect = live.subImage;
    live.selectionRect.rotation = 0.0f;
    live.subImageRotation = 0.0f;
    page.object(c).graphicChanged = true;
    page.graphic(c).disabled = 1;
    // Must follow the changes to the live rectangle and rotation, since this is what carries them
    // into the object's record.
    RegisterSelectedGraphic(app);
    SetThumbnailLocks(app);
}

void setAsCutoutLayer(AppContext& app, MenuHost& host)
{
    PageDocument& page = app.page;
    host.hideAllPanels();
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c)) {
        ShowAlert(app, QString::fromLatin1(kNoMaskSelectedMessage), AlertKind::Information);
        return;
    }
    TCollageGraphic& g = page.graphic(c);
    if (g.jpgID == 0)
        return;
    // The row is a toggle: choosing it again on the same object clears the mask, and the object's
    // own picture is shown without the marker.
    g.isMask = g.isMask == 1 ? 0 : 1;
    Bitmap shown = page.object(c).picture;
    if (g.isMask == 1) {
        if (g.typeID == kPanelObject) {
            // A panel gets a plain opaque black picture of its own size, at least 1 x 1, stored
            // under its jpgID. The shown picture is then read again so that the marker is drawn on
            // the black one.
            const Bitmap black(std::max(1, shown.width()), std::max(1, shown.height()), 0xFF000000);
            g.color = 0xFF000000;
            SaveObjectImage(page, WorkingFolder::of(app), black, g.jpgID);
            shown = page.object(c).picture;
        }
        app.operations.drawMaskMarker(app, shown);
        LoadThumbnailImages(app);
    }
    // The live control is updated only if it shows this object; otherwise it would display another
    // object's picture.
    if (page.canvas.liveObject == c)
        page.canvas.live.subImagePicture = shown;
    page.object(c).graphicChanged = true;
}

void applyCutouts(AppContext& app, MenuHost& host)
{
    PageDocument& page = app.page;
    bool anyMask = false;
    for (int i = 1; i <= page.graphicCount; ++i)
        anyMask = anyMask || page.graphic(i).isMask == 1;
    // Tested before the question, so the user is not asked to confirm an operation with nothing to
    // cut.
    if (!anyMask) {
        ShowAlert(app, QString::fromLatin1(kNoCutoutsMessage), AlertKind::Information);
        return;
    }
    if (!confirmed(app))
        return;
    host.hideAllPanels();
    app.operations.computePNG(app);
    LoadThumbnailImages(app);
}

}  // namespace

void DoLayerMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    PageDocument& page = app.page;
    // A working copy of the row, because the merge command below replaces it to chain into a
    // second command.
    QString command = row;
    if (command == QLatin1String("Select All")) {
        selectAll(app);
    } else if (command == QLatin1String("ReSelect")) {
        reSelect(app, host);
    } else if (command == QLatin1String("Reorder Layer")) {
        if (page.currentGraphic == 0) {
            ShowAlert(app, QStringLiteral("No Object is selected for this operation"), AlertKind::Error);
            return;
        }
        OpenSecondDropdown(app, host, QStringLiteral("Reorder Layer"), 136);
    } else if (command == QLatin1String("Guide Lines")) {
        OpenSecondDropdown(app, host, QStringLiteral("Guide Lines"), 130);
    } else if (command == QLatin1String("Change Background")) {
        host.hideMenuPanels();
        commit(app);
        page.pageChanged = true;
        app.windows.showColorPanel(app, ColorTarget::PageOrSelection, page.mainImageColor);
    } else if (command == QLatin1String("Merge Selected")) {
        OpenSecondDropdown(app, host, QStringLiteral("MergePrev"), 142);
    } else if (command == QLatin1String("Merge All Layers")) {
        if (!confirmed(app))
            return;
        // The count tells whether the merge appended an object: if it grew from 5 to 6, object 6
        // is the merged one, and on a template it gets stack order 1000.
        const int before = page.graphicCount;
        btnMergeVisibleLayersClick(app, &host);
        if (page.isTemplate && page.graphicCount > before)
            page.graphic(page.graphicCount).stackOrder = 1000;
        // The merge hid what it merged; the same command removes those layers.
        command = QStringLiteral("Delete Hidden Layers");
    } else if (command == QLatin1String("Flatten All")) {
        flattenAll(app, host);
    } else if (command == QLatin1String("Full Fill BG")) {
        fullFillBackground(app, host);
    } else if (command == QLatin1String("Hide Object")) {
        if (page.currentGraphic == 0) {
            ShowAlert(app, QStringLiteral("There is no object selected to hide"), AlertKind::Information);
            return;
        }
        btnHideClick(app, &host);
    } else if (command == QLatin1String("Freeze Ratio") || command == QLatin1String("UnFreeze Ratio")) {
        const bool freeze = command == QLatin1String("Freeze Ratio");
        if (!page.isObjectIndex(page.currentGraphic)) {
            ShowAlert(app, freeze ? QStringLiteral("No object has been selected to freeze ratio")
                                  : QStringLiteral("No object has been selected to unfreeze ratio"),
                      AlertKind::Information);
        } else {
            // The record and the live frame are set together; with only the record changed, the
            // frame on screen would keep its former behaviour until the next selection.
            page.graphic(page.currentGraphic).proportional = freeze ? 1 : 0;
            page.canvas.live.selectionRect.proportional = freeze;
        }
        host.hideAllPanels();
    } else if (command == QLatin1String("Unlock All")) {
        for (int i = 1; i <= page.graphicCount; ++i)
            page.graphic(i).disabled = 0;
        host.hideAllPanels();
        SetThumbnailLocks(app);
    } else if (command == QLatin1String("Show All")) {
        host.hideAllPanels();
        // Committed before the page is composed again, so that the picture includes the live edit.
        commit(app);
        for (int i = 1; i <= page.graphicCount; ++i)
            page.graphic(i).visible = 1;
        ComposePage(app);
        LoadThumbnailImages(app);
        page.canvas.strip.selectedMarkerVisible = false;
    } else if (command == QLatin1String("Set as Cutout Layer")) {
        setAsCutoutLayer(app, host);
    } else if (command == QLatin1String("Apply Cutouts")) {
        applyCutouts(app, host);
    } else if (command == QLatin1String("Merge to BG")) {
        // The index is tested first, so without a selected object the command ends without asking.
        if (!page.isObjectIndex(page.currentGraphic) || !confirmed(app))
            return;
        host.hideMenuPanels();
        app.operations.mergeSelectedIntoBackground(app);
    }
    // Stands outside the chain above so that it catches both the row itself and the command left
    // by "Merge All Layers". Joined on with an else, it would miss the second case.
    if (command == QLatin1String("Delete Hidden Layers"))
        deleteHiddenLayers(app, host);
}

void ReorderLayer(AppContext& app, MenuHost& host, const QString& row)
{
    ReorderLayer(app, row, &host);
}
