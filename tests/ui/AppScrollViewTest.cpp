/*
 * Drives a horizontal pager with scripted touches and checks where its content rests and what it
 * tells its delegate. The fixture puts a view with five pages into a running scene, and the tests
 * post touches, run frames, then read the content offset and the delegate's records. Offsets fall
 * from 0 on page 0 to -1280 on page 4, so going to a later page lowers x. A release starts a snap
 * that takes several frames, which is why rest positions are read after settle(). The delegate's
 * lists grow through a whole test unless the test clears them.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/nodes/Layer.h"
#include "ui/AppScrollView.h"

#include <string>
#include <vector>

using engine::InputEvent;
using engine::Vec2;

namespace {

// Records what the pager reports.
class RecordingDelegate : public AppScrollViewDelegate {
  public:
    // The name carries the index, so a test can tell that a page found by its tag is the one built
    // for that index.
    void scrollViewInitPage(engine::Node* page, int index) override {
        page->setName("page " + std::to_string(index));
        built.push_back(index);
    }
    // Keeps the second point, which the tap test compares with the place of release; the first is
    // ignored.
    void scrollViewClick(Vec2, Vec2 point, engine::Node* page, int index) override {
        clicks.push_back(index);
        clickPoint = point;
        clickPage = page;
    }
    void scrollViewScrollEnd(engine::Node* page, int index) override {
        ends.push_back(index);
        endPage = page;
    }
    void scrollViewDidScroll(CustomScrollView*) override { ++scrolled; }
    void scrollViewDidZoom(CustomScrollView*) override { ++zoomed; }

    std::vector<int> built, clicks, ends;
    Vec2 clickPoint;
    engine::Node* clickPage = nullptr;
    engine::Node* endPage = nullptr;
    int scrolled = 0, zoomed = 0;
};

// Five pages of 320 × 480 on a 320 × 480 frame at 160 dpi, one point a
// pixel: the drag threshold is 7 points.
class AppScrollViewTest : public EngineTest {
  protected:
    // The delegate goes in with createContainer, and by the end of this set-up it has been asked
    // for all five pages. The last line runs one frame with the view in the scene before a test
    // sends its first touch.
    void SetUp() override {
        scene = runScene();
        view = engine::makeInitialised<AppScrollView>();
        view->createContainer(&delegate, 5, {320, 480});
        view->setPosition(0, 0);
        view->setContentOffset({0, 0}, false);
        view->setViewSize({320, 480});
        view->setDirection(CustomScrollView::Direction::Horizontal);
        scene->addChild(view);
        frames(1);
    }
    float offsetX() const { return view->getContentOffset().x; }
    // A finger moving left by `distance` points of content (negative: right),
    // after a first move of 10 points that only starts the drag.
    void swipe(float distance, int steps = 4, float startX = 200) {
        // A negative distance lowers x, moving the content towards later pages. swipe(-100) goes
        // down at 200, crosses the threshold at 190, then moves to 165, 140, 115 and 90.
        const float sign = distance < 0 ? -1.0f : 1.0f;
        touch(InputEvent::Type::TouchBegan, startX, 240);
        frames(1);
        const float afterThreshold = startX + sign * 10;
        touch(InputEvent::Type::TouchMoved, afterThreshold, 240);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            touch(InputEvent::Type::TouchMoved, afterThreshold + distance * float(i) / float(steps), 240);
            frames(1);
        }
        // Released at the point of the last move, so the lift adds no travel of its own.
        touch(InputEvent::Type::TouchEnded, afterThreshold + distance, 240);
        frames(1);
    }
    // Ample for a snap: at 20 points a frame a whole page of 320 takes 16 frames.
    void settle() { frames(60); }

    // Declared ahead of the scene and view references, so it is destroyed after they are released.
    RecordingDelegate delegate;
    engine::Ref<engine::Scene> scene;
    engine::Ref<AppScrollView> view;
};

// A page's tag is its index and its position is its centre: page 3 sits at 3 * 320 + 160 = 1120.
// The least offset is the frame width less the content width, 320 - 1600 = -1280, which shows the
// last page.
TEST_F(AppScrollViewTest, BuildsEveryPageCentredOnItsPlace) {
    EXPECT_EQ(delegate.built, (std::vector<int>{0, 1, 2, 3, 4}));
    engine::Node* container = view->getContainer();
    ASSERT_EQ(container->getChildrenCount(), 5u);
    EXPECT_EQ(container->getChildByTag(3)->getName(), "page 3");
    EXPECT_EQ(container->getChildByTag(3)->getPosition(), Vec2(3 * 320 + 160, 240));
    EXPECT_EQ(container->getContentSize(), engine::Size(1600, 480));
    EXPECT_EQ(view->minContainerOffset(), Vec2(-1280, 0));
}

TEST_F(AppScrollViewTest, ReleaseSnapsAtMostOnePageFromWhereTheTouchStarted) {
    struct Case {
        int fromPage;
        float contentMove; // leftwards positive: the finger's travel once past the threshold
        int toPage;
    };
    // The turning point lies between 64 and 65 points, just past a fifth of the 320-point page:
    // from page 0, 64 falls back and 65 goes on. A drag of 1000 still changes the page by one, and
    // a drag past the first or last page comes back to it.
    const Case cases[] = {
        {0, 64, 0},   {0, 65, 1},  {2, -64, 2},  {2, -65, 1},   {1, 300, 2},
        {1, 1000, 2}, {4, 200, 4}, {0, -200, 0}, {3, -1000, 2},
    };
    for (const Case& c : cases) {
        view->scrollToPageInit(c.fromPage);
        // Jumping to the starting page can itself report an end, which must not count towards the
        // swipe.
        delegate.ends.clear();
        // Leftward swipes start near the right edge and rightward ones near the left. A move of 65
        // goes from 300 to 290, then in four steps of 16.25 to 225.
        swipe(-c.contentMove, 4, c.contentMove > 0 ? 300.0f : 20.0f);
        settle();
        EXPECT_FLOAT_EQ(offsetX(), -320.0f * float(c.toPage)) << "from " << c.fromPage << " by " << c.contentMove;
        EXPECT_EQ(view->getCurrentPage(), c.toPage);
        // A release that falls back to the page it started from reports no end.
        EXPECT_EQ(delegate.ends, c.toPage == c.fromPage ? std::vector<int>{} : std::vector<int>{c.toPage})
            << "from " << c.fromPage << " by " << c.contentMove;
        EXPECT_TRUE(delegate.clicks.empty());
    }
}

TEST_F(AppScrollViewTest, DragBeyondTheEndsFollowsAtAReducedRate) {
    // Right on the first page: the first step takes the content out of bounds
    // at full rate, every later one at 0.35.
    touch(InputEvent::Type::TouchBegan, 20, 240);
    frames(1);
    touch(InputEvent::Type::TouchMoved, 30, 240); // passes the threshold, no shift
    frames(1);
    EXPECT_FLOAT_EQ(offsetX(), 0);
    touch(InputEvent::Type::TouchMoved, 50, 240);
    frames(1);
    EXPECT_FLOAT_EQ(offsetX(), 20);
    touch(InputEvent::Type::TouchMoved, 70, 240);
    frames(1);
    // The second 20 points count at 0.35, adding 7 to the 20 already there.
    EXPECT_FLOAT_EQ(offsetX(), 27);
    touch(InputEvent::Type::TouchMoved, 70, 300); // vertical finger motion moves nothing
    frames(1);
    EXPECT_FLOAT_EQ(offsetX(), 27);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    touch(InputEvent::Type::TouchEnded, 70, 300);
    frames(1);
    settle();
    // Released out of bounds, the content returns to page 0.
    EXPECT_FLOAT_EQ(offsetX(), 0);
    EXPECT_FALSE(view->isScheduled("scroll-glide")) << "every release snaps; the glide never runs";
}

// A move of 6 points stays under the threshold of 7, so the content holds still and the release
// counts as a click. The click carries the release point, 106, and not the 100 where the finger
// went down.
TEST_F(AppScrollViewTest, SmallMovesBelowTheThresholdAreATap) {
    touch(InputEvent::Type::TouchBegan, 100, 200);
    frames(1);
    touch(InputEvent::Type::TouchMoved, 106, 200);
    frames(1);
    touch(InputEvent::Type::TouchEnded, 106, 200);
    frames(1);
    EXPECT_FLOAT_EQ(offsetX(), 0);
    EXPECT_EQ(delegate.clicks, std::vector<int>{0});
    EXPECT_EQ(delegate.clickPoint, Vec2(106, 200));
    EXPECT_EQ(delegate.clickPage, view->getContainer()->getChildByTag(0));
    EXPECT_TRUE(delegate.ends.empty());
}

TEST_F(AppScrollViewTest, SnapGlidesAt1200PointsASecondAndEndsOnce) {
    swipe(-100); // content 100 left: 220 to go, 11 frames from the release's
    // The frame that handles the release already takes the first step of 20, from -100 to -120.
    EXPECT_FLOAT_EQ(offsetX(), -120);
    // Nine more steps reach -300, one short of the page, so no end may have been reported yet.
    frames(9);
    EXPECT_GT(offsetX(), -320);
    EXPECT_TRUE(delegate.ends.empty());
    frames(1);
    EXPECT_FLOAT_EQ(offsetX(), -320);
    EXPECT_EQ(delegate.ends, std::vector<int>{1});
    EXPECT_EQ(delegate.endPage, view->getContainer()->getChildByTag(1));
    settle();
    // Further frames must not report the same end again.
    EXPECT_EQ(delegate.ends, std::vector<int>{1});
}

TEST_F(AppScrollViewTest, TouchDuringASnapStartsANewSnapFromWhereTheContentIs) {
    swipe(-100);
    // Three steps on from -120 the content is at -180, still on its way to page 1.
    frames(3);
    // A tap mid-glide: the content goes on moving under the resting finger,
    // so the release is no click but a snap from the page the touch began on
    // (page 0 until the offset passes -320), and the pending end for page 1 is
    // dropped.
    touch(InputEvent::Type::TouchBegan, 100, 200);
    frames(1);
    touch(InputEvent::Type::TouchEnded, 100, 200);
    frames(1);
    settle();
    EXPECT_FLOAT_EQ(offsetX(), 0);
    EXPECT_EQ(view->getCurrentPage(), 0);
    EXPECT_EQ(delegate.ends, std::vector<int>{0});
    EXPECT_TRUE(delegate.clicks.empty());
}

// The jump is immediate: offset, page and report are checked without running a frame. Going to the
// page already shown reports nothing.
TEST_F(AppScrollViewTest, ScrollToPageInitReportsOnlyAChange) {
    view->scrollToPageInit(0);
    EXPECT_TRUE(delegate.ends.empty());
    view->scrollToPageInit(3);
    EXPECT_EQ(delegate.ends, std::vector<int>{3});
    EXPECT_FLOAT_EQ(offsetX(), -960);
    EXPECT_EQ(view->getCurPage(), 3);
    EXPECT_EQ(view->getCurrentPage(), 3);
}

TEST_F(AppScrollViewTest, NextAndPreviousPage) {
    view->scrollToPageInit(4);
    // There is no page after the last, so the offset stays at -1280.
    view->scrollToNextPage();
    settle();
    EXPECT_FLOAT_EQ(offsetX(), -1280);
    view->scrollToPrePage();
    settle();
    EXPECT_FLOAT_EQ(offsetX(), -960);
    view->scrollToPageInit(0);
    // The step back from page 0 has nowhere to go. No frames run before the next call, so it must
    // not hold up the step forward to page 1.
    view->scrollToPrePage();
    view->scrollToNextPage();
    settle();
    EXPECT_FLOAT_EQ(offsetX(), -320);
}

TEST_F(AppScrollViewTest, PinchKeepsTheScaleAndStopsTheDrag) {
    touch(InputEvent::Type::TouchBegan, 100, 240, 0);
    frames(1);
    touch(InputEvent::Type::TouchBegan, 200, 240, 1);
    frames(1);
    // The second finger ends the drag that the first one could have begun.
    EXPECT_FALSE(view->isDragging());
    touch(InputEvent::Type::TouchMoved, 60, 240, 0);
    // The fingers go from 100 to 200 points apart. The zoom callback still fires, but the scale
    // stays at 1 and the content does not shift.
    touch(InputEvent::Type::TouchMoved, 260, 240, 1);
    frames(1);
    EXPECT_FLOAT_EQ(view->getContainer()->getScale(), 1.0f);
    EXPECT_GE(delegate.zoomed, 1);
    EXPECT_FLOAT_EQ(offsetX(), 0);
    touch(InputEvent::Type::TouchEnded, 60, 240, 0);
    touch(InputEvent::Type::TouchEnded, 260, 240, 1);
    frames(1);
    settle();
    EXPECT_FLOAT_EQ(offsetX(), 0);
}

TEST_F(AppScrollViewTest, TouchOutsideTheViewOrOnAHiddenViewReachesWhatIsBelow) {
    int below = 0;
    auto under = engine::Layer::create();
    // The order of -1 puts this layer beneath the view, so its listener counts the touches the
    // view lets through.
    scene->addChild(under, -1);
    auto listener = engine::TouchListener::create();
    // Counts the touch, then returns true to claim it.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++below, true; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, under.get());
    // Halving the height leaves the touch at y = 300 outside the view, though the pages are still
    // 480 high.
    view->setViewSize({320, 240});
    frames(1);
    touch(InputEvent::Type::TouchBegan, 100, 300);
    touch(InputEvent::Type::TouchEnded, 100, 300);
    frames(1);
    EXPECT_EQ(below, 1);
    view->setVisible(false);
    // This point lies inside the view's bounds, so being hidden is what lets the touch through.
    touch(InputEvent::Type::TouchBegan, 100, 100);
    touch(InputEvent::Type::TouchEnded, 100, 100);
    frames(1);
    EXPECT_EQ(below, 2);
    EXPECT_TRUE(delegate.clicks.empty());
}

} // namespace
