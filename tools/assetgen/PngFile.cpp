/*
 * Turns a canvas into bytes and hands them to libpng's simplified write API, dropping the alpha
 * channel first if the picture is opaque.
 */
#include "tools/assetgen/PngFile.h"

#include <png.h>

#include <cstring>

namespace assetgen {

std::string writePng(const Canvas& canvas, const std::string& path, bool opaque) {
    std::vector<std::uint8_t> rgba = canvas.bytes();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA;
    if (opaque) {
        // Drop the alpha bytes in place: the file is smaller and says what it is.
        std::size_t out = 0;
        // Packing forward in place works because `out` never passes `i`: the second pixel moves
        // from bytes 4-6 to 3-5.
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[out++] = rgba[i];
            rgba[out++] = rgba[i + 1];
            rgba[out++] = rgba[i + 2];
        }
        rgba.resize(out);
        image.format = PNG_FORMAT_RGB;
    }
    // A row stride of 0 lets libpng work it out from the width and format.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
        std::string message = "cannot write " + path + ": " + image.message;
        png_image_free(&image);
        return message;
    }
    return {};
}

} // namespace assetgen
