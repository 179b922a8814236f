// Handlers that take away what they run on: a node removing itself from its
// own touch, key, timer or update handler, a menu item leaving while pressed,
// an action calling into a popup that is already gone. Under AddressSanitizer
// each of these was a use-after-free before the engine held the callee.
#include "EngineFixture.h"

#include "engine/actions/BasicActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Transition.h"

#include <functional>
#include <map>
#include <type_traits>

using namespace engine;

namespace {

// A node with a member that its handlers read after removing it, and that
// says when it is destroyed.
struct Holder : Node {
    // `destroyed` may be null when a test doesn't care; otherwise the flag it points to must
    // outlive the node, because the destructor writes through it.
    explicit Holder(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~Holder() override {
        if (destroyed) *destroyed = true;
    }
    // Called by the engine once scheduleUpdate() is on. With only the scene owning the node, the
    // removal drops that reference, so the two member accesses after it need the caller to hold
    // the node until update() returns.
    void update(float) override {
        removeFromParent(cleanupOnRemove);
        reads.push_back(name);
    }
    // Removes the node from its parent and reads a member afterwards.
    void removeAndRead() {
        // The order is the point: leave first, then read `name` and write `reads`. If nothing else
        // held the node here, both accesses would touch freed memory.
        removeFromParent(cleanupOnRemove);
        reads.push_back(name);
    }
    bool* destroyed;
    // Passed on to removeFromParent(): true also cleans up the node's scheduled work and actions,
    // false only detaches it. The tests run both, as the two ways of leaving let go of the node's
    // entries differently.
    bool cleanupOnRemove = true;
    std::string name = "holder";
    std::vector<std::string> reads; // outlives nothing: read only while alive
};

} // namespace

class LifetimeTest : public EngineTest {
  protected:
    // Initialised after the base constructor has set the backend, so the scene has already entered
    // and run one frame when a test body starts.
    Ref<Scene> scene = runScene();
    std::vector<std::string> seen; // outlives the nodes
    // A holder on stage that only the scene owns, covering the window.
    Holder* addHolder(bool cleanup, bool* destroyed = nullptr) {
        // The local reference ends on return and leaves the scene as sole owner. The raw pointer
        // handed back is therefore good only until the holder is removed and the handler that
        // removed it has returned.
        auto holder = make<Holder>(destroyed);
        holder->cleanupOnRemove = cleanup;
        holder->setContentSize({320, 480});
        scene->addChild(holder);
        return holder.get();
    }
};

TEST_F(LifetimeTest, TouchAndKeyHandlersMayRemoveTheirOwnNode) {
    using Type = InputEvent::Type;
    // Names the handler that removes the node. Each value is run with and without clean-up, ten
    // rounds in all, and each round adds a new holder.
    enum class Phase { Began, Moved, Ended, Cancelled, Key };
    for (Phase phase : {Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancelled, Phase::Key}) {
        for (bool cleanup : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "phase " << int(phase) << (cleanup ? " with" : " without") << " clean-up");
            bool destroyed = false;
            Holder* holder = addHolder(cleanup, &destroyed);
            int laterCalls = 0;
            // Added first, asked last: it must not run once its node is gone.
            auto later = TouchListener::create();
            // The count is raised before the comparison, so this returns true and claims the
            // touch; otherwise the later listener would get no moved, ended or cancelled call to
            // count.
            later->onTouchBegan = [&](Touch*, Event*) { return ++laterCalls > 0; };
            later->onTouchMoved = later->onTouchEnded = later->onTouchCancelled = [&](Touch*, Event*) { ++laterCalls; };
            holder->addTouchListener(later);
            auto listener = TouchListener::create();
            // Both the node and this closure must survive the removal: after removeAndRead() the
            // closure's own captures, `holder` and `seen`, are used again. The result goes into
            // the fixture's `seen` because `reads` dies with the holder.
            auto read = [holder, &seen = seen](Touch*, Event*) {
                holder->removeAndRead();
                seen.push_back(holder->reads.back());
            };
            listener->onTouchBegan = [&, holder](Touch* t, Event* e) {
                (void)holder; // held by the closure, as the other handlers hold it through `read`
                if (phase == Phase::Began) read(t, e);
                return true;
            };
            // Just one handler gets `read` per round, so `seen` must end up with exactly one
            // entry; a second one would mean that a handler ran again after the node had left.
            if (phase == Phase::Moved) listener->onTouchMoved = read;
            if (phase == Phase::Ended) listener->onTouchEnded = read;
            if (phase == Phase::Cancelled) listener->onTouchCancelled = read;
            holder->addTouchListener(listener);
            auto keys = KeyListener::create();
            // `read` ignores its arguments, so null stands in for the touch and event that a key
            // press doesn't have.
            keys->onKeyReleased = [read](KeyCode, Event*) { read(nullptr, nullptr); };
            if (phase == Phase::Key) holder->addKeyListener(keys);
            // With the test's own references gone, removing the node can free the listener whose
            // handler is still running, which is the case under test.
            listener.reset();
            later.reset();
            keys.reset();

            if (phase == Phase::Key) {
                backend.pushInput(InputEvent::keyEvent(Type::KeyReleased, KeyCode::Back));
            } else {
                // The whole gesture is queued before a single frame runs, so the later events are
                // delivered after the node may have been removed by an earlier one.
                touch(Type::TouchBegan, 100, 100);
                touch(Type::TouchMoved, 110, 100);
                // A finger that begins again cancels its old touch.
                touch(phase == Phase::Cancelled ? Type::TouchBegan : Type::TouchEnded, 110, 100);
            }
            frames(1);
            EXPECT_EQ(seen, (std::vector<std::string>{"holder"}));
            EXPECT_TRUE(destroyed) << "nothing keeps the removed node once its handler returns";
            // The later listener saw what came before the removing handler ran.
            const int expectedLater = phase == Phase::Moved                                ? 1
                                      : phase == Phase::Ended || phase == Phase::Cancelled ? 2
                                                                                           : 0;
            // Began gives 0, since the removing listener is asked first and the node is gone
            // before this one's turn. Moved gives 1, the began call. Ended and Cancelled give 2,
            // began and moved. Key gives 0, as no touch is sent.
            EXPECT_EQ(laterCalls, expectedLater) << "no handler of the node runs after it left";
            seen.clear();
            // Lifts the finger that the Cancelled round leaves down; otherwise the next round's
            // TouchBegan would count as a restart of that touch.
            touch(Type::TouchEnded, 110, 100);
            frames(1);
        }
    }
}

TEST_F(LifetimeTest, TimedAndUpdateCallbacksMayRemoveTheirOwnNode) {
    for (bool update : {false, true}) {
        for (bool cleanup : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << (update ? "update" : "scheduleOnce") << (cleanup ? " with" : " without") << " clean-up");
            bool destroyed = false;
            Holder* holder = addHolder(cleanup, &destroyed);
            if (update) {
                holder->scheduleUpdate();
            } else {
                // A delay of 0 makes the callback due in the next frame, so the single frame below
                // is enough. The closure uses `holder` after the removal and so needs both itself
                // and the node kept until it returns.
                holder->scheduleOnce(
                    [holder, this](float) {
                        holder->removeAndRead();
                        seen.push_back(holder->reads.back());
                    },
                    0, "close");
            }
            frames(1);
            EXPECT_TRUE(destroyed);
            // update() records only in the holder's own `reads`, which is gone by now, so that
            // round is judged by `destroyed` alone.
            if (!update) {
                EXPECT_EQ(seen, (std::vector<std::string>{"holder"}));
            }
            // Further frames would call into the freed node if the scheduler still had an entry
            // for it.
            frames(2);
            seen.clear();
        }
    }
}

TEST_F(LifetimeTest, PressedItemRemovedWhileTheFingerSlidesOnActivatesNothing) {
    std::vector<std::string> pressed;
    auto page = MenuItem::create([&](Node*) { pressed.push_back("page"); });
    page->setContentSize({40, 40});
    page->setPosition(100, 100);
    auto other = MenuItem::create([&](Node*) { pressed.push_back("other"); });
    other->setContentSize({40, 40});
    other->setPosition(200, 100);
    auto menu = Menu::createWithItems({page, other});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    frames(1);
    // Kept raw so that the menu is the page's only owner and removing the page really lets go of
    // it. The pointer must not be used after that removal.
    MenuItem* pressedItem = page.get();
    page.reset();
    touch(InputEvent::Type::TouchBegan, 100, 100);
    frames(1);
    // The page is rebuilt under the resting finger.
    pressedItem->removeFromParent();
    // Slides by 2 points, which would still be on the 40-point page if it were there, so the menu
    // has to cope with a pressed item that has vanished.
    touch(InputEvent::Type::TouchMoved, 102, 100);
    frames(1);
    touch(InputEvent::Type::TouchEnded, 102, 100);
    frames(1);
    EXPECT_TRUE(pressed.empty()) << "an item that left the menu is not activated";
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // The slide may still end on another item.
    touch(InputEvent::Type::TouchBegan, 200, 100);
    touch(InputEvent::Type::TouchEnded, 200, 100);
    frames(1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"other"}));
}

TEST_F(LifetimeTest, MenuDisabledOrRemovedMidPressActivatesNothing) {
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removed" : "disabled");
        int activated = 0;
        // The test keeps its reference to the item, so that its selected state can be read even
        // after the menu is gone.
        auto item = MenuItem::create([&](Node*) { ++activated; });
        item->setContentSize({40, 40});
        item->setPosition(100, 100);
        auto menu = Menu::createWithItems({item});
        menu->setPosition(0, 0);
        scene->addChild(menu);
        frames(1);
        touch(InputEvent::Type::TouchBegan, 100, 100);
        frames(1);
        EXPECT_TRUE(item->isSelected());
        if (remove) {
            menu->removeFromParent();
        } else {
            menu->setEnabled(false);
        }
        // Used again only in the disabled round, where the scene still owns the menu. In the
        // removed round the reset below may free it, so `raw` must not be touched there.
        Menu* raw = menu.get();
        menu.reset();
        touch(InputEvent::Type::TouchEnded, 100, 100);
        frames(1);
        EXPECT_EQ(activated, 0);
        // Dropping the press must also undo the highlight, not just skip the callback.
        EXPECT_FALSE(item->isSelected());
        if (!remove) raw->removeFromParent();
    }
}

TEST_F(LifetimeTest, ActionCallingIntoARemovedPopupFindsItGone) {
    bool popupGone = false;
    auto popup = make<Holder>(&popupGone);
    scene->addChild(popup);
    int closes = 0;
    auto timer = Node::create();
    scene->addChild(timer);
    // The usual shape: a delayed close of a popup that may have been closed by then.
    WeakRef<Holder> target(popup.get());
    // The closure copies the weak handle. A Ref captured here would keep the popup alive until the
    // action ended, and a raw pointer would dangle.
    timer->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([target, &closes] {
                                           // The locked reference holds the popup for the whole
                                           // block, so removeAndRead() may drop the scene's
                                           // reference and still read members.
                                           if (Ref<Holder> p = target.lock()) {
                                               ++closes;
                                               p->removeAndRead();
                                           }
                                       })}));
    EXPECT_EQ(target.get(), popup.get());
    popup->removeFromParent();
    popup.reset();
    EXPECT_TRUE(popupGone);
    EXPECT_TRUE(target.expired());
    frames(10);
    EXPECT_EQ(closes, 0);
    // Shows that the sequence ran to its end, so `closes` is 0 because lock() came back empty and
    // not because the callback was never reached.
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

// Raw pointers become references only when asked for, and back only by get().
static_assert(!std::is_convertible_v<Node*, Ref<Node>>);
// An implicit way back would let a raw pointer be taken from a temporary Ref and outlive it
// unnoticed.
static_assert(!std::is_convertible_v<Ref<Node>, Node*>);
static_assert(std::is_constructible_v<Ref<Node>, Node*>);
// References convert implicitly towards the base class only; the line below rules out the
// unchecked way down.
static_assert(std::is_convertible_v<Ref<Layer>, Ref<Node>>);
static_assert(!std::is_convertible_v<Ref<Node>, Ref<Layer>>);

TEST_F(LifetimeTest, WeakHandlesOutliveTheirNodeAndCopyFreely) {
    WeakRef<Node> kept;
    {
        auto node = Node::create();
        kept = node->weak();
        WeakRef<Node> copy = kept;
        EXPECT_EQ(copy.lock().get(), node.get());
        // Two weak handles, `kept` and `copy`, exist at this point and the count is still 1.
        EXPECT_EQ(node->referenceCount(), 1) << "a weak handle does not own";
    }
    EXPECT_TRUE(kept.expired());
    EXPECT_EQ(kept.lock().get(), nullptr);
    WeakRef<Node> none;
    EXPECT_TRUE(none.expired());
}

TEST_F(LifetimeTest, ActionsStartedFromAnActionCallbackStepFirstInTheNextFrame) {
    // Three nodes with running actions, so that each has its place in the
    // manager's list, and one that has none yet.
    auto early = Node::create(), caller = Node::create(), late = Node::create(), fresh = Node::create();
    for (auto* n : {early.get(), caller.get(), late.get(), fresh.get()}) scene->addChild(Ref<Node>(n));
    for (auto* n : {early.get(), caller.get(), late.get()}) n->runAction(RepeatForever::create(DelayTime::create(1)));
    std::map<std::string, std::uint64_t> firstStep;
    auto stamp = [&](const std::string& name) {
        // `name` is captured by copy because the parameter is gone when the callback runs frames
        // later; the map and the director are reached at that time, so the stamp is the frame of
        // the step.
        return CallFunc::create([&, name] { firstStep[name] = director().getTotalFrames(); });
    };
    std::uint64_t calledAt = 0;
    // The callback runs while the manager is walking its list. `early` has had its turn, `late`
    // has not, and `fresh` isn't listed, so without a common rule `late` could step in this same
    // frame and `early` only in the next.
    caller->runAction(Sequence::create({DelayTime::create(0.05), CallFunc::create([&] {
                                            calledAt = director().getTotalFrames();
                                            early->runAction(stamp("early"));
                                            caller->runAction(stamp("caller"));
                                            late->runAction(stamp("late"));
                                            fresh->runAction(stamp("fresh"));
                                        })}));
    frames(6);
    // Guards the comparison below: 0 would mean the callback never ran within the six frames.
    ASSERT_NE(calledAt, 0u);
    const std::map<std::string, std::uint64_t> expected{
        {"early", calledAt + 1}, {"caller", calledAt + 1}, {"late", calledAt + 1}, {"fresh", calledAt + 1}};
    // If the callback runs in frame 40, all four stamps must read 41, wherever the node stood in
    // the list.
    EXPECT_EQ(firstStep, expected);
}

TEST_F(LifetimeTest, NodeRemovedWithoutCleanupWhileRunningAnActionIsFreed) {
    bool destroyed = false;
    auto node = make<Holder>(&destroyed);
    node->runAction(RepeatForever::create(MoveBy::create(1, {10, 0})));
    scene->addChild(node);
    frames(2);
    node->removeFromParent(false);
    node.reset();
    EXPECT_TRUE(destroyed) << "the action manager does not keep a node off stage";
    // Steps the manager again to show that it has no entry left pointing at the freed node.
    frames(2);
}

TEST_F(LifetimeTest, NodeOffStageKeepsItsActionsForWhenItComesBack) {
    auto node = Node::create();
    node->runAction(MoveBy::create(0.1, {60, 0}));
    frames(3);
    EXPECT_EQ(node->getPositionX(), 0) << "waits off stage";
    scene->addChild(node);
    frames(3);
    // Removing with clean-up would drop the half-finished move, and the node would stop short of
    // 60. Without it, the action resumes where it stood, and the two stretches of three frames on
    // stage complete the 0.1 seconds.
    node->removeFromParent(false);
    frames(3);
    scene->addChild(node);
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(LifetimeTest, PopupOpenedDuringAnEntryFadeStaysWithTheIncomingScene) {
    // The screen opens a popup on its running scene while its entry fade runs.
    auto next = Scene::create();
    auto screen = Node::create();
    next->addChild(screen);
    int taps = 0;
    Ref<Node> popup;
    // Due after 0.1 seconds of a 0.3 second fade, so the popup opens while the transition is still
    // on.
    screen->scheduleOnce(
        [&](float) {
            popup = Layer::create();
            auto listener = TouchListener::create();
            listener->onTouchBegan = [&](Touch*, Event*) { return ++taps > 0; };
            popup->addTouchListener(listener);
            // The popup must land in `next`. If it were added to the transition itself, it would
            // go away with it when the fade ended.
            director().getRunningScene()->addChild(popup, 100);
        },
        0.1f, "open");
    director().replaceScene(TransitionFade::create(0.3, next));
    frames(10);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(director().isSceneSettled());
    EXPECT_EQ(popup->getScene(), next.get());
    EXPECT_EQ(screen->getScene(), next.get()) << "a screen's nodes answer with their own scene";
    // Thirty frames in all outlast the fade, so the director has settled on `next` by now.
    frames(20);
    EXPECT_TRUE(director().isSceneSettled());
    EXPECT_EQ(director().getRunningScene(), next.get());
    EXPECT_TRUE(popup->isRunning());
    touch(InputEvent::Type::TouchBegan, 10, 10);
    touch(InputEvent::Type::TouchEnded, 10, 10);
    frames(1);
    EXPECT_EQ(taps, 1);
}

TEST_F(LifetimeTest, OverridesMayRemoveTheirOwnNode) {
    // A draw() that takes its node away while the frame is being walked.
    struct Vanishing : Node {
        explicit Vanishing(bool* destroyed) : destroyed(destroyed) {}
        ~Vanishing() override { *destroyed = true; }
        void draw(Renderer&, const Transform&) override {
            removeFromParent();
            ++draws;
        }
        bool* destroyed;
        int draws = 0;
    };
    bool drawerGone = false;
    auto drawer = make<Vanishing>(&drawerGone);
    // Gives the frame's walk a child to deal with after its parent has left in draw().
    drawer->addChild(Node::create());
    scene->addChild(drawer);
    drawer.reset();
    frames(2);
    EXPECT_TRUE(drawerGone);

    // A menu item whose selection takes it and its menu away.
    struct LastItem : MenuItem {
        explicit LastItem(bool* destroyed) : destroyed(destroyed) {}
        ~LastItem() override { *destroyed = true; }
        void selected() override {
            // Taken before leaving, since the item has no parent to ask for afterwards; it also
            // keeps the menu alive until both removals are done.
            Ref<Node> menu(getParent());
            removeFromParent();
            menu->removeFromParent();
            // Runs on an item that neither menu nor scene owns any more, so whoever called
            // selected() must still be holding it.
            MenuItem::selected();
        }
        bool* destroyed;
    };
    bool itemGone = false;
    int activated = 0;
    auto item = make<LastItem>(&itemGone);
    item->setCallback([&activated](Node*) { ++activated; });
    item->setContentSize({40, 40});
    item->setPosition(100, 100);
    auto menu = Menu::createWithItems({item});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    // Leaves the menu as the item's only owner and, with the next line, the scene as the menu's,
    // so the removals in selected() release both.
    item.reset();
    menu.reset();
    frames(1);
    touch(InputEvent::Type::TouchBegan, 100, 100);
    touch(InputEvent::Type::TouchEnded, 100, 100);
    frames(1);
    EXPECT_TRUE(itemGone);
    // The release queued in the same frame finds the menu gone, so the callback must not run.
    EXPECT_EQ(activated, 0);
}
