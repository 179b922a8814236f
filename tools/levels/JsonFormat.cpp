/*
 * Writes a level report as compact JSON by appending to one string. FormatJson() puts down the
 * keys in a fixed order and leaves pairs and lists to the two helpers. The values are numbers,
 * null, or arrays and objects built from them, so nothing needs escaping.
 */
#include "tools/levels/JsonFormat.h"

namespace {

// A cell becomes an array of two numbers: the pair 3 and 7 gives [3,7].
void AppendCell(std::string& out, const Cell& cell) {
    out += '[';
    out += std::to_string(cell.first);
    out += ',';
    out += std::to_string(cell.second);
    out += ']';
}

void AppendCells(std::string& out, const std::vector<Cell>& cells) {
    out += '[';
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The comma goes in front of each cell but the first, so an empty list comes out as [].
        if (i > 0) out += ',';
        AppendCell(out, cells[i]);
    }
    out += ']';
}

} // namespace

std::string FormatJson(const LevelReport& level) {
    std::string out = "{\"pack\":" + std::to_string(level.pack);
    // A level without a number keeps its key, with null as the value.
    out += ",\"level\":" + (level.level ? std::to_string(*level.level) : std::string("null"));
    out += ",\"seed\":" + std::to_string(level.seed);
    out += ",\"width\":" + std::to_string(level.width);
    out += ",\"height\":" + std::to_string(level.height);
    out += ",\"attempts\":" + std::to_string(level.attempts);
    out += ",\"offset\":";
    AppendCell(out, level.offset);
    out += ",\"holes\":";
    AppendCells(out, level.holes);
    out += ",\"pieces\":[";
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const PieceReport& piece = level.pieces[i];
        if (i > 0) out += ',';
        out += "{\"home\":";
        AppendCell(out, piece.home);
        out += ",\"size\":";
        // Borrows the cell format: a piece 2 wide and 3 high gives [2,3].
        AppendCell(out, {piece.width, piece.height});
        out += ",\"cells\":";
        AppendCells(out, piece.cells);
        out += ",\"tray\":";
        AppendCell(out, piece.tray);
        out += '}';
    }
    out += "]}";
    return out;
}
