#pragma once

#include "engine/menus/MenuItem.h"
#include "ui/ScreenLayer.h"

#include <vector>

// The frame of both difficulty screens: background, back button and title
// first, then their buttons in one menu, the ads bar and the Back key.
class SelectionScreen : public ScreenLayer {
  public:
    using ScreenLayer::ScreenLayer;
    virtual void ButtonClosePressed(engine::Node* sender) = 0;

  protected:
    // Adds the background and the title; returns the back button, which goes
    // last into the menu.
    engine::Ref<engine::MenuItem> beginLayout(const char* title, float H);
    // The menu of `items` at z 1, the ads bar, the Back key and the per-frame
    // callback (empty: the screen shows the progress of its creation).
    void finishLayout(const std::vector<engine::Ref<engine::MenuItem>>& items);
};
