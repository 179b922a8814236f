#pragma once

#include "engine/backend/Backend.h"

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::headless {

// A backend without screen, speakers or clock: it keeps the last frame's
// draw list and the latest sounds played so that tests can look at them, and
// a frame happens exactly when the program asks for one.
class HeadlessBackend : public engine::Backend {
  public:
    struct PlayedSound {
        std::string path;
        bool loop;
        float volume;
        int id;
    };
    struct LoadedTexture {
        std::string path;
        int width;
        int height;
    };
    // Renders a draw list into a PNG file (a drawing backend can supply one).
    using FramePainter = std::function<bool(const engine::DrawList&, const HeadlessBackend&, const std::string& path,
                                            std::string& error)>;

    explicit HeadlessBackend(engine::Size frame = {450, 800}, float dpi = 160) : frame_(frame), dpi_(dpi) {}

    // --- Backend
    engine::Size frameSizeInPixels() const override { return frame_; }
    float screenDpi() const override { return dpi_; }
    bool waitForNextFrame() override { return true; }
    void pollInput(std::vector<engine::InputEvent>& events) override;
    engine::TextureInfo loadTexture(const std::string& fullPath) override;
    void releaseTexture(engine::TextureHandle handle) override;
    void drawFrame(const engine::DrawList& list) override;
    // Each file once, in the order first asked for, as a backend's cache
    // of decoded sounds holds it.
    void preloadSound(const std::string& fullPath) override;
    int playSound(const std::string& fullPath, bool loop, float volume) override;
    void stopSound(int id) override;
    void stopAllSounds() override;
    void pauseAllSounds() override { soundsPaused_ = true; }
    void resumeAllSounds() override { soundsPaused_ = false; }
    bool openUrl(const std::string& url) override;
    bool saveFrameAsPng(const std::string& path, std::string& error) override;

    // --- For tests and the script runner
    void setFrameSize(engine::Size frame) { frame_ = frame; }
    // Queued input is handed over at the start of the next frame. Positions
    // are frame pixels, origin top-left.
    void pushInput(const engine::InputEvent& event) { pending_.push_back(event); }
    void setFramePainter(FramePainter painter) { painter_ = std::move(painter); }

    const engine::DrawList& lastFrame() const { return lastFrame_; }
    std::size_t framesDrawn() const { return framesDrawn_; }
    // The sounds played, oldest first: the latest kKeptSounds of them, so
    // that a long session (every pack level in one run) keeps its size.
    static constexpr std::size_t kKeptSounds = 256;
    const std::deque<PlayedSound>& soundsPlayed() const { return played_; }
    std::size_t soundsPlayedInAll() const { return playedInAll_; }
    const std::vector<std::string>& soundsPreloaded() const { return preloaded_; }
    // Ids of sounds started and not stopped.
    const std::vector<int>& soundsPlaying() const { return playing_; }
    bool soundsPaused() const { return soundsPaused_; }
    void clearSounds() { played_.clear(); }
    const std::vector<std::string>& urlsOpened() const { return urls_; }
    // Plays a system that has nothing to open addresses with: openUrl still
    // records the address but reports failure.
    void refuseUrls(bool refuse) { refuseUrls_ = refuse; }
    // The texture behind a handle, or null.
    const LoadedTexture* texture(engine::TextureHandle handle) const;

  private:
    engine::Size frame_;
    float dpi_;
    std::deque<engine::InputEvent> pending_;
    engine::DrawList lastFrame_;
    std::size_t framesDrawn_ = 0;
    std::unordered_map<engine::TextureHandle, LoadedTexture> textures_;
    engine::TextureHandle nextHandle_ = 1;
    std::deque<PlayedSound> played_;
    std::size_t playedInAll_ = 0;
    std::vector<std::string> preloaded_;
    std::vector<int> playing_;
    int nextSoundId_ = 1;
    bool soundsPaused_ = false;
    std::vector<std::string> urls_;
    bool refuseUrls_ = false;
    FramePainter painter_;
};

} // namespace platform::headless
