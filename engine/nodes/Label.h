#pragma once

#include "engine/nodes/Node.h"
#include "engine/resources/FontCache.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text in a bitmap font, several lines split at '\n'. The content size is
// the widest line by the number of lines times the line height. A label
// whose font cannot be read is empty and draws nothing.
class Label : public Node {
  public:
    Label();
    static Ref<Label> createWithBMFont(const std::string& fontFile, const std::string& text,
                                       TextAlignment alignment = TextAlignment::Left);

    bool setBMFontFilePath(const std::string& fontFile);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    // A font was read.
    bool hasFont() const { return font_ != nullptr; }
    std::size_t glyphCount() const { return quads_.size(); }

    void draw(Renderer& renderer, const Transform& world) override;
    std::string describeContent() const override;

  private:
    struct GlyphQuad {
        Rect source;
        Rect rect;
        std::size_t page;
    };
    void layout();

    std::string fontFile_;
    std::shared_ptr<const LoadedFont> font_;
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<GlyphQuad> quads_;
};

} // namespace engine
