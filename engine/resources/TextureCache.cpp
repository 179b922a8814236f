/*
 * Keeps pictures by the name they were asked for, loaded through the backend at once by addImage
 * or later for a reserved texture. A reserved texture points back to this cache; its settle()
 * calls read(), which fills in that same object, so references handed out earlier see the pixels
 * too. Changing the backend or destroying the cache empties it and detaches the textures it still
 * holds from both.
 */
#include "engine/resources/TextureCache.h"

#include "engine/Log.h"
#include "engine/backend/Backend.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LoadRecord.h"

namespace engine {

TextureCache::~TextureCache() { removeAllTextures(); }

void TextureCache::setBackend(Backend* backend) {
    if (backend == backend_) return;
    removeAllTextures();
    backend_ = backend;
}

bool TextureCache::find(const std::string& name, std::string& path) {
    path = files_.fullPathForFilename(name);
    if (!path.empty() && backend_) return true;
    if (!reportedMissing_[name]) {
        reportedMissing_[name] = true;
        Log(LogLevel::Warning, "picture \"%s\" not found", name.c_str());
    }
    return false;
}

Ref<Texture> TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        it->second->settle();
        return it->second;
    }
    std::string path;
    // A miss stores nothing in textures_, so a file that turns up later is still found.
    if (!find(name, path)) return nullptr;
    const TextureInfo info = backend_->loadTexture(path);
    if (record_) record_->add(name);
    auto texture = make<Texture>(backend_, info.handle, info.pixelWidth, info.pixelHeight, path);
    textures_[name] = texture;
    return texture;
}

Ref<Texture> TextureCache::reserveImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::string path = files_.fullPathForFilename(name);
    // A file still on its way is reserved by its name, looked for when read.
    if (path.empty() && backend_ && backend_->assetsArriving()) {
        path = name;
    } else if (!find(name, path)) {
        return nullptr;
    }
    auto texture = make<Texture>(this, path);
    textures_[name] = texture;
    return texture;
}

void TextureCache::read(const Texture& texture) {
    // Cleared first, so further settle() calls do nothing; a texture that cannot be read is tried
    // once and then stays empty.
    texture.loader_ = nullptr;
    std::string path;
    // The path may still be the bare name of a file reserved while on its way; this lookup turns
    // it into a real path.
    if (!backend_ || !find(texture.path(), path)) return;
    texture.path_ = path;
    const TextureInfo info = backend_->loadTexture(path);
    texture.owner_ = backend_;
    texture.handle_ = info.handle;
    texture.width_ = info.pixelWidth;
    texture.height_ = info.pixelHeight;
    if (record_) {
        // The record takes names as asked for, but the texture knows only its path, so its entry
        // is found by identity.
        for (const auto& [name, cached] : textures_) {
            if (cached.get() == &texture) record_->add(name);
        }
    }
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

void TextureCache::removeAllTextures() {
    // Sprites may still hold textures; they must not reach a backend that is gone.
    for (auto& [name, texture] : textures_) texture->detachBackend();
    // The textures had to be detached before this: handle() now loads nothing for one still
    // reserved, and the destructors run by clear() do not release a handle a second time.
    if (backend_) {
        for (auto& [name, texture] : textures_) {
            if (texture->referenceCount() == 1 && texture->handle() != kNoTexture)
                backend_->releaseTexture(texture->handle());
        }
    }
    textures_.clear();
}

} // namespace engine
