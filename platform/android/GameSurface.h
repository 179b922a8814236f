#pragma once

#include "engine/backend/InputEvent.h"
#include "platform/android/AndroidBackend.h"
#include "platform/common/FrameClock.h"
#include "platform/android/JavaAssets.h"
#include "platform/android/JavaSide.h"
#include "platform/common/SurfacePainter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::android {

// The native side of the app's renderer: everything the JNI entry points do,
// on the renderer's thread. The first surface launches the game; later ones
// (a new context after the old one was lost, a rotation) only give the
// painter its new context and the view its size. The game ending (the main
// menu's quit) finishes the activity, saves and tears the engine down, so
// that an activity started again in the same process launches afresh.
class GameSurface {
  public:
    // `startApplication` installs the game's application delegate (the
    // start-up entry point). `painter` may be null: nothing is drawn.
    GameSurface(JavaSide& java, std::unique_ptr<SurfacePainter> painter, std::function<void()> startApplication);
    ~GameSurface();
    GameSurface(const GameSurface&) = delete;
    GameSurface& operator=(const GameSurface&) = delete;

    void surfaceCreated(engine::Size frame, float dpi, const std::string& writableDirectory);
    void surfaceChanged(engine::Size frame);
    // One callback of the renderer at `nanos` of its clock: the frames due,
    // then the last frame painted.
    void drawFrame(std::int64_t nanos);
    // Frame pixels, origin top-left. Ignored before the launch.
    void touch(engine::InputEvent::Type phase, int id, float x, float y);
    // The Back key; false when no game is running to take it (before the
    // launch, after the end), so the activity does what Back does by default.
    bool back();
    // A key of the phone pressed (`down`) or let go, as Android tells it;
    // false for a key the game does not use. Held keys repeat only where a
    // repeat means something (a move).
    bool key(bool down, int androidKeyCode, int metaState, int repeatCount);
    void pause();
    void resume();
    void contextLost();

    bool launched() const { return launched_; }
    // Figures for tests and benchmarks: time spent in the last callback
    // stepping the game and painting, in nanoseconds of the steady clock.
    std::int64_t lastUpdateNanos() const { return lastUpdateNanos_; }
    std::int64_t lastPaintNanos() const { return lastPaintNanos_; }
    int launches() const { return launches_; }

  private:
    void launch(engine::Size frame, float dpi, const std::string& writableDirectory);
    void finish();

    JavaSide& java_;
    JavaAssets assets_;
    AndroidBackend backend_;
    std::unique_ptr<SurfacePainter> painter_;
    std::function<void()> startApplication_;
    FrameClock clock_;
    bool launched_ = false;
    bool painterReady_ = false;
    int launches_ = 0;
    std::int64_t lastUpdateNanos_ = 0;
    std::int64_t lastPaintNanos_ = 0;
};

} // namespace platform::android
