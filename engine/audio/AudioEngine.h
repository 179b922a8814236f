#pragma once

#include <string>
#include <unordered_set>

namespace engine {

class Backend;
class FileUtils;
class LoadRecord;

// Sound effects and music by file name, played through the backend.
class AudioEngine {
  public:
    static constexpr int kInvalidId = -1;

    explicit AudioEngine(FileUtils& files, LoadRecord* record = nullptr) : files_(files), record_(record) {}
    void setBackend(Backend* backend);

    // Readies a sound once; asking again for one already readied on this
    // backend does nothing. A sound played without it is readied then.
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

    // Notes the first use of a sound on this backend in the load record.
    void noteFirstUse(const std::string& file);

    FileUtils& files_;
    LoadRecord* record_;
    Backend* backend_ = nullptr;
    std::unordered_set<std::string> ready_;
};

} // namespace engine
