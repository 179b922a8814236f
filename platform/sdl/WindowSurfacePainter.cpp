/*
 * Shows draw lists in an SDL window through its window surface, keeping the last frame so that
 * unchanged parts need no work. Each paint picks a target, either a view over the window's own
 * pixels or the separate frame surface, lets the software painter update it, then pushes the
 * result to the window. The painter's memory of the last frame holds for one target only, so a
 * change of target makes it forget. A successful start must come first: paint does nothing without
 * a frame surface, and the placement helpers read it unchecked.
 */
#include "platform/sdl/WindowSurfacePainter.h"

#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace platform::sdl {

WindowSurfacePainter::WindowSurfacePainter(SDL_Window* window, TextureLookup lookup)
    : window_(window), lookup_(std::move(lookup)) {}

bool WindowSurfacePainter::start(engine::Size frame) {
    frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frame.width), static_cast<int>(frame.height), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
    // The new surface may get the old one's address, so comparing pointers in paint could not tell
    // them apart; null forces a fresh start.
    paintedInto_ = nullptr;
    wholeWindow_ = true;
    if (!frame_) {
        error_ = std::string("cannot make the frame surface: ") + SDL_GetError();
        return false;
    }
    return true;
}

void WindowSurfacePainter::stop() {
    // The view only borrows the window surface's pixels, so freeing it leaves them with SDL.
    inPlace_.reset();
    inPlaceOf_ = nullptr;
    paintedInto_ = nullptr;
    frame_.reset();
}

SDL_Rect WindowSurfacePainter::placement(int windowWidth, int windowHeight) const {
    return letterbox(frame_->w, frame_->h, windowWidth, windowHeight);
}

SDL_Surface* WindowSurfacePainter::paintedInPlace(SDL_Surface* screen) {
    const Uint32 format = screen->format->format;
    if (screen->w != frame_->w || screen->h != frame_->h ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888)) {
        return nullptr;
    }
    // The view holds a raw pointer and pitch, so it is rebuilt as soon as the window surface
    // differs in any of these; an old view would write to pixels SDL may have freed.
    if (!inPlace_ || inPlaceOf_ != screen || inPlacePixels_ != screen->pixels || inPlaceW_ != screen->w ||
        inPlaceH_ != screen->h || inPlacePitch_ != screen->pitch) {
        // Both formats keep red, green and blue in the same bits; the window
        // ignores the alpha byte the painter writes.
        inPlace_.reset(SDL_CreateRGBSurfaceWithFormatFrom(screen->pixels, screen->w, screen->h, 32, screen->pitch,
                                                          SDL_PIXELFORMAT_ARGB8888));
        inPlaceOf_ = screen;
        inPlacePixels_ = screen->pixels;
        inPlaceW_ = screen->w;
        inPlaceH_ = screen->h;
        inPlacePitch_ = screen->pitch;
    }
    return inPlace_.get();
}

void WindowSurfacePainter::paint(const engine::DrawList& list, const engine::View* view) {
    if (!frame_) {
        return;
    }
    const bool wholeWindow = wholeWindow_;
    wholeWindow_ = false;
    // Fetched anew for each paint, because SDL replaces the surface when the window is resized.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr) {
        paintedInto_ = nullptr;
        return;
    }
    SDL_Surface* inPlace = paintedInPlace(screen);
    SDL_Surface* target = inPlace != nullptr ? inPlace : frame_.get();
    // Painted in place, the window's surface is the kept frame: when what the
    // window showed may be gone, so may that, and all of it is painted again.
    if (target != paintedInto_ || (inPlace != nullptr && wholeWindow)) {
        painter_.forgetLastFrame();
        paintedInto_ = target;
    }
    const DamageTracker& damage = painter_.paintChanges(target, list, view, lookup_);
    if (inPlace == nullptr) {
        if (wholeWindow || !damage.rects().empty() || damage.full()) {
            showLetterboxed(screen);
        }
        return;
    }
    if (wholeWindow || damage.full()) {
        SDL_UpdateWindowSurface(window_);
    } else if (!damage.rects().empty()) {
        SDL_UpdateWindowSurfaceRects(window_, damage.rects().data(), static_cast<int>(damage.rects().size()));
    }
}

void WindowSurfacePainter::showLetterboxed(SDL_Surface* screen) {
    // The frame has an alpha channel, which SDL would otherwise blend against the black filled in
    // below.
    SDL_SetSurfaceBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    const SDL_Rect to = placement(screen->w, screen->h);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    // SDL writes the clipped rectangle back into its argument, so the blit gets a copy.
    SDL_Rect at = to;
    if (to.w == frame_->w && to.h == frame_->h) {
        SDL_BlitSurface(frame_.get(), nullptr, screen, &at);
    } else {
        SDL_BlitScaled(frame_.get(), nullptr, screen, &at);
    }
    SDL_UpdateWindowSurface(window_);
}

// Works from the window's current size, so a resize counts at once; without a frame, the point
// passes through unchanged.
SDL_FPoint WindowSurfacePainter::toFrame(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return frame_ ? windowToFrame(x, y, frame_->w, frame_->h, w, h)
                  : SDL_FPoint{static_cast<float>(x), static_cast<float>(y)};
}

} // namespace platform::sdl
