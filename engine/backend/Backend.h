#pragma once

#include "engine/backend/DrawList.h"
#include "engine/backend/InputEvent.h"

#include <string>
#include <vector>

namespace engine {

// What a picture turned into when the backend loaded it. A picture that
// could not be read gives handle 0 and size 0 × 0 (an empty texture).
struct TextureInfo {
    TextureHandle handle = kNoTexture;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// The narrow surface between the engine and a platform. One frame of the
// engine: pollInput, then the engine updates, then drawFrame. The program's
// loop asks waitForNextFrame before each frame.
class Backend {
  public:
    virtual ~Backend() = default;

    // --- Screen
    // The frame (window or phone screen) in pixels.
    virtual Size frameSizeInPixels() const = 0;
    // Dots per inch of the screen.
    virtual float screenDpi() const { return 160.0f; }

    // --- Frames
    // Blocks until the next frame is due; false when the program should stop
    // (window closed). Headless returns at once: one call is one frame.
    virtual bool waitForNextFrame() = 0;

    // --- Input
    // Appends everything that happened since the last call.
    virtual void pollInput(std::vector<InputEvent>& events) = 0;

    // --- Pictures
    // Loads the picture file at this full path. Never fails hard: a missing or
    // unreadable file gives an empty TextureInfo.
    virtual TextureInfo loadTexture(const std::string& fullPath) = 0;
    virtual void releaseTexture(TextureHandle handle) { (void)handle; }

    // --- Drawing
    // Paints the quads in order. The list stays valid only during the call.
    virtual void drawFrame(const DrawList& list) = 0;

    // --- Sound (paths are full paths)
    virtual void preloadSound(const std::string& fullPath) { (void)fullPath; }
    // Returns an id for the playing sound, or -1 when nothing was started.
    virtual int playSound(const std::string& fullPath, bool loop, float volume) = 0;
    virtual void stopSound(int id) { (void)id; }
    virtual void stopAllSounds() = 0;
    virtual void pauseAllSounds() = 0;
    virtual void resumeAllSounds() = 0;
    virtual void shutdownAudio() {}

    // --- Asset files
    // True while asset files are still on their way (a page whose files
    // stream in after its first frame): a file missing now may yet come.
    virtual bool assetsArriving() const { return false; }
    // While files arrive: whether this file, there now, is ready to be read
    // (the page's decoding worker may still be on it).
    virtual bool assetReady(const std::string& fullPath) const {
        (void)fullPath;
        return true;
    }

    // --- Optional capabilities
    // Hands a URL to the system's opener; false when the platform cannot.
    virtual bool openUrl(const std::string& url) {
        (void)url;
        return false;
    }
    // Renders the last drawn frame into a PNG file. A backend that cannot
    // draw says why in `error` and returns false.
    virtual bool saveFrameAsPng(const std::string& path, std::string& error) {
        (void)path;
        error = "no drawing backend is linked";
        return false;
    }
};

} // namespace engine
