#pragma once

#include "page/CollageGraphic.h"

#include <array>
#include <optional>

namespace kv::page {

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

}  // namespace kv::page
