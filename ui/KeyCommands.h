#pragma once

#include "engine/backend/InputEvent.h"

#include <cstdint>

// What a key asks of a screen, the same on every platform: the backends
// report keys, and this is the one table that gives them their meaning.
namespace keys {

enum class Command {
    None,
    Left,
    Right,
    Up,
    Down,
    Next,     // Tab
    Previous, // Shift+Tab
    Press,    // Enter, Space, the gamepad's A
    PageUp,   // Page Up, the left shoulder button
    PageDown, // Page Down, the right shoulder button
    Undo,     // Z, Ctrl+Z
    Redo,     // Y, Ctrl+Y, Ctrl+Shift+Z
    Restart   // R
};

Command CommandOf(engine::KeyCode code, std::uint8_t modifiers);

// Whether the player is using keys: a key other than Back was pressed since
// the last touch. The focus ring shows only then, so a touch player never
// sees anything new.
bool InUse();
void SetInUse(bool inUse);

} // namespace keys
