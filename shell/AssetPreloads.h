#pragma once

#include "engine/resources/Preloader.h"

#include <vector>

namespace shell {

// Every picture, font and sound file that a screen of the game uses, in the
// order the splash reads them ahead (its own two pictures it reads at once).
// Largest pictures first: the GPU painter packs them onto one atlas page as
// they come, and the short frames at the end of the wait stay short.
const std::vector<engine::Preloader::File>& GameAssets();

// Asks the director's preloader for all of them, one a frame from the next.
void PreloadGameAssets();

} // namespace shell
