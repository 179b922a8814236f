#pragma once

#include "engine/nodes/Label.h"
#include "menus/AppLevelSubScollLayer.h"
#include "ui/ScreenLayer.h"

// The screen of a pack's level pages, regular or bonus: the pages, the page
// indicator, the pack's header and the back button.
class LevelPagesScreen : public ScreenLayer {
  public:
    LevelPagesScreen(std::string className, bool bonus) : ScreenLayer(std::move(className)), bonus_(bonus) {}
    bool init() override;
    void update(float dt) override;

    void ButtonClosePressed(engine::Node* sender);
    AppLevelSubScollLayer* getScrollLayer() const { return scrollLayer_.get(); }
    const engine::Label* getPageLabel() const { return pageLabel_.get(); }

  protected:
    // The back button and the buttons of the page shown (or being turned to).
    std::vector<keys::FocusTarget> focusTargets() override;
    bool turnPage(int step) override;

  private:
    // The page to open on: where the player is in a regular pack, where the
    // pages were last left in a bonus pack.
    int FirstPage() const;
    void ShowPage();

    bool bonus_;
    engine::Ref<engine::Node> backMenu_;
    engine::Ref<AppLevelSubScollLayer> scrollLayer_;
    engine::Ref<engine::Label> pageLabel_;
    char pageText_[32] = {};
};
