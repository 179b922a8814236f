/*
 * Makes an OpenGL context for an SDL window, has the GPU painter draw frames into it, and swaps
 * the buffers. The attributes must be set before the window is created; the constructor then makes
 * the context and start() readies the painter on it. Failures are left as text in error_ instead
 * of being thrown. The frame size is shared by painting, reading back and mapping window points,
 * so resize() affects all three.
 */
#include "platform/sdl/GlWindowPainter.h"

#include <GLES2/gl2.h>

#include "engine/Log.h"
#include "platform/gles2/OffscreenFrame.h"
#include "platform/sdl/Letterbox.h"

namespace platform::sdl {

namespace {

// SDL keeps these attributes globally and applies them to the next context created, so this must
// run before SDL_GL_CreateContext.
void askFor(SDL_GLprofile profile, int major, int minor) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
}

// glGetString returns null on an error, and a std::string must not be built from null.
std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

} // namespace

void GlWindowPainter::PrepareWindowAttributes() {
    SDL_GL_ResetAttributes();
    askFor(SDL_GL_CONTEXT_PROFILE_ES, 2, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

GlWindowPainter::GlWindowPainter(SDL_Window* window, int frameWidth, int frameHeight)
    : window_(window), frameWidth_(frameWidth), frameHeight_(frameHeight) {
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        // A driver without ES contexts may still offer the ES 2 subset in a
        // desktop one.
        const std::string esError = SDL_GetError();
        // Just the profile and version change; attributes set earlier, such as the colour sizes,
        // stay. The first error was copied because a second failure replaces SDL's text.
        askFor(SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1);
        context_ = SDL_GL_CreateContext(window_);
        if (context_ == nullptr) {
            error_ = "no OpenGL ES 2 context (" + esError + ") nor a compatibility one (" + SDL_GetError() + ")";
            return;
        }
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        error_ = std::string("cannot use the OpenGL context: ") + SDL_GetError();
        return;
    }
    // Frames are paced by our own 60 Hz timer; waiting for vsync as well
    // would halve the rate on a slow swap.
    SDL_GL_SetSwapInterval(0);
    renderer_ = glString(GL_RENDERER);
    version_ = glString(GL_VERSION);
}

// The size is stored even if starting fails. Without a context, error_ keeps the reason the
// constructor gave.
bool GlWindowPainter::start(engine::Size frame) {
    resize(frame);
    if (context_ == nullptr) {
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        error_ = std::string("cannot use the OpenGL context: ") + SDL_GetError();
        return false;
    }
    if (!painter_.start()) {
        error_ = "the GPU painter cannot start on " + version_ + " (see the line before)";
        return false;
    }
    return true;
}

void GlWindowPainter::resize(engine::Size frame) {
    frameWidth_ = static_cast<int>(frame.width);
    frameHeight_ = static_cast<int>(frame.height);
}

void GlWindowPainter::stop() {
    // The painter's GL objects belong to this context, so it has to be current while they are
    // released.
    if (context_ != nullptr && SDL_GL_MakeCurrent(window_, context_) == 0) {
        painter_.stop();
    }
}

GlWindowPainter::~GlWindowPainter() {
    if (context_ != nullptr) {
        stop();
        // The painter is stopped first, while its context still exists; the context is then
        // unbound before it is deleted.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
}

void GlWindowPainter::paint(const engine::DrawList& list, const engine::View* view) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) {
        return;
    }
    // Sized in drawable pixels, which can differ from window units on high-density displays. An
    // 800x600 frame in an 800x601 drawable gets y = 0 from the top, which becomes 601 - 0 - 600 =
    // 1 from the bottom.
    const SDL_Rect to = letterbox(frameWidth_, frameHeight_, w, h);
    // GL counts rows from the bottom.
    painter_.paint(list, view, frameWidth_, frameHeight_, {to.x, h - to.y - to.h, to.w, to.h, w, h});
    SDL_GL_SwapWindow(window_);
}

bool GlWindowPainter::readFrame(const engine::DrawList& list, const engine::View* view, std::vector<std::uint8_t>& rgba,
                                std::string& error) {
    // Uses the frame's size, not the window's, so letterboxing does not affect the result. The
    // context is not made current here.
    return gles2::PaintOffscreen(painter_, list, view, frameWidth_, frameHeight_, rgba, error);
}

SDL_FPoint GlWindowPainter::toFrame(int x, int y) const {
    int w = 0, h = 0;
    // Takes window units, not drawable pixels, to match x and y. Points on the black bars map
    // outside the frame: with an 800x600 frame in a 1000x600 window, x = 50 gives 50 - 100 = -50.
    SDL_GetWindowSize(window_, &w, &h);
    return windowToFrame(x, y, frameWidth_, frameHeight_, w, h);
}

} // namespace platform::sdl
