#include "platform/sdl/PngPicture.h"

#include <SDL_image.h>

#include "engine/Log.h"
#include "platform/headless/PngSize.h"

namespace platform::sdl {

namespace {

void Warn(const std::string& path, const char* reason) {
    engine::Log(engine::LogLevel::Warning, "cannot load picture %s: %s", path.c_str(), reason);
}

} // namespace

SurfacePtr LoadPngPicture(const std::string& path) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        Warn(path, SDL_GetError());
        return nullptr;
    }
    unsigned char header[kPngHeaderSize];
    const std::size_t length = SDL_RWread(stream, header, 1, sizeof header);
    SurfacePtr surface;
    if (AcceptPicture(path, header, length)) {
        if (SDL_RWseek(stream, 0, RW_SEEK_SET) == 0) surface.reset(IMG_LoadPNG_RW(stream));
        if (!surface) Warn(path, IMG_GetError());
    }
    SDL_RWclose(stream);
    return surface;
}

std::optional<PixelSize> AcceptedPictureSize(const std::string& path) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        Warn(path, SDL_GetError());
        return std::nullopt;
    }
    unsigned char header[kPngHeaderSize];
    const std::size_t length = SDL_RWread(stream, header, 1, sizeof header);
    SDL_RWclose(stream);
    return AcceptPicture(path, header, length);
}

} // namespace platform::sdl
