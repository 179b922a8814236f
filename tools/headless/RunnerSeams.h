#pragma once

#include "engine/Application.h"

#include <memory>

namespace platform {
class HeadlessBackend;
}

namespace tools {

// The app the runner plays: the game's delegate once a library target
// `quillmoor_runner_app` defines this, else the small sample app.
std::unique_ptr<engine::ApplicationDelegate> CreateRunnerApplication();

// Gives the backend a way to render frames into PNG files for "screenshot":
// defined by a library target `quillmoor_frame_painter` when a drawing
// backend provides one, else a stub that installs nothing (screenshot then
// reports that no drawing backend is linked).
void InstallFramePainter(platform::HeadlessBackend& backend);

} // namespace tools
