#pragma once

#include "engine/menus/MenuItem.h"

// The game's picture button: one picture, a callback on tap, and a zoom while
// the finger is on it. The zoom always returns to the scale the button had
// when the press began, so quick repeated taps never make it drift.
class AppCustomMenuSprite : public engine::MenuItemSprite {
  public:
    // Press and release animations share this tag so that each can find and
    // replace the other.
    static constexpr int kZoomActionTag = static_cast<int>(0xC0C05002u);
    static constexpr float kDefaultPlusScale = 1.3f;
    static constexpr double kGrowSeconds = 0.07;
    static constexpr double kShrinkSeconds = 0.05;

    static engine::Ref<AppCustomMenuSprite> create(engine::Ref<engine::Node> normal, Callback callback);

    // Only the normal picture is used; `selected` and `disabled` are ignored.
    bool initWithNormalSprite(engine::Ref<engine::Node> normal, engine::Ref<engine::Node> selected,
                              engine::Ref<engine::Node> disabled, Callback callback) override;

    void setPlusScale(float plusScale) { mPlusScale = plusScale; }
    float getPlusScale() const { return mPlusScale; }
    float getBaseScale() const { return mBaseScale; }

    void selected() override;
    void unselected() override;

  private:
    void zoomTo(float scale, double seconds);

    float mPlusScale = kDefaultPlusScale;
    float mBaseScale = 1.0f;
};
