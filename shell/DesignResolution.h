#pragma once

namespace engine {
class View;
}

namespace shell {

// Fixes the design area for the view's frame: 320 points wide; a frame
// taller than 2:3 keeps its aspect, any other shows 320 x 480 stretched over
// it. Stores the design height (at least 480) and whether the screen is tall
// in AppGameData.
void ApplyDesignResolution(engine::View& view);

} // namespace shell
