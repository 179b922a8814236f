#pragma once

#include <optional>
#include <string>

namespace platform::android {

// What the app's Java side does for the game: the package's assets, sound,
// opening a URL and ending the activity. On a phone these are static methods
// of the glue class (JniJavaSide); tests may stand in for them.
class JavaSide {
  public:
    virtual ~JavaSide() = default;

    virtual bool assetExists(const std::string& name) = 0;
    // The asset's bytes; nothing when the package has no such asset.
    virtual std::optional<std::string> assetBytes(const std::string& name) = 0;

    virtual void preloadSound(const std::string& name) = 0;
    // An id for the playing sound, or -1 when nothing was started.
    virtual int playSound(const std::string& name, bool loop, float volume) = 0;
    virtual void stopSound(int id) = 0;
    virtual void stopAllSounds() = 0;
    virtual void pauseAllSounds() = 0;
    virtual void resumeAllSounds() = 0;

    virtual bool openUrl(const std::string& url) = 0;
    // The game has ended: the activity finishes.
    virtual void quit() = 0;
};

} // namespace platform::android
