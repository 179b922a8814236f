#include "platform/android/GameThread.h"

#include "engine/Log.h"

#include <atomic>

namespace platform::android {

namespace {

// The game's thread, by the address of its mark (unique while it lives).
std::atomic<const void*> g_owner{nullptr};
std::atomic<long long> g_refused{0};

// One per thread that has called in; gives the game up when its thread ends.
struct ThreadMark {
    bool logged = false;
    ~ThreadMark() {
        const void* self = this;
        g_owner.compare_exchange_strong(self, nullptr);
    }
};

ThreadMark& Mark() {
    thread_local ThreadMark mark;
    return mark;
}

} // namespace

bool GameThread::Enter(const char* native) {
    ThreadMark& mark = Mark();
    const void* expected = nullptr;
    if (g_owner.compare_exchange_strong(expected, &mark) || expected == &mark) return true;
    g_refused.fetch_add(1);
    if (!mark.logged) {
        mark.logged = true;
        engine::Log(engine::LogLevel::Error,
                    "GameGlue.%s called on a second thread while the renderer's runs the game: refused", native);
    }
    return false;
}

long long GameThread::RefusedCalls() { return g_refused.load(); }

} // namespace platform::android
