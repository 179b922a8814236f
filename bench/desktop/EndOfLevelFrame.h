#pragma once
// The heaviest frame the play screen draws: the end of Master level 140 at
// the busiest moment of its end effect (all 67 piece cells falling and
// turning, the flame burst at full strength, the banner at full size) over
// the board's tiles and the top bar. The level and its effects are the play
// runtime's own (the board layer on a headless backend), so the quads are
// the ones the game produces.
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

    platform::headless::HeadlessBackend backend;
    engine::DrawList list;
    int turnedQuads = 0; // the falling cells
};

} // namespace bench
