// The window backend under SDL's dummy drivers: mouse, keys and a virtual
// gamepad become the engine's touches and keys, closing and minimising reach the app, and
// sound without a device is silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SoftwarePainter.h"
#include "tests/support/TempDir.h"

namespace {

using engine::InputEvent;

// Counts in ints that belong to the test, so the test can still read them after the probe has been
// handed over to ApplicationOwner.
struct LifecycleProbe : engine::ApplicationDelegate {
    int* background;
    int* foreground;
    LifecycleProbe(int* b, int* f) : background(b), foreground(f) {}
    bool onLaunchFinished() override { return true; }
    void onEnterBackground() override { ++*background; }
    void onEnterForeground() override { ++*foreground; }
};

// The pacer's clock is the test's: it moves only by the sleeps to the
// deadlines and by each frame's own work, which the test says, so the spare
// time before a deadline is exactly known however busy the machine.
struct StandInClock {
    // Counted in the same units as kFrame in the audio device test below.
    std::int64_t now = 1'000'000'000;
    // Both functions hold a pointer to this object, so it must stay where it is for as long as a
    // backend uses them. A sleep jumps forward to its deadline but never back: with now at 100,
    // sleeping until 130 gives 130, while sleeping until 90 leaves 100.
    platform::sdl::PacerClock clock() {
        return {[this] { return now; }, [this](std::int64_t until) { now = std::max(now, until); }};
    }
};

class SdlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads these names when it starts each subsystem, so they have to be set before the
        // backend exists.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Set before the backend is made, so that lines logged while it is being constructed are
        // caught too. The sink holds a pointer to the fixture and therefore has to be taken out
        // again in TearDown.
        engine::SetLogSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
        platform::sdl::WindowOptions options;
        options.clock = time.clock(); // every frame with its whole length to spare
        backend = std::make_unique<platform::sdl::SdlBackend>(options);
        ASSERT_EQ(backend->error(), "");
    }
    void TearDown() override {
        // The backend goes first, while the clock it calls and the sink it may log to are still
        // there. The sink is cleared last, so nothing logged during the teardown reaches a fixture
        // that is gone.
        backend.reset();
        engine::ApplicationOwner::Destroy();
        engine::SetLogSink({});
    }

    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    // SDL_Event is a union, so the type decides which member is filled: motion for a move, button
    // for a press or a release.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            // Each motion made here carries the left button in its state, so whether it counts as
            // a touch depends on a press having come before it.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    }
    // A frame on screen, then the wait after it, whose spare time starts the gamepads.
    void startGamepads() {
        engine::DrawList list;
        list.clearColor = {10, 20, 30, 255};
        // Neither gamepads nor sound are started before something has been drawn, so waiting alone
        // would not be enough.
        backend->drawFrame(list);
        backend->waitForNextFrame();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(backend->gamepads().started());
    }
    // One turn of the engine's loop: wait, then collect the input. The answer of the wait is kept
    // in running, and it already reflects an SDL_QUIT that was queued before the call.
    std::vector<InputEvent> frame() {
        std::vector<InputEvent> events;
        running = backend->waitForNextFrame();
        backend->pollInput(events);
        return events;
    }

    // Declared before the backend, which holds functions pointing into it, so it is also destroyed
    // after it.
    StandInClock time;
    std::unique_ptr<platform::sdl::SdlBackend> backend;
    std::vector<std::string> log;
    bool running = true;
};

TEST_F(SdlBackendTest, LeftMouseButtonIsTheFingerAndEscapeOrBackspaceTheBackKey) {
    // The window starts at the frame's own size, which is why the mouse positions below come back
    // unscaled: 100, 200 stays 100, 200.
    EXPECT_EQ(backend->frameSizeInPixels().width, 450);
    EXPECT_EQ(backend->frameSizeInPixels().height, 800);
    push(mouse(SDL_MOUSEMOTION, 5, 5)); // no button held: not a touch
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    push(mouse(SDL_MOUSEMOTION, 110, 220));
    push(mouse(SDL_MOUSEBUTTONUP, 120, 240));
    push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    push(key(SDL_KEYUP, SDLK_ESCAPE));
    // A release without a press before it is still passed on, which makes it the sixth event.
    push(key(SDL_KEYUP, SDLK_BACKSPACE));
    push(key(SDL_KEYUP, SDLK_a)); // other keys are not the game's
    const std::vector<InputEvent> events = frame();
    // Eight events go in and six come out: the motion before the press and the letter key are
    // dropped. The count is asserted first because the lines below index into the vector.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].type, InputEvent::Type::TouchBegan);
    EXPECT_EQ(events[0].x, 100);
    EXPECT_EQ(events[0].y, 200);
    EXPECT_EQ(events[1].type, InputEvent::Type::TouchMoved);
    EXPECT_EQ(events[2].type, InputEvent::Type::TouchEnded);
    EXPECT_EQ(events[2].y, 240);
    EXPECT_EQ(events[3].type, InputEvent::Type::KeyPressed);
    EXPECT_EQ(events[3].key, engine::KeyCode::Back);
    EXPECT_EQ(events[4].type, InputEvent::Type::KeyReleased);
    EXPECT_EQ(events[5].type, InputEvent::Type::KeyReleased);
    EXPECT_EQ(events[5].key, engine::KeyCode::Back);
    EXPECT_TRUE(running);
}

TEST_F(SdlBackendTest, TheGamesKeysArriveWithTheirModifiersAndOnlyMovesRepeat) {
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        // SDL sets this to 1 on the key presses it generates while a key is held down.
        Uint8 repeat;
        bool arrives;
        engine::KeyCode code;
        // The engine's own bits, which do not tell left from right: KMOD_RCTRL with KMOD_LSHIFT is
        // expected as kKeyCtrl with kKeyShift.
        std::uint8_t modifiers;
    } cases[] = {
        {SDLK_LEFT, 0, 0, true, engine::KeyCode::Left, 0},
        {SDLK_DOWN, 0, 1, true, engine::KeyCode::Down, 0}, // a held arrow repeats
        {SDLK_TAB, KMOD_LSHIFT, 0, true, engine::KeyCode::Tab, engine::kKeyShift},
        {SDLK_RETURN, 0, 0, true, engine::KeyCode::Enter, 0},
        {SDLK_RETURN, 0, 1, false, engine::KeyCode::None, 0}, // a held Enter does not
        {SDLK_KP_ENTER, 0, 0, true, engine::KeyCode::Enter, 0},
        {SDLK_SPACE, 0, 0, true, engine::KeyCode::Space, 0},
        {SDLK_PAGEDOWN, 0, 0, true, engine::KeyCode::PageDown, 0},
        {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, 0, true, engine::KeyCode::Z, engine::kKeyCtrl | engine::kKeyShift},
        {SDLK_y, KMOD_LCTRL, 0, true, engine::KeyCode::Y, engine::kKeyCtrl},
        {SDLK_r, 0, 0, true, engine::KeyCode::R, 0},
        {SDLK_ESCAPE, 0, 1, false, engine::KeyCode::None, 0},
        {SDLK_F5, 0, 0, false, engine::KeyCode::None, 0},
    };
    // Each case gets a frame to itself, so a key that should have been dropped cannot hide among
    // the events of another case.
    for (const auto& c : cases) {
        SDL_Event e = key(SDL_KEYDOWN, c.sym);
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        push(e);
        const std::vector<InputEvent> events = frame();
        // The size is settled before events[0] is read, and the key's name in the message tells
        // which row failed.
        ASSERT_EQ(events.size(), c.arrives ? 1u : 0u) << SDL_GetKeyName(c.sym);
        if (!c.arrives) continue;
        EXPECT_EQ(events[0].type, InputEvent::Type::KeyPressed);
        EXPECT_EQ(events[0].key, c.code) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(events[0].modifiers, c.modifiers) << SDL_GetKeyName(c.sym);
    }
}

// A controller SDL believes in: a virtual one whose buttons and axes are
// the game controller's own, pressed through SDL's event queue.
class VirtualPad {
  public:
    VirtualPad() {
        // SDL passes a pad's events only to a focused window, and the dummy
        // driver's never is.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc{};
        // SDL refuses a description whose version it does not know, and the zeroed struct has
        // none.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the controller's full counts, SDL's controller numbers serve directly as the
        // indices of the pad's axes and buttons. That is why button() and axis() can pass their
        // enum values on unchanged.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // Gives a device index, or a negative number on failure. joystick_ then stays null, which
        // attached() reports and detach() takes as nothing to do.
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = device_ >= 0 ? SDL_JoystickOpen(device_) : nullptr;
    }
    ~VirtualPad() { detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick_ != nullptr; }
    // Only stores the new state. It turns into an event when SDL next updates its joysticks, so
    // two changes to one button without an update in between leave just the last.
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    void detach() {
        // Makes a second call harmless: a test may unplug the pad itself, and the destructor calls
        // this again.
        if (joystick_ == nullptr) return;
        // The handle is closed while the device still exists, and only then is the device removed.
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(device_);
    }

  private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// "+Up" for a press, "-Up" for a release, by the engine's key numbers.
std::string KeysOf(const std::vector<InputEvent>& events) {
    // Touches and lifecycle events are left out, so a frame's key traffic can be compared as one
    // string. A press and a release of key 23 in the same frame read "+23 -23", in the order they
    // arrived.
    std::string text;
    for (const InputEvent& e : events) {
        if (e.type != InputEvent::Type::KeyPressed && e.type != InputEvent::Type::KeyReleased) continue;
        if (!text.empty()) text += ' ';
        text += (e.type == InputEvent::Type::KeyPressed ? "+" : "-") + std::to_string(static_cast<int>(e.key));
    }
    return text;
}

TEST_F(SdlBackendTest, AGamepadsButtonsAndStickArriveAsTheGamesKeys) {
    startGamepads();
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    // The pad was plugged in after the gamepads had started, so the backend learns of it from
    // SDL's event during this frame. It brings no key of its own.
    EXPECT_EQ(KeysOf(frame()), "");
    EXPECT_EQ(backend->gamepads().openCount(), 1u) << "plugged in: opened";
    // The steps build on each other and must stay in this order. B is pressed in one and let go in
    // the next, while the right shoulder and the stick are still held when the pad is unplugged.
    const struct {
        const char* what;
        std::function<void(VirtualPad&)> act;
        const char* keys;
    } steps[] = {
        {"D-pad down", [](VirtualPad& p) { p.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true); }, "+23"},
        {"D-pad let go", [](VirtualPad& p) { p.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false); }, "-23"},
        {"A tapped within a frame",
         [](VirtualPad& p) {
             p.button(SDL_CONTROLLER_BUTTON_A, true);
             // Has SDL notice the press before it is undone. Without it the button would be down
             // and up again between two updates, and the tap would be lost.
             SDL_JoystickUpdate();
             p.button(SDL_CONTROLLER_BUTTON_A, false);
         },
         "+40 -40"},
        {"B", [](VirtualPad& p) { p.button(SDL_CONTROLLER_BUTTON_B, true); }, "+6"},
        {"B let go, the right shoulder",
         [](VirtualPad& p) {
             p.button(SDL_CONTROLLER_BUTTON_B, false);
             // Makes SDL report the release before the press is set, so the two arrive in the
             // order the expected text has.
             SDL_JoystickUpdate();
             p.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
         },
         "-6 +42"},
        {"the start button is not the game's", [](VirtualPad& p) { p.button(SDL_CONTROLLER_BUTTON_START, true); }, ""},
        {"the stick a little left", [](VirtualPad& p) { p.axis(SDL_CONTROLLER_AXIS_LEFTX, -8000); }, ""},
        {"the stick far left", [](VirtualPad& p) { p.axis(SDL_CONTROLLER_AXIS_LEFTX, -30000); }, "+20"},
        {"the right stick", [](VirtualPad& p) { p.axis(SDL_CONTROLLER_AXIS_RIGHTY, 30000); }, ""},
        // SDL lets go of the buttons and stick itself first, in an order of its own.
        {"unplugged while holding", [](VirtualPad& p) { p.detach(); }, "-20 -42"},
    };
    // One frame follows each action, so the string holds just what that action caused. For the
    // stick, -8000 is about a quarter of the way to -32768 and gives no key, while -30000 gives
    // the press.
    for (const auto& step : steps) {
        step.act(pad);
        std::string keys = KeysOf(frame());
        // Accepts the two releases in either order by rewriting the swapped pair into the form
        // used in the table.
        if (keys == "-42 -20") keys = "-20 -42";
        EXPECT_EQ(keys, step.keys) << step.what;
    }
    EXPECT_EQ(backend->gamepads().openCount(), 0u) << "unplugged: closed";
}

TEST_F(SdlBackendTest, AGamepadPresentAtStartIsOpenedAndItsHeldMoveRepeats) {
    // A virtual pad can only be attached while SDL's joystick subsystem runs, and the backend has
    // not started it at this point.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    startGamepads();
    // SDL counts how often a subsystem was initialised, so this gives back only the test's share
    // and the pad stays attached.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK); // the backend holds its own
    EXPECT_EQ(backend->gamepads().openCount(), 1u);
    frame(); // SDL's own news of the pad, already open
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(KeysOf(frame()), "+22");
    // Held past the repeat delay (about 24 frames), repeated like a key.
    std::string held;
    for (int i = 0; i < 40; ++i) {
        const std::string keys = KeysOf(frame());
        if (!keys.empty()) held += (held.empty() ? "" : " ") + keys;
    }
    // The first seven characters are exactly two repeats. Further ones may follow, so the test
    // does not pin down the rate, only that a held button sends presses with no release between
    // them.
    EXPECT_EQ(held.substr(0, 7), "+22 +22") << held;
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_EQ(KeysOf(frame()), "-22");
}

TEST_F(SdlBackendTest, MinimisingReportsTheBackgroundAndClosingEndsTheLoop) {
    int background = 0, foreground = 0;
    // ApplicationOwner takes the probe over and the fixture's TearDown destroys it, so the test
    // keeps only the two counters.
    engine::ApplicationOwner::Install(std::make_unique<LifecycleProbe>(&background, &foreground));
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(w);
    push(w); // a repeated report changes nothing
    std::vector<InputEvent> events = frame();
    // Two reports were queued, but only the change from shown to minimised becomes an event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::EnterBackground);
    w.window.event = SDL_WINDOWEVENT_RESTORED;
    push(w);
    events = frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::EnterForeground);
    // The backend only reports: the director hands these to the app.
    EXPECT_EQ(background, 0);
    EXPECT_EQ(foreground, 0);
    EXPECT_TRUE(running);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Called for its effect on running; a quit shows in the answer of the wait, not in the events
    // returned.
    frame();
    EXPECT_FALSE(running);
}

// A 50 by 50 square from 10, 10 to 60, 60, its corners given in order around the edge. Texture and
// blend mode keep the defaults of Quad.
engine::DrawList oneQuad(engine::Color4B colour) {
    engine::DrawList list;
    engine::Quad q;
    q.corners[0] = {10, 10};
    q.corners[1] = {60, 10};
    q.corners[2] = {60, 60};
    q.corners[3] = {10, 60};
    q.color = colour;
    list.quads.push_back(q);
    return list;
}

TEST_F(SdlBackendTest, AFrameLikeTheLastIsNotPaintedAgainButAnyChangeOrExposureIs) {
    EXPECT_FALSE(backend->drawsOnGpu()); // no GPU behind the dummy driver
    engine::DrawList red = oneQuad({255, 0, 0, 255});
    backend->drawFrame(red);
    backend->drawFrame(red);
    // The second, identical list added nothing to the count.
    EXPECT_EQ(backend->framesPainted(), 1u);
    engine::DrawList moved = red;
    // Half a pixel on a single corner is enough: a list counts as the same only if its values are
    // the same, however little the picture would change.
    moved.quads[0].corners[2].x += 0.5f;
    backend->drawFrame(moved);
    EXPECT_EQ(backend->framesPainted(), 2u);
    engine::DrawList cleared = moved;
    // One step of blue in the clear colour, with the quads untouched, has to count as a change as
    // well.
    cleared.clearColor = {0, 0, 1, 255};
    backend->drawFrame(cleared);
    EXPECT_EQ(backend->framesPainted(), 3u);
    // Uncovering the window shows the frame again without painting it anew.
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(w);
    frame();
    // The first draw after the exposure has to bring the window back and the second has nothing to
    // do, yet neither may raise the count of paints.
    backend->drawFrame(cleared);
    backend->drawFrame(cleared);
    EXPECT_EQ(backend->framesPainted(), 3u);
}

// Whether the window shows what a full paint of the list gives (colour bits).
bool windowShows(const engine::DrawList& list) {
    // SDL numbers its windows from 1, and the backend's is the one open here. The surface belongs
    // to the window and must not be freed, unlike the converted copy further down.
    SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
    platform::sdl::SurfacePtr expected(
        SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_ARGB8888));
    platform::sdl::SoftwarePainter painter;
    // A fresh painter remembers no earlier frame, so it paints the whole list and can serve as the
    // reference for partial repaints. The lookup returns an empty TextureRef because the lists
    // compared here have only solid quads.
    painter.paint(expected.get(), list, nullptr, [](engine::TextureHandle) { return platform::sdl::TextureRef{}; });
    // The window's pixel format is SDL's choice, so its contents are brought into the layout of
    // the expected surface first.
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_ARGB8888, 0);
    bool same = true;
    for (int y = 0; y < screen->h && same; ++y) {
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) + y * shown->pitch);
        const auto* b =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
        for (int x = 0; x < screen->w && same; ++x) {
            // The mask drops the top byte, so 0xFF102030 and 0x00102030 count as equal: a window's
            // alpha is not seen.
            same = (a[x] & 0xFFFFFFu) == (b[x] & 0xFFFFFFu);
        }
    }
    SDL_FreeSurface(shown);
    return same;
}

TEST_F(SdlBackendTest, TheWindowGetsEachChangeWhetherPaintedInPartOrInFull) {
    engine::DrawList list = oneQuad({255, 0, 0, 255});
    // Holds the list by reference, so each call draws and checks it as it has been edited up to
    // then. The backend lives through all the steps, which is what lets it repaint only what
    // changed.
    const auto step = [&](const char* what) {
        backend->drawFrame(list);
        EXPECT_TRUE(windowShows(list)) << what;
    };
    step("first frame");
    list.quads[0].corners[1].x += 7; // grows: a small change
    list.quads[0].corners[2].x += 7;
    step("grown");
    // Half transparent, so blending it again over its own old pixels would give a visibly
    // different colour. After the shift it covers 210 to 260 across and 310 to 360 down, clear of
    // the first quad.
    engine::DrawList second = oneQuad({0, 0, 255, 128});
    for (engine::Vec2& c : second.quads[0].corners) {
        c.x += 200;
        c.y += 300;
    }
    list.quads.push_back(second.quads[0]);
    step("a quad added far away");
    // The place the red quad leaves has to go back to the clear colour, and the blue quad moves to
    // index 0 although it has not changed on screen.
    list.quads.erase(list.quads.begin());
    step("the first removed");
    list.clearColor = {0, 90, 0, 255};
    step("a new clear colour");
    // Uncovered: the whole window again, with the change of this frame.
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(w);
    frame();
    list.quads[0].color = {255, 255, 0, 255};
    // Blacks out the window's surface as if its contents had been lost. Repainting just the
    // recoloured quad would leave black around it, so the step passes only if the whole window is
    // refreshed.
    SDL_FillRect(SDL_GetWindowSurface(SDL_GetWindowFromID(1)), nullptr, 0);
    step("after an exposure");
}

TEST_F(SdlBackendTest, InAResizedWindowTheMouseLandsOnTheLetterboxedFrame) {
    // 450 x 800 shown in 900 x 1000: scaled by 1.25 to 562 x 1000, centred.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 900, 1000);
    // The middle of the window is the middle of the frame: 225, 400.
    push(mouse(SDL_MOUSEBUTTONDOWN, 450, 500));
    // The side bars are (900 - 562) / 2 = 169 wide, so this is the frame's bottom right corner.
    // Back in the frame's units, 562 / 1.25 is 449.6 and 1000 / 1.25 is 800; the tolerance of 1
    // takes up such rounding.
    push(mouse(SDL_MOUSEBUTTONUP, 169 + 562, 1000));
    const std::vector<InputEvent> events = frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].x, 225, 1);
    EXPECT_NEAR(events[0].y, 400, 1);
    EXPECT_NEAR(events[1].x, 450, 1);
    EXPECT_NEAR(events[1].y, 800, 1);
}

TEST_F(SdlBackendTest, TheRendererFollowsTheRequestThenSdlsHintsThenTheMachine) {
    using platform::sdl::RendererRequest;
    struct Case {
        RendererRequest request;
        // In this and the next field, null stands for an environment variable that is not set.
        const char* renderDriver;
        const char* framebufferAcceleration;
        bool gpu;
        // True when the request or a variable settled the matter, false when it was left to the
        // machine.
        bool forced;
    };
    const Case cases[] = {
        {RendererRequest::Gpu, "software", nullptr, true, true}, // the option wins
        {RendererRequest::Software, nullptr, "1", false, true},
        {RendererRequest::Auto, "software", nullptr, false, true},
        {RendererRequest::Auto, "opengl", nullptr, true, true},
        {RendererRequest::Auto, nullptr, "0", false, true},
        {RendererRequest::Auto, nullptr, "opengl", true, true},
        {RendererRequest::Auto, nullptr, nullptr, false, false}, // the dummy video driver has no GPU
    };
    for (const Case& c : cases) {
        // Both variables are set or removed for each case, so no value is carried over from the
        // row before.
        c.renderDriver != nullptr ? setenv("SDL_RENDER_DRIVER", c.renderDriver, 1) : unsetenv("SDL_RENDER_DRIVER");
        c.framebufferAcceleration != nullptr ? setenv("SDL_FRAMEBUFFER_ACCELERATION", c.framebufferAcceleration, 1)
                                             : unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        const platform::sdl::RendererDecision d = platform::sdl::decideRenderer(c.request);
        EXPECT_EQ(d.gpu, c.gpu) << d.reason;
        EXPECT_EQ(d.forced, c.forced) << d.reason;
        EXPECT_FALSE(d.reason.empty());
    }
    // The environment belongs to the whole process, so later tests would otherwise build their
    // backends under the last values set here.
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    EXPECT_TRUE(platform::sdl::isSoftwareGl("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(platform::sdl::isSoftwareGl("Mesa Software Rasterizer"));
    EXPECT_FALSE(platform::sdl::isSoftwareGl("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(platform::sdl::isSoftwareGl("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
    platform::sdl::RendererRequest r{};
    EXPECT_TRUE(platform::sdl::parseRendererRequest("gpu", r));
    EXPECT_EQ(r, RendererRequest::Gpu);
    // SDL's own driver names are not accepted as requests, although "opengl" works as a value of
    // the variables above.
    EXPECT_FALSE(platform::sdl::parseRendererRequest("opengl", r));
}

TEST_F(SdlBackendTest, TheAudioDeviceOpensInTheSpareTimeOfAFrameOnceTheFirstIsShown) {
    using platform::sdl::SdlBackend;
    // The longer of the two start times, so a frame with this much to spare has room for either.
    // The first case leaves 1'000'000 more than that and the second 1'000'000 less. The second
    // expects both to stay closed, so the shorter start time must not fit there either.
    constexpr std::int64_t kFrame = 16'666'667,
                           kEnough = std::max(SdlBackend::kAudioStartTime, SdlBackend::kGamepadStartTime);
    struct Case {
        const char* what;
        std::int64_t work; // of each frame, before its wait
        bool opens;
    };
    const Case cases[] = {
        {"frames with time to spare", kFrame - kEnough - 1'000'000, true},
        {"frames that leave too little", kFrame - kEnough + 1'000'000, false},
        {"frames so late that the count restarts", 5 * kFrame, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old backend has to be gone before the next is built; assigning over it would
        // construct the new one while the old still lived.
        backend.reset();
        platform::sdl::WindowOptions options;
        options.clock = time.clock();
        backend = std::make_unique<platform::sdl::SdlBackend>(options);
        ASSERT_EQ(backend->error(), "");
        const auto frameOfWork = [&] {
            // The frame's work is taken off the clock before the wait, which then sees only what
            // is left until the deadline. Five frames' worth puts it far past the deadline.
            time.now += c.work;
            backend->waitForNextFrame();
        };
        for (int i = 0; i < 3; ++i) {
            frameOfWork(); // nothing shown yet: nothing opened, however much time is spare
            EXPECT_FALSE(backend->audio().started());
            EXPECT_FALSE(backend->gamepads().started()) << "the gamepads wait for the first frame too";
        }
        engine::DrawList list;
        list.clearColor = {10, 20, 30, 255};
        backend->drawFrame(list);
        // The single drawn frame is enough for all of these. In the cases that open, both must be
        // there after the first wait; in the others, thirty short frames must not add up to
        // enough.
        for (int i = 0; i < 30; ++i) {
            frameOfWork(); // the first one with time to spare opens it
            EXPECT_EQ(backend->audio().started(), c.opens) << "frame " << i;
            EXPECT_EQ(backend->gamepads().started(), c.opens) << "frame " << i;
        }
    }
}

TEST_F(SdlBackendTest, WithoutAnAudioDeviceSoundsAreSilentAfterOneLogLine) {
    // The device is tried at the first sound (or once a frame is on screen).
    EXPECT_EQ(backend->playSound(QUILLMOOR_ASSETS_DIR "/sound_take.ogg", false, 1.0f), -1);
    // The same answer again, but from a backend that already knows it has no device; the count
    // below shows that it does not log a second time.
    EXPECT_EQ(backend->playSound(QUILLMOOR_ASSETS_DIR "/sound_take.ogg", false, 1.0f), -1);
    // With no device open, these three have nothing to act on and must simply return.
    backend->stopAllSounds();
    backend->pauseAllSounds();
    backend->resumeAllSounds();
    std::size_t lines = 0;
    for (const std::string& l : log) {
        lines += l.find("playing silently") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u);
}

} // namespace

namespace {

// SDL's "disk" driver plays into a file: the mixer path runs without speakers.
TEST(SdlAudio, PlaysOggEffectsWithFreshIdsAndReportsAnUnreadableFileOnce) {
    TempDir dir;
    // Both variables must be set before start(), because SDL chooses the driver and the output
    // file as it opens the device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").c_str(), 1);
    std::vector<std::string> log;
    engine::SetLogSink([&log](engine::LogLevel, const std::string& line) { log.push_back(line); });
    {
        // The inner scope destroys the audio object while the sink and the log it writes to still
        // exist.
        platform::sdl::SdlAudio audio;
        const std::string take = QUILLMOOR_ASSETS_DIR "/sound_take.ogg";
        const std::string missing = (dir.path() / "nothing.ogg").string();
        // Preloaded before the device opens: loaded as it opens.
        audio.preload(missing);
        EXPECT_TRUE(log.empty());
        audio.start();
        ASSERT_FALSE(audio.silent());
        // The one line is about the missing file: it was asked for before the start, but could
        // only be tried now.
        EXPECT_EQ(log.size(), 1u);
        audio.preload(take);
        const int first = audio.play(take, false, 1.0f);
        const int second = audio.play(take, true, 0.5f);
        // Ids of playing sounds start at 1 and grow, which keeps them apart from the -1 of a
        // failure.
        EXPECT_GE(first, 1);
        EXPECT_GT(second, first);
        audio.stop(first);
        audio.pauseAll();
        audio.resumeAll();
        // Each attempt fails, but the file was already reported when the device opened, so the log
        // gains nothing.
        EXPECT_EQ(audio.play(missing, false, 1.0f), -1);
        EXPECT_EQ(audio.play(missing, false, 1.0f), -1);
        audio.stopAll();
    }
    // The sink refers to a local vector, so it is removed before that goes out of scope.
    engine::SetLogSink({});
    std::size_t reports = 0;
    for (const std::string& l : log) {
        reports += l.find("nothing.ogg") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1u);
    // Puts back the driver the window tests use, since the environment outlasts this test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
