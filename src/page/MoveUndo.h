#pragma once

#include "page/MoveHistory.h"

namespace kv::page {

struct Page;

// The move history's operations on the page's objects (the history itself travels with
// each object record, page/MoveHistory.h).

// Index i below is an object index 0..150; index 0 is scratch space.

// True when the corners or the rotation differ from level 1 (exact comparison), or
// level 1 is empty.
bool CoordinatesChangedSinceUndo(const Page& page, int i);
// Pushes the record's geometry onto its history when it changed since the last push.
void PushMoveUndo(Page& page, int i);
// Empties the history of index i.
void ClearMoveUndo(Page& page, int i);
// Empties the histories of every index 1..150 (the page reset).
void ResetAllUndoCounters(Page& page);
// Index `to`'s history becomes a copy of index `from`'s (undoPtr is not copied).
void CopyUndoCoordinates(Page& page, int from, int to);
// Puts object i back to its state before its last committed move: level 1 while a drag
// is still uncommitted (`dragUncommitted`, the view's didMove), else level 2. Returns
// whether anything was restored; marks the object changed when it was.
bool UndoLastMove(Page& page, int i, bool dragUncommitted);

}  // namespace kv::page
