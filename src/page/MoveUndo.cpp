/*
 * Keeps up to ten past geometry states per object and steps back through them. PushMoveUndo moves
 * the stored states one level up and takes the record's corners and rotation into level 1;
 * UndoLastMove writes a level back into the record and closes the gap. The count lives in level 1
 * alone, so the copies between levels carry geometry only.
 */
#include "page/MoveUndo.h"

#include "page/Page.h"
#include "page/PageView.h"

namespace kv::page {

namespace {

void takeGeometry(TGraphicCoordinates& level, const TCollageGraphic& g)
{
    level.corners = g.geometry.corners;
    level.rotation = g.geometry.rotation;
}

void putGeometry(TCollageGraphic& g, const TGraphicCoordinates& level)
{
    if (level.corners)
        g.geometry.corners = *level.corners;
    g.geometry.rotation = level.rotation;
}

void copyGeometry(TGraphicCoordinates& to, const TGraphicCoordinates& from)
{
    to.corners = from.corners;
    to.rotation = from.rotation;
}

// Level L takes level L + 1 for L = 1..9; level 10 keeps its state.
void shiftUp(MoveUndoHistory& history)
{
    for (int level = 0; level < kMoveUndoLevels - 1; ++level)
        copyGeometry(history[size_t(level)], history[size_t(level + 1)]);
}

}  // namespace

bool CoordinatesChangedSinceUndo(const Page& page, int i)
{
    const TCollageGraphic& g = page.graphic(i);
    const TGraphicCoordinates& newest = page.object(i).undoCoordinates[0];
    return newest.corners != g.geometry.corners || g.geometry.rotation != newest.rotation;
}

void PushMoveUndo(Page& page, int i)
{
    if (!CoordinatesChangedSinceUndo(page, i))
        return;
    MoveUndoHistory& history = page.object(i).undoCoordinates;
    // Runs from the oldest level down, so that each state is read before it is overwritten; the
    // former level 10 drops out.
    for (int level = kMoveUndoLevels - 1; level >= 1; --level)
        copyGeometry(history[size_t(level)], history[size_t(level - 1)]);
    takeGeometry(history[0], page.graphic(i));
    ++history[0].undoCnt;
}

void ClearMoveUndo(Page& page, int i)
{
    for (TGraphicCoordinates& level : page.object(i).undoCoordinates) {
        level.corners.reset();
        level.rotation = 0.0f;
        level.undoCnt = 0;
    }
}

void ResetAllUndoCounters(Page& page)
{
    for (int i = 1; i <= kMaxObjectSlots; ++i)
        ClearMoveUndo(page, i);
}

void CopyUndoCoordinates(Page& page, int from, int to)
{
    if (from == to)
        return;
    const MoveUndoHistory& source = page.object(from).undoCoordinates;
    MoveUndoHistory& target = page.object(to).undoCoordinates;
    for (int level = 0; level < kMoveUndoLevels; ++level) {
        copyGeometry(target[size_t(level)], source[size_t(level)]);
        target[size_t(level)].undoCnt = source[size_t(level)].undoCnt;
    }
}

bool UndoLastMove(Page& page, int i, bool dragUncommitted)
{
    PageObject& object = page.object(i);
    MoveUndoHistory& history = object.undoCoordinates;
    int& count = history[0].undoCnt;
    if (dragUncommitted) {
        // The drag is not committed yet: back to the last committed state.
        if (count < 1)
            return false;
        putGeometry(object.graphic, history[0]);
        // At count 1 the state stays stored, so that a later uncommitted drag can still return to
        // it.
        if (count >= 2) {
            shiftUp(history);
            --count;
        }
    } else {
        // The record holds level 1 already: back to the state before it.
        if (count < 2)
            return false;
        // With A and then B pushed, level 1 is B, level 2 is A and the count 2. The record gets A,
        // the shift makes A level 1 again, and the count falls to 1, where this branch stops.
        putGeometry(object.graphic, history[1]);
        shiftUp(history);
        --count;
    }
    object.graphicChanged = true;
    return true;
}

}  // namespace kv::page
