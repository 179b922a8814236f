/*
 * Plays parsed commands one after another against the running app and stops at the first that
 * fails. Input commands queue events on the backend and then run the director's main loop, so the
 * app moves on only when a command runs frames. The expect commands compare the director's state
 * with the script, and log prints the engine's lines gathered by the sink that the constructor
 * installs. CheckScript belongs before run, because execute passes over an advertisement command
 * when there is no extension.
 */
#include "tools/headless/ScriptRunner.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "text/EchoText.h"
#include "engine/debug/NodeTreeDump.h"
#include "engine/debug/ScreenName.h"
#include "platform/headless/HeadlessBackend.h"
#include "tools/headless/RunnerSeams.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

namespace tools {

using engine::Director;
using engine::InputEvent;

namespace {
// File names are echoed whole up to a length no real path reaches.
constexpr std::size_t kEchoedPathLimit = 400;
} // namespace

ScriptRunner::ScriptRunner(platform::headless::HeadlessBackend& backend, std::ostream& out, std::ostream& err,
                           std::string scriptName, RunnerExtension* extension)
    : backend_(backend), out_(out), err_(err), scriptName_(std::move(scriptName)), extension_(extension) {
    // The sink holds `this`, so the destructor has to remove it before the members go. Lines
    // logged before the runner exists do not reach the log command. Debug lines are kept bare,
    // others get their level in front.
    engine::SetLogSink([this](engine::LogLevel level, const std::string& line) {
        logLines_.push_back(level == engine::LogLevel::Debug ? line
                                                             : std::string(engine::LogLevelName(level)) + ": " + line);
    });
}

ScriptRunner::~ScriptRunner() { engine::SetLogSink(nullptr); }

std::string ScriptRunner::RunningSceneName() {
    std::string name = engine::RunningScreenName();
    return name.empty() ? "(none)" : name;
}

void ScriptRunner::frames(long n) {
    for (long i = 0; i < n; ++i) Director::Get().mainLoop();
}

// Converts design points to frame pixels through the view; without a view the numbers go through
// as they are. This only queues the event, so the caller must run a frame afterwards. `phase` is
// an InputEvent::Type as an int.
void ScriptRunner::touch(int phase, float x, float y, int id) {
    engine::Vec2 pixel(x, y);
    if (const engine::View* view = Director::Get().getView()) pixel = view->designToFrame({x, y});
    backend_.pushInput(InputEvent::touch(InputEvent::Type(phase), id, pixel.x, pixel.y));
}

// Returns false to end the script, and sets `status` on each such path. On true, `status` is left
// alone.
bool ScriptRunner::execute(const Command& c, int& status) {
    using Kind = Command::Kind;
    const auto down = int(InputEvent::Type::TouchBegan), move = int(InputEvent::Type::TouchMoved),
               up = int(InputEvent::Type::TouchEnded);
    switch (c.kind) {
    case Kind::Frames: frames(c.frames); break;
    case Kind::TouchDown:
        touch(down, c.x1, c.y1, c.touchId);
        frames(1);
        break;
    case Kind::TouchMove:
        touch(move, c.x1, c.y1, c.touchId);
        frames(1);
        break;
    case Kind::TouchUp:
        touch(up, c.x1, c.y1, c.touchId);
        frames(1);
        break;
    case Kind::Tap:
        // Press and release get a frame each, so the app can react to the press before the release
        // arrives.
        touch(down, c.x1, c.y1, 0);
        frames(1);
        touch(up, c.x1, c.y1, 0);
        frames(1);
        break;
    case Kind::Drag:
        touch(down, c.x1, c.y1, 0);
        frames(1);
        // t runs from 1/steps to 1, so the last move lands on the end point. A drag from x 0 to
        // 100 in 4 steps moves to 25, 50, 75 and 100, and takes 6 frames with press and release.
        for (int i = 1; i <= c.steps; ++i) {
            const float t = float(i) / float(c.steps);
            touch(move, c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t, 0);
            frames(1);
        }
        touch(up, c.x2, c.y2, 0);
        frames(1);
        break;
    case Kind::Key:
        // Unlike a tap, both events are queued before the same single frame.
        backend_.pushInput(InputEvent::keyEvent(InputEvent::Type::KeyPressed, c.key, c.modifiers));
        backend_.pushInput(InputEvent::keyEvent(InputEvent::Type::KeyReleased, c.key, c.modifiers));
        frames(1);
        break;
    case Kind::Background:
    case Kind::Foreground:
        backend_.pushInput(InputEvent::lifecycle(c.kind == Kind::Background ? InputEvent::Type::EnterBackground
                                                                            : InputEvent::Type::EnterForeground));
        frames(1);
        break;
    case Kind::ExpectScene: {
        Director& d = Director::Get();
        // Runs no frame when the scene is already settled. After kSettleFrames the names are
        // compared even if a transition is still going on.
        for (int i = 0; i < kSettleFrames && !d.isSceneSettled() && !d.isEndRequested(); ++i) frames(1);
        // The text for an ended app contains blanks, which a parsed scene name cannot, so
        // expect-scene fails once the app has ended.
        const std::string running = d.isEndRequested() ? "(none: the app has ended)" : RunningSceneName();
        if (running != c.text) {
            err_ << scriptName_ << ":" << c.line << ": expected scene " << text::EchoText(c.text) << ", running "
                 << running << "\n";
            status = kExpectationFailed;
            return false;
        }
        break;
    }
    case Kind::ExpectEnded: {
        Director& d = Director::Get();
        for (int i = 0; i < kSettleFrames && !d.isEndRequested(); ++i) frames(1);
        if (!d.isEndRequested()) {
            err_ << scriptName_ << ":" << c.line << ": expected the app to have ended, running " << RunningSceneName()
                 << "\n";
            status = kExpectationFailed;
            return false;
        }
        break;
    }
    // A position in the load record, not a copy of it. A later mark-loads moves it on; with none
    // it stays 0 and the record counts from its beginning.
    case Kind::MarkLoads: loadsMarked_ = Director::Get().getLoadRecord().size(); break;
    case Kind::ExpectNoLoads: {
        const engine::LoadRecord& loads = Director::Get().getLoadRecord();
        if (loads.size() > loadsMarked_) {
            err_ << scriptName_ << ":" << c.line << ": expected no asset file read since mark-loads, read "
                 << loads.since(loadsMarked_) << "\n";
            status = kExpectationFailed;
            return false;
        }
        break;
    }
    case Kind::Dump:
        if (engine::Scene* scene = Director::Get().getRunningScene()) {
            out_ << engine::DumpNodeTree(*scene);
        } else {
            out_ << "(no running scene)\n";
        }
        break;
    case Kind::Log:
        for (const auto& line : logLines_) out_ << line << "\n";
        logLines_.clear();
        break;
    case Kind::AdLoaded:
    case Kind::AdFailed:
        // CheckScript has made sure there is an extension.
        if (extension_) extension_->playAdCallback(c.kind == Kind::AdLoaded);
        break;
    case Kind::Signal: {
        // Creating the file is the whole signal; nothing is written into it.
        std::ofstream mark(c.text, std::ios::trunc);
        if (!mark) {
            err_ << scriptName_ << ":" << c.line << ": signal " << c.text << ": cannot create the file\n";
            status = kError;
            return false;
        }
        break;
    }
    case Kind::Await: {
        // Another runner's signal: the two copies of the game take their
        // turns on what the other has done, not on how fast each runs.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kAwaitSeconds);
        std::error_code ec;
        // With the error code overload a failed lookup does not throw but counts as not there yet,
        // and polling goes on. A file that already exists ends the wait at once. No frames run
        // meanwhile, so the app stands still.
        while (!std::filesystem::exists(c.text, ec)) {
            if (std::chrono::steady_clock::now() > until) {
                err_ << scriptName_ << ":" << c.line << ": no signal " << c.text << " within " << kAwaitSeconds
                     << " s\n";
                status = kExpectationFailed;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        break;
    }
    case Kind::Screenshot: {
        std::string error;
        if (!backend_.saveFrameAsPng(c.text, error)) {
            err_ << scriptName_ << ":" << c.line << ": screenshot " << text::EchoText(c.text, kEchoedPathLimit) << ": "
                 << text::EchoText(error, kEchoedPathLimit + 100) << "\n";
            status = kError;
            return false;
        }
        break;
    }
    }
    return true;
}

std::optional<std::string> ScriptRunner::CheckScript(const Script& script, const RunnerExtension* extension) {
    if (extension) return std::nullopt;
    for (const Command& c : script.commands) {
        if (c.kind == Command::Kind::AdLoaded || c.kind == Command::Kind::AdFailed)
            return std::to_string(c.line) + ": this app has no advertisement callbacks to play";
    }
    return std::nullopt;
}

// An empty script succeeds. Commands after a failed one are not played.
int ScriptRunner::run(const Script& script) {
    int status = kOk;
    for (const Command& c : script.commands) {
        if (!execute(c, status)) return status;
    }
    return kOk;
}

} // namespace tools
