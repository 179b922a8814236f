/*
 * Tests how a tree of nodes turns into drawn quads: order, placement, colour and visibility, and
 * the bookkeeping when children come and go. A drawing test builds a small tree under the running
 * scene, runs a frame and reads the quads the backend recorded for it; the others ask the nodes
 * directly. After changing a node, a test has to run another frame before it reads the quads
 * again.
 */
#include "EngineFixture.h"
#include "PngFixture.h"

#include "engine/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

class SceneTreeTest : public EngineTest {
  protected:
    SceneTreeTest() {
        WritePngHeader(assets, "a.png", 40, 20);
        WritePngHeader(assets, "b.png", 10, 10);
        assets.write("broken.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
        director().getFileUtils().addSearchPath(assets.path().string());
    }
    // Which picture each quad of the last frame shows, by width.
    std::vector<int> drawnWidths() const {
        std::vector<int> widths;
        // Quads come in drawing order, so the widths spell out who was drawn when. A test must
        // give its sprites different widths to tell them apart.
        for (const auto& q : backend.lastFrame().quads) widths.push_back(int(q.source.size.width));
        return widths;
    }
    TempDir assets;
};

TEST_F(SceneTreeTest, DrawingOrderIsNegativeZThenNodeThenRestWithTiesInAddingOrder) {
    auto scene = runScene();
    auto parent = Sprite::create("a.png"); // width 40
    scene->addChild(parent);
    auto child = [](float w) {
        auto s = Sprite::create("b.png");
        // The same picture serves each child; the width of the cut is its label.
        s->setTextureRect(Rect(0, 0, w, 1));
        return s;
    };
    parent->addChild(child(5), 1);
    parent->addChild(child(1), -1);
    parent->addChild(child(6), 1);
    parent->addChild(child(2), -1);
    parent->addChild(child(3), 0);
    frames(1);
    // Width 40 is the parent: 1 and 2 have z -1, 3 has z 0, and 5 and 6 have z 1. Within one z the
    // order of addChild holds, although the calls mixed the values.
    EXPECT_EQ(drawnWidths(), (std::vector<int>{1, 2, 40, 3, 5, 6}));
}

TEST_F(SceneTreeTest, ChangingZGoesBehindSiblingsOfThatZ) {
    auto scene = runScene();
    std::vector<Ref<Sprite>> s;
    for (float w : {1, 2, 3}) {
        s.push_back(Sprite::create("b.png"));
        s.back()->setTextureRect(Rect(0, 0, w, 1));
        scene->addChild(s.back(), 110);
    }
    s[0]->setLocalZOrder(120); // picked up
    frames(1);
    EXPECT_EQ(drawnWidths(), (std::vector<int>{2, 3, 1}));
    s[0]->setLocalZOrder(110); // dropped: stays above the others of its z
    frames(1);
    EXPECT_EQ(drawnWidths(), (std::vector<int>{2, 3, 1}));
}

TEST_F(SceneTreeTest, SpriteQuadHasPictureSizeCornersColourAndBlend) {
    auto scene = runScene();
    auto sprite = Sprite::create("a.png");
    sprite->setPosition(100, 200);
    sprite->setScale(0.5f);
    sprite->setColor({255, 150, 150});
    sprite->setOpacity(128);
    sprite->setBlendMode(BlendMode::Additive);
    scene->addChild(sprite);
    frames(1);
    ASSERT_EQ(backend.lastFrame().quads.size(), 1u);
    const Quad& q = backend.lastFrame().quads[0];
    EXPECT_NE(q.texture, kNoTexture);
    EXPECT_EQ(q.source, Rect(0, 0, 40, 20));
    // Half of 40 × 20 is 20 × 10, centred on (100, 200): x from 90 to 110, y from 195 to 205.
    // Corners 0 and 2 are the lower left and the upper right.
    EXPECT_EQ(q.corners[0], Vec2(90, 195));
    EXPECT_EQ(q.corners[2], Vec2(110, 205));
    EXPECT_EQ(q.color, (Color4B{255, 150, 150, 128}));
    EXPECT_EQ(q.blend, BlendMode::Additive);
    EXPECT_EQ(backend.texture(q.texture)->width, 40);
}

TEST_F(SceneTreeTest, MissingOrBrokenPicturesGiveEmptySpritesThatDrawNothing) {
    auto scene = runScene();
    auto missing = Sprite::create("nowhere.png");
    auto broken = Sprite::create("broken.png");
    // Failure to load shows in isEmpty, not in a null pointer, so a caller can place and scale the
    // sprite without checking.
    ASSERT_TRUE(missing);
    ASSERT_TRUE(broken);
    EXPECT_TRUE(missing->isEmpty());
    EXPECT_TRUE(broken->isEmpty());
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    scene->addChild(missing);
    scene->addChild(broken);
    missing->setScale(0.5f);
    frames(1);
    EXPECT_TRUE(backend.lastFrame().quads.empty());
}

TEST_F(SceneTreeTest, RotationIsClockwiseAndTransformsCompose) {
    auto scene = runScene();
    auto outer = Node::create();
    outer->setPosition(100, 100);
    outer->setRotation(90);
    auto inner = Node::create();
    inner->setPosition(10, 0);
    inner->setScale(2);
    outer->addChild(inner);
    scene->addChild(outer);
    // Worked from the inside out: (1, 0) scaled by 2 is (2, 0), moved by 10 is (12, 0), turned
    // clockwise by 90 degrees is (0, -12), and moved by (100, 100) is (100, 88).
    const Vec2 w = inner->convertToWorldSpace({1, 0});
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 88, 1e-4) << "x axis turned clockwise points down";
    const Vec2 back = inner->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(SceneTreeTest, AnchorAndIgnoreAnchorPlaceTheContent) {
    auto sprite = Sprite::create("a.png");
    sprite->setPosition(50, 50);
    // The anchor starts in the middle: 50 - 20 = 30 and 50 - 10 = 40.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(30, 40, 40, 20));
    sprite->setAnchorPoint({0, 0});
    EXPECT_EQ(sprite->getBoundingBox(), Rect(50, 50, 40, 20));
    sprite->setAnchorPoint({1, 1});
    sprite->setIgnoreAnchorPointForPosition(true);
    // With the anchor in force, (1, 1) would put the corner at (10, 30); ignored, the position is
    // the lower left corner.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(50, 50, 40, 20));
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 320, 480));
}

TEST_F(SceneTreeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    auto scene = runScene();
    auto panel = Sprite::create("a.png");
    auto button = Sprite::create("b.png");
    auto label = Sprite::create("b.png");
    button->addChild(label);
    panel->addChild(button);
    scene->addChild(panel);
    panel->setOpacity(100);
    EXPECT_EQ(button->getDisplayedOpacity(), 255) << "cascading is off by default";
    panel->setCascadeOpacityEnabled(true);
    panel->setCascadeColorEnabled(true);
    EXPECT_EQ(button->getDisplayedOpacity(), 100);
    // The switch sits on the parent and reaches one level down: label depends on button, not on
    // panel, so it stays opaque until button cascades too.
    EXPECT_EQ(label->getDisplayedOpacity(), 255) << "button does not cascade";
    button->setCascadeOpacityEnabled(true);
    EXPECT_EQ(label->getDisplayedOpacity(), 100);
    button->setOpacity(51);
    // Opacities multiply as fractions of 255: 100 × 51 / 255 = 20.
    EXPECT_EQ(label->getDisplayedOpacity(), 20);
    panel->setColor({255, 0, 128});
    EXPECT_EQ(button->getDisplayedColor(), (Color3B{255, 0, 128}));
    panel->setOpacity(0);
    frames(1);
    for (const auto& q : backend.lastFrame().quads) EXPECT_EQ(q.color.a, 0);
}

TEST_F(SceneTreeTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    auto scene = runScene();
    auto parent = Sprite::create("a.png");
    parent->addChild(Sprite::create("b.png"));
    scene->addChild(parent);
    parent->setVisible(false);
    frames(1);
    EXPECT_TRUE(backend.lastFrame().quads.empty());
    parent->setVisible(true);
    frames(1);
    EXPECT_EQ(backend.lastFrame().quads.size(), 2u);
}

TEST_F(SceneTreeTest, RemovalCallsExitAndCleanupAndTagsFindChildren) {
    auto scene = runScene();
    struct Probe : Node {
        // Has to be set before the node enters a running scene, as onEnter writes through it at
        // once.
        std::vector<std::string>* log = nullptr;
        void onEnter() override {
            Node::onEnter();
            log->push_back("enter");
        }
        void onEnterTransitionDidFinish() override {
            Node::onEnterTransitionDidFinish();
            log->push_back("finished");
        }
        void onExitTransitionDidStart() override {
            Node::onExitTransitionDidStart();
            log->push_back("exit-start");
        }
        void onExit() override {
            Node::onExit();
            log->push_back("exit");
        }
        void cleanup() override {
            Node::cleanup();
            log->push_back("cleanup");
        }
    };
    std::vector<std::string> log;
    auto probe = make<Probe>();
    probe->log = &log;
    scene->addChild(probe, 3, 10);
    EXPECT_EQ(scene->getChildByTag(10), probe.get());
    scene->removeChildByTag(10);
    // The scene is already running, so both entering calls come within addChild. removeChildByTag
    // cleans up by default, after the exit calls.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "finished", "exit-start", "exit", "cleanup"}));
    // The test's own reference keeps the removed node alive for this question.
    EXPECT_EQ(probe->getParent(), nullptr);
    EXPECT_EQ(scene->getChildByTag(10), nullptr);
    scene->addChild(nullptr); // logged, ignored
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneTreeTest, ContainerNodeCatchesEveryFormOfAddChildByOverridingTheTaggedOne) {
    // A scrolling view keeps its content in one container node: children added
    // to the view go into the container, except the container itself.
    struct View : Node {
        Ref<Node> container = Node::create();
        // Names the base version, so the container becomes a child of the view itself. The member
        // is built before this body runs.
        View() { Node::addChild(container, 0, 0); }
        using Node::addChild;
        // An override hides the base's other overloads, hence the using line above. The shorter
        // forms end up in this one, so redirecting here catches them.
        void addChild(Ref<Node> child, int z, int tag) override {
            if (child == container)
                Node::addChild(std::move(child), z, tag);
            else
                container->addChild(std::move(child), z, tag);
        }
    };
    auto view = make<View>();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    b->setTag(7);
    view->addChild(a);
    view->addChild(b, 3);
    view->addChild(c, 4, 9);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(view->container->getChildrenCount(), 3u);
    EXPECT_EQ(view->container->getChildByTag(7), b.get()) << "a child's own tag is kept";
    EXPECT_EQ(b->getLocalZOrder(), 3);
    EXPECT_EQ(view->container->getChildByTag(9), c.get());
}

TEST_F(SceneTreeTest, MakeInitialisedGivesNoNodeWhenInitFails) {
    struct Screen : Layer {
        explicit Screen(bool ok) : ok(ok) {}
        bool init() override {
            if (!Layer::init()) return false;
            addChild(Node::create());
            // A child has been added by the time false is returned; the half-built screen is still
            // not handed out.
            return ok;
        }
        bool ok;
    };
    auto good = makeInitialised<Screen>(true);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->getChildrenCount(), 1u);
    EXPECT_FALSE(makeInitialised<Screen>(false));
}

TEST_F(SceneTreeTest, NodeShownAgainIsDrawnWhereItsParentMovedMeanwhile) {
    // A piece's lift shadow is hidden while the board (or a scrolled page)
    // moves; shown again it must follow, not stay where it was last drawn.
    auto scene = runScene();
    auto board = Node::create();
    scene->addChild(board);
    auto shadow = Node::create();
    board->addChild(shadow);
    auto cell = Sprite::create("b.png"); // 10 × 10, centred on its position
    cell->setPosition(100, 100);
    shadow->addChild(cell);
    // Drawn once in the old place, so that a position remembered from drawing would show up below.
    frames(1);
    shadow->setVisible(false);
    board->setPosition(0, -60);
    frames(1);
    shadow->setVisible(true);
    frames(1);
    ASSERT_EQ(backend.lastFrame().quads.size(), 1u);
    // Position (100, 100 - 60) less half of 10 × 10 gives (95, 35); a stale one would give (95,
    // 95).
    EXPECT_EQ(backend.lastFrame().quads[0].corners[0], Vec2(95, 35));
}

TEST_F(SceneTreeTest, NodeAddedBelowItselfIsRefusedWithALogLine) {
    std::vector<std::string> logged;
    SetLogSink([&logged](LogLevel, const std::string& line) { logged.push_back(line); });
    auto top = Node::create(), middle = Node::create(), bottom = Node::create();
    top->addChild(middle);
    middle->addChild(bottom);
    // Would close the ring top, middle, bottom, top; the next line is the shortest such ring.
    bottom->addChild(top);
    top->addChild(top);
    // The sink writes to a local vector, so it must be taken out before that vector goes.
    SetLogSink(nullptr);
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(bottom->getChildrenCount(), 0u);
    EXPECT_EQ(top->getChildrenCount(), 1u);
    EXPECT_EQ(logged, (std::vector<std::string>{"addChild: a node cannot be added below itself",
                                                "addChild: a node cannot be added below itself"}));
    // A loop would never end here.
    top->cleanup();
    top->removeAllChildren();
}
