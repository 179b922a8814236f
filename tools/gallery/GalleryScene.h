#pragma once
// The asset gallery: every picture of the game, a target shape built from
// the tiles, all piece frames and the font at the scales the screens use,
// over a few pages. A tap shows the next page; Back ends the program.
#include "engine/nodes/Scene.h"

namespace gallery {

inline constexpr int kPageCount = 4;

// Page 0: the play screen's pictures; 1: menus and buttons; 2: main menu,
// popups and banners; 3: splash and sprite sheets.
engine::Ref<engine::Scene> galleryScene(int page);

}  // namespace gallery
