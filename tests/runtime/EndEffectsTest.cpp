/*
 * Checks what plays when a level is solved: a banner, a burst of flame and the pieces' cells
 * falling away. Solving the board appends the banner and one falling cell per piece cell to the
 * layer's effect list; the banner itself appends the flame later. Every frame updates the list and
 * then draws it, and drawing removes what is done along with its sprites. The tests count frames
 * from the solve and compare the list, the board node's children and the sprites' values with
 * numbers worked out separately. Select and BuildLevel must run first.
 */
#include "tests/runtime/RuntimeFixture.h"

#include "core/EndEffects.h"
#include "core/Playfield.h"
#include "runtime/BannerEffect.h"
#include "runtime/FallingCellEffect.h"
#include "runtime/FlameBurstEffect.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

class EndEffectsTest : public RuntimeTest {
  protected:
    // Picks the effects of one type and keeps their order in the layer's list, which the velocity
    // test relies on when it compares cell by cell.
    template <class Effect> std::vector<Effect*> Running() {
        std::vector<Effect*> found;
        for (SpriteEffect* effect : layer()->mEffects) {
            if (auto* e = dynamic_cast<Effect*>(effect)) found.push_back(e);
        }
        return found;
    }
    // Null also when there are two or more, so a banner started twice fails like a missing one.
    BannerEffect* Banner() {
        auto banners = Running<BannerEffect>();
        return banners.size() == 1 ? banners[0] : nullptr;
    }
    int CellCount() {
        int cells = 0;
        for (const Matrix* piece : board()->mMatrices) cells += piece->CellCount();
        return cells;
    }
    // Counts direct children only. The effects' sprites hang straight under the board node, and
    // their z tells them apart: 200000 banner, 10000 falling cells, 50 flame.
    int ChildrenAtZ(int z) {
        int n = 0;
        for (const auto& child : boardNode->getChildren()) n += child->getLocalZOrder() == z ? 1 : 0;
        return n;
    }
};

// Curve 9 over the banner's 80 frames, computed from its key points.
float BannerCurve(int frame) {
    // At frame 10, t = 0.125 and u = 0.625, so the value is 3 * 0.390625 - 2 * 0.244141 =
    // 0.683594. The value is 1 from frame 16 (t = 0.2) to frame 62 (0.775), and frame 63 (0.7875)
    // already shrinks.
    const float t = static_cast<float>(frame) / 80.0f;
    const auto ease = [](float y0, float y1, float u) { return y0 + (y1 - y0) * (3 * u * u - 2 * u * u * u); };
    if (t < 0.2f) return ease(0, 1, t / 0.2f);
    if (t < 0.78f) return 1;
    return ease(1, 0, (t - 0.78f) / 0.22f);
}

TEST_F(EndEffectsTest, SolvingALevelRunsTheEndOfLevelTimeline) {
    Select(1, 20);
    BuildLevel();
    const int cells = CellCount();
    Solve();

    // Frame 0: the banner with its sound, then one falling cell per piece cell.
    ASSERT_EQ(layer()->mEffects.size(), static_cast<std::size_t>(1 + cells));
    ASSERT_NE(dynamic_cast<BannerEffect*>(layer()->mEffects[0]), nullptr);
    ASSERT_EQ(backend.soundsPlayed().size(), 1u);
    EXPECT_NE(backend.soundsPlayed()[0].path.find("sound_victory2.ogg"), std::string::npos);
    EXPECT_EQ(ChildrenAtZ(200000), 1);
    EXPECT_EQ(ChildrenAtZ(10000), cells);
    // The falling cells take the place of the pieces, whose own groups are hidden at once.
    for (const Matrix* piece : board()->mMatrices)
        EXPECT_FALSE(static_cast<engine::Node*>(piece->mSprite)->isVisible());

    // The rows sit on both sides of each change. The flame gets its first update in frame 10 and
    // its 29th in frame 38, where it is done and removed; the banner goes after 80 updates and the
    // cells after 100.
    const struct {
        int frame;
        bool banner;
        bool flame;
        bool cells;
    } timeline[] = {
        {1, true, false, true},  {9, true, false, true},   {10, true, true, true},   {16, true, true, true},
        {37, true, true, true},  {38, true, false, true},  {62, true, false, true},  {63, true, false, true},
        {79, true, false, true}, {80, false, false, true}, {99, false, false, true}, {100, false, false, false},
    };
    int frame = 0;
    for (const auto& step : timeline) {
        // Runs only the frames between two rows, since the effects cannot be set to a given frame
        // directly.
        while (frame < step.frame) {
            Frame();
            ++frame;
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        BannerEffect* banner = Banner();
        EXPECT_EQ(banner != nullptr, step.banner);
        EXPECT_EQ(Running<FlameBurstEffect>().size(), step.flame ? 1u : 0u);
        EXPECT_EQ(Running<FallingCellEffect>().size(), step.cells ? static_cast<std::size_t>(cells) : 0u);
        EXPECT_EQ(ChildrenAtZ(200000), step.banner ? 1 : 0);
        // One burst is four sprites, hidden ones included.
        EXPECT_EQ(ChildrenAtZ(50), step.flame ? 4 : 0);
        EXPECT_EQ(ChildrenAtZ(10000), step.cells ? cells : 0);
        if (banner != nullptr) {
            const float v = BannerCurve(frame);
            EXPECT_NEAR(banner->mSprite->getScale(), v * 0.5f, 1e-5f);
            // One step of slack, because the curve computed here in float may fall on the other
            // side of a whole number.
            EXPECT_NEAR(banner->mSprite->getOpacity(), std::floor(v * 255), 1.0);
        }
    }
    EXPECT_TRUE(layer()->mEffects.empty());
}

TEST_F(EndEffectsTest, TheBannersFullSizeAndShrinkFallOnTheirFrames) {
    Select(0, 5);
    BuildLevel();
    Solve();
    const std::pair<int, float> marks[] = {{1, 0.0112305f}, {10, 0.683594f}, {16, 1.0f}, {62, 1.0f}, {63, 0.996593f}};
    int frame = 0;
    for (auto [at, value] : marks) {
        while (frame < at) {
            Frame();
            ++frame;
        }
        ASSERT_NE(Banner(), nullptr);
        EXPECT_NEAR(Banner()->mSprite->getScale(), 0.5f * value, 1e-5f) << "frame " << at;
        // Cut, not rounded: 0.683594 * 255 = 174.3 gives 174, and 0.0112305 * 255 = 2.86 gives 2.
        EXPECT_EQ(Banner()->mSprite->getOpacity(), static_cast<int>(value * 255)) << "frame " << at;
    }
}

// The falling cells replay rand() from the seed level setup gives it: x then
// y for each cell, pieces in list order, slots row by row.
TEST_F(EndEffectsTest, FallingCellsDrawTheirVelocitiesFromRandInTheBoardsOrder) {
    Select(4, 139);
    BuildLevel();
    struct Expected {
        float x, y, vx, vy;
    };
    std::vector<Expected> expected;
    // The list below uses up the same numbers the solve will use, so the seed is set here and once
    // more right before Solve. Any other call to rand() during the solve would shift the cells
    // after it.
    std::srand(0);
    for (const Matrix* piece : board()->mMatrices) {
        for (int r = 0; r < piece->mHeight; ++r) {
            for (int c = 0; c < piece->mWidth; ++c) {
                // An empty slot takes no numbers, otherwise all later cells would be off by two.
                if (piece->CellAt(c, r) == nullptr) continue;
                const int rx = std::rand();
                const int ry = std::rand();
                // The start is the cell's centre at home, with cells 80 / 3 wide. The sideways
                // speed runs from -1.6 to 2.0 and the vertical one from -6.0 to -4.4, so a cell
                // first goes up, as board y grows downwards.
                expected.push_back({(static_cast<float>(piece->mHomeX + c) + 0.5f) * (80.0f / 3),
                                    (static_cast<float>(piece->mHomeY + r) + 0.5f) * (80.0f / 3),
                                    static_cast<float>((rx % 10 - 4) / 2.5),
                                    static_cast<float>((-(ry % 5) - 11) / 2.5)});
            }
        }
    }
    ASSERT_EQ(expected.size(), 67u);
    // The C library's sequence from seed 0 starts 1804289383, 846930886.
    EXPECT_FLOAT_EQ(expected[0].vx, -0.4f);
    // 1804289383 % 10 = 3 gives (3 - 4) / 2.5 = -0.4, and 846930886 % 5 = 1 gives (-1 - 11) / 2.5
    // = -4.8.
    EXPECT_FLOAT_EQ(expected[0].vy, -4.8f);

    std::srand(0);
    Solve();
    const auto cells = Running<FallingCellEffect>();
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_NEAR(cells[i]->mX, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(cells[i]->mY, expected[i].y, 1e-4f) << i;
        // Exact, unlike the positions: both sides divide the same small whole numbers by 2.5.
        EXPECT_EQ(cells[i]->mVelocityX, expected[i].vx) << i;
        EXPECT_EQ(cells[i]->mVelocityY, expected[i].vy) << i;
    }
}

TEST_F(EndEffectsTest, AFallingCellSpinsFasterEachStepInTheDirectionItDrifts) {
    Select(0, 0);
    BuildLevel();
    // Standing still counts as drifting right, so a zero speed must spin the positive way.
    for (float vx : {0.0f, -1.2f, 2.0f}) {
        BoardBackEffect* record = BoardBackEffectPool::Get()->GetBoardBackEffect();
        record->Set(100, 200, 3);
        layer()->FallingCell(*record);
        auto* cell = dynamic_cast<FallingCellEffect*>(layer()->mEffects.back());
        ASSERT_NE(cell, nullptr);
        // Overwrites the random start speeds, so that the numbers below are fixed.
        cell->mVelocityX = vx;
        cell->mVelocityY = -5.2f;
        const float sign = vx < 0 ? -1.0f : 1.0f;
        cell->Update(1);
        EXPECT_FLOAT_EQ(cell->mAngle, sign * 2.0f);
        cell->Update(1);
        // The spin grows by 0.5 a step: 2.0 first, then 2.5, which makes 4.5.
        EXPECT_FLOAT_EQ(cell->mAngle, sign * 4.5f);
        EXPECT_FLOAT_EQ(cell->mVelocityY, -5.2f + 2 * 0.38f);
        EXPECT_FLOAT_EQ(cell->mX, 100 + 2 * vx);
        // Gravity is added before the move, so the first step already uses -4.82 and the second
        // -4.44: 200 - 4.82 - 4.44 = 190.74. The sideways speed stays as it is.
        EXPECT_FLOAT_EQ(cell->mY, 200 - 5.2f + 0.38f + (-5.2f + 0.76f));
        const engine::Vec2 at = cell->mSprite->getPosition();
        EXPECT_FLOAT_EQ(at.x, cell->mX);
        EXPECT_FLOAT_EQ(at.y, 480 - cell->mY);
        EXPECT_FLOAT_EQ(cell->mSprite->getRotation(), cell->mAngle);
        EXPECT_FLOAT_EQ(cell->mSprite->getScale(), mG_OScale * 0.5f);
        EXPECT_EQ(cell->mSprite->describeContent(), "piece_3");
    }
}

TEST_F(EndEffectsTest, ABannerStartsItsFlameBurstWhenSeventyFramesAreLeft) {
    Select(0, 0);
    BuildLevel();
    const struct {
        BROADCAST kind;
        const char* picture;
        int duration;
        // The duration less 70, so 120 gives frame 50. A banner of just 70 frames never has a
        // frame that counts down to 70 left, and gets no flame.
        int flameFrame; // 0: none
    } kinds[] = {
        {BROADCAST_STARTMOVE, "broadcast_startmove.png", 70, 0},
        {BROADCAST_STARTTIME, "broadcast_starttime.png", 70, 0},
        {BROADCAST_ACHIEVED, "broadcast_achieved.png", 80, 10},
        {BROADCAST_FIRETIME, "broadcast_firetime.png", 90, 20},
        {BROADCAST_LASTCHANCE, "broadcast_lastchance.png", 90, 20},
        {BROADCAST_BONUSSCORE, "broadcast_bonusscore.png", 90, 20},
        {BROADCAST_LEVELCOMPLETE, "broadcast_levelcomplete.png", 120, 50},
        {BROADCAST_LEVELFAILED, "broadcast_levelfailed.png", 120, 50},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.picture);
        layer()->Reset();
        backend.clearSounds();
        BannerEffect::Start(*layer(), kind.kind);
        ASSERT_EQ(layer()->mEffects.size(), 1u);
        auto* banner = dynamic_cast<BannerEffect*>(layer()->mEffects[0]);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->mSprite->describeContent(), kind.picture);
        EXPECT_EQ(banner->mSprite->getScale(), 0.5f);
        EXPECT_EQ(backend.soundsPlayed().size(), kind.kind == BROADCAST_ACHIEVED ? 1u : 0u);
        int flameAt = 0;
        int frames = 0;
        // The bound ends the loop should an effect never finish; the longest kind needs 120
        // frames.
        while (!layer()->mEffects.empty() && frames < 200) {
            layer()->Update();
            ++frames;
            if (flameAt == 0 && !Running<FlameBurstEffect>().empty()) {
                flameAt = frames;
                // Updated in the same pass that appended it.
                EXPECT_EQ(Running<FlameBurstEffect>()[0]->mClock, 2.0f);
            }
            // Asked before Draw, which takes a finished banner off the list and recycles it. The
            // flame ends well before its banner, so the loop stops there and the pointer is not
            // used again.
            const bool bannerDone = banner->IsDone();
            layer()->Draw();
            if (bannerDone) {
                EXPECT_EQ(Banner(), nullptr);
            }
            EXPECT_EQ(bannerDone, frames >= kind.duration);
        }
        EXPECT_EQ(flameAt, kind.flameFrame);
        AppSoundManager::g_AppSoundManager->Clear();
    }
}

TEST_F(EndEffectsTest, FlameBurstsOfTheThreeTypesDrawAdditiveGrowingAndFading) {
    Select(0, 0);
    BuildLevel();
    const struct {
        int type;
        int frame;
        const char* shown;
        // A factor per type on top of the growth curve: type 0 starts at 0.5511 * 1.3 = 0.716,
        // before mG_OScale.
        float size;
    } types[] = {{0, 2, "suitflame2_2", 1.3f}, {1, 3, "cardflame2_0", 1.2f}, {2, 3, "flame2_0", 1.0f}};
    for (const auto& type : types) {
        SCOPED_TRACE(type.shown);
        layer()->Reset();
        FlameBurstEffect::Start(*layer(), 160, 200, type.frame, type.type);
        ASSERT_EQ(layer()->mEffects.size(), 1u);
        auto* flame = dynamic_cast<FlameBurstEffect*>(layer()->mEffects[0]);
        ASSERT_NE(flame, nullptr);
        for (const auto& sprite : flame->mSprites) {
            EXPECT_EQ(sprite->describeContent(), type.shown);
            EXPECT_EQ(sprite->getBlendMode(), engine::BlendMode::Additive);
            EXPECT_EQ(sprite->getLocalZOrder(), 50);
            EXPECT_FLOAT_EQ(sprite->getPositionY(), 480 - 200);
        }
        layer()->Update();
        layer()->Draw();
        EXPECT_TRUE(flame->mSprites[0]->isVisible());
        // The four sprites do not start together: after one update only the first one shows.
        EXPECT_FALSE(flame->mSprites[1]->isVisible());
        EXPECT_NEAR(flame->mSprites[0]->getScale(), 0.5511f * type.size * mG_OScale, 1e-5f);
        EXPECT_EQ(flame->mSprites[0]->getOpacity(), 255);
        int updates = 1;
        while (!flame->IsDone()) {
            layer()->Update();
            ++updates;
            // No Draw once it is done, because that would recycle the burst while the checks below
            // still read it.
            if (!flame->IsDone()) layer()->Draw();
        }
        // The update made before the loop is counted too.
        EXPECT_EQ(updates, 29);
        // Done: further updates change nothing, and Draw hands it back.
        const float clock = flame->mClock;
        flame->Update(1);
        EXPECT_EQ(flame->mClock, clock);
        layer()->Draw();
        EXPECT_TRUE(layer()->mEffects.empty());
        EXPECT_EQ(ChildrenAtZ(50), 0);
    }
}

TEST_F(EndEffectsTest, KindsAndTypesOutsideTheirTablesAreIgnoredWithALogLine) {
    Select(0, 0);
    BuildLevel();
    warnings.clear();
    // The kinds run from 0 to 7 and the flame types from 0 to 2, so 8, -1 and type 3 lie just
    // outside.
    BannerEffect::Start(*layer(), static_cast<BROADCAST>(8));
    BannerEffect::Start(*layer(), static_cast<BROADCAST>(-1));
    FlameBurstEffect::Start(*layer(), 10, 10, 0, 3);
    EXPECT_TRUE(layer()->mEffects.empty());
    EXPECT_EQ(warnings.size(), 3u);
    // The records went back to their pools: the next takes reuse them.
    BroadcastEffect* banner = BroadcastEffectPool::Get()->GetBroadcastEffect();
    // Index 0 is the pool's first record; had a refused start kept it, this take would have got
    // another.
    EXPECT_EQ(banner->mIndex, 0);
    FlameNGemExplodeEffect* flame = FlameNGemExplodeEffectPool::Get()->GetFlameNGemExplodeEffect();
    EXPECT_EQ(flame->mIndex, 0);
}

} // namespace
