/*
 * Plays a scripted route through the running game on a RouteDevice and records what each frame
 * cost. PlayRoute parses the script and hands its commands in order to a Player, which turns them
 * into touches, key presses and plain frames. These all end in step, the one place where frames
 * are run, timed and appended to the caller's vector. LongestFrames and LongestFrameMs then read
 * that vector, by wall or by CPU time.
 */
#include "bench/route/RoutePlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <variant>

#include "engine/Director.h"
#include "engine/debug/ScreenName.h"
#include "tools/headless/Script.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
using engine::InputEvent;
using tools::Command;

// Counts the CPU time of all the process's threads, so a frame's figure can exceed its wall time.
// 2 s and 500000 ns give 2000.5.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Of(const FrameRecord& f, By by) { return by == By::Wall ? f.ms : f.cpuMs; }

// Holds references only, so the device and the vector must outlive it.
class Player {
  public:
    Player(RouteDevice& device, std::vector<FrameRecord>& frames) : device_(device), frames_(frames) {}

    // Returns nothing to go on with the route, or the message that ends it.
    std::optional<std::string> run(const Command& c) {
        engine::Director& d = engine::Director::Get();
        switch (c.kind) {
        case Command::Kind::Frames: step(c.frames); break;
        case Command::Kind::TouchDown: touchThenFrame(InputEvent::Type::TouchBegan, c.x1, c.y1); break;
        case Command::Kind::TouchMove: touchThenFrame(InputEvent::Type::TouchMoved, c.x1, c.y1); break;
        case Command::Kind::TouchUp: touchThenFrame(InputEvent::Type::TouchEnded, c.x1, c.y1); break;
        case Command::Kind::Tap:
            // Press and release get a frame each, so the game sees them in separate frames.
            touchThenFrame(InputEvent::Type::TouchBegan, c.x1, c.y1);
            touchThenFrame(InputEvent::Type::TouchEnded, c.x1, c.y1);
            break;
        case Command::Kind::Drag: {
            // A drag takes steps + 2 frames. With 4 steps from x 0 to 100 the moves land on 25,
            // 50, 75 and 100, so the finger is already at the end when it lifts.
            const int steps = c.steps > 0 ? c.steps : tools::kDefaultDragSteps;
            touchThenFrame(InputEvent::Type::TouchBegan, c.x1, c.y1);
            for (int i = 1; i <= steps; ++i) {
                const float t = float(i) / float(steps);
                touchThenFrame(InputEvent::Type::TouchMoved, c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
            }
            touchThenFrame(InputEvent::Type::TouchEnded, c.x2, c.y2);
            break;
        }
        case Command::Kind::Key:
            if (c.key != engine::KeyCode::Back)
                return "line " + std::to_string(c.line) + ": only the Back key is played";
            device_.keyBack();
            step(1);
            break;
        case Command::Kind::ExpectScene:
            // Waits at most 600 frames for a scene change to finish, then compares the name either
            // way. The waiting frames are recorded like any others.
            for (int i = 0; i < 600 && !d.isSceneSettled(); ++i) step(1);
            if (engine::RunningScreenName() != c.text)
                return "line " + std::to_string(c.line) + ": expected " + c.text + ", on stage " +
                       engine::RunningScreenName();
            break;
        default: break; // checks of the script runner's own (loads, dumps) play no part here
        }
        return std::nullopt;
    }

  private:
    // How much a frame paints: its quads and their area over the frame's
    // (the fill a GPU pays, overdraw and parts beyond the frame's edge
    // included).
    static std::string drawnArea(engine::Director& d) {
        const engine::DrawList& list = d.getLastDrawList();
        const engine::Size design = d.getView()->getDesignResolutionSize();
        double area = 0;
        for (const engine::Quad& q : list.quads) {
            // The shoelace formula: the cross products of successive corners add up to twice the
            // area, signed by winding, hence the abs. A 10 by 20 rectangle sums to 400 and counts
            // as 200.
            double twice = 0;
            for (int k = 0; k < 4; ++k) {
                const engine::Vec2 &a = q.corners[k], &b = q.corners[(k + 1) % 4];
                twice += double(a.x) * b.y - double(b.x) * a.y;
            }
            area += std::abs(twice) / 2;
        }
        char text[64];
        // The floor of 1 keeps an empty design size from dividing by zero.
        std::snprintf(text, sizeof text, "%zu quads of %.1fx the frame's area", list.quads.size(),
                      area / std::max(1.0, double(design.width) * design.height));
        return text;
    }
    void touchThenFrame(InputEvent::Type phase, float x, float y) {
        device_.touch(phase, x, y);
        step(1);
    }
    void step(long n) {
        engine::Director& d = engine::Director::Get();
        for (long i = 0; i < n; ++i) {
            // Waiting for the frame's turn comes before the clocks start, so idle time is not
            // counted as cost.
            device_.waitForFrame();
            // The record's length before the frame marks where its own loads begin.
            const std::size_t readBefore = d.getLoadRecord().size();
            const Clock::time_point start = Clock::now();
            const double cpuStart = ProcessCpuMs();
            device_.frame();
            const double cpuMs = ProcessCpuMs() - cpuStart;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            // The description is built after both clocks are read, so its own work stays out of
            // the figures.
            std::string what = engine::RunningScreenName();
            if (!d.isSceneSettled()) what += ", fading";
            what += ", " + drawnArea(d);
            if (d.getLoadRecord().size() > readBefore) what += ", read " + d.getLoadRecord().since(readBefore);
            // The index is the frame's position in the vector, so numbering runs on when several
            // routes share one.
            frames_.push_back({static_cast<long>(frames_.size()), ms, cpuMs, std::move(what)});
        }
    }

    RouteDevice& device_;
    std::vector<FrameRecord>& frames_;
};

} // namespace

// A file that cannot be opened gives an empty string.
std::string WholeGameRoute() {
    std::ifstream in(QUILLMOOR_ROUTE_SCRIPT);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> PlayRoute(const std::string& script, RouteDevice& device, std::vector<FrameRecord>& frames) {
    // The whole script is parsed first, so a mistake in its last line stops the route before any
    // frame is played.
    const auto parsed = tools::ParseScript(script);
    if (const auto* error = std::get_if<tools::ParseError>(&parsed)) {
        return "route line " + std::to_string(error->line) + ": " + error->reason;
    }
    Player player(device, frames);
    for (const Command& c : std::get<tools::Script>(parsed).commands) {
        // Frames played before the stop remain in the vector.
        if (auto stopped = player.run(c)) return stopped;
    }
    return std::nullopt;
}

// Lists up to count frames, the costliest first, leaving out those numbered below from. The
// pointers spare copying the descriptions and are valid only while frames is unchanged.
std::string LongestFrames(const std::vector<FrameRecord>& frames, long from, int count, By by) {
    std::vector<const FrameRecord*> after;
    for (const FrameRecord& f : frames) {
        if (f.index >= from) after.push_back(&f);
    }
    const auto shown = std::min(after.size(), static_cast<std::size_t>(count));
    // Only the shown part needs ordering. The clamp above keeps the middle iterator inside the
    // vector when fewer frames than count remain.
    std::partial_sort(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(shown), after.end(),
                      [by](const FrameRecord* a, const FrameRecord* b) { return Of(*a, by) > Of(*b, by); });
    std::string out;
    char line[96];
    for (std::size_t i = 0; i < shown; ++i) {
        std::snprintf(line, sizeof line, "  frame %5ld  %7.2f ms (CPU %6.2f ms)  ", after[i]->index, after[i]->ms,
                      after[i]->cpuMs);
        // The description is appended outside the fixed buffer, since its length has no bound.
        out += line + after[i]->what + "\n";
    }
    return out;
}

// Gives 0 when no frame is numbered from or later.
double LongestFrameMs(const std::vector<FrameRecord>& frames, long from, By by) {
    double longest = 0;
    for (const FrameRecord& f : frames) {
        if (f.index >= from) longest = std::max(longest, Of(f, by));
    }
    return longest;
}

} // namespace bench
