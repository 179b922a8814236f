/*
 * Works out an order of moves that brings every piece of a level from its tray position to its
 * home, and prints that order as runner commands. A solver plays the level on a model of the
 * field: it homes a piece that fits and, when none does, parks one that is in the way. Both
 * printers run it first and return nothing if it gets stuck. One turns each move into a drag in
 * design points; the other turns it into key presses and replays the positions as it goes, because
 * the focus order depends on them.
 */
#include "tools/levels/SolveScript.h"

#include "core/Playfield.h"
#include "core/PlayfieldGeometry.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>

namespace {

constexpr int kColumns = kPlayfieldWidth;
constexpr int kRows = kPlayfieldHeight;

struct Placed {
    const PieceReport* piece;
    Cell at;
};

using Occupancy = std::array<int, kColumns * kRows>; // piece index + 1, or 0

// Greedy and without backtracking. The entries point into the level passed in, so that level must
// outlive the solver; the moves it returns hold only piece indices and cells.
class Solver {
  public:
    explicit Solver(const LevelReport& level) {
        for (const PieceReport& piece : level.pieces) mPieces.push_back({&piece, piece.tray});
    }

    // The moves, as (piece, from, to), or empty when stuck.
    std::optional<std::vector<std::pair<std::size_t, std::pair<Cell, Cell>>>> Solve() {
        std::vector<std::pair<std::size_t, std::pair<Cell, Cell>>> moves;
        // Each round homes one piece or parks one; parking is bounded too.
        for (std::size_t round = 0; round < 4 * mPieces.size() + 4; ++round) {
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
                    // The scan starts over from the first piece, since the cells just left may
                    // free a home that was refused earlier in this round.
                    break;
                }
                if (!blocked) blocked = i;
            }
            if (done) return moves;
            if (homed) continue;
            // Every remaining piece waits for another: park one that lies on
            // the first waiting piece's home somewhere out of every home.
            std::optional<std::size_t> blocker = BlockerOf(*blocked);
            if (!blocker) return std::nullopt;
            std::optional<Cell> spot = ParkingSpot(*blocker);
            if (!spot) return std::nullopt;
            // The new spot is clear of the other pending homes, so while homes do not overlap a
            // piece is parked at most once. Five pieces then take at most 5 parkings, 5 homings
            // and the closing round, 11 in all, against a limit of 4 * 5 + 4 = 24.
            moves.push_back({*blocker, {mPieces[*blocker].at, *spot}});
            mPieces[*blocker].at = *spot;
        }
        return std::nullopt;
    }

  private:
    bool AtHome(std::size_t i) const { return mPieces[i].at == mPieces[i].piece->home; }

    // The field without piece `except`, so that a piece being moved never collides with the cells
    // it is about to leave. Index checks no bounds: every other piece must lie wholly on the
    // field.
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

    static std::size_t Index(int column, int row) { return static_cast<std::size_t>(row * kColumns + column); }

    // Whether piece i may lie at `at`; with `awayFromHomes` it also keeps off
    // the homes of the pieces that are not home yet.
    bool Fits(std::size_t i, Cell at, bool awayFromHomes) const {
        const PieceReport& piece = *mPieces[i].piece;
        // This test must come before the grid is read, as Index would turn a column past the edge
        // into a cell of the next row.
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

    bool OnPendingHome(std::size_t except, int column, int row) const {
        for (std::size_t j = 0; j < mPieces.size(); ++j) {
            // The moving piece's own home does not count, so it may be parked across part of it.
            // Homes already filled need no test here, because their pieces show in the occupancy
            // grid.
            if (j == except || AtHome(j)) continue;
            for (const Cell& cell : mPieces[j].piece->cells) {
                if (mPieces[j].piece->home.first + cell.first == column &&
                    mPieces[j].piece->home.second + cell.second == row)
                    return true;
            }
        }
        return false;
    }

    std::optional<std::size_t> BlockerOf(std::size_t i) const {
        const Occupancy grid = Occupied(i);
        for (const Cell& cell : mPieces[i].piece->cells) {
            const int owner =
                grid[Index(mPieces[i].piece->home.first + cell.first, mPieces[i].piece->home.second + cell.second)];
            // Undoes the + 1 that Occupied adds to tell piece 0 from a free cell. The first
            // covered cell decides; if other pieces lie on this home too, later rounds deal with
            // them.
            if (owner != 0) return static_cast<std::size_t>(owner - 1);
        }
        return std::nullopt;
    }

    std::optional<Cell> ParkingSpot(std::size_t i) const {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                // Takes the first fit, row by row from the top left. It cannot be the spot the
                // blocker holds now, since that one covers a pending home.
                if (Fits(i, {column, row}, true)) return Cell{column, row};
            }
        }
        return std::nullopt;
    }

    std::vector<Placed> mPieces;
};

} // namespace

namespace {

std::string Header(const LevelReport& level, const std::string& how) {
    char line[200];
    // The temporary strings behind both c_str() calls live until the end of this statement, so the
    // pointers stay valid during the call. A text longer than the buffer is cut, not overrun.
    std::snprintf(line, sizeof line, "# solves %s, %zu pieces, %s\n",
                  level.level
                      ? ("pack " + std::to_string(level.pack) + " level index " + std::to_string(*level.level)).c_str()
                      : ("endless pack " + std::to_string(level.pack) + " seed " + std::to_string(level.seed)).c_str(),
                  level.pieces.size(), how.c_str());
    return line;
}

void Repeat(std::string& out, const char* key, int times) {
    for (int i = 0; i < times; ++i) out += std::string("key ") + key + "\n";
}

} // namespace

std::optional<std::string> FormatKeySolveScript(const LevelReport& level) {
    auto moves = Solver(level).Solve();
    if (!moves) return std::nullopt;
    std::vector<Cell> at;
    for (const PieceReport& piece : level.pieces) at.push_back(piece.tray);
    // The focus order: the pieces by where their grids lie, then the hint and
    // pause buttons. No locked piece takes part until the level is solved.
    auto order = [&at] {
        std::vector<std::size_t> indices(at.size());
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
        // Rows first, then columns. Two interlocking pieces can share a grid corner; the stable
        // sort then keeps them in board order.
        std::stable_sort(indices.begin(), indices.end(), [&at](std::size_t a, std::size_t b) {
            return at[a].second != at[b].second ? at[a].second < at[b].second : at[a].first < at[b].first;
        });
        return indices;
    };
    const int stops = static_cast<int>(at.size()) + 2;
    std::optional<std::size_t> focused;
    std::string out = Header(level, "by keys from the level's opening");
    out += "# the tray holds for the first level opened after launch; a later one may start its pieces elsewhere\n";
    for (const auto& [index, fromTo] : *moves) {
        // Taken anew for every move, because each drop changes a position and may shift the whole
        // order, including the place of the focused piece.
        const std::vector<std::size_t> now = order();
        const int target = static_cast<int>(std::find(now.begin(), now.end(), index) - now.begin());
        // From no focus, Tab lands on the first stop and Shift+Tab on the last.
        const int from = focused ? static_cast<int>(std::find(now.begin(), now.end(), *focused) - now.begin()) : -1;
        // The remainder of a negative number is negative in C++, hence the second `+ stops`. With
        // 5 pieces there are 7 stops: from 0 to 4 is 4 steps forward or (-4 + 7) = 3 backward, so
        // Shift+Tab wins. From no focus, stop 4 takes 5 forward or 7 - 4 = 3 backward.
        const int forward = from < 0 ? target + 1 : ((target - from) % stops + stops) % stops;
        const int backward = from < 0 ? stops - target : ((from - target) % stops + stops) % stops;
        if (forward <= backward) {
            Repeat(out, "tab", forward);
        } else {
            Repeat(out, "shift+tab", backward);
        }
        const auto& [start, end] = fromTo;
        out += "key enter\n";
        // A zero distance prints nothing, so the direction chosen for equal columns or rows does
        // not matter. Going from (2, 5) to (4, 1) gives right twice and up four times.
        Repeat(out, end.first > start.first ? "right" : "left", std::abs(end.first - start.first));
        Repeat(out, end.second > start.second ? "down" : "up", std::abs(end.second - start.second));
        out += "key enter\n";
        at[index] = end;
        focused = index;
    }
    return out;
}

std::optional<std::string> FormatSolveScript(const LevelReport& level, int frameWidth, int frameHeight) {
    auto moves = Solver(level).Solve();
    if (!moves) return std::nullopt;
    const float height = playfield::DesignHeight(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    auto design = [height](Cell cell) {
        return playfield::DesignOfBoard(playfield::CellCentre(cell.first, cell.second), height);
    };

    std::string out = Header(level, "frame " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight));
    char line[160];
    // The tray order depends on every draw since the process started.
    out += "# the drags hold for the first level opened after launch; a later one may start its pieces elsewhere\n";
    for (const auto& [index, fromTo] : *moves) {
        const PieceReport& piece = level.pieces[index];
        // The grid's corner slot may be unfilled, so the drag takes hold of the first filled cell;
        // a piece therefore needs at least one. Holding the same cell at both ends makes the drag
        // equal the move: cell (1, 0) of a piece going from (3, 10) to (5, 2) is dragged from (4,
        // 10) to (6, 2).
        const Cell grab = piece.cells.front();
        const auto& [from, to] = fromTo;
        const playfield::Point start = design({from.first + grab.first, from.second + grab.second});
        const playfield::Point end = design({to.first + grab.first, to.second + grab.second});
        std::snprintf(line, sizeof line, "drag %.3f %.3f %.3f %.3f\n", start.x, start.y, end.x, end.y);
        out += line;
    }
    return out;
}
