// The game in a web page: the saves come from IndexedDB, then the splash
// runs; the browser's animation frames drive the engine's frames, 60 a
// second whatever the display's rate.
#include "data/AppGameData.h"
#include "data/LevelMerge.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/base/Ref.h"
#include "engine/debug/NodeTreeDump.h"
#include "engine/debug/ScreenName.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/BitmapFont.h"
#include "platform/common/FrameClock.h"
#include "platform/web/DecodeAhead.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebSaves.h"
#include "shell/AppStartup.h"
#include "shell/AssetPreloads.h"
#include "tools/web/PageAddress.h"
#include "ui/Routes.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::web::WebBackend;
using platform::web::WebSaves;

constexpr const char* kAssets = "/assets";
constexpr const char* kSaves = "/save";
// How long a hidden page gives a store under way before it says that
// progress could not be saved.
constexpr int kHiddenStorePatienceMs = 5000;

std::unique_ptr<WebBackend> g_backend;
platform::FrameClock g_clock;
bool g_hidden = false;

// What the page's tests and measurements read (performance.now() times).
struct FrameStats {
    double firstFrameAt = -1;
    double sceneSince = -1;
    std::string scene;
    double lastMs = 0, maxMs = 0;
    unsigned long long animationFrames = 0; // the browser's, whether engine frames were due or not
    // The screens that came on stage with no transition running, in order
    // (the last kSettledKept of settledCount): the page runs freely, so a
    // screen that lasts a frame is still seen by a test that looks later.
    engine::WeakRef<engine::Scene> settledScene;
    std::deque<std::string> settledScreens;
    unsigned long long settledCount = 0;
} g_stats;
constexpr std::size_t kSettledKept = 64;

void NoteSettledScreen() {
    engine::Director& director = engine::Director::Get();
    engine::Scene* running = director.getRunningScene();
    if (running == nullptr || !director.isSceneSettled() || running == g_stats.settledScene.get()) return;
    g_stats.settledScene = engine::WeakRef<engine::Scene>(running);
    g_stats.settledScreens.push_back(engine::RunningScreenName());
    if (g_stats.settledScreens.size() > kSettledKept) g_stats.settledScreens.pop_front();
    ++g_stats.settledCount;
}

// Every frame since the log was last taken, for the route benchmark: its
// main-thread work and what it did (screen, fading, files read).
struct FrameEntry {
    double ms;
    std::string what;
};
std::vector<FrameEntry> g_frameLog;
bool g_logFrames = false;

EM_JS(int, VerboseRequested, (), { return location.search.indexOf('verbose') >= 0 ? 1 : 0; });
EM_JS(int, FrameLogRequested, (), { return location.search.indexOf('framelog') >= 0 ? 1 : 0; });
EM_JS(void, ShowStatus, (const char* text), {
    var status = document.getElementById('status');
    if (!status) return;
    var line = UTF8ToString(text);
    status.textContent = line;
    status.style.display = line ? 'flex' : 'none';
});
EM_JS(void, ShowCanvas, (), { document.getElementById('canvas').style.visibility = 'visible'; });

void LogToConsole(engine::LogLevel level, const std::string& line) {
    switch (level) {
    case engine::LogLevel::Debug: emscripten_log(EM_LOG_CONSOLE | EM_LOG_DEBUG, "%s", line.c_str()); break;
    case engine::LogLevel::Warning: emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "%s", line.c_str()); break;
    case engine::LogLevel::Error: emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "%s", line.c_str()); break;
    default: emscripten_log(EM_LOG_CONSOLE | EM_LOG_INFO, "%s", line.c_str()); break;
    }
}

// Brings the engine and the game up on the page's backend.
bool Launch(bool atMainMenu) {
    engine::Director& director = engine::Director::Get();
    director.getFileUtils().addSearchPath(kAssets);
    director.getFileUtils().setWritablePath(std::string(kSaves) + "/");
    director.setBackend(g_backend.get());
    if (engine::ApplicationOwner::Current() == nullptr) shell::StartApplication("main");
    if (!engine::ApplicationOwner::Current()->onLaunchFinished()) return false;
    // Back at the main menu after quitting: the splash was seen already.
    if (atMainMenu) director.runWithScene(routes::MainMenuScene());
    return true;
}

// A page cannot close itself: quitting saves as the app's end does, then
// the game starts again at the main menu.
void Relaunch() {
    g_stats.settledScene = {};
    engine::ApplicationOwner::Destroy();
    engine::Director::Destroy();
    if (!Launch(true)) ShowStatus("The game could not start again.");
}

// One engine frame, with the page's bookkeeping around it.
void EngineFrame() {
    engine::Director& director = engine::Director::Get();
    const std::size_t readBefore = director.getLoadRecord().size();
    const double start = emscripten_get_now();
    director.mainLoop();
    page_address::Follow();
    const double end = emscripten_get_now();
    g_stats.lastMs = end - start;
    if (g_logFrames) {
        std::string what = engine::RunningScreenName();
        if (!director.isSceneSettled()) what += ", fading";
        if (director.getLoadRecord().size() > readBefore)
            what += ", read " + director.getLoadRecord().since(readBefore);
        g_frameLog.push_back({g_stats.lastMs, std::move(what)});
    }
    if (g_stats.lastMs > g_stats.maxMs) g_stats.maxMs = g_stats.lastMs;
    if (g_stats.firstFrameAt < 0) {
        g_stats.firstFrameAt = end;
        ShowStatus("");
        ShowCanvas();
    }
    if (std::string scene = engine::RunningScreenName(); scene != g_stats.scene) {
        g_stats.scene = std::move(scene);
        g_stats.sceneSince = end;
    }
    NoteSettledScreen();
    WebSaves::WriteBackChanges();
    if (director.hasEnded()) Relaunch();
}

// The browser's animation frame: as many engine frames as are due.
void AnimationFrame() {
    if (g_backend->takeResize()) {
        if (engine::View* view = engine::Director::Get().getView()) {
            view->setFrameSize(g_backend->frameSizeInPixels());
        }
    }
    ++g_stats.animationFrames;
    const auto nanos = std::int64_t(emscripten_get_now() * 1e6);
    const double interval = engine::Director::Get().getAnimationInterval();
    for (int due = g_clock.framesDue(nanos, interval); due > 0; --due) EngineFrame();
}

// A hidden page gets no animation frames, so the frame that tells the game
// runs at once; the return is told by the first frame of the shown page.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (bool(e->hidden) == g_hidden) return EM_FALSE;
    g_hidden = e->hidden;
    g_backend->pageVisibility(g_hidden);
    if (g_hidden) {
        EngineFrame();
        WebSaves::WatchPendingStore(kHiddenStorePatienceMs);
    } else {
        // Other tabs may have saved while this one was away.
        WebSaves::MergeWithStore();
    }
    return EM_FALSE;
}

// Why the page cannot show the game, on the page and in the console.
void CannotRun() {
    engine::Log(engine::LogLevel::Error, "%s", g_backend->error().c_str());
    ShowStatus(("Quillmoor cannot run here: " + g_backend->error() + ".").c_str());
}

// The start, a step a task: the decoding worker, the drawing context, the painter's shaders, the
// game's launch with its splash. Each waits on the browser or works on its
// own for a while; apart, the browser paints and takes input in between, and
// no task of the start grows long on a slow phone. False stops the start.
// The pictures and sounds the splash reads ahead, with the fonts' page
// pictures, go to the decoding worker first, so that it is well on when the
// splash starts reading them.
bool DecodeAssetsAhead() {
    std::vector<std::string> paths;
    for (const engine::Preloader::File& file : shell::GameAssets()) {
        const std::string path = std::string(kAssets) + "/" + file.name;
        if (file.kind != engine::Preloader::Kind::Font) {
            paths.push_back(path);
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (const engine::BitmapFontParseResult parsed = engine::ParseBitmapFont(text); parsed.font) {
            for (const std::string& page : parsed.font->pages) paths.push_back(std::string(kAssets) + "/" + page);
        }
    }
    platform::web::DecodeAhead::Start(paths);
    return true;
}

bool OpenCanvas() {
    shell::StartApplication("main");
    engine::SurfaceAttributes surface;
    engine::ApplicationOwner::Current()->onSurfaceAttributes(surface);
    g_backend = std::make_unique<WebBackend>(surface);
    if (!g_backend->error().empty()) CannotRun();
    return g_backend->error().empty();
}

bool StartPainter() {
    if (!g_backend->startPainting()) CannotRun();
    return g_backend->error().empty();
}

bool StartGame() {
    if (!Launch(false)) {
        ShowStatus("The game did not start.");
        return false;
    }
    page_address::OpenAtStart();
    page_address::Watch();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    // Opened in a tab behind the one in front: the game starts in the background.
    if (g_backend->pageHidden()) {
        g_hidden = true;
        g_backend->pageVisibility(true);
    }
    emscripten_set_main_loop(AnimationFrame, 0, EM_FALSE);
    return true;
}

constexpr bool (*kStartSteps[])() = {DecodeAssetsAhead, OpenCanvas, StartPainter, StartGame};
constexpr std::size_t kStartStepCount = std::size(kStartSteps);
std::size_t g_startStepsDone = 0;

void RunStartStep(void*) {
    if (!kStartSteps[g_startStepsDone]()) return;
    if (++g_startStepsDone < kStartStepCount) emscripten_async_call(RunStartStep, nullptr, 0);
}

void Start() { emscripten_async_call(RunStartStep, nullptr, 0); }

// A save file and the store's copy of it, which another tab of the profile
// may have written: the progress keeps the further state of each level, as
// two copies of the game saving into one folder do; the settings are this
// tab's.
void MergeStoredFile(const std::string& name, std::vector<std::uint8_t>& ours, const std::vector<std::uint8_t>& stored,
                     const std::vector<std::uint8_t>& known) {
    constexpr std::size_t kFirst = AppGameData::kLevelStateOffset;
    constexpr std::size_t kCount = std::size_t(AppGameData::kPackCount) * AppGameData::kLevelSlots;
    if (name != AppGameData::kProgressFileName || ours.size() < kFirst + kCount || stored.size() <= kFirst) return;
    const std::size_t count = std::min(kCount, stored.size() - kFirst);
    const bool knows = known.size() >= kFirst + count;
    savefile::MergeLevelStates(ours.data() + kFirst, stored.data() + kFirst, count,
                               knows ? known.data() + kFirst : nullptr);
}

// Another tab's progress came into the save folder.
void TakeStoredProgress() { AppGameData::Get()->TakeLevelsFromFile(); }

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

} // namespace

extern "C" {

// The game's state as one JSON object, for the page's tests and measurements.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_state() {
    static std::string json;
    engine::Director& d = engine::Director::Get();
    const AppGameData* data = AppGameData::Get();
    const engine::Size frame = d.getView() ? d.getView()->getFrameSize() : engine::Size();
    const engine::Rect viewport = d.getView() ? d.getView()->getViewport() : engine::Rect();
    const engine::Size design = d.getWinSize();
    // The first ten levels of the selected pack: 0 solved, 1 open, 2 locked.
    std::string levels;
    const int pack = data->mPack >= 0 && data->mPack < AppGameData::kPackCount ? data->mPack : 0;
    for (int i = 0; i < 10; ++i) levels += char('0' + data->mLevelState[pack][i] % 10);
    // The first two levels of every pack, pack after pack.
    std::string starts;
    for (const auto& states : data->mLevelState) {
        for (int i = 0; i < 2; ++i) starts += char('0' + states[i] % 10);
    }
    const platform::web::DecodeAhead::Counts ahead = platform::web::DecodeAhead::counts();
    char numbers[1280];
    std::snprintf(numbers, sizeof numbers,
                  "\"frames\":%llu,\"animating\":%s,\"settled\":%s,\"inGame\":%d,\"backgroundPause\":%d,"
                  "\"soundOn\":%d,\"pack\":%d,\"level\":%d,\"levels\":\"%s\",\"starts\":\"%s\",\"frame\":[%g,%g],"
                  "\"viewport\":[%g,%g,%g,%g],\"design\":[%g,%g],\"firstFrameAt\":%.3f,\"sceneSince\":%.3f,"
                  "\"frameMs\":%.3f,\"maxFrameMs\":%.3f,\"saveWrites\":%d,\"saveFailures\":%d,\"saveWriting\":%s,"
                  "\"savesRefused\":%s,"
                  "\"soundsStarted\":%d,\"audio\":\"%s\",\"animationFrames\":%llu,\"settledCount\":%llu,"
                  "\"contextLosses\":%d,\"contextRestores\":%d,\"paints\":%d,"
                  "\"decodedAhead\":{\"posted\":%d,\"taken\":%d,\"missed\":%d}",
                  static_cast<unsigned long long>(d.getTotalFrames()), d.isAnimating() ? "true" : "false",
                  d.isSceneSettled() ? "true" : "false", int(data->mInGame), int(data->mBackgroundPause),
                  int(data->mSoundOn), int(data->mPack), int(data->mLevel), levels.c_str(), starts.c_str(),
                  double(frame.width), double(frame.height), double(viewport.origin.x), double(viewport.origin.y),
                  double(viewport.size.width), double(viewport.size.height), double(design.width),
                  double(design.height), g_stats.firstFrameAt, g_stats.sceneSince, g_stats.lastMs, g_stats.maxMs,
                  WebSaves::Writes(), WebSaves::Failures(), WebSaves::Writing() ? "true" : "false",
                  WebSaves::Refused() ? "true" : "false", g_backend ? g_backend->audio().started() : 0,
                  platform::web::WebAudio::state(), g_stats.animationFrames, g_stats.settledCount,
                  g_backend ? g_backend->contextLosses() : 0, g_backend ? g_backend->contextRestores() : 0,
                  g_backend ? g_backend->paints() : 0, ahead.posted, ahead.taken, ahead.missed);
    std::string settled;
    for (const std::string& name : g_stats.settledScreens) settled += (settled.empty() ? "" : ",") + Quoted(name);
    json = "{\"scene\":" + Quoted(g_stats.scene) + ",\"settledScreens\":[" + settled + "]," + numbers + "}";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void quillmoor_reset_frame_stats() { g_stats.maxMs = 0; }

// Starts the frame log (from the page's first frame when asked by ?framelog);
// returns the frames logged since the last call as a JSON array of
// [ms, "what"] and empties it.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_take_frame_log() {
    static std::string json;
    g_logFrames = true;
    json = "[";
    char ms[32];
    for (const FrameEntry& f : g_frameLog) {
        std::snprintf(ms, sizeof ms, "%.3f", f.ms);
        json += (json.size() > 1 ? ",[" : "[") + std::string(ms) + "," + Quoted(f.what) + "]";
    }
    g_frameLog.clear();
    return (json += "]").c_str();
}

// Records a pack level as solved as its last drop does (the level solved,
// the next one opened, the progress saved), without playing it: for the
// page's tests of several tabs.
EMSCRIPTEN_KEEPALIVE void quillmoor_solve_level(int pack, int level) {
    if (pack < 0 || pack >= AppGameData::kPackCount || level < 0 || level >= AppGameData::kLevelSlots) return;
    AppGameData* data = AppGameData::Get();
    data->mLevelState[pack][level] = AppGameData::kSolved;
    if (level + 1 < AppGameData::kLevelSlots && data->mLevelState[pack][level + 1] == AppGameData::kLocked) {
        data->mLevelState[pack][level + 1] = AppGameData::kOpen;
    }
    data->SaveData();
}

// The running scene's node tree as text (the script runner's dump).
EMSCRIPTEN_KEEPALIVE const char* quillmoor_tree() {
    static std::string text;
    engine::Scene* scene = engine::Director::Get().getRunningScene();
    text = scene ? engine::DumpNodeTree(*scene) : std::string();
    return text.c_str();
}

} // extern "C"

int main() {
    engine::SetLogSink([verbose = VerboseRequested() != 0](engine::LogLevel level, const std::string& line) {
        if (verbose || level != engine::LogLevel::Debug) LogToConsole(level, line);
    });
    g_logFrames = FrameLogRequested() != 0;
    WebSaves::Load(kSaves, MergeStoredFile, Start, TakeStoredProgress);
    return 0;
}
