#pragma once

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
class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    // Timers not yet ended or unscheduled.
    std::size_t timerCount() const;

  private:
    friend class Node;
    friend class Director;

    // Every frame, lower priority first; equal priorities in order of scheduling.
    void scheduleUpdate(Node* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const Node* target);

    // Timed: see Node::schedule. Scheduling an existing key again replaces
    // its timing and callback.
    void schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat, float delay,
                  bool paused);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(const Node* target);
    void unscheduleEverything();

    // Paused targets keep their timers but get no calls.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Advances by one frame of dt seconds.
    void update(float dt);

    struct UpdateEntry {
        Node* target;
        int priority;
        bool paused;
        bool removed;
        // Shared so that a running callback survives being replaced by itself.
        std::shared_ptr<Callback> callback;
    };
    struct Timer {
        Node* target;
        std::string key;
        std::shared_ptr<Callback> callback;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned runs;
        bool waitingFirst;
        bool paused;
        bool removed;
    };

    Timer* findTimer(const Node* target, const std::string& key);
    const Timer* findTimer(const Node* target, const std::string& key) const;
    void runTimer(Timer& timer, float dt);
    void purge();

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    bool updating_ = false;
    bool needsPurge_ = false;
};

} // namespace engine
