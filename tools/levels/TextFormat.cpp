/*
 * Renders a LevelReport as a header line, a character map of the playfield and one line per piece.
 * FormatText first notes which piece starts on each cell, then draws the map from those owners and
 * falls back to the level's shape where no piece lies. PieceLetter ties the map to the list, as
 * both name a piece by its index in the report.
 */
#include "tools/levels/TextFormat.h"

#include "data/AppGameData.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 19;

const char* const kReset = "\x1b[0m";
const char* const kTargetTint = "\x1b[48;5;238m";
const char* const kHoleTint = "\x1b[48;5;52m";
// Bright backgrounds for the pieces, cycled; black letters on top.
const int kPieceColors[] = {196, 208, 226, 46, 51, 33, 129, 201, 118, 214, 87, 165, 220, 39, 160, 82};

std::string Pos(const Cell& cell) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d)", cell.first, cell.second);
    return text;
}

// The pack indexes the name table directly, so it must be a valid pack number.
std::string Header(const LevelReport& level) {
    const char* name = mAppLevelName[level.pack];
    std::string out = name;
    if (level.level) {
        // The name shows the level counted from 1, the brackets the index used in code: index 0
        // prints as "level 1 (pack 0, level 0)".
        out += " level " + std::to_string(*level.level + 1) + " (pack " + std::to_string(level.pack) + ", level " +
               std::to_string(*level.level) + ")";
    } else {
        out += " endless (pack " + std::to_string(level.pack) + ", clock " + std::to_string(level.seed) + ")";
    }
    out += ": seed " + std::to_string(level.seed) + ", target " + std::to_string(level.width) + " x " +
           std::to_string(level.height) + " at " + Pos(level.offset) + ", " + std::to_string(level.pieces.size()) +
           " pieces, " + std::to_string(level.holes.size()) + " holes, partition attempts " +
           std::to_string(level.attempts) + "\n";
    return out;
}

} // namespace

// Index 0 gives A, 25 Z, 26 a and 51 z; from 52 on every piece shares the question mark.
char PieceLetter(std::size_t index) {
    if (index < 26) return static_cast<char>('A' + index);
    if (index < 52) return static_cast<char>('a' + (index - 26));
    return '?';
}

std::string FormatText(const LevelReport& level, bool color) {
    // -1: no piece starts on the cell.
    std::array<int, kColumns * kRows> owner;
    owner.fill(-1);
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const PieceReport& piece = level.pieces[i];
        for (const Cell& cell : piece.cells) {
            int x = piece.tray.first + cell.first;
            int y = piece.tray.second + cell.second;
            // Checking x matters as much as y: column 12 of row 0 would otherwise land on index
            // 12, which is column 0 of row 1. Cells off the field are left out of the map but
            // still appear in the piece list.
            if (x >= 0 && x < kColumns && y >= 0 && y < kRows)
                owner[static_cast<std::size_t>(y * kColumns + x)] = static_cast<int>(i);
        }
    }

    std::string out = Header(level);
    // Three blanks, as wide as the row labels below, keep the column numbers above their cells.
    out += "   ";
    for (int x = 0; x < kColumns; ++x) {
        char label[8];
        std::snprintf(label, sizeof label, "%3d", x);
        out += label;
    }
    out += '\n';
    for (int y = 0; y < kRows; ++y) {
        char label[8];
        std::snprintf(label, sizeof label, "%2d ", y);
        out += label;
        for (int x = 0; x < kColumns; ++x) {
            int index = y * kColumns + x;
            int piece = owner[static_cast<std::size_t>(index)];
            int shape = level.shape[static_cast<std::size_t>(index)];
            std::string cell;
            // A piece hides the target or hole under it. Each branch yields three visible
            // characters, so the columns line up with or without colour.
            if (piece >= 0) {
                cell = std::string(" ") + PieceLetter(static_cast<std::size_t>(piece)) + " ";
                if (color) {
                    // There are 16 tints, so piece 16 gets the colour of piece 0 again and only
                    // the letter tells them apart.
                    int tint = kPieceColors[static_cast<std::size_t>(piece) % std::size(kPieceColors)];
                    // 30 sets black text and 48;5;n the background; the reset after each cell
                    // keeps the tint from running into the next.
                    cell = "\x1b[30;48;5;" + std::to_string(tint) + "m" + cell + kReset;
                }
            } else if (shape == 2) {
                cell = color ? std::string(kTargetTint) + " + " + kReset : " + ";
            } else if (shape == 1) {
                cell = color ? std::string(kHoleTint) + " o " + kReset : " o ";
            } else {
                cell = " . ";
            }
            out += cell;
        }
        out += '\n';
    }
    out += "Letters: pieces at their start; + target cell; o hole; . empty\n";

    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const PieceReport& piece = level.pieces[i];
        out += PieceLetter(i);
        out += ": " + std::to_string(piece.cells.size()) + " cells, grid " + std::to_string(piece.width) + " x " +
               std::to_string(piece.height) + ", home " + Pos(piece.home) + ", start " + Pos(piece.tray) + ", cells";
        // These are positions within the piece's grid; add home or start to get playfield cells.
        for (const Cell& cell : piece.cells) {
            out += ' ';
            out += Pos(cell);
        }
        out += '\n';
    }
    return out;
}
