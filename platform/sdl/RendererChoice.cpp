/*
 * Decides between the GPU and the software renderer and gives the reason as text. decideRenderer
 * goes from the most explicit source to the least: the caller's request, SDL's environment
 * variables, Mesa's variable, the video driver, then the device files. The first source that
 * settles it returns.
 */
#include "platform/sdl/RendererChoice.h"

#include <cstdlib>
#include <filesystem>

namespace platform::sdl {

namespace {

// Only these three spellings, in any letter case, mean software; any other value, such as "1" or
// "opengl", counts as a wish for the GPU.
bool hintSaysSoftware(const char* value) {
    return SDL_strcasecmp(value, "0") == 0 || SDL_strcasecmp(value, "false") == 0 ||
           SDL_strcasecmp(value, "software") == 0;
}

// A kernel GPU driver shows as a render node (Mesa's drivers) or as the
// NVIDIA device; without either, OpenGL can only be Mesa's software one.
bool hasGpuDevice() {
    std::error_code ec;
    // With `ec` given, a missing /dev/dri yields an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        // rfind from position 0 is a prefix test: "renderD128" matches, "card0" does not.
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

} // namespace

RendererDecision decideRenderer(RendererRequest request) {
    if (request != RendererRequest::Auto) {
        const bool gpu = request == RendererRequest::Gpu;
        // The second value is true for a choice made by the request or an SDL variable, and false
        // for one worked out from the system.
        return {gpu, true, gpu ? "asked for the GPU renderer" : "asked for the software renderer"};
    }
    if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER"); driver != nullptr && *driver != '\0') {
        const bool software = SDL_strcasecmp(driver, "software") == 0;
        return {!software, true, std::string("SDL_RENDER_DRIVER=") + driver};
    }
    if (const char* accel = SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION"); accel != nullptr && *accel != '\0') {
        return {!hintSaysSoftware(accel), true, std::string("SDL_FRAMEBUFFER_ACCELERATION=") + accel};
    }
    // Only the first character is tested: "0" leaves the question open, while "1" and "false" both
    // select software.
    if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft != nullptr && *soft != '\0' && *soft != '0') {
        return {false, false, "LIBGL_ALWAYS_SOFTWARE is set"};
    }
    const char* video = SDL_GetCurrentVideoDriver();
    // SDL names no driver until its video subsystem is initialised, so an Auto decision that gets
    // here earlier chooses software.
    if (video == nullptr || SDL_strcmp(video, "offscreen") == 0 || SDL_strcmp(video, "dummy") == 0) {
        return {false, false, std::string("video driver ") + (video != nullptr ? video : "none")};
    }
    if (!hasGpuDevice()) {
        return {false, false, "no GPU device"};
    }
    return {true, false, "GPU device found"};
}

bool isSoftwareGl(const std::string& name) {
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"}) {
        // A case-sensitive substring match, since renderer names often carry more text after the
        // driver's name.
        if (name.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool parseRendererRequest(const std::string& text, RendererRequest& out) {
    if (text == "auto") {
        out = RendererRequest::Auto;
    } else if (text == "software") {
        out = RendererRequest::Software;
    } else if (text == "gpu") {
        out = RendererRequest::Gpu;
    } else {
        // `out` keeps its old value when the text is not recognised.
        return false;
    }
    return true;
}

} // namespace platform::sdl
