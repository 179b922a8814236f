/*
 * Turns UTF-8 text into positioned quads from a bitmap font and hands them to the renderer. A
 * change of font, text or alignment rebuilds the quads and the content size in one layout step,
 * and drawing only replays the stored result. Colour and opacity are read at draw time, so
 * changing them needs no new layout.
 */
#include "engine/nodes/Label.h"

#include "engine/Director.h"
#include "engine/nodes/Renderer.h"

namespace engine {

namespace {

// Next code point of UTF-8 text; a broken byte counts as itself.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // Plain ASCII and stray continuation bytes have no extra bytes, and a sequence cut off by the
    // end of the text is not read past it.
    if (extra == 0 || i + std::size_t(extra) > s.size()) return c;
    // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1, the lead gives 3,
    // and 3 << 6 | 0x29 is 0xE9.
    std::uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80) return c;
        cp = cp << 6 | (next & 0x3F);
        ++i;
    }
    return cp;
}

} // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Ref<Label> Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextAlignment alignment) {
    auto label = make<Label>();
    // Alignment and text are stored directly so that setting the font does the one layout needed.
    // The label is returned even when no font was found.
    label->alignment_ = alignment;
    label->text_ = text;
    label->setBMFontFilePath(fontFile);
    return label;
}

bool Label::setBMFontFilePath(const std::string& fontFile) {
    fontFile_ = fontFile;
    font_ = Director::Get().getFontCache().getFont(fontFile);
    // Runs without a font too, so that quads of the previous font do not stay behind.
    layout();
    return font_ != nullptr;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    layout();
}

void Label::layout() {
    quads_.clear();
    if (!font_) {
        setContentSize({0, 0});
        return;
    }
    const BitmapFont& f = font_->font;
    // First pass: glyph positions per line with the line's top at y = 0.
    struct Line {
        std::size_t first;
        float width;
    };
    std::vector<Line> lines{{0, 0}};
    float penX = 0;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < text_.size();) {
        const std::uint32_t cp = NextCodePoint(text_, i);
        if (cp == '\n') {
            lines.back().width = penX;
            // The new line starts at the next quad to be added, so an empty line owns an empty
            // range.
            lines.push_back({quads_.size(), 0});
            penX = 0;
            previous = 0;
            continue;
        }
        const Glyph* g = f.glyph(cp);
        if (!g) continue; // characters the font lacks are left out
        // Zero means no glyph precedes on this line, so kerning does not reach across a line
        // break.
        if (previous) penX += float(f.kerning(previous, cp));
        previous = cp;
        // A glyph without a picture, such as a space, adds no quad but still moves the pen.
        if (g->width > 0 && g->height > 0) {
            // The offset runs down from the line's top: offset 4 and height 10 give y = -14, so
            // the glyph spans -14 to -4.
            const float y = -float(g->yOffset) - float(g->height);
            quads_.push_back({Rect(float(g->x), float(g->y), float(g->width), float(g->height)),
                              Rect(penX + float(g->xOffset), y, float(g->width), float(g->height)),
                              std::size_t(g->page)});
        }
        penX += float(g->xAdvance);
    }
    lines.back().width = penX;
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    const float height = float(f.lineHeight) * float(lines.size());
    // Second pass: move each line to its place, top line at the top.
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::size_t end = li + 1 < lines.size() ? lines[li + 1].first : quads_.size();
        // With a widest line of 100, a line of 60 moves by 20 when centred and by 40 when
        // right-aligned.
        const float shift = alignment_ == TextAlignment::Left     ? 0
                            : alignment_ == TextAlignment::Center ? (widest - lines[li].width) / 2
                                                                  : widest - lines[li].width;
        // Two lines of height 20 give tops at 40 and 20, which makes the lowest line end at 0.
        const float top = height - float(f.lineHeight) * float(li);
        for (std::size_t q = lines[li].first; q < end; ++q) {
            quads_[q].rect.origin.x += shift;
            quads_[q].rect.origin.y += top;
        }
    }
    setContentSize({widest, height});
}

void Label::draw(Renderer& renderer, const Transform& world) {
    if (!font_) return;
    const Color3B c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    for (const auto& q : quads_) {
        // A quad whose page is out of range or did not load is skipped, and the other glyphs still
        // draw.
        const Texture* page = q.page < font_->pages.size() ? font_->pages[q.page].get() : nullptr;
        if (!page || page->empty()) continue;
        renderer.addQuad(page->handle(), q.source, q.rect, world, color, BlendMode::Normal);
    }
}

std::string Label::describeContent() const { return "\"" + text_ + "\" " + fontFile_; }

} // namespace engine
