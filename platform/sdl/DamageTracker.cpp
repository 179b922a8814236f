/*
 * Works out which parts of a frame must be repainted by comparing its quads with those of the
 * frame before. Each frame needs match first and then finish with the same list, because finish
 * reads the pairing and the full-repaint flag that match leaves behind. Bounds run parallel to the
 * list's quads. Finish then stores the list, bounds and hashes as the base for the next match.
 */
#include "platform/sdl/DamageTracker.h"

#include <algorithm>
#include <cstring>

#include "platform/common/SameDrawList.h"

namespace platform::sdl {

namespace {

// Equal quads hash alike (a -0 against a 0 may not: that only costs a repaint).
std::uint64_t hashOf(const engine::Quad& q) {
    static_assert(sizeof q.source == 16 && sizeof q.corners == 32, "a quad's numbers are read as 32-bit words");
    std::uint32_t words[15];
    std::memcpy(&words[0], &q.texture, 4);
    std::memcpy(&words[1], &q.source, 16);
    std::memcpy(&words[5], &q.corners, 32);
    words[13] = (std::uint32_t{q.color.r} << 24) | (std::uint32_t{q.color.g} << 16) | (std::uint32_t{q.color.b} << 8) |
                q.color.a;
    words[14] = static_cast<std::uint32_t>(q.blend);
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint32_t w : words) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return h;
}

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Overlapping or touching: merged, two rectangles side by side cost one.
bool meet(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

} // namespace

void DamageTracker::addDirty(const SDL_Rect& bound) {
    const SDL_Rect frame{0, 0, width_, height_};
    SDL_Rect r;
    if (empty(bound) || SDL_IntersectRect(&bound, &frame, &r) == SDL_FALSE) {
        return;
    }
    // Grown by whatever it meets until it meets nothing more.
    for (std::size_t i = 0; i < rects_.size();) {
        if (meet(rects_[i], r)) {
            r = unite(r, rects_[i]);
            rects_[i] = rects_.back();
            rects_.pop_back();
            // The grown rectangle may now meet ones already passed, so the search restarts. With
            // (0,0,10,10) and (30,0,10,10) stored, adding (10,0,20,10) first grows to (0,0,30,10),
            // then to (0,0,40,10), leaving one rectangle.
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) {
        collapse();
    }
}

void DamageTracker::collapse() {
    SDL_Rect all = rects_.front();
    for (const SDL_Rect& r : rects_) {
        all = unite(all, r);
    }
    rects_.assign(1, all);
}

void DamageTracker::match(const engine::DrawList& list, int width, int height) {
    rects_.clear();
    full_ = !haveLast_ || width != width_ || height != height_ || !(list.clearColor == lastClear_);
    width_ = width;
    height_ = height;
    hashes_.clear();
    for (const engine::Quad& q : list.quads) {
        hashes_.push_back(hashOf(q));
    }
    matches_.assign(list.quads.size(), -1);
    // On a full repaint matched_ keeps its old contents, which is harmless as finish reads neither
    // it nor matches_ then.
    if (full_) {
        return;
    }
    matched_.assign(last_.size(), false);
    std::uint32_t next = 0; // old quads before this one can no longer match
    for (std::size_t i = 0; i < list.quads.size(); ++i) {
        const engine::Quad& q = list.quads[i];
        std::int64_t found = -1;
        if (next < last_.size() && hashes_[i] == lastHashes_[next] && sameQuad(last_[next], q)) {
            found = next; // most quads are where they were
        } else {
            const std::uint64_t h = hashes_[i];
            // The index is sorted by hash and then position, so this lands on the earliest equal
            // hash at or after next. Matches therefore only move forward, which preserves painting
            // order and uses each old quad once. From A B C to B A C, B and C match but A does
            // not, so A is repainted.
            for (auto it = std::lower_bound(index_.begin(), index_.end(), std::make_pair(h, next));
                 it != index_.end() && it->first == h; ++it) {
                if (sameQuad(last_[it->second], q)) {
                    found = it->second;
                    break;
                }
            }
        }
        if (found >= 0) {
            matches_[i] = static_cast<int>(found);
            matched_[static_cast<std::size_t>(found)] = true;
            next = static_cast<std::uint32_t>(found) + 1;
        }
    }
}

void DamageTracker::finish(const engine::DrawList& list, const std::vector<SDL_Rect>& bounds) {
    if (!full_) {
        for (std::size_t i = 0; i < list.quads.size(); ++i) {
            if (matches_[i] < 0) {
                addDirty(bounds[i]);
            }
        }
        // An old quad without a partner has vanished or changed, so what it covered must be
        // painted again too.
        for (std::size_t j = 0; j < last_.size(); ++j) {
            if (!matched_[j]) {
                addDirty(lastBounds_[j]);
            }
        }
        long long area = 0;
        for (const SDL_Rect& r : rects_) {
            area += areaOf(r);
        }
        // Stored rectangles never overlap after merging, so the sum counts no pixel twice. In a
        // 100 by 100 frame, 5000 dirty pixels stay partial and 5001 turn into a full repaint.
        full_ = 2 * area > static_cast<long long>(width_) * height_;
    }
    if (full_) {
        rects_.clear();
    }
    // Kept for the next frame.
    haveLast_ = true;
    lastClear_ = list.clearColor;
    last_.assign(list.quads.begin(), list.quads.end());
    lastBounds_.assign(bounds.begin(), bounds.end());
    // The swap avoids a copy; the older hashes left in hashes_ are cleared by the next match.
    lastHashes_.swap(hashes_);
    index_.clear();
    for (std::size_t j = 0; j < last_.size(); ++j) {
        index_.emplace_back(lastHashes_[j], static_cast<std::uint32_t>(j));
    }
    std::sort(index_.begin(), index_.end());
}

} // namespace platform::sdl
