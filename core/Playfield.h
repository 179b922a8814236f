#pragma once

#include <cstdint>

// Playfield values shared by the model, the display and the touch code.
// Level setup rewrites all of them except mG_YMargin.
extern std::int32_t mG_Width;   // columns: 12
extern std::int32_t mG_Height;  // rows: 17 before the first level, then 19
extern std::int32_t mG_MWidth;  // target width of the current level
extern std::int32_t mG_MHeight; // target height of the current level
extern std::int32_t mG_YMargin; // points between the top of the view and row 0
extern float mG_GemSize;        // cell size in points
extern float mG_GemHSize;       // half a cell
extern float mG_OScale;         // scale of the tile pictures

// The values level setup writes.
inline constexpr std::int32_t kPlayfieldWidth = 12;
inline constexpr std::int32_t kPlayfieldHeight = 19;
inline constexpr float kGemSize = 80.0f / 3.0f;
inline constexpr float kGemHSize = 40.0f / 3.0f;
// The decimal 0.6666666, one unit in the last place below the float nearest
// to 2/3; the tile artwork was scaled with exactly this value.
inline constexpr float kOScale = 0.6666666f;
