/*
 * Checks level reports and gathers figures about them. TilingFault() names the first rule a level
 * breaks, or returns an empty string. CheckTally::Add() applies it to one level and updates counts
 * and maxima, from which Summary() builds its text. SpreadSeed() works out evenly spaced seeds
 * over the 32-bit range. The checks treat the field as a grid stored row by row, and level.shape
 * has to have the same layout and size.
 */
#include "tools/levels/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kFieldWidth = 12;
constexpr int kFieldHeight = 19;
// Limits the stored fault texts, while mFaultCount goes on counting past it.
constexpr std::size_t kKeptFaults = 20;

// The cell (3, 2) gives 2 * 12 + 3 = 27. Test a point with OnField() first: x = 12 would land in
// the next row without any sign.
int FieldIndex(int x, int y) { return y * kFieldWidth + x; }

bool OnField(int x, int y) { return x >= 0 && y >= 0 && x < kFieldWidth && y < kFieldHeight; }

// True when the cells form one group through shared edges.
bool Connected(const std::vector<Cell>& cells) {
    // The search below starts from the first cell, so it needs one. A piece without cells thus
    // counts as not connected.
    if (cells.empty()) return false;
    std::vector<bool> reached(cells.size(), false);
    std::vector<std::size_t> todo = {0};
    reached[0] = true;
    std::size_t count = 1;
    while (!todo.empty()) {
        const Cell here = cells[todo.back()];
        todo.pop_back();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // A distance of 1 means a shared edge; cells that meet at a corner are 2 apart.
            const int distance = std::abs(cells[i].first - here.first) + std::abs(cells[i].second - here.second);
            if (!reached[i] && distance == 1) {
                reached[i] = true;
                ++count;
                todo.push_back(i);
            }
        }
    }
    return count == cells.size();
}

} // namespace

std::string TilingFault(const LevelReport& level) {
    std::array<int, kFieldWidth * kFieldHeight> cover{};
    std::array<int, kFieldWidth * kFieldHeight> tray{};
    for (std::size_t p = 0; p < level.pieces.size(); ++p) {
        const PieceReport& piece = level.pieces[p];
        const std::string name = "piece " + std::to_string(p);
        if (!Connected(piece.cells)) return name + " is not one connected group";
        for (const Cell& cell : piece.cells) {
            const int x = piece.home.first + cell.first, y = piece.home.second + cell.second;
            if (cell.first < 0 || cell.second < 0 || cell.first >= piece.width || cell.second >= piece.height)
                return name + " has a cell outside its box";
            // Has to come before the array accesses below, which would go wrong for a point off
            // the field.
            if (!OnField(x, y)) return name + " lies off the field at home";
            // The value 2 marks a target cell in the shape.
            if (level.shape[static_cast<std::size_t>(FieldIndex(x, y))] != 2)
                return name + " covers a cell outside the target at home";
            // Tests the old count and then raises it, so the second claim on a cell is the one
            // reported.
            if (cover[static_cast<std::size_t>(FieldIndex(x, y))]++ != 0)
                return name + " overlaps another piece at home";
        }
        const int tx = piece.tray.first, ty = piece.tray.second;
        // Two opposite corners are enough for a rectangle: at x = 10 with width 3, the last column
        // is 12 and off the field. The cell tests above have already ruled out a width or height
        // below 1.
        if (!OnField(tx, ty) || !OnField(tx + piece.width - 1, ty + piece.height - 1))
            return name + " starts outside the field";
        // Claims the whole box, empty corners included, so two boxes may not interlock even where
        // their cells would not meet.
        for (int y = ty; y < ty + piece.height; ++y) {
            for (int x = tx; x < tx + piece.width; ++x) {
                if (tray[static_cast<std::size_t>(FieldIndex(x, y))]++ != 0)
                    return name + " starts in another piece's box";
            }
        }
    }
    // Overlaps are ruled out by now, so a target cell that fails here has no piece on it. The
    // message turns the index back into a point: 27 gives 27 % 12 = 3 and 27 / 12 = 2.
    for (int i = 0; i < kFieldWidth * kFieldHeight; ++i) {
        if (level.shape[static_cast<std::size_t>(i)] == 2 && cover[static_cast<std::size_t>(i)] != 1)
            return "target cell (" + std::to_string(i % kFieldWidth) + "," + std::to_string(i / kFieldWidth) +
                   ") is not covered";
    }
    return {};
}

void CheckTally::Add(const LevelReport& level, const std::string& name) {
    ++mLevels;
    if (std::string fault = TilingFault(level); !fault.empty()) {
        ++mFaultCount;
        if (mFaults.size() < kKeptFaults) mFaults.push_back(name + ": " + fault);
    }
    for (const PieceReport& piece : level.pieces) {
        // Being strictly greater, the test keeps the name of the first level that reached the
        // maximum. The same goes for the piece count below.
        if (piece.cells.size() > mLargestPiece) {
            mLargestPiece = piece.cells.size();
            mLargestPieceAt = name;
        }
    }
    if (level.pieces.size() > mMostPieces) {
        mMostPieces = level.pieces.size();
        mMostPiecesAt = name;
    }
    // Has to run before the new count is entered, since it compares with the largest attempt
    // number so far. The test for an empty map covers the first level, when there is no last entry
    // to read.
    if (mAttempts.empty() || level.attempts > mAttempts.rbegin()->first) mMostAttemptsAt = name;
    ++mAttempts[level.attempts];
    mAttemptSum += level.attempts;
}

std::string CheckTally::Summary() const {
    std::string out = "largest piece: " + std::to_string(mLargestPiece) + " cells (" + mLargestPieceAt + ")\n";
    out += "most pieces in a level: " + std::to_string(mMostPieces) + " (" + mMostPiecesAt + ")\n";
    // Without levels, the mean would divide by zero and the map would have no last entry.
    if (mLevels == 0) return out;
    // Attempts as the share of levels that needed at most so many.
    char mean[32];
    std::snprintf(mean, sizeof mean, "%.2f", double(mAttemptSum) / double(mLevels));
    out += "attempts: mean " + std::string(mean);
    const double shares[] = {0.5, 0.9, 0.99, 0.999};
    std::size_t next = 0;
    long long seen = 0;
    for (const auto& [attempts, levels] : mAttempts) {
        seen += levels;
        // One entry can satisfy several shares, hence the inner loop. If 6 of 10 levels took 1
        // attempt and 4 took 3, the first entry reaches 50% and the second reaches 90%, 99% and
        // 99.9% together.
        for (; next < std::size(shares) && double(seen) >= shares[next] * double(mLevels); ++next) {
            char share[16];
            std::snprintf(share, sizeof share, "%g%%", shares[next] * 100);
            out += ", " + std::string(share) + " within " + std::to_string(attempts);
        }
    }
    out += ", most " + std::to_string(mAttempts.rbegin()->first) + " (" + mMostAttemptsAt + ")";
    return out + "\n";
}

std::int32_t SpreadSeed(std::int32_t from, long long count, long long i) {
    // A count of 4 gives a step of 1073741824, so from INT32_MIN the seed for i = 1 is
    // -1073741824. The count must be above 0, as it is the divisor. The minimum of 1 keeps seeds
    // moving when the division yields 0.
    const std::uint64_t step = std::max<std::uint64_t>(1, (std::uint64_t{1} << 32) / std::uint64_t(count));
    // Unsigned addition wraps past the top of the range to its start, where signed addition would
    // overflow. For i from 0 up to count - 1 and a count of at most 4294967296, no seed comes
    // twice.
    const std::uint32_t value = static_cast<std::uint32_t>(from) + static_cast<std::uint32_t>(step * std::uint64_t(i));
    return static_cast<std::int32_t>(value);
}
