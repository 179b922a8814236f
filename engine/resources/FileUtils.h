#pragma once

#include "engine/resources/AssetSource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds asset files by name along search paths and reads whole files.
class FileUtils {
  public:
    // Folders tried in order; each is stored with a trailing separator.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Assets that no folder holds come from here (not owned; null for none).
    void setAssetSource(const AssetSource* source) { assets_ = source; }
    const AssetSource* getAssetSource() const { return assets_; }

    // The first existing file for `name` along the search paths; an absolute
    // or directly existing path is taken as it is; then a relative name the
    // asset source holds, as it is. Empty when not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    // The bytes of the file found for `name` (from the asset source when no
    // folder holds it), or nothing when it is missing or unreadable.
    std::optional<std::string> getDataFromFile(const std::string& name) const;

    // Where the app may write its files, as the platform set it; always ends
    // with a separator, created on first use when missing. Empty when the
    // platform gave none: then there is nowhere to write.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

  private:
    std::string findOnDisk(const std::string& name) const;

    std::vector<std::string> searchPaths_;
    const AssetSource* assets_ = nullptr;
    std::string writablePath_;
};

// Adds a trailing '/' unless there is one already (the empty path stays empty).
std::string WithTrailingSeparator(const std::string& path);

// The whole file at `path`, or nothing when it cannot be opened or read.
// (C's stdio: the page's program then carries no stream library.)
std::optional<std::string> ReadFileBytes(const std::string& path);
// Up to `size` bytes from the start of the file into `out`: how many came,
// or nothing when it cannot be opened.
std::optional<std::size_t> ReadFileStart(const std::string& path, unsigned char* out, std::size_t size);

} // namespace engine
