/*
 * Turns a freely scrolling container into a row of pages that snaps into place when a touch ends.
 * A touch records the offset it starts from; its release compares that with the final offset and
 * either reports a tap or goes through adjustScrollView to scrollToPage, which animates the move
 * and times the end report. Page i lies at offset -i * page width, and the page shown is worked
 * out from the offset, separately from the page last asked for.
 */
#include "ui/AppScrollView.h"

#include "engine/Director.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
const char* const kScrollEndKey = "scroll-end";
} // namespace

bool AppScrollView::init() {
    if (!CustomScrollView::init()) return false;
    currentPage_ = 0;
    scrollSpeed_ = kScrollSpeed;
    return true;
}

bool AppScrollView::createContainer(AppScrollViewDelegate* delegate, int count, engine::Size pageSize) {
    pageCount_ = count;
    pageSize_ = pageSize;
    pageDelegate_ = delegate;
    setDelegate(delegate);
    auto container = engine::Layer::create();
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    const engine::Size visible = engine::Director::Get().getVisibleSize();
    for (int i = 0; i < count; ++i) {
        auto page = engine::Node::create();
        // The delegate fills the page before it is positioned, so a position set by the delegate
        // is overwritten below.
        if (delegate) delegate->scrollViewInitPage(page.get(), i);
        page->setPosition(float(i) * pageSize.width + visible.width * 0.5f, visible.height * 0.5f);
        // The tag is what pageNode looks the page up by.
        container->addChild(page, 0, i);
    }
    setContainer(container);
    // Must follow setContainer: the size goes to the container now in place, and the lower scroll
    // bound is computed from it.
    setContentSize({pageSize.width * float(count), pageSize.height});
    return true;
}

int AppScrollView::pageIndexOf(engine::Vec2 offset) const {
    const int width = static_cast<int>(pageSize_.width);
    if (width == 0) return 0;
    // The cast cuts toward zero, so a page counts only once its offset is fully reached: with
    // pages 640 wide, -1280 gives 2 but -1279 still gives 1.
    return std::abs(static_cast<int>(offset.x / float(width)));
}

int AppScrollView::getCurPage() const { return pageIndexOf(getContentOffset()); }

engine::Node* AppScrollView::pageNode(int index) const {
    return getContainer() ? getContainer()->getChildByTag(index) : nullptr;
}

bool AppScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    touchStartOffset_ = getContentOffset();
    return CustomScrollView::onTouchBegan(touch, event);
}

void AppScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 point = touch->getLocation();
    CustomScrollView::onTouchEnded(touch, event);
    const engine::Vec2 offset = getContentOffset();
    if (offset == touchStartOffset_) {
        const int page = getCurPage();
        if (pageDelegate_) pageDelegate_->scrollViewClick(offset, point, pageNode(page), page);
        return;
    }
    adjustScrollView(touchStartOffset_, offset);
}

void AppScrollView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    CustomScrollView::onTouchCancelled(touch, event);
    adjustScrollView(touchStartOffset_, getContentOffset());
}

void AppScrollView::adjustScrollView(engine::Vec2 start, engine::Vec2 end) {
    const int from = pageIndexOf(start);
    // With pages and view 640 wide the threshold is 128: a drag from -640 to -800 gives -160 and
    // turns page 1 to page 2, while one ending at -700 gives -60 and returns to page 1.
    const float diff = std::trunc(end.x - start.x);
    const float threshold = getViewSize().width * kPageTurnFraction;
    int target = from;
    if (diff < -threshold) {
        target = from + 1; // the finger moved left: on to the next page
    } else if (diff > threshold) {
        target = from - 1;
    }
    // The outer max is applied last, so a row with no pages yields 0 and not -1.
    target = std::max(std::min(target, pageCount_ - 1), 0);
    scrollToPage(target);
}

void AppScrollView::scrollToPage(int page) {
    // Also drops the glide the release has just started and a pending end.
    unscheduleAllCallbacks();
    const engine::Vec2 target(-pageSize_.width * float(page), 0);
    // The speed is constant, so the time follows the distance: 600 points take half a second.
    const float seconds = getContentOffset().distance(target) / scrollSpeed_;
    setContentOffsetInDuration(target, seconds);
    if (page != currentPage_) {
        scheduleOnce([this](float dt) { onScrollEnd(dt); }, seconds, kScrollEndKey);
        currentPage_ = page;
    }
}

void AppScrollView::scrollToPageInit(int page) {
    unscheduleAllCallbacks();
    setContentOffset({-pageSize_.width * float(page), 0}, false);
    if (page != currentPage_) {
        const int shown = getCurPage();
        // There is no move to wait for, so the report comes at once; during this call
        // getCurrentPage() still returns the previous page.
        if (pageDelegate_) pageDelegate_->scrollViewScrollEnd(pageNode(shown), shown);
        currentPage_ = shown;
    }
}

void AppScrollView::scrollToNextPage() {
    const int page = getCurPage();
    if (page < pageCount_ - 1) scrollToPage(page + 1);
}

void AppScrollView::scrollToPrePage() {
    const int width = static_cast<int>(pageSize_.width);
    if (width == 0) return;
    // On page 0 the quotient cuts to 0 and nothing happens; at -1280 with pages 640 wide it is -2,
    // which leads to page 1.
    const int raw = static_cast<int>(getContentOffset().x / float(width));
    if (raw != 0) scrollToPage(std::abs(raw) - 1);
}

void AppScrollView::onScrollEnd(float) {
    // Timers run before actions within a frame, so the move that ends in this
    // frame has one step left: count it as taken, or the page would read as
    // the one before.
    const int page = pageIndexOf(getSettlingOffset());
    if (pageDelegate_) pageDelegate_->scrollViewScrollEnd(pageNode(page), page);
}
