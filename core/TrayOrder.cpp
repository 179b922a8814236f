/*
 * Shuffles pieces with a Mersenne Twister of its own: PermuteTrayOrder asks TrayDraw for each swap
 * offset, and TrayDraw pulls from the shared engine until a value fits.
 */
#include "core/TrayOrder.h"

#include "core/MersenneTwister.h"

#include <utility>

namespace {

// Seeded once with the standard default seed, at its first use.
struct TrayEngineHolder {
    TrayEngineHolder() { engine.init_genrand(5489u); }
    MersenneTwister engine;
};

MersenneTwister& TrayEngine() {
    static TrayEngineHolder holder;
    return holder.engine;
}

} // namespace

std::uint32_t TrayDraw(std::uint32_t d) {
    int k = 0;
    while (k < 32 && (std::uint64_t{1} << k) < std::uint64_t{d} + 1) ++k;
    // For d = 5, k is 3 and the mask 7, so 6 and 7 are drawn again; d = 0 still uses up one
    // output.
    std::uint64_t mask = (std::uint64_t{1} << k) - 1;
    for (;;) {
        std::uint64_t value = TrayEngine().genrand_int32() & mask;
        if (value <= d) return static_cast<std::uint32_t>(value);
    }
}

void PermuteTrayOrder(std::vector<Matrix*>& pieces) {
    std::size_t n = pieces.size();
    if (n < 2) return;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::uint32_t j = TrayDraw(static_cast<std::uint32_t>(n - 1 - i));
        if (j != 0) std::swap(pieces[i], pieces[i + j]);
    }
}
