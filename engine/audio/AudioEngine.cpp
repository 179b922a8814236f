/*
 * Forwards sound calls to the current backend, and does nothing while none is set. Names are
 * remembered as given, while the backend gets resolved paths.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/backend/Backend.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LoadRecord.h"

namespace engine {

std::string AudioEngine::resolve(const std::string& file) const {
    std::string path = files_.fullPathForFilename(file);
    return path.empty() ? file : path;
}

void AudioEngine::setBackend(Backend* backend) {
    // A different backend has readied nothing yet; setting the same one again keeps the names.
    if (backend != backend_) ready_.clear();
    backend_ = backend;
}

void AudioEngine::noteFirstUse(const std::string& file) {
    // The insert succeeds only for a new name, so playing a file twice records it once.
    if (ready_.insert(file).second && record_) record_->add(file);
}

void AudioEngine::preload(const std::string& file) {
    if (!backend_ || ready_.count(file) != 0) return;
    noteFirstUse(file);
    backend_->preloadSound(resolve(file));
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    if (!backend_) return kInvalidId;
    // Marking the name here makes a later preload of it return early.
    noteFirstUse(file);
    return backend_->playSound(resolve(file), loop, volume);
}

void AudioEngine::stop(int id) {
    if (backend_) backend_->stopSound(id);
}

void AudioEngine::stopAll() {
    if (backend_) backend_->stopAllSounds();
}

void AudioEngine::pauseAll() {
    if (backend_) backend_->pauseAllSounds();
}

void AudioEngine::resumeAll() {
    if (backend_) backend_->resumeAllSounds();
}

void AudioEngine::end() {
    if (!backend_) return;
    backend_->stopAllSounds();
    backend_->shutdownAudio();
    // With the pointer null, a second end() returns before reaching shutdownAudio.
    backend_ = nullptr;
    ready_.clear();
}

} // namespace engine
