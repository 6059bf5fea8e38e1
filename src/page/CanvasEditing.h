#pragma once

#include <QPointF>
#include <QRectF>
#include <Qt>

namespace kv::base {
struct AppContext;
class PageOperations;
}  // namespace kv::base

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {

struct Page;
struct PageDocument;
struct SelectionFrame;

// Editing the page with the mouse and the keyboard. The window turns its events into
// these calls; every point is in page-image (Image1) pixels. A press selects (after
// committing the previous selection), a drag moves only the live frame, and the record
// learns the new geometry at the next commit; only a rotation drag writes the record's
// rotation at once.

// The grips of the selection frame, as seen unturned: 0 none (inside: a move), 1 top
// left, 2 top, 3 top right, 4 right, 5 bottom right, 6 bottom, 7 bottom left, 8 left.
// -1 when the point is outside the frame and its grips.
int FrameGripAt(const SelectionFrame& frame, QPointF point);
// The frame a drag of `grip` by `delta` (page-image pixels, as on screen) makes of
// `start`: a move for grip 0, else a resize of the gripped edges, measured along the
// frame's own turned axes, keeping the ratio when `proportional` and never below
// `minSize` a side.
QRectF DragFrame(const QRectF& start, float rotation, int grip, QPointF delta,
                 bool proportional, int minSize);
// A point of the page image in the frame's own unturned coordinates (origin at its
// top-left corner).
QPointF FrameLocalPoint(const SelectionFrame& frame, QPointF point);

// Press, move, release and leave on the page image outside the frame. The page view runs
// the press and the release in the steps below, closing the panels between them and
// adding the holder of a guide dragged out; the press and release here are those steps
// without either.
void PressOnPage(base::AppContext& app, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPointF point);
void DragOnPage(PageDocument& doc, Qt::KeyboardModifiers modifiers, QPointF point);
void ReleaseOnPage(base::AppContext& app, QPointF point);
void LeavePage(PageDocument& doc);

// The press's first step: the pick modes, the line start and the rotation handles take
// it; true when it goes on to select what lies under it, the selection so far then
// committed. Every panel is closed before the second step, SelectAtPress.
bool BeginPressOnPage(base::AppContext& app, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers, QPointF point);
void SelectAtPress(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                   Qt::KeyboardModifiers modifiers, QPointF point);

// A release in pick-point mode ends the drag of a user guide: TooShort under 4 pixels
// either way (the release ends there and the mode goes on), Drawn once the drag's ratio
// is kept (canvas.userGuideRatio); the page view then adds the guide's holder before
// the rest of the release, FinishReleaseOnPage.
enum class GuideDragEnd { None, TooShort, Drawn };
GuideDragEnd EndGuideDrag(PageDocument& doc, QPointF point);
void FinishReleaseOnPage(base::AppContext& app, QPointF point);

// Press, move and release on the selection frame (the frame moves and resizes itself
// while the button is held: the move handler makes it follow the pointer).
void PressSelectionFrame(base::AppContext& app, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers, QPointF point);
void DragSelectionFrame(PageDocument& doc, base::PageOperations& operations, Qt::KeyboardModifiers modifiers,
                        QPointF point);
void ReleaseSelectionFrame(PageDocument& doc);

// Arrow keys nudge (with Shift: resize) the selection; Control locks the aspect while it
// is held. Qt key codes.
void PressKey(PageDocument& doc, int key, Qt::KeyboardModifiers modifiers);
void ReleaseKey(PageDocument& doc);

// Writes every member's rectangle into its record's corners and marks it changed.
void StoreMultiSelectGeometry(PageDocument& doc);
// Turns the frame's mouse input on or off.
void SetSelectionRectHitTest(PageDocument& doc, bool on);

inline constexpr const char* kDoesNotApplyMessage =
    "This command does not apply to this type of object";

}  // namespace kv::page
