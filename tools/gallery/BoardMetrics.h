#pragma once
// The play screen's board measures, as the gallery shows pieces and tiles.
namespace gallery {

inline constexpr int kColumns = 12;
inline constexpr float kCell = 80.0f / 3.0f;  // points per cell
inline constexpr float kHalfCell = kCell / 2;
inline constexpr float kTileScaleS = 0.6666666f;  // tile picture scale factor
inline constexpr float kTopMargin = 60;          // from the top of the screen to row 0

}  // namespace gallery
