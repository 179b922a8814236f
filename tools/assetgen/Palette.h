#pragma once
// The colours the art shares, so that screens, buttons and board agree.
#include "tools/assetgen/Canvas.h"

namespace assetgen::palette {

inline constexpr Rgba kFelt = rgb(40, 104, 66);
inline constexpr Rgba kFeltDark = rgb(24, 70, 44);
inline constexpr Rgba kBoardBody = rgb(22, 58, 42);
inline constexpr Rgba kBoardGrid = rgb(15, 44, 31);
inline constexpr Rgba kRim = rgb(224, 208, 158);
inline constexpr Rgba kRimEdge = rgb(120, 96, 52);
inline constexpr Rgba kInk = rgb(20, 32, 26);
inline constexpr Rgba kCream = rgb(246, 238, 214);
inline constexpr Rgba kWood = rgb(150, 104, 62);
inline constexpr Rgba kWoodDark = rgb(96, 62, 34);
inline constexpr Rgba kGold = rgb(240, 196, 80);
inline constexpr Rgba kCheck = rgb(86, 200, 110);
inline constexpr Rgba kLocked = rgb(112, 118, 116);

// One colour per difficulty: Easy, Normal, Hard, Expert, Master, then "More".
inline constexpr Rgba kPack[6] = {rgb(46, 160, 120), rgb(52, 116, 200), rgb(226, 134, 40),
                                  rgb(200, 56, 64),  rgb(128, 76, 180), rgb(150, 104, 62)};

} // namespace assetgen::palette
