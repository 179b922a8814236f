#pragma once

#include "engine/backend/DrawList.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Backend;
class TextureCache;

// A picture loaded by the backend. An empty texture (missing file) has
// handle 0 and size 0 × 0 and draws nothing. A reserved texture (see
// TextureCache::reserveImage) is known by its file only; the first question
// about its handle or size loads it, so a user never sees the difference.
class Texture : public RefCounted {
  public:
    Texture(Backend* owner, TextureHandle handle, int width, int height, std::string path)
        : owner_(owner), handle_(handle), width_(width), height_(height), path_(std::move(path)) {}
    Texture(TextureCache* loader, std::string path) : loader_(loader), path_(std::move(path)) {}
    ~Texture() override;

    TextureHandle handle() const {
        settle();
        return handle_;
    }
    int pixelWidth() const {
        settle();
        return width_;
    }
    int pixelHeight() const {
        settle();
        return height_;
    }
    // Size in points: one pixel of a picture is one design point.
    Size contentSize() const { return Size(float(pixelWidth()), float(pixelHeight())); }
    bool empty() const { return pixelWidth() <= 0 || pixelHeight() <= 0; }
    // The full path it was loaded from; while reserved, the path or (for a
    // file still on its way) the name it is to be loaded from.
    const std::string& path() const { return path_; }
    // Reserved and not read yet.
    bool waiting() const { return loader_ != nullptr; }

  private:
    friend class TextureCache;
    void settle() const;
    // Forgets the backend and the cache (they go away before the texture);
    // a texture still waiting stays empty.
    void detachBackend() {
        owner_ = nullptr;
        loader_ = nullptr;
    }

    // Filled in by the cache when a reserved texture is read: the loading is
    // invisible to users, who see a texture that always had its pixels.
    mutable Backend* owner_ = nullptr;
    mutable TextureCache* loader_ = nullptr;
    mutable TextureHandle handle_ = kNoTexture;
    mutable int width_ = 0, height_ = 0;
    mutable std::string path_;
};

} // namespace engine
