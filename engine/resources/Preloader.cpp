/*
 * Works through a queue of asset files, handing at most one per frame() call to the picture, font
 * or sound loader.
 */
#include "engine/resources/Preloader.h"

#include "engine/audio/AudioEngine.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"

#include <algorithm>

namespace engine {

void Preloader::add(const std::vector<File>& files) {
    queue_.insert(queue_.end(), files.begin(), files.end());
    addedThisFrame_ = true;
}

void Preloader::frame() {
    if (addedThisFrame_) {
        // Only the first frame() after an add is skipped; adding before every frame would hold the
        // queue back.
        addedThisFrame_ = false;
        return;
    }
    if (queue_.empty()) return;
    auto next = queue_.begin();
    if (filesArriving() && arrived_) {
        next = std::find_if(queue_.begin(), queue_.end(), [this](const File& f) { return arrived_(f.name); });
        if (next == queue_.end()) return;
    }
    // Moved out before erase ends the element's life; a file that fails to load is therefore not
    // tried again.
    const File file = std::move(*next);
    queue_.erase(next);
    switch (file.kind) {
    case Kind::Picture: textures_.addImage(file.name); break;
    case Kind::Font: fonts_.getFont(file.name); break;
    case Kind::Sound: audio_.preload(file.name); break;
    }
}

} // namespace engine
