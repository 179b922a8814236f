/*
 * Loads one font face through FreeType and turns text into coverage masks, measurements and
 * finished lines on a canvas. The face's current size is shared state that even const methods
 * change, so each query sets the size it needs before reading anything. Measuring and drawing
 * advance the pen by the same advances and kerning, which keeps centred and right-aligned text
 * true to its measured width. If the font did not open, glyphs come back empty and drawing leaves
 * the canvas unchanged.
 */
#include "tools/assetgen/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace assetgen {

// Keeps the FreeType types out of the header, which only declares this struct.
struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        error_ = "cannot start FreeType";
        return;
    }
    // On failure the face stays null, and that is what the other methods test; the error text is
    // only for the caller.
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        error_ = "cannot open font " + path;
    }
}

// Defined here because the unique_ptr needs the complete Impl to delete it. The face goes first,
// since closing the library also destroys the faces it owns.
Font::~Font() {
    if (impl_->face != nullptr) {
        FT_Done_Face(impl_->face);
    }
    if (impl_->library != nullptr) {
        FT_Done_FreeType(impl_->library);
    }
}

namespace {
void setSize(FT_Face face, float size) {
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point equals a pixel: size 32 is passed
    // as 2048.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
}
} // namespace

GlyphMask Font::glyph(char32_t code, float size) const {
    GlyphMask mask;
    if (impl_->face == nullptr) {
        return mask;
    }
    FT_Face face = impl_->face;
    setSize(face, size);
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return mask;
    }
    // The slot belongs to the face and is overwritten by the next load, so everything needed is
    // copied into the mask.
    const FT_GlyphSlot slot = face->glyph;
    mask.width = static_cast<int>(slot->bitmap.width);
    mask.height = static_cast<int>(slot->bitmap.rows);
    mask.left = slot->bitmap_left;
    mask.top = slot->bitmap_top;
    mask.advance = static_cast<float>(slot->advance.x) / 64.0f;
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // Rows are stepped by pitch, not width, because bitmap rows may carry padding. Bytes 0
            // to 255 become coverage 0 to 1.
            mask.coverage[static_cast<std::size_t>(y) * mask.width + x] =
                slot->bitmap.buffer[y * slot->bitmap.pitch + x] / 255.0f;
        }
    }
    return mask;
}

float Font::kerning(char32_t left, char32_t right, float size) const {
    FT_Face face = impl_->face;
    if (face == nullptr || !FT_HAS_KERNING(face)) {
        return 0;
    }
    setSize(face, size);
    FT_Vector delta{};
    // Kerning is looked up by glyph index, not character code, and comes back in 1/64 pixel.
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

float Font::ascender(float size) const {
    if (impl_->face == nullptr) {
        // Without a face the size itself stands in, so line layout still gets a usable height.
        return size;
    }
    setSize(impl_->face, size);
    return static_cast<float>(impl_->face->size->metrics.ascender) / 64.0f;
}

float Font::lineHeight(float size) const {
    if (impl_->face == nullptr) {
        return size;
    }
    setSize(impl_->face, size);
    return static_cast<float>(impl_->face->size->metrics.height) / 64.0f;
}

float Font::measure(const std::string& text, float size) const {
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each byte is taken as one character code. The unsigned cast keeps bytes above 127 from
        // turning into huge codes through sign extension.
        width += glyph(static_cast<unsigned char>(text[i]), size).advance;
        if (i + 1 < text.size()) {
            width += kerning(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]), size);
        }
    }
    return width;
}

float Font::fitSize(const std::string& text, float size, float width) const {
    // Goes down in whole pixels and stops once the size is 6 or less, so very long text can still
    // be wider than asked. A start of 6.5 may end at 5.5.
    while (size > 6 && measure(text, size) > width) {
        size -= 1;
    }
    return size;
}

std::vector<float> dilate(const std::vector<float>& mask, int width, int height, float radius) {
    // Results go to a separate buffer; writing into the mask would let pixels already grown spread
    // again.
    std::vector<float> out(mask.size(), 0.0f);
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
                        continue;
                    }
                    // Soft disc: full inside the radius, fading over its last pixel.
                    const float weight = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                    best = std::max(best, mask[static_cast<std::size_t>(sy) * width + sx] * weight);
                }
            }
            out[static_cast<std::size_t>(y) * width + x] = best;
        }
    }
    return out;
}

void Font::draw(Canvas& canvas, const std::string& text, float x, float baseline, const TextStyle& style,
                Align align) const {
    const float width = measure(text, style.size);
    float pen = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    // Render the whole line into one mask first, so outlines of neighbouring
    // glyphs merge instead of cutting into each other.
    const int pad = static_cast<int>(std::ceil(style.outline + style.shadowOffset)) + 2;
    const int maskX = static_cast<int>(std::floor(pen)) - pad;
    // The box reaches 1.2 sizes above the baseline and 0.4 below it, plus padding. At size 32 that
    // is 38.4 and 12.8 pixels; glyph parts beyond it are dropped by the bounds test below.
    const int maskTop = static_cast<int>(std::floor(baseline - style.size * 1.2f)) - pad;
    // The extra size in width leaves room for glyphs that stick out past their advance.
    const int maskW = static_cast<int>(std::ceil(width + style.size)) + 2 * pad;
    const int maskH = static_cast<int>(std::ceil(style.size * 1.6f)) + 2 * pad;
    std::vector<float> mask(static_cast<std::size_t>(maskW) * maskH, 0.0f);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const GlyphMask g = glyph(static_cast<unsigned char>(text[i]), style.size);
        // Only the bitmap position is rounded. The pen keeps its fraction, so rounding errors do
        // not add up along the line.
        const int gx = static_cast<int>(std::lround(pen)) + g.left - maskX;
        const int gy = static_cast<int>(std::lround(baseline)) - g.top - maskTop;
        for (int y = 0; y < g.height; ++y) {
            for (int xx = 0; xx < g.width; ++xx) {
                const int mx = gx + xx, my = gy + y;
                if (mx >= 0 && my >= 0 && mx < maskW && my < maskH) {
                    float& m = mask[static_cast<std::size_t>(my) * maskW + mx];
                    // Taking the maximum keeps overlapping glyphs within full coverage, where a
                    // sum could exceed 1.
                    m = std::max(m, g.coverage[static_cast<std::size_t>(y) * g.width + xx]);
                }
            }
        }
        pen += g.advance;
        if (i + 1 < text.size()) {
            pen += kerning(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]), style.size);
        }
    }
    const auto stamp = [&](const std::vector<float>& m, Rgba colour, int ox, int oy) {
        for (int y = 0; y < maskH; ++y) {
            for (int xx = 0; xx < maskW; ++xx) {
                const int cx = maskX + xx + ox, cy = maskTop + y + oy;
                const float c = m[static_cast<std::size_t>(y) * maskW + xx];
                // Clipping happens per pixel, so text may hang over any edge of the canvas.
                if (c > 0 && cx >= 0 && cy >= 0 && cx < canvas.width() && cy < canvas.height()) {
                    canvas.blend(cx, cy, colour, c);
                }
            }
        }
    };
    // The shadow is cast from the outlined mask, so it matches the full silhouette. The stamps
    // then go from back to front: shadow, outline, fill. The outline also lies under the letters,
    // so their soft edges blend into its colour rather than the background.
    const std::vector<float> outlined = style.outline > 0 ? dilate(mask, maskW, maskH, style.outline) : mask;
    if (style.shadowOffset > 0) {
        const int o = static_cast<int>(std::lround(style.shadowOffset));
        stamp(outlined, style.shadowColour, o, o);
    }
    if (style.outline > 0) {
        stamp(outlined, style.outlineColour, 0, 0);
    }
    stamp(mask, style.colour, 0, 0);
}

} // namespace assetgen
