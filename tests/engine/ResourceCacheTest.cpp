/*
 * Exercises the path a picture takes from a file on the search path to a drawn quad, through the
 * texture, sprite frame and animation caches. The fixture puts a sheet that is only a PNG header
 * on that path, and the tests then step the engine with `frames(n)`. The director's load record is
 * the main witness: it shows which files were read and in what order, so most checks pair a step
 * with its expected entries. The remaining tests cover stopping and ending the director, and a
 * preloader that works through its requests frame by frame, even while files are still arriving.
 */
#include "EngineFixture.h"
#include "PngFixture.h"

#include "engine/nodes/Sprite.h"

using namespace engine;

class ResourceCacheTest : public EngineTest {
  protected:
    ResourceCacheTest() {
        // 400 is 5 × 80, so the grid cut by `registerSheet` covers the picture exactly; the
        // expected rectangles below depend on this size.
        WritePngHeader(assets, "piece.png", 400, 400);
        director().getFileUtils().addSearchPath(assets.path().string());
    }
    // Cuts the sheet into 5 × 5 frames of 80 × 80 named piece_0 .. piece_24
    // and registers them as the animation "piece", as a game registers sheets.
    void registerSheet() {
        auto texture = director().getTextureCache().addImage("piece.png");
        // A failed ASSERT returns from this helper alone, and it compiles only because the helper
        // returns void.
        ASSERT_TRUE(texture);
        std::vector<Ref<SpriteFrame>> frames;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                // Numbers run along the rows: piece_7 is row 1, column 2, so its rectangle starts
                // at (160, 80).
                const std::string name = "piece_" + std::to_string(r * 5 + c);
                director().getSpriteFrameCache().addSpriteFrame(
                    SpriteFrame::create(texture, Rect(float(c) * 80, float(r) * 80, 80, 80)), name);
                // Fetches the frame back by name, so the animation is built from the very objects
                // the cache hands out.
                frames.push_back(Ref<SpriteFrame>(director().getSpriteFrameCache().getSpriteFrameByName(name)));
            }
        }
        director().getAnimationCache().addAnimation(Animation::create(frames, 0, 1), "piece");
    }
    // Constructed before the constructor body runs, which already writes into it.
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
    // Valid indices are 0 to 24, so 25 is the first one past the end.
    sprite->setDisplayFrameWithAnimationName("piece", 25); // no such frame: unchanged
    sprite->setDisplayFrameWithAnimationName("flame2", 0); // no such animation: unchanged
    EXPECT_EQ(sprite->getTextureRect(), Rect(160, 80, 80, 80));
    auto byName = Sprite::createWithSpriteFrameName("piece_24");
    EXPECT_EQ(byName->getTextureRect(), Rect(320, 320, 80, 80));
    // An unknown name still yields a sprite that can be called, only an empty one.
    EXPECT_TRUE(Sprite::createWithSpriteFrameName("nothing")->isEmpty());
}

TEST_F(ResourceCacheTest, RegisteringASheetAgainReplacesItsFramesWithEqualOnes) {
    registerSheet();
    // This pointer is only compared later, never dereferenced, because the second registration may
    // release the frame it points to.
    SpriteFrame* before = director().getSpriteFrameCache().getSpriteFrameByName("piece_3");
    registerSheet();
    SpriteFrame* after = director().getSpriteFrameCache().getSpriteFrameByName("piece_3");
    EXPECT_NE(before, after);
    EXPECT_EQ(after->getRect(), Rect(240, 0, 80, 80));
    // 25 and not 50: the second animation takes the place of the first instead of adding to it.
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
    // Taken after the five stopped frames, so the +1 below counts just the frame that follows the
    // restart.
    const auto drawn = backend.framesDrawn();
    director().startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(backend.framesDrawn(), drawn + 1);
    director().end();
    // The ending is checked after one more frame. The count staying at 3 shows that neither this
    // frame nor the later ones run the scene's timer.
    frames(1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(scene->isRunning());
    frames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ResourceCacheTest, AReservedPictureIsReadOnlyWhenItsHandleOrSizeIsFirstNeeded) {
    // A reference to the live record, so each later check sees the entries added since.
    const LoadRecord& loads = director().getLoadRecord();
    auto reserved = director().getTextureCache().reserveImage("piece.png");
    ASSERT_TRUE(reserved);
    EXPECT_TRUE(reserved->waiting());
    EXPECT_EQ(loads.size(), 0u) << "frames of a sheet need no pixels";
    EXPECT_EQ(director().getTextureCache().reserveImage("piece.png").get(), reserved.get());
    // Asking for the size is what triggers the read, so the checks that nothing has been loaded
    // must come before this line.
    EXPECT_EQ(reserved->contentSize(), Size(400, 400));
    EXPECT_FALSE(reserved->waiting());
    EXPECT_NE(reserved->handle(), kNoTexture);
    EXPECT_EQ(loads.files(), std::vector<std::string>{"piece.png"});
    EXPECT_EQ(director().getTextureCache().addImage("piece.png").get(), reserved.get()) << "read once";
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_FALSE(director().getTextureCache().reserveImage("nothing.png")) << "a missing file, as addImage";
}

TEST_F(ResourceCacheTest, ASpriteOnAReservedPictureReadsItWhenItIsFirstDrawn) {
    // A frame of a reserved texture, drawn before any preload came.
    auto texture = director().getTextureCache().reserveImage("piece.png");
    // The frame brings its own rectangle, so building the sprite does not need the picture's size
    // and leaves the file unread.
    auto sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(160, 80, 80, 80)));
    EXPECT_EQ(director().getLoadRecord().size(), 0u);
    auto scene = runScene();
    scene->addChild(sprite);
    frames(1);
    // Fatal on failure, because the next line indexes the first quad.
    ASSERT_EQ(director().getLastDrawList().quads.size(), 1u);
    EXPECT_NE(director().getLastDrawList().quads[0].texture, kNoTexture);
    EXPECT_EQ(director().getLoadRecord().files(), std::vector<std::string>{"piece.png"});
}

TEST_F(ResourceCacheTest, ThePreloaderReadsOneFileAFrameFromTheFrameAfterItWasAsked) {
    WritePngHeader(assets, "a.png", 10, 10);
    WritePngHeader(assets, "b.png", 10, 10);
    runScene();
    using Kind = Preloader::Kind;
    // Five requests for three loadable files: a.png is asked for twice and the font does not
    // exist, which tests how the queue handles repeats and failures.
    director().getPreloader().add({{Kind::Picture, "a.png"},
                                   {Kind::Sound, "take.ogg"},
                                   {Kind::Picture, "b.png"},
                                   {Kind::Picture, "a.png"},
                                   {Kind::Font, "none.fnt"}});
    const LoadRecord& loads = director().getLoadRecord();
    frames(1);
    EXPECT_EQ(loads.size(), 0u) << "the frame that asked reads nothing";
    frames(1);
    EXPECT_EQ(loads.files(), std::vector<std::string>{"a.png"});
    // One file per frame: the second frame read a.png, the third reads take.ogg and the fourth
    // b.png, in the order asked.
    frames(2);
    EXPECT_EQ(loads.files(), (std::vector<std::string>{"a.png", "take.ogg", "b.png"}));
    EXPECT_EQ(backend.soundsPreloaded(), std::vector<std::string>{"take.ogg"});
    frames(3); // a.png again reads nothing; the missing font is logged and skipped
    EXPECT_EQ(director().getPreloader().waiting(), 0u);
    EXPECT_EQ(loads.size(), 3u);
    director().getAudio().preload("take.ogg");
    director().getAudio().play2d("take.ogg");
    EXPECT_EQ(backend.soundsPreloaded().size(), 1u) << "a sound is readied once";
    // `since(2)` skips the first two entries, leaving the third, b.png.
    EXPECT_EQ(loads.since(2), "b.png");
}

// A page whose asset files stream in after its first frame.
class ArrivingBackend : public platform::headless::HeadlessBackend {
  public:
    ArrivingBackend() : HeadlessBackend({320, 480}) {}
    bool assetsArriving() const override { return arriving; }
    // Cleared midway through the test, so the same absent file counts first as on its way and then
    // as missing.
    bool arriving = true;
};

TEST_F(ResourceCacheTest, WhileFilesArriveThePreloaderReadsThoseThatCameAndTheSplashsSheetsWaitForTheirs) {
    ArrivingBackend page;
    director().setBackend(&page);
    runScene();
    TextureCache& textures = director().getTextureCache();
    // A sheet registered before its file came: reserved by name, read once it is there.
    auto sheet = textures.reserveImage("late.png");
    ASSERT_TRUE(sheet) << "a file on its way is not a missing file";
    using Kind = Preloader::Kind;
    Preloader& preloader = director().getPreloader();
    // late.png is queued first but has not come; piece.png behind it must still be read, so a
    // waiting request does not block the queue.
    preloader.add({{Kind::Picture, "late.png"}, {Kind::Picture, "piece.png"}, {Kind::Picture, "never.png"}});
    const LoadRecord& loads = director().getLoadRecord();
    frames(3);
    EXPECT_EQ(loads.files(), std::vector<std::string>{"piece.png"}) << "what came is read, what has not waits";
    EXPECT_TRUE(preloader.waitingForArrivals());
    EXPECT_TRUE(sheet->waiting());

    WritePngHeader(assets, "late.png", 24, 16);
    // One frame is enough once the file exists, as the request is still queued and need not be
    // made again.
    frames(1);
    EXPECT_EQ(loads.since(1), "late.png");
    EXPECT_FALSE(sheet->waiting());
    EXPECT_EQ(sheet->contentSize(), Size(24, 16));
    // The texture was reserved by bare name when there was no file to find; reading it fills in
    // the full path.
    EXPECT_EQ(sheet->path(), (assets.path() / "late.png").string());
    EXPECT_EQ(preloader.waiting(), 1u);

    page.arriving = false; // the rest never came: read (and missed) as on any platform
    // Changes as soon as the flag does, before any frame has run.
    EXPECT_FALSE(preloader.waitingForArrivals());
    frames(1);
    EXPECT_EQ(preloader.waiting(), 0u);
    // The failed read of never.png empties the queue but adds no entry to the record.
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_FALSE(textures.reserveImage("never.png")) << "with nothing on its way, missing is missing";
    // `page` is local to this test body, so the director gets the fixture's backend back before
    // `page` is destroyed.
    director().setBackend(&backend);
}
