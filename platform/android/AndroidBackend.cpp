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

void AndroidBackend::setPainter(SurfacePainter* painter) {
    painter_ = painter;
    // The package's files stay where they are: the painter need not keep a
    // picture's pixels once they are on the context.
    if (painter_ != nullptr) {
        painter_->setPictureReader([this](const std::string& path, Picture& out) { return readPicture(path, out); });
    }
}

bool AndroidBackend::readPicture(const std::string& fullPath, Picture& out) const {
    const std::optional<std::string> bytes = readFile_(fullPath);
    if (!bytes) {
        WarnPictureNotLoaded(fullPath, "the file cannot be read");
        return false;
    }
    std::optional<DecodedPng> png = LoadPng(fullPath, *bytes);
    if (!png) return false;
    out = std::move(png->picture);
    return true;
}

engine::TextureInfo AndroidBackend::loadTexture(const std::string& fullPath) {
    Picture picture;
    if (!readPicture(fullPath, picture)) return {};
    const engine::TextureHandle handle = nextHandle_++;
    const engine::TextureInfo info{handle, picture.width, picture.height};
    // A picture the painter refuses is the empty texture, as a missing one.
    if (painter_ != nullptr && !painter_->addPicture(handle, std::move(picture), fullPath)) return {};
    return info;
}

void AndroidBackend::releaseTexture(engine::TextureHandle handle) {
    if (painter_ != nullptr) painter_->removePicture(handle);
}

void AndroidBackend::drawFrame(const engine::DrawList& /*list*/) { ++framesStepped_; }

int AndroidBackend::playSound(const std::string& fullPath, bool loop, float volume) {
    const int id = java_.playSound(fullPath, loop, volume);
    if (id < 0) {
        // A path not seen before is inserted as false, so its first failure is logged and later
        // ones are not.
        bool& reported = soundFailed_[fullPath];
        if (!reported) engine::Log(engine::LogLevel::Warning, "sound \"%s\" could not be played", fullPath.c_str());
        reported = true;
    }
    return id;
}

} // namespace platform::android
