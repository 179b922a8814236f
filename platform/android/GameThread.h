#pragma once

#include <mutex>

namespace platform::android {

// The game runs on one thread at a time: the renderer's. The thread that
// hands over the latest surface holds the game (a recreated activity's new
// renderer thread takes it so); before any surface, the first thread that
// calls in does. A call from any other thread is refused, and each refusing
// thread is named once in the log. Every call holds the game for its length,
// so that a hand-over never meets a call still running on the old thread.
class GameThread {
  public:
    // One native call: while it is true, the calling thread has the game.
    class Call {
      public:
        explicit operator bool() const { return lock_.owns_lock(); }

      private:
        friend class GameThread;
        explicit Call(std::unique_lock<std::recursive_mutex> lock) : lock_(std::move(lock)) {}
        std::unique_lock<std::recursive_mutex> lock_;
    };

    // `native` names the call for the log line when it is refused.
    static Call Enter(const char* native);
    // The calling thread takes the game: it hands over a new surface.
    static Call TakeOver();
    // Calls refused so far in this process (for tests).
    static long long RefusedCalls();
};

} // namespace platform::android
