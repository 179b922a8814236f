/*
 * Turns asset names into paths and reads files through C stdio. Disk lookup goes through
 * findOnDisk; fullPathForFilename and getDataFromFile turn to the asset source only for a relative
 * name it cannot find, so a file on disk shadows an asset of the same name. Search folders keep
 * their trailing '/', which lets a candidate path be a plain concatenation.
 */
#include "engine/resources/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string WithTrailingSeparator(const std::string& path) {
    // An empty path must not become "/", which would turn a relative lookup into one from the
    // root.
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(WithTrailingSeparator(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string p = WithTrailingSeparator(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), p);
    } else {
        searchPaths_.push_back(p);
    }
}

namespace {
bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    return fs::is_regular_file(path, ec);
}
} // namespace

std::string FileUtils::findOnDisk(const std::string& name) const {
    if (name.empty()) return {};
    // An absolute name is never joined to a search folder: it is that very file or nothing.
    if (name.front() == '/') return IsRegularFile(name) ? name : std::string();
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (IsRegularFile(candidate)) return candidate;
    }
    return IsRegularFile(name) ? name : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = findOnDisk(name);
    // The bare name stands in for a path here; passed on to getDataFromFile, it misses on disk
    // again and reaches the asset source.
    if (path.empty() && assets_ && !name.empty() && name.front() != '/' && assets_->contains(name)) path = name;
    return path;
}

std::optional<std::string> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string path = findOnDisk(name);
    if (path.empty()) {
        if (assets_ && !name.empty() && name.front() != '/') return assets_->read(name);
        return std::nullopt;
    }
    return ReadFileBytes(path);
}

namespace {
struct CloseFile {
    // Only read: a failed close loses nothing.
    void operator()(std::FILE* file) const { (void)std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, CloseFile>;
} // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
    const OpenFile file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    // Appends the count read, not the chunk size: 20000 bytes come as 16384 and then 3616.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) bytes.append(chunk, got);
    // fread gives 0 both at the end and on failure; ferror tells them apart, so a partly read file
    // is not returned as whole.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

std::optional<std::size_t> ReadFileStart(const std::string& path, unsigned char* out, std::size_t size) {
    const OpenFile file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    // A file shorter than size is no failure: got is then smaller. The buffer must have room for
    // size bytes.
    const std::size_t got = std::fread(out, 1, size, file.get());
    if (std::ferror(file.get())) return std::nullopt;
    return got;
}

std::string FileUtils::getWritablePath() const {
    // The platform knows where an app may keep its files; the engine
    // invents no folder of its own.
    if (writablePath_.empty()) return {};
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = WithTrailingSeparator(path); }

} // namespace engine
