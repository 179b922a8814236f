/*
 * Finds an order of drags that brings every piece home and prints it as runner commands. Solver
 * works on copies of the positions: it homes whatever piece fits, and when none does it parks a
 * piece that is in the way. FormatSolveScript then turns each recorded move from cells into design
 * points. The moves must be replayed in order, since each relies on the cells freed by those
 * before it.
 */
#include "tools/levels/SolveScript.h"

#include "core/Playfield.h"
#include "core/PlayfieldGeometry.h"

#include <array>
#include <cstdio>

namespace {

constexpr int kColumns = kPlayfieldWidth;
constexpr int kRows = kPlayfieldHeight;

// Where a piece lies at this point of the simulated solution. The piece itself stays in the
// LevelReport, which must outlive the Solver.
struct Placed {
    const PieceReport* piece;
    Cell at;
};

using Occupancy = std::array<int, kColumns * kRows>; // piece index + 1, or 0

class Solver {
  public:
    explicit Solver(const LevelReport& level) {
        for (const PieceReport& piece : level.pieces) mPieces.push_back({&piece, piece.tray});
    }

    // The moves, as (piece, from, to), or empty when stuck.
    std::optional<std::vector<std::pair<std::size_t, std::pair<Cell, Cell>>>> Solve() {
        // A level with all pieces at home gives an empty list, which is a success; nullopt alone
        // means that no order was found.
        std::vector<std::pair<std::size_t, std::pair<Cell, Cell>>> moves;
        // Each round homes one piece or parks one; parking is bounded too.
        for (std::size_t round = 0; round < 4 * mPieces.size() + 4; ++round) {
            // The first piece that is away and cannot go home in this round. It decides which
            // blocker gets parked.
            std::optional<std::size_t> blocked;
            bool homed = false;
            bool done = true;
            for (std::size_t i = 0; i < mPieces.size(); ++i) {
                if (AtHome(i)) continue;
                done = false;
                if (Fits(i, mPieces[i].piece->home, false)) {
                    moves.push_back({i, {mPieces[i].at, mPieces[i].piece->home}});
                    mPieces[i].at = mPieces[i].piece->home;
                    homed = true;
                    // Start over from the first piece, because the cells just vacated may have
                    // freed the home of one that was skipped.
                    break;
                }
                if (!blocked) blocked = i;
            }
            if (done) return moves;
            if (homed) continue;
            // Every remaining piece waits for another: park one that lies on
            // the first waiting piece's home somewhere out of every home.
            std::optional<std::size_t> blocker = BlockerOf(*blocked);
            // Reaching this point means that some piece was away and none fitted, so `blocked` is
            // set.
            if (!blocker) return std::nullopt;
            std::optional<Cell> spot = ParkingSpot(*blocker);
            if (!spot) return std::nullopt;
            moves.push_back({*blocker, {mPieces[*blocker].at, *spot}});
            mPieces[*blocker].at = *spot;
        }
        return std::nullopt;
    }

  private:
    bool AtHome(std::size_t i) const { return mPieces[i].at == mPieces[i].piece->home; }

    // Rebuilt from the current positions on each call, so there is no grid to keep in step with
    // the moves. Leaving out `except` lets a piece move to a place that overlaps the one it lies
    // on now. Owners are stored plus one because 0 marks a free cell: piece 0 is stored as 1.
    Occupancy Occupied(std::size_t except) const {
        Occupancy grid{};
        for (std::size_t j = 0; j < mPieces.size(); ++j) {
            if (j == except) continue;
            for (const Cell& cell : mPieces[j].piece->cells)
                grid[Index(mPieces[j].at.first + cell.first, mPieces[j].at.second + cell.second)] =
                    static_cast<int>(j) + 1;
        }
        return grid;
    }

    // No range check here: callers must pass a cell inside the field.
    static std::size_t Index(int column, int row) { return static_cast<std::size_t>(row * kColumns + column); }

    // Whether piece i may lie at `at`; with `awayFromHomes` it also keeps off
    // the homes of the pieces that are not home yet.
    bool Fits(std::size_t i, Cell at, bool awayFromHomes) const {
        const PieceReport& piece = *mPieces[i].piece;
        // Tests the whole grid, gaps included, before any cell is looked up, which keeps Index
        // within the array below.
        if (at.first < 0 || at.second < 0 || at.first + piece.width > kColumns || at.second + piece.height > kRows)
            return false;
        const Occupancy grid = Occupied(i);
        for (const Cell& cell : piece.cells) {
            const int c = at.first + cell.first, r = at.second + cell.second;
            if (grid[Index(c, r)] != 0) return false;
            if (awayFromHomes && OnPendingHome(i, c, r)) return false;
        }
        return true;
    }

    // Leaves out the homes of pieces already there, since Occupied covers those cells, and the
    // home of `except` itself, so a piece may be parked partly over its own home.
    bool OnPendingHome(std::size_t except, int column, int row) const {
        for (std::size_t j = 0; j < mPieces.size(); ++j) {
            if (j == except || AtHome(j)) continue;
            for (const Cell& cell : mPieces[j].piece->cells) {
                if (mPieces[j].piece->home.first + cell.first == column &&
                    mPieces[j].piece->home.second + cell.second == row)
                    return true;
            }
        }
        return false;
    }

    // Returns the owner of the first taken cell in the piece's cell order. If several pieces lie
    // on the home, the others are dealt with in later rounds.
    std::optional<std::size_t> BlockerOf(std::size_t i) const {
        const Occupancy grid = Occupied(i);
        for (const Cell& cell : mPieces[i].piece->cells) {
            const int owner =
                grid[Index(mPieces[i].piece->home.first + cell.first, mPieces[i].piece->home.second + cell.second)];
            if (owner != 0) return static_cast<std::size_t>(owner - 1);
        }
        return std::nullopt;
    }

    // Scans row by row from the top left and takes the first spot that fits, so the same level
    // always gives the same script.
    std::optional<Cell> ParkingSpot(std::size_t i) const {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                if (Fits(i, {column, row}, true)) return Cell{column, row};
            }
        }
        return std::nullopt;
    }

    std::vector<Placed> mPieces;
};

} // namespace

std::optional<std::string> FormatSolveScript(const LevelReport& level, int frameWidth, int frameHeight) {
    auto moves = Solver(level).Solve();
    if (!moves) return std::nullopt;
    const float height = playfield::DesignHeight(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    auto design = [height](Cell cell) {
        return playfield::DesignOfBoard(playfield::CellCentre(cell.first, cell.second), height);
    };

    std::string out;
    char line[160];
    // The strings built inside the call live until the end of this statement, so their c_str()
    // pointers hold while snprintf reads them.
    std::snprintf(line, sizeof line, "# solves %s, %zu pieces, frame %dx%d\n",
                  level.level
                      ? ("pack " + std::to_string(level.pack) + " level index " + std::to_string(*level.level)).c_str()
                      : ("endless pack " + std::to_string(level.pack) + " seed " + std::to_string(level.seed)).c_str(),
                  level.pieces.size(), frameWidth, frameHeight);
    out += line;
    // The tray order depends on every draw since the process started.
    out += "# the drags hold for the first level opened after launch; a later one may start its pieces elsewhere\n";
    for (const auto& [index, fromTo] : *moves) {
        const PieceReport& piece = level.pieces[index];
        // The grid's corner may be a gap, so the drag grabs the first filled cell; a piece needs
        // at least one.
        const Cell grab = piece.cells.front();
        const auto& [from, to] = fromTo;
        // Both ends use the same cell of the piece, so the drag equals the piece's own shift. With
        // from (1, 12), to (4, 3) and grab (1, 0), it runs from cell (2, 12) to cell (5, 3).
        const playfield::Point start = design({from.first + grab.first, from.second + grab.second});
        const playfield::Point end = design({to.first + grab.first, to.second + grab.second});
        std::snprintf(line, sizeof line, "drag %.3f %.3f %.3f %.3f\n", start.x, start.y, end.x, end.y);
        out += line;
    }
    return out;
}
