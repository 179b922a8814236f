#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/Backend.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/FrameCaches.h"
#include "engine/resources/LoadRecord.h"
#include "engine/resources/Preloader.h"
#include "engine/resources/TextureCache.h"
#include "engine/view/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TransitionScene;

// Runs the frames: input, scheduled callbacks, actions, scene switch, drawing.
// One process-wide instance; every frame advances time by the fixed frame
// interval whatever the wall clock says.
class Director {
  public:
    static Director& Get();
    // Tears everything down (scenes, caches, listeners); the next Get()
    // starts afresh. Tests and programs call it at the end.
    static void Destroy();
    // The instance if it exists and is not being torn down, else null.
    static Director* IfAlive();

    ~Director();

    // The platform; not owned, must outlive its use. Sets the view's frame
    // size and dpi from it.
    void setBackend(Backend* backend);
    Backend* getBackend() const { return backend_; }
    // Null until a view was created (setBackend creates one).
    View* getView() const { return view_.get(); }
    View& createView(const std::string& title);

    // --- Scenes
    // Both take effect at the next frame's scene switch; of several asked for
    // before it, the last wins. A change while a transition runs ends that
    // one first (its incoming scene arrives, then leaves for the new one).
    // Replacing the running scene (or the one on its way in) with itself is
    // ignored, with a log line.
    void runWithScene(Ref<Scene> scene);
    void replaceScene(Ref<Scene> scene);
    // The scene on stage. While a transition runs this is the incoming scene
    // (already entered), so that what a screen adds to it during its entry
    // fade stays; getTransition() gives the transition itself.
    Scene* getRunningScene() const;
    TransitionScene* getTransition() const;
    // No transition running and no scene waiting to come in.
    bool isSceneSettled() const;

    // --- Frame loop
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Ends the main loop: the running scene is left at the next frame.
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }
    bool isEndRequested() const { return endRequested_ || ended_; }
    // One frame. Does nothing while the animation is stopped or after the end.
    void mainLoop();
    // Frames until the backend or the game says stop.
    void runUntilEnded();
    std::uint64_t getTotalFrames() const { return frames_; }

    // --- Design space shortcuts (the view's, or defaults without a view)
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Vec2 convertToGL(Vec2 ui) const;
    Vec2 convertToUI(Vec2 gl) const;

    // --- Services
    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return events_; }
    FileUtils& getFileUtils() { return files_; }
    TextureCache& getTextureCache() { return textures_; }
    SpriteFrameCache& getSpriteFrameCache() { return spriteFrames_; }
    AnimationCache& getAnimationCache() { return animations_; }
    FontCache& getFontCache() { return fonts_; }
    AudioEngine& getAudio() { return audio_; }
    // Files read ahead of their first use, one a frame (see Preloader).
    Preloader& getPreloader() { return preloader_; }
    // Every picture, font and sound file read so far, in order.
    const LoadRecord& getLoadRecord() const { return loads_; }
    // Hands the URL to the platform; false when it cannot open URLs.
    bool openURL(const std::string& url);

    // The quads of the last drawn frame.
    const DrawList& getLastDrawList() const { return drawList_; }

  private:
    friend class TransitionScene;

    Director();
    void switchScene();
    // A transition reached its end: its incoming scene takes over at the
    // next scene switch, unless another change was asked for meanwhile.
    void transitionFinished(TransitionScene& transition);
    void dispatchInput();

    Backend* backend_ = nullptr;
    std::unique_ptr<View> view_;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    FileUtils files_;
    LoadRecord loads_;
    TextureCache textures_{files_, &loads_};
    SpriteFrameCache spriteFrames_;
    AnimationCache animations_;
    FontCache fonts_{files_, textures_, &loads_};
    AudioEngine audio_{files_, &loads_};
    Preloader preloader_{textures_, fonts_, audio_};

    Ref<Scene> running_;
    Ref<Scene> next_;
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    bool displayStats_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
    std::uint64_t frames_ = 0;
    DrawList drawList_;
    std::vector<InputEvent> input_;
};

} // namespace engine
