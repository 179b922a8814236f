#pragma once

#include <chrono>
#include <string>

namespace savefile {

// An advisory lock (flock) on a folder, held for the object's life, so that
// the read-merge-write of a save cannot interleave with another one on the
// same folder, in this process or any other. Taking it waits at most
// `patience` for another holder (a save takes milliseconds; a frame must not
// stall behind a saver that hangs); `held()` says whether it was taken. A
// folder that cannot be locked (gone, or on a file system without locks) is
// not an error: the save then goes ahead unlocked.
class FolderLock {
  public:
    FolderLock(const std::string& folder, std::chrono::milliseconds patience);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace savefile
