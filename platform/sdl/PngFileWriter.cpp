#include "platform/sdl/PngFileWriter.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform::sdl {

namespace {

// An SDL stream that appends everything written to a byte vector.
size_t AppendToVector(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size * count);
    return count;
}

std::string Encode(SDL_Surface* surface, std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return SDL_GetError();
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->write = AppendToVector;
    const int status = IMG_SavePNG_RW(surface, stream, 0);
    SDL_FreeRW(stream);
    return status == 0 ? std::string() : std::string(IMG_GetError());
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
        ::close(fd);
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
