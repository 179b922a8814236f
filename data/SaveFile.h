#pragma once

#include <cstddef>
#include <string>

namespace savefile {

// Reads up to `capacity` bytes from the start of the file. Returns false when
// the file cannot be opened or is not a regular file (a FIFO or device in its
// place would block or never end); `bytesRead` then is 0.
bool ReadPrefix(const std::string& path, void* buffer, std::size_t capacity, std::size_t& bytesRead);

// Replaces the file's content so that a crash at any moment leaves either the
// old or the new bytes: the data goes to a temporary file of its own in the
// same directory (so that concurrent savers never share one), is flushed to
// disk, then renamed over the old file. Returns false (and leaves the old file
// untouched) when any step fails; `reason` then says which and why.
bool WriteAtomically(const std::string& path, const void* data, std::size_t size, std::string& reason);

// Removes temporary files of `path` that a killed saver left behind: those of
// WriteAtomically's naming that are regular files last changed more than
// `minimumAgeSeconds` ago (younger ones may belong to a save in progress).
void RemoveStaleTemporaries(const std::string& path, long minimumAgeSeconds = 60);

} // namespace savefile
