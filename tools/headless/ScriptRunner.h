#pragma once

#include "tools/headless/Script.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform::headless {
class HeadlessBackend;
}

namespace tools {
class RunnerExtension;
}

namespace tools {

// Plays a parsed script against the running app, frame by frame. The
// director must already run on `backend`.
class ScriptRunner {
  public:
    static constexpr int kOk = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kError = 2;
    // Longest an expect-scene waits for transitions to settle (10 s).
    static constexpr int kSettleFrames = 600;
    // Longest an await waits for another runner's signal (wall-clock time).
    static constexpr int kAwaitSeconds = 120;

    // `extension` may be null; scripts that need it are refused by
    // CheckScript before they run.
    ScriptRunner(platform::headless::HeadlessBackend& backend, std::ostream& out, std::ostream& err,
                 std::string scriptName, RunnerExtension* extension = nullptr);
    ~ScriptRunner();

    int run(const Script& script);
    // The first command the app cannot play (ad commands without an
    // extension), as "LINE: reason"; nothing when all can run.
    static std::optional<std::string> CheckScript(const Script& script, const RunnerExtension* extension);
    // The name expect-scene compares: the class of the running scene's first
    // layer in drawing order (the screen), or of the scene itself.
    static std::string RunningSceneName();

  private:
    bool execute(const Command& c, int& status);
    void frames(long n);
    void touch(int phase, float x, float y, int id);

    platform::headless::HeadlessBackend& backend_;
    std::ostream& out_;
    std::ostream& err_;
    std::string scriptName_;
    RunnerExtension* extension_;
    std::vector<std::string> logLines_;
    std::size_t loadsMarked_ = 0; // asset files read when mark-loads ran
};

} // namespace tools
