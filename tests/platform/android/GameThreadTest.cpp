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

} // namespace

// The renderer's thread ends (a recreated activity) and a new one takes the
// game; a second thread that calls while one runs it is refused, and named in
// the log once however often it calls.
TEST(GameThreadTest, OneThreadAtATimeTheNextAfterItEnds) {
    std::vector<std::string> lines;
    engine::SetLogSink([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    const long long refusedBefore = GameThread::RefusedCalls();

    bool firstTakes = false, firstAgain = false;
    std::vector<bool> intruder;
    std::thread renderer([&] {
        firstTakes = GameThread::Enter("nativeSurfaceCreated");
        OnThread([&] {
            for (int i = 0; i < 3; ++i) intruder.push_back(GameThread::Enter("nativeTouchBegan"));
        });
        firstAgain = GameThread::Enter("nativeDrawFrame");
    });
    renderer.join();
    EXPECT_TRUE(firstTakes);
    EXPECT_TRUE(firstAgain);
    EXPECT_EQ(intruder, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(GameThread::RefusedCalls() - refusedBefore, 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nativeTouchBegan called on a second thread"), std::string::npos) << lines[0];

    bool nextTakes = false;
    OnThread([&] { nextTakes = GameThread::Enter("nativeResume") && GameThread::Enter("nativeDrawFrame"); });
    EXPECT_TRUE(nextTakes) << "the game stays with a thread that has ended";
    EXPECT_EQ(GameThread::RefusedCalls() - refusedBefore, 3);
    engine::SetLogSink(nullptr);
}
