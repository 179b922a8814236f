#pragma once
// Whether two draw lists paint the same frame: same clear colour and the
// same quads in the same order, exactly.
#include <algorithm>

#include "engine/backend/DrawList.h"

namespace platform {

inline bool sameQuad(const engine::Quad& a, const engine::Quad& b) {
    return a.texture == b.texture && a.source == b.source && a.color == b.color && a.blend == b.blend &&
           std::equal(std::begin(a.corners), std::end(a.corners), std::begin(b.corners));
}

inline bool sameDrawList(const engine::DrawList& a, const engine::DrawList& b) {
    return a.clearColor == b.clearColor &&
           std::equal(a.quads.begin(), a.quads.end(), b.quads.begin(), b.quads.end(), sameQuad);
}

} // namespace platform
