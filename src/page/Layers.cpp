/*
 * Carries out the page-wide layer commands by driving the live selection, the object flags and the
 * rendering operations. Several commands begin by committing the selection, so that an edit still
 * held in the live controls reaches the page before it is changed, saved or rendered. Cut-outs
 * take two calls: ConfirmApplyCutouts checks and asks, then ApplyCutouts does the work without
 * asking again. Thumbnails, locks and markers are brought up to date through the layer strip's
 * functions.
 */
#include "page/Layers.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "page/MultiSelection.h"
#include "page/Confirmations.h"
#include "page/LayerStrip.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "platform/Errors.h"
#include "platform/Prompter.h"

#include <QDir>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// Selects object i by its kind; every kind the page can hold is lifted (older kinds too).
void select(PageDocument& doc, base::PageOperations& operations, int i)
{
    doc.page.currentGraphic = i;
    ActivateObject(doc, operations, i, true);
}

bool confirmed(PageDocument& doc, Prompter& prompter)
{
    return DoNonReversibleOperation(doc, prompter, QString::fromLatin1(kNotReversibleQuestion));
}

}  // namespace

void SelectAllObjects(PageDocument& doc, base::PageOperations& operations)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    // A drag not yet committed would be lost when the next object is lifted.
    doc.commitSelection();
    for (int i = 1; i <= page.graphicCount; ++i) {
        try {
            select(doc, operations, i);
        } catch (const ConversionError&) {
            // An object that cannot be converted is passed over: it gets no flag or outline here,
            // and the loop goes on with the next.
            continue;
        }
        canvas.hasMultiSelect = true;
        page.object(i).multiSelect = true;
        // The live frame belongs to the object just lifted, so it has to be copied before the next
        // turn.
        canvas.multiSelectRect[size_t(i)] = canvas.live.selectionRect.rect;
    }
    DrawMultiSelectOutlines(doc);
    canvas.live.multiSelectImageVisible = true;
}

void ReSelectObject(PageDocument& doc, base::PageOperations& operations)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    if (page.currentGraphic > 0) {
        // The commit may record another object to select again, so the earlier choice is kept and
        // put back: with 7 selected and 3 remembered, 3 is the one selected.
        const int before = canvas.previous.reSelectGraphic;
        doc.commitSelection();
        canvas.previous.reSelectGraphic = before;
    }
    const int r = canvas.previous.reSelectGraphic;
    if (!page.isObjectIndex(r))
        return;
    select(doc, operations, r);
    if (HasMultiReSelect(doc)) {
        canvas.hasMultiSelect = true;
        for (int i = 1; i <= page.graphicCount; ++i) {
            // Copies false as well as true, so flags outside the remembered set are cleared.
            page.object(i).multiSelect = canvas.multiReSelect[size_t(i)];
            canvas.multiSelectRect[size_t(i)] = canvas.multiReSelectRect[size_t(i)];
        }
        DrawMultiSelectOutlines(doc);
        canvas.live.multiSelectImageVisible = true;
    }
}

// Deletes without a question, so a caller that wants one asks it first. The message appears even
// when no object was hidden.
void DeleteHiddenLayers(PageDocument& doc, Prompter& prompter)
{
    doc.commitSelection();
    DeleteHiddenObjects(doc);
    doc.view.canvas.strip.selectedMarkerVisible = false;
    prompter.message(QString::fromLatin1(kHiddenLayersDeletedMessage));
}

void FlattenAllLayers(AppContext& app)
{
    Page& page = app.page;
    if (!confirmed(app.doc, app.prompter))
        return;
    app.doc.commitSelection();
    const ComputingPanelScope busy(app, QStringLiteral("Computing"));
    // Written before flattenPage, so the recovery file is made from the separate layers. Templates
    // are flattened without one.
    if (!page.isTemplate())
        app.operations.savePageFile(QDir(app.paths.programDataDir)
                                           .filePath(QString::fromLatin1(kRecoveryPageFile)));
    app.operations.flattenPage();
}

bool FullFillBackground(PageDocument& doc, Prompter& prompter)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (page.isObjectIndex(c) && page.graphic(c).typeID == ObjectKind::TextBox) {
        ShowAlert(prompter, QString::fromLatin1(kDoesNotApplyToObjectMessage), AlertKind::Information);
        return false;
    }
    if (!page.isObjectIndex(c)) {
        ShowAlert(prompter, QString::fromLatin1(kNoObjectToFitMessage), AlertKind::Error);
        return false;
    }
    const auto file = doc.folder.filePath(ImgJpgFileName(page.graphic(c).pictureSlot));
    // The picture is loaded only to see that there is one; the bitmap itself is dropped.
    if (!file || LoadPictureFile(*file).isEmpty())
        return true;
    LiveControls& live = doc.view.canvas.live;
    const QSizeF image = PageImageSize(doc.view, page);
    live.subImage = QRectF(0, 0, image.width() + 1, image.height() + 1);
    live.selectionRect.rect = live.subImage;
    // Both rotations are reset, as a turned picture would not line up with the page's edges.
    live.selectionRect.rotation = 0.0f;
    live.subImageRotation = 0.0f;
    page.object(c).graphicChanged = true;
    page.graphic(c).disabled = true;
    doc.commitSelection();
    SetThumbnailLocks(doc);
    return true;
}

void SetAsCutoutLayer(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c)) {
        ShowAlert(prompter, QString::fromLatin1(kNoMaskSelectedMessage), AlertKind::Information);
        return;
    }
    TCollageGraphic& g = page.graphic(c);
    if (g.pictureSlot == 0)
        return;
    g.isMask = !g.isMask;
    Bitmap shown = page.object(c).picture;
    if (g.isMask) {
        if (g.typeID == ObjectKind::Panel) {
            // A panel's picture is saved as solid black, at least 1 by 1 even when it was empty.
            // The object's picture is then read again, so that the marker goes on the current one.
            const Bitmap black(std::max(1, shown.width()), std::max(1, shown.height()), 0xFF000000);
            g.color = 0xFF000000;
            SaveObjectImage(page, doc.folder, black, g.pictureSlot);
            shown = page.object(c).picture;
        }
        operations.drawMaskMarker(shown);
        LoadThumbnailImages(doc);
    }
    // The live controls are updated only while they hold this object; otherwise another object's
    // picture would be replaced.
    if (doc.view.canvas.liveObject == c)
        doc.view.canvas.live.subImagePicture = shown;
    page.object(c).graphicChanged = true;
}

bool ConfirmApplyCutouts(PageDocument& doc, Prompter& prompter)
{
    Page& page = doc.page;
    bool anyMask = false;
    for (int i = 1; i <= page.graphicCount; ++i)
        anyMask = anyMask || page.graphic(i).isMask;
    // The alert comes before the question, so nobody is asked to confirm an operation that has
    // nothing to work on.
    if (!anyMask) {
        ShowAlert(prompter, QString::fromLatin1(kNoCutoutsMessage), AlertKind::Information);
        return false;
    }
    return confirmed(doc, prompter);
}

void ApplyCutouts(PageDocument& doc, base::PageOperations& operations)
{
    operations.computePNG();
    // The rows hold their own thumbnails, which have to be fetched again after the pictures may
    // have changed.
    LoadThumbnailImages(doc);
}

bool ConfirmLayerChange(PageDocument& doc, Prompter& prompter)
{
    return confirmed(doc, prompter);
}

}  // namespace kv::page
