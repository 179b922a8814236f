/*
 * Saves a canvas under a directory and keeps the first error, so several saves can share one
 * check.
 */
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/PngFile.h"

namespace assetgen {

void save(const Canvas& canvas, const std::string& dir, const std::string& name, std::string& error, bool opaque) {
    std::string result = writePng(canvas, dir + "/" + name, opaque);
    if (error.empty()) {
        error = std::move(result);
    }
}

} // namespace assetgen
