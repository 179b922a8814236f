/*
 * Builds a gallery page as a scene of its own: galleryScene makes a layer, lays the background and
 * lets one page function fill it with sprites and labels. Heights are mostly written as the window
 * height minus a distance, so the layout hangs from the top edge. GalleryLayer then takes the
 * input and replaces the whole scene on a tap. The two level pages also write the shared game data
 * and rebuild the play runtime's one board, so the last level page built owns that state.
 */
#include "tools/gallery/GalleryScene.h"

#include <string>

#include "core/Board.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLogic.h"
#include "runtime/PieceNodes.h"
#include "tools/gallery/LevelBoard.h"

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

// Position and scale are in the parent's own space. The parent keeps the sprite once it is added,
// so the returned pointer is borrowed and must not be used after the parent lets the child go.
Sprite* sprite(Node& parent, const std::string& file, float x, float y, float scale = 1, int z = 0) {
    auto s = Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(scale);
    parent.addChild(s, z);
    return s.get();
}

// The anchor picks which point of the words lands on (x, y): {0, 0.5} starts them there, {1, 0.5}
// ends them there and the default centres them.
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

// The felt is centred on the window. The ads picture is anchored by its corner and left at the
// origin; its z-order of 5 puts it over the page pictures at 1 to 3 but under the badge of topBar
// at 1000.
void background(Node& layer) {
    const engine::Size win = engine::Director::Get().getWinSize();
    sprite(layer, "greenfelt.png", win.width / 2, win.height / 2);
    auto ads = Sprite::create("ads.png");
    ads->setAnchorPoint({0, 0});
    layer.addChild(ads, 5);
}

// A pack plate with the children the difficulty screens give it.
Sprite* packButton(Node& parent, int pack, float x, float y, bool bonus, int solved) {
    // The pack number both completes the file name and indexes kPackNames, so it must be 0 to 4.
    Sprite* b = sprite(parent, "levelbutton" + std::to_string(pack) + ".png", x, y, 0.5f, 1);
    // Anchored at its right end, so "0/200" and "200/200" both finish at x 290.
    text(*b, std::to_string(solved) + "/200", 290, 24, 0.4f, {1, 0.5f});
    sprite(*b, "check.png", 210, 52, 0.5f);
    if (bonus) {
        text(*b, "Bonus", 50, 52, 0.4f, {0, 0.5f}, kBonusPink);
    }
    text(*b, kPackNames[pack], 26, 32, 0.5f, {0, 0.5f});
    return b;
}

void topBar(Node& layer, float h) {
    Sprite* badge = sprite(layer, "levelbutton2.png", 160, h - 28, 0.5f, 1000);
    text(*badge, "Master - 2", badge->getContentSize().width / 2, 32, 0.5f);
    sprite(layer, "apprbuttonfind.png", 40, h - 30, 0.5f, 1);
    sprite(layer, "apprbuttonpause.png", 280, h - 30, 0.5f, 1);
}

// Master level 2: its holes give the shape every tile picture.
void selectShowcaseLevel() {
    // Both numbers count from 0: pack 4 is "Master" in kPackNames and level 1 is the second one.
    // This has to run before addLevelBoard, which builds whatever level the game data selects at
    // that moment.
    AppGameData* data = AppGameData::Get();
    data->mPack = 4;
    data->mLevel = 1;
    data->mInfinite = false;
}

// The level as it is being played: two pieces in place, one lifted with its
// shadow over its drop preview, and one hinted.
void playPage(Node& layer, float h) {
    topBar(layer, h);
    selectShowcaseLevel();
    addLevelBoard(layer);
    const std::vector<Matrix*>& pieces = BGameApp::Get()->GetLogic()->mBoard->mMatrices;
    // The staging below uses pieces 0 to 3; with fewer the page keeps the plain board.
    if (pieces.size() < 4) {
        return;
    }
    placeHome(*pieces[0]);
    placeHome(*pieces[1]);
    Matrix& lifted = *pieces[2];
    // Read before the piece moves, because the offsets of both the piece and its shadow count from
    // this resting place.
    const Vec2 tray = SpriteGroup(lifted)->getPosition();
    SpriteGroup(lifted)->setPosition(tray + Vec2(10, 24));
    SpriteGroup(lifted)->setLocalZOrder(120);
    // Compared with the piece at (10, 24), the shadow lies 4 to the right and 5 lower, and its
    // z-order of 115 keeps it under the piece at 120.
    ShadowGroup(lifted)->setPosition(tray + Vec2(14, 19));
    ShadowGroup(lifted)->setLocalZOrder(115);
    ShadowGroup(lifted)->setVisible(true);
    // The preview goes where the piece's hint group stands, not under the lifted piece.
    PreviewGroup(lifted)->setPosition(HintGroup(lifted)->getPosition());
    pieces[3]->mHinted = true;
    // A quarter of the pulse: the hint at its brightest.
    for (int i = 0; i < 23; ++i) {
        // These frames run while the page is being built. GalleryLayer schedules no updates for
        // this page, so the board then stays at this moment until the next tap.
        playFrame();
    }
}

// The same level solved, its end effects running: the banner, its flame
// burst and the falling cells.
void endPage(Node& layer, float h) {
    topBar(layer, h);
    selectShowcaseLevel();
    addLevelBoard(layer);
    solveLevel();
    // Runs 24 frames ahead, 0.4 seconds at 60 frames a second, so the page opens with the effects
    // already under way; GalleryLayer::update carries on from there.
    for (int i = 0; i < 24; ++i) {
        playFrame();
    }
}

void menuPage(Node& layer, float h) {
    text(layer, "Level Select", 160, h - 70, 0.5f);
    sprite(layer, "apprbuttonback.png", 280, h - 30, 0.5f, 1);
    const int solved[5] = {0, 12, 57, 99, 200};
    // Rows are 50 apart, from h - 130 for pack 0 down to h - 330 for pack 4, the one row that
    // shows the bonus label.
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
    // Buttons stand 44 apart, from x 28 to x 292. The first six are numbered 38, 78 and so on to
    // 238, and the first five also get a check, so button 5 shows as open and button 6 as locked,
    // with its picture alone.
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
    // The slash is a child of the button, so it is centred with half the button's unscaled picture
    // size rather than with layer coordinates.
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
    // Drawn at z-order 2, under the banner at 3. Additive blending adds its colours to what lies
    // behind, so the burst brightens the felt instead of covering it.
    Sprite* flame = sprite(layer, "flame2.png", 160, h - 480, kOScale * 0.8f, 2);
    flame->setBlendMode(engine::BlendMode::Additive);
    sprite(layer, "broadcast_achieved.png", 160, h - 480, 0.5f, 3);
    text(layer, "Loading.....", 100, h - 410, 0.36f);
}

void sheetsPage(Node& layer, float h) {
    sprite(layer, "company_logo.png", 160, h - 50, 0.5f, 1);
    const char* const banners[7] = {"broadcast_startmove.png",  "broadcast_starttime.png",
                                    "broadcast_firetime.png",   "broadcast_lastchance.png",
                                    "broadcast_bonusscore.png", "broadcast_levelcomplete.png",
                                    "broadcast_levelfailed.png"};
    // Fills two columns, x 82 for even and 238 for odd numbers, with a new row 40 lower after each
    // pair. Banner 6 therefore stands alone on the left at h - 245.
    for (int i = 0; i < 7; ++i) {
        sprite(layer, banners[i], 82 + 156 * static_cast<float>(i % 2), h - 125 - 40 * static_cast<float>(i / 2), 0.27f,
               1);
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

// The page number decides two things here: which page a tap opens and whether the play runtime is
// stepped on each update. Listeners live from onEnter to onExit.
class GalleryLayer : public engine::Layer {
  public:
    explicit GalleryLayer(int page) : page_(page) {}

    void onEnter() override {
        engine::Layer::onEnter();
        // The end page alone is stepped; the other pages stay as they were built.
        if (page_ == kEndPage) {
            scheduleUpdate();
        }
        auto touch = engine::TouchListener::create();
        touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        // The page turns on release and wraps round: from page 4, (4 + 1) % 5 gives page 0. The
        // new scene is built before replaceScene is called, so a level page takes over the play
        // runtime while this layer still exists.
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
        // The touch callback holds a bare pointer to this layer, so it must not stay registered
        // once the layer has left the stage.
        removeAllEventListeners();
        engine::Layer::onExit();
    }

    // The end effects go on as they would in play.
    void update(float) override { playFrame(); }

  private:
    int page_;
};

} // namespace

// `page` runs from 0 to kPageCount - 1. The window size is read here, so the design resolution
// must already be applied, and the page is complete before the caller shows it.
engine::Ref<engine::Scene> galleryScene(int page) {
    auto scene = engine::Scene::create();
    auto layer = engine::make<GalleryLayer>(page);
    layer->init();
    const float h = engine::Director::Get().getWinSize().height;
    background(*layer);
    switch (page) {
    case 0: playPage(*layer, h); break;
    case 1: menuPage(*layer, h); break;
    case 2: mainMenuPage(*layer, h); break;
    case 3: sheetsPage(*layer, h); break;
    default: endPage(*layer, h); break;
    }
    scene->addChild(layer);
    return scene;
}

} // namespace gallery
