#pragma once
// The heaviest frame the play screen draws: the end of Master level 140 at
// the busiest moment of its end effect (every piece cell falling and turning,
// the flame burst at full strength, the banner at full size) over the board's
// tiles and the top bar. Built from the real level (core's Board) with the
// engine's nodes, so its quads are the ones the game produces.
//
// The play runtime draws this frame itself once it exists; until then the
// effects' motion is reproduced here from their rules.
#include <string>

#include "engine/backend/DrawList.h"
#include "platform/headless/HeadlessBackend.h"

namespace bench {

struct EndOfLevelFrame {
  // Builds the frame on a headless backend of the given size; the Director
  // stays alive until destruction (the view maps design points).
  explicit EndOfLevelFrame(engine::Size frame = {450, 800});
  ~EndOfLevelFrame();
  EndOfLevelFrame(const EndOfLevelFrame&) = delete;
  EndOfLevelFrame& operator=(const EndOfLevelFrame&) = delete;

  const std::string* pathOf(engine::TextureHandle h) const {
    const auto* t = backend.texture(h);
    return t != nullptr ? &t->path : nullptr;
  }

  platform::HeadlessBackend backend;
  engine::DrawList list;
  int fallingCells = 0;
};

}  // namespace bench
