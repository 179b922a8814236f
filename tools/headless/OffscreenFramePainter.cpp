// Fills the script runner's screenshot seam with offscreen SDL drawing.
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tools/headless/RunnerSeams.h"

namespace tools {

void InstallFramePainter(platform::headless::HeadlessBackend& backend) {
    backend.setFramePainter(platform::sdl::offscreenFramePainter());
}

} // namespace tools
