// Gamepads as keys: what each button means to the game, presses and releases
// as a key's, held moves repeating like a held key, the left stick as the
// D-pad past its dead zone, and a pad that goes away letting go of its keys.
#include "platform/common/GamepadKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/KeyCommands.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;
using platform::GamepadButton;
using platform::GamepadKeys;

constexpr std::int64_t kMs = 1'000'000;

// "+Up" for a press, "-Up" for a release.
std::string Written(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events) {
        if (!text.empty()) text += ' ';
        text += e.type == InputEvent::Type::KeyPressed ? '+' : '-';
        text += std::to_string(static_cast<int>(e.key));
        EXPECT_EQ(e.modifiers, 0);
    }
    return text;
}
std::string Press(KeyCode code) { return "+" + std::to_string(static_cast<int>(code)); }
std::string Release(KeyCode code) { return "-" + std::to_string(static_cast<int>(code)); }

TEST(GamepadKeys, EachButtonAsksWhatTheKeyTableGivesIt) {
    const struct {
        GamepadButton button;
        keys::Command command;
        bool back;
    } cases[] = {
        {GamepadButton::A, keys::Command::Press, false},
        {GamepadButton::B, keys::Command::None, true},
        {GamepadButton::X, keys::Command::Undo, false},
        {GamepadButton::Y, keys::Command::Redo, false},
        {GamepadButton::ShoulderLeft, keys::Command::PageUp, false},
        {GamepadButton::ShoulderRight, keys::Command::PageDown, false},
        {GamepadButton::DpadUp, keys::Command::Up, false},
        {GamepadButton::DpadDown, keys::Command::Down, false},
        {GamepadButton::DpadLeft, keys::Command::Left, false},
        {GamepadButton::DpadRight, keys::Command::Right, false},
    };
    static_assert(std::size(cases) == platform::kGamepadButtons);
    for (const auto& c : cases) {
        GamepadKeys pads;
        std::vector<InputEvent> events;
        pads.button(0, c.button, true, 0, events);
        pads.button(0, c.button, true, 1 * kMs, events); // still down: nothing new
        pads.button(0, c.button, false, 2 * kMs, events);
        const KeyCode code = platform::KeyCodeOf(c.button);
        SCOPED_TRACE(static_cast<int>(c.button));
        EXPECT_EQ(Written(events), Press(code) + " " + Release(code));
        EXPECT_EQ(keys::CommandOf(code, 0), c.command);
        EXPECT_EQ(code == KeyCode::Back, c.back);
    }
}

TEST(GamepadKeys, AHeldMoveRepeatsLikeAHeldKeyAndAPressDoesNot) {
    GamepadKeys pads;
    std::vector<InputEvent> events;
    pads.button(0, GamepadButton::DpadDown, true, 1000 * kMs, events);
    pads.button(0, GamepadButton::A, true, 1000 * kMs, events);
    EXPECT_EQ(Written(events), Press(KeyCode::Down) + " " + Press(KeyCode::ButtonA));
    const struct {
        std::int64_t at;
        int repeats;
    } frames[] = {{1399, 0},
                  {1400, 1},
                  {1450, 0},
                  {1500, 1},
                  {1600, 1},
                  {1601, 0},
                  // a stall of a second gives one repeat, not ten
                  {2700, 1},
                  {2750, 0},
                  {2800, 1}};
    for (const auto& f : frames) {
        events.clear();
        pads.repeat(f.at * kMs, events);
        EXPECT_EQ(Written(events), f.repeats == 1 ? Press(KeyCode::Down) : "") << "at " << f.at << " ms";
    }
    events.clear();
    pads.button(0, GamepadButton::DpadDown, false, 2810 * kMs, events);
    pads.repeat(5000 * kMs, events);
    EXPECT_EQ(Written(events), Release(KeyCode::Down)) << "a released move repeats no more";
}

TEST(GamepadKeys, TheLeftStickIsTheDpadPastItsDeadZone) {
    const struct {
        float x, y;
        const char* written;
    } steps[] = {
        {0.45f, 0.0f, ""},        // inside the dead zone
        {0.6f, 0.1f, "+21"},      // Right
        {0.35f, 0.0f, ""},        // falling back, not yet let go
        {0.25f, 0.0f, "-21"},     // let go
        {0.55f, -0.7f, "+22"},    // a diagonal: the stronger axis, Up
        {0.8f, -0.6f, "-22 +21"}, // turned on to Right: Up goes first
        {-0.9f, 0.0f, "-21 +20"}, // straight across to Left
        {0.0f, 0.0f, "-20"},
    };
    GamepadKeys pads;
    std::int64_t now = 0;
    for (const auto& s : steps) {
        std::vector<InputEvent> events;
        pads.stick(3, s.x, s.y, now += 16 * kMs, events);
        EXPECT_EQ(Written(events), s.written) << s.x << ", " << s.y;
    }
}

TEST(GamepadKeys, TheDpadAndTheStickTheSameWayAreOneKey) {
    GamepadKeys pads;
    std::vector<InputEvent> events;
    pads.button(0, GamepadButton::DpadLeft, true, 0, events);
    pads.stick(0, -1, 0, 0, events);
    pads.button(0, GamepadButton::DpadLeft, false, 0, events);
    EXPECT_EQ(Written(events), Press(KeyCode::Left)) << "the stick still holds Left";
    pads.stick(0, 0, 0, 0, events);
    EXPECT_EQ(Written(events), Press(KeyCode::Left) + " " + Release(KeyCode::Left));
}

TEST(GamepadKeys, EachPadHoldsItsOwnKeysAndAPadThatGoesLetsGoOfThem) {
    GamepadKeys pads;
    std::vector<InputEvent> events;
    pads.button(1, GamepadButton::DpadRight, true, 0, events);
    pads.button(2, GamepadButton::DpadRight, true, 0, events); // a second pad's press is a press too
    pads.button(2, GamepadButton::ShoulderLeft, true, 0, events);
    EXPECT_EQ(Written(events),
              Press(KeyCode::Right) + " " + Press(KeyCode::Right) + " " + Press(KeyCode::ShoulderLeft));
    events.clear();
    pads.remove(2, events);
    EXPECT_EQ(Written(events), Release(KeyCode::Right) + " " + Release(KeyCode::ShoulderLeft));
    events.clear();
    pads.remove(2, events); // gone already
    pads.repeat(400 * kMs, events);
    EXPECT_EQ(Written(events), Press(KeyCode::Right)) << "the first pad still holds Right";
    events.clear();
    pads.button(2, GamepadButton::ShoulderLeft, true, 500 * kMs, events); // back again: a fresh pad
    EXPECT_EQ(Written(events), Press(KeyCode::ShoulderLeft));
}

} // namespace
