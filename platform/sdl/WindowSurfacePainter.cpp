#include "platform/sdl/WindowSurfacePainter.h"

#include <algorithm>

namespace platform::sdl {

WindowSurfacePainter::WindowSurfacePainter(SDL_Window* window, int frameWidth, int frameHeight) : window_(window) {
    frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!frame_) {
        error_ = std::string("cannot make the frame surface: ") + SDL_GetError();
    }
}

SDL_Rect WindowSurfacePainter::placement(int windowWidth, int windowHeight) const {
    // The frame keeps its aspect: scaled to fit, centred, black around it.
    const double scale =
        std::min(static_cast<double>(windowWidth) / frame_->w, static_cast<double>(windowHeight) / frame_->h);
    const int w = std::max(1, static_cast<int>(frame_->w * scale)),
              h = std::max(1, static_cast<int>(frame_->h * scale));
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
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
    if (!frame_ || w <= 0 || h <= 0 || (w == frame_->w && h == frame_->h)) {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    const SDL_Rect to = placement(w, h);
    return {static_cast<float>(x - to.x) * static_cast<float>(frame_->w) / static_cast<float>(to.w),
            static_cast<float>(y - to.y) * static_cast<float>(frame_->h) / static_cast<float>(to.h)};
}

} // namespace platform::sdl
