#pragma once

#include "engine/menus/Menu.h"

#include <initializer_list>
#include <vector>

// A button menu for buttons on a scrolling page. It shares every touch with
// the page below and drops a press for good once the finger has moved more
// than 5 points from where it landed, so swiping the page never presses a
// button.
class AppCustomMenu : public engine::Menu {
  public:
    // Farther than this from the start in either axis cancels the press.
    static constexpr float kCancelDistance = 5.0f;

    static engine::Ref<AppCustomMenu> create(std::initializer_list<engine::Ref<engine::MenuItem>> items);
    static engine::Ref<AppCustomMenu> createWithArray(const std::vector<engine::Ref<engine::MenuItem>>& items);
    // An empty menu; the pages add their buttons as children afterwards.
    static engine::Ref<AppCustomMenu> create();

    bool initWithArray(const std::vector<engine::Ref<engine::MenuItem>>& items) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool hasMoved() const { return mMoved; }

  private:
    bool mMoved = false;
    float mStartX = 0;
    float mStartY = 0;
};
