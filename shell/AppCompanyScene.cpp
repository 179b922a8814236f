#include "shell/AppCompanyScene.h"

#include "engine/Director.h"
#include "engine/nodes/Sprite.h"
#include "ui/Routes.h"
#include "shell/AssetPreloads.h"
#include "shell/Singletons.h"
#include "ui/ScreenParts.h"

namespace {
const char* const kHandOverKey = "company-hand-over";
const char* const kArrivalsKey = "company-arrivals";
} // namespace

engine::Ref<engine::Scene> AppCompanyScene::scene() { return screenparts::SceneOf<AppCompanyScene>(); }

bool AppCompanyScene::init() {
    if (!engine::Layer::init()) return false;
    logStep("init");
    shell::BringUpSharedSingletons();

    engine::Director& director = engine::Director::Get();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    auto logo = engine::Sprite::create("company_logo.png");
    logo->setScale(0.5f);
    logo->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(logo, 0);

    screenparts::AddAdsBar(*this);
    // Everything the other screens show is read while this one stands.
    shell::PreloadGameAssets();
    return true;
}

void AppCompanyScene::onEnter() {
    ScreenLayer::onEnter();
    schedule([this](float dt) { update(dt); }, kHandOverKey, kShowSeconds, 0, 0);
}

void AppCompanyScene::update(float) {
    unschedule(kHandOverKey);
    // A page whose files still stream in keeps the splash, looking each
    // frame, until the preloader has read them all: no later screen then
    // lacks one, nor reads one.
    if (engine::Director::Get().getPreloader().waitingForArrivals()) {
        schedule([this](float) { handOverOncePreloaded(); }, kArrivalsKey);
        return;
    }
    routes::ReplaceWithFade(routes::MainMenuScene(), 0.3f);
}

void AppCompanyScene::handOverOncePreloaded() {
    if (engine::Director::Get().getPreloader().waiting() > 0) return;
    unschedule(kArrivalsKey);
    routes::ReplaceWithFade(routes::MainMenuScene(), 0.3f);
}
