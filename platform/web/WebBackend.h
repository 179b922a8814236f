#pragma once

#include "engine/Application.h"
#include "engine/backend/Backend.h"
#include "platform/common/SurfacePainter.h"
#include "platform/web/CanvasFit.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebGamepads.h"
#include "platform/web/WebInput.h"

#include <memory>
#include <string>

namespace platform::web {

// The engine's platform in a web page: the page's "#canvas" (a WebGL 1
// context the GPU painter draws on), its mouse, touches, keys and gamepads, Web Audio,
// and new tabs for URLs.
// The page's frame loop (requestAnimationFrame) calls the engine once a
// frame, so waitForNextFrame only says go on.
class WebBackend : public engine::Backend {
  public:
    // Sizes the canvas for the window as it is now (its shape stays for the
    // page's life) and asks for a drawing context with these attributes.
    explicit WebBackend(const engine::SurfaceAttributes& surface);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Readies the painter on the context (its shaders): a step of its own,
    // so that the start's work comes in several short tasks. False, with
    // error() saying why, when the page cannot draw.
    bool startPainting();
    // Empty, or why the page cannot show the game.
    const std::string& error() const { return error_; }

    // Follows the window's size (looked at once a frame): same shape, new
    // size. True when the drawing buffer changed since the last call.
    bool takeResize();
    // Whether the page is hidden (another tab, a minimised window) now.
    bool pageHidden() const;
    const WebAudio& audio() const { return audio_; }
    // Going to the background and back, reported in the input stream.
    void pageVisibility(bool hidden) {
        input_.lifecycle(hidden ? engine::InputEvent::Type::EnterBackground
                                : engine::InputEvent::Type::EnterForeground);
    }

    // --- Backend
    engine::Size frameSizeInPixels() const override;
    float screenDpi() const override;
    bool waitForNextFrame() override { return error_.empty(); }
    void pollInput(std::vector<engine::InputEvent>& events) override {
        input_.take(events);
        gamepads_.poll(events);
    }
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

    // The browser took the drawing context away (too many pages with one, a
    // GPU reset), or gave it back: pictures are uploaded again then.
    void contextLost();
    void contextRestored();
    // How often each has happened (the page's tests wait on them).
    int contextLosses() const { return contextLosses_; }
    int contextRestores() const { return contextRestores_; }
    // Frames painted: a frame the same as the one on the canvas is not.
    int paints() const { return paints_; }

  private:
    void layOut();

    std::string error_;
    double aspect_ = 1.5;
    CanvasBox box_;
    bool resized_ = false;
    // The canvas keeps showing the last frame painted: a frame that would
    // paint the same is not painted again (no GL work, and the browser need
    // not composite the canvas anew), unless the canvas changed since.
    engine::DrawList lastFrame_;
    engine::Rect lastViewport_;
    bool repaint_ = true;
    bool picturesAdded_ = false; // since the last frame: uploaded in this one, painted or not
    int paints_ = 0;
    int context_ = 0;
    bool painting_ = false;
    std::unique_ptr<SurfacePainter> painter_;
    WebInput input_;
    WebGamepads gamepads_;
    WebAudio audio_;
    engine::TextureHandle nextTexture_ = 1;
    int contextLosses_ = 0, contextRestores_ = 0;
};

} // namespace platform::web
