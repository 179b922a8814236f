#pragma once

// Pictures of the "piece" sheet: one frame per piece of a level.
inline constexpr const char* kPieceAnimation = "piece";
inline constexpr int kPieceFrameCount = 25;

// The frame shown for the piece with index `index` in the board's list.
// Endless levels may have more pieces than the sheet has frames; those
// repeat the frames from the first.
inline int PieceFrame(int index) { return index >= 0 ? index % kPieceFrameCount : 0; }
