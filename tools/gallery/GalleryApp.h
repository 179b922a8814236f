#pragma once
// The gallery as an application of its own: lays out in the game's design
// resolution, registers the game's sprite sheets and opens on the first
// gallery page.
#include <memory>

#include "engine/Application.h"

namespace gallery {

class GalleryApp : public engine::ApplicationDelegate {
  public:
    ~GalleryApp() override;
    bool onLaunchFinished() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};

std::unique_ptr<engine::ApplicationDelegate> makeGalleryApp();

} // namespace gallery
