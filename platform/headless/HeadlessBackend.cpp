/*
 * Records what the program asks of it instead of showing or playing anything. Queued input leaves
 * through pollInput, which empties the queue, while frames, sounds and addresses collect in
 * members that the accessors read back. Textures are kept as path and size under a handle, with no
 * pixels.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/common/PngSize.h"

#include <algorithm>

namespace platform::headless {

void HeadlessBackend::pollInput(std::vector<engine::InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

engine::TextureInfo HeadlessBackend::loadTexture(const std::string& fullPath) {
    // Only the size matters here; it comes from the header, checked as a
    // decoding backend checks it.
    const auto size = AcceptPictureFile(fullPath);
    if (!size) return {};
    // A refused file uses up no handle, and loading one path twice gives two independent handles.
    const engine::TextureHandle handle = nextHandle_++;
    textures_[handle] = {fullPath, size->width, size->height};
    return {handle, size->width, size->height};
}

void HeadlessBackend::releaseTexture(engine::TextureHandle handle) { textures_.erase(handle); }

const HeadlessBackend::LoadedTexture* HeadlessBackend::texture(engine::TextureHandle handle) const {
    auto it = textures_.find(handle);
    return it == textures_.end() ? nullptr : &it->second;
}

void HeadlessBackend::drawFrame(const engine::DrawList& list) {
    // Assigning into the kept vector reuses its storage once it is big enough.
    lastFrame_.quads.assign(list.quads.begin(), list.quads.end());
    lastFrame_.clearColor = list.clearColor;
    ++framesDrawn_;
}

void HeadlessBackend::preloadSound(const std::string& fullPath) {
    if (std::find(preloaded_.begin(), preloaded_.end(), fullPath) == preloaded_.end()) preloaded_.push_back(fullPath);
}

int HeadlessBackend::playSound(const std::string& fullPath, bool loop, float volume) {
    const int id = nextSoundId_++;
    // Dropping the oldest entry before adding keeps the log at kKeptSounds or fewer. The id in
    // playing_ is separate and stays until stopSound or stopAllSounds removes it, even after its
    // log entry has gone.
    if (played_.size() == kKeptSounds) played_.pop_front();
    played_.push_back({fullPath, loop, volume, id});
    ++playedInAll_;
    playing_.push_back(id);
    return id;
}

void HeadlessBackend::stopSound(int id) { std::erase(playing_, id); }

void HeadlessBackend::stopAllSounds() { playing_.clear(); }

bool HeadlessBackend::openUrl(const std::string& url) {
    urls_.push_back(url);
    return !refuseUrls_;
}

bool HeadlessBackend::saveFrameAsPng(const std::string& path, std::string& error) {
    if (!painter_) return Backend::saveFrameAsPng(path, error);
    // The painter also receives this backend, so it can look up the list's texture handles through
    // texture().
    return painter_(lastFrame_, *this, path, error);
}

} // namespace platform::headless
