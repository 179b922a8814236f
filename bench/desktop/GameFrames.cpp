/*
 * Plays a script against the launched application on a headless backend and keeps copies of the
 * draw lists, split into the dragging and the end effects. The GameFrames constructor does all of
 * it: launch, deep link, then scripted stretches through one runner, with the recorder pointed at
 * whichever list is to grow. It tears the game down before returning, so a finished recording is
 * plain data plus picture paths. ReplayView sets up the shared Director again and destroys it at
 * its end, so it belongs after the recording.
 */
#include "bench/desktop/GameFrames.h"

#include <sstream>
#include <variant>

#include "core/Board.h"
#include "data/AppGameData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/view/View.h"
#include "shell/AppDelegate.h"
#include "shell/DeepLink.h"
#include "shell/DesignResolution.h"
#include "tools/headless/Script.h"
#include "tools/headless/ScriptRunner.h"

namespace bench {

namespace {

// `quillmoor-levels script --pack 4 --level 139`, 30 moves a drag.
constexpr const char* kSolve = "drag 13.333 495.556 200.000 255.556 30\n"
                               "drag 253.333 442.222 146.667 255.556 30\n"
                               "drag 173.333 415.556 200.000 202.222 30\n"
                               "drag 253.333 495.556 200.000 388.889 30\n"
                               "drag 226.667 335.556 93.333 228.889 30\n"
                               "drag 66.667 495.556 226.667 335.556 30\n"
                               "drag 226.667 495.556 93.333 442.222 30\n"
                               "drag 93.333 335.556 306.667 495.556 30\n"
                               "drag 120.000 415.556 93.333 308.889 30\n"
                               "drag 120.000 335.556 13.333 495.556 30\n"
                               "drag 200.000 495.556 173.333 388.889 30\n"
                               "drag 40.000 442.222 146.667 442.222 30\n"
                               "drag 306.667 495.556 200.000 335.556 30\n";
constexpr const char* kLastDrag = "drag 13.333 495.556 173.333 442.222 30\n";

} // namespace

// While into is null a frame is still drawn but not kept, which is how the opening of the level
// stays out of the recording.
class GameFrames::Recorder : public platform::headless::HeadlessBackend {
  public:
    explicit Recorder(engine::Size frame) : HeadlessBackend(frame) {}
    void drawFrame(const engine::DrawList& list) override {
        HeadlessBackend::drawFrame(list);
        if (into != nullptr) {
            into->push_back(list);
        }
    }
    std::vector<engine::DrawList>* into = nullptr;
};

GameFrames::GameFrames(engine::Size frame) : backend_(std::make_unique<Recorder>(frame)) {
    Board::SetPartitionLog(nullptr);
    AppGameData::SetSaveDirectory(""); // memory only: nobody's progress changes
    engine::Director& director = engine::Director::Get();
    director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
    director.setBackend(backend_.get());
    engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
    engine::ApplicationOwner::Current()->onLaunchFinished();
    shell::OpenDeepLink(shell::DeepLink{4, 139, false});

    std::ostringstream out, err;
    tools::ScriptRunner runner(*backend_, out, err, "bench");
    const auto play = [&](const std::string& text, std::vector<engine::DrawList>* into) {
        const auto script = tools::ParseScript(text);
        backend_->into = into;
        // Text that does not parse never reaches the runner; either failure sets error_, which
        // turns ok() false.
        if (!std::holds_alternative<tools::Script>(script) ||
            runner.run(std::get<tools::Script>(script)) != tools::ScriptRunner::kOk) {
            error_ = "the recorded level did not play: " + err.str();
        }
        backend_->into = nullptr;
    };
    play("frames 2\nexpect-scene AppGameScene\nwait 4\n", nullptr);
    play(kSolve, &drag_);
    play(kLastDrag, &drag_);
    // The solving release is the last drag's last frame: the effects follow.
    end_.push_back(drag_.back());
    // The frame was copied to end_ first, so it moves from one list to the other: of N recorded
    // frames drag_ keeps N - 1.
    drag_.pop_back();
    play("wait 3\n", &end_);
    // The engine releases its pictures as it goes: their files are kept here.
    for (const auto* lists : {&drag_, &end_}) {
        for (const engine::DrawList& list : *lists) {
            for (const engine::Quad& q : list.quads) {
                if (const auto* t = backend_->texture(q.texture)) {
                    // Many quads share a texture; emplace keeps the first path found for a handle
                    // and ignores repeats.
                    paths_.emplace(q.texture, t->path);
                }
            }
        }
    }
    // The Director was given a bare pointer to backend_, which as a member is still alive here.
    engine::ApplicationOwner::Destroy();
    engine::Director::Destroy();
    AppGameData::Release();
}

const GameFrames& GameFrames::Recorded() {
    static const GameFrames frames({450, 800});
    return frames;
}

ReplayView::ReplayView(engine::Size frame) : backend_(frame) {
    engine::Director& director = engine::Director::Get();
    director.setBackend(&backend_);
    shell::ApplyDesignResolution(*director.getView());
}

// The body runs before members are destroyed, so the Director goes before the backend it was
// given.
ReplayView::~ReplayView() { engine::Director::Destroy(); }

// Defaulted here because unique_ptr needs the complete Recorder, which the header only declares.
GameFrames::~GameFrames() = default;

// The pointer leads into paths_, so it lives as long as this object; a handle without a recorded
// path gives null.
const std::string* GameFrames::pathOf(engine::TextureHandle h) const {
    auto it = paths_.find(h);
    return it != paths_.end() ? &it->second : nullptr;
}

} // namespace bench
