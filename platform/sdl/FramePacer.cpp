/*
 * Blocks a loop until the next frame of a fixed-rate schedule is due, offering the spare time to
 * idle work and sleeping through the rest.
 */
#include "platform/sdl/FramePacer.h"

#include <cerrno>
#include <ctime>
#include <utility>

namespace platform::sdl {

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

timespec toTimespec(std::int64_t ns) { return {static_cast<time_t>(ns / kSecond), static_cast<long>(ns % kSecond)}; }

} // namespace

PacerClock PacerClock::Monotonic() {
    return {[] {
                timespec t{};
                clock_gettime(CLOCK_MONOTONIC, &t);
                return static_cast<std::int64_t>(t.tv_sec) * kSecond + t.tv_nsec;
            },
            [](std::int64_t until) {
                const timespec at = toTimespec(until);
                // clock_nanosleep returns its error instead of setting errno. The deadline is
                // absolute, so after a signal the same value can be slept on again.
                while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {}
            }};
}

// clock_ is declared before schedule_, so it is already set when the schedule takes its origin
// from it.
FramePacer::FramePacer(int framesPerSecond, PacerClock clock)
    : clock_(std::move(clock)), schedule_{clock_.now(), 1.0 / framesPerSecond} {}

void FramePacer::wait(const IdleWork& idle) {
    ++frame_;
    const std::int64_t due = schedule_.startOf(frame_);
    std::int64_t current = clock_.now();
    // Further behind than the frames a platform's clock would make up: the
    // count restarts from now.
    if (current > schedule_.startOf(frame_ + kMostFramesCaughtUp)) {
        // This call returns without sleeping; the next one waits for frame 1 counted from the new
        // origin.
        schedule_.origin = current;
        frame_ = 0;
        return;
    }
    // The clock is read again after each piece of work, so the next piece is told the time really
    // left.
    while (idle && current < due && idle(due - current)) {
        current = clock_.now();
    }
    clock_.sleepUntil(due);
}

} // namespace platform::sdl
