#pragma once
// Frames the game really draws, recorded on a headless backend: Master
// level 140 (67 cells in 12 pieces, the heaviest end of level) opened by
// its deep link, its pieces dragged home one by one in 30 moves each, and
// the end effects until the result popup.
//
// The game's state outlives a recording (the first level opened after
// launch is laid out differently from later ones), so a process records
// once, at 450 x 800, through Recorded(), before anything else of the game
// runs. The lists are in design points: ReplayView maps them onto a frame
// of any size of the same aspect.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/DrawList.h"
#include "platform/headless/HeadlessBackend.h"

namespace bench {

class GameFrames {
  public:
    static const GameFrames& Recorded();
    explicit GameFrames(engine::Size frame);
    ~GameFrames();
    GameFrames(const GameFrames&) = delete;
    GameFrames& operator=(const GameFrames&) = delete;

    const std::string* pathOf(engine::TextureHandle h) const;
    // Every frame from the first move of the first drag to the last move of the last.
    const std::vector<engine::DrawList>& drag() const { return drag_; }
    // From the release that solves the level, three seconds.
    const std::vector<engine::DrawList>& endEffects() const { return end_; }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    class Recorder;
    std::unique_ptr<Recorder> backend_;
    std::vector<engine::DrawList> drag_, end_;
    std::unordered_map<engine::TextureHandle, std::string> paths_;
    std::string error_;
};

// A Director whose view maps the game's design points onto a frame of the
// given size, while it lives.
class ReplayView {
  public:
    explicit ReplayView(engine::Size frame);
    ~ReplayView();
    ReplayView(const ReplayView&) = delete;
    ReplayView& operator=(const ReplayView&) = delete;

  private:
    platform::headless::HeadlessBackend backend_;
};

} // namespace bench
