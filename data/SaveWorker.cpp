/*
 * Carries out saves on one background thread. submit() queues a request, run() passes the front
 * one to PerformSave(), and the result is kept until takeOutcomes() fetches it. mutex_ guards the
 * queue, running_, outcomes_ and stopping_, and is let go during the file work. changed_ wakes
 * both the worker waiting for a request and waitIdle() waiting for none, hence notify_all().
 */
#include "data/SaveWorker.h"

#include "data/FolderLock.h"
#include "data/LevelMerge.h"
#include "data/SaveFile.h"

#include <algorithm>
#include <utility>

namespace savefile {

namespace {

// How long one try for the folder's lock waits before asking whether to go
// on waiting.
constexpr std::chrono::milliseconds kLockTry{20};

} // namespace

SaveOutcome PerformSave(const SaveRequest& request, const std::function<bool()>& keepWaiting) {
    SaveOutcome outcome;
    outcome.path = request.path;
    outcome.asked = request.image;
    outcome.image = request.image;
    for (;;) {
        // Another copy of the game may have saved into the folder since this
        // one read it: what it solved is kept, read and written under one lock.
        const FolderLock lock(FolderOf(request.path), kLockTry);
        // An unavailable lock does not stop the save, which then goes on without one. A lock that
        // is merely busy is tried again in the next round, until keepWaiting() says no.
        if (!lock.held() && !lock.unavailable()) {
            if (keepWaiting()) continue;
            outcome.reason = "another copy of the game held the save folder's lock";
            return outcome;
        }
        if (request.levelCount > 0) {
            std::vector<std::uint8_t> disk(request.image.size());
            const ReadResult onDisk = ReadPrefix(request.path, disk.data(), disk.size());
            // A failed read ends the save, since writing now could drop levels solved in the other
            // copy. An outcome that is neither a failure nor a read skips the merge.
            if (onDisk.outcome == ReadResult::kFailed) {
                outcome.reason = "cannot read it back: " + onDisk.reason;
                return outcome;
            }
            if (onDisk.outcome == ReadResult::kRead && onDisk.bytesRead > request.levelOffset) {
                // With an offset of 40, a count of 50 and 70 bytes read, min(50, 30) merges 30
                // states; the other 20 stay as requested. The test above keeps the subtraction
                // from wrapping.
                const std::size_t count = std::min(request.levelCount, onDisk.bytesRead - request.levelOffset);
                MergeLevelStates(outcome.image.data() + request.levelOffset, disk.data() + request.levelOffset, count,
                                 request.known.empty() ? nullptr : request.known.data());
            }
        }
        outcome.written = WriteAtomically(request.path, outcome.image.data(), outcome.image.size(), outcome.reason);
        return outcome;
    }
}

SaveWorker::~SaveWorker() {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined with the mutex released, because run() needs it to finish. Requests still queued are
    // dropped.
    if (thread_.joinable()) thread_.join();
}

void SaveWorker::submit(SaveRequest request) {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        // A save already running has left the queue, so a newer one for its path is added behind
        // it.
        const auto queued =
            std::find_if(queue_.begin(), queue_.end(), [&](const SaveRequest& r) { return r.path == request.path; });
        if (queued != queue_.end()) {
            // The file still holds what the queued request knew of it.
            request.known = std::move(queued->known);
            *queued = std::move(request);
        } else {
            queue_.push_back(std::move(request));
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

std::vector<SaveOutcome> SaveWorker::takeOutcomes() {
    const std::lock_guard<std::mutex> hold(mutex_);
    return std::exchange(outcomes_, {});
}

bool SaveWorker::waitIdle(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, limit, [this] { return queue_.empty() && running_.empty(); });
}

bool SaveWorker::pending(const std::string& path) {
    const std::lock_guard<std::mutex> hold(mutex_);
    return running_ == path ||
           std::any_of(queue_.begin(), queue_.end(), [&](const SaveRequest& r) { return r.path == path; });
}

void SaveWorker::run() {
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
        changed_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        SaveRequest request = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so that waitIdle() and pending() see the save either
        // queued or running.
        running_ = request.path;
        hold.unlock();
        // The callback takes mutex_ itself and would deadlock if hold were still locked.
        SaveOutcome outcome = PerformSave(request, [this] {
            const std::lock_guard<std::mutex> check(mutex_);
            return !stopping_;
        });
        hold.lock();
        running_.clear();
        outcomes_.push_back(std::move(outcome));
        changed_.notify_all();
    }
}

} // namespace savefile
