#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One character of a bitmap font: where it is on its page and how it sits
// on the line (pixels, y downward from the top of the line).
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

// A font in the BMFont text format ("info", "common", "page", "chars",
// "char", "kerning" lines of key=value pairs).
struct BitmapFont {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    // Picture file of each page, relative to the font file.
    std::vector<std::string> pages;
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    // Extra advance between a pair of characters: key is first << 32 | second.
    std::unordered_map<std::uint64_t, int> kernings;

    const Glyph* glyph(std::uint32_t id) const;
    int kerning(std::uint32_t first, std::uint32_t second) const;
};

struct BitmapFontParseResult {
    std::optional<BitmapFont> font;
    // "line N: reason" when the text is not a usable font.
    std::string error;
};

// Reads the text form of a BMFont file. Unknown tags and keys are skipped;
// a missing or second "common" line, a missing "page" line, a number that is
// not one, a page or glyph out of range (glyphs must lie on their page when
// "common" gives its size), a page file outside the font's folder give an
// error naming the line. Echoed values are escaped and cut.
BitmapFontParseResult ParseBitmapFont(const std::string& text);

} // namespace engine
