#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Per-frame and timed callbacks, keyed by target and name. Callbacks may
// schedule and unschedule anything, themselves included, while they run:
// additions start with the next frame, removals take effect at once.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    // Every frame, lower priority first; equal priorities in order of scheduling.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    // Timed: see Node::schedule. Scheduling an existing key again replaces
    // its timing and callback.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAll(const void* target);
    void unscheduleEverything();

    // Paused targets keep their timers but get no calls.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // Advances by one frame of dt seconds.
    void update(float dt);

    std::size_t timerCount() const;

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        bool paused;
        bool removed;
        // Shared so that a running callback survives being replaced by itself.
        std::shared_ptr<Callback> callback;
    };
    struct Timer {
        const void* target;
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

    Timer* findTimer(const void* target, const std::string& key);
    const Timer* findTimer(const void* target, const std::string& key) const;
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
