#pragma once
// The gallery as an application of its own: lays out in the game's design
// resolution, registers the game's sprite sheets and opens on the first
// gallery page.
#include <memory>

#include "engine/Application.h"
#include "shell/Singletons.h"

namespace gallery {

class GalleryApp : public engine::ApplicationDelegate {
  public:
    bool onLaunchFinished() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

  private:
    // The image manager and the play runtime that the play page brings up
    // go with the app.
    shell::ScopedSharedSingletons mSingletons;
};

std::unique_ptr<engine::ApplicationDelegate> makeGalleryApp();

} // namespace gallery
