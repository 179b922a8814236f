#pragma once

#include "engine/nodes/Scene.h"

namespace engine {

// A scene that takes over from the running one and hands over to `incoming`.
// Callback order: the outgoing scene's onExitTransitionDidStart and the
// incoming scene's onEnter when the transition starts; at its end the
// outgoing scene's onExit (and clean-up), then the incoming scene's
// onEnterTransitionDidFinish. Touches and keys are not delivered meanwhile.
class TransitionScene : public Scene {
    friend class Director;

  public:
    TransitionScene(double duration, Ref<Scene> incoming);

    Scene* getIncomingScene() const { return in_.get(); }
    Scene* getOutgoingScene() const { return out_.get(); }
    double getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }

    // Called by the director when the transition becomes the running scene.
    void start(Ref<Scene> outgoing);
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const Transform& world) override;

  protected:
    // Ends the transition: the director puts the incoming scene in its place.
    void finish();
    // Ends it at once without asking for the hand-over (the director is
    // already switching to another scene).
    void complete() {
        finished_ = true;
        showIncoming_ = true;
    }
    virtual void startEffect() = 0;
    bool showIncoming_ = false;

  private:
    double duration_;
    Ref<Scene> in_;
    Ref<Scene> out_;
    bool finished_ = false;
};

// Fades the outgoing scene to a colour (black by default) over the first
// half, then the incoming scene in from it over the second half.
class TransitionFade : public TransitionScene {
  public:
    TransitionFade(double duration, Ref<Scene> incoming, Color3B color);
    static Ref<TransitionFade> create(double duration, Ref<Scene> incoming, Color3B color = Color3B::Black());

  protected:
    void startEffect() override;

  private:
    Color3B color_;
};

} // namespace engine
