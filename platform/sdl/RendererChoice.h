#pragma once
// Which way a window draws: with the GPU painter on an OpenGL ES 2 context
// where a GPU does the work, or with the software painter straight into the
// window's own surface. Software OpenGL (Mesa's llvmpipe) costs several
// cores and a hundred megabytes for what the software painter does with a
// fifth of one.
#include <SDL.h>

#include <string>

namespace platform::sdl {

enum class RendererRequest { Auto, Software, Gpu };

struct RendererDecision {
    bool gpu = false;
    bool forced = false; // asked for by option or hint variable: kept as asked
    std::string reason;
};

// Decides before the window is made, from the request, SDL's hint variables
// (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION), LIBGL_ALWAYS_SOFTWARE,
// the video driver and the GPU devices the machine has.
RendererDecision decideRenderer(RendererRequest request);

// Whether an OpenGL implementation's name (GL_RENDERER) is one of the
// software rasterisers.
bool isSoftwareGl(const std::string& name);

// "auto", "software" or "gpu"; false for anything else.
bool parseRendererRequest(const std::string& text, RendererRequest& out);

} // namespace platform::sdl
