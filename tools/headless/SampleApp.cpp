/*
 * Supplies a small app for the headless runner: a delegate that sizes the view and starts a menu
 * scene, and two layers that replace each other through fades. After launch, control moves through
 * callbacks: the button opens the detail layer, a released Back key there builds a new menu, and
 * on the menu it asks the director to end. Each switch creates a fresh scene, so no state passes
 * between the screens. The factory functions at the end hand out the delegate and a null
 * extension.
 */
#include "tools/headless/SampleApp.h"

#include "engine/Engine.h"
#include "tools/headless/RunnerSeams.h"

namespace tools {

using namespace engine;

namespace {

// When init() fails the layer is left out, so the caller still gets a scene, but an empty one.
template <class L> Ref<Scene> SceneWith() {
    auto scene = Scene::create();
    auto layer = make<L>();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

// The action runs when the key is released, not when it is pressed. It is moved into the
// listener's closure, so it outlives this call.
void OnBack(Node* owner, std::function<void()> action) {
    auto keys = KeyListener::create();
    keys->onKeyReleased = [action = std::move(action)](KeyCode code, Event*) {
        if (code == KeyCode::Back) action();
    };
    owner->addKeyListener(keys);
}

class SampleApplication : public ApplicationDelegate {
  public:
    bool onLaunchFinished() override {
        Director& d = Director::Get();
        if (!d.getView()) d.createView("Quillmoor");
        const Size frame = d.getView()->getFrameSize();
        // Keeps the frame's proportions at a design width of 320: a 450x800 frame gives 800 * 320
        // / 450, about 569. A width of 0 would divide by zero, so it falls back to 480.
        const float height = frame.width > 0 ? frame.height * 320 / frame.width : 480;
        // A wide frame is raised to the minimum height: 800x600 computes to 240 and becomes 480.
        d.getView()->setDesignResolutionSize(320, height < 480 ? 480 : height, ResolutionPolicy::ShowAll);
        d.setAnimationInterval(1.0 / 60);
        d.runWithScene(SampleMenuLayer::scene());
        return true;
    }
    void onEnterBackground() override { Director::Get().stopAnimation(); }
    void onEnterForeground() override { Director::Get().startAnimation(); }
};

} // namespace

Ref<Scene> SampleMenuLayer::scene() { return SceneWith<SampleMenuLayer>(); }

bool SampleMenuLayer::init() {
    LogDebug("SampleMenuLayer: created");
    const Size win = Director::Get().getWinSize();
    auto face = DrawNode::create();
    face->drawSolidRect({0, 0}, {120, 60}, {0.2f, 0.6f, 0.2f, 1});
    face->setContentSize({120, 60});
    auto button = MenuItemSprite::create(face, [](Node*) {
        LogDebug("SampleMenuLayer: start pressed");
        Director::Get().replaceScene(TransitionFade::create(0.3, SampleDetailLayer::scene()));
    });
    button->setPosition(win.width / 2, win.height / 2);
    button->setTag(1);
    auto menu = Menu::createWithItems({button});
    // With the menu at the origin, the button's position, worked out from the window size, also
    // holds in the layer.
    menu->setPosition(0, 0);
    addChild(menu, 1);
    OnBack(this, [] { Director::Get().end(); });
    return true;
}

void SampleMenuLayer::onEnter() {
    Layer::onEnter();
    LogDebug("SampleMenuLayer: entered");
}

void SampleMenuLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    LogDebug("SampleMenuLayer: entry transition finished");
}

void SampleMenuLayer::onExit() {
    LogDebug("SampleMenuLayer: left");
    Layer::onExit();
}

Ref<Scene> SampleDetailLayer::scene() { return SceneWith<SampleDetailLayer>(); }

bool SampleDetailLayer::init() {
    LogDebug("SampleDetailLayer: created");
    addChild(LayerColor::create({40, 40, 90, 255}), -1);
    OnBack(this, [] { Director::Get().replaceScene(TransitionFade::create(0.3, SampleMenuLayer::scene())); });
    return true;
}

void SampleDetailLayer::onExit() {
    LogDebug("SampleDetailLayer: left");
    Layer::onExit();
}

std::unique_ptr<ApplicationDelegate> CreateRunnerApplication() { return std::make_unique<SampleApplication>(); }

// With a null extension, ScriptRunner::CheckScript() refuses scripts that use ad-loaded or
// ad-failed.
std::unique_ptr<RunnerExtension> CreateRunnerExtension() { return nullptr; }

} // namespace tools
