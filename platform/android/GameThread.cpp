/*
 * Decides whether a native call may run the game by comparing the calling thread with a recorded
 * owner, under a lock that the returned Call keeps until it is destroyed.
 */
#include "platform/android/GameThread.h"

#include "engine/Log.h"

#include <atomic>
#include <thread>

namespace platform::android {

namespace {

// Recursive, so a native call made from inside another on the same thread does not deadlock.
std::recursive_mutex g_lock;
// Guarded by g_lock.
bool g_held = false;
std::thread::id g_owner;
std::atomic<long long> g_refused{0};

} // namespace

GameThread::Call GameThread::Enter(const char* native) {
    std::unique_lock<std::recursive_mutex> lock(g_lock);
    const std::thread::id self = std::this_thread::get_id();
    if (!g_held) {
        g_held = true;
        g_owner = self;
    }
    if (g_owner == self) return Call(std::move(lock));
    // Released before logging, so a refused thread does not hold up the owner; its Call holds no
    // lock and tests false.
    lock.unlock();
    g_refused.fetch_add(1);
    thread_local bool logged = false;
    if (!logged) {
        logged = true;
        engine::Log(engine::LogLevel::Error,
                    "GameGlue.%s called on a second thread while the renderer's runs the game: refused", native);
    }
    return Call(std::unique_lock<std::recursive_mutex>());
}

GameThread::Call GameThread::TakeOver() {
    std::unique_lock<std::recursive_mutex> lock(g_lock);
    g_held = true;
    g_owner = std::this_thread::get_id();
    return Call(std::move(lock));
}

long long GameThread::RefusedCalls() { return g_refused.load(); }

} // namespace platform::android
