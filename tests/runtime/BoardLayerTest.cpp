/*
 * Checks the layer that shows the board's pieces as groups of sprites and runs a list of effects.
 * Init hangs four groups per piece under the board node, Update turns the hint pulse and advances
 * the effects, and Draw takes the finished effects out. The tests call Select and BuildLevel
 * first, then reach into the layer's fields and the pieces' node handles to compare. Board rows
 * count downwards and node heights upwards, hence the 480 minus y in expected positions.
 */
#include "tests/runtime/RuntimeFixture.h"

#include "core/EndEffects.h"
#include "core/Playfield.h"
#include "core/Pools.h"
#include "runtime/FallingCellEffect.h"
#include "runtime/PieceNodes.h"
#include "runtime/SpriteEffect.h"

#include <cmath>
#include <string>

namespace {

using BoardLayerTest = RuntimeTest;

// The cast is unchecked, so this fits only groups whose children are sprites; at() throws when the
// group has no child i.
std::string FrameOf(const engine::Node& group, std::size_t i = 0) {
    return static_cast<const engine::Sprite*>(group.getChildren().at(i).get())->describeContent();
}

TEST_F(BoardLayerTest, EveryPieceGetsItsFourGroupsWithItsOwnFrame) {
    Select(2, 40);
    BuildLevel();
    const float g = mG_GemSize;
    const float h = mG_GemHSize;
    const std::vector<Matrix*>& pieces = board()->mMatrices;
    ASSERT_GE(pieces.size(), 2u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Matrix& piece = *pieces[i];
        SCOPED_TRACE("piece " + std::to_string(i));
        const std::string frame = "piece_" + std::to_string(i);
        const struct {
            engine::Node* group;
            // Preview 20, shadow 100, piece 110, hint 1000: the preview lies under the resting
            // pieces and the hint over them.
            int z;
            bool visible;
            int x, y;
            const char* picture; // null: the piece's frame
            float scale;
            int opacity;
        } groups[] = {
            {SpriteGroup(piece), 110, true, piece.mTrayX, piece.mTrayY, nullptr, 0.5f, 255},
            {ShadowGroup(piece), 100, false, piece.mTrayX, piece.mTrayY, "pieces.png", 0.56f, 255},
            {PreviewGroup(piece), 20, true, piece.mTrayX, piece.mTrayY, nullptr, 0.5f, 128},
            {HintGroup(piece), 1000, false, piece.mHomeX, piece.mHomeY, nullptr, 0.5f, 128},
        };
        for (const auto& group : groups) {
            ASSERT_NE(group.group, nullptr);
            EXPECT_EQ(group.group->getParent(), boardNode);
            EXPECT_EQ(group.group->getLocalZOrder(), group.z);
            EXPECT_EQ(group.group->isVisible(), group.visible);
            EXPECT_FLOAT_EQ(group.group->getPositionX(), static_cast<float>(group.x) * g);
            EXPECT_FLOAT_EQ(group.group->getPositionY(), 480 - static_cast<float>(group.y) * g);
            // Must stop the test on a mismatch, because the loop below indexes the children
            // without a bounds check.
            ASSERT_EQ(group.group->getChildrenCount(), static_cast<std::size_t>(piece.CellCount()));
            std::size_t n = 0;
            for (int r = 0; r < piece.mHeight; ++r) {
                for (int c = 0; c < piece.mWidth; ++c) {
                    // An empty slot gets no sprite, so n moves on only for filled cells: the
                    // children follow the shape row by row.
                    if (piece.CellAt(c, r) == nullptr) continue;
                    const auto* cell = static_cast<const engine::Sprite*>(group.group->getChildren()[n++].get());
                    EXPECT_EQ(cell->describeContent(), group.picture ? group.picture : frame);
                    EXPECT_FLOAT_EQ(cell->getPositionX(), static_cast<float>(c) * g + h);
                    EXPECT_FLOAT_EQ(cell->getPositionY(), h - static_cast<float>(r + 1) * g);
                    EXPECT_FLOAT_EQ(cell->getScale(), mG_OScale * group.scale);
                    EXPECT_EQ(cell->getOpacity(), group.opacity);
                }
            }
        }
    }
}

// An endless level could have more pieces than "piece" has frames.
TEST_F(BoardLayerTest, PiecesBeyondTheTwentyFifthRepeatTheFramesFromTheFirst) {
    Select(0, 0);
    BuildLevel();
    std::vector<Matrix*>& pieces = board()->mMatrices;
    pieces.clear();
    for (int i = 0; i < 30; ++i) {
        Matrix* piece = MatrixPool::Get()->GetMatrix();
        piece->Set(1, 1, i % 12, i / 12);
        Piece* cell = PiecePool::Get()->GetPiece();
        cell->Set(0, 0, piece);
        piece->mCells[0] = cell;
        // Tray and current position start equal, in rows 10 to 12, twelve pieces to a row: piece
        // 29 stands at column 5, row 12.
        piece->mTrayX = piece->mX = i % 12;
        piece->mTrayY = piece->mY = 10 + i / 12;
        pieces.push_back(piece);
    }
    // The groups BuildLevel made belong to the pieces just dropped from the list; they go before
    // Init adds groups for the thirty new ones.
    boardNode->removeAllChildren();
    warnings.clear();
    layer()->Init();
    // Both sides of the wrap: 24 is the last piece with a frame of its own, 25 takes piece_0, 26
    // piece_1 and 29 piece_4.
    for (int i : {0, 24, 25, 26, 29}) {
        const std::string frame = "piece_" + std::to_string(i % 25);
        EXPECT_EQ(FrameOf(*SpriteGroup(*pieces[i])), frame);
        EXPECT_EQ(FrameOf(*PreviewGroup(*pieces[i])), frame);
        EXPECT_EQ(FrameOf(*HintGroup(*pieces[i])), frame);
    }

    // Home is where they are not: moving them there covers no shape, so fire
    // the end effect directly.
    board()->FireEndEffect();
    // One banner and thirty one-cell pieces. The banner is at index 0, so the cell of piece 26 is
    // at 1 + 26 = 27.
    ASSERT_EQ(layer()->mEffects.size(), 31u);
    auto* cell26 = dynamic_cast<FallingCellEffect*>(layer()->mEffects[27]);
    ASSERT_NE(cell26, nullptr);
    EXPECT_EQ(cell26->mSprite->describeContent(), "piece_1");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(BoardLayerTest, TheHintPulsesOnEveryPieceAndShowsOnlyAwayFromHome) {
    Select(0, 10);
    BuildLevel();
    Matrix& hinted = *board()->mMatrices[0];
    Matrix& other = *board()->mMatrices[1];
    hinted.mHinted = true;
    hinted.mX = hinted.mHomeX + 1;
    hinted.mY = hinted.mHomeY;

    // Two full turns of 90 frames and 20 more, so the wrap from 356 to 0 is crossed twice.
    for (int frame = 0; frame < 200; ++frame) {
        const int angle = (frame % 90) * 4; // 0, 4, ..., 356, 0
        // Read before Update, which draws the pulse with the present angle and only then adds 4.
        EXPECT_EQ(layer()->mHintAngle, angle);
        layer()->Update();
        // The product is taken in double and then narrowed to float, and the opacity is cut to an
        // int. The comparison is exact, so another order of casts could miss by one.
        const float s = std::sin(static_cast<float>(angle * 3.141592 / 180));
        const int opacity = static_cast<int>((s + 1.0f) * 63);
        ASSERT_EQ(HintGroup(hinted)->getChildren()[0]->getOpacity(), opacity) << "frame " << frame;
        // The pulse also reaches the group that stays hidden; only visibility depends on mHinted
        // and the position.
        ASSERT_EQ(HintGroup(other)->getChildren()[0]->getOpacity(), opacity) << "frame " << frame;
    }
    EXPECT_TRUE(HintGroup(hinted)->isVisible());
    EXPECT_FALSE(HintGroup(other)->isVisible());

    // mHinted stays true here: being home in both column and row is enough to hide the hint.
    hinted.mX = hinted.mHomeX;
    layer()->Update();
    EXPECT_FALSE(HintGroup(hinted)->isVisible());
    hinted.mY = hinted.mHomeY + 2;
    layer()->Update();
    EXPECT_TRUE(HintGroup(hinted)->isVisible());
}

TEST_F(BoardLayerTest, PulseValuesAtTheQuarterTurns) {
    Select(0, 10);
    BuildLevel();
    Matrix& piece = *board()->mMatrices[0];
    // Opacity is (sin + 1) * 63 cut to an int. At 352 degrees the sine is about -0.139, and 0.861
    // * 63 = 54.2 gives 54. At 180, 3.141592 lies just under pi, so the sine is a hair above zero
    // and the cut gives 63, not 62.
    const std::pair<int, int> marks[] = {{0, 63}, {90, 126}, {180, 63}, {270, 0}, {352, 54}};
    for (auto [angle, opacity] : marks) {
        layer()->mHintAngle = angle;
        layer()->Update();
        EXPECT_EQ(HintGroup(piece)->getChildren()[0]->getOpacity(), opacity) << angle;
    }
    layer()->mHintAngle = 356;
    layer()->Update();
    EXPECT_EQ(layer()->mHintAngle, 0);
}

TEST_F(BoardLayerTest, ABoardWithoutPiecesStillTurnsTheHintAngle) {
    Select(0, 0);
    BuildLevel();
    board()->mMatrices.clear();
    layer()->Update();
    layer()->Update();
    EXPECT_EQ(layer()->mHintAngle, 8);
}

// An effect done after n updates; counts the calls it gets.
class StubEffect final : public SpriteEffect {
  public:
    explicit StubEffect(int life) : mLife(life) {}
    void Update(float) override { ++mUpdates; }
    void Draw(bool) override { ++mDraws; }
    bool IsDone() override { return mUpdates >= mLife; }
    // Only counted: the stubs live on the test's stack and belong to no pool.
    void Recycle() override { ++mRecycled; }
    int mLife;
    int mUpdates = 0;
    int mDraws = 0;
    int mRecycled = 0;
};

TEST_F(BoardLayerTest, DrawRemovesFinishedEffectsKeepingTheOrderOfTheRest) {
    Select(0, 0);
    BuildLevel();
    StubEffect a(1), b(1), c(2), d(1);
    // One update finishes a, b and d but not c. With a and b side by side, a removal that skipped
    // the element after an erased one would leave b behind.
    layer()->mEffects = {&a, &b, &c, &d};
    layer()->Update();
    EXPECT_EQ(layer()->mEffects.size(), 4u); // done, but removed only by Draw
    layer()->Draw();
    EXPECT_EQ(layer()->mEffects, (std::vector<SpriteEffect*>{&c}));
    EXPECT_EQ(a.mRecycled + b.mRecycled + d.mRecycled, 3);
    // Four draws for four effects: the three finished ones are still drawn in the pass that
    // removes them.
    EXPECT_EQ(a.mDraws + b.mDraws + c.mDraws + d.mDraws, 4);

    StubEffect e(5);
    layer()->mEffects.push_back(&e);
    // Reset only empties the list. It recycles nothing, neither the running c nor the fresh e.
    layer()->Reset();
    EXPECT_TRUE(layer()->mEffects.empty());
    EXPECT_EQ(c.mRecycled + e.mRecycled, 0);
}

TEST_F(BoardLayerTest, TheEffectsStopWhereTheyAreWhileNothingAdvancesThem) {
    Select(0, 2);
    BuildLevel();
    Solve();
    for (int i = 0; i < 30; ++i) Frame();
    const std::size_t running = layer()->mEffects.size();
    // Pause and Resume touch only the paused flag, so the state is saved by hand before it is
    // overwritten and put back after Resume.
    logic()->mSavedState = logic()->mState;
    logic()->Pause();
    logic()->mState = STATE_PAUSE;
    // More passes than the 70 frames the effects still need, so any progress during the pause
    // would empty the list.
    for (int i = 0; i < 200; ++i) director().mainLoop(); // the paused scene's frames
    EXPECT_EQ(layer()->mEffects.size(), running);
    logic()->Resume();
    logic()->mState = logic()->mSavedState;
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_TRUE(layer()->mEffects.empty());
}

} // namespace

namespace {

// A play scene that forgot its board node: nothing is drawn, one line says
// why, and the hint pulse does not reach nodes of an earlier level.
TEST_F(BoardLayerTest, InitWithoutABoardNodeBuildsNothingAndKeepsNoOldHandles) {
    Select(0, 0);
    BuildLevel();
    layer()->SetBoardNode(nullptr);
    // The pieces still hold the handles from BuildLevel, so the null checks below show that Init
    // clears them even though it builds nothing.
    logic()->Reset();
    warnings.clear();
    layer()->Init();
    // One line for the whole call, not one for each piece.
    EXPECT_EQ(warnings.size(), 1u);
    for (const Matrix* piece : board()->mMatrices) {
        EXPECT_EQ(piece->mSprite, nullptr);
        EXPECT_EQ(piece->mShadow, nullptr);
        EXPECT_EQ(piece->mPreview, nullptr);
        EXPECT_EQ(piece->mHintSprite, nullptr);
    }
    board()->mMatrices[0]->mHinted = true;
    layer()->Update();
    layer()->Draw();
}

} // namespace
