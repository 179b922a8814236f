#pragma once
// The desktop's gamepads through SDL's game controller: those present at
// start and those plugged in later are opened, and their buttons and left
// sticks arrive as the engine's keys (platform/common/GamepadKeys).
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/InputEvent.h"
#include "platform/common/GamepadKeys.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class SdlGamepads {
  public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game controller (a few milliseconds, so not before the
    // first frame) and opens the pads present; without it the game runs on
    // without gamepads, with a line in the log.
    void start();
    bool started() const { return started_; }
    // Takes a controller's event (false for any other), appending the keys
    // it gives; `now` is the frame clock's time (nanoseconds).
    bool handle(const SDL_Event& event, std::int64_t now, std::vector<engine::InputEvent>& out);
    // The repeats of held moves that are due by `now` (once a frame).
    void repeat(std::int64_t now, std::vector<engine::InputEvent>& out);

    std::size_t openCount() const { return controllers_.size(); }

  private:
    struct Controller {
        SDL_JoystickID id;
        GameControllerPtr handle;
        float stickX = 0, stickY = 0;
    };
    void open(int deviceIndex);
    Controller* find(SDL_JoystickID id);

    bool started_ = false;
    bool up_ = false;
    std::vector<Controller> controllers_;
    GamepadKeys keys_;
};

} // namespace platform::sdl
