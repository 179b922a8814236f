/*
 * Merges two sets of level states, deciding each level on its own by a progress rank.
 */
#include "data/LevelMerge.h"

namespace savefile {

namespace {

// Higher is further on: solved 3, open 2, locked 1, anything else 0.
int Progress(std::uint8_t state) { return state <= 2 ? 3 - state : 0; }

} // namespace

std::uint8_t MergedLevelState(std::uint8_t ours, std::uint8_t theirs, std::optional<std::uint8_t> known) {
    // With known 1, theirs 1 and ours 2 the result is 2, though the ranking below would pick 1.
    if (known && *known == theirs) return ours;
    // A tie keeps ours, even between two different unknown bytes, which both rank 0.
    return Progress(theirs) > Progress(ours) ? theirs : ours;
}

void MergeLevelStates(std::uint8_t* ours, const std::uint8_t* theirs, std::size_t count, const std::uint8_t* known) {
    for (std::size_t i = 0; i < count; ++i) {
        ours[i] = MergedLevelState(ours[i], theirs[i], known ? std::optional<std::uint8_t>(known[i]) : std::nullopt);
    }
}

} // namespace savefile
