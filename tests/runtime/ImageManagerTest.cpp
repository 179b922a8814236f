/*
 * Checks how the image manager cuts sprite sheets into named frames and gathers them into
 * animations in the director's caches. The fixture's setup has already run the manager's init on
 * the game's assets, so the first two tests only read the caches, while the last cuts one more
 * sheet itself.
 */
#include "tests/runtime/RuntimeFixture.h"

#include "engine/nodes/Sprite.h"

namespace {

using ImageManagerTest = RuntimeTest;

TEST_F(ImageManagerTest, EverySheetBecomesOneAnimationOfItsFrames) {
    engine::AnimationCache& animations = director().getAnimationCache();
    const struct {
        const char* name;
        std::size_t frames;
    } sheets[] = {{"standard2", 52}, {"simple2", 16},     {"blue2", 1},      {"glow2", 1},
                  {"cardsuit2", 4},  {"cardsuit3", 12},   {"suitflame2", 4}, {"cardflame2", 1},
                  {"flame2", 1},     {"starexplode", 16}, {"piece", 25}};
    for (const auto& sheet : sheets) {
        engine::Animation* animation = animations.getAnimation(sheet.name);
        ASSERT_NE(animation, nullptr) << sheet.name;
        EXPECT_EQ(animation->getFrames().size(), sheet.frames) << sheet.name;
        EXPECT_EQ(animation->getDelayPerUnit(), 0.0f);
        EXPECT_EQ(animation->getLoops(), 1u);
    }
}

TEST_F(ImageManagerTest, FramesAreNamedByIndexAndCutRowByRow) {
    // Cells are 80 square and five to a row, so index 7 = 1 * 5 + 2 is column 2 of row 1, with its
    // corner at (160, 80).
    engine::SpriteFrame* frame = director().getSpriteFrameCache().getSpriteFrameByName("piece_7");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().origin.x, 160.0f);
    EXPECT_EQ(frame->getRect().origin.y, 80.0f);
    EXPECT_EQ(frame->getRect().size.width, 80.0f);
    EXPECT_EQ(frame->getRect().size.height, 80.0f);
    // Compares pointers: the animation must share the cached frame, not hold an equal one.
    EXPECT_EQ(director().getAnimationCache().getAnimation("piece")->getFrames()[7].get(), frame);

    // The last card: 51 = 3 * 13 + 12, hence column 12 of row 3.
    engine::SpriteFrame* card = director().getSpriteFrameCache().getSpriteFrameByName("standard2_51");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getRect().origin.x, 12 * 82.0f);
    EXPECT_EQ(card->getRect().origin.y, 3 * 112.0f);

    auto sprite = engine::Sprite::create();
    sprite->setDisplayFrameWithAnimationName("piece", 7);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 160.0f);
    EXPECT_EQ(sprite->getTextureRect().origin.y, 80.0f);
}

TEST_F(ImageManagerTest, PartsAreNamedByRowAndColumnWithOneAnimationPerRow) {
    AppImageManager::Get()->EntryCachePart("cardsuit3", "png", 128, 128, 3, 4);
    // The name is the sheet, then row 1, then column 2, so the corner is (2 * 128, 1 * 128).
    engine::SpriteFrame* frame = director().getSpriteFrameCache().getSpriteFrameByName("cardsuit312");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().origin.x, 256.0f);
    EXPECT_EQ(frame->getRect().origin.y, 128.0f);
    for (int row = 0; row < 4; ++row) {
        engine::Animation* animation = director().getAnimationCache().getAnimation("cardsuit3" + std::to_string(row));
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->getFrames().size(), 3u);
    }
}

} // namespace
