/*
 * Renders one level's board to a PNG without opening a window. runBoardShot turns the arguments
 * into a Request, and draw carries it out on a headless backend: the choice of level goes into the
 * shared game data, the LevelBoard helpers build the board from it, and the last frame is saved.
 * The choice, the seed and the sprite sheets must be in place before the board is built. The
 * director and the game's singletons are shared by the whole process, so draw takes them down
 * before its local backend goes out of scope.
 */
#include "tools/gallery/BoardShot.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <ostream>

#include "core/Board.h"
#include "core/SeedClock.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "text/NumberText.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "platform/headless/HeadlessBackend.h"
#include "runtime/AppImageManager.h"
#include "shell/DesignResolution.h"
#include "shell/Singletons.h"
#include "tools/gallery/LevelBoard.h"
#include "tools/headless/RunnerSeams.h"

namespace gallery {

namespace {

constexpr const char* kUsage =
    "usage: quillmoor-board --pack P (--level L | --seed S) [--home | --tiles] [--solved FRAMES] [--size WxH] "
    "[--assets DIR] OUT.png";

// The optionals tell an option left out from one given as 0, which is a valid level, seed and
// frame count. The pack uses -1 for the same purpose.
struct Request {
    int pack = -1;
    std::optional<int> level;
    std::optional<std::int32_t> seed;
    bool home = false;
    bool tilesOnly = false;
    std::optional<int> solvedFrames;
    int width = 450;
    int height = 800;
    std::vector<std::string> assets;
    std::string output;
};

// Fills `r`, or returns why the arguments are bad.
std::optional<std::string> parse(const std::vector<std::string>& args, Request& r) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // An option that reads a value must be listed here, or its branch below would see an empty
        // string. The next word is taken whatever it looks like, so "--seed -5" works.
        const bool takesValue = word == "--pack" || word == "--level" || word == "--seed" || word == "--solved" ||
                                word == "--size" || word == "--assets";
        if (takesValue && i + 1 >= args.size()) return word + " needs a value";
        const std::string value = takesValue ? args[++i] : std::string();
        const std::optional<long long> number = text::ParseInteger(value);
        if (word == "--pack") {
            if (!number || *number < 0 || *number > 9) return "pack '" + value + "' is not a number from 0 to 9";
            r.pack = static_cast<int>(*number);
        } else if (word == "--level") {
            // Levels count from 0 here and are stored as given, while the desktop program's usage
            // text counts them from 1 to 200.
            if (!number || *number < 0 || *number > 199) return "level '" + value + "' is not a number from 0 to 199";
            r.level = static_cast<int>(*number);
        } else if (word == "--seed") {
            // Compared in the wider type before the cast: 2147483648 is refused instead of
            // becoming another seed.
            if (!number || *number < INT32_MIN || *number > INT32_MAX)
                return "seed '" + value + "' is not a 32-bit integer";
            r.seed = static_cast<std::int32_t>(*number);
        } else if (word == "--solved") {
            if (!number || *number < 0 || *number > 10000)
                return "frames '" + value + "' is not a number from 0 to 10000";
            r.solvedFrames = static_cast<int>(*number);
        } else if (word == "--size") {
            const std::optional<text::FrameSizeText> size = text::ParseFrameSize(value);
            if (!size) return "bad --size '" + value + "' (expected WxH, e.g. 450x800)";
            r.width = size->width;
            r.height = size->height;
        } else if (word == "--assets") {
            std::error_code ignored;
            // With an error code passed in, a path that cannot be examined gives false instead of
            // an exception.
            if (!std::filesystem::is_directory(value, ignored)) return "assets folder '" + value + "' does not exist";
            r.assets.push_back(value);
        } else if (word == "--home") {
            r.home = true;
        } else if (word == "--tiles") {
            r.tilesOnly = true;
        } else if (!word.empty() && word[0] == '-') {
            return "unknown option '" + word + "'";
        } else if (r.output.empty()) {
            r.output = word;
        } else {
            return "more than one picture file given";
        }
    }
    // Rules that involve several options wait until all words are read, so the order on the
    // command line does not matter.
    if (r.pack < 0) return std::string("missing --pack");
    if (r.level && r.seed) return std::string("--level and --seed exclude each other");
    if (!r.level && !r.seed) return std::string("missing --level or --seed");
    if (r.output.empty()) return std::string("no picture file given");
    if (r.home && r.tilesOnly) return std::string("--home and --tiles exclude each other");
    return std::nullopt;
}

// The play screen's backdrop behind the board.
engine::Ref<engine::Scene> boardScene(engine::Node*& content) {
    // The local reference to the layer ends with this function. The scene keeps the layer alive,
    // so `content` is valid only as long as the scene is.
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    engine::Ref<engine::Layer> layer = engine::Layer::create();
    const engine::Size win = engine::Director::Get().getWinSize();
    engine::Ref<engine::Sprite> felt = engine::Sprite::create("greenfelt.png");
    felt->setPosition(win.width / 2, win.height / 2);
    layer->addChild(felt);
    scene->addChild(layer);
    content = layer.get();
    return scene;
}

int draw(const Request& r, std::ostream& err) {
    platform::headless::HeadlessBackend backend(
        engine::Size(static_cast<float>(r.width), static_cast<float>(r.height)));
    tools::InstallFramePainter(backend);
    engine::Director& director = engine::Director::Get();
#ifdef QUILLMOOR_ASSET_DIR
    // The built-in folder is a fallback, added only when no --assets was given.
    if (r.assets.empty()) director.getFileUtils().addSearchPath(QUILLMOOR_ASSET_DIR);
#endif
    for (const std::string& folder : r.assets) director.getFileUtils().addSearchPath(folder);
    director.setBackend(&backend);
    shell::ApplyDesignResolution(*director.getView());

    // Memory only: solving a level here must not touch anyone's progress.
    AppGameData::SetSaveDirectory("");
    Board::SetPartitionLog(nullptr);
    AppGameData* data = AppGameData::Get();
    data->mPack = r.pack;
    data->mLevel = r.level.value_or(0);
    data->mInfinite = r.seed.has_value();
    if (r.seed) {
        const std::int32_t seed = *r.seed;
        // Captured by value because the function stays installed after this block, until the
        // nullptr at the end of draw.
        SetSeedClock([seed] { return seed; });
    }
    AppImageManager::Get()->init();

    engine::Node* content = nullptr;
    director.runWithScene(boardScene(content));
    director.mainLoop();
    addLevelBoard(*content);
    // The frame after these branches comes on top: --solved 30 calls playFrame 31 times, --solved
    // 0 once. When --home is given too, --solved wins.
    if (r.solvedFrames) {
        solveLevel();
        for (int i = 0; i < *r.solvedFrames; ++i) {
            playFrame();
            director.mainLoop();
        }
    } else if (r.home) {
        placeAllHome();
    }
    // Done after the branches, so --tiles also applies to a solved board.
    if (r.tilesOnly) hidePieces();
    playFrame();
    director.mainLoop();

    std::string error;
    // Saved while the scene still exists. The result is kept for later so that a failed save goes
    // through the same teardown.
    const bool saved = backend.saveFrameAsPng(r.output, error);
    shell::ReleaseSharedSingletons();
    engine::Director::Destroy();
    SetSeedClock(nullptr);
    if (!saved) {
        err << "quillmoor-board: " << error << "\n";
        return 2;
    }
    return 0;
}

} // namespace

int runBoardShot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Request request;
    // Help counts only as the sole argument; beside others it goes to parse like any other word.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << "\n";
        return 0;
    }
    if (const auto problem = parse(args, request)) {
        err << "quillmoor-board: " << *problem << " (see --help)\n";
        return 2;
    }
    return draw(request, err);
}

} // namespace gallery
