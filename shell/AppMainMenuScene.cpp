/*
 * Lays out the main menu and answers its four buttons. The sound switch alone keeps state, in the
 * record's mSoundOn: a press flips and records it, and ApplySound then derives both the slash and
 * the effects volume from it, as it does once while the screen is built. Start fades to the level
 * screen, while quit ends the audio and then the director.
 */
#include "shell/AppMainMenuScene.h"

#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/menus/Menu.h"
#include "runtime/AppSoundManager.h"
#include "ui/Routes.h"
#include "ui/ScreenParts.h"

using namespace screenparts;

engine::Ref<engine::Scene> AppMainMenuScene::scene() { return screenparts::SceneOf<AppMainMenuScene>(); }

bool AppMainMenuScene::init() {
    if (!engine::Layer::init()) return false;
    logStep("init");
    // Heights are taken from the design height that launch stored, so the gaps between the items
    // stay the same on taller screens: with 480 the icon lies at 346 and start at 220.
    const float H = AppGameData::Get()->mScreenHeight;
    const engine::Size visible = engine::Director::Get().getVisibleSize();

    AddBackground(*this);
    addChild(Picture("icon256.png", 0.39f, {80, H - 134}), 2);
    addChild(Picture("applogo.png", 0.4f, {210, H - 134}), 2);

    auto start = Button("appmainmenu.png", 0.4f, {visible.width * 0.5f, H - 260},
                        [this](engine::Node* sender) { ButtonStartPressed(sender); });
    auto store =
        Button("apprbuttonurl.png", 0.5f, {230, H - 410}, [this](engine::Node* sender) { ButtonUrlPressed(sender); });
    auto sound = Button("apprbuttonsound.png", 0.4f, {296, H - 290},
                        [this](engine::Node* sender) { ButtonSoundPressed(sender); });
    auto slash = engine::Sprite::create("apprbuttonbackslash.png");
    // Centres the slash on the button's picture. If the normal image is not a sprite, the slash
    // keeps its default position but is still added.
    if (auto* picture = dynamic_cast<engine::Sprite*>(sound->getNormalImage())) {
        const engine::Rect r = picture->getTextureRect();
        slash->setPosition(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }
    // Both tags are lookup keys: ApplySound finds the slash among the button's children, and
    // ButtonSoundPressed finds the button among the menu's.
    sound->addChild(slash, 0, kSoundSlashTag);
    sound->setTag(kSoundButtonTag);
    auto quit =
        Button("appbuttonquit.png", 0.5f, {280, H - 30}, [this](engine::Node* sender) { ButtonClosePressed(sender); });

    auto menu = engine::Menu::createWithItems({start, store, quit, sound});
    menu->setPosition(0, 0);
    addChild(menu, 2);

    // Must follow the tagging and addChild of the slash, or the lookup would find nothing to show
    // or hide.
    ApplySound(*sound);
    AddAdsBar(*this);
    scheduleUpdate(); // nothing to do each frame; kept for the screen's shape
    // The Back key leaves at once; unlike the quit button it does not shut the audio down first.
    listenForBackKey([] { engine::Director::Get().end(); });
    return true;
}

void AppMainMenuScene::ApplySound(engine::Node& soundButton) {
    // Exactly 1 means on; any other value shows the slash and silences the effects.
    const bool on = AppGameData::Get()->mSoundOn == 1;
    if (engine::Node* slash = soundButton.getChildByTag(kSoundSlashTag)) slash->setVisible(!on);
    AppSoundManager::Get()->setEffectsVolume(on ? 1.0f : 0.0f);
}

void AppMainMenuScene::ButtonStartPressed(engine::Node*) { routes::ReplaceWithFade(routes::LevelScene(), 0.3f); }

void AppMainMenuScene::ButtonUrlPressed(engine::Node*) {
    // Nothing else happens in the game then; the line tells a desktop player why.
    if (!engine::Director::Get().openURL(kStoreUrl)) {
        engine::Log(engine::LogLevel::Info, "AppMainMenuScene: the system cannot open the store page %s", kStoreUrl);
    }
}

void AppMainMenuScene::ButtonSoundPressed(engine::Node* sender) {
    // Without a sender or its parent there is no button to redraw. The setting is still flipped
    // and recorded, but the slash and the volume keep their old state.
    engine::Node* sound = sender && sender->getParent() ? sender->getParent()->getChildByTag(kSoundButtonTag) : nullptr;
    AppGameData* data = AppGameData::Get();
    data->mSoundOn ^= 1;
    data->RecordSave();
    if (sound) ApplySound(*sound);
}

void AppMainMenuScene::ButtonClosePressed(engine::Node*) {
    engine::Director& director = engine::Director::Get();
    director.getAudio().end();
    director.end();
}
