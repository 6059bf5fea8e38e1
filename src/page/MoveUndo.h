#pragma once

#include "page/CollageGraphic.h"

#include <array>
#include <optional>

struct Page;

// One stored geometry state of an object: its corners and rotation, as in the object
// record. An emptied level holds no corners, so that it differs from every object.
struct TGraphicCoordinates
{
    std::optional<PageCorners> corners;
    float rotation = 0.0f;
    // Pushes since the history was last emptied; read only in level 1, where it counts
    // on past ten while only the ten newest states stay stored.
    int undoCnt = 0;
    int undoPtr = 0;  // reserved, always 0

    bool operator==(const TGraphicCoordinates&) const = default;
};

// The move history of one object: level 1 (element 0) the newest committed state,
// level 10 (element 9) the oldest kept one. It travels with its object record.
constexpr int kMoveUndoLevels = 10;
using MoveUndoHistory = std::array<TGraphicCoordinates, kMoveUndoLevels>;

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
