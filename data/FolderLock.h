#pragma once

#include <chrono>
#include <string>

namespace savefile {

// An advisory lock (flock) on a folder, held for the object's life, so that
// the read-merge-write of a save cannot interleave with another one on the
// same folder, in this process or any other. Taking it waits at most
// `patience` for another holder; `held()` says whether it was taken, and
// `unavailable()` whether the folder cannot be locked at all (gone, or on a
// file system without locks), where no other saver can hold it either.
class FolderLock {
  public:
    FolderLock(const std::string& folder, std::chrono::milliseconds patience);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }
    bool unavailable() const { return unavailable_; }

  private:
    int fd_ = -1;
    bool held_ = false;
    bool unavailable_ = false;
};

} // namespace savefile
