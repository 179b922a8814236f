#include "platform/web/WebInput.h"

#include <cstring>
#include <emscripten/html5.h>

namespace platform::web {

namespace {

using Type = engine::InputEvent::Type;

constexpr const char* kCanvas = "#canvas";
// Touch points count from 1, so that they never share the mouse's finger 0.
constexpr int kFirstTouchId = 1;

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* user) {
    // A move reports button 0 whatever is held, so this test drops only the presses and releases
    // of other buttons.
    if (e->button != 0) return EM_FALSE;
    Type type = Type::TouchMoved;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) type = Type::TouchBegan;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) type = Type::TouchEnded;
    // A true result makes Emscripten call preventDefault: a press and its drag are kept from the
    // page, while plain hovering passes through.
    return static_cast<WebInput*>(user)->mouse(type, double(e->clientX), double(e->clientY));
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    Type type = Type::TouchMoved;
    switch (eventType) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: type = Type::TouchBegan; break;
    case EMSCRIPTEN_EVENT_TOUCHEND: type = Type::TouchEnded; break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL: type = Type::TouchCancelled; break;
    default: break;
    }
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also carries fingers that merely rest on the screen. With two down and one
        // moving, only the moving one is queued.
        if (!t.isChanged) continue;
        input.finger(type, kFirstTouchId + int(t.identifier), double(t.clientX), double(t.clientY));
    }
    // Taken from the page: no scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

// The page's keys as the engine knows them, by the key's value; the rest
// (and any key with Alt or Meta, or Ctrl+R) stay the browser's.
engine::KeyCode KeyCodeOf(const EmscriptenKeyboardEvent& e) {
    if (e.altKey || e.metaKey) return engine::KeyCode::None;
    struct Name {
        const char* key;
        engine::KeyCode code;
    };
    static constexpr Name kNames[] = {
        {"Escape", engine::KeyCode::Back},
        {"Backspace", engine::KeyCode::Back},
        {"ArrowLeft", engine::KeyCode::Left},
        {"ArrowRight", engine::KeyCode::Right},
        {"ArrowUp", engine::KeyCode::Up},
        {"ArrowDown", engine::KeyCode::Down},
        {"Tab", engine::KeyCode::Tab},
        {"Enter", engine::KeyCode::Enter},
        {" ", engine::KeyCode::Space},
        {"PageUp", engine::KeyCode::PageUp},
        {"PageDown", engine::KeyCode::PageDown},
        {"z", engine::KeyCode::Z},
        {"Z", engine::KeyCode::Z},
        {"y", engine::KeyCode::Y},
        {"Y", engine::KeyCode::Y},
        {"r", engine::KeyCode::R},
        {"R", engine::KeyCode::R},
    };
    for (const Name& name : kNames) {
        if (std::strcmp(e.key, name.key) != 0) continue;
        if (name.code == engine::KeyCode::R && e.ctrlKey) return engine::KeyCode::None; // the browser's reload
        return name.code;
    }
    return engine::KeyCode::None;
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* e, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    const engine::KeyCode code = KeyCodeOf(*e);
    if (code == engine::KeyCode::None) return EM_FALSE; // every other key stays the browser's
    const std::uint8_t modifiers =
        static_cast<std::uint8_t>((e->shiftKey ? engine::kKeyShift : 0) | (e->ctrlKey ? engine::kKeyCtrl : 0));
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN) {
        // A held key repeats only where repeating means something (a move).
        if (!e->repeat || engine::KeyRepeats(code)) input.key(Type::KeyPressed, code, modifiers);
    } else {
        input.key(Type::KeyReleased, code, modifiers);
    }
    return EM_TRUE;
}

// Registers the listeners on `input`, or removes them all (null).
void Listen(WebInput* input) {
    // Emscripten drops a listener when its callback is null, so one list of calls serves both
    // directions.
    const bool on = input != nullptr;
    // Moves and the release are followed outside the canvas too, so that a
    // drag that leaves it still ends.
    emscripten_set_mousedown_callback(kCanvas, input, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_touchstart_callback(kCanvas, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(kCanvas, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(kCanvas, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(kCanvas, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, on ? OnKey : nullptr);
}

} // namespace

WebInput::WebInput() { Listen(this); }

WebInput::~WebInput() { Listen(nullptr); }

bool WebInput::mouse(engine::InputEvent::Type type, double clientX, double clientY) {
    if (type == Type::TouchBegan) {
        // A second press with no release between is swallowed, so the mouse cannot begin finger 0
        // twice in a row.
        if (mouseDown_) return true;
        mouseDown_ = true;
    } else if (!mouseDown_) {
        // Moves and releases arrive from the whole window; without a press on the canvas before
        // them they are not the game's.
        return false;
    } else if (type == Type::TouchEnded) {
        mouseDown_ = false;
    }
    finger(type, 0, clientX, clientY);
    return true;
}

void WebInput::finger(engine::InputEvent::Type type, int id, double clientX, double clientY) {
    // A box 400 CSS pixels wide over a 800 pixel buffer gives a factor of 2: with left at 10,
    // clientX 110 becomes (110 - 10) * 2 = 200. A box without a size uses 1 instead of dividing by
    // zero.
    const double sx = box_.width > 0 ? box_.pixelWidth / box_.width : 1;
    const double sy = box_.height > 0 ? box_.pixelHeight / box_.height : 1;
    pending_.push_back(
        engine::InputEvent::touch(type, id, float((clientX - box_.left) * sx), float((clientY - box_.top) * sy)));
}

void WebInput::take(std::vector<engine::InputEvent>& events) {
    // Events the caller already holds stay in front, and arrival order is kept.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

} // namespace platform::web
