/*
 * Pins down how Board::Make divides a rectangle into pieces for a fixed seed. The pools, Dsf and
 * the random stream are singletons shared by the whole program, so Prepare has to run before each
 * Make to bring them to a known start. The tests then compare sizes, positions and cells with
 * recorded results, the order in which pool entries are handed out, and two runs from one seed.
 */
#include "core/Dsf.h"
#include "core/Pools.h"
#include "core/Random.h"
#include "tests/core/LevelFixture.h"

#include <cstring>
#include <string>

namespace {

class PartitionTest : public LevelTest {
  protected:
    // A board prepared the way level setup prepares it for Make.
    void Prepare(const char* seed) {
        MatrixPool::Get()->Reset();
        PiecePool::Get()->Reset();
        // The board has to let go of its old pieces as well, since the pools they came from now
        // start again at their first entry.
        board.mMatrices.clear();
        std::memset(board.mVisited, 0, sizeof board.mVisited);
        Dsf::Instance()->Reset(Dsf::kCapacity);
        Random::Instance()->random_new(seed, static_cast<int>(std::strlen(seed)));
    }

    // Lists the occupied cells row by row, printing the board column and row each piece cell
    // stores rather than its place in the matrix. Empty places are skipped.
    static std::string Cells(const Matrix& m) {
        std::string out;
        for (int r = 0; r < m.mHeight; ++r) {
            for (int c = 0; c < m.mWidth; ++c) {
                if (const Piece* p = m.CellAt(c, r))
                    out += "(" + std::to_string(p->mCol) + "," + std::to_string(p->mRow) + ")";
            }
        }
        return out;
    }

    Board board{selected};
};

TEST_F(PartitionTest, FirstLevelRectangle) {
    Prepare("300000000");
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    Board::SetPartitionLog(log);
    board.Make(6, 3);
    // The log is set for the class, not for this board, so it is detached before the file is
    // closed.
    Board::SetPartitionLog(nullptr);

    std::rewind(log);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, log), nullptr);
    (void)std::fclose(log);
    EXPECT_STREQ(line, "returning board number 2\n");
    EXPECT_EQ(board.mAttempts, 2);

    // Row by row, six to a row, each cell holds the size of its piece. The ones at 7, 11 and 14
    // are the holes.
    const int sizes[18] = {4, 3, 3, 3, 2, 2, 4, 1, 6, 6, 6, 1, 4, 4, 1, 6, 6, 6};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(board.mSizeGrid[i], sizes[i]) << "cell " << i;

    ASSERT_EQ(board.mMatrices.size(), 4u);
    struct Expected {
        int x, y, w, h;
        const char* cells;
    };
    const Expected pieces[4] = {
        {0, 0, 2, 3, "(0,0)(0,1)(0,2)(1,2)"},
        {1, 0, 3, 1, "(1,0)(2,0)(3,0)"},
        {4, 0, 2, 1, "(4,0)(5,0)"},
        {2, 1, 4, 2, "(2,1)(3,1)(4,1)(3,2)(4,2)(5,2)"},
    };
    for (int i = 0; i < 4; ++i) {
        const Matrix& m = *board.mMatrices[i];
        EXPECT_EQ(m.mHomeX, pieces[i].x) << i;
        EXPECT_EQ(m.mHomeY, pieces[i].y) << i;
        EXPECT_EQ(m.mWidth, pieces[i].w) << i;
        EXPECT_EQ(m.mHeight, pieces[i].h) << i;
        EXPECT_EQ(Cells(m), pieces[i].cells) << i;
        for (const Piece* p : m.mCells) {
            if (p != nullptr) {
                EXPECT_EQ(p->mMatrix, &m);
            }
        }
    }
    // Holes are visited but make no piece.
    for (int hole : {7, 11, 14}) EXPECT_EQ(board.mVisited[hole], 1);
}

TEST_F(PartitionTest, PiecesComeFromThePoolsInOrder) {
    Prepare("300000000");
    board.Make(6, 3);
    EXPECT_EQ(board.mMatrices[0], MatrixPool::Get()->At(0));
    EXPECT_EQ(board.mMatrices[3], MatrixPool::Get()->At(3));
    EXPECT_EQ(board.mMatrices[0]->CellAt(0, 0), PiecePool::Get()->At(0));
}

TEST_F(PartitionTest, SameStreamSamePartition) {
    Prepare("12345");
    board.Make(11, 7);
    // Copied because the second Make overwrites the grid; 77 is 11 * 7.
    std::vector<int> first(board.mSizeGrid, board.mSizeGrid + 77);
    Prepare("12345");
    board.Make(11, 7);
    EXPECT_EQ(std::vector<int>(board.mSizeGrid, board.mSizeGrid + 77), first);
}

} // namespace
