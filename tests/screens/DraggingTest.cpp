// Dragging pieces by real touches through the engine, on the first level
// after launch (pieces A 3x1, B, C, D in the tray from the top-left corner).
#include "engine/nodes/Sprite.h"
#include "screens/popups/AppGameMenuPopup.h"
#include "screens/popups/AppGameResultPopup.h"
#include "tests/screens/PlayFixture.h"

#include <cmath>

namespace {

// Opens the first level and insists on two pieces, because the tests index pieces 0 and 1 without
// checking.
class DraggingTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        play = open(0, 0);
        ASSERT_NE(play, nullptr);
        ASSERT_GE(pieces().size(), 2u);
    }

    // Quads of this frame whose centre lies at `at`.
    std::size_t quadsCentredAt(engine::Vec2 at) const {
        // A quad's centre is the midpoint between opposite corners 0 and 2. Untextured quads are
        // left out, and the 0.01 tolerance absorbs float rounding.
        std::size_t n = 0;
        for (const engine::Quad& q : backend.lastFrame().quads) {
            const float x = (q.corners[0].x + q.corners[2].x) / 2, y = (q.corners[0].y + q.corners[2].y) / 2;
            if (std::fabs(x - at.x) < 0.01f && std::fabs(y - at.y) < 0.01f && q.texture != engine::kNoTexture) ++n;
        }
        return n;
    }

    // Counts over everything the backend has recorded, not over one frame, so a test that begins
    // after other drags must compare with an earlier count.
    std::size_t soundCount(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& sound : backend.soundsPlayed())
            if (std::filesystem::path(sound.path).filename() == name + ".ogg") ++n;
        return n;
    }

    // Either sign is enough to count as lifted, so expecting false demands both that the drag flag
    // is off and that the shadow is hidden.
    static bool Lifted(const Matrix& m) { return m.mDragging || ShadowGroup(m)->isVisible(); }

    // Where a piece's picture lies, as a playfield corner.
    static engine::Vec2 pictureCorner(const Matrix& m) { return director().convertToUI(SpriteGroup(m)->getPosition()); }

    AppPlayScene* play = nullptr;
};

constexpr float G = kGemSize;

TEST_F(DraggingTest, TakeAndSetWithoutMovingLeavesThePieceAndTestsTheBoard) {
    Matrix& a = *pieces()[0];
    const int x = a.mX, y = a.mY;
    const engine::Vec2 at = grabPoint(a);
    down(at);
    EXPECT_EQ(play->mSelected, &a);
    // A held piece is drawn at 120 with its shadow just below at 115, both above the 110 to which
    // a resting piece returns.
    EXPECT_EQ(SpriteGroup(a)->getLocalZOrder(), 120);
    EXPECT_EQ(ShadowGroup(a)->getLocalZOrder(), 115);
    EXPECT_TRUE(ShadowGroup(a)->isVisible());
    up(at);
    EXPECT_EQ(soundCount("sound_take"), 1u);
    EXPECT_EQ(soundCount("sound_set"), 1u);
    EXPECT_EQ(a.mX, x);
    EXPECT_EQ(a.mY, y);
    EXPECT_FALSE(Lifted(a));
    EXPECT_EQ(SpriteGroup(a)->getLocalZOrder(), 110);
    EXPECT_EQ(PreviewGroup(a)->getLocalZOrder(), 10);
    EXPECT_EQ(play->mSelected, nullptr);
}

// The corner goes to the nearest cell: 0.49 of a cell past a boundary keeps
// the cell, half a cell takes the next one, in both axes.
TEST_F(DraggingTest, CornerRoundsToTheNearestCell) {
    struct Case {
        float dx, dy;
        int column, row;
    };
    // Offsets are fractions of a cell from corner (2, 11): 2.49 stays in column 2 and 2.5 goes to
    // 3. The last case crosses both boundaries in one move.
    const Case cases[] = {
        {0.49f, 0.0f, 2, 11}, {0.5f, 0.0f, 3, 11}, {0.0f, 0.49f, 2, 11}, {0.0f, 0.5f, 2, 12}, {0.51f, 0.51f, 3, 12},
    };
    Matrix& a = *pieces()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // Each case picks the piece up where the last one left it, so the grab point is worked out
        // anew while the target stays absolute.
        down(grabPoint(a)); // the top-left slot's centre: grab offset (G/2, G/2)
        // The added half cell cancels the grab offset, so the piece's corner, not the finger,
        // arrives at (2 + dx, 11 + dy).
        const engine::Vec2 to = screenOf((2 + c.dx) * G + G / 2, (11 + c.dy) * G + G / 2);
        move(to);
        EXPECT_EQ(a.mX, c.column);
        EXPECT_EQ(a.mY, c.row);
        // The preview already shows the rounded cell during the move; the picture joins it only on
        // release.
        const engine::Vec2 preview = director().convertToUI(PreviewGroup(a)->getPosition());
        EXPECT_FLOAT_EQ(preview.x, c.column * G);
        EXPECT_FLOAT_EQ(preview.y, c.row * G);
        up(to);
        EXPECT_FLOAT_EQ(pictureCorner(a).x, c.column * G) << "snapped onto the preview";
        EXPECT_FLOAT_EQ(pictureCorner(a).y, c.row * G);
    }
}

// Grabbed by its bottom-left cell, the piece keeps that cell under the
// finger, and the move shows in the frame that handled it.
TEST_F(DraggingTest, GrabOffsetKeepsTheTouchedCellUnderTheFinger) {
    Matrix* tall = nullptr;
    // The bottom-left cell must be filled, or the touch below would miss the piece. The last match
    // is used.
    for (Matrix* m : pieces())
        if (m->mHeight >= 2 && m->CellAt(0, m->mHeight - 1)) tall = m;
    ASSERT_NE(tall, nullptr);
    const int r = tall->mHeight - 1;
    // Screen y runs up but the grab offset is measured down from the piece's top, so -4 here
    // becomes +4 in mGrabY.
    down(cellCentre(tall->mX, tall->mY + r) + engine::Vec2(5, -4)); // off the cell's centre
    ASSERT_EQ(play->mSelected, tall);
    EXPECT_FLOAT_EQ(play->mGrabX, G / 2 + 5);
    EXPECT_FLOAT_EQ(play->mGrabY, r * G + G / 2 + 4);
    // The last position is off the left edge, where the picture must still follow.
    for (const engine::Vec2 finger : {engine::Vec2(150, 150), engine::Vec2(200, 120), engine::Vec2(-40, 60)}) {
        move(finger);
        const engine::Vec2 cell = finger - engine::Vec2(5, -4);
        EXPECT_EQ(quadsCentredAt(cell), 2u)
            << "piece cell and its shadow, in this very frame, at " << cell.x << ", " << cell.y;
    }
    up({-40, 60});
}

TEST_F(DraggingTest, TouchJustAboveRowZeroStillPicksThePieceBelow) {
    // A column clear of the hint and pause buttons above the playfield.
    for (int column = 3; column <= 8; ++column) {
        Matrix* top = board()->GetMatrix(column, 0);
        if (top == nullptr) continue;
        // Playfield y runs down, so -3 is three units above the top edge of row 0.
        const engine::Vec2 above = screenOf(column * G + G / 2, -3);
        down(above);
        EXPECT_EQ(play->mSelected, top);
        up(above);
        // The first occupied column settles the test; the failure below is reached only if columns
        // 3 to 8 are all empty in row 0.
        return;
    }
    FAIL() << "no piece in row 0";
}

TEST_F(DraggingTest, APieceNeverRestsOnAnotherOrOutsideThePlayfield) {
    Matrix& a = *pieces()[0];
    down(grabPoint(a));
    // Parks the piece at (0, 12) first, so that every refused move afterwards has a known cell to
    // stay on.
    move(cellCentre(0, 12));
    ASSERT_EQ(a.mY, 12);
    // Over every other piece's cells, then beyond each edge.
    for (Matrix* other : pieces()) {
        if (other == &a) continue;
        move(grabPoint(*other));
        EXPECT_EQ(a.mX, 0);
        EXPECT_EQ(a.mY, 12);
    }
    // Column 11 is on the playfield, but a piece three cells wide would need columns 11 to 13 and
    // the last is 11. The other three targets put the piece's corner itself outside.
    const engine::Vec2 beyond[] = {cellCentre(-2, 12), cellCentre(11, 12), cellCentre(0, 19), cellCentre(0, -3)};
    for (const engine::Vec2 at : beyond) {
        move(at);
        EXPECT_EQ(a.mX, 0);
        EXPECT_EQ(a.mY, 12);
        // Picture and logical cell part here: mX and mY keep the last free cell while the sprite
        // goes with the finger.
        EXPECT_FLOAT_EQ(SpriteGroup(a)->getPositionX(), at.x - G / 2) << "the picture follows the finger anywhere";
    }
    up(cellCentre(0, -3));
    EXPECT_FLOAT_EQ(pictureCorner(a).x, 0);
    EXPECT_FLOAT_EQ(pictureCorner(a).y, 12 * G) << "released on the last free cell, not under the finger";
}

TEST_F(DraggingTest, SolvedPiecesAreLocked) {
    solveByTouch();
    ASSERT_TRUE(board()->mEndFired);
    // Solving by touch has already played take sounds, so the check is that the count stops
    // growing, not that it is zero.
    const std::size_t takes = soundCount("sound_take");
    for (Matrix* m : pieces()) {
        EXPECT_TRUE(m->mLocked);
        down(grabPoint(*m));
        EXPECT_EQ(play->mSelected, nullptr);
        up(grabPoint(*m));
    }
    EXPECT_EQ(soundCount("sound_take"), takes);
}

// Faults mended in the drag handling.

TEST_F(DraggingTest, TheFingerHoldingAPieceOwnsTheDrag) {
    Matrix& a = *pieces()[0];
    Matrix& b = *pieces()[1];
    // The second argument is the finger's id. Finger 2 presses another piece while finger 1 still
    // holds the first.
    down(grabPoint(a), 1);
    down(grabPoint(b), 2);
    EXPECT_EQ(play->mSelected, &a);
    EXPECT_FALSE(Lifted(b));
    move(cellCentre(6, 14), 2);
    up(cellCentre(6, 14), 2);
    EXPECT_EQ(play->mSelected, &a) << "the second finger neither moved nor dropped the piece";
    EXPECT_TRUE(Lifted(a));
    // The owning finger can still move and drop its piece after the other finger has come and
    // gone.
    move(cellCentre(1, 14), 1);
    up(cellCentre(1, 14), 1);
    EXPECT_EQ(a.mX, 1);
    EXPECT_EQ(a.mY, 14);
    EXPECT_FALSE(Lifted(a));
    EXPECT_FALSE(Lifted(b));
    // Free again: the other finger picks now.
    down(grabPoint(b), 2);
    EXPECT_EQ(play->mSelected, &b);
    up(grabPoint(b), 2);
}

TEST_F(DraggingTest, ACancelledTouchDropsThePieceOnItsLastFittingCell) {
    Matrix& a = *pieces()[0];
    down(grabPoint(a));
    move(cellCentre(2, 13));
    // Four units are too few to change the cell but take the picture off the grid, so the checks
    // below show that cancelling snaps it back as a release does.
    move(cellCentre(2, 13) + engine::Vec2(4, 4));
    cancel(cellCentre(2, 13) + engine::Vec2(4, 4));
    EXPECT_FALSE(Lifted(a));
    EXPECT_EQ(play->mSelected, nullptr);
    EXPECT_FLOAT_EQ(pictureCorner(a).x, 2 * G);
    EXPECT_FLOAT_EQ(pictureCorner(a).y, 13 * G);
}

// The release reaches the scene at its own place, away from the last move:
// the piece still snaps to the cell the last move's preview showed, though
// it would fit where the finger lifts too.
TEST_F(DraggingTest, AReleaseAwayFromTheLastMoveSetsThePieceWhereThePreviewWas) {
    Matrix& a = *pieces()[0];
    down(grabPoint(a));
    move(cellCentre(2, 16));
    ASSERT_EQ(a.mY, 16) << "a cell where the piece fits";
    move(cellCentre(2, 13));
    up(cellCentre(2, 16));
    EXPECT_FALSE(Lifted(a));
    EXPECT_EQ(a.mX, 2);
    EXPECT_EQ(a.mY, 13);
    EXPECT_FLOAT_EQ(pictureCorner(a).x, 2 * G);
    EXPECT_FLOAT_EQ(pictureCorner(a).y, 13 * G);
}

TEST_F(DraggingTest, OpeningThePauseMenuPutsTheHeldPieceBackAndTheRestOfThatTouchIsIgnored) {
    Matrix& a = *pieces()[0];
    const int x = a.mX, y = a.mY;
    down(grabPoint(a));
    move(cellCentre(4, 14));
    backKey();
    ASSERT_EQ(all<AppGameMenuPopup>().size(), 1u);
    EXPECT_FALSE(Lifted(a)) << "set down when the menu opened";
    EXPECT_EQ(a.mX, x) << "back where it was picked up";
    EXPECT_EQ(a.mY, y);
    EXPECT_FLOAT_EQ(pictureCorner(a).x, x * G);
    EXPECT_FLOAT_EQ(pictureCorner(a).y, y * G);
    move(cellCentre(8, 16));
    up(cellCentre(8, 16));
    EXPECT_EQ(a.mX, x) << "the finger reaches nothing under the popup";
    EXPECT_EQ(a.mY, y);
    EXPECT_EQ(play->mTouching, 0);
}

// Holding the last piece over its home and pausing must not solve the level
// behind the menu.
TEST_F(DraggingTest, PausingWithTheLastPieceOverItsHomeLeavesTheLevelUnsolved) {
    placeAllButLastAtHome();
    Matrix& last = *pieces().back();
    const int x = last.mX, y = last.mY;
    int c = 0, r = 0;
    down(grabPoint(last, &c, &r));
    move(cellCentre(last.mHomeX + c, last.mHomeY + r));
    backKey();
    EXPECT_FALSE(board()->mEndFired);
    EXPECT_EQ(data()->mLevelState[0][0], AppGameData::kOpen);
    EXPECT_EQ(last.mX, x);
    EXPECT_EQ(last.mY, y);
    up(cellCentre(last.mHomeX + c, last.mHomeY + r));
    // Continue: the board is as before the piece was taken, and no result follows.
    tapNode(button(all<AppGameMenuPopup>().front(), 0));
    frames(60);
    EXPECT_FALSE(board()->mEndFired);
    EXPECT_FALSE(logic()->mResultPending);
    EXPECT_TRUE(all<AppGameResultPopup>().empty());
}

} // namespace
