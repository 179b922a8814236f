/*
 * Checks on which frame actions end, which values they leave and what stops them, by stepping the
 * engine a counted number of frames. The tests take a running scene from the fixture, put nodes in
 * it and start actions on them, then call frames(n) and read the nodes. The expected counts rest
 * on sixty frames to a second, so 0.3 s is 18 frames. Callbacks capture locals by reference, so
 * they must not run after the test body has returned.
 */
#include "EngineFixture.h"

#include "engine/actions/BasicActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

class ActionTimingTest : public EngineTest {};

// 0.07 s is 4.2 frames, so the move ends on the 5th; 0.15 s is 9 exactly. Sums of sixtieths are
// rounded in floating point, and that rounding must not push a whole count one frame later.
TEST_F(ActionTimingTest, DurationsEndOnTheirExactFrame) {
    auto scene = runScene();
    struct Case {
        double seconds;
        int frame;
    };
    // Whole numbers of frames end on that frame; fractions on the next one.
    for (Case c : {Case{0.3, 18}, Case{0.15, 9}, Case{1.0, 60}, Case{2.0, 120}, Case{0.07, 5}, Case{0.05, 3}}) {
        auto node = Node::create();
        scene->addChild(node);
        node->runAction(MoveTo::create(c.seconds, {100, 50}));
        // Stays -1 if the action never ends, which the check below then reports; the cap of 200
        // frames leaves room beyond the longest case, 120.
        int ended = -1;
        for (int n = 1; n <= 200 && ended < 0; ++n) {
            frames(1);
            if (node->getNumberOfRunningActions() == 0) ended = n;
        }
        EXPECT_EQ(ended, c.frame) << c.seconds << " s";
        EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    }
}

TEST_F(ActionTimingTest, EndValuesAreExactWithAndWithoutEasing) {
    auto scene = runScene();
    auto plain = Sprite::create();
    auto backIn = Sprite::create();
    auto backOut = Sprite::create();
    for (auto* n : {plain.get(), backIn.get(), backOut.get()}) scene->addChild(Ref<Node>(n));
    plain->setScale(0.1f);
    backIn->setScale(0.5f);
    backOut->setScale(0.0f);
    // Start plus change, 0.1f + (0.65f - 0.1f), need not round back to 0.65f, yet the check at the
    // end asks for exactly 0.65f.
    plain->runAction(ScaleTo::create(0.3, 0.65f));
    backIn->runAction(EaseBackIn::create(ScaleTo::create(0.3, 0.0f)));
    backOut->runAction(EaseBackOut::create(ScaleTo::create(0.3, 0.5f)));
    float maxIn = 0, maxOut = 0;
    // One frame short of the 18 that 0.3 s take, so the peaks are those of the way there and not
    // of the end value.
    for (int i = 0; i < 17; ++i) {
        frames(1);
        maxIn = std::max(maxIn, backIn->getScale());
        maxOut = std::max(maxOut, backOut->getScale());
    }
    // Scaling from 0.5 to 0, an eased progress of -0.1 gives 0.55; without the pull the scale
    // would never exceed its start.
    EXPECT_GT(maxIn, 0.5f) << "back-in first pulls away from its end";
    EXPECT_GT(maxOut, 0.5f) << "back-out overshoots";
    frames(1);
    EXPECT_EQ(plain->getScale(), 0.65f);
    EXPECT_EQ(backIn->getScale(), 0.0f);
    EXPECT_EQ(backOut->getScale(), 0.5f);
}

TEST_F(ActionTimingTest, FadesReachFullAndZeroOpacity) {
    auto scene = runScene();
    auto in = Sprite::create();
    auto out = Sprite::create();
    scene->addChild(in);
    scene->addChild(out);
    in->setOpacity(0);
    in->runAction(FadeIn::create(0.3));
    out->runAction(FadeOut::create(0.3));
    // Half of the 18 frames gives 127.5; the tolerance accepts it rounded either way.
    frames(9);
    EXPECT_NEAR(in->getOpacity(), 127, 1);
    frames(9);
    EXPECT_EQ(in->getOpacity(), 255);
    EXPECT_EQ(out->getOpacity(), 0);
}

TEST_F(ActionTimingTest, SequenceHandsLeftoverTimeOnAndCallsBackInOrder) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    std::vector<std::string> calls;
    std::vector<std::uint64_t> callFrames;
    node->runAction(Sequence::create({MoveTo::create(0.15, {10, 0}), CallFunc::create([&] {
                                          calls.push_back("a");
                                          callFrames.push_back(director().getTotalFrames());
                                      }),
                                      MoveTo::create(0.15, {20, 0}), CallFunc::create([&] {
                                          calls.push_back("b");
                                          callFrames.push_back(director().getTotalFrames());
                                      })}));
    // Read before the first step, so the differences below count whole frames already finished
    // when a callback runs: 8 means during the 9th.
    const auto start = director().getTotalFrames();
    frames(18);
    // Fatal on a mismatch, because the lines below index two entries of callFrames.
    ASSERT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(callFrames[0] - start, 8u) << "first call back in the 9th frame";
    EXPECT_EQ(callFrames[1] - start, 17u) << "second in the 18th";
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
}

TEST_F(ActionTimingTest, SpawnRunsTogetherAndEndsWithTheLongest) {
    auto scene = runScene();
    auto node = Sprite::create();
    scene->addChild(node);
    node->setScale(0);
    node->setOpacity(0);
    int done = 0;
    node->runAction(
        Sequence::create({Spawn::create({EaseBackOut::create(ScaleTo::create(0.3, 0.5f)), FadeIn::create(0.15)}),
                          CallFunc::create([&] { ++done; })}));
    // The fade's 0.15 s are over after these 9 frames but the scaling needs 18, so the callback
    // behind the spawn must still wait.
    frames(9);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(done, 0);
    frames(9);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(node->getScale(), 0.5f);
}

TEST_F(ActionTimingTest, TagsFindAndStopActions) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    // Too large for a positive int, so the tag becomes negative; lookup and stopping must work
    // with such tags too.
    constexpr int kZoom = int(0xC0C05002u);
    Action* zoom = node->runAction(ScaleTo::create(0.07, 2.0f));
    zoom->setTag(kZoom);
    node->runAction(MoveTo::create(1.0, {5, 5}));
    EXPECT_EQ(node->getActionByTag(kZoom), zoom);
    frames(1);
    node->stopActionByTag(kZoom);
    EXPECT_EQ(node->getActionByTag(kZoom), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Taken after one of the zoom's five frames; had the stop failed, the ten frames below would
    // carry the scale on to 2.
    const float scaleWhenStopped = node->getScale();
    frames(10);
    EXPECT_EQ(node->getScale(), scaleWhenStopped);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, CallbackMayStopItsOwnNodeAndRemoveIt) {
    auto scene = runScene();
    // A raw pointer, so that neither the callback nor, after the block below, the test holds a
    // reference that would keep the node alive.
    Node* node = nullptr;
    {
        auto n = Node::create();
        node = n.get();
        scene->addChild(n);
    }
    bool after = false;
    node->runAction(Sequence::create(
        {CallFunc::create([&] { node->removeFromParent(); }), CallFunc::create([&] { after = true; })}));
    // A second action on the same node, so the removal also has to deal with one outside the
    // sequence that is being stepped.
    node->runAction(RepeatForever::create(MoveBy::create(0.1, {1, 0})));
    frames(3);
    EXPECT_FALSE(after) << "clean-up stopped the rest of the sequence";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTimingTest, ActionsOfNodesOffStageWaitUntilTheyEnter) {
    auto scene = runScene();
    auto node = Node::create();
    node->runAction(MoveTo::create(0.1, {10, 0}));
    // More than the 6 frames the move lasts. After the node enters it still gets its full 6, so
    // the wait must not count towards its time.
    frames(10);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    scene->addChild(node);
    frames(6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}
