/*
 * Decodes PNG files with stb_image, whose implementation is compiled into this source file.
 */
#include "platform/web/PictureFile.h"

#include "engine/Log.h"
#include "platform/headless/PngSize.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 4096
#include <stb_image.h>

namespace platform::web {

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide, "the decoder's limit is the backends' limit");

gles2::Picture ReadPicture(const std::string& path) {
    const auto size = ReadPngSize(path);
    // A file whose size cannot be read goes on to the decoder, which reports why it fails.
    if (size && RefuseOversizedPicture(path, *size)) return {};
    int width = 0, height = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds; channels receives the file's own count and is
    // not used.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        engine::Log(engine::LogLevel::Warning, "cannot load picture %s: %s", path.c_str(), stbi_failure_reason());
        return {};
    }
    gles2::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(pixels);
    return picture;
}

} // namespace platform::web
