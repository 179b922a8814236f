#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Board;

using Cell = std::pair<int, int>;

struct PieceReport {
    Cell home; // playfield position of the grid's top-left cell
    int width = 0;
    int height = 0;
    std::vector<Cell> cells; // filled slots, row by row
    Cell tray;               // start position
};

// A generated level as the tools print it.
struct LevelReport {
    int pack = 0;
    std::optional<int> level; // empty for an endless level
    std::int32_t seed = 0;
    int width = 0;
    int height = 0;
    int attempts = 0;
    Cell offset;
    std::vector<Cell> holes;          // row-major
    std::vector<PieceReport> pieces;  // board order
    std::array<int, 12 * 19> shape{}; // 0 outside, 1 hole, 2 target cell
};

// The level `board` holds now, as the tools print it (the playfield globals
// give its size).
LevelReport ReportBoard(const Board& board, int pack, std::optional<int> level);

// Builds levels in one process the way the game does: the first one opened
// after launch follows the start-up setup of pack 0 level 0.
class LevelBuilder {
  public:
    LevelBuilder();
    ~LevelBuilder();
    LevelBuilder(const LevelBuilder&) = delete;
    LevelBuilder& operator=(const LevelBuilder&) = delete;

    LevelReport PackLevel(int pack, int level);
    LevelReport Endless(int pack, std::int32_t clock);

  private:
    LevelReport Snapshot(int pack, std::optional<int> level) const;

    std::unique_ptr<Board> mBoard;
};
