#pragma once

#include "pixels/Bitmap.h"

#include <QPointF>
#include <QSize>

#include <array>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform
namespace kv::base {
class PageOperations;
}  // namespace kv::base

namespace kv::page {
struct LiveControls;
struct PageDocument;
}  // namespace kv::page

namespace kv::editing {

// The eraser: a soft round brush painted over the selected picture as shown on the page.
// What is erased lives in a mask of its own (white keeps, black erases), so the picture's
// own transparency is never touched where nothing was painted; up to four strokes can be
// undone, and Apply multiplies the object's picture by the mask stretched to its size.

inline constexpr int kEraserUndoLevels = 4;
inline constexpr const char* kSoftBrushFile = "SoftBrush.jpg";
inline constexpr const char* kApplyEraserQuestion = "Apply Eraser?";

struct EraserSession
{
    pixels::Bitmap picture;  // the object's picture at the display's size
    pixels::Bitmap mask;     // the display's size, white where nothing is erased
    pixels::Bitmap brush;    // its red byte is the strength: 0 erases fully
    std::array<pixels::Bitmap, kEraserUndoLevels> undoMasks;  // the mask after each kept stroke
    int undoCount = 0;
    bool brushDown = false;
    int object = 0;  // the object the tool was started on (0: none)
};

// The brush of size 1..10 cut from the brush picture: each side truncated to size / 10 of
// the picture's, at least 1.
QSize EraserBrushSize(QSize brushPicture, int size);
pixels::Bitmap ScaledEraserBrush(const pixels::Bitmap& brushPicture, int size);

// A session over `objectPicture` shown at `display` (each side truncated, at least 1).
EraserSession StartEraser(const pixels::Bitmap& objectPicture, QSizeF display, const pixels::Bitmap& brush);
// One stamp of the brush centred on `at` (display pixels) while the button is held.
void EraserStamp(EraserSession& session, QPointF at);
// The button went up: the mask is kept as a new undo level (the oldest dropped past four).
void EraserStrokeEnd(EraserSession& session);
// Goes back one kept stroke; false when there is none.
bool EraserUndo(EraserSession& session);
// What the display shows: the picture times the mask.
pixels::Bitmap EraserView(const EraserSession& session);
// Multiplies object i's picture by the session's mask stretched to its size and stores it
// as the object's new version. Nothing happens without a kept stroke. false when nothing
// was stored.
bool ApplyEraserMask(page::PageDocument& doc, base::PageOperations& operations, int i, const EraserSession& session);

// The tool on the page. The session lives with the window that shows the tool's controls;
// these run the tool's steps on the page's state, so the window only hands them events.

// "Eraser": starts the tool on the selected picture as the page shows it, with the brush
// picture of the buttons folder at `brushSize`. The selection frame stops taking the
// mouse, the object tools go off and the selection display shows the session's view.
// false, and nothing changed, without a selected picture or a brush picture.
bool StartEraserTool(page::PageDocument& doc, base::PageOperations& operations, const platform::ProductPaths& paths,
                     EraserSession& session, int brushSize);
// The brush picture from the buttons folder at `brushSize`; empty when it cannot be read.
pixels::Bitmap LoadEraserBrush(const platform::ProductPaths& paths, int brushSize);
// Where a point of the page image falls on the selection display, in the session's
// picture pixels (the display turned back by its rotation).
QPointF EraserDisplayPoint(const page::LiveControls& live, QSize picture, QPointF pagePoint);
// The mouse on the page while the tool is on. A press on the picture holds the brush
// down (the press itself erases nothing; a press beside the picture does nothing); each
// move while held stamps once; the release keeps the stroke as an undo level. Each
// returns true when the display changed.
bool PressEraser(page::PageDocument& doc, EraserSession& session, QPointF pagePoint);
bool DragEraser(page::PageDocument& doc, base::PageOperations& operations, EraserSession& session, QPointF pagePoint);
bool ReleaseEraser(page::PageDocument& doc, EraserSession& session);
// "UnDo": back one kept stroke, shown on the page; false when there was none.
bool UndoEraserStroke(page::PageDocument& doc, base::PageOperations& operations, EraserSession& session);
// "Apply": ends the tool (the frame and the object tools come back), then asks "Apply
// Eraser?"; Yes with a kept stroke stores the erased picture. No, or no stroke, leaves the
// picture as it was and shows it so. true when a picture was stored. Nothing happens
// while the tool is off.
bool ApplyEraserTool(page::PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                     EraserSession& session);

}  // namespace kv::editing
