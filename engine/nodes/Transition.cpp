/*
 * Runs the callbacks of two scenes around an effect and draws one of them at a time. onEnter
 * enters the incoming scene and starts the effect, which sets showIncoming_ on its way and ends in
 * finish. onExit then reads finished_ to tell an arrival from an interruption. start has to come
 * before onEnter, or there is no outgoing scene to notify or show.
 */
#include "engine/nodes/Transition.h"

#include "engine/Director.h"
#include "engine/actions/BasicActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/nodes/Layer.h"

#include <climits>

namespace engine {

TransitionScene::TransitionScene(double duration, Ref<Scene> incoming)
    : duration_(duration < 0 ? 0 : duration), in_(std::move(incoming)) {}

void TransitionScene::start(Ref<Scene> outgoing) { out_ = std::move(outgoing); }

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (out_) out_->onExitTransitionDidStart();
    if (in_) in_->onEnter();
    startEffect();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (out_) {
        // Only a scene that is still running gets onExit, while the clean-up happens either way.
        // All this comes before the incoming scene is told that it has arrived.
        if (out_->isRunning()) out_->onExit();
        out_->cleanup();
        out_.reset();
    }
    if (!in_) return;
    if (finished_) {
        in_->onEnterTransitionDidFinish();
    } else if (in_->isRunning()) {
        // Interrupted by another scene change: the incoming scene never arrives.
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    out_.reset();
}

void TransitionScene::finish() {
    // complete sets finished_ before the director is called, so a repeated or nested call returns
    // here and this transition reports its end at most once.
    if (finished_) return;
    complete();
    Director::Get().transitionFinished(*this);
}

void TransitionScene::draw(Renderer& renderer, const Transform& world) {
    // Until showIncoming_ is set, a transition without an outgoing scene draws no scene here.
    Scene* shown = showIncoming_ ? in_.get() : out_.get();
    if (shown) shown->visit(renderer, world, true);
}

TransitionFade::TransitionFade(double duration, Ref<Scene> incoming, Color3B color)
    : TransitionScene(duration, std::move(incoming)), color_(color) {}

Ref<TransitionFade> TransitionFade::create(double duration, Ref<Scene> incoming, Color3B color) {
    return make<TransitionFade>(duration, std::move(incoming), color);
}

void TransitionFade::startEffect() {
    auto overlay = LayerColor::create({color_.r, color_.g, color_.b, 0});
    const double half = getDuration() / 2;
    // The overlay's action calls into the transition: through a weak handle,
    // in case the transition goes first.
    WeakRef<TransitionFade> self(this);
    // A duration of 2 gives 1 to each fade. The scenes are swapped between the two, when the
    // overlay's colour covers the change.
    overlay->runAction(Sequence::create({FadeIn::create(half), CallFunc::create([self] {
                                             if (TransitionFade* t = self.get()) t->showIncoming_ = true;
                                         }),
                                         FadeOut::create(half), CallFunc::create([self] {
                                             if (TransitionFade* t = self.get()) t->finish();
                                         })}));
    addChild(overlay, INT_MAX);
}

} // namespace engine
