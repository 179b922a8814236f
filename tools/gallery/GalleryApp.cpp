#include "tools/gallery/GalleryApp.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "tools/gallery/GalleryScene.h"

namespace gallery {

void applyDesignResolution() {
  engine::Director& director = engine::Director::Get();
  engine::View* view = director.getView();
  if (view == nullptr) {
    view = &director.createView("Quillmoor");
  }
  const engine::Size frame = view->getFrameSize();
  const float h = frame.height * 320.0f / frame.width;
  if (h / 320.0f > 1.5f) {
    view->setDesignResolutionSize(320, h, engine::ResolutionPolicy::ShowAll);
  } else {
    view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ExactFit);
  }
}

bool GalleryApp::onLaunchFinished() {
  applyDesignResolution();
  engine::Director& director = engine::Director::Get();
  director.setAnimationInterval(1.0 / 60);
  director.runWithScene(galleryScene(0));
  engine::LogDebug("GalleryApp: launched");
  return true;
}

void GalleryApp::onEnterBackground() {
  engine::Director::Get().stopAnimation();
  engine::Director::Get().getAudio().pauseAll();
}

void GalleryApp::onEnterForeground() {
  engine::Director::Get().startAnimation();
  engine::Director::Get().getAudio().resumeAll();
}

std::unique_ptr<engine::ApplicationDelegate> makeGalleryApp() { return std::make_unique<GalleryApp>(); }

}  // namespace gallery
