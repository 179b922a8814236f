#include "data/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace savefile {

namespace {

ReadCalls& Calls() {
    static ReadCalls calls;
    return calls;
}

std::function<int(int fd)>& SyncCall() {
    static std::function<int(int fd)> sync;
    return sync;
}

int SyncFile(int fd) { return SyncCall() ? SyncCall()(fd) : ::fsync(fd); }

int OpenForReading(const char* path, int flags) {
    return Calls().open ? Calls().open(path, flags) : ::open(path, flags);
}

ssize_t ReadSome(int fd, void* buffer, std::size_t count) {
    return Calls().read ? Calls().read(fd, buffer, count) : ::read(fd, buffer, count);
}

// Reads until the buffer is full or the file ends; false on a read error.
bool ReadAll(int fd, char* buffer, std::size_t capacity, std::size_t& done) {
    done = 0;
    while (done < capacity) {
        const ssize_t got = ReadSome(fd, buffer + done, capacity - done);
        // A signal came before any byte was read, so the same offset is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    // write() may take only part: of 10 bytes with 4 written, data moves on by 4 and 6 remain.
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; failure here is harmless for correctness.
void SyncDirectoryOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    SyncFile(fd);
    (void)::close(fd);
}

// Reads errno, so it has to run before another system call can overwrite the cause.
std::string Failed(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

} // namespace

// The slash is kept, so "saves/a.dat" gives "saves/" and "/a.dat" gives "/"; callers append a name
// directly.
std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

void SetReadCallsForTests(ReadCalls calls) { Calls() = std::move(calls); }

void SetSyncCallForTests(std::function<int(int fd)> sync) { SyncCall() = std::move(sync); }

std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    // As many hops as the system follows itself; a loop ends there too.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return current;
        target.resize(static_cast<std::size_t>(length));
        current = target.front() == '/' ? target : FolderOf(current) + target;
    }
    return current;
}

ReadResult ReadPrefix(const std::string& path, void* buffer, std::size_t capacity) {
    ReadResult result;
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int fd = OpenForReading(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.outcome = errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
        result.reason = std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.reason = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.reason = S_ISDIR(info.st_mode) ? "it is a directory" : "not a regular file";
    } else if (!ReadAll(fd, static_cast<char*>(buffer), capacity, result.bytesRead)) {
        result.reason = std::strerror(errno);
        result.bytesRead = 0;
    } else {
        result.outcome = ReadResult::kRead;
    }
    (void)::close(fd); // read only
    return result;
}

namespace {
constexpr const char kTemporarySuffix[] = ".XXXXXX";
} // namespace

bool WriteAtomically(const std::string& givenPath, const void* data, std::size_t size, std::string& reason) {
    // A save file linked elsewhere (into a synced folder, say) stays a link:
    // its target is what gets replaced, from a temporary file beside it.
    const std::string path = ResolveLinks(givenPath);
    std::string temp = path + kTemporarySuffix;
    // mkstemp and then FD_CLOEXEC rather than mkostemp, which phones have
    // only from API level 23: the app reaches back to 21.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        reason = Failed("cannot create a temporary file");
        return false;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // mkstemp makes the file private; a save file is as readable as any other.
    ::fchmod(fd, 0644);
    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
    if (!ok) reason = Failed("cannot write the temporary file");
    if (ok && SyncFile(fd) != 0) {
        reason = Failed("cannot flush the temporary file");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        reason = Failed("cannot close the temporary file");
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        reason = Failed("cannot replace the file");
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectoryOf(path);
    return true;
}

void RemoveStaleTemporaries(const std::string& givenPath, long minimumAgeSeconds) {
    const std::string path = ResolveLinks(givenPath);
    const std::string folder = FolderOf(path);
    const std::string::size_type slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    const std::size_t nameLength = prefix.size() + sizeof kTemporarySuffix - 2; // less '.' and the terminator
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != nameLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        struct stat info {};
        const std::string full = folder + name;
        if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (now - info.st_mtime > minimumAgeSeconds) ::unlink(full.c_str());
    }
    ::closedir(dir);
}

} // namespace savefile
