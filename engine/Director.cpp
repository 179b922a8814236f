/*
 * Runs the game frame by frame around one shared instance. mainLoop() reads input, advances
 * scheduled callbacks and actions by a fixed step, switches scenes and draws. Asking for a scene
 * only fills next_; switchScene() later moves it to running_, so a scene is not torn down inside
 * the callback that asked for the change. running_ may hold a transition instead of a plain scene,
 * and the code tells the two apart with dynamic_cast.
 */
#include "engine/Director.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/nodes/Renderer.h"
#include "engine/nodes/Transition.h"

namespace engine {

namespace {
std::unique_ptr<Director>& Instance() {
    static std::unique_ptr<Director> instance;
    return instance;
}
bool g_tearingDown = false;
} // namespace

Director& Director::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new Director());
    return *instance;
}

Director* Director::IfAlive() { return g_tearingDown ? nullptr : Instance().get(); }

void Director::Destroy() {
    auto& instance = Instance();
    if (!instance) return;
    Director& d = *instance;
    // The scene leaves first, while the services its exit code may call still have their contents.
    if (d.running_) {
        if (d.running_->isRunning()) d.running_->onExit();
        d.running_->cleanup();
    }
    d.running_.reset();
    d.next_.reset();
    d.preloader_.clear();
    d.actions_.removeAll();
    d.scheduler_.unscheduleEverything();
    d.events_.removeAllEventListeners();
    d.animations_.removeAll();
    d.fonts_.removeAll();
    d.spriteFrames_.removeAll();
    d.textures_.removeAllTextures();
    // IfAlive() gives null from here on, so that nodes freed with the instance do not reach a
    // half-destroyed director. The flag is cleared afterwards for the instance the next Get()
    // makes.
    g_tearingDown = true;
    instance.reset();
    g_tearingDown = false;
}

Director::Director() = default;
// Nodes freed with the services' last entries find no director to call back into.
Director::~Director() { g_tearingDown = true; }

void Director::setBackend(Backend* backend) {
    backend_ = backend;
    textures_.setBackend(backend);
    audio_.setBackend(backend);
    if (!backend) {
        preloader_.setArrivals(nullptr, nullptr);
        return;
    }
    // Both callbacks look at backend_ when called, not when installed. A name that resolves to no
    // path counts as not ready.
    preloader_.setArrivals([this] { return backend_ != nullptr && backend_->assetsArriving(); },
                           [this](const std::string& name) {
                               const std::string path = files_.fullPathForFilename(name);
                               return !path.empty() && backend_ != nullptr && backend_->assetReady(path);
                           });
    if (!view_) view_ = std::make_unique<View>();
    view_->setFrameSize(backend->frameSizeInPixels());
    view_->setDpi(backend->screenDpi());
}

View& Director::createView(const std::string& title) {
    // The former view is destroyed here, so pointers from an earlier getView() no longer hold.
    view_ = std::make_unique<View>(title);
    if (backend_) {
        view_->setFrameSize(backend_->frameSizeInPixels());
        view_->setDpi(backend_->screenDpi());
    }
    return *view_;
}

void Director::runWithScene(Ref<Scene> scene) { replaceScene(std::move(scene)); }

void Director::replaceScene(Ref<Scene> scene) {
    // Null is ignored and leaves a change already waiting in place.
    if (scene) next_ = std::move(scene);
}

void Director::transitionFinished(TransitionScene& transition) {
    // A change asked for meanwhile wins over the hand-over.
    if (!next_) next_ = Ref<Scene>(transition.getIncomingScene());
}

TransitionScene* Director::getTransition() const { return dynamic_cast<TransitionScene*>(running_.get()); }

Scene* Director::getRunningScene() const {
    TransitionScene* transition = getTransition();
    return transition ? transition->getIncomingScene() : running_.get();
}

bool Director::isSceneSettled() const { return !next_ && !dynamic_cast<TransitionScene*>(running_.get()); }

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
}

// Say a transition from A to B is on stage. Once it has finished and B is next, B takes over
// without a second onEnter(). If C is asked for midway, the transition is completed, B becomes the
// running scene and then leaves for C. If B is asked for midway, nothing changes.
void Director::switchScene() {
    // Taken out of next_ before any scene code runs, so that a change asked for during an exit or
    // entry is kept for the next switch.
    Ref<Scene> incoming = std::move(next_);
    next_.reset();
    Ref<Scene> old = running_;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    auto* newTransition = dynamic_cast<TransitionScene*>(incoming.get());
    // The scene that ends up on stage. The checks below compare it, so that a scene wrapped in a
    // new transition is still recognised.
    Scene* arriving = newTransition ? newTransition->getIncomingScene() : incoming.get();
    if (oldTransition && !oldTransition->isFinished() && arriving == oldTransition->getIncomingScene()) {
        Log(LogLevel::Warning, "replaceScene: that scene is already on its way in; ignored");
        return;
    }
    if (oldTransition && incoming.get() == oldTransition->getIncomingScene()) {
        // The incoming scene is already running; the transition's exit hands over.
        running_ = incoming;
        oldTransition->onExit();
        oldTransition->cleanup();
        events_.setEnabled(true);
        return;
    }
    if (oldTransition) {
        // Another change during a transition ends it first: its incoming scene
        // arrives, and the new change starts from there.
        oldTransition->complete();
        running_ = Ref<Scene>(oldTransition->getIncomingScene());
        oldTransition->onExit();
        oldTransition->cleanup();
        // Until this line old kept the transition alive; oldTransition must not be used after it.
        old = running_;
    }
    if (old && arriving == old.get()) {
        // Its own exit and clean-up would run on the scene coming in.
        Log(LogLevel::Warning, "replaceScene: that scene is already running; ignored");
        events_.setEnabled(true);
        return;
    }
    // Set before the callbacks below, so that getRunningScene() already gives the arriving scene
    // while they run.
    running_ = incoming;
    if (newTransition) {
        // The outgoing scene is handed to the transition, so it is neither exited nor cleaned up
        // here.
        newTransition->start(old);
        newTransition->onEnter();
    } else {
        if (old) {
            // Only a scene that is running gets the exit calls; cleanup() follows in either case.
            if (old->isRunning()) {
                old->onExitTransitionDidStart();
                old->onExit();
            }
            old->cleanup();
        }
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
    events_.setEnabled(!dynamic_cast<TransitionScene*>(running_.get()));
}

void Director::dispatchInput() {
    if (!backend_) return;
    input_.clear();
    backend_->pollInput(input_);
    for (const InputEvent& e : input_) {
        switch (e.type) {
        case InputEvent::Type::EnterBackground:
        case InputEvent::Type::EnterForeground:
            if (ApplicationDelegate* app = ApplicationOwner::Current()) {
                if (e.type == InputEvent::Type::EnterBackground)
                    app->onEnterBackground();
                else
                    app->onEnterForeground();
            }
            break;
        case InputEvent::Type::KeyPressed:
        case InputEvent::Type::KeyReleased:
            events_.dispatchKey(running_.get(), e.key, e.type == InputEvent::Type::KeyReleased, e.modifiers);
            break;
        default: {
            // Positions are turned from the view's frame into design coordinates; without a view
            // they pass unchanged.
            const Vec2 location = view_ ? view_->frameToDesign({e.x, e.y}) : Vec2(e.x, e.y);
            events_.dispatchTouch(running_.get(), e.type, e.touchId, location);
            break;
        }
        }
    }
}

void Director::mainLoop() {
    if (ended_) return;
    // end() only sets the flag. The scene is left here, at the start of a frame, and later calls
    // return at once.
    if (endRequested_) {
        if (running_) {
            if (running_->isRunning()) running_->onExit();
            running_->cleanup();
        }
        running_.reset();
        next_.reset();
        ended_ = true;
        return;
    }
    // The first scene is on stage before the first input arrives.
    if (animating_ && !running_ && next_) switchScene();
    // Input is read even while the loop is stopped: the return to the
    // foreground that restarts it comes this way.
    dispatchInput();
    if (!animating_) return;
    // Input may have asked for the very first scene or restarted the loop; that scene enters
    // before the updates rather than after them.
    if (!running_ && next_) switchScene();
    const float dt = float(interval_);
    // Callbacks and actions go before the switch, so a change they ask for shows in this frame. A
    // scene's entry may queue yet another change; after four switches the next one waits for the
    // following frame.
    scheduler_.update(dt);
    actions_.update(dt);
    // A transition that ends hands over within the same frame.
    for (int i = 0; i < 4 && next_; ++i) switchScene();
    // Before drawing: a picture read now goes up with this frame.
    preloader_.frame();
    // Cleared even without a scene, so the backend then gets an empty list and not the last
    // picture.
    drawList_.clear();
    if (running_) {
        Renderer renderer(drawList_);
        running_->visit(renderer, Transform{}, false);
    }
    if (backend_) backend_->drawFrame(drawList_);
    ++frames_;
}

void Director::runUntilEnded() {
    while (!ended_) {
        // mainLoop() still runs after end(), since that is where ended_ becomes true and this loop
        // stops.
        if (!backend_ || !backend_->waitForNextFrame()) end();
        mainLoop();
    }
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(320, 480); }
Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }
// Flips the y axis: with a height of 480, y 100 becomes 380, and convertToUI() turns 380 back into
// 100.
Vec2 Director::convertToGL(Vec2 ui) const { return {ui.x, getWinSize().height - ui.y}; }
Vec2 Director::convertToUI(Vec2 gl) const { return {gl.x, getWinSize().height - gl.y}; }

bool Director::openURL(const std::string& url) { return backend_ && backend_->openUrl(url); }

} // namespace engine
