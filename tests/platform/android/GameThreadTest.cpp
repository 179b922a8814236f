#include "platform/android/GameThread.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using platform::android::GameThread;

namespace {

// Runs `work` on a thread of its own and waits for it to end.
template <typename Work> void OnThread(Work work) {
    std::thread thread(work);
    thread.join();
}

bool Allowed(const char* native) { return bool(GameThread::Enter(native)); }

} // namespace

// A renderer thread hands over its surface and runs the game; a second
// thread's calls are refused and named in the log once, however often it
// calls, also after the renderer ended; a new renderer's surface takes the
// game over (a recreated activity), and the old thread is refused from then.
TEST(GameThreadTest, TheThreadOfTheLatestSurfaceRunsTheGameAndNoOtherThread) {
    std::vector<std::string> lines;
    engine::SetLogSink([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    const long long refusedBefore = GameThread::RefusedCalls();

    std::vector<bool> first, intruder, second;
    std::thread renderer([&] {
        first.push_back(bool(GameThread::TakeOver()));
        OnThread([&] {
            for (int i = 0; i < 3; ++i) intruder.push_back(Allowed("nativeTouchBegan"));
        });
        first.push_back(Allowed("nativeDrawFrame"));
        OnThread([&] {
            second.push_back(Allowed("nativeResume"));
            second.push_back(bool(GameThread::TakeOver()));
            second.push_back(Allowed("nativeResume"));
        });
        first.push_back(Allowed("nativeDrawFrame"));
    });
    renderer.join();
    EXPECT_EQ(first, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(intruder, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(second, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(GameThread::RefusedCalls() - refusedBefore, 5);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("nativeTouchBegan called on a second thread"), std::string::npos) << lines[0];
    engine::SetLogSink(nullptr);
}
