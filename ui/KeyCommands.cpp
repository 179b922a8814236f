/*
 * Maps a key press to a screen command by a stateless switch, and holds the one in-use flag that
 * every KeyFocus shares, set on key presses and cleared by touches.
 */
#include "ui/KeyCommands.h"

namespace keys {

namespace {

bool gInUse = false;

} // namespace

Command CommandOf(engine::KeyCode code, std::uint8_t modifiers) {
    using engine::KeyCode;
    const bool shift = (modifiers & engine::kKeyShift) != 0;
    switch (code) {
    case KeyCode::Left: return Command::Left;
    case KeyCode::Right: return Command::Right;
    case KeyCode::Up: return Command::Up;
    case KeyCode::Down: return Command::Down;
    case KeyCode::Tab: return shift ? Command::Previous : Command::Next;
    case KeyCode::Enter:
    case KeyCode::Space:
    case KeyCode::ButtonA: return Command::Press;
    case KeyCode::PageUp:
    case KeyCode::ShoulderLeft: return Command::PageUp;
    case KeyCode::PageDown:
    case KeyCode::ShoulderRight: return Command::PageDown;
    // Only Shift is tested, so Z and Ctrl+Z both undo, while Shift+Z redoes with or without Ctrl.
    case KeyCode::Z: return shift ? Command::Redo : Command::Undo;
    case KeyCode::Y: return Command::Redo;
    case KeyCode::R: return Command::Restart;
    default: return Command::None;
    }
}

bool InUse() { return gInUse; }

// KeyFocus must set this before refreshing its ring, which is removed while the flag is false.
void SetInUse(bool inUse) { gInUse = inUse; }

} // namespace keys
