#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace kv::base {
class PageOperations;
}  // namespace kv::base

namespace kv::page {

struct Page;
struct PageDocument;
struct PageView;

// The live selection. A selected object is edited in the live controls of the canvas
// state (app.view.canvas.live), not in its record: the activation routines lift the record
// into them and the document's commitSelection writes them back, the one way back: it
// does nothing without a selection, so a command that needs the records as the user sees
// them calls it first, unconditionally. A command that changes the selected object's record
// and must show it again while it stays selected lifts it with RefreshSelection, never with
// a bare activation, which would drop the edits not yet committed (an activation of the live
// object on purpose drops them: the undo of a move).

// What a tool's opener found: no selection (told), a selection of a kind the tool does not
// take (told; the menus close), or one to open the tool on (the menus close first).
enum class SelectionCheck { NoSelection, Refused, Opens };

// The page image's size in pixels: the view size the window keeps, else the page's own.
QSizeF PageImageSize(const PageView& view, const Page& page);
// The size in page pixels of a text box's picture whose frame is `frame` in page-image
// pixels: the live picture is drawn at the page's scale, as the compositor draws the box,
// and shown shrunk into the frame.
QSize TextBoxPictureSize(const PageView& view, const Page& page, QSizeF frame);

// The rectangle of object i's corners in page-image pixels.
QRectF ObjectImageRect(const PageView& view, const Page& page, int i);
// Writes `rect` (page-image pixels) into object i's corners.
void SetObjectCorners(const PageView& view, Page& page, int i, const QRectF& rect);

// Commits the selected object and lifts it into the controls again by its kind, so that they
// show its record as a command has just changed it, the edits made before kept.
void RefreshSelection(PageDocument& doc, base::PageOperations& operations);

// Removes text box c, left empty, by the ordinary delete (its files, slots and record)
// and ends the selection.
void RemoveEmptyTextBox(PageDocument& doc, int c);

// Makes object i the selection with its picture in the live controls. Raises
// ConversionError for a corner text that is no number.
void ActivateSubImage(PageDocument& doc, base::PageOperations& operations, int i);
// Makes text box i the selection, keeps a backup of its record for a cancel and opens
// the text entry panel.
void ActivateTextBox(PageDocument& doc, base::PageOperations& operations, int i);
// Makes object i current and lifts it into the controls by its kind: a text box with
// ActivateTextBox, a picture or panel (and, when `olderKinds`, the kinds read only from
// older page files) with ActivateSubImage; other kinds are made current only.
void ActivateObject(PageDocument& doc, base::PageOperations& operations, int i, bool olderKinds = false);

// Lifts the selected object into the live controls when a command made it current
// without doing so (a new picture, for one); an object already lifted is left as it is.
void LiftCurrentSelection(PageDocument& doc, base::PageOperations& operations);

// Places the rotation handles around the frame and enables the style controls that fit
// the selected object's kind.
void PositionRotationHandles(PageDocument& doc);
// Rewrites the size readout from the frame's size (nothing when the final width is empty).
void ShowObjectSize(PageDocument& doc);
// The tool-bar buttons of a selection, and the object tools.
void EnableEditButtons(PageDocument& doc, bool on);
void EnableObjectTools(PageDocument& doc, bool on);

// Asks for the page to be composed again (recomposeRequested of the document); an uncommitted
// drag is no longer "since the last composition" afterwards.
void ComposePage(PageDocument& doc);

}  // namespace kv::page
