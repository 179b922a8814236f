#pragma once

#include "engine/nodes/Layer.h"
#include "ui/AppScrollView.h"

// The pages of level buttons of one pack, 8 rows of 5 a page, in a paged
// scroll view. Serves regular packs; AppLevelSubBonusScollLayer the bonus ones.
class AppLevelSubScollLayer : public engine::Layer, public AppScrollViewDelegate {
  public:
    static constexpr int kRows = 8;
    static constexpr int kColumns = 5;
    static constexpr int kLevelsPerPage = kRows * kColumns;

    explicit AppLevelSubScollLayer(bool bonus = false) : bonus_(bonus) {}
    static engine::Ref<AppLevelSubScollLayer> create();
    bool init() override;

    AppScrollView* getScrollView() const { return view_.get(); }
    int getPageCount() const { return pageCount_; }

    void scrollViewInitPage(engine::Node* page, int index) override;
    void scrollViewClick(engine::Vec2 offset, engine::Vec2 point, engine::Node* page, int index) override;
    void scrollViewScrollEnd(engine::Node* page, int index) override;
    void scrollViewDidScroll(CustomScrollView*) override {}
    void scrollViewDidZoom(CustomScrollView*) override {}

    // Every level button's handler: its tag is the level.
    void selectButton(engine::Node* sender);
    void scrollToNextPage(engine::Node* sender);
    void scrollToPrevPage(engine::Node*) {}

  private:
    bool bonus_;
    int pageCount_ = 0;
    engine::Size size_;
    engine::Ref<AppScrollView> view_;
};

class AppLevelSubBonusScollLayer : public AppLevelSubScollLayer {
  public:
    AppLevelSubBonusScollLayer() : AppLevelSubScollLayer(true) {}
    static engine::Ref<AppLevelSubBonusScollLayer> create();
};
