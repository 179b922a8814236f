/*
 * Turns the text form of a bitmap font description into a BitmapFont, and answers glyph and
 * kerning lookups on the result. ParseBitmapFont walks the text line by line; SplitLine cuts a
 * line into a tag and key=value pairs, and ReadInt and FindValue pull the fields out of those
 * pairs. The "common" line has to come before any "page", "char" or "kerning-independent" checks
 * that rely on its page count and page size. The first bad line ends the parse with an error and
 * no font, so a caller never sees a half-filled one.
 */
#include "engine/resources/BitmapFont.h"

#include "text/EchoText.h"

#include <charconv>
#include <string_view>

namespace engine {

// Null when the font has no such character. The pointer leads into the font's own table, so it is
// good only while the font lives and its glyphs stay unchanged.
const Glyph* BitmapFont::glyph(std::uint32_t id) const {
    auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

// The pair is order-sensitive: the first character fills the high 32 bits of the key and the
// second the low 32. For 65 then 86 the key is 65 * 4294967296 + 86 = 279172874326. A pair not
// listed needs no adjustment, hence 0.
int BitmapFont::kerning(std::uint32_t first, std::uint32_t second) const {
    auto it = kernings.find(std::uint64_t(first) << 32 | second);
    return it == kernings.end() ? 0 : it->second;
}

namespace {

// Caps that keep a hostile file from asking for absurd amounts of memory.
constexpr int kMaxPages = 64;
// 65536. Capping both a position and a size at this keeps their sum at 131072 or less, so the
// page-bounds test on them cannot overflow an int.
constexpr int kMaxCoordinate = 1 << 16;

// "text" with quotes, escaped and cut: error lines may echo hostile bytes.
std::string Quoted(std::string_view text) { return text::EchoQuoted(text); }

// A page file must lie in the font's folder or below it: no absolute path, no
// step up. Both separators count, since font files come from any system.
bool StaysInFontFolder(std::string_view file) {
    if (file.empty() || file[0] == '/' || file[0] == '\\') return false;
    std::size_t start = 0;
    // The bound is inclusive so that a name ending in a separator gets its last, empty segment
    // looked at; substr accepts a start equal to the size.
    while (start <= file.size()) {
        std::size_t end = file.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = file.size();
        // Whole segments are compared: "a/../b.png" is refused at its second segment, while
        // "..a.png" passes because the dots are only part of a name.
        if (file.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The key is a view into the font text, which must outlive the pair; the value is a copy.
struct Pair {
    std::string_view key;
    std::string value;
};

// Splits `char id=65 x=3 file="a b.png"` into its tag and pairs.
bool SplitLine(std::string_view line, std::string_view& tag, std::vector<Pair>& pairs, std::string& error) {
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpaces();
    const std::size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    tag = line.substr(tagStart, i - tagStart);
    pairs.clear();
    while (true) {
        skipSpaces();
        if (i >= line.size()) return true;
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        // A bare word fails the line, and so does a space before the equals sign.
        if (i >= line.size() || line[i] != '=') {
            error = "expected key=value after " + Quoted(line.substr(keyStart, i - keyStart));
            return false;
        }
        Pair pair{line.substr(keyStart, i - keyStart), {}};
        ++i;
        if (i < line.size() && line[i] == '"') {
            // The value runs to the next quote, spaces included; a backslash does not escape a
            // quote.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quoted value of " + Quoted(pair.key);
                return false;
            }
            pair.value = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            pair.value = std::string(line.substr(valueStart, i - valueStart));
        }
        pairs.push_back(std::move(pair));
    }
}

// The integer value of `key`, if present; false when present but not a number.
bool ReadInt(const std::vector<Pair>& pairs, std::string_view key, int& out, std::string& error, bool required) {
    // The first pair with the key decides; later duplicates are ignored.
    for (const auto& p : pairs) {
        if (p.key != key) continue;
        const char* first = p.value.data();
        const char* last = first + p.value.size();
        int v = 0;
        auto [ptr, ec] = std::from_chars(first, last, v);
        // The number must fill the whole value: "12px" stops early at the "p", while an empty
        // value or one too large for int sets the error code. A malformed value fails even for an
        // optional key.
        if (ec != std::errc() || ptr != last) {
            error = Quoted(key);
            error.append(" is not a number: ").append(Quoted(p.value));
            return false;
        }
        out = v;
        return true;
    }
    if (required) {
        error = "missing ";
        error.append(Quoted(key));
        return false;
    }
    // An absent optional key leaves the output untouched, so the caller's initial value serves as
    // the default.
    return true;
}

// Null means the key is absent, which differs from a present but empty value. The pointer holds
// until the pairs are next cleared or changed.
const std::string* FindValue(const std::vector<Pair>& pairs, std::string_view key) {
    for (const auto& p : pairs) {
        if (p.key == key) return &p.value;
    }
    return nullptr;
}

} // namespace

BitmapFontParseResult ParseBitmapFont(const std::string& text) {
    if (text.rfind("BMF", 0) == 0) return {std::nullopt, "binary font files are not supported, only the text form"};
    BitmapFont font;
    bool haveCommon = false;
    int pageCount = 1;
    std::vector<bool> pageSeen;
    // Editors on some systems start text files with a byte-order mark.
    std::string_view rest(text);
    if (rest.rfind("\xEF\xBB\xBF", 0) == 0) rest.remove_prefix(3);
    std::string_view line;
    std::vector<Pair> pairs;
    std::string_view tag;
    int number = 0;
    // Captures the counter by reference, so the message names the line being parsed, counted from
    // 1.
    auto fail = [&](const std::string& reason) {
        return BitmapFontParseResult{std::nullopt, "line " + std::to_string(number) + ": " + reason};
    };
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        line = rest.substr(0, end);
        // The last line may lack a newline; taking the whole remainder then empties the view and
        // ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++number;
        std::string error;
        if (!SplitLine(line, tag, pairs, error)) return fail(error);
        // These lines are still split first, so a malformed one fails the parse. A tag matching no
        // branch below is skipped as well.
        if (tag.empty() || tag == "info" || tag == "chars" || tag == "kernings") continue;
        if (tag == "common") {
            // A second one could shrink the pages under characters already placed.
            if (haveCommon) return fail("second \"common\" line");
            if (!ReadInt(pairs, "lineHeight", font.lineHeight, error, true) ||
                !ReadInt(pairs, "base", font.base, error, false) ||
                !ReadInt(pairs, "scaleW", font.scaleW, error, false) ||
                !ReadInt(pairs, "scaleH", font.scaleH, error, false) ||
                !ReadInt(pairs, "pages", pageCount, error, false)) {
                return fail(error);
            }
            if (font.lineHeight <= 0 || font.lineHeight > kMaxCoordinate) return fail("lineHeight out of range");
            // Must precede the resizing below, where a negative count cast to size_t would become
            // enormous.
            if (pageCount < 1 || pageCount > kMaxPages) return fail("pages out of range");
            if (font.scaleW < 0 || font.scaleW > kMaxCoordinate || font.scaleH < 0 || font.scaleH > kMaxCoordinate) {
                return fail("page size out of range");
            }
            font.pages.assign(std::size_t(pageCount), {});
            pageSeen.assign(std::size_t(pageCount), false);
            haveCommon = true;
        } else if (tag == "page") {
            if (!haveCommon) return fail("\"page\" before \"common\"");
            int id = 0;
            if (!ReadInt(pairs, "id", id, error, true)) return fail(error);
            if (id < 0 || id >= pageCount) return fail("page id " + std::to_string(id) + " out of range");
            const std::string* file = FindValue(pairs, "file");
            if (!file || file->empty()) return fail("page without a file");
            if (!StaysInFontFolder(*file)) return fail("page file " + Quoted(*file) + " is outside the font's folder");
            font.pages[std::size_t(id)] = *file;
            pageSeen[std::size_t(id)] = true;
        } else if (tag == "char") {
            if (!haveCommon) return fail("\"char\" before \"common\"");
            int id = 0;
            Glyph g;
            if (!ReadInt(pairs, "id", id, error, true) || !ReadInt(pairs, "x", g.x, error, true) ||
                !ReadInt(pairs, "y", g.y, error, true) || !ReadInt(pairs, "width", g.width, error, true) ||
                !ReadInt(pairs, "height", g.height, error, true) ||
                !ReadInt(pairs, "xoffset", g.xOffset, error, false) ||
                !ReadInt(pairs, "yoffset", g.yOffset, error, false) ||
                !ReadInt(pairs, "xadvance", g.xAdvance, error, false) ||
                !ReadInt(pairs, "page", g.page, error, false)) {
                return fail(error);
            }
            if (id < 0) return fail("negative char id");
            if (g.page < 0 || g.page >= pageCount)
                return fail("char " + std::to_string(id) + " on a page that does not exist");
            // A missing page size is 0 and turns off the matching edge test below. With scaleW
            // 256, x 250 and width 10 reach 260 and are refused.
            for (int v : {g.x, g.y, g.width, g.height}) {
                if (v < 0 || v > kMaxCoordinate)
                    return fail("char " + std::to_string(id) + " has a rectangle out of range");
            }
            // Pages are scaleW x scaleH pixels when the file says so.
            if ((font.scaleW > 0 && g.x + g.width > font.scaleW) || (font.scaleH > 0 && g.y + g.height > font.scaleH)) {
                return fail("char " + std::to_string(id) + " lies outside its page");
            }
            // A repeated id replaces the earlier glyph.
            font.glyphs[std::uint32_t(id)] = g;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!ReadInt(pairs, "first", first, error, true) || !ReadInt(pairs, "second", second, error, true) ||
                !ReadInt(pairs, "amount", amount, error, true)) {
                return fail(error);
            }
            if (first < 0 || second < 0) return fail("negative kerning char");
            // Packed the same way as in kerning(), which must change along with this. A repeated
            // pair keeps the last amount.
            font.kernings[std::uint64_t(std::uint32_t(first)) << 32 | std::uint32_t(second)] = amount;
        }
    }
    number = 0;
    if (!haveCommon) return {std::nullopt, "no \"common\" line"};
    // Checked only at the end because "page" lines may follow the "char" lines that refer to them.
    for (std::size_t i = 0; i < pageSeen.size(); ++i) {
        if (!pageSeen[i]) return {std::nullopt, "page " + std::to_string(i) + " has no file"};
    }
    return {std::move(font), {}};
}

} // namespace engine
