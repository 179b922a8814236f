#pragma once

#include "engine/backend/Backend.h"
#include "platform/android/JavaSide.h"
#include "platform/common/SurfacePainter.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::android {

// The engine's backend on a phone. Its frames are driven from outside (the
// renderer's draw callback), so waiting for a frame returns at once and
// drawing only marks the frame: the renderer paints the director's last list
// once per callback, however many frames it stepped. Input arrives queued
// from the JNI entry points on the same thread; pictures are decoded from
// the bytes the file reader gives (the package's assets through Java) and
// handed to the painter; sound and URLs go to the Java side.
class AndroidBackend : public engine::Backend {
  public:
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
    AndroidBackend(JavaSide& java, FileReader readFile) : java_(java), readFile_(std::move(readFile)) {}

    void setFrame(engine::Size frame, float dpi) {
        frame_ = frame;
        dpi_ = dpi;
    }
    // Not owned; null draws nothing. Pictures loaded from then on go to it,
    // and it may read them again from the files.
    void setPainter(SurfacePainter* painter);
    void queue(const engine::InputEvent& event) { pending_.push_back(event); }
    std::size_t framesStepped() const { return framesStepped_; }

    // --- Backend
    engine::Size frameSizeInPixels() const override { return frame_; }
    float screenDpi() const override { return dpi_; }
    bool waitForNextFrame() override { return true; }
    void pollInput(std::vector<engine::InputEvent>& events) override;
    engine::TextureInfo loadTexture(const std::string& fullPath) override;
    void releaseTexture(engine::TextureHandle handle) override;
    void drawFrame(const engine::DrawList& list) override;
    void preloadSound(const std::string& fullPath) override { java_.preloadSound(fullPath); }
    int playSound(const std::string& fullPath, bool loop, float volume) override;
    void stopSound(int id) override { java_.stopSound(id); }
    void stopAllSounds() override { java_.stopAllSounds(); }
    void pauseAllSounds() override { java_.pauseAllSounds(); }
    void resumeAllSounds() override { java_.resumeAllSounds(); }
    bool openUrl(const std::string& url) override { return java_.openUrl(url); }

  private:
    bool readPicture(const std::string& fullPath, Picture& out) const;

    JavaSide& java_;
    FileReader readFile_;
    SurfacePainter* painter_ = nullptr;
    engine::Size frame_{320, 480};
    float dpi_ = 160;
    std::vector<engine::InputEvent> pending_;
    engine::TextureHandle nextHandle_ = 1;
    std::size_t framesStepped_ = 0;
    // Sounds that failed once are reported once, not at every play.
    std::unordered_map<std::string, bool> soundFailed_;
};

} // namespace platform::android
