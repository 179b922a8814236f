/*
 * Turns the text of a headless script into checked commands, or into the number and reason of the
 * first bad line. ParseScript cuts comments, splits each line into words and hands them to
 * ParseArguments, which picks a branch by the first word, tests the argument count before it reads
 * arguments, and fills in the fields that command uses. Reasons travel up as returned strings, and
 * one bad line yields no script at all, so a mistake near the end is found before any command is
 * handed on.
 */
#include "tools/headless/Script.h"

#include "text/EchoText.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <tuple>

namespace tools {

namespace {

// An argument as error lines show it: quoted, escaped and cut.
std::string Shown(const std::string& word) { return text::EchoQuoted(word); }

// Splits at runs of whitespace, so an argument cannot contain a blank and quotes have no special
// meaning. A carriage return counts as whitespace, so Windows line ends do no harm.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Signals are files in the working folder: a plain name, never a path.
bool IsSignalName(const std::string& s) {
    // ScriptRunner opens the name unchanged as a file, so dots, slashes and colons must not get
    // through: "go-1" passes, "../go" and "go.txt" do not.
    if (s.empty() || s.size() > 64) return false;
    for (char ch : s) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!plain && ch != '-' && ch != '_') return false;
    }
    return true;
}

// The whole word has to be a number: from_chars converts the start of "12x" but leaves ptr short
// of the end, so it is refused. `out` may have changed even when this returns false.
bool ToLong(const std::string& s, long& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// from_chars also reads "inf" and "nan", hence the isfinite test on top of the whole-word rule.
bool ToFloat(const std::string& s, float& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Parses the arguments of one command; returns the reason when they are bad.
std::optional<std::string> ParseArguments(const std::vector<std::string>& w, Command& c) {
    using Kind = Command::Kind;
    // There must be at least one word, which ParseScript ensures by skipping empty lines. Argument
    // k is w[k].
    const std::string& name = w[0];
    const std::size_t args = w.size() - 1;
    auto count = [&](std::size_t min, std::size_t max, const char* usage) -> std::optional<std::string> {
        if (args < min || args > max) return std::string("usage: ") + usage;
        return std::nullopt;
    };
    // Reads w[at] and w[at + 1] without a size check, so callers test the argument count first.
    // The limit itself is allowed: 1000000 passes, 1000001 does not.
    auto point = [&](std::size_t at, float& x, float& y) -> std::optional<std::string> {
        for (std::size_t i : {at, at + 1}) {
            float& v = i == at ? x : y;
            if (!ToFloat(w[i], v)) return Shown(w[i]) + " is not a coordinate";
            if (std::fabs(v) > kMaxCoordinate)
                return "coordinate " + text::EchoText(w[i]) + " is beyond " + kMaxCoordinateText;
        }
        return std::nullopt;
    };
    if (name == "frames") {
        if (auto e = count(1, 1, "frames N")) return e;
        if (!ToLong(w[1], c.frames) || c.frames < 0) return Shown(w[1]) + " is not a frame count";
        if (c.frames > kMaxFrames) return "frame count " + w[1] + " is above " + std::to_string(kMaxFrames);
        c.kind = Kind::Frames;
    } else if (name == "wait") {
        if (auto e = count(1, 1, "wait SECONDS")) return e;
        float seconds = 0;
        if (!ToFloat(w[1], seconds) || seconds < 0) return Shown(w[1]) + " is not a number of seconds";
        // Rounds to the nearest frame at 60 a second: 0.5 s gives 30 frames, 0.01 s gives 0.6 and
        // so 1. The limit is tested on the double, because converting one too large for long is
        // undefined.
        const double frames = std::round(double(seconds) * 60);
        if (frames > double(kMaxFrames)) return "wait of " + text::EchoText(w[1]) + " s is too long";
        c.kind = Kind::Frames;
        c.frames = long(frames);
    } else if (name == "touch") {
        // The phase in w[1] is read before the full count is tested, so it needs this check of its
        // own. The later usage line can then name the phase.
        if (args < 1) return std::string("usage: touch down|move|up X Y [ID]");
        const std::string& phase = w[1];
        if (phase == "down")
            c.kind = Kind::TouchDown;
        else if (phase == "move")
            c.kind = Kind::TouchMove;
        else if (phase == "up")
            c.kind = Kind::TouchUp;
        else
            return "unknown touch phase " + Shown(phase) + " (down, move or up)";
        if (args < 3 || args > 4) return std::string("usage: touch ") + phase + " X Y [ID]";
        if (auto e = point(2, c.x1, c.y1)) return e;
        if (args == 4) {
            // Range checked as long before it is narrowed to int. Without an ID the command keeps
            // touchId 0, the id that tap and drag also play with.
            long id = 0;
            if (!ToLong(w[4], id) || id < 0 || id > 1000) return Shown(w[4]) + " is not a touch id (0 to 1000)";
            c.touchId = int(id);
        }
    } else if (name == "tap") {
        if (auto e = count(2, 2, "tap X Y")) return e;
        if (auto e = point(1, c.x1, c.y1)) return e;
        c.kind = Kind::Tap;
    } else if (name == "drag") {
        if (auto e = count(4, 5, "drag X1 Y1 X2 Y2 [STEPS]")) return e;
        if (auto e = point(1, c.x1, c.y1)) return e;
        if (auto e = point(3, c.x2, c.y2)) return e;
        c.steps = kDefaultDragSteps;
        if (args == 5) {
            long steps = 0;
            if (!ToLong(w[5], steps) || steps < 1 || steps > 10000)
                return Shown(w[5]) + " is not a step count (1 to 10000)";
            c.steps = int(steps);
        }
        c.kind = Kind::Drag;
    } else if (name == "key") {
        if (auto e = count(1, 1, "key [ctrl+][shift+]NAME")) return e;
        auto key = ParseKeyName(w[1]);
        if (auto* reason = std::get_if<std::string>(&key)) return *reason;
        c.kind = Kind::Key;
        std::tie(c.key, c.modifiers) = std::get<std::pair<engine::KeyCode, std::uint8_t>>(key);
    } else if (name == "background" || name == "foreground") {
        if (args != 0) return name + " takes no arguments";
        c.kind = name == "background" ? Kind::Background : Kind::Foreground;
    } else if (name == "expect-scene") {
        if (auto e = count(1, 1, "expect-scene NAME")) return e;
        c.kind = Kind::ExpectScene;
        c.text = w[1];
    } else if (name == "expect-ended") {
        if (args != 0) return name + " takes no arguments";
        c.kind = Kind::ExpectEnded;
    } else if (name == "mark-loads" || name == "expect-no-loads") {
        if (args != 0) return name + " takes no arguments";
        c.kind = name == "mark-loads" ? Kind::MarkLoads : Kind::ExpectNoLoads;
    } else if (name == "dump" || name == "log") {
        if (args != 0) return name + " takes no arguments";
        c.kind = name == "dump" ? Kind::Dump : Kind::Log;
    } else if (name == "ad-loaded" || name == "ad-failed") {
        if (args != 0) return name + " takes no arguments";
        c.kind = name == "ad-loaded" ? Kind::AdLoaded : Kind::AdFailed;
    } else if (name == "signal" || name == "await") {
        if (auto e = count(1, 1, name == "signal" ? "signal NAME" : "await NAME")) return e;
        if (!IsSignalName(w[1])) return Shown(w[1]) + " is not a signal name (letters, digits, '-' and '_')";
        c.kind = name == "signal" ? Kind::Signal : Kind::Await;
        c.text = w[1];
    } else if (name == "screenshot") {
        if (auto e = count(1, 1, "screenshot FILE")) return e;
        c.kind = Kind::Screenshot;
        c.text = w[1];
    } else {
        return "unknown command " + Shown(name);
    }
    return std::nullopt;
}

struct KeyName {
    const char* name;
    engine::KeyCode code;
};

// Escape and Backspace are Back on every platform, as the gamepad's B is.
constexpr KeyName kKeyNames[] = {
    {"back", engine::KeyCode::Back},
    {"escape", engine::KeyCode::Back},
    {"backspace", engine::KeyCode::Back},
    {"enter", engine::KeyCode::Enter},
    {"space", engine::KeyCode::Space},
    {"tab", engine::KeyCode::Tab},
    {"left", engine::KeyCode::Left},
    {"right", engine::KeyCode::Right},
    {"up", engine::KeyCode::Up},
    {"down", engine::KeyCode::Down},
    {"pageup", engine::KeyCode::PageUp},
    {"pagedown", engine::KeyCode::PageDown},
    {"z", engine::KeyCode::Z},
    {"y", engine::KeyCode::Y},
    {"r", engine::KeyCode::R},
    {"button-a", engine::KeyCode::ButtonA},
    {"button-b", engine::KeyCode::Back},
    {"shoulder-left", engine::KeyCode::ShoulderLeft},
    {"shoulder-right", engine::KeyCode::ShoulderRight},
};

} // namespace

std::variant<std::pair<engine::KeyCode, std::uint8_t>, std::string> ParseKeyName(const std::string& name) {
    std::uint8_t modifiers = 0;
    std::string rest = name;
    // Repeats until a pass strips nothing, so the prefixes may come in either order:
    // "shift+ctrl+z" loses "shift+" in the first pass, "ctrl+" in the second, and the third ends
    // the loop.
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, bit] : {std::pair<const char*, std::uint8_t>{"ctrl+", engine::kKeyCtrl},
                                   std::pair<const char*, std::uint8_t>{"shift+", engine::kKeyShift}}) {
            const std::string p = prefix;
            // Each modifier is taken once: "ctrl+ctrl+z" leaves "ctrl+z", which is no key name and
            // is refused. A bare "ctrl+" stays whole, since something must follow the prefix.
            if (rest.size() > p.size() && rest.compare(0, p.size(), p) == 0 && (modifiers & bit) == 0) {
                modifiers |= bit;
                rest.erase(0, p.size());
                more = true;
            }
        }
    }
    for (const KeyName& key : kKeyNames) {
        if (rest == key.name) return std::pair{key.code, modifiers};
    }
    return "unknown key " + Shown(name) + " (a key name such as enter, tab, left or ctrl+z)";
}

std::variant<Script, ParseError> ParseScript(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        // Cuts at the first '#' even inside a word: "screenshot a#b.png" is read as "screenshot
        // a".
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        // Made anew for each line, so an optional argument left out gets its default, not an
        // earlier line's value.
        Command c;
        c.line = number;
        if (auto error = ParseArguments(words, c)) return ParseError{number, *error};
        script.commands.push_back(std::move(c));
    }
    return script;
}

} // namespace tools
