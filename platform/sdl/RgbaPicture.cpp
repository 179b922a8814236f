/*
 * Turns a PNG file or an SDL surface into tightly packed RGBA pixels; a file is decoded to a
 * surface first and then takes the same path as any other.
 */
#include "platform/sdl/RgbaPicture.h"

#include <cstring>

#include "platform/sdl/PngPicture.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

bool LoadRgbaPicture(const std::string& path, gles2::Picture& out, std::string& error) {
    SurfacePtr loaded = LoadPngPicture(path);
    if (!loaded) {
        error = "cannot load picture " + path + " (see the warning before)";
        return false;
    }
    return SurfaceToPicture(loaded.get(), out, error);
}

bool SurfaceToPicture(SDL_Surface* surface, gles2::Picture& out, std::string& error) {
    // RGBA bytes whatever the file held (palette, grey, no alpha).
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    // `out` is changed only from here on, so a failed load or conversion leaves it as it was.
    out.width = rgba->w;
    out.height = rgba->h;
    // SDL may pad a surface's rows up to `pitch` bytes, while `out` has no gaps, so each row is
    // copied on its own: at 3 pixels wide, 12 bytes are taken.
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    }
    return true;
}

} // namespace platform::sdl
