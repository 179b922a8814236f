#pragma once
// A real level on screen the way the play scene shows it: the board node
// filled by the board layer from the level the game data selects.
#include "engine/nodes/Node.h"

class Matrix;

namespace gallery {

// Builds the selected level (AppGameData mPack, mLevel, mInfinite) into a
// new board node at (0, -60) in `content`, z-order 3 (the playfield's top
// margin set to 60 as in play); returns the node.
// Needs the sprite sheets (AppImageManager::init).
engine::Node* addLevelBoard(engine::Node& content);

// Moves a piece and its pictures onto its place in the solution, as a drop
// there does.
void placeHome(Matrix& piece);

// Hides every picture of every piece: the tiles alone stay.
void hidePieces();

// Every piece onto its place, the board not tested.
void placeAllHome();

// Every piece home, then the board tested: the level is solved and its end
// effects start.
void solveLevel();

// One frame of the play runtime outside the pause: logic, effects, hints.
void playFrame();

} // namespace gallery
