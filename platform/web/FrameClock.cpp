#include "platform/web/FrameClock.h"

#include <algorithm>

namespace platform::web {

namespace {
// A call this much early still counts as on time.
constexpr double kEarlyShare = 0.2;
} // namespace

int FrameClock::framesDue(double nowMs) {
    if (last_ < 0 || nowMs < last_) {
        // The first call, or a clock that went back: one frame, counting afresh.
        last_ = nowMs;
        gathered_ = 0;
        return 1;
    }
    gathered_ = std::min(gathered_ + (nowMs - last_), interval_ * kMostFramesAtOnce);
    last_ = nowMs;
    int due = 0;
    while (due < kMostFramesAtOnce && gathered_ >= interval_ * (1 - kEarlyShare)) {
        gathered_ -= interval_;
        ++due;
    }
    return due;
}

} // namespace platform::web
