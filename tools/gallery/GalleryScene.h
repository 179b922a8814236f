#pragma once
// The asset gallery: every picture of the game and the font at the scales
// the screens use, over a few pages, with a real level drawn by the play
// runtime. A tap shows the next page; Back ends the program.
#include "engine/nodes/Scene.h"

namespace gallery {

inline constexpr int kPageCount = 5;
inline constexpr int kEndPage = 4;

// Page 0: a level being played; 1: menus and buttons; 2: main menu, popups
// and banners; 3: splash and sprite sheets; 4: the same level solved, its
// end effects running.
engine::Ref<engine::Scene> galleryScene(int page);

} // namespace gallery
