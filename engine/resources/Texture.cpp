/*
 * Gives a dying texture's handle back to the backend that loaded it.
 */
#include "engine/resources/Texture.h"

#include "engine/backend/Backend.h"

namespace engine {

Texture::~Texture() {
    // After detachBackend() owner_ is null, and the handle is left alone.
    if (owner_ && handle_ != kNoTexture) owner_->releaseTexture(handle_);
}

} // namespace engine
