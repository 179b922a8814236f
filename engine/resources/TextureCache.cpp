/*
 * Keeps one shared texture per requested name and loads it through the current backend on the
 * first request. The textures it hands out may outlive their cache entry, so changing the backend
 * or destroying the cache first cuts their link to it.
 */
#include "engine/resources/TextureCache.h"

#include "engine/Log.h"
#include "engine/backend/Backend.h"
#include "engine/resources/FileUtils.h"

namespace engine {

TextureCache::~TextureCache() { removeAllTextures(); }

void TextureCache::setBackend(Backend* backend) {
    if (backend == backend_) return;
    // Must run before backend_ changes, because the handles have to go back to the backend that
    // issued them.
    removeAllTextures();
    backend_ = backend;
}

Ref<Texture> TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const std::string path = files_.fullPathForFilename(name);
    // Null is not stored in textures_, so a later call tries again; only the warning is limited to
    // once per name.
    if (path.empty() || !backend_) {
        if (!reportedMissing_[name]) {
            reportedMissing_[name] = true;
            Log(LogLevel::Warning, "picture \"%s\" not found", name.c_str());
        }
        return nullptr;
    }
    const TextureInfo info = backend_->loadTexture(path);
    auto texture = make<Texture>(backend_, info.handle, info.pixelWidth, info.pixelHeight, path);
    textures_[name] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Drops only the cache's reference; if it was the last one, the destructor releases the handle.
void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

void TextureCache::removeAllTextures() {
    // Sprites may still hold textures; they must not reach a backend that is gone.
    for (auto& [name, texture] : textures_) texture->detachBackend();
    if (backend_) {
        for (auto& [name, texture] : textures_) {
            // A count of 1 means only the cache holds it. The destructor can no longer release the
            // handle, since the texture is already detached, so it is done here.
            if (texture->referenceCount() == 1) backend_->releaseTexture(texture->handle());
        }
    }
    textures_.clear();
}

} // namespace engine
