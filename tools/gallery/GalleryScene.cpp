#include "tools/gallery/GalleryScene.h"

#include <string>

#include "engine/Director.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "tools/gallery/BoardMetrics.h"
#include "tools/gallery/TileShape.h"

namespace gallery {

namespace {

using engine::Color3B;
using engine::Node;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;

constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBonusPink{255, 150, 150};
constexpr Color3B kGrey{220, 220, 220};
const char* const kFont = "mandala.fnt";
const char* const kPackNames[5] = {"Easy", "Normal", "Hard", "Expert", "Master"};

Sprite* sprite(Node& parent, const std::string& file, float x, float y, float scale = 1, int z = 0) {
  auto s = Sprite::create(file);
  s->setPosition(x, y);
  s->setScale(scale);
  parent.addChild(s, z);
  return s.get();
}

Node* text(Node& parent, const std::string& words, float x, float y, float scale, Vec2 anchor = {0.5f, 0.5f},
           Color3B colour = kWhite, int z = 0) {
  auto t = engine::Label::createWithBMFont(kFont, words);
  t->setColor(colour);
  t->setAnchorPoint(anchor);
  t->setPosition(x, y);
  t->setScale(scale);
  parent.addChild(t, z);
  return t.get();
}

void background(Node& layer) {
  const engine::Size win = engine::Director::Get().getWinSize();
  sprite(layer, "greenfelt.png", win.width / 2, win.height / 2);
  auto ads = Sprite::create("ads.png");
  ads->setAnchorPoint({0, 0});
  layer.addChild(ads, 5);
}

// A pack plate with the children the difficulty screens give it.
Sprite* packButton(Node& parent, int pack, float x, float y, bool bonus, int solved) {
  Sprite* b = sprite(parent, "levelbutton" + std::to_string(pack) + ".png", x, y, 0.5f, 1);
  text(*b, std::to_string(solved) + "/200", 290, 24, 0.4f, {1, 0.5f});
  sprite(*b, "check.png", 210, 52, 0.5f);
  if (bonus) {
    text(*b, "Bonus", 50, 52, 0.4f, {0, 0.5f}, kBonusPink);
  }
  text(*b, kPackNames[pack], 26, 32, 0.5f, {0, 0.5f});
  return b;
}

void playPage(Node& layer, float h) {
  // The top bar of the play screen.
  Sprite* badge = sprite(layer, "levelbutton2.png", 160, h - 28, 0.5f, 1000);
  text(*badge, "Hard - 17", badge->getContentSize().width / 2, 32, 0.5f);
  text(*badge, "Bonus", 20, 52, 0.4f, {0, 0.5f}, kBonusPink);
  sprite(layer, "apprbuttonfind.png", 40, h - 30, 0.5f, 1);
  sprite(layer, "apprbuttonpause.png", 280, h - 30, 0.5f, 1);

  // The board: origin at the top-left of playfield row 0.
  auto board = Node::create();
  board->setPosition(0, h - kTopMargin);
  layer.addChild(board, 3);
  static const char* const kShape[] = {
      "..xxxx......", "..xxxxx.....", ".xx..xx.....", ".xxxxxx.x...", "...xx...xx..", "........xxx."};
  addTileShape(*board, [](int c, int r) { return kShape[r][c] == 'x'; }, 6);
  const auto cell = [&](int frame, int c, int r, std::uint8_t opacity, float scale) {
    auto s = Sprite::create("piece.png", engine::Rect(static_cast<float>(frame % 5) * 80,
                                                      static_cast<float>(frame / 5) * 80, 80, 80));
    s->setScale(scale);
    s->setOpacity(opacity);
    s->setPosition(static_cast<float>(c) * kCell + kHalfCell, -(static_cast<float>(r) * kCell + kHalfCell));
    board->addChild(s, 110);
  };
  // Two pieces in place, one drop preview, and one piece lifted with its shadow.
  for (auto [c, r] : {std::pair{2, 0}, {3, 0}, {2, 1}}) cell(0, c, r, 255, kTileScaleS * 0.5f);
  for (auto [c, r] : {std::pair{4, 0}, {5, 0}, {4, 1}, {5, 1}}) cell(1, c, r, 255, kTileScaleS * 0.5f);
  for (auto [c, r] : {std::pair{1, 3}, {2, 3}, {3, 3}}) cell(2, c, r, 128, kTileScaleS * 0.5f);
  for (auto [c, r] : {std::pair{9, 1}, {10, 1}, {10, 2}}) {
    auto shadow = Sprite::create("pieces.png");
    shadow->setScale(kTileScaleS * 0.56f);
    shadow->setPosition(static_cast<float>(c) * kCell + kHalfCell + 3, -(static_cast<float>(r) * kCell + kHalfCell) - 4);
    board->addChild(shadow, 100);
  }
  for (auto [c, r] : {std::pair{9, 1}, {10, 1}, {10, 2}}) cell(3, c, r, 255, kTileScaleS * 0.5f);

  // Falling cells of a solved level: turned and fading as they fly.
  for (int k = 0; k < 4; ++k) {
    auto s = Sprite::create("piece.png", engine::Rect(static_cast<float>(k + 5) * 80 - 400, 80, 80, 80));
    s->setScale(kTileScaleS * 0.5f);
    s->setRotation(20.0f * static_cast<float>(k + 1));
    s->setOpacity(static_cast<std::uint8_t>(255 - 45 * k));
    s->setPosition(232 + 22 * static_cast<float>(k), -(11 * kCell) + 10 * static_cast<float>(k % 2));
    board->addChild(s, 10000);
  }
  // All 25 piece frames at play size, below the board.
  const float gridTop = h - kTopMargin - 7 * kCell;
  for (int i = 0; i < 25; ++i) {
    auto s = Sprite::create("piece.png", engine::Rect(static_cast<float>(i % 5) * 80, static_cast<float>(i / 5) * 80, 80, 80));
    s->setScale(kTileScaleS * 0.5f);
    s->setPosition(12 + kHalfCell + static_cast<float>(i % 5) * kCell, gridTop - kHalfCell - static_cast<float>(i / 5) * kCell);
    layer.addChild(s, 4);
  }
  // The font at every scale the screens use.
  const float x = 12;
  float y = gridTop - 5 * kCell - 8;
  const struct {
    const char* words;
    float scale;
  } samples[] = {{"Level Select", 0.5f}, {"Loading.....", 0.36f}, {"123/200  98>99", 0.4f},
                 {"Hard - 17 (badge)", 0.25f}, {"page 3/5 at 0.18", 0.18f}, {"3/5", 0.18f}};
  for (const auto& s : samples) {
    Node* t = text(layer, s.words, x, y, s.scale, {0, 1});
    y -= t->getContentSize().height * s.scale + 4;
  }
}

void menuPage(Node& layer, float h) {
  text(layer, "Level Select", 160, h - 70, 0.5f);
  sprite(layer, "apprbuttonback.png", 280, h - 30, 0.5f, 1);
  const int solved[5] = {0, 12, 57, 99, 200};
  for (int j = 0; j < 5; ++j) {
    const float y = h - 130 - 50 * static_cast<float>(j);
    packButton(layer, j, 120, y, j == 4, solved[j]);
    Sprite* inf = sprite(layer, "levelbutto0" + std::to_string(j) + ".png", 240, y, 0.5f, 1);
    sprite(*inf, "infinite.png", 60, 46, 0.7f);
    text(*inf, "Infinite", 16, 20, 0.4f, {0, 0.5f});
  }
  Sprite* more = sprite(layer, "levelbutton5.png", 160, h - 390, 0.5f, 1);
  text(*more, "More", 120, 32, 0.5f, {0, 0.5f});
  // A locked bonus pack and a row of level buttons.
  Sprite* locked = sprite(layer, "levelbuttonl.png", 160, h - 440, 0.5f, 1);
  sprite(*locked, "subbuttonl.png", 36, 34, 0.5f);
  text(*locked, "Expert", 66, 32, 0.5f, {0, 0.5f}, kGrey);
  text(*locked, "57>99", 290, 24, 0.4f, {1, 0.5f}, kGrey);
  sprite(*locked, "check.png", 210, 52, 0.5f)->setColor({200, 200, 200});
  // Solved levels of each pack, an open one and a locked one.
  const char* const buttons[7] = {"subbutton0.png", "subbutton1.png", "subbutton2.png", "subbutton3.png",
                                  "subbutton4.png", "subbuttonc.png", "subbuttonl.png"};
  for (int c = 0; c < 7; ++c) {
    Sprite* b = sprite(layer, buttons[c], 28 + 44 * static_cast<float>(c), h - 492, 0.44f, 1);
    if (c < 6) {
      text(*b, std::to_string(c * 40 + 38), 44, 40, 0.5f);
    }
    if (c < 5) {
      sprite(*b, "check.png", 76, 80, 0.7f);
    }
  }
  text(layer, "2/5", 40, h - 440, 0.18f, {0.5f, 0.5f}, kWhite, 1000);
}

void mainMenuPage(Node& layer, float h) {
  sprite(layer, "icon256.png", 80, h - 134, 0.39f, 2);
  sprite(layer, "applogo.png", 210, h - 134, 0.4f, 2);
  sprite(layer, "appmainmenu.png", 160, h - 260, 0.4f, 2);
  Sprite* sound = sprite(layer, "apprbuttonsound.png", 296, h - 290, 0.4f, 2);
  const engine::Rect r = sound->getTextureRect();
  sprite(*sound, "apprbuttonbackslash.png", r.size.width / 2, r.size.height / 2);
  sprite(layer, "apprbuttonurl.png", 230, h - 410, 0.5f, 2);
  sprite(layer, "appbuttonquit.png", 280, h - 30, 0.5f, 2);
  sprite(layer, "apprbuttonsound.png", 250, h - 290, 0.4f, 2);
  // The popup buttons at the panel's scale, and the end-of-level banner with
  // its burst of light behind it.
  const char* const popup[4] = {"appbuttonmenu.png", "appbuttonreplay.png", "appbuttonnext.png", "appbuttonok.png"};
  for (int i = 0; i < 4; ++i) {
    sprite(layer, popup[i], 55 + 70 * static_cast<float>(i), h - 340, 0.5f, 2);
  }
  Sprite* flame = sprite(layer, "flame2.png", 160, h - 480, kTileScaleS * 0.8f, 2);
  flame->setBlendMode(engine::BlendMode::Additive);
  sprite(layer, "broadcast_achieved.png", 160, h - 480, 0.5f, 3);
  text(layer, "Loading.....", 100, h - 410, 0.36f);
}

void sheetsPage(Node& layer, float h) {
  sprite(layer, "company_logo.png", 160, h - 50, 0.5f, 1);
  const char* const banners[7] = {"broadcast_startmove.png", "broadcast_starttime.png", "broadcast_firetime.png",
                                  "broadcast_lastchance.png", "broadcast_bonusscore.png",
                                  "broadcast_levelcomplete.png", "broadcast_levelfailed.png"};
  for (int i = 0; i < 7; ++i) {
    sprite(layer, banners[i], 82 + 156 * static_cast<float>(i % 2), h - 125 - 40 * static_cast<float>(i / 2), 0.27f, 1);
  }
  Sprite* cards = sprite(layer, "standard2.png", 160, h - 330, 0.29f, 1);
  (void)cards;
  sprite(layer, "simple2.png", 100, h - 410, 0.25f, 1);
  sprite(layer, "blue2.png", 208, h - 410, 0.4f, 1);
  sprite(layer, "glow2.png", 240, h - 410, 0.4f, 1);
  sprite(layer, "cardsuit2.png", 68, h - 465, 0.25f, 1);
  sprite(layer, "cardsuit3.png", 284, h - 420, 0.16f, 1);
  Sprite* suitFlame = sprite(layer, "suitflame2.png", 68, h - 497, 0.25f, 1);
  suitFlame->setBlendMode(engine::BlendMode::Additive);
  Sprite* cardFlame = sprite(layer, "cardflame2.png", 160, h - 480, 0.4f, 1);
  cardFlame->setBlendMode(engine::BlendMode::Additive);
  Sprite* stars = sprite(layer, "starexplode.png", 240, h - 480, 0.16f, 1);
  stars->setBlendMode(engine::BlendMode::Additive);
}

class GalleryLayer : public engine::Layer {
public:
  explicit GalleryLayer(int page) : page_(page) {}

  void onEnter() override {
    engine::Layer::onEnter();
    auto touch = engine::TouchListener::create();
    touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touch->onTouchEnded = [this](engine::Touch*, engine::Event*) {
      engine::Director::Get().replaceScene(galleryScene((page_ + 1) % kPageCount));
    };
    addTouchListener(touch);
    auto keys = engine::KeyListener::create();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
      if (key == engine::KeyCode::Back) {
        engine::Director::Get().end();
      }
    };
    addKeyListener(keys);
  }

  void onExit() override {
    removeAllEventListeners();
    engine::Layer::onExit();
  }

private:
  int page_;
};

}  // namespace

engine::Ref<engine::Scene> galleryScene(int page) {
  auto scene = engine::Scene::create();
  auto layer = engine::make<GalleryLayer>(page);
  layer->init();
  const float h = engine::Director::Get().getWinSize().height;
  background(*layer);
  switch (page) {
    case 0:
      playPage(*layer, h);
      break;
    case 1:
      menuPage(*layer, h);
      break;
    case 2:
      mainMenuPage(*layer, h);
      break;
    default:
      sheetsPage(*layer, h);
      break;
  }
  scene->addChild(layer);
  return scene;
}

}  // namespace gallery
