/*
 * Tests who is offered a touch or key, in what order, and when a claim on a touch ends. Input is
 * queued and handled when a frame runs; a listener that returns true from onTouchBegan claims that
 * touch and gets its later phases. The listen helper builds a node with a logging listener, so the
 * expected vectors read as a transcript across listeners. Changes a test makes between two frames,
 * such as removing a node, fall in the middle of a touch.
 */
#include "EngineFixture.h"

#include "engine/events/EventListener.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Layer.h"

using namespace engine;

class TouchDispatchTest : public EngineTest {
  protected:
    // A listener on a new child of the scene that logs "<name> <phase> <id>".
    Ref<TouchListener> listen(Node* parent, const std::string& name, int z, bool claims, bool swallows) {
        auto node = Node::create();
        parent->addChild(node, z);
        // Not an owning pointer: the parent keeps the node alive, so a test that takes the node
        // out must hold a Ref to use it afterwards.
        nodes[name] = node.get();
        auto l = TouchListener::create();
        l->setSwallowTouches(swallows);
        // Captures name and claims by copy, since the listener is called after this helper has
        // returned; log is reached through the fixture.
        l->onTouchBegan = [=, this](Touch* t, Event*) {
            log.push_back(name + " began " + std::to_string(t->getId()));
            return claims;
        };
        l->onTouchMoved = [=, this](Touch* t, Event*) { log.push_back(name + " moved " + std::to_string(t->getId())); };
        l->onTouchEnded = [=, this](Touch* t, Event*) { log.push_back(name + " ended " + std::to_string(t->getId())); };
        l->onTouchCancelled = [=, this](Touch* t, Event*) {
            log.push_back(name + " cancelled " + std::to_string(t->getId()));
        };
        node->addTouchListener(l);
        return l;
    }
    // Press, move and release go through within one frame; the log shows the three phases still
    // come in order.
    void tap(int id = 0) {
        touch(InputEvent::Type::TouchBegan, 10, 10, id);
        touch(InputEvent::Type::TouchMoved, 12, 10, id);
        touch(InputEvent::Type::TouchEnded, 12, 10, id);
        frames(1);
    }
    std::vector<std::string> log;
    std::map<std::string, Node*> nodes;
};

TEST_F(TouchDispatchTest, TopmostAskedFirstAndSwallowingStopsLowerListeners) {
    auto scene = runScene();
    listen(scene.get(), "bottom", 0, true, false);
    listen(scene.get(), "top", 5, true, true);
    listen(scene.get(), "middle", 5, false, false); // same z, added later: drawn above "top"
    tap();
    // middle is asked first but refuses, top claims and swallows, so bottom is not asked at all.
    EXPECT_EQ(log, (std::vector<std::string>{"middle began 0", "top began 0", "top moved 0", "top ended 0"}));
}

TEST_F(TouchDispatchTest, NonSwallowingClaimersAllFollowTheTouch) {
    auto scene = runScene();
    listen(scene.get(), "page", 0, true, true);
    listen(scene.get(), "menu", 1, true, false);
    tap();
    // page swallows, but that holds back only listeners asked after it; menu above has claimed
    // already. One phase reaches both claimers before the next phase starts.
    EXPECT_EQ(log, (std::vector<std::string>{"menu began 0", "page began 0", "menu moved 0", "page moved 0",
                                             "menu ended 0", "page ended 0"}));
}

TEST_F(TouchDispatchTest, TouchesNotClaimedGetNoMovesOrEnd) {
    auto scene = runScene();
    listen(scene.get(), "a", 0, false, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"a began 0"}));
}

TEST_F(TouchDispatchTest, ChildOfANodeIsAskedBeforeItsParentAndNegativeZAfter) {
    auto scene = runScene();
    auto host = Node::create();
    scene->addChild(host);
    auto l = TouchListener::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("host");
        return false;
    };
    host->addTouchListener(l);
    listen(host.get(), "front", 1, false, false);
    listen(host.get(), "back", -1, false, false);
    tap();
    // Reverse of the drawing order: front is drawn over host and back under it. All three refuse,
    // so each one gets its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"front began 0", "host", "back began 0"}));
}

TEST_F(TouchDispatchTest, HiddenOrRemovedNodesReceiveNothing) {
    auto scene = runScene();
    listen(scene.get(), "hidden", 0, true, true);
    listen(scene.get(), "removed", 1, true, true);
    // Lies below two swallowing listeners, so it hears the touch only if hidden and removed were
    // both passed over.
    auto kept = listen(scene.get(), "kept", -1, true, true);
    nodes["hidden"]->setVisible(false);
    nodes["removed"]->removeFromParent();
    auto offStage = Node::create();
    listen(offStage.get(), "off-stage", 0, true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"kept began 0", "kept moved 0", "kept ended 0"}));
}

TEST_F(TouchDispatchTest, SeveralFingersAreTrackedByIdAndMayBeClaimedSeparately) {
    auto scene = runScene();
    auto l = TouchListener::create();
    std::vector<std::string> seen;
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("began " + std::to_string(t->getId()));
        // Claims are kept per finger: the same listener follows finger 1 and hears no more of
        // finger 2.
        return t->getId() != 2; // refuses finger 2
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back("moved " + std::to_string(t->getId()) + " at " + std::to_string(int(t->getLocation().x)));
    };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back("ended " + std::to_string(t->getId())); };
    l->setSwallowTouches(true);
    scene->addTouchListener(l);
    touch(InputEvent::Type::TouchBegan, 10, 10, 1);
    touch(InputEvent::Type::TouchBegan, 20, 10, 2);
    touch(InputEvent::Type::TouchMoved, 30, 10, 2);
    touch(InputEvent::Type::TouchMoved, 40, 10, 1);
    touch(InputEvent::Type::TouchEnded, 40, 10, 1);
    touch(InputEvent::Type::TouchEnded, 30, 10, 2);
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 1", "began 2", "moved 1 at 40", "ended 1"}));
}

TEST_F(TouchDispatchTest, LocationsAreDesignPointsWithTheOriginAtTheBottomLeft) {
    auto scene = runScene();
    Vec2 at, start;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) { return true; };
    l->onTouchEnded = [&](Touch* t, Event*) {
        at = t->getLocation();
        start = t->getStartLocation();
    };
    scene->addTouchListener(l);
    backend.pushInput(InputEvent::touch(InputEvent::Type::TouchBegan, 0, 10, 470)); // pixels, top-left origin
    backend.pushInput(InputEvent::touch(InputEvent::Type::TouchEnded, 0, 50, 400));
    frames(1);
    // y is counted from the other edge of a 480 high screen: 480 - 470 = 10, and 480 - 400 = 80
    // for the end.
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(at, Vec2(50, 80));
}

TEST_F(TouchDispatchTest, ListenerRemovedDuringDispatchGetsNothingMore) {
    auto scene = runScene();
    auto lower = listen(scene.get(), "lower", 0, true, false);
    auto upper = TouchListener::create();
    upper->onTouchBegan = [&](Touch*, Event*) {
        // upper lies at z 9 and is asked first. It refuses the touch, so nothing but the removal
        // keeps lower from being asked.
        director().getEventDispatcher().removeEventListener(lower);
        return false;
    };
    auto top = Node::create();
    scene->addChild(top, 9);
    top->addTouchListener(upper);
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, KeyReleasedReachesKeyListenersWithTheBackCode) {
    auto scene = runScene();
    std::vector<int> released;
    int pressed = 0;
    auto keys = KeyListener::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { released.push_back(int(code)); };
    keys->onKeyPressed = [&](KeyCode, Event*) { ++pressed; };
    scene->addKeyListener(keys);
    auto offStage = Node::create();
    int offStageCalls = 0;
    auto other = KeyListener::create();
    other->onKeyReleased = [&](KeyCode, Event*) { ++offStageCalls; };
    offStage->addKeyListener(other);
    backend.pushInput(InputEvent::keyEvent(InputEvent::Type::KeyPressed, KeyCode::Back));
    backend.pushInput(InputEvent::keyEvent(InputEvent::Type::KeyReleased, KeyCode::Back));
    frames(1);
    EXPECT_EQ(released, (std::vector<int>{6}));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(offStageCalls, 0);
}

TEST_F(TouchDispatchTest, NodeRegistrationGivesAHandleThatOutlivesListenerAndNode) {
    auto scene = runScene();
    int calls = 0;
    auto node = Node::create();
    scene->addChild(node);
    auto listener = TouchListener::create();
    // Counts the call and claims the touch in one expression, as the count is above 0 from the
    // first call.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++calls > 0; };
    ListenerHandle handle = node->addTouchListener(listener);
    EXPECT_TRUE(handle.isRegistered());
    // The refused second registration gives an empty handle, which tests as false; the first
    // handle stays in force.
    EXPECT_FALSE(node->addTouchListener(listener)) << "registered once only";
    tap();
    EXPECT_EQ(calls, 1);
    handle.remove();
    EXPECT_FALSE(handle);
    tap();
    EXPECT_EQ(calls, 1);

    // The dispatcher's older form registers through the node in the same way.
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node.get());
    tap();
    EXPECT_EQ(calls, 2);
    ListenerHandle keyHandle = node->addKeyListener(KeyListener::create());
    // From here the test gives up its own references, so the count of 0 below shows that the
    // dispatcher let go of both registrations as well.
    listener.reset();
    node->removeFromParent();
    node.reset();
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
    EXPECT_FALSE(keyHandle);
    keyHandle.remove(); // nothing left to remove: no effect
}

TEST_F(TouchDispatchTest, HandlerMayClearOrReplaceItselfWhileItRuns) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    std::vector<std::string> seen;
    auto listener = TouchListener::create();
    // The closures hold a plain pointer: a Ref to the listener inside its own handler would be a
    // cycle that keeps it alive for good.
    TouchListener* l = listener.get();
    // Each closure owns text on the heap, read after the handler let go of itself.
    listener->onTouchBegan = [&seen, l, text = std::string(40, 'b')](Touch*, Event*) {
        // Overwrites the function object whose body is running. text belongs to the old closure
        // and is read afterwards, so the dispatcher has to keep that closure alive until the call
        // returns.
        l->onTouchBegan = [&seen](Touch*, Event*) {
            seen.push_back("began again");
            return true;
        };
        seen.push_back(text.substr(0, 5));
        return true;
    };
    listener->onTouchEnded = [&seen, l, text = std::string(40, 'e')](Touch*, Event*) {
        l->onTouchEnded = nullptr;
        seen.push_back(text.substr(0, 5));
    };
    node->addTouchListener(listener);
    auto keys = KeyListener::create();
    KeyListener* k = keys.get();
    keys->onKeyReleased = [&seen, k, text = std::string(40, 'k')](KeyCode, Event*) {
        k->onKeyReleased = nullptr;
        seen.push_back(text.substr(0, 5));
    };
    node->addKeyListener(keys);
    // Round 1 runs the three original handlers. In round 2 only the replaced onTouchBegan is left;
    // the two cleared ones add nothing to the log.
    for (int round = 0; round < 2; ++round) {
        tap();
        backend.pushInput(InputEvent::keyEvent(InputEvent::Type::KeyReleased, KeyCode::Back));
        frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"bbbbb", "eeeee", "kkkkk", "began again"}));
}

TEST_F(TouchDispatchTest, ClaimEndsWhenItsListenerOrItsNodeLeaves) {
    using Type = InputEvent::Type;
    auto scene = runScene();
    // A node put away without clean-up during the touch and put back before its end.
    listen(scene.get(), "putBack", 0, true, false);
    touch(Type::TouchBegan, 10, 10);
    frames(1);
    Ref<Node> putBack(nodes["putBack"]);
    // Leaving the scene ends the claim, even without clean-up. Coming back does not revive it, so
    // the move and the end go unheard.
    putBack->removeFromParent(false);
    scene->addChild(putBack);
    touch(Type::TouchMoved, 12, 10);
    touch(Type::TouchEnded, 12, 10);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"putBack began 0"}));
    putBack->removeFromParent();

    // A listener removed during the touch and registered again.
    log.clear();
    auto again = listen(scene.get(), "again", 0, true, false);
    touch(Type::TouchBegan, 10, 10);
    frames(1);
    director().getEventDispatcher().removeEventListener(again);
    // Same object on the same node, but a new registration: the claim went with the old one.
    nodes["again"]->addTouchListener(again);
    touch(Type::TouchEnded, 12, 10);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"again began 0"}));
}

TEST_F(TouchDispatchTest, TouchCancelledFromABeganHandlerIsOfferedToNobodyElse) {
    using Type = InputEvent::Type;
    auto scene = runScene();
    int activated = 0;
    auto item = MenuItem::create([&activated](Node*) { ++activated; });
    item->setContentSize({40, 40});
    item->setPosition(100, 100);
    auto menu = Menu::createWithItems({item});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    auto top = Node::create();
    scene->addChild(top, 1);
    auto cancelling = TouchListener::create();
    cancelling->onTouchBegan = [scene](Touch*, Event*) {
        // Cancels the touch in the middle of its own dispatch. Returning false would normally pass
        // it on to the menu, so this shows that the cancelled touch goes no further.
        director().getEventDispatcher().cancelAllTouches(scene.get());
        return false;
    };
    top->addTouchListener(cancelling);
    touch(Type::TouchBegan, 100, 100);
    frames(1);
    EXPECT_EQ(menu->getSelectedItem(), nullptr) << "the menu below never saw the cancelled touch";
    // Switched off, so that the touches from here on reach the menu.
    cancelling->setEnabled(false);
    // The same finger far away from the button.
    touch(Type::TouchEnded, 100, 100);
    // Press and release both miss the item; an activation here would come from the earlier press
    // still being tracked.
    touch(Type::TouchBegan, 300, 400);
    touch(Type::TouchEnded, 300, 400);
    frames(1);
    EXPECT_EQ(activated, 0);
    // Counter-check: an ordinary press works, so the 0 above is not due to a dead menu.
    touch(Type::TouchBegan, 100, 100);
    touch(Type::TouchEnded, 100, 100);
    frames(1);
    EXPECT_EQ(activated, 1) << "the menu is not left tracking a press";
}

TEST_F(TouchDispatchTest, EqualRanksAskTheListenerAddedLastFirstAndMovesFollowTheDrawingOrderOfTheMoment) {
    auto scene = runScene();
    // Two listeners on one node, two sibling nodes at one z, two at one fixed priority.
    auto shared = listen(scene.get(), "first on node", 0, true, false);
    auto second = TouchListener::create();
    second->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("second on node began 0");
        return false;
    };
    nodes["first on node"]->addTouchListener(second);
    listen(scene.get(), "older sibling", 3, true, false);
    listen(scene.get(), "newer sibling", 3, true, false);
    for (const char* name : {"fixed early", "fixed late"}) {
        auto fixed = TouchListener::create();
        fixed->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(std::string(name) + " began 0");
            return false;
        };
        // Fixed priority 7 puts both behind the scene's listeners; between equals the later one
        // goes first here as well.
        director().getEventDispatcher().addEventListenerWithFixedPriority(fixed, 7);
    }
    touch(InputEvent::Type::TouchBegan, 10, 10);
    frames(1);
    // The older sibling is raised during the touch: its move now comes first.
    nodes["older sibling"]->setLocalZOrder(4);
    touch(InputEvent::Type::TouchMoved, 12, 10);
    frames(1);
    // Began runs from the top down: z 3 newest first, then the shared node with its second
    // listener first, then the fixed pair. Moves go to the three that claimed, ranked anew, so the
    // sibling raised to z 4 leads.
    EXPECT_EQ(log,
              (std::vector<std::string>{"newer sibling began 0", "older sibling began 0", "second on node began 0",
                                        "first on node began 0", "fixed late began 0", "fixed early began 0",
                                        "older sibling moved 0", "newer sibling moved 0", "first on node moved 0"}));
}
