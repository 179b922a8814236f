#include "bench/desktop/EndOfLevelFrame.h"

#include "core/Board.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "runtime/AppImageManager.h"
#include "shell/DesignResolution.h"
#include "shell/Singletons.h"
#include "tools/gallery/LevelBoard.h"

namespace bench {

namespace {

constexpr int kMasterPack = 4;
constexpr int kLevel140 = 139; // levels count from 0
// Frames after the solving move: the flame burst is ten frames old, all four
// of its sprites showing; the banner is at full size.
constexpr int kBusiestFrame = 20;

void add(engine::Node& parent, const std::string& file, float x, float y, float scale, int z) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(scale);
    parent.addChild(s, z);
}

bool turned(const engine::Quad& q) { return q.corners[0].y != q.corners[1].y || q.corners[0].x != q.corners[3].x; }

} // namespace

EndOfLevelFrame::EndOfLevelFrame(engine::Size frame) : backend(frame) {
    Board::SetPartitionLog(nullptr);
    AppGameData::SetSaveDirectory(""); // memory only: nobody's progress changes
    engine::Director& director = engine::Director::Get();
    director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
    director.setBackend(&backend);
    shell::ApplyDesignResolution(*director.getView());
    AppGameData* data = AppGameData::Get();
    data->mPack = kMasterPack;
    data->mLevel = kLevel140;
    data->mInfinite = false;
    AppImageManager::Get()->init();

    // The play screen behind the board: felt, the ads strip and the top bar.
    const engine::Size win = director.getWinSize();
    auto scene = engine::Scene::create();
    auto content = engine::Layer::create();
    scene->addChild(content);
    add(*content, "greenfelt.png", win.width / 2, win.height / 2, 1, 0);
    auto ads = engine::Sprite::create("ads.png");
    ads->setAnchorPoint({0, 0});
    content->addChild(ads, 5);
    add(*content, "levelbutton4.png", 160, win.height - 28, 0.5f, 1000);
    add(*content, "apprbuttonfind.png", 40, win.height - 30, 0.5f, 1);
    add(*content, "apprbuttonpause.png", 280, win.height - 30, 0.5f, 1);
    director.runWithScene(scene);
    director.mainLoop();

    gallery::addLevelBoard(*content);
    gallery::solveLevel();
    for (int i = 0; i < kBusiestFrame; ++i) {
        gallery::playFrame();
        director.mainLoop();
    }
    list = backend.lastFrame();
    for (const engine::Quad& q : list.quads) {
        turnedQuads += turned(q) ? 1 : 0;
    }
}

EndOfLevelFrame::~EndOfLevelFrame() {
    shell::ReleaseSharedSingletons();
    engine::Director::Destroy();
    AppGameData::Release();
}

} // namespace bench
