#include "bench/desktop/EndOfLevelFrame.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Board.h"
#include "core/EndEffectSink.h"
#include "core/EndEffects.h"
#include "core/LevelPools.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tools/gallery/BoardMetrics.h"
#include "tools/gallery/GalleryApp.h"
#include "tools/gallery/TileShape.h"

namespace bench {

namespace {

using engine::Sprite;

constexpr int kMasterPack = 4;
constexpr int kLevel140 = 139;  // levels count from 0
// Frames after the solving move: the flame burst is ten frames old, all four
// of its sprites showing; the banner is at full size.
constexpr int kBusiestFrame = 20;

struct Cell {
  float x, y;  // board points, y down
  int frame;
};

// Collects what the solved level starts.
struct CellCollector : EndEffectSink {
  std::vector<Cell> cells;
  void Banner(BroadcastEffect&) override {}
  void FallingCell(BoardBackEffect& cell) override { cells.push_back({cell.mX, cell.mY, cell.mFrame}); }
  void HidePiece(Matrix&) override {}
};

std::vector<Cell> solveMasterLevel140(Board& board) {
  AppGameData* data = AppGameData::Get();
  data->mPack = kMasterPack;
  data->mLevel = kLevel140;
  data->mInfinite = false;
  Board::SetPartitionLog(nullptr);
  ResetLevelPools();
  board.Reset();
  for (Matrix* piece : board.mMatrices) {
    piece->mX = piece->mHomeX;
    piece->mY = piece->mHomeY;
  }
  CellCollector collector;
  board.SetEndEffectSink(&collector);
  board.FireEndEffect();
  board.SetEndEffectSink(nullptr);
  return collector.cells;
}

struct SolvedLevel {
  std::vector<Cell> cells;
  std::int32_t shape[kPlayfieldWidth * kPlayfieldHeight] = {};
};

// Built once per process: a second Board::Reset of the same level in one
// process does not give the same level again (seen with core as it is), and
// every benchmark run must draw the same frame.
const SolvedLevel& masterLevel140() {
  static const SolvedLevel level = [] {
    SolvedLevel out;
    Board::SetPartitionLog(nullptr);
    Board board;
    out.cells = solveMasterLevel140(board);
    std::copy(board.mShape, board.mShape + kPlayfieldWidth * kPlayfieldHeight, out.shape);
    return out;
  }();
  return level;
}

Sprite* add(engine::Node& parent, const std::string& file, float x, float y, float scale, int z) {
  auto s = Sprite::create(file);
  s->setPosition(x, y);
  s->setScale(scale);
  parent.addChild(s, z);
  return s.get();
}

}  // namespace

EndOfLevelFrame::EndOfLevelFrame(engine::Size frame) : backend(frame) {
  engine::Director& director = engine::Director::Get();
  director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
  director.setBackend(&backend);
  gallery::applyDesignResolution();
  const engine::Size win = director.getWinSize();
  const float h = win.height;

  const SolvedLevel& level = masterLevel140();
  const std::vector<Cell>& cells = level.cells;
  fallingCells = static_cast<int>(cells.size());

  auto scene = engine::Scene::create();
  auto layer = engine::Layer::create();
  scene->addChild(layer);
  add(*layer, "greenfelt.png", win.width / 2, h / 2, 1, 0);
  auto ads = Sprite::create("ads.png");
  ads->setAnchorPoint({0, 0});
  layer->addChild(ads, 5);
  add(*layer, "levelbutton4.png", 160, h - 28, 0.5f, 1000);
  add(*layer, "apprbuttonfind.png", 40, h - 30, 0.5f, 1);
  add(*layer, "apprbuttonpause.png", 280, h - 30, 0.5f, 1);

  auto boardNode = engine::Node::create();
  boardNode->setPosition(0, h - gallery::kTopMargin);
  layer->addChild(boardNode, 3);
  gallery::addTileShape(
      *boardNode, [&level](int c, int r) { return level.shape[r * gallery::kColumns + c] == 2; }, kPlayfieldHeight);

  // Falling cells: velocities from the C library generator in the order the
  // effect draws them, then the effect's steps up to the busiest frame.
  std::srand(0);
  for (const Cell& c : cells) {
    float vx = static_cast<float>(std::rand() % 10 - 4) / 2.5f;
    float vy = static_cast<float>(-(std::rand() % 5) - 11) / 2.5f;
    float x = c.x, y = c.y, angle = 0, spin = 2;
    for (int step = 0; step < kBusiestFrame; ++step) {
      vy += 0.38f;
      x += vx;
      y += vy;
      angle += vx >= 0 ? spin : -spin;
      spin += 0.5f;
    }
    auto s = Sprite::create("piece.png", engine::Rect(static_cast<float>(c.frame % 5) * 80,
                                                      static_cast<float>(c.frame / 5) * 80, 80, 80));
    s->setScale(gallery::kTileScaleS * 0.5f);
    s->setRotation(angle);
    s->setPosition(x, -y);
    boardNode->addChild(s, 10000);
  }

  // The flame burst behind the banner, four sprites 2.5 frames apart.
  const float burstX = win.width / 2, burstY = h / 2 + 80;
  const float phases[4] = {0.5f, 0.375f, 0.25f, 0.125f};
  for (int k = 3; k >= 0; --k) {
    const float p = phases[k];
    const float eased = 1 - (1 - p) * (1 - p);
    Sprite* flame = add(*layer, "flame2.png", burstX, burstY, (0.5511f + 0.4489f * eased) * gallery::kTileScaleS, 50);
    flame->setOpacity(static_cast<std::uint8_t>((1 - eased) * 255));
    flame->setBlendMode(engine::BlendMode::Additive);
  }
  add(*layer, "broadcast_achieved.png", burstX, burstY, 0.5f, 200000);

  director.runWithScene(scene);
  director.mainLoop();
  list = backend.lastFrame();
}

EndOfLevelFrame::~EndOfLevelFrame() {
  engine::Director::Destroy();
  AppGameData::Release();
}

}  // namespace bench
