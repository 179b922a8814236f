/*
 * Builds the sprites, labels and buttons that menu screens share. The creating functions return a
 * configured node for the caller to place, while the Add functions attach their nodes to the
 * parent passed in, and some of them reuse Picture and Text. SolvedCount supplies a figure from
 * the shared game data.
 */
#include "ui/ScreenParts.h"

#include "data/AppGameData.h"
#include "engine/Director.h"

#include <cstdio>

namespace screenparts {

engine::Ref<engine::Sprite> Picture(const std::string& file, float scale, engine::Vec2 position) {
    auto sprite = engine::Sprite::create(file);
    sprite->setScale(scale);
    sprite->setPosition(position);
    return sprite;
}

engine::Ref<engine::Label> Text(const std::string& text, engine::Vec2 anchor, float scale, engine::Vec2 position,
                                engine::Color3B color, engine::TextAlignment alignment) {
    auto label = engine::Label::createWithBMFont(kFont, text, alignment);
    label->setAnchorPoint(anchor);
    label->setScale(scale);
    label->setPosition(position);
    label->setColor(color);
    return label;
}

engine::Ref<AppCustomMenuSprite> Button(const std::string& picture, float scale, engine::Vec2 position,
                                        engine::MenuItem::Callback callback) {
    auto button = AppCustomMenuSprite::create(engine::Sprite::create(picture), std::move(callback));
    button->setScale(scale);
    button->setPosition(position);
    return button;
}

void AddBackground(engine::Node& layer) {
    const engine::Director& director = engine::Director::Get();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    // The origin is added because the visible area need not start at 0: origin y 40 and height 880
    // put the centre at y 480.
    layer.addChild(Picture("greenfelt.png", 1.0f, {origin.x + visible.width / 2, origin.y + visible.height / 2}), 0);
}

void AddAdsBar(engine::Node& layer) {
    auto ads = engine::Sprite::create("ads.png");
    ads->setAnchorPoint({0, 0});
    ads->setPosition(0, 0);
    layer.addChild(ads, 5);
}

void AddPackFace(engine::Node& picture, int solved, int levelCount, const char* name, bool bonus) {
    char count[32];
    std::snprintf(count, sizeof count, "%d/%d", solved, levelCount);
    // Anchored at its right edge, so a longer count grows leftwards from x 290; the name below is
    // anchored at its left edge and grows rightwards.
    picture.addChild(Text(count, {1, 0.5f}, 0.4f, {290, 24}));
    picture.addChild(Picture("check.png", 0.5f, {210, 52}));
    if (bonus) picture.addChild(Text("Bonus", {0, 0.5f}, 0.4f, {50, 52}, {255, 150, 150}));
    picture.addChild(Text(name, {0, 0.5f}, 0.5f, {26, 32}));
}

int SolvedCount(int pack) {
    const AppGameData* data = AppGameData::Get();
    int solved = 0;
    // The second limit keeps k inside the slots when the level count is larger. The pack index is
    // not checked, so the caller must pass a valid one.
    for (int k = 0; k < data->mLevelCount && k < AppGameData::kLevelSlots; ++k) {
        if (data->mLevelState[pack][k] == AppGameData::kSolved) ++solved;
    }
    return solved;
}

} // namespace screenparts
