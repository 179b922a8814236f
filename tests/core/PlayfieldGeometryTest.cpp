/*
 * Checks the conversions between field cells, board points and design points, the drawing order of
 * the board's layers and the numbering of the packs. Board points have y growing downward and
 * cells of 80/3 points, so 12 columns fill 320. Design points have y growing upward, with a margin
 * of 60 above the field. Expected values are spelled out as formulas or plain numbers, so a
 * changed constant shows up here.
 */
#include "core/Packs.h"
#include "core/PlayfieldGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayfieldGeometry, DesignHeightsOfFrames) {
    struct Case {
        float width, height;
        bool tall;
        float designHeight;
    };
    // Frames higher than 1.5 times their width count as tall and get their height scaled to a
    // width of 320: 1080 x 1920 gives about 568.9. The others get a fixed 480.
    const Case cases[] = {
        {320, 480, false, 480}, // exactly 2:3
        {640, 960, false, 480}, // 2:3 at a larger scale
        {480, 640, false, 480}, // wider than 2:3: stretched
        {1080, 1920, true, 1920.0f * 320 / 1080},
        {450, 800, true, 800.0f * 320 / 450}, // the emulated phone
        {480, 800, true, 800.0f * 320 / 480},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playfield::IsTallFrame(c.width, c.height), c.tall) << c.width << "x" << c.height;
        EXPECT_EQ(playfield::DesignHeight(c.width, c.height), c.designHeight) << c.width << "x" << c.height;
    }
}

TEST(PlayfieldGeometry, CellsBoardPointsAndDesignPoints) {
    EXPECT_EQ(playfield::kPlayYMargin, 60);
    struct Case {
        int column, row;
        float cornerX, cornerY; // board points
        float designCentreY;    // centre on a 480-point design area
    };
    // Row 6 starts at board y = 160 and has its centre at about 173.3, which on a 480-point area
    // becomes 480 - 60 - 173.3, about 246.7.
    const Case cases[] = {
        {0, 0, 0, 0, 480 - 60 - 40.0f / 3},
        {3, 6, 80, 160, 480 - 60 - 160 - 40.0f / 3},
        {11, 18, 11 * 80.0f / 3, 480, 480 - 60 - 480 - 40.0f / 3},
    };
    for (const Case& c : cases) {
        const playfield::Point corner = playfield::CellCorner(c.column, c.row);
        const playfield::Point centre = playfield::CellCentre(c.column, c.row);
        EXPECT_FLOAT_EQ(corner.x, c.cornerX);
        EXPECT_FLOAT_EQ(corner.y, c.cornerY);
        EXPECT_FLOAT_EQ(centre.x, c.cornerX + 40.0f / 3);
        // The centre is half a cell away from every border, so float rounding can't push it into a
        // neighbouring cell.
        EXPECT_EQ(playfield::CellOf(centre.x), c.column);
        EXPECT_EQ(playfield::CellOf(centre.y), c.row);

        const playfield::Point design = playfield::DesignOfBoard(centre, 480);
        EXPECT_EQ(design.x, centre.x);
        EXPECT_FLOAT_EQ(design.y, c.designCentreY);
        // The way back is compared by cell, because the y value may come back with a small
        // rounding error.
        const playfield::Point back = playfield::BoardOfDesign(design, 480);
        EXPECT_EQ(playfield::CellOf(back.x), c.column);
        EXPECT_EQ(playfield::CellOf(back.y), c.row);
    }
    EXPECT_EQ(playfield::CellOf(80.0f / 3 - 0.01f), 0);
    // -1 divided by 80/3 is about -0.04 and becomes 0, so a point just outside the left or top
    // edge still reads as cell 0. Callers can't detect it from the result.
    EXPECT_EQ(playfield::CellOf(-1.0f), 0) << "truncated toward zero, as the touch handling does";
}

TEST(PlayfieldGeometry, BoardZOrdersStackAsThePlayerSeesThem) {
    // The values below rise strictly, so matching them one by one also proves the order. The
    // shadow of a dragged piece, at 115, lies above resting pieces at 110 and below the dragged
    // piece at 120.
    const int bottomToTop[] = {playfield::kTileZ,          playfield::kPreviewDroppedZ, playfield::kPreviewZ,
                               playfield::kFlameZ,         playfield::kShadowZ,         playfield::kPieceZ,
                               playfield::kShadowDraggedZ, playfield::kPieceDraggedZ,   playfield::kHintZ,
                               playfield::kFallingCellZ,   playfield::kBannerZ};
    const int values[] = {1, 10, 20, 50, 100, 110, 115, 120, 1000, 10000, 200000};
    for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(bottomToTop[i], values[i]) << i;
    EXPECT_EQ(playfield::kBoardNodeZ, 3);
}

TEST(Packs, RegularAndBonusPacksOfEachDifficulty) {
    EXPECT_EQ(packs::kDifficulties, 5);
    EXPECT_EQ(packs::kPackCount, 10);
    // Packs 0..4 are regular and 5..9 are the bonus packs of the same difficulties. Pack 7 has
    // difficulty 2, and PackOf(2, true) leads back to 7.
    for (int pack = 0; pack < packs::kPackCount; ++pack) {
        const bool bonus = pack >= 5;
        EXPECT_EQ(packs::IsBonus(pack), bonus) << pack;
        EXPECT_EQ(packs::IsRegular(pack), !bonus) << pack;
        EXPECT_EQ(packs::DifficultyOf(pack), bonus ? pack - 5 : pack) << pack;
        EXPECT_EQ(packs::PackOf(packs::DifficultyOf(pack), bonus), pack) << pack;
    }
}

} // namespace
