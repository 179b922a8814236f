#pragma once
// Text set with FreeType from a font file, drawn onto canvases. Glyphs come
// out as coverage masks so that outlines and shadows can be grown from them.
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

struct GlyphMask {
    int width = 0, height = 0;
    int left = 0, top = 0; // bitmap offset from the pen position (top is upward)
    float advance = 0;     // pixels
    std::vector<float> coverage;
};

struct TextStyle {
    float size = 32; // pixel height of the em square
    Rgba colour{1, 1, 1, 1};
    float outline = 0; // pixels of outline around every glyph
    Rgba outlineColour{0, 0, 0, 0.8f};
    float shadowOffset = 0; // pixels down and right
    Rgba shadowColour{0, 0, 0, 0.35f};
};

enum class Align { Left, Centre, Right };

class Font {
  public:
    // Opens a font file; on failure `error()` names the problem.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& error() const { return error_; }
    GlyphMask glyph(char32_t code, float size) const;
    float kerning(char32_t left, char32_t right, float size) const;
    float ascender(float size) const;
    float lineHeight(float size) const;
    float measure(const std::string& text, float size) const;

    // Draws one line with its baseline at y; x is the left edge, centre or
    // right edge depending on `align`.
    void draw(Canvas& canvas, const std::string& text, float x, float baseline, const TextStyle& style,
              Align align = Align::Centre) const;
    // The largest size (down from `style.size`) at which the text fits `width`.
    float fitSize(const std::string& text, float size, float width) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

// A coverage mask grown by `radius` pixels (round outline).
std::vector<float> dilate(const std::vector<float>& mask, int width, int height, float radius);

} // namespace assetgen
