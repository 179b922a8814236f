#pragma once

#include <cstddef>
#include <string>

namespace savefile {

// Reads up to `capacity` bytes from the start of the file. Returns false when
// the file cannot be opened; `bytesRead` then is 0.
bool ReadPrefix(const std::string& path, void* buffer, std::size_t capacity,
                std::size_t& bytesRead);

// Replaces the file's content so that a crash at any moment leaves either the
// old or the new bytes: the data goes to a temporary file in the same
// directory, is flushed to disk, then renamed over the old file. Returns false
// (and leaves the old file untouched) when any step fails.
bool WriteAtomically(const std::string& path, const void* data, std::size_t size);

} // namespace savefile
