// The bitmap-font parser on arbitrary text: it never crashes, and a font it
// accepts keeps every promise the label code relies on.
#include "engine/resources/BitmapFont.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = engine::ParseBitmapFont(std::string(reinterpret_cast<const char*>(data), size));
    if (!result.font) {
        FUZZ_CHECK(IsTameErrorLine(result.error));
        return 0;
    }
    const engine::BitmapFont& font = *result.font;
    FUZZ_CHECK(font.lineHeight > 0 && !font.pages.empty());
    for (const std::string& page : font.pages) {
        FUZZ_CHECK(!page.empty() && page[0] != '/' && page.find("..") != 0);
        FUZZ_CHECK(page.find("/../") == std::string::npos && page.find("\\..") == std::string::npos);
    }
    for (const auto& [id, glyph] : font.glyphs) {
        FUZZ_CHECK(glyph.page >= 0 && std::size_t(glyph.page) < font.pages.size());
        FUZZ_CHECK(glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0);
        FUZZ_CHECK(font.scaleW == 0 || glyph.x + glyph.width <= font.scaleW);
        FUZZ_CHECK(font.scaleH == 0 || glyph.y + glyph.height <= font.scaleH);
    }
    return 0;
}
