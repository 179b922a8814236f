/*
 * Copies the state of a live Board into a plain LevelReport, so printing and checking need no
 * access to the board. LevelBuilder keeps a single Board and resets it for each request, then
 * hands it through Snapshot to ReportBoard. The field size comes from globals, so a report must be
 * taken before the next reset.
 */
#include "tools/levels/LevelReport.h"

#include "core/Board.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "core/SeedClock.h"

LevelBuilder::LevelBuilder() {
    // Keep standard output for the levels themselves.
    Board::SetPartitionLog(stderr);
    mBoard = std::make_unique<Board>(LevelSelection{0, 0, false});
}

// The clock that Endless installs stays in place after the call, so it is cleared here.
LevelBuilder::~LevelBuilder() { SetSeedClock(nullptr); }

LevelReport LevelBuilder::PackLevel(int pack, int level) {
    mBoard->Reset({pack, level, false});
    return Snapshot(pack, level);
}

LevelReport LevelBuilder::Endless(int pack, std::int32_t clock) {
    // Captured by value because the clock outlives this call.
    SetSeedClock([clock] { return clock; });
    mBoard->Reset({pack, 0, true});
    return Snapshot(pack, std::nullopt);
}

LevelReport LevelBuilder::Snapshot(int pack, std::optional<int> level) const {
    return ReportBoard(*mBoard, pack, level);
}

LevelReport ReportBoard(const Board& board, int pack, std::optional<int> level) {
    LevelReport report;
    report.pack = pack;
    report.level = level;
    report.seed = board.mSeed;
    report.width = mG_MWidth;
    report.height = mG_MHeight;
    report.attempts = board.mAttempts;
    report.offset = {board.mOffsetX, board.mOffsetY};
    for (int i = 0; i < 12 * 19; ++i) {
        report.shape[static_cast<std::size_t>(i)] = board.mShape[i];
        // Row-major index to column and row: i = 30 gives (6, 2).
        if (board.mShape[i] == 1) report.holes.emplace_back(i % 12, i / 12);
    }
    for (const Matrix* m : board.mMatrices) {
        PieceReport piece;
        piece.home = {m->mHomeX, m->mHomeY};
        piece.width = m->mWidth;
        piece.height = m->mHeight;
        piece.tray = {m->mTrayX, m->mTrayY};
        for (int r = 0; r < m->mHeight; ++r) {
            for (int c = 0; c < m->mWidth; ++c) {
                // A null slot is a gap in the piece's grid.
                if (m->CellAt(c, r) != nullptr) piece.cells.emplace_back(c, r);
            }
        }
        report.pieces.push_back(std::move(piece));
    }
    return report;
}
