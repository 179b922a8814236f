#pragma once
// Draws a target shape with the board's tile pictures, choosing each cell's
// tiles from its neighbours the way the play screen does.
#include <functional>

#include "engine/nodes/Node.h"

namespace gallery {

// `inShape(column, row)` for playfield cells; cells outside columns 0..11
// count as outside. Tiles go into `board`, whose origin is the playfield's
// top-left corner with y up (board point (x, y) is placed at (x, -y)).
void addTileShape(engine::Node& board, const std::function<bool(int, int)>& inShape, int rows);

}  // namespace gallery
