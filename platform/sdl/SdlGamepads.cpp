/*
 * Turns SDL's controller events into the engine's input events. start() brings up the subsystem
 * and opens the pads; handle() then keeps controllers_ in step with plugging and unplugging, and
 * passes button and left stick changes to keys_, which is given the caller's vector to append to.
 * A device index serves just to open a pad; from then on it is known by its instance id.
 */
#include "platform/sdl/SdlGamepads.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"

namespace platform::sdl {

namespace {

// Buttons outside this table, such as Start or a stick press, give nullopt; handle() still takes
// their events but passes nothing on.
std::optional<GamepadButton> ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::ShoulderLeft;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::ShoulderRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
    }
}

// Sint16 reaches one step further down than up: -32768 / 32767 is about -1.00003, which the clamp
// brings back to -1.
float AxisShare(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

} // namespace

void SdlGamepads::start() {
    if (started_) return;
    // Set before the attempt, so a failed start is not tried again; up_ alone tells whether SDL
    // came up.
    started_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log(engine::LogLevel::Warning, "no gamepads: %s", SDL_GetError());
        return;
    }
    up_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        open(i);
    }
}

SdlGamepads::~SdlGamepads() {
    // Members outlive the destructor's body, so the handles are closed here by hand, while the
    // subsystem is still running.
    controllers_.clear();
    if (up_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The pointer leads into controllers_, so it holds only until a pad is added or erased.
SdlGamepads::Controller* SdlGamepads::find(SDL_JoystickID id) {
    const auto it =
        std::find_if(controllers_.begin(), controllers_.end(), [&](const Controller& c) { return c.id == id; });
    return it != controllers_.end() ? &*it : nullptr;
}

void SdlGamepads::open(int deviceIndex) {
    // SDL also reports the controllers present at start as added: each is opened once.
    if (!SDL_IsGameController(deviceIndex) || find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;
    GameControllerPtr handle(SDL_GameControllerOpen(deviceIndex));
    if (!handle) {
        engine::Log(engine::LogLevel::Warning, "cannot open gamepad %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle.get()));
    const char* name = SDL_GameControllerName(handle.get());
    engine::Log(engine::LogLevel::Info, "gamepad: %s", name != nullptr ? name : "(no name)");
    controllers_.push_back({id, std::move(handle)});
}

bool SdlGamepads::handle(const SDL_Event& event, std::int64_t now, std::vector<engine::InputEvent>& out) {
    switch (event.type) {
    // SDL puts a device index in `which` here, but an instance id in the removal event below.
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
        const SDL_JoystickID id = event.cdevice.which;
        keys_.remove(id, out);
        std::erase_if(controllers_, [&](const Controller& c) { return c.id == id; });
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::optional<GamepadButton> button = ButtonOf(event.cbutton.button);
        // A press from a pad that is not open, for example after its removal, is dropped.
        if (button && find(event.cbutton.which) != nullptr) {
            keys_.button(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN, now, out);
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Controller* controller = find(event.caxis.which);
        if (controller == nullptr) return true;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            controller->stickX = AxisShare(event.caxis.value);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            controller->stickY = AxisShare(event.caxis.value);
        } else {
            return true; // the right stick and the triggers are not the game's
        }
        // Each event carries one axis, so the other keeps its last value: X at 32767, then Y at 0,
        // gives (1, 0).
        keys_.stick(controller->id, controller->stickX, controller->stickY, now, out);
        return true;
    }
    default: return false;
    }
}

void SdlGamepads::repeat(std::int64_t now, std::vector<engine::InputEvent>& out) { keys_.repeat(now, out); }

} // namespace platform::sdl
