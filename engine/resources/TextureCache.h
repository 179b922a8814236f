#pragma once

#include "engine/resources/Texture.h"

#include <string>
#include <unordered_map>

namespace engine {

class Backend;
class FileUtils;
class LoadRecord;

// Pictures by file name, each loaded once.
class TextureCache {
  public:
    TextureCache(FileUtils& files, LoadRecord* record = nullptr) : files_(files), record_(record) {}
    ~TextureCache();

    void setBackend(Backend* backend);
    // The texture of the picture file `name` (looked up along the search
    // paths), loading it on first use. Null when the file is missing or no
    // backend can load it; a missing picture is logged once.
    Ref<Texture> addImage(const std::string& name);
    // The same texture, found but not read yet: it is read when something
    // first asks for its handle or size, or at the next addImage of its name
    // (a preload). Registering frames of a sheet needs no pixels, nor the
    // file itself while files still arrive (Backend::assetsArriving).
    Ref<Texture> reserveImage(const std::string& name);
    Texture* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    friend class Texture;
    // Finds the file; false (logged once) when it is missing.
    bool find(const std::string& name, std::string& path);
    // Reads a reserved texture's pixels through the backend.
    void read(const Texture& texture);

    FileUtils& files_;
    LoadRecord* record_;
    Backend* backend_ = nullptr;
    std::unordered_map<std::string, Ref<Texture>> textures_;
    std::unordered_map<std::string, bool> reportedMissing_;
};

} // namespace engine
