/*
 * Connects the phone's surface, input and lifecycle callbacks to the engine. surfaceCreated starts
 * the painter and launches the app if it is not running; drawFrame then steps the frames that are
 * due and paints the latest draw list. Input is queued in the backend for the director's loop to
 * collect. launched_ guards the stepping and the queueing, as the director exists for sure only
 * between launch and finish.
 */
#include "platform/android/GameSurface.h"

#include "platform/android/AndroidKeys.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"

#include <chrono>

namespace platform::android {

namespace {

// Used only to measure durations; the frame clock runs on the time passed to drawFrame.
std::int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<std::string> ReadThroughEngine(const std::string& path) {
    return engine::Director::Get().getFileUtils().getDataFromFile(path);
}

} // namespace

GameSurface::GameSurface(JavaSide& java, std::unique_ptr<SurfacePainter> painter,
                         std::function<void()> startApplication)
    : java_(java), assets_(java), backend_(java, ReadThroughEngine), painter_(std::move(painter)),
      startApplication_(std::move(startApplication)) {
    // The backend borrows the painter while this object owns it. A null painter is allowed: the
    // game then steps without painting.
    backend_.setPainter(painter_.get());
}

GameSurface::~GameSurface() {
    // The engine must not call into a backend that is gone.
    if (engine::Director* director = engine::Director::IfAlive()) {
        // Both are detached only if they are still this object's own, so that a backend or asset
        // source set by someone else stays in place.
        if (director->getBackend() == &backend_) director->setBackend(nullptr);
        if (director->getFileUtils().getAssetSource() == &assets_) director->getFileUtils().setAssetSource(nullptr);
    }
}

void GameSurface::surfaceCreated(engine::Size frame, float dpi, const std::string& writableDirectory) {
    backend_.setFrame(frame, dpi);
    // Worked out anew for each surface, so painting resumes here after contextLost has stopped it.
    painterReady_ = painter_ != nullptr && painter_->start(frame);
    if (!launched_) {
        launch(frame, dpi, writableDirectory);
        return;
    }
    if (engine::View* view = engine::Director::Get().getView()) view->setFrameSize(frame);
}

// The file paths, asset source and backend are in place before the application starts, because its
// start-up code may load files and pictures. If the start fails, launched_ stays false and the
// next surfaceCreated tries again, reusing a delegate that already exists.
void GameSurface::launch(engine::Size frame, float dpi, const std::string& writableDirectory) {
    engine::Director& director = engine::Director::Get();
    director.getFileUtils().setWritablePath(writableDirectory);
    director.getFileUtils().setAssetSource(&assets_);
    director.setBackend(&backend_);
    if (engine::View* view = director.getView()) {
        view->setFrameSize(frame);
        view->setDpi(dpi);
    }
    if (engine::ApplicationOwner::Current() == nullptr && startApplication_) startApplication_();
    engine::ApplicationDelegate* app = engine::ApplicationOwner::Current();
    if (app == nullptr || !app->onLaunchFinished()) {
        engine::Log(engine::LogLevel::Error, "GameSurface: the app did not start");
        return;
    }
    launched_ = true;
    ++launches_;
    // Start-up time must not count as missed frames; the first draw callback runs exactly one.
    clock_.reset();
}

void GameSurface::surfaceChanged(engine::Size frame) {
    backend_.setFrame(frame, backend_.screenDpi());
    if (painterReady_) painter_->resize(frame);
    if (engine::View* view = engine::Director::Get().getView()) view->setFrameSize(frame);
}

void GameSurface::drawFrame(std::int64_t nanos) {
    if (!launched_) return;
    engine::Director& director = engine::Director::Get();
    const std::int64_t begin = SteadyNanos();
    const int due = clock_.framesDue(nanos, director.getAnimationInterval());
    // The end is checked before each step, so catch-up frames left over are not run once the game
    // has ended.
    for (int i = 0; i < due && !director.hasEnded(); ++i) director.mainLoop();
    const std::int64_t stepped = SteadyNanos();
    lastUpdateNanos_ = stepped - begin;
    if (director.hasEnded()) {
        // finish destroys the director, which leaves the local reference dangling; hence the
        // return before any painting.
        finish();
        return;
    }
    // Also when no frame was due: the surface shows only what each callback paints.
    if (painterReady_ && director.getView() != nullptr) painter_->paint(director.getLastDrawList(), director.getView());
    lastPaintNanos_ = SteadyNanos() - stepped;
}

void GameSurface::finish() {
    // Cleared first, so that later callbacks find the game stopped and do not reach for the
    // destroyed director.
    launched_ = false;
    java_.quit();
    // The delegate saves on its way out, while the engine is still up.
    engine::ApplicationOwner::Destroy();
    engine::Director::Destroy();
}

void GameSurface::touch(engine::InputEvent::Type phase, int id, float x, float y) {
    if (launched_) backend_.queue(engine::InputEvent::touch(phase, id, x, y));
}

// Back arrives as one event, so the press and the release are queued together. False means the
// game did not take it, either because it is not running or because its end was already requested.
bool GameSurface::back() {
    if (!launched_ || engine::Director::Get().isEndRequested()) return false;
    backend_.queue(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyPressed, engine::KeyCode::Back));
    backend_.queue(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyReleased, engine::KeyCode::Back));
    return true;
}

// False is returned only for keys the game has no use for. A known key counts as handled even when
// nothing is queued, as before launch or for a held key that does not repeat.
bool GameSurface::key(bool down, int androidKeyCode, int metaState, int repeatCount) {
    const EngineKey key = EngineKeyOf(androidKeyCode, metaState);
    if (key.code == engine::KeyCode::None) return false;
    if (!launched_) return true;
    if (down && repeatCount > 0 && !engine::KeyRepeats(key.code)) return true;
    backend_.queue(engine::InputEvent::keyEvent(
        down ? engine::InputEvent::Type::KeyPressed : engine::InputEvent::Type::KeyReleased, key.code, key.modifiers));
    return true;
}

void GameSurface::pause() {
    if (!launched_) return;
    backend_.queue(engine::InputEvent::lifecycle(engine::InputEvent::Type::EnterBackground));
    // Handed over now, not at the next frame: none comes while in the
    // background, and the sound must stop now. A stopped loop steps nothing.
    engine::Director::Get().mainLoop();
    // Otherwise the time spent in the background would come due as up to four catch-up frames.
    clock_.reset();
}

void GameSurface::resume() {
    if (!launched_) return;
    backend_.queue(engine::InputEvent::lifecycle(engine::InputEvent::Type::EnterForeground));
    // Reset again because a draw callback after pause would have restarted the count. The queued
    // event waits for the next frame.
    clock_.reset();
}

void GameSurface::contextLost() {
    if (painter_ != nullptr) painter_->contextLost();
    // Stops painting and resizing until surfaceCreated starts the painter again; drawFrame still
    // steps the game meanwhile.
    painterReady_ = false;
}

} // namespace platform::android
