#include "platform/sdl/WindowSurfacePainter.h"

#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace platform::sdl {

WindowSurfacePainter::WindowSurfacePainter(SDL_Window* window, int frameWidth, int frameHeight) : window_(window) {
    frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!frame_) {
        error_ = std::string("cannot make the frame surface: ") + SDL_GetError();
    }
}

SDL_Rect WindowSurfacePainter::placement(int windowWidth, int windowHeight) const {
    return letterbox(frame_->w, frame_->h, windowWidth, windowHeight);
}

void WindowSurfacePainter::present(const engine::DrawList& list, const engine::View* view, const TextureLookup& lookup,
                                   bool wholeWindow) {
    if (!frame_) {
        return;
    }
    const DamageTracker& damage = painter_.paintChanges(frame_.get(), list, view, lookup);
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr) {
        shownIn_ = nullptr;
        return;
    }
    const bool sameSurface = screen == shownIn_ && screen->w == shownW_ && screen->h == shownH_;
    if (wholeWindow || damage.full() || !sameSurface || screen->w != frame_->w || screen->h != frame_->h) {
        showAgain();
        return;
    }
    if (damage.rects().empty()) {
        return;
    }
    SDL_SetSurfaceBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    for (const SDL_Rect& r : damage.rects()) {
        SDL_Rect to = r;
        SDL_BlitSurface(frame_.get(), &r, screen, &to);
    }
    SDL_UpdateWindowSurfaceRects(window_, damage.rects().data(), static_cast<int>(damage.rects().size()));
}

void WindowSurfacePainter::showAgain() {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    shownIn_ = screen;
    if (screen == nullptr || !frame_) {
        return;
    }
    shownW_ = screen->w;
    shownH_ = screen->h;
    SDL_SetSurfaceBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    if (screen->w == frame_->w && screen->h == frame_->h) {
        SDL_BlitSurface(frame_.get(), nullptr, screen, nullptr);
    } else {
        SDL_Rect to = placement(screen->w, screen->h);
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        SDL_BlitScaled(frame_.get(), nullptr, screen, &to);
    }
    SDL_UpdateWindowSurface(window_);
}

SDL_FPoint WindowSurfacePainter::toFrame(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return frame_ ? windowToFrame(x, y, frame_->w, frame_->h, w, h)
                  : SDL_FPoint{static_cast<float>(x), static_cast<float>(y)};
}

} // namespace platform::sdl
