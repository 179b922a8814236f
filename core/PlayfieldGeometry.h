#pragma once

#include "core/Playfield.h"

#include <cstdint>

// Where the playfield sits on the screen while a level is played, in one
// place for the game, the solver, the gallery and the board pictures. Board
// points have their origin at the top-left corner of playfield row 0 with y
// downward; design points are the screen's, origin bottom-left, in the
// 320-point-wide design area.
namespace playfield {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

inline constexpr float kDesignWidth = 320.0f;
inline constexpr float kShortDesignHeight = 480.0f;

// Whether a frame of w x h pixels is taller than 2:3. Its design area keeps
// the frame's aspect; any other frame shows 320 x 480 stretched over it.
constexpr bool IsTallFrame(float frameWidth, float frameHeight) {
    const float height = frameHeight * kDesignWidth / frameWidth;
    return height / kDesignWidth > 1.5f;
}

// Height of the design area for a frame of w x h pixels.
constexpr float DesignHeight(float frameWidth, float frameHeight) {
    return IsTallFrame(frameWidth, frameHeight) ? frameHeight * kDesignWidth / frameWidth : kShortDesignHeight;
}

// Points between the top of the screen and playfield row 0 during play
// (mG_YMargin while a play screen is up).
inline constexpr std::int32_t kPlayYMargin = 60;

// Board points of a cell's top-left corner and of its centre.
constexpr Point CellCorner(int column, int row) {
    return {static_cast<float>(column) * kGemSize, static_cast<float>(row) * kGemSize};
}
constexpr Point CellCentre(int column, int row) {
    return {static_cast<float>(column) * kGemSize + kGemHSize, static_cast<float>(row) * kGemSize + kGemHSize};
}
// The column (or row) of a board coordinate, truncated toward zero as the
// touch handling does.
constexpr int CellOf(float boardCoordinate) { return static_cast<int>(boardCoordinate / kGemSize); }

// A board point on a design area `designHeight` high during play, and back.
constexpr Point DesignOfBoard(Point board, float designHeight) {
    return {board.x, designHeight - static_cast<float>(kPlayYMargin) - board.y};
}
constexpr Point BoardOfDesign(Point design, float designHeight) {
    return {design.x, designHeight - design.y - static_cast<float>(kPlayYMargin)};
}

// Z orders. The board node lies in the play screen's content layer at z 3;
// inside it:
inline constexpr int kBoardNodeZ = 3;
inline constexpr int kTileZ = 1;
inline constexpr int kPreviewDroppedZ = 10; // drop preview after a drop
inline constexpr int kPreviewZ = 20;        // drop preview at first and while dragged
inline constexpr int kFlameZ = 50;
inline constexpr int kShadowZ = 100;
inline constexpr int kPieceZ = 110;
inline constexpr int kShadowDraggedZ = 115;
inline constexpr int kPieceDraggedZ = 120;
inline constexpr int kHintZ = 1000;
inline constexpr int kFallingCellZ = 10000;
inline constexpr int kBannerZ = 200000;

} // namespace playfield
