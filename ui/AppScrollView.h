#pragma once

#include "ui/CustomScrollView.h"

// Builds the pages of an AppScrollView and hears about taps and page changes.
class AppScrollViewDelegate : public CustomScrollViewDelegate {
  public:
    virtual void scrollViewInitPage(engine::Node* page, int index) = 0;
    // A touch lifted without moving the content; `point` in screen points.
    virtual void scrollViewClick(engine::Vec2 offset, engine::Vec2 point, engine::Node* page, int index) = 0;
    // The content has come to rest on another page.
    virtual void scrollViewScrollEnd(engine::Node* page, int index) = 0;
};

// A horizontal row of equal pages. Every release snaps to a page: the next or
// previous one when the content moved more than a fifth of the view width,
// else the one the touch started on; never more than one page per swipe.
class AppScrollView : public CustomScrollView {
  public:
    static constexpr float kScrollSpeed = 1200.0f; // points per second
    static constexpr float kPageTurnFraction = 0.2f;

    bool init() override;

    // Builds every page at once through the delegate; page i is a node with
    // tag i centred on its page, its contents laid out around (0, 0).
    bool createContainer(AppScrollViewDelegate* delegate, int count, engine::Size pageSize);

    void scrollToPage(int page);
    // Straight to `page`, without animation.
    void scrollToPageInit(int page);
    void scrollToNextPage();
    void scrollToPrePage();
    // The page shown at the current offset.
    int getCurPage() const;
    // The page last scrolled to.
    int getCurrentPage() const { return currentPage_; }
    int getPageCount() const { return pageCount_; }
    // The page snap of a release that moved the content from `start` to `end`.
    void adjustScrollView(engine::Vec2 start, engine::Vec2 end);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  private:
    int pageIndexOf(engine::Vec2 offset) const;
    engine::Node* pageNode(int index) const;
    void onScrollEnd(float dt);

    AppScrollViewDelegate* pageDelegate_ = nullptr;
    int pageCount_ = 0;
    int currentPage_ = 0;
    engine::Vec2 touchStartOffset_;
    engine::Size pageSize_;
    float scrollSpeed_ = kScrollSpeed;
};
