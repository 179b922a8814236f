/*
 * Tests lookup by name of a sheet's texture, frames and animation, and what a sprite shows from
 * them. The fixture writes a picture header into a temporary folder and puts that folder on the
 * search path; a test then calls registerSheet before it asks for a frame or an animation. The
 * last test needs no sheet: it stops, restarts and ends the director, telling from a tick counter
 * and the backend's frame count what still ran.
 */
#include "EngineFixture.h"
#include "PngFixture.h"

#include "engine/nodes/Sprite.h"

using namespace engine;

class ResourceCacheTest : public EngineTest {
  protected:
    ResourceCacheTest() {
        WritePngHeader(assets, "piece.png", 400, 400);
        director().getFileUtils().addSearchPath(assets.path().string());
    }
    // Cuts the sheet into 5 × 5 frames of 80 × 80 named piece_0 .. piece_24
    // and registers them as the animation "piece", as a game registers sheets.
    void registerSheet() {
        auto texture = director().getTextureCache().addImage("piece.png");
        // A failed assertion returns from this helper only; the calling test goes on, without
        // frames.
        ASSERT_TRUE(texture);
        std::vector<Ref<SpriteFrame>> frames;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                // Numbers run along the rows: row 1, column 2 is piece_7, cut at (160, 80).
                const std::string name = "piece_" + std::to_string(r * 5 + c);
                director().getSpriteFrameCache().addSpriteFrame(
                    SpriteFrame::create(texture, Rect(float(c) * 80, float(r) * 80, 80, 80)), name);
                frames.push_back(Ref<SpriteFrame>(director().getSpriteFrameCache().getSpriteFrameByName(name)));
            }
        }
        director().getAnimationCache().addAnimation(Animation::create(frames, 0, 1), "piece");
    }
    TempDir assets;
};

TEST_F(ResourceCacheTest, SpritesShowFramesOfRegisteredAnimationsAndFrames) {
    registerSheet();
    EXPECT_EQ(director().getTextureCache().addImage("piece.png").get(),
              director().getTextureCache().getTextureForKey("piece.png"))
        << "loaded once";
    auto sprite = Sprite::create();
    sprite->setDisplayFrameWithAnimationName("piece", 7);
    EXPECT_EQ(sprite->getTextureRect(), Rect(160, 80, 80, 80));
    EXPECT_EQ(sprite->getContentSize(), Size(80, 80));
    EXPECT_EQ(sprite->describeContent(), "piece_7");
    // Index 24 is the last, so 25 is the first one out of range.
    sprite->setDisplayFrameWithAnimationName("piece", 25); // no such frame: unchanged
    sprite->setDisplayFrameWithAnimationName("flame2", 0); // no such animation: unchanged
    EXPECT_EQ(sprite->getTextureRect(), Rect(160, 80, 80, 80));
    auto byName = Sprite::createWithSpriteFrameName("piece_24");
    EXPECT_EQ(byName->getTextureRect(), Rect(320, 320, 80, 80));
    EXPECT_TRUE(Sprite::createWithSpriteFrameName("nothing")->isEmpty());
}

TEST_F(ResourceCacheTest, RegisteringASheetAgainReplacesItsFramesWithEqualOnes) {
    registerSheet();
    SpriteFrame* before = director().getSpriteFrameCache().getSpriteFrameByName("piece_3");
    registerSheet();
    SpriteFrame* after = director().getSpriteFrameCache().getSpriteFrameByName("piece_3");
    // Just the addresses are compared. The old frame may be gone by now, so it must not be read
    // through before.
    EXPECT_NE(before, after);
    EXPECT_EQ(after->getRect(), Rect(240, 0, 80, 80));
    EXPECT_EQ(director().getAnimationCache().getAnimation("piece")->getFrames().size(), 25u);
}

TEST_F(ResourceCacheTest, StoppedAnimationFreezesFramesAndEndLeavesTheScene) {
    auto scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    frames(2);
    director().stopAnimation();
    frames(5);
    EXPECT_EQ(ticks, 2);
    // Taken while stopped, so the difference checked below belongs to the one frame after the
    // restart.
    const auto drawn = backend.framesDrawn();
    director().startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(backend.framesDrawn(), drawn + 1);
    director().end();
    frames(1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(scene->isRunning());
    frames(3);
    // Still 3: neither the ending frame nor the three after it ran the callback.
    EXPECT_EQ(ticks, 3);
}
