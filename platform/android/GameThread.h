#pragma once

namespace platform::android {

// The game runs on one thread at a time: the renderer's. The first thread
// that calls in takes the game and keeps it until it ends (a recreated
// activity's new renderer thread then takes over); a call from any other
// thread meanwhile is refused, so that two threads never touch the game at
// once. Each refusing thread is named once in the log.
class GameThread {
  public:
    // Whether the calling thread may run the game now; `native` names the
    // call for the log line when it may not.
    static bool Enter(const char* native);
    // Calls refused so far in this process (for tests).
    static long long RefusedCalls();
};

} // namespace platform::android
