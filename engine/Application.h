#pragma once

#include <memory>

namespace engine {

// What the rendering surface is asked to provide.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamples = 0;
};

// The game's side of the application lifecycle; the platform calls in.
class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;
    // Before the rendering surface is created.
    virtual void onSurfaceAttributes(SurfaceAttributes& attributes) { (void)attributes; }
    // Returns false when the app cannot start.
    virtual bool onLaunchFinished() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

// The process-wide owner of the one application delegate.
class ApplicationOwner {
  public:
    // Takes ownership; a delegate owned before is destroyed first.
    static void Install(std::unique_ptr<ApplicationDelegate> delegate);
    // The current delegate, or null.
    static ApplicationDelegate* Current();
    // Destroys the current delegate (its exit work runs), if any.
    static void Destroy();
};

} // namespace engine
