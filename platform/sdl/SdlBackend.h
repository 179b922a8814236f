#pragma once
// The desktop backend: a window the size of the emulated phone's frame, the
// mouse as the finger, Escape and Backspace as the Back key, the keyboard's
// and gamepads' keys, sounds through SDL2_mixer, frames paced at 60 per second.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/TextureRef.h"
#include "platform/sdl/GlWindowPainter.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextureStore.h"
#include "platform/sdl/WindowFit.h"
#include "platform/sdl/WindowSurfacePainter.h"

namespace platform::sdl {

struct WindowOptions {
    int width = 450;
    int height = 800;
    std::string title = "Quillmoor";
    RendererRequest renderer = RendererRequest::Auto;
    PacerClock clock = PacerClock::Monotonic();
};

class SdlBackend : public engine::Backend {
  public:
    explicit SdlBackend(const WindowOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Empty when the window and renderer were made.
    const std::string& error() const { return error_; }

    engine::Size frameSizeInPixels() const override;
    bool waitForNextFrame() override;
    void pollInput(std::vector<engine::InputEvent>& events) override;
    engine::TextureInfo loadTexture(const std::string& fullPath) override;
    void releaseTexture(engine::TextureHandle handle) override;
    void drawFrame(const engine::DrawList& list) override;
    void preloadSound(const std::string& fullPath) override { audio_.preload(fullPath); }
    int playSound(const std::string& fullPath, bool loop, float volume) override {
        return audio_.play(fullPath, loop, volume);
    }
    void stopSound(int id) override { audio_.stop(id); }
    void stopAllSounds() override { audio_.stopAll(); }
    void pauseAllSounds() override { audio_.pauseAll(); }
    void resumeAllSounds() override { audio_.resumeAll(); }
    void shutdownAudio() override { audio_.shutdown(); }
    bool openUrl(const std::string& url) override;
    bool saveFrameAsPng(const std::string& path, std::string& error) override;

    // Ends the program at the next frame, as closing the window does.
    void requestQuit() { quit_ = true; }
    // Frames really painted: a frame whose draw list equals the last one's
    // is left on screen as it is.
    std::size_t framesPainted() const { return framesPainted_; }
    const SdlAudio& audio() const { return audio_; }
    const SdlGamepads& gamepads() const { return gamepads_; }
    // Opening the audio device takes a few milliseconds: done in a frame's
    // spare time only when at least this much is left (or at the first sound).
    static constexpr std::int64_t kAudioStartTime = 8'000'000;
    // Starting SDL's game controller took 0.5 to 10 ms here (the machine's load).
    static constexpr std::int64_t kGamepadStartTime = 8'000'000;
    bool drawsOnGpu() const { return gpu_ != nullptr; }

  private:
    bool openWindow(const WindowOptions& options);
    // False (with the reason in `decision`) when the GPU painter cannot draw.
    bool openGpuWindow(const WindowOptions& options, const WindowSize& window, RendererDecision& decision);
    WindowSize windowSizeOnScreen() const;
    void handle(const SDL_Event& event);
    void pace();
    SDL_FPoint toFrame(int x, int y) const;

    std::string error_;
    int width_, height_;
    bool videoUp_ = false;
    WindowPtr window_;
    std::unique_ptr<WindowPainter> painter_;
    GlWindowPainter* gpu_ = nullptr; // the painter when it is the GPU's
    TextureStore textures_;
    std::unordered_map<engine::TextureHandle, std::string> paths_;
    SdlAudio audio_;
    SdlGamepads gamepads_;
    std::vector<engine::InputEvent> pending_;
    engine::DrawList lastFrame_;
    bool fingerDown_ = false;
    bool quit_ = false;
    bool background_ = false;
    bool repaint_ = true;
    std::size_t framesPainted_ = 0;
    FramePacer pacer_;
};

} // namespace platform::sdl
