#pragma once

#include "engine/Application.h"

// The game's application delegate. It has no data of its own: everything it
// touches lives in the process-wide singletons.
class AppDelegate : public engine::ApplicationDelegate {
  public:
    // Fills in the routes between screens: every screen is reachable from here on.
    AppDelegate();
    // Saves progress and settings on the way out.
    ~AppDelegate() override;

    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    void onSurfaceAttributes(engine::SurfaceAttributes& attributes) override;
    bool onLaunchFinished() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

  private:
    // The play runtime's exit step before the save files: its logic saves
    // first (its singletons go last).
    static void SaveRuntimeAtExit();
};
