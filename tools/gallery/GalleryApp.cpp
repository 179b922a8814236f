/*
 * Starts the gallery and pauses and resumes it with the platform. Launch depends on its order: the
 * view and its design resolution come first because the pages lay themselves out from the window
 * size, then the image manager, then the first page. Going to the background stops both animation
 * and audio, and coming back restarts both.
 */
#include "tools/gallery/GalleryApp.h"

#include "core/Board.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "runtime/AppImageManager.h"
#include "shell/DesignResolution.h"
#include "tools/gallery/GalleryScene.h"
#include "tools/gallery/LevelBoard.h"

namespace gallery {

bool GalleryApp::onLaunchFinished() {
    engine::Director& director = engine::Director::Get();
    engine::View* view = director.getView();
    if (view == nullptr) {
        view = &director.createView("Quillmoor");
    }
    shell::ApplyDesignResolution(*view);
    director.setAnimationInterval(1.0 / 60);
    // The levels the pages build need no log line each.
    Board::SetPartitionLog(nullptr);
    // Must come before galleryScene(0), which builds a real level at once and needs the sprite
    // sheets.
    AppImageManager::Get()->init();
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

} // namespace gallery
