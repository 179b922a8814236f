#pragma once

#include <string>

namespace engine {

class Backend;
class FileUtils;

// Sound effects and music by file name, played through the backend.
class AudioEngine {
  public:
    static constexpr int kInvalidId = -1;

    explicit AudioEngine(FileUtils& files) : files_(files) {}
    void setBackend(Backend* backend) { backend_ = backend; }

    void preload(const std::string& file);
    // Returns the play id, or kInvalidId when nothing was started.
    int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    void stop(int id);
    void stopAll();
    void pauseAll();
    void resumeAll();
    // Stops everything; later calls start nothing until the backend is set again.
    void end();

  private:
    // The full path when the file is found, else the name as given, so that a
    // backend can still report what was asked for.
    std::string resolve(const std::string& file) const;

    FileUtils& files_;
    Backend* backend_ = nullptr;
};

} // namespace engine
