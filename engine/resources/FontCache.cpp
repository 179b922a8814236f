/*
 * Loads a bitmap font on the first request for its name and hands the same shared object to later
 * callers. The text goes through ParseBitmapFont, then the page pictures are fetched from the
 * texture cache, so the font holds references to them while it lives. Failures are not kept: a
 * missing or malformed font is looked up, and logged, again at the next request.
 */
#include "engine/resources/FontCache.h"

#include "engine/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LoadRecord.h"
#include "engine/resources/TextureCache.h"

namespace engine {

std::shared_ptr<const LoadedFont> FontCache::getFont(const std::string& file) {
    if (auto it = fonts_.find(file); it != fonts_.end()) return it->second;
    const std::string path = files_.fullPathForFilename(file);
    const auto text = path.empty() ? std::nullopt : files_.getDataFromFile(path);
    if (!text) {
        Log(LogLevel::Error, "font \"%s\": file not found", file.c_str());
        return nullptr;
    }
    if (record_) record_->add(file);
    BitmapFontParseResult parsed = ParseBitmapFont(*text);
    if (!parsed.font) {
        Log(LogLevel::Error, "font \"%s\": %s", file.c_str(), parsed.error.c_str());
        return nullptr;
    }
    auto loaded = std::make_shared<LoadedFont>();
    loaded->font = std::move(*parsed.font);
    // Page pictures lie beside the font file.
    const auto slash = path.rfind('/');
    // The slash stays in the folder: "fonts/a.fnt" gives "fonts/", and a path without one gives an
    // empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    for (const auto& page : loaded->font.pages) loaded->pages.push_back(textures_.addImage(folder + page));
    fonts_[file] = loaded;
    return loaded;
}

} // namespace engine
