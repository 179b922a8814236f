#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace savefile {

// One save as the frame loop hands it over: the file's bytes, and for the
// progress file where its level states lie, to be merged with what another
// copy of the game may have saved since.
struct SaveRequest {
    std::string path;
    std::vector<std::uint8_t> image;
    // The level states image[levelOffset, levelOffset + levelCount) are
    // merged with the file's under the folder's lock; a count of 0 writes
    // the image as it is.
    std::size_t levelOffset = 0;
    std::size_t levelCount = 0;
    // Those level states as the file held them when last read or written;
    // empty when not known.
    std::vector<std::uint8_t> known;
};

struct SaveOutcome {
    std::string path;
    bool written = false;
    std::string reason;              // why not, when not written
    std::vector<std::uint8_t> asked; // the request's image
    std::vector<std::uint8_t> image; // what was written: the merged image
};

// Does one save: waits for the folder's lock for as long as `keepWaiting`
// says yes (a save never goes ahead while another copy holds it), reads the
// file back, merges the level states, replaces the file atomically.
SaveOutcome PerformSave(const SaveRequest& request, const std::function<bool()>& keepWaiting);

// A thread that performs the saves in the order they were asked for, so that
// the frame loop never waits for storage. It touches nothing but the bytes
// handed to it. A request for a file that still waits its turn is replaced
// by a newer one for the same file (in its place, with its `known`).
class SaveWorker {
  public:
    SaveWorker() = default;
    // Gives up a save still waiting for the lock; one writing finishes first.
    ~SaveWorker();
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;

    void submit(SaveRequest request);
    // Finished saves since the last call, in the order they finished.
    std::vector<SaveOutcome> takeOutcomes();
    // Waits until every save asked for has finished, at most `limit`; true
    // when they all have.
    bool waitIdle(std::chrono::milliseconds limit);
    // Whether a save of `path` is waiting or running.
    bool pending(const std::string& path);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<SaveRequest> queue_;
    std::string running_; // path of the save in progress, empty when none
    std::vector<SaveOutcome> outcomes_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace savefile
