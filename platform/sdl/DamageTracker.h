#pragma once
// What a frame changes on screen: this frame's quads against the last
// frame's, each with the pixel rectangle it may touch. Quads are matched in
// order (a quad equal to one of the last frame, later than the previous
// match); the rectangles of quads without a match, old and new, are what
// must be painted again. Any pixel outside them is covered by the same
// quads in the same order as before, so it keeps its colour.
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/backend/DrawList.h"

namespace platform::sdl {

class DamageTracker {
  public:
    // At most this many separate rectangles; more are merged into one.
    static constexpr std::size_t kMaxRects = 16;

    // Compares the frame with the last one given, in two steps. match()
    // pairs its quads with the last frame's: matchOf(i) is the index in the
    // last frame of a quad equal to quad i, or -1. finish() takes the pixel
    // rectangle each quad may touch (`bounds[i]`, empty: none), collects
    // the rectangles to paint and keeps the frame for the next. Afterwards
    // `full()` says whether all of the frame must be painted (the first
    // frame, a new clear colour or size, or changes over more than half of
    // it), else `rects()` lists what to paint (none: nothing changed).
    void match(const engine::DrawList& list, int width, int height);
    int matchOf(std::size_t i) const { return matches_[i]; }
    void finish(const engine::DrawList& list, const std::vector<SDL_Rect>& bounds);
    // The next frame is painted in full.
    void reset() { haveLast_ = false; }

    bool full() const { return full_; }
    const std::vector<SDL_Rect>& rects() const { return rects_; }

  private:
    void addDirty(const SDL_Rect& r);
    void collapse();

    bool haveLast_ = false;
    int width_ = 0, height_ = 0;
    engine::Color4B lastClear_;
    std::vector<engine::Quad> last_;
    std::vector<SDL_Rect> lastBounds_;
    // The last frame's quads by hash, then index, for matching.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> index_;
    std::vector<std::uint64_t> hashes_, lastHashes_;
    std::vector<int> matches_; // this frame's quad to the last frame's, or -1
    std::vector<bool> matched_;
    bool full_ = true;
    std::vector<SDL_Rect> rects_;
};

} // namespace platform::sdl
