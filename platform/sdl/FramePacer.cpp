/*
 * Holds a loop to a fixed frame rate: each wait() works out the next deadline from a fixed origin,
 * offers the spare time to optional idle work, then sleeps through the rest.
 */
#include "platform/sdl/FramePacer.h"

#include <cerrno>
#include <ctime>

namespace platform::sdl {

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kFramesBehindLimit = 4;

timespec toTimespec(std::int64_t ns) { return {static_cast<time_t>(ns / kSecond), static_cast<long>(ns % kSecond)}; }

} // namespace

FramePacer::FramePacer(int framesPerSecond) : framesPerSecond_(framesPerSecond), origin_(now()) {}

std::int64_t FramePacer::now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * kSecond + t.tv_nsec;
}

// Counted from the origin, so the period's fraction of a nanosecond does not add up.
std::int64_t FramePacer::deadline() const { return origin_ + frame_ * kSecond / framesPerSecond_; }

void FramePacer::wait(const IdleWork& idle) {
    ++frame_;
    std::int64_t due = deadline();
    std::int64_t current = now();
    // At 60 frames a second the limit is 66,666,666 ns past the deadline; beyond that, this call
    // returns without sleeping.
    if (current > due + kFramesBehindLimit * kSecond / framesPerSecond_) {
        origin_ = current;
        frame_ = 0;
        return;
    }
    while (idle && current < due && idle(due - current)) {
        current = now();
    }
    const timespec until = toTimespec(due);
    // The deadline is absolute, so a sleep interrupted by a signal can be repeated unchanged.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
}

} // namespace platform::sdl
