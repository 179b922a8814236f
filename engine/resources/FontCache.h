#pragma once

#include "engine/resources/BitmapFont.h"
#include "engine/resources/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils;
class LoadRecord;
class TextureCache;

// A parsed font with the textures of its pages.
struct LoadedFont {
    BitmapFont font;
    std::vector<Ref<Texture>> pages; // null where a page picture is missing
};

// Bitmap fonts by file name, each read once.
class FontCache {
  public:
    FontCache(FileUtils& files, TextureCache& textures, LoadRecord* record = nullptr)
        : files_(files), textures_(textures), record_(record) {}

    // Null (and one log line naming the file and the fault) when the file is
    // missing or malformed.
    std::shared_ptr<const LoadedFont> getFont(const std::string& file);
    void removeAll() { fonts_.clear(); }

  private:
    FileUtils& files_;
    TextureCache& textures_;
    LoadRecord* record_;
    std::unordered_map<std::string, std::shared_ptr<const LoadedFont>> fonts_;
};

} // namespace engine
