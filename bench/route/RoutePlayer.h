#pragma once
// The whole-game route played on a platform's own frame callbacks, every
// frame's work recorded: how long it took, which screen was on stage and
// which asset files it had to read. The route benchmarks of the phone's
// library, the desktop window and (in its own script) the web page report
// the longest frames after the splash's first second from it.
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/InputEvent.h"

namespace bench {

// What the route needs of a platform.
class RouteDevice {
  public:
    virtual ~RouteDevice() = default;
    // Before each frame, outside its timing: a paced platform waits here.
    virtual void waitForFrame() {}
    // One engine frame through the platform, its drawing finished.
    virtual void frame() = 0;
    // A finger at a design point (origin bottom-left).
    virtual void touch(engine::InputEvent::Type phase, float x, float y) = 0;
    virtual void keyBack() = 0;
};

struct FrameRecord {
    long index = 0;   // from 0, the first frame after launch
    double ms = 0;    // wall time
    double cpuMs = 0; // CPU time of the process, its GL driver's threads too (a busy machine's waits left out)
    std::string what; // screen on stage, "fading" during a transition, files read
};

// The route played by the benchmarks (bench/route/whole_game.txt).
std::string WholeGameRoute();

// Plays a script of the script runner's commands; every frame goes into
// `frames`. The reason it stopped early, when it did.
std::optional<std::string> PlayRoute(const std::string& script, RouteDevice& device, std::vector<FrameRecord>& frames);

// The `count` longest frames from frame `from` on, by wall time or by CPU
// time, longest first, one a line.
enum class By { Wall, Cpu };
std::string LongestFrames(const std::vector<FrameRecord>& frames, long from, int count, By by);
// The longest frame's work from frame `from` on, in ms.
double LongestFrameMs(const std::vector<FrameRecord>& frames, long from, By by);

} // namespace bench
