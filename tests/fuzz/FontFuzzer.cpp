// The bitmap-font parser on arbitrary text: it never crashes, and a font it
// accepts keeps every promise the label code relies on.
#include "engine/resources/BitmapFont.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// True when a step of the path, between separators of either kind, is "..".
bool HasParentStep(const std::string& path) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find_first_of("/\\", start);
        if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = engine::ParseBitmapFont(std::string(reinterpret_cast<const char*>(data), size));
    if (!result.font) {
        FUZZ_CHECK(IsTameErrorLine(result.error));
        return 0;
    }
    const engine::BitmapFont& font = *result.font;
    FUZZ_CHECK(font.lineHeight > 0 && !font.pages.empty());
    for (const std::string& page : font.pages) {
        FUZZ_CHECK(!page.empty() && page[0] != '/' && page[0] != '\\');
        FUZZ_CHECK(!HasParentStep(page));
    }
    for (const auto& [id, glyph] : font.glyphs) {
        FUZZ_CHECK(glyph.page >= 0 && std::size_t(glyph.page) < font.pages.size());
        FUZZ_CHECK(glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0);
        FUZZ_CHECK(font.scaleW == 0 || glyph.x + glyph.width <= font.scaleW);
        FUZZ_CHECK(font.scaleH == 0 || glyph.y + glyph.height <= font.scaleH);
    }
    return 0;
}
