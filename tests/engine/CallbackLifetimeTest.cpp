// Callbacks whose closure holds the last reference to a node, and actions
// whose callback stops or removes their own node. Letting go of such a
// closure runs the node's destructor in the middle of the clean-up that let
// go of it; under AddressSanitizer each case was a use-after-free or a null
// call before the services released closures only once their lists were
// consistent again.
#include "EngineFixture.h"

#include "engine/actions/BasicActions.h"
#include "engine/actions/CompositeActions.h"

#include <string>
#include <tuple>

using namespace engine;

namespace {

// A node with work in every service, so that its destructor clears entries
// of the same lists that were being cleared when it was let go.
struct Busy : Node {
    explicit Busy(bool* destroyed) : destroyed(destroyed) {}
    ~Busy() override { *destroyed = true; }
    void update(float) override {}
    bool* destroyed;
};

Ref<Busy> MakeBusy(bool* destroyed) {
    auto node = make<Busy>(destroyed);
    node->scheduleUpdate();
    node->schedule([](float) {}, "own", 0.5f);
    node->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    auto listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    node->addTouchListener(listener);
    auto keys = KeyListener::create();
    keys->onKeyReleased = [](KeyCode, Event*) {};
    node->addKeyListener(keys);
    return node;
}

// A host that can remove itself from its own update.
struct Host : Node {
    void update(float) override {
        if (leave) removeFromParent();
    }
    bool leave = false;
};

} // namespace

enum class Holder { Timer, CallFunc, TouchHandler, KeyHandler };
enum class LetGo { HostRemoved, HostRemovesItselfInItsUpdate, DirectorDestroyed };

class LastReferenceTest : public EngineTest, public testing::WithParamInterface<std::tuple<Holder, LetGo>> {};

std::string LastReferenceCaseName(const testing::TestParamInfo<LastReferenceTest::ParamType>& info) {
    const char* holders[] = {"Timer", "CallFunc", "TouchHandler", "KeyHandler"};
    const char* letGos[] = {"HostRemoved", "HostRemovesItselfInItsUpdate", "DirectorDestroyed"};
    return std::string(holders[int(std::get<0>(info.param))]) + "_" + letGos[int(std::get<1>(info.param))];
}

// The popup is held only by a callback of its host; letting go of the host
// lets go of the popup, whose own timer, update, action and listeners then
// leave the lists that are being cleared.
TEST_P(LastReferenceTest, CallbackHoldingTheLastReferenceToANodeIsLetGoSafely) {
    const auto [holder, letGo] = GetParam();
    Ref<Scene> scene = runScene();
    // A bystander whose timer, action and listener must go on unharmed.
    int ticks = 0, touches = 0;
    auto bystander = Node::create();
    bystander->setContentSize({320, 480});
    bystander->schedule([&ticks](float) { ++ticks; }, "tick");
    bystander->runAction(RepeatForever::create(MoveBy::create(1, {60, 0})));
    auto bystanderListener = TouchListener::create();
    bystanderListener->onTouchBegan = [&touches](Touch*, Event*) { return ++touches > 0; };
    bystander->addTouchListener(bystanderListener);
    bystanderListener.reset();
    scene->addChild(bystander, -1);

    bool popupGone = false;
    auto popup = MakeBusy(&popupGone);
    scene->addChild(popup);
    auto host = make<Host>();
    scene->addChild(host);
    host->scheduleUpdate();
    switch (holder) {
    case Holder::Timer: host->schedule([popup](float) { popup->setVisible(true); }, "reopen", 5); break;
    case Holder::CallFunc:
        host->runAction(
            Sequence::create({DelayTime::create(5), CallFunc::create([popup] { popup->setVisible(true); })}));
        break;
    case Holder::TouchHandler: {
        auto listener = TouchListener::create();
        listener->onTouchBegan = [popup](Touch*, Event*) { return popup->isVisible(); };
        host->addTouchListener(listener);
        break;
    }
    case Holder::KeyHandler: {
        auto listener = KeyListener::create();
        listener->onKeyReleased = [popup](KeyCode, Event*) { popup->setVisible(true); };
        host->addKeyListener(listener);
        break;
    }
    }
    frames(2);
    // Put away to be shown again later: it keeps its own work.
    popup->removeFromParent(false);
    popup.reset();
    EXPECT_FALSE(popupGone) << "the callback still holds it";

    if (letGo == LetGo::DirectorDestroyed) {
        host.reset();
        bystander.reset();
        scene.reset();
        Director::Destroy();
        EXPECT_TRUE(popupGone);
        return;
    }
    if (letGo == LetGo::HostRemoved) {
        host->removeFromParent();
    } else {
        host->leave = true;
        frames(1);
    }
    EXPECT_TRUE(popupGone);
    host.reset();
    const int ticksBefore = ticks;
    const float xBefore = bystander->getPositionX();
    touch(InputEvent::Type::TouchBegan, 10, 10);
    touch(InputEvent::Type::TouchEnded, 10, 10);
    frames(3);
    EXPECT_EQ(ticks, ticksBefore + 3);
    EXPECT_GT(bystander->getPositionX(), xBefore);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(director().getScheduler().timerCount(), 1u) << "only the bystander's tick is left";
}

INSTANTIATE_TEST_SUITE_P(HeldBy, LastReferenceTest,
                         testing::Combine(testing::Values(Holder::Timer, Holder::CallFunc, Holder::TouchHandler,
                                                          Holder::KeyHandler),
                                          testing::Values(LetGo::HostRemoved, LetGo::HostRemovesItselfInItsUpdate,
                                                          LetGo::DirectorDestroyed)),
                         LastReferenceCaseName);

enum class Shape { TopLevelSequence, RepeatForever, Spawn, NestedSequence };
enum class Ending { RemoveWithCleanup, RemoveWithoutCleanup, StopAllActions };

class OwnNodeTest : public EngineTest, public testing::WithParamInterface<std::tuple<Shape, Ending>> {};

std::string OwnNodeCaseName(const testing::TestParamInfo<OwnNodeTest::ParamType>& info) {
    const char* shapes[] = {"TopLevelSequence", "RepeatForever", "Spawn", "NestedSequence"};
    const char* endings[] = {"RemoveWithCleanup", "RemoveWithoutCleanup", "StopAllActions"};
    return std::string(shapes[int(std::get<0>(info.param))]) + "_" + endings[int(std::get<1>(info.param))];
}

// The callback owns its node, as a closure capturing it does, and the node
// runs another action beside the one that ends it.
TEST_P(OwnNodeTest, CompositeStopsWhenItsCallbackStopsOrRemovesItsNode) {
    const auto [shape, endingParam] = GetParam();
    // A plain copy to capture: clang before 16 refuses to capture a structured binding.
    const Ending ending = endingParam;
    Ref<Scene> scene = runScene();
    bool gone = false;
    auto node = make<Busy>(&gone);
    scene->addChild(node);
    auto act = CallFunc::create([self = Ref<Node>(node), ending] {
        if (ending == Ending::StopAllActions) {
            self->stopAllActions();
        } else {
            self->removeFromParent(ending == Ending::RemoveWithCleanup);
        }
    });
    auto moveAfter = MoveBy::create(0.1, {100, 0});
    Ref<Action> action;
    switch (shape) {
    case Shape::TopLevelSequence: action = Sequence::create({DelayTime::create(0.05), act, moveAfter}); break;
    case Shape::RepeatForever:
        action = RepeatForever::create(Sequence::create({DelayTime::create(0.05), act, moveAfter}));
        break;
    case Shape::Spawn:
        action = Sequence::create(
            {DelayTime::create(0.05), Spawn::create({Sequence::create({act, moveAfter}), MoveBy::create(1, {0, 1})})});
        break;
    case Shape::NestedSequence:
        action =
            Sequence::create({DelayTime::create(0.05), Sequence::create({act, moveAfter}), MoveBy::create(1, {0, 1})});
        break;
    }
    node->runAction(RepeatForever::create(MoveBy::create(1, {0, 0})));
    node->runAction(std::move(action));
    act.reset();
    moveAfter.reset();
    Node* raw = node.get();
    node.reset();
    frames(10);
    switch (ending) {
    case Ending::StopAllActions:
        ASSERT_FALSE(gone) << "still in the scene";
        EXPECT_EQ(raw->getPositionX(), 0) << "nothing of the composite ran after the stop";
        EXPECT_EQ(raw->getNumberOfRunningActions(), 0u);
        // The node goes with the scene, while `gone` still exists to be told.
        scene.reset();
        Director::Destroy();
        EXPECT_TRUE(gone);
        break;
    case Ending::RemoveWithCleanup:
        EXPECT_TRUE(gone) << "its actions went with the clean-up, and with them the last reference";
        break;
    case Ending::RemoveWithoutCleanup:
        // Off stage its actions wait, holding it; the director's teardown lets go of them.
        EXPECT_FALSE(gone);
        scene.reset();
        Director::Destroy();
        EXPECT_TRUE(gone);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OwnNodeTest,
                         testing::Combine(testing::Values(Shape::TopLevelSequence, Shape::RepeatForever, Shape::Spawn,
                                                          Shape::NestedSequence),
                                          testing::Values(Ending::RemoveWithCleanup, Ending::RemoveWithoutCleanup,
                                                          Ending::StopAllActions)),
                         OwnNodeCaseName);
