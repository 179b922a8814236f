#pragma once

#include "engine/backend/DrawList.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Backend;

// A picture loaded by the backend. An empty texture (missing file) has
// handle 0 and size 0 × 0 and draws nothing.
class Texture : public RefCounted {
  public:
    Texture(Backend* owner, TextureHandle handle, int width, int height, std::string path)
        : owner_(owner), handle_(handle), width_(width), height_(height), path_(std::move(path)) {}
    ~Texture() override;

    TextureHandle handle() const { return handle_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Size in points: one pixel of a picture is one design point.
    Size contentSize() const { return Size(float(width_), float(height_)); }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // The full path it was loaded from.
    const std::string& path() const { return path_; }

  private:
    friend class TextureCache;
    // Forgets the backend (it goes away before the texture).
    void detachBackend() { owner_ = nullptr; }

    Backend* owner_;
    TextureHandle handle_;
    int width_, height_;
    std::string path_;
};

} // namespace engine
