#pragma once

#include "engine/base/BlockPool.h"
#include "engine/base/ReleaseQueue.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame and timed callbacks, keyed by node and name; screens schedule
// through their nodes (Node::schedule, scheduleUpdate). Callbacks may
// schedule and unschedule anything, themselves included, while they run:
// additions start with the next frame, removals take effect at once. The
// node is kept alive for the length of each of its callbacks, so a callback
// may remove its own node and still read its members.
//
// Each node chains its own entries, so that unscheduling a node's callbacks
// costs what it has, whatever the number of others; the run lists drop the
// removed entries once a frame (or when they outnumber the live ones eight
// to one).
class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    // Timers not yet ended or unscheduled.
    std::size_t timerCount() const { return liveTimers_; }

  private:
    friend class Node;
    friend class Director;

    // Every frame, lower priority first; equal priorities in order of scheduling.
    void scheduleUpdate(Node* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Node* target);

    // Timed: see Node::schedule. Scheduling an existing key again replaces
    // its timing and callback.
    void schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat, float delay,
                  bool paused);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);
    void unscheduleEverything();

    // Paused targets keep their timers but get no calls.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Advances by one frame of dt seconds.
    void update(float dt);

    // Shared so that a running callback survives being replaced by itself.
    using SharedCallback = std::shared_ptr<Callback>;

    // Both kinds of entry, and the callbacks, live in the engine's block pool.
    struct UpdateEntry : PoolAllocated {
        Node* target;
        int priority;
        bool paused;
        bool removed;
        SharedCallback callback;
    };
    struct Timer : PoolAllocated {
        Node* target;
        Timer* nextOfTarget; // the target's chain of timers
        std::string key;
        SharedCallback callback;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned runs;
        bool waitingFirst;
        bool paused;
        bool removed;
    };

    Timer* findTimer(const Node* target, const std::string& key) const;
    void runTimer(Timer& timer, float dt);
    // Takes the timer out of its target's chain and lets go of its callback.
    void retire(Timer& timer);
    void retire(UpdateEntry& entry);
    void insertByPriority(std::unique_ptr<UpdateEntry> entry);
    // Drops removed entries from the run lists when there is no pass running.
    void sweep();
    void sweepIfMostlyRemoved();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> pendingTimers_;
    ReleaseQueue<SharedCallback> released_;
    std::size_t liveTimers_ = 0;
    std::size_t liveUpdates_ = 0;
    std::size_t removedEntries_ = 0;
    bool updating_ = false;
    bool updatesSorted_ = true; // by priority, as long as no priority changed in place
};

} // namespace engine
