#pragma once

#include "pixels/Bitmap.h"

#include <QSize>
#include <QString>

namespace kv::page {
struct TCollageGraphic;
}  // namespace kv::page
namespace kv::web {
struct ActionPageUpload;
}  // namespace kv::web

namespace kv::base {

// Where an Action Page build puts the page: the quick local preview (built under a fixed
// name and opened at once), a local file the user chooses, or the user's server.
enum class ActionPageTarget { QuickView, Local, Server };

// The few operations that the page model and the layers just above it start but that live
// higher up: drawings of the rendering layer, the flatten and the merges, the page file's
// save and reset, the media-button links of the web layer. The application implements every entry with
// the real operation (StandardPageOperations, shell), which knows the context it acts on, so
// a caller passes only what the operation is about; a test may replace one to watch it.
class PageOperations
{
public:
    virtual ~PageOperations() = default;

    // Text box i drawn at a size (RenderTextBox).
    virtual pixels::Bitmap renderTextBox(int i, QSize size) = 0;
    // The mask sign drawn on a picture (DrawMaskMarker).
    virtual void drawMaskMarker(pixels::Bitmap& picture) = 0;
    // A picture object's caption bands drawn on its picture (AddCaptionsToImage).
    virtual void addCaptionsToImage(pixels::Bitmap& picture, const page::TCollageGraphic& g) = 0;
    // The visible objects composed at page resolution on a transparent ground, for the
    // layer strip's merge; empty when not composed.
    virtual pixels::Bitmap composeVisibleLayers() = 0;
    // Merges the multi-selection into one new object on top and selects it; the merged
    // objects are hidden, or deleted when `hideMerged` is false (MergeSelectedObjects).
    // Returns its index, 0 when nothing was merged.
    virtual int mergeSelectedObjects(bool hideMerged) = 0;
    // The page flattened with its masks cutting into a new page of one locked picture, the
    // holders put back ("Apply Cutouts", ComputePNG); false when nothing changed.
    virtual bool computePNG() = 0;
    // The page composed at full resolution made its background and every object deleted
    // ("Flatten All"); false when the background could not be written.
    virtual bool flattenPage() = 0;
    // The selected object burnt into the background and removed ("Merge to BG").
    virtual void mergeSelectedIntoBackground() = 0;
    // The page reset before another page replaces it: objects, page settings and the
    // working folder (ResetPage).
    virtual void resetPage() = 0;
    // Forgets the family-tree builders' layout state (the slots and the tree kind), which
    // belongs to the page the reset replaces (ClearTreeState).
    virtual void clearTreeState() = 0;
    // Writes the open page to a page file at the given path; reports its own failures and
    // returns whether the file was written.
    virtual bool savePageFile(const QString& path) = 0;
    // Gives the new media button at the index the link its picture's file name stands for
    // (SetMediaButtonLink).
    virtual void setMediaButtonLink(int index, const QString& fileName) = 0;
    // Empties the filmstrip maker's picture set, which outlives its window, for the page
    // reset (ClearFilmstripSet).
    virtual void clearFilmstripSet() = 0;
    // Builds the Action Page of the open page with the Action Page window's settings,
    // whether the window is shown or not ([Internet] "Action Page Quickview", the window's
    // build buttons, the book editor's quick view); true when the page was built (and, for
    // the server, handed to the upload).
    virtual bool buildActionPage(ActionPageTarget target) = 0;
    // Sends a page that a server build made ready to the user's server (UploadActivePage);
    // reports its own failures and returns whether the page went up.
    virtual bool uploadActivePage(const web::ActionPageUpload& upload) = 0;
};

}  // namespace kv::base
