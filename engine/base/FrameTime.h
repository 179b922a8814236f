#pragma once

namespace engine {

// Time is summed frame by frame in double precision and compared with a
// small tolerance, so that a duration that is a whole number of frames ends
// on exactly that frame (0.3 s is the 18th frame at 60 per second) however
// the float frame step rounds.
struct FrameTime {
    static constexpr double kTolerance = 1e-5;
    static bool reached(double elapsed, double duration) { return elapsed + kTolerance >= duration; }
};

} // namespace engine
