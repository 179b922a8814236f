#pragma once

#include "engine/resources/Texture.h"

#include <string>
#include <unordered_map>

namespace engine {

class Backend;
class FileUtils;

// Pictures by file name, each loaded once.
class TextureCache {
  public:
    TextureCache(FileUtils& files) : files_(files) {}
    ~TextureCache();

    void setBackend(Backend* backend);
    // The texture of the picture file `name` (looked up along the search
    // paths), loading it on first use. Null when the file is missing or no
    // backend can load it; a missing picture is logged once.
    Ref<Texture> addImage(const std::string& name);
    Texture* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    FileUtils& files_;
    Backend* backend_ = nullptr;
    std::unordered_map<std::string, Ref<Texture>> textures_;
    std::unordered_map<std::string, bool> reportedMissing_;
};

} // namespace engine
