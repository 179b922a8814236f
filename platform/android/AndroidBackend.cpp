#include "platform/android/AndroidBackend.h"

#include "engine/Log.h"
#include "platform/common/PngDecoder.h"
#include "platform/common/PngSize.h"

namespace platform::android {

void AndroidBackend::pollInput(std::vector<engine::InputEvent>& events) {
    // The queue keeps its storage, so a steady frame allocates nothing here.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

engine::TextureInfo AndroidBackend::loadTexture(const std::string& fullPath) {
    const std::optional<std::string> bytes = readFile_(fullPath);
    if (!bytes) {
        WarnPictureNotLoaded(fullPath, "the file cannot be read");
        return {};
    }
    std::optional<DecodedPng> png = LoadPng(fullPath, *bytes);
    if (!png) return {};
    const engine::TextureHandle handle = nextHandle_++;
    const engine::TextureInfo info{handle, png->picture.width, png->picture.height};
    // A picture the painter refuses is the empty texture, as a missing one.
    if (painter_ != nullptr && !painter_->addPicture(handle, std::move(png->picture), fullPath)) return {};
    return info;
}

void AndroidBackend::releaseTexture(engine::TextureHandle handle) {
    if (painter_ != nullptr) painter_->removePicture(handle);
}

void AndroidBackend::drawFrame(const engine::DrawList& /*list*/) { ++framesStepped_; }

int AndroidBackend::playSound(const std::string& fullPath, bool loop, float volume) {
    const int id = java_.playSound(fullPath, loop, volume);
    if (id < 0) {
        bool& reported = soundFailed_[fullPath];
        if (!reported) engine::Log(engine::LogLevel::Warning, "sound \"%s\" could not be played", fullPath.c_str());
        reported = true;
    }
    return id;
}

} // namespace platform::android
