#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace savefile {

struct ReadResult {
    enum Outcome { kRead, kMissing, kFailed };
    Outcome outcome = kFailed;
    std::size_t bytesRead = 0; // for kRead
    std::string reason;        // for kMissing and kFailed
};

// Reads up to `capacity` bytes from the start of the file. kMissing only when
// there is no such file; kFailed when it exists but cannot be opened, is not a
// regular file (a FIFO or device in its place would block or never end) or a
// read fails, part-way or not: a read error never passes for a shorter file.
ReadResult ReadPrefix(const std::string& path, void* buffer, std::size_t capacity);

// Replaces the file's content so that a crash at any moment leaves either the
// old or the new bytes: the data goes to a temporary file of its own in the
// same directory (so that concurrent savers never share one), is flushed to
// disk, then renamed over the old file. Returns false (and leaves the old file
// untouched) when any step fails; `reason` then says which and why. A path
// that is a symbolic link stays one: the file it leads to is replaced, in
// that file's own directory.
bool WriteAtomically(const std::string& path, const void* data, std::size_t size, std::string& reason);

// Removes temporary files of `path` that a killed saver left behind: those of
// WriteAtomically's naming that are regular files last changed more than
// `minimumAgeSeconds` ago (younger ones may belong to a save in progress).
void RemoveStaleTemporaries(const std::string& path, long minimumAgeSeconds = 60);

// The file a path leads to through symbolic links (the path itself when it
// is none); a link to a file not there yet leads to where it would be.
std::string ResolveLinks(const std::string& path);

// The folder a file path lies in, ending with a separator ("./" for a bare name).
std::string FolderOf(const std::string& path);

// Stand-ins for the system's open() and read() in ReadPrefix, so that tests
// can make a read fail as a bad disk does (EIO part-way through). Empty
// functions mean the system's own.
struct ReadCalls {
    std::function<int(const char* path, int flags)> open;
    std::function<ssize_t(int fd, void* buffer, std::size_t count)> read;
};
void SetReadCallsForTests(ReadCalls calls);

// A stand-in for fsync() in WriteAtomically (the file's and its folder's),
// so that tests can make storage slow or stop a save inside it. Empty means
// the system's own.
void SetSyncCallForTests(std::function<int(int fd)> sync);

} // namespace savefile
