#pragma once
// The gallery as an application of its own: lays out in the game's design
// resolution and opens on the first gallery page.
#include <memory>

#include "engine/Application.h"

namespace gallery {

class GalleryApp : public engine::ApplicationDelegate {
public:
  bool onLaunchFinished() override;
  void onEnterBackground() override;
  void onEnterForeground() override;
};

std::unique_ptr<engine::ApplicationDelegate> makeGalleryApp();

// Design size for a frame, by the game's rule: 320 points wide; taller than
// 2:3 keeps the frame's aspect, otherwise the area is 320 x 480 stretched.
void applyDesignResolution();

}  // namespace gallery
