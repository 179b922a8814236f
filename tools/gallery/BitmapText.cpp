/*
 * Lays out text as a node holding one sprite per visible glyph, using a BMFont description in its
 * text form. The description is parsed on first use and kept in a cache for the rest of the run,
 * so later texts in the same font only do the layout. Layout walks each line byte by byte with a
 * pen that glyph advances and kernings move, and y grows upwards from the bottom of the text box.
 */
#include "tools/gallery/BitmapText.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/Director.h"
#include "engine/nodes/Sprite.h"

namespace gallery {

namespace {

struct Glyph {
  int x = 0, y = 0, w = 0, h = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

// Glyphs are keyed by character code, kernings by the codes of the left and right character. There
// is room for one page picture; a later page line replaces the earlier one.
struct FontData {
  int lineHeight = 0;
  std::string page;
  std::map<int, Glyph> glyphs;
  std::map<std::pair<int, int>, int> kernings;
};

// The blank before the key and the "=" after it make the match a whole name, so "x" does not hit
// "xoffset=". A missing or unreadable number counts as 0.
int field(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) {
    return 0;
  }
  try {
    // The 2 covers the blank and the "=". stoi stops at the first character that is not part of
    // the number, so the rest of the line does no harm.
    return std::stoi(line.substr(at + key.size() + 2));
  } catch (...) {
    return 0;
  }
}

const FontData& load(const std::string& file) {
  // References into a std::map survive later insertions, so callers may keep the result.
  static std::map<std::string, FontData> fonts;
  if (auto it = fonts.find(file); it != fonts.end()) {
    return it->second;
  }
  FontData font;
  const auto text = engine::Director::Get().getFileUtils().getDataFromFile(file);
  // A file that cannot be read becomes a font without glyphs, and that is cached too, so it is not
  // tried again.
  std::istringstream in(text.value_or(""));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("common ", 0) == 0) {
      font.lineHeight = field(line, "lineHeight");
    } else if (line.rfind("page ", 0) == 0) {
      const std::size_t q = line.find("file=\"");
      if (q != std::string::npos) {
        font.page = line.substr(q + 6, line.find('"', q + 6) - q - 6);
      }
    } else if (line.rfind("char ", 0) == 0) {
      font.glyphs[field(line, "id")] = {field(line, "x"),       field(line, "y"),       field(line, "width"),
                                        field(line, "height"),  field(line, "xoffset"), field(line, "yoffset"),
                                        field(line, "xadvance")};
    } else if (line.rfind("kerning ", 0) == 0) {
      font.kernings[{field(line, "first"), field(line, "second")}] = field(line, "amount");
    }
  }
  return fonts.emplace(file, std::move(font)).first->second;
}

}  // namespace

engine::Ref<engine::Node> bitmapText(const std::string& fontFile, const std::string& text, engine::Color3B colour) {
  const FontData& font = load(fontFile);
  auto node = engine::Node::create();
  std::vector<std::string> lines;
  std::istringstream split(text);
  // An empty line in the middle keeps its height, but a newline at the very end adds no line.
  for (std::string l; std::getline(split, l);) {
    lines.push_back(l);
  }
  const float height = static_cast<float>(font.lineHeight) * static_cast<float>(lines.size());
  float width = 0;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    float pen = 0;
    // Rows count down from the top: with a line height of 20 and two lines, row 0 starts at 40 and
    // row 1 at 20.
    const float top = height - static_cast<float>(font.lineHeight) * static_cast<float>(row);
    for (std::size_t i = 0; i < lines[row].size(); ++i) {
      // The cast keeps bytes above 127 positive. Each byte is looked up alone, so a multi-byte
      // UTF-8 character is not found as one glyph.
      const int code = static_cast<unsigned char>(lines[row][i]);
      auto g = font.glyphs.find(code);
      if (g == font.glyphs.end()) {
        continue;
      }
      const Glyph& gl = g->second;
      // A glyph without width, such as a space, needs no sprite but still moves the pen.
      if (gl.w > 0) {
        auto sprite = engine::Sprite::create(
            font.page, engine::Rect(static_cast<float>(gl.x), static_cast<float>(gl.y), static_cast<float>(gl.w),
                                    static_cast<float>(gl.h)));
        // Anchored at its top left corner, because the font's offsets are measured rightwards from
        // the pen and down from the top of the line.
        sprite->setAnchorPoint({0, 1});
        sprite->setPosition(pen + static_cast<float>(gl.xoffset), top - static_cast<float>(gl.yoffset));
        sprite->setColor(colour);
        node->addChild(sprite);
      }
      pen += static_cast<float>(gl.xadvance);
      if (i + 1 < lines[row].size()) {
        auto k = font.kernings.find({code, static_cast<unsigned char>(lines[row][i + 1])});
        pen += k == font.kernings.end() ? 0.0f : static_cast<float>(k->second);
      }
    }
    width = std::max(width, pen);
  }
  node->setContentSize({width, height});
  // Lets a fade of the whole node reach the glyph sprites.
  node->setCascadeOpacityEnabled(true);
  return node;
}

}  // namespace gallery
