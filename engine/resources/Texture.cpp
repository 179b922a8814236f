/*
 * Gives the handle back to the backend on destruction, and has the cache read a reserved texture
 * when settle() is called.
 */
#include "engine/resources/Texture.h"

#include "engine/backend/Backend.h"
#include "engine/resources/TextureCache.h"

namespace engine {

Texture::~Texture() {
    if (owner_ && handle_ != kNoTexture) owner_->releaseTexture(handle_);
}

void Texture::settle() const {
    if (loader_ != nullptr) loader_->read(*this);
}

} // namespace engine
