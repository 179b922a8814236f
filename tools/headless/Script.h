#pragma once

#include "engine/backend/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tools {

// One line of a headless script, already checked.
struct Command {
    enum class Kind {
        Frames,
        TouchDown,
        TouchMove,
        TouchUp,
        Tap,
        Drag,
        Key,
        Background,
        Foreground,
        ExpectScene,
        ExpectEnded,
        MarkLoads,
        ExpectNoLoads,
        Dump,
        Log,
        Screenshot,
        AdLoaded,
        AdFailed,
        Signal,
        Await
    };
    Kind kind = Kind::Frames;
    int line = 0;
    long frames = 0;      // Frames (also what "wait" becomes)
    float x1 = 0, y1 = 0; // touch, tap, drag start: design points, origin bottom-left
    float x2 = 0, y2 = 0; // drag end
    int touchId = 0;
    int steps = 0;                               // drag moves
    std::string text;                            // scene name, file or signal
    engine::KeyCode key = engine::KeyCode::None; // Key
    std::uint8_t modifiers = 0;                  // Key: engine::kKeyShift, engine::kKeyCtrl
};

// The key a `key` line names ("back", "enter", "ctrl+shift+z", ...), or the
// reason it names none.
std::variant<std::pair<engine::KeyCode, std::uint8_t>, std::string> ParseKeyName(const std::string& name);

struct ParseError {
    int line = 0;
    std::string reason;
};

struct Script {
    std::vector<Command> commands;
};

// Reads a whole script: one command a line, '#' starts a comment. Stops at
// the first bad line.
std::variant<Script, ParseError> ParseScript(const std::string& text);

// Longest wait or frame count a script may ask for (one hour at 60 per second).
inline constexpr long kMaxFrames = 60L * 60 * 60;
inline constexpr int kDefaultDragSteps = 10;
// Largest distance of a touch from the origin, in design points: far beyond
// any screen, yet small enough that a drag between two such points stays finite.
inline constexpr float kMaxCoordinate = 1e6f;
inline constexpr const char* kMaxCoordinateText = "+-1000000";

} // namespace tools
