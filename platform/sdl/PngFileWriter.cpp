#include "platform/sdl/PngFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/sdl/SdlHandles.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform::sdl {

namespace {

void AppendToVector(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

// RGBA rows, or RGB ones for a surface without alpha, as the file holds them.
std::string Encode(SDL_Surface* surface, std::vector<unsigned char>& bytes) {
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette != nullptr;
    SurfacePtr rows(SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
    if (!rows) {
        return SDL_GetError();
    }
    if (stbi_write_png_to_func(AppendToVector, &bytes, rows->w, rows->h, alpha ? 4 : 3, rows->pixels, rows->pitch) ==
        0) {
        return "the encoder failed";
    }
    return {};
}

// Writes everything to the open file; empty on success, else the reason.
std::string WriteAll(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return std::strerror(errno);
        }
        done += static_cast<std::size_t>(written);
    }
    return {};
}

} // namespace

bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes;
    if (std::string problem = Encode(surface, bytes); !problem.empty()) {
        error = "cannot encode " + path + ": " + problem;
        return false;
    }
    // Non-blocking, so that a FIFO in the file's place cannot hang the
    // program; only a regular file (or a new one) is written, and it is
    // emptied only once that is known.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // ENXIO: a FIFO that nothing reads.
        error = "cannot write " + path + ": " + (errno == ENXIO ? "not a regular file" : std::strerror(errno));
        return false;
    }
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? "it is a directory" : "not a regular file";
    }
    if (!problem.empty()) {
        (void)::close(fd); // nothing written yet
        error = "cannot write " + path + ": " + problem;
        return false;
    }
    if (::ftruncate(fd, 0) != 0) {
        problem = std::strerror(errno);
    }
    if (problem.empty()) {
        problem = WriteAll(fd, bytes);
    }
    if (problem.empty() && ::fsync(fd) != 0) {
        problem = std::strerror(errno);
    }
    if (::close(fd) != 0 && problem.empty()) {
        problem = std::strerror(errno);
    }
    if (problem.empty()) {
        return true;
    }
    ::unlink(path.c_str()); // a truncated picture would pass for a real one
    error = "cannot write " + path + ": " + problem;
    return false;
}

} // namespace platform::sdl
